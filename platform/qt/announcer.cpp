// The window's announcements to assistive technology: the announcement event where Qt has one, else the hidden
// notification (announcer.h).
#include "platform/qt/announcer.h"

#include <QAccessible>
#include <QtGlobal>
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleAnnouncementEvent>
#endif

namespace plat::qt {

Announcer::Announcer(QWidget& window) : QWidget(&window), notice_(new AnnouncerNotice(this))
{
    setGeometry(0, 0, 0, 0);
    notice_->setGeometry(0, 0, 0, 0);
    // Hidden explicitly, since Qt shows a child that was never hidden along with its window when
    // the window is first shown.
    hide();
    notice_->hide();
}

void Announcer::Say(QWidget& window, const QString& text)
{
    // With no assistive technology listening, this returns before any helper widget is made.
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // The empty name matches any object name, so the type alone finds the window's one announcer;
    // the window owns it as its parent.
    auto* announcer = window.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(window);
    // The name goes in before the event, so that a reader answering the event finds the new text.
    announcer->notice_->setAccessibleName(text);
    QAccessibleEvent shown(announcer->notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace plat::qt
