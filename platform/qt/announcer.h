// The window's announcements to assistive technology: what the form has a screen reader say wherever the focus is
// (the count and price after a press on the board, the total after a take), the focus staying where it is.
#pragma once

#include <QWidget>

namespace plat::qt {

// Qt 6.8 and later hand an announcement to the platform's accessibility bus as one (AT-SPI's object:announcement).
// Older ones have no such event, and a screen reader speaks a change of name only for the focused object (Orca
// ignores name changes of labels altogether); Orca does speak any notification that is shown, and one inside a
// status bar without saying "notification". There the window holds a hidden status bar with a hidden notification
// in it, made at the first announcement, and each announcement is the notification, named by the text, shown again:
// the event only, the widgets staying hidden and taking no room.
class Announcer : public QWidget {
    Q_OBJECT

public:
    static void Say(QWidget& window, const QString& text);

private:
    explicit Announcer(QWidget& window);
    QWidget* notice_;
};

// The notification that Announcer shows.
class AnnouncerNotice : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

}  // namespace plat::qt
