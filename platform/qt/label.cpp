// The label control's painting.
#include "platform/qt/label.h"

#include <QPainter>

#include "platform/qt/qtcolor.h"

namespace plat::qt {

Label::Label(const TLabel& component, QWidget* parent)
    : QLabel(parent), component_(component), color_(component.Color())
{
    // The caption is shown as it is, never as markup.
    setTextFormat(Qt::PlainText);
    setText(QString::fromStdString(component.Caption()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
    // Right against the right edge, at the top the component gives a text of this height.
    const QFontMetrics metrics = fontMetrics();
    const int left = width() - metrics.horizontalAdvance(text());
    const int top = component_.CaptionTop(metrics.height());
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(QPoint(left, top + metrics.ascent()), text());
}

}  // namespace plat::qt
