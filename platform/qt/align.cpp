// Control alignment: docking to the top and right edges and filling the rest.
#include "platform/qt/align.h"

#include <algorithm>

#include <QVariant>

namespace plat {

namespace {

constexpr const char* AlignProperty = "plimsaAlign";

}  // namespace

void SetAlign(QWidget* control, TAlign align) { control->setProperty(AlignProperty, static_cast<int>(align)); }

TAlign Align(const QWidget* control)
{
    const QVariant value = control->property(AlignProperty);
    return value.isValid() ? static_cast<TAlign>(value.toInt()) : TAlign::alNone;
}

void AlignControls(QWidget* parent)
{
    QRect free = parent->contentsRect();
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

    // Edges first, then the fill, so the fill gets what the edges leave whatever the creation order.
    for (QWidget* child : children) {
        if (Align(child) != TAlign::alTop)
            continue;
        child->setGeometry(free.left(), free.top(), std::max(free.width(), 0), child->height());
        free.setTop(free.top() + child->height());
    }
    for (QWidget* child : children) {
        if (Align(child) != TAlign::alRight)
            continue;
        child->setGeometry(free.right() + 1 - child->width(), free.top(), child->width(), std::max(free.height(), 0));
        free.setRight(free.right() - child->width());
    }
    for (QWidget* child : children) {
        if (Align(child) == TAlign::alClient)
            child->setGeometry(free.left(), free.top(), std::max(free.width(), 0), std::max(free.height(), 0));
    }
}

}  // namespace plat
