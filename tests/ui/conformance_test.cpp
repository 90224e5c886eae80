// The conformance table on the Qt back end: the real window on the real host, driven by QTest's mouse and key events
// on its widgets, and read from what the widgets show.
#include <memory>
#include <set>
#include <stdexcept>

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>

#include "tests/conformance/inprocess.h"
#include "tests/conformance/runner.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

using conformance::KeyStroke;

Qt::MouseButton QtButtonOf(plat::TMouseButton button)
{
    switch (button) {
    case plat::TMouseButton::mbLeft:
        return Qt::LeftButton;
    case plat::TMouseButton::mbRight:
        return Qt::RightButton;
    case plat::TMouseButton::mbMiddle:
        return Qt::MiddleButton;
    }
    throw std::invalid_argument("no such mouse button");
}

Qt::KeyboardModifiers ModifiersOf(plat::TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & plat::ssShift)
        modifiers |= Qt::ShiftModifier;
    if (shift & plat::ssAlt)
        modifiers |= Qt::AltModifier;
    if (shift & plat::ssCtrl)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

// The key as the window system reports it: Shift+Tab arrives as Backtab, Enter is the main keyboard's Return.
Qt::Key QtKeyOf(const KeyStroke& key)
{
    static const std::pair<const char*, Qt::Key> named[] = {
        {"Tab", Qt::Key_Tab},   {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right},  {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down}, {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"F6", Qt::Key_F6},
    };
    if (key.Name == "Tab" && (key.Shift & plat::ssShift))
        return Qt::Key_Backtab;
    for (const auto& [name, value] : named)
        if (key.Name == name)
            return value;
    const char c = key.Name.size() == 1 ? key.Name[0] : '\0';
    if (c >= 'a' && c <= 'z')
        return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
    if (c >= '0' && c <= '9')
        return static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    throw std::invalid_argument("no key called " + key.Name);
}

class QtDriver : public conformance::InProcessDriver {
public:
    QtDriver() : window_(conformance::Seed)
    {
        if (!window_.Show())
            throw std::runtime_error("the window never became active");
    }

    std::string BackEnd() const override { return "qt"; }

    void Press(int x, int y, plat::TMouseButton button) override { window_.Press({x, y}, QtButtonOf(button)); }
    void DoubleClick(int x, int y, plat::TMouseButton button) override
    {
        window_.DoubleClick({x, y}, QtButtonOf(button));
    }
    void TripleClick(int x, int y, plat::TMouseButton button) override
    {
        window_.TripleClick({x, y}, QtButtonOf(button));
    }
    void Key(const KeyStroke& key) override { window_.Type(QtKeyOf(key), ModifiersOf(key.Shift)); }
    // Held again, a key repeats as Qt delivers the keyboard's repeats: a release and a press, both flagged so.
    void Hold(const KeyStroke& key) override
    {
        const Qt::Key qtKey = QtKeyOf(key);
        const bool repeat = held_.contains(qtKey);
        if (repeat)
            SendKey(QEvent::KeyRelease, qtKey, true);
        SendKey(QEvent::KeyPress, qtKey, repeat);
        held_.insert(qtKey);
    }
    void Release(const KeyStroke& key) override
    {
        held_.erase(QtKeyOf(key));
        SendKey(QEvent::KeyRelease, QtKeyOf(key), false);
    }
    void Click(const std::string& button) override { window_.ClickButton(Find<plat::TButton>(button)); }
    void Choose(const std::string& group, int item) override
    {
        window_.ClickItem(Find<plat::TRadioGroup>(group), item);
    }
    // As when the user drags the window's edge: the widgets follow once the events the new size causes are handled.
    void Resize(int width, int height) override
    {
        window_.Window()->resize(width, height);
        QCoreApplication::processEvents();
    }

    std::string Caption(const std::string& control) override
    {
        QWidget* widget = window_.WidgetOf(Find<plat::TControl>(control));
        if (const auto* button = qobject_cast<const QPushButton*>(widget))
            return button->text().toStdString();
        if (const auto* label = qobject_cast<const plat::qt::Label*>(widget))
            return label->text().toStdString();
        if (const auto* group = qobject_cast<const plat::qt::RadioGroup*>(widget))
            return group->title().toStdString();
        throw std::invalid_argument(control + " shows no caption");
    }
    plat::TColor Color(const std::string& label) override
    {
        return plimsa_test::ShownFill(*window_.Label(Find<plat::TLabel>(label)));
    }
    // The control whose widget holds the focus, a radio item's being its group's.
    std::string Focus() override
    {
        for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
            for (const auto& control : window_.form->AllControls())
                if (window_.WidgetOf(control.get()) == widget)
                    return control->Name();
        return "none";
    }
    int Checked(const std::string& group) override
    {
        return window_.Group(Find<plat::TRadioGroup>(group))->Buttons().checkedId();
    }
    std::vector<conformance::ErrorBox> Errors() override
    {
        std::vector<conformance::ErrorBox> boxes;
        for (const Report& report : window_.reports)
            boxes.push_back({report.Caption, report.Message});
        return boxes;
    }
    std::string Title() override { return plat::TApplication::Title(); }
    // As a screen reader presses a cell: the press action of the table's cell, which the game hears of once the
    // call is over.
    void Activate(int column, int row) override
    {
        const plat::TCellPlace place = PlaceOf(column, row);
        QAccessibleTableInterface* table = Board()->tableInterface();
        if (!table)
            throw std::runtime_error("the board is no table");
        if (QAccessibleInterface* cell = table->cellAt(place.Row, place.Column))
            cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    }
    // The cell whose state says it has the focus, by its name and description.
    std::string FocusedCell() override
    {
        QAccessibleInterface* board = Board();
        std::string found = "none";
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* cell = board->child(i);
            if (!cell->state().focused)
                continue;
            if (found != "none")
                throw std::runtime_error("two cells have the focus");
            found = cell->text(QAccessible::Name).toStdString() + " " +
                    cell->text(QAccessible::Description).toStdString();
        }
        return found;
    }
    bool Closed() override { return !window_.Window()->isVisible(); }

private:
    QAccessibleInterface* Board() const { return QAccessible::queryAccessibleInterface(window_.Image()); }

    // A key event to the widget with the focus, through the application as the window system's events come.
    static void SendKey(QEvent::Type type, Qt::Key key, bool repeat)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            throw std::runtime_error("no widget has the focus");
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(target, &event);
    }

    GameWindow window_;
    std::set<Qt::Key> held_;
};

}  // namespace
}  // namespace uitest

int main(int argc, char** argv)
{
    return conformance::RunTable(argc, argv, "qt", [] { return std::make_unique<uitest::QtDriver>(); });
}
