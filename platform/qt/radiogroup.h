// The widget of a radio group: a captioned frame holding one radio button per item, arranged in columns.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace plat::qt {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // Items fill the columns top to bottom, left column first, like reading a newspaper.
    RadioGroup(const QStringList& items, int columns, QWidget* parent);

    int Count() const { return static_cast<int>(buttons_.buttons().size()); }
    QRadioButton* Item(int index) const;
    int Columns() const { return columns_; }

    // The index of the checked item, -1 when none is; setting -1 clears the check.
    int ItemIndex() const { return buttons_.checkedId(); }
    void SetItemIndex(int index);

    // Gives the keyboard focus to the checked item, or to the first when none is checked.
    void FocusItem(Qt::FocusReason reason);

    // The group's buttons: their idClicked tells which item the user checked.
    const QButtonGroup& Buttons() const { return buttons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();

    QButtonGroup buttons_;
    int columns_;
};

}  // namespace plat::qt
