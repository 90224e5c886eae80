// Hooks that only the browser tests' build of the page has, called from the tests and benchmarks through the
// page's module. They
// reach the form the way the page's own events do; none of them is in the game's page.
#include <emscripten/emscripten.h>

#include "platform/web/webhost.h"
#include "ui/PlimsaU.h"

namespace {

bool faultNextPress = false;

// The board's press handler, with a fault put in front of it on demand: the press then reads the column just
// beyond the grid, as a press beyond an enlarged window's board would, and the range check fails inside the
// handler, where no handler of the game can reach it any more.
void WrapPressHandler()
{
    static bool wrapped = false;
    if (wrapped)
        return;
    wrapped = true;
    auto original = FormPlimsa->Image->OnMouseDown;
    FormPlimsa->Image->OnMouseDown = [original](plat::TObject* sender, plat::TMouseButton button,
                                                plat::TShiftState shift, int x, int y) {
        if (faultNextPress) {
            faultNextPress = false;
            static_cast<void>(static_cast<int>(FormPlimsa->Game().Board(game::GridColumns, 0)));
        }
        original(sender, button, shift, x, y);
    };
}

}  // namespace

extern "C" {

// The next press on the board raises the run time's range error inside its handler.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_fault_next_press()
{
    WrapPressHandler();
    faultNextPress = true;
}

// Every cell of the dealt rectangle takes mark 1, and the board is drawn again: one group of the whole rectangle,
// the largest there can be, for the benchmarks.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_one_mark_board()
{
    game::GameBoard& game = FormPlimsa->Game();
    game.NewBoard();
    const game::GameSettings& s = game.GameSettings;
    for (int x = s.ColFirst; x <= s.ColLast; ++x)
        for (int y = s.RowFirst; y <= s.RowLast; ++y)
            game.Board(x, y) = 1;
    game.DrawBoard();
    plat::web::WebHost::Current()->Present();
}

// The window's client area takes a new size, as a user's resize would give it.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_resize(int width, int height)
{
    plat::web::WebHost::Current()->Resize(width, height);
}
}
