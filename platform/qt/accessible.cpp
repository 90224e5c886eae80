// The faces of the form's widgets towards assistive technology. Qt hands them to the platform's bridge (on Linux,
// AT-SPI), which maps the roles: Window to a frame, Graphic to an image, Grouping to a panel, StaticText to a
// label, AlertMessage to an alert.
#include "platform/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/announcer.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/panel.h"

namespace plat::qt {

namespace {

// A caption as shown: "&" marks the accelerator letter and "&&" stands for "&".
QString WithoutAmpersands(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A label is text. Its name says what it counts and then what it shows ("合計点 4点"): a screen reader must tell the
// price from the total though both show 点, and a change of the name, which the label announces, is heard whole.
// Its text is the caption alone, read only, with neither cursor nor selection.
class AccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // The design names a label by its description; a name of its own comes first.
        QString meaning = widget()->accessibleName();
        if (meaning.isEmpty())
            meaning = widget()->accessibleDescription();
        const QString shown = Shown();
        if (meaning.isEmpty() || shown.isEmpty())
            return meaning + shown;
        return meaning + ' ' + shown;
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
    // The caption without the spacing that pads it against the edge.
    QString Shown() const { return static_cast<const Label*>(widget())->Caption().trimmed(); }
};

// A push button or a radio item. Its action is a click, as the user's: Qt's own radio item toggles its check
// without the click that tells the form. A button is pressed by its accelerator, the letter after "&", with Alt
// (the form's keyboard rules take it alone too); Qt's own button takes its key binding from the button's shortcut,
// which the buttons give up to those rules, and offers the accelerator only for setting the focus, which is not
// what the key does.
class AccessibleButton : public QAccessibleWidget {
public:
    AccessibleButton(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutAmpersands(Button().text());
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(Button().text()).toString(QKeySequence::PortableText);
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
    // The form's window; its class lives with the host that makes it.
    if (className == QLatin1String("plat::qt::FormWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (is(ImageControl::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (is(Panel::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (is(Label::staticMetaObject))
        return new AccessibleLabel(static_cast<Label*>(widget));
    if (is(QPushButton::staticMetaObject))
        return new AccessibleButton(static_cast<QPushButton*>(widget), QAccessible::Button);
    if (is(QRadioButton::staticMetaObject))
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

void InstallAccessibleFaces()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(AccessibleFace);
        return true;
    }();
}

}  // namespace plat::qt
