// The board read cell by cell: what assistive technology is told of each cell, which cells it is told have changed
// after an event, the keys that reach the board, and the ring that shows its cursor.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/accessibility.h"
#include "platform/focusring.h"
#include "tests/form/formfixture.h"

namespace formtest {
namespace {

using plat::TAccessibleCellFace;
using plat::TCellPlace;

// What the image's peer hears of its grid.
struct GridListener : plat::TControlPeer {
    int reshaped = 0;
    int cursorMoves = 0;
    std::vector<std::vector<TCellPlace>> changes;
    void GridReshaped() override { ++reshaped; }
    void CellsChanged(const std::vector<TCellPlace>& cells) override { changes.push_back(cells); }
    void CursorMoved() override { ++cursorMoves; }
};

class BoardCellsTest : public FormTest {
protected:
    BoardCellsTest() { form.Image->SetPeer(&listener); }
    ~BoardCellsTest() override { form.Image->SetPeer(nullptr); }

    void Load(std::vector<std::string> rows)
    {
        LoadBoard(std::move(rows));
        form.Image->GridChanged();
        listener.changes.clear();
    }
    TAccessibleCellFace Face(int column, int row) const
    {
        return plat::AccessibleCellFace(*form.Image, {column, row});
    }

    GridListener listener;
};

// The places of the design's board ("中": 14 columns, 11 rows) as said, and the cells of a known board before and
// after a press and a take, from the top-left cell to the bottom-right one.
TEST_F(BoardCellsTest, EachCellIsNamedByItsMarkAndPlaceAndSaysWhetherItIsSelected)
{
    Load({"5", "1162", "3436"});
    EXPECT_EQ(plat::AccessibleFace(*form.Image).Role, plat::TAccessibleRole::Table);
    EXPECT_EQ(form.Image->GridShape().Columns, RectWidth);
    EXPECT_EQ(form.Image->GridShape().Rows, RectHeight);

    struct Case {
        const char* when;
        int column, row;
        TAccessibleCellFace face;
    };
    const auto press = [&] { PressCell(Left, Bottom - 1); };
    const auto take = [&] { Type(Letter(U'p')); };
    const Case cases[] = {
        {"dealt", 0, 0, {"空き", "1行1列", false, false}},
        {"dealt", 13, 10, {"空き", "11行14列", false, false}},
        {"dealt", 0, 8, {"三角・紫", "9行1列", false, false}},
        {"dealt", 0, 9, {"星・赤", "10行1列", false, false}},
        {"dealt", 2, 9, {"逆三角・水色", "10行3列", false, false}},
        {"dealt", 3, 9, {"丸・緑", "10行4列", false, false}},
        {"dealt", 0, 10, {"ひし形・黄", "11行1列", false, false}},
        {"dealt", 1, 10, {"四角・青", "11行2列", false, false}},
        {"pressed", 0, 9, {"星・赤・選択中", "10行1列", true, false}},
        {"pressed", 1, 9, {"星・赤・選択中", "10行2列", true, false}},
        {"pressed", 2, 9, {"逆三角・水色", "10行3列", false, false}},
        {"taken", 0, 8, {"空き", "9行1列", false, false}},
        {"taken", 0, 9, {"三角・紫", "10行1列", false, false}},
        {"taken", 1, 9, {"空き", "10行2列", false, false}},
        // Outside the grid: nothing to tell.
        {"taken", 14, 0, {}},
        {"taken", -1, 0, {}},
    };
    for (const char* step : {"dealt", "pressed", "taken"}) {
        if (std::string(step) == "pressed")
            press();
        if (std::string(step) == "taken")
            take();
        for (const Case& c : cases)
            if (std::string(c.when) == step)
                EXPECT_EQ(Face(c.column, c.row), c.face) << step << " " << c.column << "," << c.row;
    }
}

// After an event the peer hears of the cells whose look changed, each once, and of no other.
TEST_F(BoardCellsTest, OnlyTheCellsAnEventChangedAreToldAsChanged)
{
    Load({"5", "1162", "3436"});
    const auto sorted = [](std::vector<TCellPlace> cells) {
        std::sort(cells.begin(), cells.end(), [](TCellPlace a, TCellPlace b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
        });
        return cells;
    };
    PressCell(Left, Bottom - 1);
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(sorted(listener.changes[0]), (std::vector<TCellPlace>{{0, 9}, {1, 9}}));

    // The pair goes and the 5 above it falls a row: three cells look different, the rest as they did.
    Type(Letter(U'p'));
    ASSERT_EQ(listener.changes.size(), 2u);
    EXPECT_EQ(sorted(listener.changes[1]), (std::vector<TCellPlace>{{0, 8}, {0, 9}, {1, 9}}));

    // A take that closes up columns changes every cell that moved left.
    Load({"1", "12"});
    PressCell(Left, Bottom);
    Type(Letter(U'p'));
    ASSERT_EQ(listener.changes.size(), 2u);
    EXPECT_EQ(sorted(listener.changes[1]), (std::vector<TCellPlace>{{0, 9}, {0, 10}, {1, 10}}));
    listener.changes.clear();

    // Nothing changed, nothing told: a press on an empty cell, Tab, a take with nothing selected.
    PressCell(Left + 10, Bottom);
    Type(Key(TKey::Tab));
    Type(Letter(U'p'));
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_EQ(listener.reshaped, 0);

    // A deal of another size is a new grid.
    host.ChooseItem(*form.RadioGroupSize, 0);
    Type(Letter(U'b'));
    EXPECT_EQ(listener.reshaped, 1);
    EXPECT_EQ(form.Image->GridShape().Columns, 20);
    EXPECT_EQ(form.Image->GridShape().Rows, 15);
}

// The focused state follows the cursor while the board has the focus, and no cell is focused while it has not.
TEST_F(BoardCellsTest, TheCursorsCellIsFocusedWhileTheBoardHasTheFocus)
{
    Load({"1"});
    EXPECT_FALSE(Face(0, 0).Focused);
    Type(Key(TKey::F6));
    EXPECT_TRUE(Face(0, 0).Focused);
    Type(Key(TKey::Right));
    EXPECT_FALSE(Face(0, 0).Focused);
    EXPECT_TRUE(Face(1, 0).Focused);
    EXPECT_EQ(listener.cursorMoves, 1);
    Type(Key(TKey::F6));
    EXPECT_FALSE(Face(1, 0).Focused);
    EXPECT_EQ(Focused(), "ButtonBegin");
}

// F6 with Alt or Ctrl, and the board's keys with the modifiers the system keeps, are left alone.
TEST_F(BoardCellsTest, TheBoardsKeysWithModifiersTheSystemKeeps)
{
    Load({"1", "11"});
    EXPECT_FALSE(Type(Key(TKey::F6, plat::ssAlt)));
    EXPECT_FALSE(Type(Key(TKey::F6, plat::ssCtrl)));
    EXPECT_EQ(Focused(), "ButtonBegin");
    EXPECT_TRUE(Type(Key(TKey::F6)));
    EXPECT_EQ(Focused(), "Image");
    EXPECT_FALSE(Type(Key(TKey::Down, plat::ssAlt)));
    EXPECT_TRUE(Type(Key(TKey::Down, plat::ssCtrl)));
    EXPECT_EQ(form.Image->Cursor(), (TCellPlace{0, 1}));
    EXPECT_FALSE(Type(Key(TKey::Space, plat::ssCtrl)));
    EXPECT_FALSE(Type(Key(TKey::Enter, plat::ssAlt)));
    EXPECT_EQ(Game().Selection.SelCount, 0);
    // A key no rule names does nothing on the board either.
    EXPECT_FALSE(Type(Key(TKey::Other)));
    EXPECT_EQ(Focused(), "Image");
}

// The ring lies just outside the cursor's cell, black then white, in device pixels by the one rule; none while the
// board does not have the focus.
TEST_F(BoardCellsTest, TheFocusRingSurroundsTheCursorsCellOnlyWhileTheBoardHasTheFocus)
{
    EXPECT_TRUE(plat::FocusRing(*form.Image, 1).empty());
    Type(Key(TKey::F6));
    Type(Key(TKey::Right));
    // The cursor's cell: column 5, row 3 of the whole grid, pixels 100..119 by 66..87.
    const std::vector<plat::TRingBox> ring = plat::FocusRing(*form.Image, 1);
    const std::vector<plat::TRingBox> expected = {
        {{98, 64, 122, 66}, plat::clBlack},  {{98, 88, 122, 90}, plat::clBlack},
        {{98, 66, 100, 88}, plat::clBlack},  {{120, 66, 122, 88}, plat::clBlack},
        {{97, 63, 123, 64}, plat::clWhite},  {{97, 90, 123, 91}, plat::clWhite},
        {{97, 64, 98, 90}, plat::clWhite},   {{122, 64, 123, 90}, plat::clWhite},
    };
    EXPECT_EQ(ring, expected);
    EXPECT_EQ(plat::FocusRingBounds(*form.Image, 1), (plat::PixelBox{97, 63, 123, 91}));
    // At 1.5 each edge is the logical pixel's first device pixel.
    EXPECT_EQ(plat::FocusRingBounds(*form.Image, 1.5), (plat::PixelBox{plat::DevicePixel(97, 1.5),
                                                                        plat::DevicePixel(63, 1.5),
                                                                        plat::DevicePixel(123, 1.5),
                                                                        plat::DevicePixel(91, 1.5)}));
    Type(Key(TKey::F6));
    EXPECT_TRUE(plat::FocusRing(*form.Image, 1).empty());
}

}  // namespace
}  // namespace formtest
