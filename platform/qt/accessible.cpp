// The faces of the form's widgets towards assistive technology. Qt hands them to the platform's bridge (on Linux,
// AT-SPI), which maps the roles: Window to a frame, Graphic to an image, Table to a table and Cell to a table cell,
// Grouping to a panel, StaticText to a label, AlertMessage to an alert.
#include "platform/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/accessibleboard.h"
#include "platform/qt/announcer.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/panel.h"

namespace plat::qt {

namespace {

// The properties that carry what a face holds beyond Qt's own name and description.
constexpr char RoleProperty[] = "plimsaAccessibleRole";
constexpr char ValueProperty[] = "plimsaAccessibleValue";
constexpr char ShortcutProperty[] = "plimsaAccessibleShortcut";

// The role of the face shown on the widget. Qt may ask for a widget's object before the host shows the face on it
// (setting a button's text already tells assistive technology), so the role is read at each question, and until
// then it is the one the object was made with.
class FaceWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override
    {
        const QVariant shown = widget()->property(RoleProperty);
        return shown.isValid() ? ToQRole(static_cast<TAccessibleRole>(shown.toInt())) : QAccessibleWidget::role();
    }
};

// A label is text: its name as its face has it, its text what it shows, read only, with neither cursor nor selection.
class AccessibleLabel : public FaceWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLabel(Label* label) : FaceWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return FaceWidget::interface_cast(type);
    }

    QString text(int start, int end) const override
    {
        const QString shown = Shown();
        if (end < 0 || end > shown.size())
            end = static_cast<int>(shown.size());
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString Shown() const { return widget()->property(ValueProperty).toString(); }
};

// A push button or a radio item. Its action is a click, as the user's: Qt's own radio item toggles its check
// without the click that tells the form. A button's action is bound to its face's shortcut; Qt's own button takes
// its key binding from the button's shortcut, which the buttons give up to the form's keyboard rules, and offers the
// accelerator only for setting the focus, which is not what the key does.
class AccessibleButton : public FaceWidget {
public:
    AccessibleButton(QAbstractButton* button, QAccessible::Role role) : FaceWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Accelerator)
            return widget()->property(ShortcutProperty).toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button().isDown();
        state.checkable = Button().isCheckable();
        state.checked = Button().isChecked();
        return state;
    }

    QStringList actionNames() const override { return QStringList{Click()} + QAccessibleWidget::actionNames(); }

    // The click comes after this call returns, as the user's would: the handler it runs may open the modal error
    // box.
    void doAction(const QString& action) override
    {
        if (action == Click())
            Button().animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QString accelerator = text(QAccessible::Accelerator);
        if (action == Click() && !accelerator.isEmpty())
            return {accelerator};
        return {};
    }

private:
    QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }
    // What a click does, by the name screen readers know it under.
    QString Click() const { return role() == QAccessible::RadioButton ? toggleAction() : pressAction(); }
};

// The error box is an alert, described by its message, so that a screen reader reads the message with it.
class AccessibleErrorBox : public QAccessibleWidget {
public:
    explicit AccessibleErrorBox(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const QMessageBox*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks for each class of an object's hierarchy, most derived first, and asks this factory before its own; only
// the exact classes are answered here, so that a class derived from one of them keeps the face Qt gives it.
QAccessibleInterface* AccessibleFace(const QString& className, QObject* object)
{
    const auto is = [&](const QMetaObject& type) { return className == QLatin1String(type.className()); };
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The form's window and its controls, which show the faces the form gives them; the window's class lives with
    // the host. Buttons elsewhere (the error box's) keep Qt's own objects.
    const bool formWindow = className == QLatin1String("plat::qt::FormWindow");
    if (formWindow || is(Panel::staticMetaObject))
        return new FaceWidget(widget, formWindow ? QAccessible::Window : QAccessible::Grouping);
    if (is(ImageControl::staticMetaObject))
        return MakeAccessibleBoard(static_cast<ImageControl*>(widget));
    if (is(Label::staticMetaObject))
        return new AccessibleLabel(static_cast<Label*>(widget));
    const bool inForm = widget->window()->inherits("plat::qt::FormWindow");
    if (inForm && is(QPushButton::staticMetaObject))
        return new AccessibleButton(static_cast<QPushButton*>(widget), QAccessible::Button);
    if (inForm && is(QRadioButton::staticMetaObject))
        return new AccessibleButton(static_cast<QRadioButton*>(widget), QAccessible::RadioButton);
    // The window's announcements (announcer.h): a notification in a status bar.
    if (is(Announcer::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (is(AnnouncerNotice::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // The only message box the program shows is the error report's.
    if (is(QMessageBox::staticMetaObject))
        return new AccessibleErrorBox(static_cast<QMessageBox*>(widget));
    return nullptr;
}

}  // namespace

QAccessible::Role ToQRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Window:
        return QAccessible::Window;
    case TAccessibleRole::Grouping:
    case TAccessibleRole::RadioGroup:
        return QAccessible::Grouping;
    case TAccessibleRole::Graphic:
        return QAccessible::Graphic;
    case TAccessibleRole::Table:
        return QAccessible::Table;
    case TAccessibleRole::Cell:
        return QAccessible::Cell;
    case TAccessibleRole::PushButton:
        return QAccessible::Button;
    case TAccessibleRole::RadioButton:
        return QAccessible::RadioButton;
    case TAccessibleRole::StaticText:
        return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

void ShowFace(QWidget& widget, const TAccessibleFace& face)
{
    widget.setProperty(RoleProperty, static_cast<int>(face.Role));
    widget.setProperty(ValueProperty, QString::fromStdString(face.Value));
    widget.setProperty(ShortcutProperty, QString::fromStdString(face.Shortcut));
    widget.setAccessibleDescription(QString::fromStdString(face.Description));
    // Last: Qt tells assistive technology of the new name, which is to find the rest in place.
    widget.setAccessibleName(QString::fromStdString(face.Name));
}

void InstallAccessibleFaces()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(AccessibleFace);
        return true;
    }();
}

}  // namespace plat::qt
