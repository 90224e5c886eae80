// The radio group control: its items, their arrangement in columns and the checked item.
#include "platform/qt/radiogroup.h"

#include <algorithm>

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

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(parent), buttons_(this), columns_(std::max(columns, 1))
{
    // The items take the focus; the frame itself never does.
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setStyle(ItemStyle());
        buttons_.addButton(button, i);
    }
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
    QAbstractButton* target = buttons_.checkedButton();
    if (!target)
        target = buttons_.button(0);
    if (target)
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
    const int count = std::max(Count(), 1);
    const int rows = (count + columns_ - 1) / columns_;
    const int cellWidth = area.width() / columns_;
    const int cellHeight = area.height() / rows;
    for (int i = 0; i < Count(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        Item(i)->setGeometry(area.left() + column * cellWidth, area.top() + row * cellHeight, cellWidth, cellHeight);
    }
}

}  // namespace plat::qt
