// The real window driven by user events, with the invariants checked after every handler.
#include "tests/support/checkedgame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/geometry.h"
#include "platform/accessibility.h"
#include "platform/focusring.h"

namespace plimsa_test {

namespace {

std::string PixelName(int px, int py) { return "(" + std::to_string(px) + "," + std::to_string(py) + ")"; }

// What the handlers write into the labels: after a selection an ASCII space ends the count and the price, an
// ideographic space the total.
std::string CountCaption(int count) { return std::to_string(count) + "個 "; }
// CheckLabels compares whole captions, so the space at the end is tested too: a price of 12 must
// show as "12点 " and nothing shorter.
std::string PriceCaption(std::int32_t price) { return std::to_string(price) + "点 "; }
std::string TotalCaption(std::int32_t total) { return std::to_string(total) + "点　"; }

// Every place of the largest grid as it is said, row by row: "1行1列", ...
const std::vector<std::string>& SpokenPlaces()
{
    // Built on the first call and kept, because CheckCells looks up a place for each cell whose
    // words it reads.
    static const std::vector<std::string> places = [] {
        std::vector<std::string> all;
        // The row is the outer loop, so the place {column, row} lands at index row *
        // game::GridColumns + column. CheckCells relies on that stride even when the active grid
        // has fewer columns.
        for (int row = 0; row < game::GridRows; ++row)
            for (int column = 0; column < game::GridColumns; ++column)
                all.push_back(plat::SpokenPlace({column, row}));
        return all;
    }();
    return places;
}

std::string KeyName(const plat::TKeyPress& key)
{
    // Indexed by the key's numeric value, so the names must stand in the order of plat::TKey's
    // values, and a key added there needs a name here.
    static const char* const names[] = {"Other", "Character", "Tab", "Left", "Right",
                                        "Up",    "Down",      "Space", "Enter", "F6"};
    std::string name = names[static_cast<int>(key.Key)];
    if (key.Key == plat::TKey::Character)
        name += " U+" + std::to_string(static_cast<unsigned long>(key.Character));
    return name + " with shift " + std::to_string(key.Shift);
}

}  // namespace

// The soak and the fuzzer look at no drawing: the canvas keeps none.
CheckedGame::CheckedGame(std::uint64_t seed)
    : host_(false),
      form_(host_, seed),
      countCaption_(form_.LabelCount->Caption()),
      priceCaption_(form_.LabelTen->Caption()),
      totalCaption_(form_.LabelTotal->Caption()),
      groupColour_(form_.LabelCount->Color()),
      groups_{form_.RadioGroupSize, form_.RadioGroupMark, form_.RadioGroupIkko},
      chosen_{form_.RadioGroupSize->ItemIndex(), form_.RadioGroupMark->ItemIndex(), form_.RadioGroupIkko->ItemIndex()},
      tabRing_(form_.TabOrderList())
{
    // Fourteen names in two halves: index 0 to 6 for the cell values 0 to 6, and 7 to 13 for the
    // same names followed by the selected mark. A name the image lacks becomes an empty string
    // instead of a read past the list. CheckCells finds a selected mark 3, held as -3, at index
    // 10.
    const std::vector<std::string>& names = form_.Image->CellNames();
    for (std::size_t mark = 0; mark < 7; ++mark) {
        cellNames_[mark] = mark < names.size() ? names[mark] : "";
        cellNames_[7 + mark] = cellNames_[mark] + form_.Image->SelectedMark();
    }
    // From here on a focus move the form asks for is recorded in native_, which CheckFocus later
    // compares with the form's active control.
    form_.SetPeer(&peer_);
    // The handlers are not hooked yet, so the board dealt at start-up is checked directly. A
    // constructor has no message to return, so the result stays in startUp_, where the first
    // failure wins over the later checks.
    startUp_ = checker_.AfterDeal(Game());
    if (startUp_.empty() && !host_.Errors.empty())
        startUp_ = "no run-time error: the window reported \"" + host_.Errors.front().Message + "\" at start-up";
    HookHandlers();
    host_.Show();
    if (startUp_.empty())
        startUp_ = CheckWindow();
}

// No real widget takes the focus in these tests. The request is noted as if the window system had
// carried it out, which gives CheckFocus a second record to hold against the form's own.
void CheckedGame::Peer::FocusControl(plat::TControl& control) { game_.native_ = &control; }

// Each hook runs the form's own handler first, then checks what it did. A handler that raises skips the check; the
// error report has the word then.
void CheckedGame::HookHandlers()
{
    // The form's handler is moved into the hook before the hook takes its place. HookHandlers must
    // therefore run once: a second run would wrap the hooks themselves and count each event twice.
    form_.Image->OnMouseDown = [this, press = std::move(form_.Image->OnMouseDown)](
                                   plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x,
                                   int y) {
        // The cell and its value are read before the handler runs, because the press may change
        // the sign that tells a new selection. A pixel off the grid has no cell to read, so its
        // value is taken as 0 and the board is not indexed.
        const game::CellPoint cell = game::CellAtPixel(x, y);
        const bool inGrid = game::IsInGrid(cell);
        const int before = inGrid ? int(Game().Board(cell.Column, cell.Row)) : 0;
        press(sender, button, shift, x, y);
        ++counts_.presses;
        ++ran_.presses;
        if (!inGrid) {
            ++counts_.pressesOutside;
            Note(checker_.AfterIgnoredPress(Game()));
        } else {
            // Selecting a group turns the pressed cell's mark negative; nothing else does.
            const bool selected = before > 0 && Game().Board(cell.Column, cell.Row) < 0;
            // The expected labels change only when this press selected a group. After any other
            // press the captions and colour of the last selection must still stand, and
            // CheckLabels below holds the form to that.
            if (selected) {
                ++counts_.selections;
                const game::Selection& s = Game().Selection;
                countCaption_ = CountCaption(s.SelCount);
                priceCaption_ = PriceCaption(Game().GroupScore);
                groupColour_ = game::MarkTable[s.SelMark].Color;
            }
            // The board is checked before the labels, and Note keeps the first message, so a
            // broken board is reported rather than the wrong label that may follow from it.
            Note(checker_.AfterPress(Game(), cell, selected));
        }
        Note(CheckLabels());
    };
    // The button and the double-click share one wrapper, as both take the selected group. The
    // member pointer says which counter of ran_ goes up, so that Press can tell a double-click's
    // take from a click on the button.
    form_.ButtonPick->OnClick = WatchTake(std::move(form_.ButtonPick->OnClick), &Ran::picks);
    form_.Image->OnDblClick = WatchTake(std::move(form_.Image->OnDblClick), &Ran::doubleClicks);
    // A deal renews only the expected total. The count and price labels are expected to keep what
    // they showed before it.
    form_.ButtonBegin->OnClick = [this, begin = std::move(form_.ButtonBegin->OnClick)](plat::TObject* sender) {
        begin(sender);
        ++counts_.deals;
        ++ran_.begins;
        totalCaption_ = TotalCaption(Game().TotalScore);
        Note(checker_.AfterDeal(Game()));
        Note(CheckLabels());
        // A deal takes the settings the radio groups show now.
        const game::GameSettings& s = Game().GameSettings;
        // Size item 2 must give first column 3 * 2 + 1 = 7 and first row 2 * 2 + 1 = 5. Mark item
        // 1 must give 2 * 1 + 2 = 4 marks, and item 0 of the third group allows single takes.
        const int size = form_.RadioGroupSize->ItemIndex();
        if (s.ColFirst != 3 * size + 1 || s.RowFirst != 2 * size + 1 ||
            s.MarkCount != 2 * form_.RadioGroupMark->ItemIndex() + 2 ||
            s.SingleTakeAllowed != (form_.RadioGroupIkko->ItemIndex() == 0))
            Note("a deal takes the checked settings: the board dealt is not the one the radio groups show");
    };
    // Counting the close in ran_ lets Run tell a window closed by its button from one that closed
    // for no accepted reason.
    form_.ButtonClose->OnClick = [this, close = std::move(form_.ButtonClose->OnClick)](plat::TObject* sender) {
        close(sender);
        ++ran_.closes;
        if (!Closed())
            Note("the close button closes the window: it is still open");
    };
}

// Wraps a handler that takes the selected group. The wrapper owns the handler and judges the
// outcome by the selection's size before and after the call.
std::function<void(plat::TObject*)> CheckedGame::WatchTake(std::function<void(plat::TObject*)> take, int Ran::*count)
{
    return [this, take = std::move(take), count](plat::TObject* sender) {
        // Must be read before the take, which may empty the selection. A size going from 5 to 0 is
        // a take; 5 staying 5, or 0 staying 0, is a refusal.
        const bool selected = Game().Selection.SelCount > 0;
        take(sender);
        ++(ran_.*count);
        // A take empties the selection; a refused one leaves it.
        const bool took = selected && Game().Selection.SelCount == 0;
        ++(took ? counts_.takes : counts_.refusedTakes);
        // After a refused take the total label must still show the old caption, so the expected
        // one is left as it is.
        if (took)
            totalCaption_ = TotalCaption(Game().TotalScore);
        Note(checker_.AfterTake(Game(), took));
        Note(CheckLabels());
    };
}

// Checks pass their result here whether or not it is empty. The first message that is not empty
// stays until Run clears it for the next event, since later ones are often consequences of the
// first.
void CheckedGame::Note(std::string message)
{
    if (broken_.empty())
        broken_ = std::move(message);
}

// Compares the labels with the captions and colour remembered by the hooks. Because these change
// only on a selection, a take or a deal, a label that changes at any other time is caught as well.
std::string CheckedGame::CheckLabels() const
{
    const auto shows = [](const plat::TLabel* label, const std::string& caption) {
        return label->Caption() == caption ? std::string()
                                           : label->Name() + " shows \"" + label->Caption() + "\" where \"" +
                                                 caption + "\" belongs";
    };
    // The labels are tested in turn and the first mismatch is returned; an empty message means
    // that the captions and both colours agree.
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
// events break nothing, and a long stream has millions of them. boardFocus: whether the event may give the board the
// focus by other ways than the form's keys (a report of the back end, the window's activation).
template <typename Name, typename Event>
std::string CheckedGame::Run(Name name, Event event, BoardFocus boardFocus)
{
    // Counted before the event runs, so the first event is number 1 in the messages.
    ++events_;
    // The hooks add to broken_ and ran_ while the event runs, so both must start empty or the
    // previous event would be blamed on this one.
    broken_.clear();
    ran_ = {};
    // The state before the event, against which the rules below measure the change. With 2 errors
    // already recorded, a new one makes the size 3 and Errors[2] is the one reported.
    const std::size_t errors = host_.Errors.size();
    const bool boardHadFocus = form_.Image->Focused();
    const bool closed = Closed();
    event();
    if (host_.Errors.size() > errors)
        Note("no run-time error: the window reported \"" + host_.Errors[errors].Message + "\"");
    // A window that was closed before the event is left out, and so is a close that the close
    // button's hook or CloseBox has counted.
    if (!closed && Closed() && ran_.closes == 0)
        Note("the window closes only by its close button or close box: it closed");
    if (!boardHadFocus && form_.Image->Focused() && boardFocus == BoardFocus::Refused)
        Note("the board takes the focus only by F6: it took it");
    // Once the window has closed, its focus, groups and cells are no longer checked; what the
    // hooks noted still counts.
    if (!Closed())
        Note(CheckWindow());
    // The usual way out. The name function is not called here, so a passing event builds no
    // description.
    if (broken_.empty())
        return {};
    return "event " + std::to_string(events_) + " (" + name() + "): " + broken_;
}

// Chooses the three settings and clicks the begin button as a single event, so the window's
// invariants are checked once, after the deal. The hook on the begin button compares the board
// with the chosen items.
std::string CheckedGame::NewGame(int sizeIndex, int markIndex, int ikkoIndex)
{
    const auto name = [&] {
        return "new game with settings " + std::to_string(sizeIndex) + "," + std::to_string(markIndex) + "," +
               std::to_string(ikkoIndex);
    };
    return Run(name, [&] {
        for (int i = 0; i < 3; ++i) {
            const int index = i == 0 ? sizeIndex : i == 1 ? markIndex : ikkoIndex;
            // native_ and chosen_ are set from what the user did, not read back from the form.
            // CheckFocus and CheckRadioGroups can therefore find a form that failed to follow.
            host_.ChooseItem(*groups_[static_cast<std::size_t>(i)], index);
            native_ = groups_[static_cast<std::size_t>(i)];
            chosen_[static_cast<std::size_t>(i)] = index;
        }
        host_.Click(*form_.ButtonBegin);
        native_ = form_.ButtonBegin;
    });
}

// The plain case: a single left click with no modifier.
std::string CheckedGame::Press(int px, int py) { return Press(px, py, plat::TMouseButton::mbLeft, 0, 1); }

// Sends one press with its place in a run of clicks. The hooks check the board; this method checks
// how many handlers ran, and that the focus stayed and the cursor followed.
std::string CheckedGame::Press(int px, int py, plat::TMouseButton button, plat::TShiftState shift, int clicks)
{
    const auto name = [&] {
        return "press of button " + std::to_string(int(button)) + " with shift " + std::to_string(shift) +
               ", click " + std::to_string(clicks) + ", at pixel " + PixelName(px, py);
    };
    return Run(name, [&] {
        const plat::TControl* focused = form_.ActiveControl();
        host_.Press(px, py, button, shift, clicks);
        // Only a left press that is the second of a pair is a double-click: it takes, then presses.
        const bool second = clicks >= 2 && clicks % 2 == 0;
        const int doubleClicks = second && button == plat::TMouseButton::mbLeft ? 1 : 0;
        if (ran_.doubleClicks != doubleClicks || ran_.presses != 1)
            Note("a press is one press, and the second of a left pair a double-click too: it ran " +
                 std::to_string(ran_.presses) + " presses and " + std::to_string(ran_.doubleClicks) +
                 " double-clicks");
        if (form_.ActiveControl() != focused)
            Note("a press on the board moves no focus: it moved it");
        // A pixel that belongs to no cell gives no value, and the cursor is then not compared.
        const std::optional<plat::TCellPlace> cell = form_.Image->CellAt(px, py);
        if (cell && form_.Image->Cursor() != *cell)
            Note("the cursor follows a press on a cell: it is elsewhere");
    });
}

// A click on the take button also when nothing is selected: the hook counts that as a refused
// take, and the event still passes.
std::string CheckedGame::Take() { return Click(*form_.ButtonPick); }

std::string CheckedGame::DoubleClick(int px, int py)
{
    // Adds no rule of its own: the hooks on the image check the take and the presses, and Run
    // checks the window.
    return Run([&] { return "double-click at pixel " + PixelName(px, py); }, [&] { host_.DoubleClick(px, py); });
}

std::string CheckedGame::Click(plat::TButton& button)
{
    return Run([&] { return "click on " + button.Name(); }, [&] {
        host_.Click(button);
        // A click gives the button the focus, so the form's active control must be this button
        // when Run checks the window.
        native_ = &button;
        if (ran_.Clicks() != 1)
            Note("a click on " + button.Name() + " runs its handler once: it ran " + std::to_string(ran_.Clicks()));
    });
}

// An index outside the group's items still moves the focus but leaves chosen_ unchanged, so
// CheckRadioGroups then requires the group to have kept its checked item.
std::string CheckedGame::ChooseItem(plat::TRadioGroup& group, int index)
{
    const auto name = [&] { return "item " + std::to_string(index) + " of " + group.Name() + " chosen"; };
    return Run(name, [&] {
        host_.ChooseItem(group, index);
        native_ = &group;
        for (std::size_t i = 0; i < groups_.size(); ++i)
            if (groups_[i] == &group && index >= 0 && index < static_cast<int>(group.Items().size()))
                chosen_[i] = index;
    });
}

// Reduces a key to what its press and its release have in common: a lower-case letter becomes
// upper-case and the modifiers are dropped. A "P" pressed with Shift and released as "p" after
// Shift was let go still matches.
plat::TKeyPress CheckedGame::KeyOf(const plat::TKeyPress& key)
{
    const char32_t c = key.Character;
    return {key.Key, c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c, 0};
}

// usedKeys_ holds the keys whose last press was used and not yet released. A key found there is a
// repeat of a held key, and KeyUp consults the same list to know whether the release should be
// used.
std::string CheckedGame::KeyDown(const plat::TKeyPress& key)
{
    return Run([&] { return "key down " + KeyName(key); }, [&] {
        plat::TControl* focused = form_.ActiveControl();
        const plat::TCellPlace cursor = form_.Image->Cursor();
        const auto held = std::find(usedKeys_.begin(), usedKeys_.end(), KeyOf(key));
        const bool repeat = held != usedKeys_.end();
        // Removed first and added again only if this press is used too, so a key has at most one
        // entry. If the repeat is not used, its release must not be used either.
        if (repeat)
            usedKeys_.erase(held);
        const bool used = host_.KeyDown(key);
        if (used)
            usedKeys_.push_back(KeyOf(key));
        Note(CheckKeyDown(key, used, repeat, focused, cursor));
    }, plat::IsPartKey(key) ? BoardFocus::Allowed : BoardFocus::Refused);
}

// What a key's press did, against the rules that do not depend on the whole ring: the board's own keys, a radio
// group's arrows, and Space, which never clicks on its press.
std::string CheckedGame::CheckKeyDown(const plat::TKeyPress& key, bool used, bool repeat,
                                      plat::TControl* focusedBefore, plat::TCellPlace cursorBefore)
{
    const bool alt = key.Shift & plat::ssAlt;
    // Left and Up step back by one, Right and Down forward by one, and any other key gives 0. The
    // board and the radio groups below share this step.
    const int step = key.Key == plat::TKey::Left || key.Key == plat::TKey::Up ? -1
                     : key.Key == plat::TKey::Right || key.Key == plat::TKey::Down ? 1
                                                                                   : 0;
    if (key.Key == plat::TKey::Space && ran_.Clicks() != 0)
        return "Space clicks on its release: its press clicked";
    // Keys that move between parts, and keys held with Alt, are not the board's own and are left
    // out of these rules.
    if (focusedBefore == form_.Image && !plat::IsPartKey(key) && !alt) {
        const plat::TGridKeyAction action = plat::GridKey(key);
        if (action.What == plat::TGridKeyAction::Kind::Move) {
            const bool across = key.Key == plat::TKey::Left || key.Key == plat::TKey::Right;
            const plat::TGridShape& shape = form_.Image->GridShape();
            // The step goes to the column for Left and Right and to the row for Up and Down, and
            // is clamped to the grid. Left in column 0 must leave the cursor in column 0 and still
            // count as used.
            const plat::TCellPlace expected{
                std::clamp(cursorBefore.Column + (across ? step : 0), 0, shape.Columns - 1),
                std::clamp(cursorBefore.Row + (across ? 0 : step), 0, shape.Rows - 1)};
            if (!used || form_.Image->Cursor() != expected || form_.ActiveControl() != form_.Image)
                return "an arrow on the board moves the cursor one cell, within the grid, and keeps the focus";
        }
        // The first press of the key must run one press of the board and a repeat none, and in
        // both cases the key counts as used.
        if (action.What == plat::TGridKeyAction::Kind::Press &&
            (!used || ran_.presses != (repeat ? 0 : 1) || form_.Image->Cursor() != cursorBefore))
            return "Space or Enter on the board presses the cursor's cell once, however long it is held";
    }
    if (focusedBefore && focusedBefore->Kind() == plat::TControlKind::RadioGroup && step != 0 && !alt) {
        for (std::size_t i = 0; i < groups_.size(); ++i)
            if (groups_[i] == focusedBefore) {
                const int count = static_cast<int>(groups_[i]->Items().size());
                // The step wraps round. With 3 items, back from item 0 gives (0 - 1 + 3) % 3 = 2,
                // and forward from item 2 gives 6 % 3 = 0. Adding the count keeps the dividend
                // from going negative, where % would give a negative index.
                chosen_[i] = (chosen_[i] + step + count) % count;
            }
        if (!used || form_.ActiveControl() != focusedBefore)
            return "an arrow in a radio group checks the next item and keeps the focus there";
    }
    // Remembers the button that Space has readied, for KeyUp to expect its click. The kind is
    // tested before the cast, which is valid only for a button.
    if (used && key.Key == plat::TKey::Space && focusedBefore &&
        focusedBefore->Kind() == plat::TControlKind::Button && form_.ActiveControl() == focusedBefore)
        spaceReady_ = static_cast<plat::TButton*>(focusedBefore);
    return {};
}

// A release is judged by its press: it must be used exactly when the press was, and it may run a
// handler only when it ends a Space that readied a button.
std::string CheckedGame::KeyUp(const plat::TKeyPress& key)
{
    return Run([&] { return "key up " + KeyName(key); }, [&] {
        const auto held = std::find(usedKeys_.begin(), usedKeys_.end(), KeyOf(key));
        const bool pressUsed = held != usedKeys_.end();
        if (pressUsed)
            usedKeys_.erase(held);
        plat::TControl* focused = form_.ActiveControl();
        const plat::TCellPlace cursor = form_.Image->Cursor();
        // Any release of Space empties spaceReady_, so one press can lead to one click at most.
        // The release of another key leaves the button ready.
        plat::TButton* ready = key.Key == plat::TKey::Space ? std::exchange(spaceReady_, nullptr) : nullptr;
        const bool used = host_.KeyUp(key);
        if (used != pressUsed)
            Note(pressUsed ? "a key release is used when its press was: it was not"
                           : "a key release never acts without its press: a release was used after an unused press");
        // The click is expected only if the release was used and the readied button had the focus
        // just before it. The focus is read before the call because the click's handler could move
        // it.
        const bool clicks = used && ready && ready == focused;
        if (ran_.Clicks() != (clicks ? 1 : 0) || ran_.presses != 0 || ran_.doubleClicks != 0)
            Note(clicks ? "Space's release clicks the button its press readied, while it kept the focus: it did not"
                        : "a key release acts only as Space's click on the button its press readied: it ran a handler");
        // A release that did click is exempt, as the handler it ran may have reason to move
        // either.
        if (ran_.Clicks() == 0 && (form_.ActiveControl() != focused || form_.Image->Cursor() != cursor))
            Note("a key release that clicks nothing moves neither the focus nor the cursor: it moved one");
    });
}

// The back end's report that the focus is now on this control, or on none when it is null.
std::string CheckedGame::FocusChanged(plat::TControl* control)
{
    const auto name = [&] { return "focus reported on " + (control ? control->Name() : std::string("nothing")); };
    return Run(name, [&] {
        form_.FocusChanged(control);
        // While the window is inactive its focus is elsewhere: the window keeps the control it will give it back to.
        if (control || windowActive_)
            native_ = control;
    }, BoardFocus::Allowed);
}

// native_ stays as it was, so the form must keep its active control while the window is inactive.
// CheckWindow then forgets a readied button, and a Space released later is expected to click
// nothing.
std::string CheckedGame::Deactivate()
{
    return Run([] { return std::string("window deactivated"); }, [&] {
        windowActive_ = false;
        form_.Deactivated();
    });
}

// The control kept during the inactive time is still in native_, and the form must have the same
// one active. The board may come to report the focus again here without F6.
std::string CheckedGame::Activate()
{
    return Run([] { return std::string("window activated"); }, [&] {
        windowActive_ = true;
        form_.Activated();
    }, BoardFocus::Allowed);
}

std::string CheckedGame::Resize(int width, int height)
{
    const auto name = [&] { return "resized to " + std::to_string(width) + "x" + std::to_string(height); };
    return Run(name, [&] {
        host_.Resize(width, height);
        // A negative size counts as zero: a resize to -5 by 300 must leave a client area of 0 by
        // 300.
        if (form_.ClientSize().Width != std::max(width, 0) || form_.ClientSize().Height != std::max(height, 0))
            Note("the window's client area is the size the user gave it: it is not");
    });
}

// The ratio is stored before the redraw and stays for later events, as CheckFocus works out the
// focus ring with it.
std::string CheckedGame::ChangeRatio(double ratio)
{
    return Run([&] { return "moved to pixel ratio " + std::to_string(ratio); }, [&] {
        ratio_ = ratio;
        host_.Canvas().Redraw();
    });
}

// The place is a column and row of the active grid, not a pixel, and may lie outside it. Such a
// press must run no handler at all.
std::string CheckedGame::PressCell(plat::TCellPlace place)
{
    const auto name = [&] {
        return "screen reader's press on the cell at " + PixelName(place.Column, place.Row) + " of the grid";
    };
    return Run(name, [&] {
        const bool inGrid = form_.Image->GridShape().Contains(place);
        const plat::TControl* focused = form_.ActiveControl();
        host_.PressCell(place);
        if (ran_.presses != (inGrid ? 1 : 0) || ran_.doubleClicks != 0)
            Note(inGrid ? "a screen reader's press on a cell is one press: it ran " + std::to_string(ran_.presses)
                        : std::string("a screen reader's press off the grid does nothing: it pressed"));
        if (inGrid && form_.Image->Cursor() != place)
            Note("the cursor follows a screen reader's press: it is elsewhere");
        if (form_.ActiveControl() != focused)
            Note("a screen reader's press moves no focus: it moved it");
    });
}

// This way of closing does not go through the close button's hook, so the close is counted here;
// otherwise Run would report a window that closed by itself.
std::string CheckedGame::CloseBox()
{
    return Run([] { return std::string("close box"); }, [&] {
        form_.Close();
        ++ran_.closes;
        if (!Closed())
            Note("the close box closes the window: it is still open");
    });
}

// ---- The window's invariants ----

std::string CheckedGame::CheckWindow()
{
    // A Space whose button lost the focus clicks nothing on its release.
    if (spaceReady_ && (form_.ActiveControl() != spaceReady_ || !windowActive_))
        spaceReady_ = nullptr;
    // The first broken rule is reported and the checks after it are skipped.
    std::string message = CheckFocus();
    if (message.empty())
        message = CheckRadioGroups();
    if (message.empty())
        message = CheckCells();
    return message;
}

std::string CheckedGame::CheckFocus() const
{
    const plat::TControl* active = form_.ActiveControl();
    const auto name = [](const plat::TControl* c) { return c ? c->Name() : std::string("nothing"); };
    // native_ follows the events and the form's requests, the active control is the form's own
    // record, and the two must name the same control.
    if (active != native_)
        return "the form's active control is where the focus is: the form has " + name(active) +
               ", the window's focus is on " + name(native_);
    // With the focus on nothing, the rules below have no control to judge.
    if (!active)
        return {};
    // The board is let through apart from the tab ring; any other control must be in that ring to
    // hold the focus.
    if (active != form_.Image && std::find(tabRing_.begin(), tabRing_.end(), active) == tabRing_.end())
        return "the focus is on a control that takes it: " + name(active) + " does not";
    // One control has it, or the one cell under the cursor (counted with the cells, below).
    int holders = 0;
    for (const auto& control : form_.AllControls())
        holders += control.get() != form_.Image && control->Focused();
    // None of the other controls may claim the focus while the board is active; otherwise exactly
    // one must.
    if (holders != (active == form_.Image ? 0 : 1))
        return "exactly one control has the focus: " + std::to_string(holders) + " say they have it";
    // Worked out at the current pixel ratio and compared both ways, so a ring that is missing
    // fails as well as one that should not be there.
    const bool showsRing = !plat::FocusRing(*form_.Image, ratio_).empty();
    if (showsRing != form_.Image->Focused())
        return showsRing ? "the focus ring shows only while the board has the focus: it shows without"
                         : "the focus ring shows while the board has the focus: it does not";
    return {};
}

std::string CheckedGame::CheckRadioGroups() const
{
    // groups_ and chosen_ run in parallel: size, marks, then the third group. chosen_ comes from
    // the events alone, so an item that changes without a choice by the player is found.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const plat::TRadioGroup& group = *groups_[i];
        if (group.ItemIndex() != chosen_[i])
            return group.Name() + " has item " + std::to_string(group.ItemIndex()) +
                   " checked where the player chose " + std::to_string(chosen_[i]);
        if (group.FocusItem() != group.ItemIndex())
            return group.Name() + " gives the focus to item " + std::to_string(group.FocusItem()) +
                   ", not its checked one";
    }
    return {};
}

// The board's cells as assistive technology reads them, against the game board: the grid is the active rectangle,
// each cell names its mark and its selection, says its place, and only the cursor's cell has the focus, while the
// board has it. After every event the cells that changed are read, and the cursor's cell where it is and where it
// was.
std::string CheckedGame::CheckCells()
{
    const plat::TImage& image = *form_.Image;
    const game::GameSettings& s = Game().GameSettings;
    const plat::TGridShape& shape = image.GridShape();
    if (shape.Columns != s.ColLast - s.ColFirst + 1 || shape.Rows != s.RowLast - s.RowFirst + 1 ||
        shape.FirstCell != plat::TRect{game::CellLeft(s.ColFirst), game::CellTop(s.RowFirst), game::CellWidth,
                                       game::CellHeight})
        return "the board's grid is its active rectangle: it has " + std::to_string(shape.Columns) + " columns and " +
               std::to_string(shape.Rows) + " rows";
    const plat::TCellPlace cursor = image.Cursor();
    if (!shape.Contains(cursor))
        return "the cursor is inside the grid: it is at " + PixelName(cursor.Column, cursor.Row);
    // A new deal or a new shape: every cell is read again, by its look; the words only of the cursor's cell, as a
    // deal makes every cell new and the words are made from the look and the place alone.
    const bool dealt = shape != lastShape_ || ran_.begins > 0;
    lastShape_ = shape;
    // Values left from another shape would now stand at the wrong cells. They do no harm, because
    // a change of shape sets dealt, and then no cell is skipped on the strength of its old value.
    lastValues_.resize(static_cast<std::size_t>(shape.Columns * shape.Rows));
    std::size_t i = 0;
    // i moves with the column and so follows the active grid's own width, unlike the index into
    // SpokenPlaces, which uses the width of the largest grid.
    for (int row = 0; row < shape.Rows; ++row)
        for (int column = 0; column < shape.Columns; ++column, ++i) {
            const plat::TCellPlace place{column, row};
            const int value = Game().Board(s.ColFirst + column, s.RowFirst + row);
            // The cell the cursor has left is read too, although its value may be unchanged,
            // because it must have stopped saying that it has the focus.
            const bool atCursor = place == cursor || place == lastCursor_;
            if (!dealt && value == lastValues_[i] && !atCursor)
                continue;
            lastValues_[i] = value;
            // The board keeps the mark and its selection in one number: -4 must look like mark 4,
            // selected, and 4 like the same mark, not selected.
            const plat::TCellLook look = image.CellLook(place);
            if (look.Name != std::abs(value) || look.Selected != (value < 0))
                return "the cell at " + PixelName(column, row) + " of the grid holds " + std::to_string(value) +
                       " but shows assistive technology mark " + std::to_string(look.Name) +
                       (look.Selected ? ", selected" : ", not selected");
            if (dealt && !atCursor)
                continue;
            const plat::TAccessibleCellFace face = plat::AccessibleCellFace(image, place);
            // Picks the half of cellNames_: 3 stays 3, the plain name, while -3 gives 7 + 3 = 10,
            // the name with the selected mark. An empty cell is 0.
            const std::size_t expected = static_cast<std::size_t>(value < 0 ? 7 - value : value);
            if (face.Name != cellNames_[expected] || face.Selected != (value < 0) ||
                face.Description != SpokenPlaces()[static_cast<std::size_t>(row * game::GridColumns + column)])
                return "the cell at " + PixelName(column, row) + " of the grid, holding " + std::to_string(value) +
                       ", is read as \"" + face.Name + " " + face.Description + "\"";
            if (face.Focused != (image.Focused() && place == cursor))
                return "the cursor's cell has the focus while the board has it, and no other: the cell at " +
                       PixelName(column, row) + (face.Focused ? " says it has it" : " says it has not");
        }
    // Stored only after the whole pass, since each cell above is still compared with the place the
    // cursor had after the previous event.
    lastCursor_ = cursor;
    return {};
}

}  // namespace plimsa_test
