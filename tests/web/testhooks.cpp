// Hooks that only the browser tests' build of the page has, called from the tests and benchmarks through the
// page's module. They reach the form the way the page's own events do, or set a game up and read its cells as no
// player can; none of them is in the game's page. Texts cross as UTF-8; a text returned stays valid until the next
// call of the same hook.
#include <emscripten/emscripten.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/webhost.h"
#include "tests/conformance/clickcount.h"
#include "tests/support/boardtext.h"
#include "ui/PlimsaU.h"

extern "C" {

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
    FormPlimsa->Image->GridChanged();
    plat::web::WebHost::Current()->Present();
}

// The window's client area takes a new size, as a user's resize would give it; the host then shows the window at
// that size, as after any change of the client size.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_resize(int width, int height)
{
    FormPlimsa->Resized(width, height);
    plat::web::WebHost::Current()->ClientSizeChanged();
}

// The name of the control that the page's elements number id (their data-control: the host numbers the controls by
// their place in the form's AllControls), or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* plimsa_web_test_control_name(int id)
{
    const auto& all = FormPlimsa->AllControls();
    return id >= 0 && static_cast<std::size_t>(id) < all.size() ? all[static_cast<std::size_t>(id)]->Name().c_str()
                                                                : "";
}

// The active rectangle takes these rows, top to bottom, one a line, as the tests' boards write them, the rest of
// the grid is emptied, and the board is drawn and shown.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_load_rect(const char* text)
{
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);)
        rows.push_back(row);
    plimsa_test::LoadActiveRect(FormPlimsa->Game(), rows);
    FormPlimsa->Game().DrawBoard();
    FormPlimsa->Image->GridChanged();
    plat::web::WebHost::Current()->Present();
}

// The active rectangle's cells, one row a line, top to bottom.
EMSCRIPTEN_KEEPALIVE const char* plimsa_web_test_active_rows()
{
    static std::string text;
    text.clear();
    for (const std::string& row : plimsa_test::ActiveRows(FormPlimsa->Game()))
        text += row + "\n";
    return text.c_str();
}

// The dealt rectangle's first column and row in the whole grid: "COLUMN ROW".
EMSCRIPTEN_KEEPALIVE const char* plimsa_web_test_active_rect()
{
    static std::string text;
    const game::GameSettings& s = FormPlimsa->Game().GameSettings;
    text = std::to_string(s.ColFirst) + " " + std::to_string(s.RowFirst);
    return text.c_str();
}

// One cell of the grid takes a value, inside the active rectangle or not; nothing is drawn, and the board's cells
// are read again.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_set_cell(int column, int row, int value)
{
    FormPlimsa->Game().Board(column, row) = value;
    FormPlimsa->Image->GridChanged();
}

EMSCRIPTEN_KEEPALIVE void plimsa_web_test_set_total(int total) { FormPlimsa->Game().TotalScore = total; }

namespace {
std::map<std::string, int> clicks;
}

// From now on each button counts how often its click handler runs.
EMSCRIPTEN_KEEPALIVE void plimsa_web_test_count_clicks() { conformance::CountClicks(*FormPlimsa, clicks); }

// How many times the named button's click handler has run since plimsa_web_test_count_clicks.
EMSCRIPTEN_KEEPALIVE int plimsa_web_test_clicks(const char* name) { return clicks[name]; }
}
