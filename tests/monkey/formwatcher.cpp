// Watches the real window's handlers as they run: checks the game board's invariants and the score labels after each.
#include "tests/monkey/formwatcher.h"

#include <QString>

#include "game/geometry.h"
#include "tests/support/qtwidgets.h"

namespace monkey {

namespace {

using Kind = HandlerCall::Kind;

// The active rectangle of each "サイズ" item and the mark count of each "マーク数" item.
struct Rect {
    int colFirst, colLast, rowFirst, rowLast;
};
constexpr Rect SizeRects[] = {{1, 20, 1, 15}, {4, 17, 3, 13}, {7, 14, 5, 11}};
constexpr int MarkCounts[] = {2, 4, 6};

std::string Text(const QString& s) { return s.toStdString(); }

std::string ExpectLabel(const char* name, plat::qt::Label& label, const QString& caption, plat::TColor colour)
{
    if (label.text() != caption)
        return std::string(name) + " reads \"" + Text(label.text()) + "\" instead of \"" + Text(caption) + "\"";
    if (const plat::TColor shown = plimsa_test::ShownFill(label); shown != colour)
        return std::string(name) + " is filled with colour " + std::to_string(shown) + " instead of " +
               std::to_string(colour);
    return {};
}

plat::qt::Label& LabelOf(const plat::qt::QtFormHost& host, const plat::TLabel& label)
{
    return *plimsa_test::WidgetOf<plat::qt::Label>(*host.Window(), label);
}

}  // namespace

std::string Describe(const std::vector<HandlerCall>& calls)
{
    std::string text = "[";
    for (const HandlerCall& c : calls) {
        if (text.size() > 1)
            text += ", ";
        switch (c.What) {
        case Kind::MouseDown:
            text += "ImageMouseDown(" + std::to_string(c.X) + "," + std::to_string(c.Y) + ")";
            break;
        case Kind::DblClick:
            text += "ButtonPickClick(Image)";
            break;
        case Kind::PickClick:
            text += "ButtonPickClick(ButtonPick)";
            break;
        case Kind::BeginClick:
            text += "ButtonBeginClick";
            break;
        }
    }
    return text + "]";
}

FormWatcher::FormWatcher(TFormPlimsa& form, const plat::qt::QtFormHost& host)
    : form_(form),
      game_(form.Game()),
      countLabel_(LabelOf(host, *form.LabelCount)),
      tenLabel_(LabelOf(host, *form.LabelTen)),
      totalLabel_(LabelOf(host, *form.LabelTotal))
{
    // The form dealt its first game while it was being made.
    Finish("the first deal", checker_.AfterDeal(game_));

    // Each hook is recorded before the form's handler runs, so that a handler that fails still shows in the log.
    auto formMouseDown = std::move(form.Image->OnMouseDown);
    form.Image->OnMouseDown = [this, formMouseDown](plat::TObject* sender, plat::TMouseButton button,
                                                    plat::TShiftState shift, int x, int y) {
        calls_.push_back({Kind::MouseDown, x, y});
        formMouseDown(sender, button, shift, x, y);
        AfterMouseDown(x, y);
    };
    auto formDblClick = std::move(form.Image->OnDblClick);
    form.Image->OnDblClick = [this, formDblClick](plat::TObject* sender) {
        calls_.push_back({Kind::DblClick});
        formDblClick(sender);
        AfterTake(Kind::DblClick);
    };
    auto formPick = std::move(form.ButtonPick->OnClick);
    form.ButtonPick->OnClick = [this, formPick](plat::TObject* sender) {
        calls_.push_back({Kind::PickClick});
        formPick(sender);
        AfterTake(Kind::PickClick);
    };
    auto formBegin = std::move(form.ButtonBegin->OnClick);
    form.ButtonBegin->OnClick = [this, formBegin](plat::TObject* sender) {
        calls_.push_back({Kind::BeginClick});
        formBegin(sender);
        AfterDeal();
    };
}

void FormWatcher::AfterMouseDown(int x, int y)
{
    const bool afterDoubleClickTake = tookByDoubleClick_;
    tookByDoubleClick_ = false;
    ++counts_.presses;
    const game::CellPoint cell = game::CellAtPixel(x, y);
    const std::string handler = "ImageMouseDown at pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
    if (!game::IsInGrid(cell)) {
        ++counts_.pressesBeyondGrid;
        Finish(handler, checker_.AfterIgnoredPress(game_));
        return;
    }
    // A press selected a group when the pressed cell held a mark and now belongs to the selection.
    const bool selected = last_.Cell(cell.Column, cell.Row) > 0 && game_.Board(cell.Column, cell.Row) < 0;
    const std::string message = checker_.AfterPress(game_, cell, selected);
    if (selected) {
        ++counts_.selections;
        counts_.selectionsAfterDoubleClickTake += afterDoubleClickTake;
        const game::Selection& sel = game_.Selection;
        group_ = ShownGroup{sel.SelCount, game_.GroupScore, game::MarkTable[sel.SelMark].Color};
    }
    Finish(handler, message);
}

void FormWatcher::AfterTake(Kind how)
{
    tookByDoubleClick_ = false;
    // A take was made when a selection was there before and is gone now.
    const bool took = last_.selCount > 0 && game_.Selection.SelCount == 0;
    const std::string message = checker_.AfterTake(game_, took);
    if (took) {
        totalShown_ = true;
        ++counts_.takes;
        counts_.loneTakes += last_.selCount == 1;
        if (how == Kind::DblClick) {
            ++counts_.doubleClickTakes;
            tookByDoubleClick_ = true;
        }
    } else {
        ++counts_.refusedTakes;
    }
    Finish(how == Kind::DblClick ? "ButtonPickClick from a double-click" : "ButtonPickClick from ButtonPick",
           message);
}

void FormWatcher::AfterDeal()
{
    tookByDoubleClick_ = false;
    totalShown_ = true;
    std::string message = checker_.AfterDeal(game_);
    if (message.empty())
        message = CheckSettingsFromRadioGroups();
    const int size = form_.RadioGroupSize->ItemIndex();
    if (size >= 0 && size < 3)
        ++counts_.dealsPerSize[static_cast<std::size_t>(size)];
    counts_.dealsAllowingLoneTakes += game_.GameSettings.SingleTakeAllowed;
    Finish("ButtonBeginClick", message);
}

// A deal takes its settings from the items checked in the three radio groups at that moment.
std::string FormWatcher::CheckSettingsFromRadioGroups() const
{
    const int size = form_.RadioGroupSize->ItemIndex();
    const int marks = form_.RadioGroupMark->ItemIndex();
    const int ikko = form_.RadioGroupIkko->ItemIndex();
    if (size < 0 || size > 2 || marks < 0 || marks > 2 || ikko < 0 || ikko > 1)
        return "the radio groups hold items " + std::to_string(size) + "," + std::to_string(marks) + "," +
               std::to_string(ikko) + ": one has no checked item";
    const Rect& r = SizeRects[size];
    const game::GameSettings& s = game_.GameSettings;
    if (s.ColFirst != r.colFirst || s.ColLast != r.colLast || s.RowFirst != r.rowFirst || s.RowLast != r.rowLast ||
        s.MarkCount != MarkCounts[marks] || s.SingleTakeAllowed != (ikko == 0))
        return "the deal's settings do not match the radio groups' items " + std::to_string(size) + "," +
               std::to_string(marks) + "," + std::to_string(ikko);
    return {};
}

// The count and price labels show the last group selected since start, or their design captions before the first;
// the total label shows the total once a take or a new game has written it.
std::string FormWatcher::CheckLabels() const
{
    std::string message;
    if (group_) {
        message = ExpectLabel("LabelCount", countLabel_, QString::number(group_->count) + "個 ", group_->colour);
        if (message.empty())
            message = ExpectLabel("LabelTen", tenLabel_, QString::number(group_->price) + "点 ", group_->colour);
    } else {
        message = ExpectLabel("LabelCount", countLabel_, "個　", plat::clOlive);
        if (message.empty())
            message = ExpectLabel("LabelTen", tenLabel_, "点　", plat::clOlive);
    }
    if (message.empty()) {
        const QString total = totalShown_ ? QString::number(game_.TotalScore) + "点　" : QString("点　");
        message = ExpectLabel("LabelTotal", totalLabel_, total, plat::clOlive);
    }
    return message;
}

void FormWatcher::Finish(const std::string& handler, std::string message)
{
    if (message.empty())
        message = CheckLabels();
    if (!message.empty() && failure_.empty())
        failure_ = "after " + handler + ": " + message;
    last_ = plimsa_test::Snapshot::Of(game_);
}

std::string FormWatcher::CheckQuiet() const
{
    if (!(plimsa_test::Snapshot::Of(game_) == last_))
        return "the game state changed outside the form's handlers";
    return CheckLabels();
}

}  // namespace monkey
