// The label control's painting and its face towards assistive technology.
#include "platform/qt/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "platform/qt/qtcolor.h"

namespace plat::qt {

namespace {

// What a screen reader sees of a label: a text label named by its caption, without the spacing that pads it.
class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Label*>(widget())->Caption().trimmed();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleLabelFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<Label*>(object))
        return new AccessibleLabel(label);
    return nullptr;
}

}  // namespace

Label::Label(QWidget* parent) : QWidget(parent)
{
    // Once for the whole program, whichever label comes first.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(AccessibleLabelFactory);
        return true;
    }();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Label::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void Label::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    // Right against the right edge; the top of the text at (height - text height) / 2, rounded down.
    const QFontMetrics metrics = fontMetrics();
    const int left = width() - metrics.horizontalAdvance(caption_);
    const int top = (height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(QPoint(left, top + metrics.ascent()), caption_);
}

}  // namespace plat::qt
