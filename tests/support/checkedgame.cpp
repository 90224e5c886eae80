// The real window driven by user events, with the invariants checked after every handler.
#include "tests/support/checkedgame.h"

#include <utility>

#include "game/geometry.h"

namespace plimsa_test {

namespace {

std::string PixelName(int px, int py) { return "(" + std::to_string(px) + "," + std::to_string(py) + ")"; }

// What the handlers write into the labels: after a selection an ASCII space ends the count and the price, an
// ideographic space the total.
std::string CountCaption(int count) { return std::to_string(count) + "個 "; }
std::string PriceCaption(std::int32_t price) { return std::to_string(price) + "点 "; }
std::string TotalCaption(std::int32_t total) { return std::to_string(total) + "点　"; }

}  // namespace

// The soak and the fuzzer look at no drawing: the canvas keeps none.
CheckedGame::CheckedGame(std::uint64_t seed)
    : host_(false),
      form_(host_, seed),
      countCaption_(form_.LabelCount->Caption()),
      priceCaption_(form_.LabelTen->Caption()),
      totalCaption_(form_.LabelTotal->Caption()),
      groupColour_(form_.LabelCount->Color())
{
    startUp_ = checker_.AfterDeal(Game());
    if (startUp_.empty() && !host_.Errors.empty())
        startUp_ = "no run-time error: the window reported \"" + host_.Errors.front().Message + "\" at start-up";
    HookHandlers();
}

// Each hook runs the form's own handler first, then checks what it did. A handler that raises skips the check; the
// error report has the word then.
void CheckedGame::HookHandlers()
{
    form_.Image->OnMouseDown = [this, press = std::move(form_.Image->OnMouseDown)](
                                   plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x,
                                   int y) {
        const game::CellPoint cell = game::CellAtPixel(x, y);
        const bool inGrid = game::IsInGrid(cell);
        const int before = inGrid ? int(Game().Board(cell.Column, cell.Row)) : 0;
        press(sender, button, shift, x, y);
        ++counts_.presses;
        if (!inGrid) {
            ++counts_.pressesOutside;
            Note(checker_.AfterIgnoredPress(Game()));
        } else {
            // Selecting a group turns the pressed cell's mark negative; nothing else does.
            const bool selected = before > 0 && Game().Board(cell.Column, cell.Row) < 0;
            if (selected) {
                ++counts_.selections;
                const game::Selection& s = Game().Selection;
                countCaption_ = CountCaption(s.SelCount);
                priceCaption_ = PriceCaption(Game().GroupScore);
                groupColour_ = game::MarkTable[s.SelMark].Color;
            }
            Note(checker_.AfterPress(Game(), cell, selected));
        }
        Note(CheckLabels());
    };
    form_.ButtonPick->OnClick = WatchTake(std::move(form_.ButtonPick->OnClick));
    form_.Image->OnDblClick = WatchTake(std::move(form_.Image->OnDblClick));
    form_.ButtonBegin->OnClick = [this, begin = std::move(form_.ButtonBegin->OnClick)](plat::TObject* sender) {
        begin(sender);
        ++counts_.deals;
        totalCaption_ = TotalCaption(Game().TotalScore);
        Note(checker_.AfterDeal(Game()));
        Note(CheckLabels());
    };
}

std::function<void(plat::TObject*)> CheckedGame::WatchTake(std::function<void(plat::TObject*)> take)
{
    return [this, take = std::move(take)](plat::TObject* sender) {
        const bool selected = Game().Selection.SelCount > 0;
        take(sender);
        // A take empties the selection; a refused one leaves it.
        const bool took = selected && Game().Selection.SelCount == 0;
        ++(took ? counts_.takes : counts_.refusedTakes);
        if (took)
            totalCaption_ = TotalCaption(Game().TotalScore);
        Note(checker_.AfterTake(Game(), took));
        Note(CheckLabels());
    };
}

void CheckedGame::Note(std::string message)
{
    if (broken_.empty())
        broken_ = std::move(message);
}

std::string CheckedGame::CheckLabels() const
{
    const auto shows = [](const plat::TLabel* label, const std::string& caption) {
        return label->Caption() == caption ? std::string()
                                           : label->Name() + " shows \"" + label->Caption() + "\" where \"" +
                                                 caption + "\" belongs";
    };
    std::string message = shows(form_.LabelCount, countCaption_);
    if (message.empty())
        message = shows(form_.LabelTen, priceCaption_);
    if (message.empty())
        message = shows(form_.LabelTotal, totalCaption_);
    if (message.empty() && (form_.LabelCount->Color() != groupColour_ || form_.LabelTen->Color() != groupColour_))
        message = "the count and price labels are not in the colour of the last group selected";
    return message;
}

// Runs one event; the message names it and its number in the stream. The name is made only for that message: most
// events break nothing, and a long stream has millions of them.
template <typename Name, typename Event>
std::string CheckedGame::Run(Name name, Event event)
{
    ++events_;
    broken_.clear();
    const std::size_t errors = host_.Errors.size();
    event();
    if (host_.Errors.size() > errors)
        Note("no run-time error: the window reported \"" + host_.Errors[errors].Message + "\"");
    if (broken_.empty())
        return {};
    return "event " + std::to_string(events_) + " (" + name() + "): " + broken_;
}

std::string CheckedGame::NewGame(int sizeIndex, int markIndex, int ikkoIndex)
{
    const auto name = [&] {
        return "new game with settings " + std::to_string(sizeIndex) + "," + std::to_string(markIndex) + "," +
               std::to_string(ikkoIndex);
    };
    return Run(name, [&] {
        host_.ChooseItem(*form_.RadioGroupSize, sizeIndex);
        host_.ChooseItem(*form_.RadioGroupMark, markIndex);
        host_.ChooseItem(*form_.RadioGroupIkko, ikkoIndex);
        host_.Click(*form_.ButtonBegin);
    });
}

std::string CheckedGame::Press(int px, int py)
{
    return Run([&] { return "press at pixel " + PixelName(px, py); }, [&] { host_.Press(px, py); });
}

std::string CheckedGame::Take()
{
    return Run([] { return std::string("take"); }, [&] { host_.Click(*form_.ButtonPick); });
}

std::string CheckedGame::DoubleClick(int px, int py)
{
    return Run([&] { return "double-click at pixel " + PixelName(px, py); }, [&] { host_.DoubleClick(px, py); });
}

}  // namespace plimsa_test
