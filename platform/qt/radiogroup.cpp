// The radio group control: its items, their arrangement in columns and the checked item.
#include "platform/qt/radiogroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace plat::qt {

namespace {

// The application's look with the small radio indicator of the classic desktop: the design gives an item of a
// three-column group about thirty pixels, in which the larger default indicator leaves no room for the caption.
class CompactRadioStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 13;
        case PM_RadioButtonLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style for every item, owned by the application object and made again should there be a new one.
QStyle* ItemStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new CompactRadioStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

RadioGroup::RadioGroup(const TRadioGroup& group, QWidget* parent)
    : QGroupBox(QString::fromStdString(group.Caption()), parent), group_(group), buttons_(this)
{
    // The items take the focus; the frame itself never does.
    setFocusPolicy(Qt::NoFocus);
    for (std::size_t i = 0; i < group.Items().size(); ++i) {
        auto* button = new QRadioButton(QString::fromStdString(group.Items()[i]), this);
        button->setStyle(ItemStyle());
        buttons_.addButton(button, static_cast<int>(i));
    }
    SetItemIndex(group.ItemIndex());
    ArrangeItems();
}

QRadioButton* RadioGroup::Item(int index) const { return static_cast<QRadioButton*>(buttons_.button(index)); }

void RadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_.button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its last checked button, so lift the rule for a moment.
    if (QAbstractButton* checked = buttons_.checkedButton()) {
        buttons_.setExclusive(false);
        checked->setChecked(false);
        buttons_.setExclusive(true);
    }
}

void RadioGroup::FocusItem(Qt::FocusReason reason)
{
    if (QAbstractButton* target = buttons_.button(group_.FocusItem()))
        target->setFocus(reason);
}

void RadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    // Another font gives the caption another height, and the items the area below it.
    if (event->type() == QEvent::FontChange)
        ArrangeItems();
}

void RadioGroup::ArrangeItems()
{
    // Equal cells over the area below the caption, inside the frame.
    const QRect area = contentsRect();
    const int cellWidth = area.width() / group_.Columns();
    const int cellHeight = area.height() / group_.Rows();
    for (int i = 0; i < Count(); ++i) {
        const ItemPlace place = group_.PlaceOf(i);
        Item(i)->setGeometry(area.left() + place.Column * cellWidth, area.top() + place.Row * cellHeight, cellWidth,
                             cellHeight);
    }
}

}  // namespace plat::qt
