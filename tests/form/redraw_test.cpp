// Drawing the board again at a new resolution: the canvas replays what it has drawn that still shows, and the
// replay alone must give the picture the player saw, selection included, whatever came before it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/form/formfixture.h"

namespace formtest {
namespace {

using plat::headless::CanvasCall;

// The board image as logical pixels, each holding what last covered it. Every glyph the board writes is two
// half-width columns, one cell wide.
class Picture {
public:
    explicit Picture(const std::vector<CanvasCall>& calls)
    {
        for (const CanvasCall& c : calls) {
            const bool text = c.What == CanvasCall::Kind::Text;
            Paint(c.X, c.Y, text ? c.X + game::CellWidth : c.Right, text ? c.Y + game::CellHeight : c.Bottom,
                  std::hash<std::string>()(c.Text) ^ (std::uint64_t(c.Brush) << 24) ^
                      (text ? std::uint64_t(c.FontColor) << 40 : 1));
        }
    }
    bool operator==(const Picture&) const = default;

private:
    void Paint(int left, int top, int right, int bottom, std::uint64_t what)
    {
        for (int y = std::max(top, 0); y < std::min(bottom, game::GridPixelHeight); ++y)
            for (int x = std::max(left, 0); x < std::min(right, game::GridPixelWidth); ++x)
                pixels_[static_cast<std::size_t>(y) * game::GridPixelWidth + x] = what;
    }

    std::vector<std::uint64_t> pixels_ =
        std::vector<std::uint64_t>(std::size_t(game::GridPixelWidth) * game::GridPixelHeight, 0);
};

class RedrawTest : public FormTest {
protected:
    // Everything drawn since the window was made, as the player sees it now.
    Picture Shown() { return Picture(host.Canvas().Calls); }

    // What the canvas draws when asked to draw the picture again, alone.
    Picture Redrawn()
    {
        plat::headless::HeadlessCanvas& canvas = host.Canvas();
        const std::vector<CanvasCall> before = canvas.Calls;
        canvas.Calls.clear();
        canvas.Redraw();
        replayed = canvas.Calls.size();
        Picture picture(canvas.Calls);
        canvas.Calls.insert(canvas.Calls.begin(), before.begin(), before.end());
        return picture;
    }

    std::size_t replayed = 0;
};

TEST_F(RedrawTest, GivesThePictureAsShownAfterSelectionsAndTakes)
{
    struct Step {
        const char* name;
        std::function<void()> play;
    };
    const Step steps[] = {
        {"the first board", [] {}},
        {"a selection", [this] { PressCell(Left, Bottom); }},
        {"another selection", [this] { PressCell(Left + 5, Bottom - 3); }},
        {"a take", [this] { Type(Letter(U'P')); }},
        {"a selection after the take", [this] { PressCell(Left + 1, Bottom); }},
        {"a new game", [this] { Type(Letter(U'B')); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.play();
        EXPECT_EQ(Redrawn(), Shown());
    }
}

TEST_F(RedrawTest, LeavesTheCanvasAsItWas)
{
    PressCell(Left, Bottom);
    plat::headless::HeadlessCanvas& canvas = host.Canvas();
    canvas.SetBrushColor(plat::clOlive);
    canvas.SetFontColor(plat::clAqua);
    const plat::TFontSpec font = canvas.Font();
    Redrawn();
    EXPECT_EQ(canvas.BrushColor(), plat::clOlive);
    EXPECT_EQ(canvas.Font().Color, plat::clAqua);
    EXPECT_EQ(canvas.Font().Name, font.Name);
    EXPECT_EQ(canvas.Font().Height, font.Height);
}

TEST_F(RedrawTest, ReplaysNoMoreThanTheBoardHoweverLongThePlay)
{
    // A player who goes on selecting one group after another never takes: every press draws cells again, and
    // the replay must not grow with them. The whole board is one black box and two steps a cell at most (the
    // grey box of a dealt cell stays under its text).
    for (int i = 0; i < 200; ++i)
        PressCell(Left + i % RectWidth, Bottom - i % RectHeight);
    Redrawn();
    EXPECT_LE(replayed, 1u + 2u * game::GridColumns * game::GridRows);
}

TEST_F(RedrawTest, BeforeAnythingIsDrawnDoesNothing)
{
    plat::headless::HeadlessCanvas canvas(plat::TSize{100, 100});
    canvas.Redraw();
    EXPECT_TRUE(canvas.Calls.empty());
}

}  // namespace
}  // namespace formtest
