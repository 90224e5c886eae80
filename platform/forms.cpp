// The form and its components: building them from a design, alignment, focus and the dialog keyboard.
#include "platform/forms.h"

#include <algorithm>
#include <utility>

#include "platform/accessibility.h"
#include "platform/utf8.h"

namespace plat {

// ---- Controls ----

TControl::TControl(TForm& form, const TControlDesign& design, TControl* parent)
    : form_(form),
      kind_(design.Kind),
      name_(design.Name),
      parent_(parent),
      bounds_(design.Bounds),
      align_(design.Align),
      caption_(design.Caption),
      // A label's fill is olive until the form's code colours it; the other controls show the form's colour.
      color_(design.Kind == TControlKind::Label ? clOlive : form.Color()),
      font_(design.Font),
      tabOrder_(design.TabOrder),
      tabStop_(design.TabStop),
      accessibleName_(design.AccessibleName),
      accessibleDescription_(design.AccessibleDescription)
{
}

void TControl::SetBounds(const TRect& bounds)
{
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    if (peer_)
        peer_->BoundsChanged();
}

TLabel::TLabel(TForm& form, const TControlDesign& design, TControl* parent)
    : TControl(form, design, parent), announced_(design.Announced), announcedName_(design.AnnouncedName)
{
}

std::string TLabel::SpokenCaption() const { return Unpadded(Caption()); }

std::string TLabel::Announcement() const
{
    return announcedName_.empty() ? SpokenCaption() : announcedName_ + " " + SpokenCaption();
}

TRect TControl::ClientRect() const
{
    const int inset = kind_ == TControlKind::Panel ? TPanel::BevelWidth : 0;
    return {inset, inset, std::max(bounds_.Width - 2 * inset, 0), std::max(bounds_.Height - 2 * inset, 0)};
}

void TControl::SetCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (peer_)
        peer_->CaptionChanged();
}

void TControl::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    if (peer_)
        peer_->ColorChanged();
}

const TFontSpec& TControl::Font() const { return font_ ? *font_ : form_.Font(); }

CaptionParts SplitCaption(const std::string& caption)
{
    CaptionParts parts;
    std::string* into = &parts.Before;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the end marks nothing and shows.
        if (caption[i] != '&' || i + 1 == caption.size()) {
            *into += caption[i];
            continue;
        }
        ++i;
        const bool marks = caption[i] != '&' && into == &parts.Before;
        if (!marks) {
            *into += caption[i];  // "&&", or a later mark, which only the first counts
            continue;
        }
        const std::size_t length = std::max<std::size_t>(utf8::Decode(caption, i).Length, 1);
        parts.Marked = caption.substr(i, length);
        i += length - 1;
        into = &parts.After;
    }
    return parts;
}

char TButton::Accelerator() const
{
    // Only a letter or digit that one key types can be pressed; any other character marks nothing.
    const CaptionParts parts = SplitCaption(Caption());
    const utf8::Character marked = utf8::Decode(parts.Marked);
    return marked.Valid && marked.Length == parts.Marked.size() ? AcceleratorOf(marked.Code) : char(0);
}

std::string TButton::ShownCaption() const
{
    const CaptionParts parts = SplitCaption(Caption());
    return parts.Before + parts.Marked + parts.After;
}

CaptionParts TButton::AcceleratorParts() const
{
    if (Accelerator() == 0)
        return {ShownCaption(), {}, {}};
    return SplitCaption(Caption());
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

TRadioGroup::TRadioGroup(TForm& form, const TControlDesign& design, TControl* parent)
    : TControl(form, design, parent), items_(design.Items), columns_(std::max(design.Columns, 1)),
      itemIndex_(design.ItemIndex)
{
}

int TRadioGroup::Rows() const
{
    const int count = std::max(static_cast<int>(items_.size()), 1);
    return (count + columns_ - 1) / columns_;
}

ItemPlace TRadioGroup::PlaceOf(int index) const { return {index / Rows(), index % Rows()}; }

int TRadioGroup::FocusItem() const
{
    if (items_.empty())
        return -1;
    return std::max(itemIndex_, 0);
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size()))
        index = -1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    if (Peer())
        Peer()->ItemIndexChanged();
}

void TRadioGroup::ItemClicked(int index)
{
    if (index >= 0 && index < static_cast<int>(items_.size()))
        itemIndex_ = index;
}

TCanvas& TImage::GetCanvas() const
{
    // Every back end gives its images a canvas before the form's code runs; reaching here without one is a fault
    // of the back end, not of the game.
    if (!canvas_)
        std::terminate();
    return *canvas_;
}

void TImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TImage::DoubleClick(TShiftState shift, int x, int y)
{
    if (OnDblClick)
        OnDblClick(this);
    MouseDown(TMouseButton::mbLeft, shift | ssLeft | ssDouble, x, y);
}

// ---- The form ----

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
    TApplication::Dispatch(std::forward<Handlers>(handlers));
    const std::string announcement = Announcement(before);
    if (!announcement.empty() && peer_)
        peer_->Announce(announcement);
}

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
    std::erase(usedKeys_, pressed);
    const bool used = ApplyKey(key);
    if (used)
        usedKeys_.push_back(pressed);
    return used;
}

bool TForm::ApplyKey(const TKeyPress& key)
{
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
        if (control == active_)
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
    active_ = control;
    if (control && peer_)
        peer_->FocusControl(*control);
}

void TForm::FocusChanged(TControl* control)
{
    if (control || !inactive_)
        active_ = control;
}

bool TForm::Activated()
{
    inactive_ = false;
    if (!active_)
        return false;
    SetFocus(active_);
    return true;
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
