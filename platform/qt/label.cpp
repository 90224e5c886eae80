// The label control's painting.
#include "platform/qt/label.h"

#include <QPainter>

#include "platform/qt/qtcolor.h"

namespace plat::qt {

Label::Label(const TLabel& component, QWidget* parent)
    : QWidget(parent), component_(component), caption_(QString::fromStdString(component.Caption())),
      color_(component.Color())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Label::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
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
    const int left = width() - metrics.horizontalAdvance(caption_);
    const int top = component_.CaptionTop(metrics.height());
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(QPoint(left, top + metrics.ascent()), caption_);
}

}  // namespace plat::qt
