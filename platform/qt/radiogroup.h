// The radio group control: a captioned frame holding one radio button per item, arranged in columns.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace plat {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    int Count() const { return static_cast<int>(buttons_.buttons().size()); }
    QRadioButton* Item(int index) const;

    // Items fill the columns top to bottom, left column first, like reading a newspaper.
    void SetColumns(int columns);
    int Columns() const { return columns_; }

    // The index of the checked item, -1 when none is; setting -1 clears the check.
    int ItemIndex() const;
    void SetItemIndex(int index);

    // Gives the keyboard focus to the checked item, or to the first when none is checked.
    void FocusItem(Qt::FocusReason reason);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();

    QButtonGroup buttons_;
    int columns_ = 1;
};

}  // namespace plat
