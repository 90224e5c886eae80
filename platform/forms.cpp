// The form: building its components from the design, alignment, focus, the dialog keyboard and the announcements.
#include "platform/forms.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/accessibility.h"
#include "platform/utf8.h"

namespace plat {

namespace {

std::unique_ptr<TControl> MakeControl(TForm& form, const TControlDesign& design, TControl* parent)
{
    switch (design.Kind) {
    case TControlKind::Panel:
        return std::make_unique<TPanel>(form, design, parent);
    case TControlKind::Image:
        return std::make_unique<TImage>(form, design, parent);
    case TControlKind::Button:
        return std::make_unique<TButton>(form, design, parent);
    case TControlKind::RadioGroup:
        return std::make_unique<TRadioGroup>(form, design, parent);
    case TControlKind::Label:
        return std::make_unique<TLabel>(form, design, parent);
    }
    return nullptr;
}

}  // namespace

TForm::TForm(const TFormDesign& design, TFormHost* host)
    : caption_(design.Caption),
      color_(design.Color),
      font_(design.Font),
      textCharacters_(design.TextCharacters),
      imageCharacters_(design.ImageCharacters),
      clientSize_(design.ClientSize)
{
    for (const TControlDesign& d : design.Controls) {
        TControl* parent = d.Parent.empty() ? nullptr : FindControl(d.Parent);
        controls_.push_back(MakeControl(*this, d, parent));
        TControl* control = controls_.back().get();
        (parent ? parent->children_ : children_).push_back(control);
    }
    Realign();
    if (host)
        host->Realize(*this);
}

TForm::~TForm() = default;

// ---- What the user did ----

// One announcement for everything an event changed, in the labels' order ("3個、4点": the count and the price of
// the group just selected; "2個、1点、合計 4点" after a double-click that took a group and selected the next).
// Nothing changed, nothing is said. A handler that raised may have changed some labels: they are announced all the
// same, beside the error box.
template <typename Handlers>
void TForm::Handle(Handlers&& handlers)
{
    const std::vector<std::string> before = AnnouncedCaptions();
    notes_.clear();
    TApplication::Dispatch(std::forward<Handlers>(handlers));
    // The grid's cells are read once the handlers are done, so its peer hears each changed cell once.
    if (TImage* image = GridImage())
        image->GridChanged();
    const std::string announcement = Announcement(before);
    if (!announcement.empty() && peer_)
        peer_->Announce(announcement);
}

void TForm::Announce(const std::string& text) { notes_.push_back(text); }

std::vector<std::string> TForm::AnnouncedCaptions() const
{
    std::vector<std::string> captions;
    for (const auto& control : controls_)
        if (control->Kind() == TControlKind::Label && static_cast<const TLabel&>(*control).Announced())
            captions.push_back(control->Caption());
    return captions;
}

std::string TForm::Announcement(const std::vector<std::string>& before) const
{
    std::vector<const TLabel*> changed;
    std::size_t i = 0;
    for (const auto& control : controls_) {
        if (control->Kind() != TControlKind::Label || !static_cast<const TLabel&>(*control).Announced())
            continue;
        if (control->Caption() != before[i++])
            changed.push_back(static_cast<const TLabel*>(control.get()));
    }
    std::string said;
    for (const TLabel* label : changed)
        said += (said.empty() ? "" : "、") + label->Announcement();
    for (const std::string& note : notes_)
        said += (said.empty() ? "" : "、") + note;
    return said;
}

void TForm::Shown() { SetFocus(FirstTabStop()); }

void TForm::ButtonClicked(TButton& button)
{
    Handle([&] { button.Click(); });
}

void TForm::ItemClicked(TRadioGroup& group, int index) { group.ItemClicked(index); }

void TForm::MouseDown(TImage& image, TMouseButton button, TShiftState shift, int x, int y, int clicks)
{
    // The button that went down is held during its own press, whatever the platform reports.
    shift |= button == TMouseButton::mbLeft ? ssLeft : button == TMouseButton::mbRight ? ssRight : ssMiddle;
    // Presses pair up: the second of a pair is the double one, and a third starts a new pair, as on the desktop.
    const bool second = clicks >= 2 && clicks % 2 == 0;
    // The keyboard's cursor follows the mouse, so that F6 finds the board where the player last pressed.
    if (const std::optional<TCellPlace> cell = image.HasGrid() ? image.CellAt(x, y) : std::nullopt)
        image.SetCursor(*cell);
    Handle([&] {
        if (second && button == TMouseButton::mbLeft)
            image.DoubleClick(shift, x, y);
        else
            image.MouseDown(button, second ? shift | ssDouble : shift, x, y);
    });
}

TKeyPress TForm::KeyOf(const TKeyPress& key)
{
    const char accelerator = AcceleratorOf(key.Character);
    return {key.Key, accelerator != 0 ? static_cast<char32_t>(accelerator) : key.Character, 0};
}

bool TForm::KeyDown(const TKeyPress& key)
{
    const TKeyPress pressed = KeyOf(key);
    // A key pressed again before its release is the keyboard's repeat.
    const bool repeat = std::erase(usedKeys_, pressed) > 0;
    const bool used = ApplyKey(key, repeat);
    if (used)
        usedKeys_.push_back(pressed);
    return used;
}

bool TForm::ApplyKey(const TKeyPress& key, bool repeat)
{
    if (IsPartKey(key))
        return SwitchPart();
    TImage* board = active_ && active_ == GridImage() ? static_cast<TImage*>(active_) : nullptr;
    if (board) {
        const TGridKeyAction action = GridKey(key);
        const TCellPlace cursor = board->Cursor();
        switch (action.What) {
        case TGridKeyAction::Kind::Move:
            board->SetCursor({cursor.Column + action.Columns, cursor.Row + action.Rows});
            return true;
        case TGridKeyAction::Kind::Press:
            // A key held down presses once: its repeats would only land on the group it selected.
            if (!repeat)
                PressCell(*board, cursor);
            return true;
        case TGridKeyAction::Kind::None:
            break;
        }
    }
    // Every other key works on the board as it does on the control the board was entered from: the accelerators
    // everywhere, Tab on round the ring from that control.
    TControl* focusedControl = board ? partFocus_ : active_;
    const std::vector<TControl*> list = TabOrderList();
    std::vector<TDialogControl> ring;
    int focused = -1;
    for (TControl* control : list) {
        TDialogControl entry{.TabStop = control->TabStop()};
        if (control->Kind() == TControlKind::Button) {
            entry.IsButton = true;
            entry.Accelerator = static_cast<const TButton*>(control)->Accelerator();
        } else if (control->Kind() == TControlKind::RadioGroup) {
            const auto* group = static_cast<const TRadioGroup*>(control);
            entry.Items = static_cast<int>(group->Items().size());
            entry.ItemIndex = group->ItemIndex();
        }
        if (control == focusedControl)
            focused = static_cast<int>(ring.size());
        ring.push_back(entry);
    }
    const TKeyAction action = DialogKey(ring, focused, key);
    TControl* target = action.Target >= 0 ? list[static_cast<std::size_t>(action.Target)] : nullptr;
    switch (action.What) {
    case TKeyAction::Kind::None:
        return false;
    case TKeyAction::Kind::Click:
        if (key.Key == TKey::Space) {
            spaceReady_ = static_cast<TButton*>(target);
            return true;
        }
        Handle([&] { static_cast<TButton*>(target)->Click(); });
        return true;
    case TKeyAction::Kind::Focus:
        SetFocus(target);
        return true;
    case TKeyAction::Kind::Check:
        // The focus follows the check, as it does on a radio item that the keyboard checks.
        static_cast<TRadioGroup*>(target)->SetItemIndex(action.Item);
        SetFocus(target);
        return true;
    }
    return false;
}

bool TForm::KeyUp(const TKeyPress& key)
{
    const bool used = std::erase(usedKeys_, KeyOf(key)) > 0;
    // A button that lost the focus while Space was held is not clicked, as a native one is not.
    TButton* button = key.Key == TKey::Space ? std::exchange(spaceReady_, nullptr) : nullptr;
    if (used && button && button == active_)
        Handle([&] { button->Click(); });
    return used;
}

TControl* TForm::FindControl(const std::string& name) const
{
    for (const auto& control : controls_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

void TForm::SetClientSize(int width, int height)
{
    clientSize_ = {std::max(width, 0), std::max(height, 0)};
    Realign();
    if (!peer_)
        return;
    // The window reports the size it takes now as a resize, converted back from its device pixels. That is this size
    // over again, or a rounded copy of it, not the user's: the form keeps the size it set and its layout.
    struct Applying {
        bool& flag;
        explicit Applying(bool& f) : flag(f) { flag = true; }
        ~Applying() { flag = false; }
    } applying(applyingSize_);
    peer_->ClientSizeChanged();
}

void TForm::Resized(int width, int height)
{
    if (applyingSize_)
        return;
    clientSize_ = {std::max(width, 0), std::max(height, 0)};
    Realign();
}

void TForm::Realign()
{
    AlignControls({0, 0, clientSize_.Width, clientSize_.Height}, children_);
    for (const auto& control : controls_)
        if (!control->Controls().empty())
            AlignControls(control->ClientRect(), control->Controls());
}

// alTop controls stack down from the top edge in creation order with their own heights, alRight controls line up
// from the right edge with their own widths, and an alClient control takes what is left. Edges go first, so the
// fill gets what they leave whatever the creation order.
void TForm::AlignControls(const TRect& area, const std::vector<TControl*>& children)
{
    int left = area.Left;
    int top = area.Top;
    int right = area.Left + area.Width;
    const int bottom = area.Top + area.Height;
    for (TControl* c : children) {
        if (c->Align() != TAlign::alTop)
            continue;
        c->SetBounds({left, top, std::max(right - left, 0), c->Height()});
        top += c->Height();
    }
    for (TControl* c : children) {
        if (c->Align() != TAlign::alRight)
            continue;
        right -= c->Width();
        c->SetBounds({right, top, c->Width(), std::max(bottom - top, 0)});
    }
    for (TControl* c : children) {
        if (c->Align() == TAlign::alClient)
            c->SetBounds({left, top, std::max(right - left, 0), std::max(bottom - top, 0)});
    }
}

std::vector<TControl*> TForm::TabOrderList() const
{
    std::vector<TControl*> list;
    for (const auto& control : controls_)
        if (control->TabOrder() >= 0)
            list.push_back(control.get());
    std::stable_sort(list.begin(), list.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return list;
}

TControl* TForm::FirstTabStop() const
{
    for (TControl* control : TabOrderList())
        if (control->TabStop())
            return control;
    return nullptr;
}

void TForm::SetFocus(TControl* control)
{
    FocusMoving(control);
    active_ = control;
    if (control && peer_)
        peer_->FocusControl(*control);
}

void TForm::FocusChanged(TControl* control)
{
    FocusMoving(control);
    if (control || !inactive_)
        active_ = control;
}

void TForm::Deactivated()
{
    FocusMoving(nullptr);
    inactive_ = true;
}

// A native button that loses the focus while Space is held lets go of it: its release clicks nothing.
void TForm::FocusMoving(const TControl* control)
{
    if (control != spaceReady_)
        spaceReady_ = nullptr;
}

bool TForm::Activated()
{
    inactive_ = false;
    if (!active_)
        return false;
    SetFocus(active_);
    return true;
}

TImage* TForm::GridImage() const
{
    for (const auto& control : controls_)
        if (control->Kind() == TControlKind::Image && static_cast<const TImage&>(*control).HasGrid())
            return static_cast<TImage*>(control.get());
    return nullptr;
}

bool TForm::SwitchPart()
{
    TImage* board = GridImage();
    if (!board)
        return false;
    if (active_ == board) {
        SetFocus(partFocus_ ? partFocus_ : FirstTabStop());
        return true;
    }
    const TGridShape& shape = board->GridShape();
    if (shape.Columns <= 0 || shape.Rows <= 0)
        return false;
    partFocus_ = active_;
    SetFocus(board);
    return true;
}

void TForm::PressCell(TImage& image, TCellPlace place)
{
    const TRect cell = image.GridShape().CellRect(place);
    const int x = cell.Left + cell.Width / 2;
    const int y = cell.Top + cell.Height / 2;
    image.SetCursor(place);
    Handle([&] { image.MouseDown(TMouseButton::mbLeft, ssLeft, x, y); });
}

void TForm::CellPressed(TImage& image, TCellPlace place)
{
    if (image.HasGrid() && image.GridShape().Contains(place))
        PressCell(image, place);
}

void TForm::Close()
{
    if (closed_)
        return;
    closed_ = true;
    if (peer_)
        peer_->Closed();
}

}  // namespace plat
