// A fresh main window on the headless back end for each test, with a fixed deal, and the gestures the tests drive
// it with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/geometry.h"
#include "platform/headless/headless.h"
#include "tests/support/boardtext.h"
#include "ui/PlimsaU.h"

namespace formtest {

using plat::TKey;
using plat::TKeyPress;
using plat::TMouseButton;

constexpr std::uint64_t Seed = 20261215;

// The design's active rectangle ("中"): columns 4 to 17, rows 3 to 13.
constexpr int Left = 4;
constexpr int Bottom = 13;
constexpr int RectWidth = 14;
constexpr int RectHeight = 11;

inline TKeyPress Letter(char32_t c, plat::TShiftState shift = 0) { return {TKey::Character, c, shift}; }
inline TKeyPress Key(TKey key, plat::TShiftState shift = 0) { return {key, 0, shift}; }

class FormTest : public testing::Test {
protected:
    // The window as the program shows it: created (its first game dealt), then shown.
    FormTest() { host.Show(); }

    game::GameBoard& Game() { return form.Game(); }

    // Loads a board resting on the bottom-left corner of the active rectangle and draws it.
    void LoadBoard(std::vector<std::string> rows) { plimsa_test::LoadSettledBoard(Game(), std::move(rows)); }

    std::vector<std::string> Grid() { return plimsa_test::GridText(Game()); }

    struct Pixel {
        int X, Y;
    };
    static Pixel CellCentre(int x, int y)
    {
        return {game::CellLeft(x) + game::CellWidth / 2, game::CellTop(y) + game::CellHeight / 2};
    }

    void Press(Pixel at, TMouseButton button = TMouseButton::mbLeft) { host.Press(at.X, at.Y, button); }
    void PressCell(int x, int y, TMouseButton button = TMouseButton::mbLeft) { Press(CellCentre(x, y), button); }
    void DoubleClick(Pixel at, TMouseButton button = TMouseButton::mbLeft) { host.DoubleClick(at.X, at.Y, button); }
    void DoubleClickCell(int x, int y, TMouseButton button = TMouseButton::mbLeft)
    {
        DoubleClick(CellCentre(x, y), button);
    }
    bool Type(const TKeyPress& key) { return host.Key(key); }

    // The name of the control with the focus, empty for none.
    std::string Focused() const { return form.ActiveControl() ? form.ActiveControl()->Name() : ""; }
    void FocusOn(const std::string& name)
    {
        plat::TControl* control = form.FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        form.SetFocus(control);
    }

    plat::headless::HeadlessHost host;
    TFormPlimsa form{host, Seed};
    std::vector<plat::headless::ErrorShown>& reports = host.Errors;
};

}  // namespace formtest
