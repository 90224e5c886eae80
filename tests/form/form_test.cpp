// The window at start-up: its size, caption, first deal and its drawing, labels and focus; new games, settings and
// quitting.
#include <set>
#include <string>
#include <utility>

#include "tests/form/formfixture.h"

namespace formtest {
namespace {

// Starts the form on a headless host and checks what it shows and what the game holds. The tests
// act through the host's clicks, radio choices and typed keys, then compare labels, recorded
// canvas calls and the board. Radio choices stay pending in their groups until a new game copies
// them into the game's settings and deals from them, so tests choose first and start second. The
// helper builds captions padded with ideographic spaces, which take several bytes each in UTF-8
// and so are appended as strings.
std::string Ideographic(int count)
{
    std::string spaces;
    for (int i = 0; i < count; ++i)
        spaces += "　";
    return spaces;
}

TEST_F(FormTest, OpensWithTheGridSizedClientAreaAndItsCaption)
{
    EXPECT_EQ(FormPlimsa, &form);
    // The panel's 97 pixels and the image's 440 give a client width of 537.
    EXPECT_EQ(form.ClientSize().Width, 97 + 440);
    EXPECT_EQ(form.ClientSize().Height, 374);
    EXPECT_EQ(form.Image->BoundsRect(), (plat::TRect{0, 0, 440, 374}));
    EXPECT_EQ(form.PanelMain->BoundsRect(), (plat::TRect{440, 0, 97, 374}));
    EXPECT_EQ(host.Canvas().BitmapSize().Width, 440);
    EXPECT_EQ(host.Canvas().BitmapSize().Height, 374);
    EXPECT_EQ(form.Caption(), Ideographic(15) + "ゲーム" + Ideographic(1) + "プリムサ");
    EXPECT_EQ(form.Color(), plat::clBtnFace);
}

TEST_F(FormTest, FirstDealUsesTheDesignSettings)
{
    const game::GameSettings& s = Game().GameSettings;
    EXPECT_EQ(s.ColFirst, 4);
    EXPECT_EQ(s.ColLast, 17);
    EXPECT_EQ(s.RowFirst, 3);
    EXPECT_EQ(s.RowLast, 13);
    EXPECT_EQ(s.MarkCount, 4);
    EXPECT_FALSE(s.SingleTakeAllowed);
    EXPECT_EQ(Game().TotalScore, 0);
    EXPECT_EQ(Game().Selection.SelCount, 0);
    std::set<int> marks;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y) {
            const bool active = x >= 4 && x <= 17 && y >= 3 && y <= 13;
            const int value = Game().Board(x, y);
            // Inside the 中 rectangle a cell holds a mark from 1 to 4; outside it must hold 0, or
            // groups could spread past the dealt area.
            EXPECT_TRUE(active ? value >= 1 && value <= 4 : value == 0) << "cell " << x << "," << y;
            marks.insert(value);
        }
    // The 0 comes from the cells outside the rectangle; 1 to 4 each have to turn up at least once
    // in the deal.
    EXPECT_EQ(marks, (std::set<int>{0, 1, 2, 3, 4}));
}

// The first deal is drawn while the form is created: the whole image black, then the 中 rectangle on grey.
TEST_F(FormTest, FirstDealIsDrawnBeforeTheWindowShows)
{
    const auto& calls = host.Canvas().Calls;
    // One black rectangle plus 14 x 11 cells makes 155 calls, so a second drawing of the board
    // would fail here.
    ASSERT_EQ(calls.size(), 1u + RectWidth * RectHeight);
    const plat::headless::CanvasCall& frame = calls[0];
    EXPECT_EQ(frame.What, plat::headless::CanvasCall::Kind::Rectangle);
    EXPECT_EQ(frame.Brush, plat::clBlack);
    EXPECT_EQ((std::pair{frame.Right, frame.Bottom}), (std::pair{440, 374}));
    std::set<std::pair<int, int>> cells;
    for (std::size_t i = 1; i < calls.size(); ++i) {
        const plat::headless::CanvasCall& c = calls[i];
        // Integer division turns the text's pixel position back into its column and row.
        const int x = c.X / game::CellWidth;
        const int y = c.Y / game::CellHeight;
        // Selected cells hold their mark negated; nothing is selected yet, so the value can index
        // the table directly.
        const game::MarkEntry& mark = game::MarkTable[Game().Board(x, y)];
        EXPECT_EQ(c.Text, mark.Glyph) << x << "," << y;
        EXPECT_EQ(c.FontColor, mark.Color) << x << "," << y;
        EXPECT_EQ(c.Brush, plat::clGray) << x << "," << y;
        cells.emplace(x, y);
    }
    // With 154 cell calls, 154 different cells mean that none was drawn twice.
    EXPECT_EQ(cells.size(), std::size_t{RectWidth * RectHeight});
    // Pairs order by column first, then row, so the first is the top left corner and the last the
    // bottom right.
    EXPECT_EQ(*cells.begin(), (std::pair{4, 3}));
    EXPECT_EQ(*cells.rbegin(), (std::pair{17, 13}));
    EXPECT_EQ(host.Canvas().Font().Name, "明朝");
    EXPECT_EQ(host.Canvas().Font().Height, 22);
}

TEST_F(FormTest, StartsWithDesignLabelsOnOliveAndTheFocusOnTheStartButton)
{
    for (const plat::TLabel* label : {form.LabelCount, form.LabelTen, form.LabelTotal})
        EXPECT_EQ(label->Color(), plat::clOlive) << label->Name();
    // The design captions end in an ideographic space, while the count and price written by a
    // press end in an ASCII one.
    EXPECT_EQ(form.LabelCount->Caption(), "個　");
    EXPECT_EQ(form.LabelTen->Caption(), "点　");
    EXPECT_EQ(form.LabelTotal->Caption(), "点　");
    EXPECT_EQ(Focused(), "ButtonBegin");
    // Item 1 in each group stands for the first deal's settings: the 中 rectangle, four marks and
    // lone cells refused.
    for (const plat::TRadioGroup* group : {form.RadioGroupSize, form.RadioGroupMark, form.RadioGroupIkko})
        EXPECT_EQ(group->ItemIndex(), 1) << group->Name();
}

TEST_F(FormTest, NewGameDealsAFullBoardResetsTheTotalAndKeepsTheLastGroupShown)
{
    LoadBoard({"3", "1112"});
    PressCell(4, Bottom);
    host.Click(*form.ButtonPick);
    // Three cells score (3 - 1) squared, 4; without a total other than zero the reset below would
    // prove nothing.
    ASSERT_EQ(form.LabelTotal->Caption(), "4点　");

    host.Click(*form.ButtonBegin);
    EXPECT_EQ(Game().TotalScore, 0);
    EXPECT_EQ(form.LabelTotal->Caption(), "0点　");
    EXPECT_EQ(form.LabelTotal->Color(), plat::clOlive);
    EXPECT_EQ(form.LabelCount->Caption(), "3個 ");
    EXPECT_EQ(form.LabelTen->Caption(), "4点 ");
    EXPECT_EQ(form.LabelCount->Color(), plat::clRed);
    EXPECT_EQ(form.LabelTen->Color(), plat::clRed);
    // The labels still show the taken group, yet the game itself has no selection left.
    EXPECT_EQ(Game().Selection.SelCount, 0);
    // Above 0 rules out both empty cells and negated marks left over from a selection.
    for (int x = 4; x <= 17; ++x)
        for (int y = 3; y <= Bottom; ++y)
            EXPECT_GT(Game().Board(x, y), 0) << x << "," << y;
}

TEST_F(FormTest, ChangedSettingsTakeEffectAtTheNextGameOnly)
{
    // Taken before the choices, so the comparison shows that choosing items neither deals again
    // nor alters a cell.
    const auto grid = Grid();
    host.ChooseItem(*form.RadioGroupSize, 0);
    host.ChooseItem(*form.RadioGroupMark, 2);
    host.ChooseItem(*form.RadioGroupIkko, 0);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Game().GameSettings.ColFirst, 4);
    EXPECT_EQ(Game().GameSettings.MarkCount, 4);
    EXPECT_FALSE(Game().GameSettings.SingleTakeAllowed);

    Type(Letter(U'b'));
    const game::GameSettings& s = Game().GameSettings;
    // The casts make both pairs hold plain ints whatever type the settings use.
    EXPECT_EQ((std::pair{int(s.ColFirst), int(s.ColLast)}), (std::pair{1, 20}));
    EXPECT_EQ((std::pair{int(s.RowFirst), int(s.RowLast)}), (std::pair{1, 15}));
    EXPECT_EQ(s.MarkCount, 6);
    EXPECT_TRUE(s.SingleTakeAllowed);
    int dealt = 0;
    for (int x = 0; x < game::GridColumns; ++x)
        for (int y = 0; y < game::GridRows; ++y)
            dealt += Game().Board(x, y) != 0;
    // Columns 1 to 20 by rows 1 to 15 give 300 filled cells; a smaller count means a gap, a larger
    // one a mark on the outer ring.
    EXPECT_EQ(dealt, 300);
}

TEST_F(FormTest, TheCloseButtonClosesTheWindow)
{
    host.Click(*form.ButtonClose);
    EXPECT_TRUE(host.IsClosed());
    EXPECT_TRUE(form.IsClosed());
}

}  // namespace
}  // namespace formtest
