// A fresh main window with a fixed deal for each test, and the mouse and key gestures the tests drive it with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>

#include "game/geometry.h"
#include "platform/qt/application.h"
#include "tests/support/boardtext.h"
#include "tests/support/qtappenvironment.h"
#include "ui/PlimsaU.h"

namespace uitest {

// The application object of the game itself, so that errors reach its report; one for the whole test program.
inline testing::Environment* const QtApp = plimsa_test::RegisterQtApp<plat::Application>();

constexpr std::uint64_t Seed = 20261215;

// The design's active rectangle ("中"): columns 4 to 17, rows 3 to 13.
constexpr int Left = 4;
constexpr int Bottom = 13;
constexpr int RectWidth = 14;
constexpr int RectHeight = 11;

// What the error report was asked to show.
struct Report {
    QString Caption;
    QString Message;
};

class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setQuitOnLastWindowClosed(false);
        plat::Application::SetErrorReporter(
            [this](const QString& caption, const QString& message) { reports.push_back({caption, message}); });
        form = std::make_unique<TFormPlimsa>(Seed);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        form.reset();
        plat::Application::SetErrorReporter({});
    }

    game::GameBoard& Game() { return form->Game(); }

    // Loads a board into the active rectangle of the current settings: rows given bottom-aligned and left-aligned,
    // padded with empty cells above and to the right, then draws it as a deal would.
    void LoadBoard(std::vector<std::string> rows)
    {
        const game::GameSettings& s = Game().GameSettings;
        const std::size_t width = static_cast<std::size_t>(s.ColLast - s.ColFirst + 1);
        const std::size_t height = static_cast<std::size_t>(s.RowLast - s.RowFirst + 1);
        for (std::string& row : rows)
            row.resize(width, '.');
        rows.insert(rows.begin(), height - rows.size(), std::string(width, '.'));
        plimsa_test::LoadActiveRect(Game(), rows);
        Game().DrawBoard();
    }

    std::vector<std::string> Grid() { return plimsa_test::GridText(Game()); }

    static QPoint CellCentre(int x, int y)
    {
        return {game::CellLeft(x) + game::CellWidth / 2, game::CellTop(y) + game::CellHeight / 2};
    }

    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->Image, button, Qt::NoModifier, at);
    }
    void PressCell(int x, int y, Qt::MouseButton button = Qt::LeftButton) { Press(CellCentre(x, y), button); }

    // What Qt delivers for a double-click: press, release, double-click, release.
    void DoubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(form->Image, button, Qt::NoModifier, at);
        QTest::mouseRelease(form->Image, button, Qt::NoModifier, at);
        QTest::mouseDClick(form->Image, button, Qt::NoModifier, at);
        QTest::mouseRelease(form->Image, button, Qt::NoModifier, at);
    }
    void DoubleClickCell(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        DoubleClick(CellCentre(x, y), button);
    }

    // A key typed into the window goes to whichever control has the focus.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    void ClickButton(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    std::unique_ptr<TFormPlimsa> form;
    std::vector<Report> reports;
};

}  // namespace uitest
