// The game's window on the Qt back end, shown with a fixed deal for each test, and the mouse and key gestures the
// tests drive it with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "game/geometry.h"
#include "platform/application.h"
#include "platform/qt/application.h"
#include "platform/qt/formhost.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/radiogroup.h"
#include "tests/support/boardtext.h"
#include "tests/support/qtappenvironment.h"
#include "tests/support/qtwidgets.h"
#include "ui/PlimsaU.h"

namespace uitest {

// The application object of the game itself, so that errors reach its report; one for the whole test program.
inline testing::Environment* const QtApp = plimsa_test::RegisterQtApp<plat::qt::Application>();

constexpr std::uint64_t Seed = 20261215;

// The design's active rectangle ("中"): columns 4 to 17, rows 3 to 13.
constexpr int Left = 4;
constexpr int Bottom = 13;
constexpr int RectWidth = 14;
constexpr int RectHeight = 11;

// What the error report was asked to show.
struct Report {
    std::string Caption;
    std::string Message;
};

// The game's window on the real Qt host with a fixed deal, and the gestures a player makes on it. The error report
// records what it was asked to show, for as long as the window lives.
class GameWindow {
public:
    explicit GameWindow(std::uint64_t seed = Seed)
    {
        QApplication::setQuitOnLastWindowClosed(false);
        plat::TApplication::SetErrorReport(
            [this](const std::string& caption, const std::string& message) { reports.push_back({caption, message}); });
        form = std::make_unique<TFormPlimsa>(host, seed);
    }

    ~GameWindow()
    {
        form.reset();
        plat::TApplication::SetErrorReport(&plat::qt::Application::ShowErrorBox);
    }

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Shows the window and makes it the active one, as the window system does for a new window, so that keys
    // reach it; false when it never became active.
    [[nodiscard]] bool Show()
    {
        host.Show();
        Window()->activateWindow();
        return QTest::qWaitForWindowActive(Window());
    }

    game::GameBoard& Game() { return form->Game(); }

    // The widgets the host made for the form and its controls.
    QWidget* Window() const { return host.Window(); }
    template <typename W = QWidget>
    W* WidgetOf(const plat::TControl* control) const
    {
        return plimsa_test::WidgetOf<W>(*Window(), *control);
    }
    plat::qt::ImageControl* Image() const { return WidgetOf<plat::qt::ImageControl>(form->Image); }
    QPushButton* Button(const plat::TButton* button) const { return WidgetOf<QPushButton>(button); }
    plat::qt::Label* Label(const plat::TLabel* label) const { return WidgetOf<plat::qt::Label>(label); }
    plat::qt::RadioGroup* Group(const plat::TRadioGroup* group) const
    {
        return WidgetOf<plat::qt::RadioGroup>(group);
    }

    // Loads a board resting on the bottom-left corner of the active rectangle and draws it.
    void LoadBoard(std::vector<std::string> rows) { plimsa_test::LoadSettledBoard(Game(), std::move(rows)); }

    static QPoint CellCentre(int x, int y)
    {
        return {game::CellLeft(x) + game::CellWidth / 2, game::CellTop(y) + game::CellHeight / 2};
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Image(), button, modifiers, at);
    }
    void PressCell(int x, int y) { Press(CellCentre(x, y)); }

    // What Qt delivers for a double-click: press, release, double-click, release.
    void DoubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Image(), button, Qt::NoModifier, at);
        QTest::mouseRelease(Image(), button, Qt::NoModifier, at);
        QTest::mouseDClick(Image(), button, Qt::NoModifier, at);
        QTest::mouseRelease(Image(), button, Qt::NoModifier, at);
    }

    // What Qt delivers for three presses in quick succession: press, release, double-click, release, and a third
    // press and release that Qt counts as a single press again. QTest puts half a second after every release, so
    // the events are sent here, a millisecond apart, after a pause that leaves them apart from any before.
    void TripleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        const QEvent::Type presses[] = {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                        QEvent::MouseButtonPress};
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        for (QEvent::Type press : presses) {
            SendMouse(press, at, button, button);
            SendMouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
        }
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }

    // A key typed into the window goes to whichever widget has the focus.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    void ClickButton(const plat::TButton* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }
    void ClickItem(const plat::TRadioGroup* group, int index)
    {
        QTest::mouseClick(Group(group)->Item(index), Qt::LeftButton);
    }

    // A mouse event on the image as QTest makes one, one millisecond after the last.
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, Image()->mapToGlobal(at), button, held, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        event.setTimestamp(++QTest::lastMouseTimestamp);
        QApplication::sendEvent(Image(), &event);
    }

    // Declared first so that it goes last: the window outlives the form it shows.
    plat::qt::QtFormHost host;
    std::unique_ptr<TFormPlimsa> form;
    std::vector<Report> reports;
};

class FormTest : public testing::Test, public GameWindow {
protected:
    void SetUp() override { ASSERT_TRUE(Show()); }
};

}  // namespace uitest
