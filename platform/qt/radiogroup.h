// The widget of a radio group: a captioned frame holding one radio button per item, arranged in columns.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include "platform/forms.h"

namespace plat::qt {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // The items of the component, placed as it places them.
    RadioGroup(const TRadioGroup& group, QWidget* parent);

    int Count() const { return static_cast<int>(buttons_.buttons().size()); }
    QRadioButton* Item(int index) const;

    // Checks the item of this index; -1 clears the check.
    void SetItemIndex(int index);

    // Gives the keyboard focus to the item the component says takes it.
    void FocusItem(Qt::FocusReason reason);

    // The group's buttons: their idClicked tells which item the user checked.
    const QButtonGroup& Buttons() const { return buttons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeItems();

    const TRadioGroup& group_;
    QButtonGroup buttons_;
};

}  // namespace plat::qt
