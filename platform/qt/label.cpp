// The label control's painting.
#include "platform/qt/label.h"

#include <QPainter>

#include "platform/qt/qtcolor.h"

namespace plat::qt {

Label::Label(QWidget* parent) : QWidget(parent)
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
    // Right against the right edge; the top of the text at (height - text height) / 2, rounded down.
    const QFontMetrics metrics = fontMetrics();
    const int left = width() - metrics.horizontalAdvance(caption_);
    const int top = (height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(QPoint(left, top + metrics.ascent()), caption_);
}

}  // namespace plat::qt
