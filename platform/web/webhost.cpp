// The web back end's host and the entry points the page's script calls.
#include "platform/web/webhost.h"

#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/pixels.h"
#include "platform/utf8.h"
#include "platform/web/bridge.h"
#include "platform/web/cssfamily.h"

namespace plat::web {

namespace {

WebHost* current = nullptr;

// The ARIA role for a face's role.
const char* AriaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Window:
        // An application handles its own keys: inside it a screen reader leaves its reading mode, in which single
        // letters are its own, and passes the game's keys (B, P, X, Tab, the arrows, Space, Enter) to the page.
        return "application";
    case TAccessibleRole::Grouping:
        return "group";
    case TAccessibleRole::Graphic:
        return "img";
    case TAccessibleRole::PushButton:
        return "button";
    case TAccessibleRole::RadioGroup:
        return "radiogroup";
    case TAccessibleRole::RadioButton:
        return "radio";
    case TAccessibleRole::StaticText:
        // A text that tells the game's state, and the nearest role that takes a name.
        return "status";
    }
    return "";
}

void ShowFace(int id, const TAccessibleFace& face)
{
    plimsa_web_accessible(id, AriaRole(face.Role), face.Name.c_str(), face.Description.c_str(),
                          face.Shortcut.c_str());
}

}  // namespace

// Keeps a control's element showing the component's state.
class WebHost::ControlPeer : public TControlPeer {
public:
    ControlPeer(TControl& control, int id) : control_(control), id_(id) {}

    void BoundsChanged() override
    {
        const TRect& r = control_.BoundsRect();
        plimsa_web_bounds(id_, r.Left, r.Top, r.Width, r.Height);
        // A label centres its caption in its height.
        if (control_.Kind() == TControlKind::Label)
            CaptionChanged();
    }

    void CaptionChanged() override
    {
        switch (control_.Kind()) {
        case TControlKind::Button: {
            // The page underlines the accelerator itself.
            const CaptionParts caption = static_cast<const TButton&>(control_).AcceleratorParts();
            plimsa_web_caption(id_, caption.Before.c_str(), caption.Marked.c_str(), caption.After.c_str(), 0);
            break;
        }
        case TControlKind::Label:
            plimsa_web_caption(id_, control_.Caption().c_str(), "", "",
                               static_cast<const TLabel&>(control_).CaptionTop(TextHeight()));
            break;
        default:
            break;
        }
        // What a screen reader is told may hold the caption (a label's name).
        ShowFace(id_, AccessibleFace(control_));
    }

    void ColorChanged() override { plimsa_web_color(id_, ClassicColor(control_.Color())); }

    void ItemIndexChanged() override
    {
        plimsa_web_item_index(id_, static_cast<const TRadioGroup&>(control_).ItemIndex());
    }

private:
    // The height of the control's text in its font, asked of the page once.
    int TextHeight()
    {
        if (textHeight_ < 0)
            textHeight_ = plimsa_web_text_height(CssFamily(control_.Font()).c_str(), control_.Font().Height);
        return textHeight_;
    }

    TControl& control_;
    int id_;
    int textHeight_ = -1;
};

TShiftState ShiftState(bool shift, bool alt, bool ctrl)
{
    return (shift ? ssShift : 0) | (alt ? ssAlt : 0) | (ctrl ? ssCtrl : 0);
}

TKeyPress TranslateKey(std::string_view key, std::string_view code, TShiftState shift)
{
    // Named by the key's value, or by the physical key where the browser gives no value: WebKitGTK gives Shift+Tab as
    // "Unidentified", code "Tab". (The space bar's value is " ", its code "Space".)
    static constexpr std::pair<std::string_view, TKey> named[] = {
        {"Tab", TKey::Tab},        {"ArrowLeft", TKey::Left}, {"ArrowRight", TKey::Right}, {"ArrowUp", TKey::Up},
        {"ArrowDown", TKey::Down}, {" ", TKey::Space},        {"Space", TKey::Space},      {"Enter", TKey::Enter},
    };
    const std::string_view name = key == "Unidentified" ? code : key;
    for (const auto& [known, value] : named)
        if (name == known)
            return {value, 0, shift};
    // With Alt held some layouts type another character than the key's letter, and a layout of another script
    // (Cyrillic, Greek) types no Latin letter at all: there the physical key tells the letter, as it does on the
    // keyboard's print.
    const char32_t typed = utf8::OnlyCharacter(key);
    const bool letterKey = code.size() == 4 && code.substr(0, 3) == "Key";
    if (letterKey && ((shift & ssAlt) || typed >= 0x80))
        return {TKey::Character, static_cast<char32_t>(code[3]), shift};
    if (typed != 0)
        return {TKey::Character, typed, shift};
    return {TKey::Other, 0, shift};
}

WebHost::WebHost() { current = this; }

WebHost::~WebHost()
{
    if (current == this)
        current = nullptr;
}

WebHost* WebHost::Current() { return current; }

int WebHost::IdOf(const TControl* control) const
{
    const auto& all = form_->AllControls();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == control)
            return static_cast<int>(i);
    return -1;
}

TControl* WebHost::ControlAt(int id) const
{
    const auto& all = form_->AllControls();
    return id >= 0 && static_cast<std::size_t>(id) < all.size() ? all[static_cast<std::size_t>(id)].get() : nullptr;
}

void WebHost::Realize(TForm& form)
{
    form_ = &form;
    form.SetPeer(this);
    plimsa_web_form(form.Caption().c_str(), ClassicColor(form.Color()));
    ShowFace(-1, AccessibleFace(form));
    const auto& all = form.AllControls();
    for (std::size_t i = 0; i < all.size(); ++i)
        MakeWidget(*all[i], static_cast<int>(i));
    ClientSizeChanged();
}

void WebHost::MakeWidget(TControl& control, int id)
{
    const int parent = IdOf(control.Parent());
    switch (control.Kind()) {
    case TControlKind::Panel:
        plimsa_web_panel(id, parent);
        break;
    case TControlKind::Image:
        plimsa_web_image(id, parent);
        image_ = static_cast<TImage*>(&control);
        canvas_ = std::make_unique<WebCanvas>(id, [image = image_] { return TSize{image->Width(), image->Height()}; });
        image_->SetCanvas(canvas_.get());
        break;
    case TControlKind::Button:
        plimsa_web_button(id, parent);
        break;
    case TControlKind::RadioGroup: {
        const auto& group = static_cast<const TRadioGroup&>(control);
        std::string items;
        for (const std::string& item : group.Items())
            items += (items.empty() ? "" : "\n") + item;
        plimsa_web_radio_group(id, parent, group.Caption().c_str(), items.c_str(), group.Columns(),
                               group.ItemIndex());
        for (int i = 0; i < static_cast<int>(group.Items().size()); ++i)
            plimsa_web_item_place(id, i, group.PlaceOf(i).Column, group.PlaceOf(i).Row);
        break;
    }
    case TControlKind::Label:
        plimsa_web_label(id, parent);
        break;
    }
    if (control.Kind() != TControlKind::Panel && control.Kind() != TControlKind::Image)
        plimsa_web_font(id, CssFamily(control.Font()).c_str(), control.Font().Height);

    auto peer = std::make_unique<ControlPeer>(control, id);
    control.SetPeer(peer.get());
    peer->BoundsChanged();
    peer->CaptionChanged();
    peer->ColorChanged();
    peers_.push_back(std::move(peer));
}

void WebHost::Show()
{
    // A hidden element takes no focus: the window is shown first, with the board FormCreate drew.
    Present();
    plimsa_web_show();
    form_->Shown();
}

void WebHost::Present()
{
    if (canvas_)
        canvas_->Present();
}

void WebHost::ClientSizeChanged()
{
    plimsa_web_client_size(form_->ClientSize().Width, form_->ClientSize().Height);
}

void WebHost::FocusControl(TControl& control)
{
    const bool group = control.Kind() == TControlKind::RadioGroup;
    plimsa_web_focus(IdOf(&control), group ? static_cast<const TRadioGroup&>(control).FocusItem() : -1);
}

void WebHost::Closed() { plimsa_web_closed(); }

void WebHost::Announce(const std::string& text) { plimsa_web_announce(text.c_str()); }

void WebHost::Click(int id)
{
    TControl* control = ControlAt(id);
    if (!control || control->Kind() != TControlKind::Button)
        return;
    form_->ButtonClicked(*static_cast<TButton*>(control));
    Present();
}

// A page learns no system double-click time, nor a distance for a double tap: the desktop's usual time, and half a
// cell's width either way, for a fingertip's wobble.
constexpr PressReach DoubleTapReach{500, 10};

void WebHost::MouseDown(int button, TShiftState shift, int x, int y, int clicks, double time)
{
    if (!image_)
        return;
    const TMouseButton pressed = button == 0 ? TMouseButton::mbLeft
                                 : button == 1 ? TMouseButton::mbMiddle
                                               : TMouseButton::mbRight;
    const int count = presses_.Count({pressed, x, y, static_cast<std::int64_t>(time), clicks}, DoubleTapReach);
    form_->MouseDown(*image_, pressed, shift, x, y, count);
    Present();
}

bool WebHost::Key(const TKeyPress& key)
{
    const bool used = form_->KeyDown(key);
    Present();
    return used;
}

bool WebHost::KeyUp(const TKeyPress& key)
{
    const bool used = form_->KeyUp(key);
    Present();
    return used;
}

void WebHost::ItemClicked(int id, int index)
{
    TControl* control = ControlAt(id);
    if (!control || control->Kind() != TControlKind::RadioGroup)
        return;
    // The focus, where the browser puts it on a click, has come as its own event.
    form_->ItemClicked(*static_cast<TRadioGroup*>(control), index);
}

void WebHost::FocusChanged(int id) { form_->FocusChanged(ControlAt(id)); }

void WebHost::Redraw()
{
    if (!canvas_)
        return;
    canvas_->Redraw();
    Present();
}

void WebHost::Resize(int width, int height)
{
    form_->Resized(width, height);
    ClientSizeChanged();
}

}  // namespace plat::web

// ---- Entry points for the page's script ----

extern "C" {

EMSCRIPTEN_KEEPALIVE void plimsa_web_click(int id)
{
    if (auto* host = plat::web::WebHost::Current())
        host->Click(id);
}

// A press of the mouse button the browser numbers button (0 left, 1 middle, 2 right) at device pixel (x, y) of the
// image's bitmap, made at ratio, at the event's time in milliseconds; clicks is the browser's count of presses in
// quick succession, 0 for a tap, which the browser does not count.
EMSCRIPTEN_KEEPALIVE void plimsa_web_mouse_down(int button, int shift, int alt, int ctrl, int x, int y, double ratio,
                                                int clicks, double time)
{
    if (auto* host = plat::web::WebHost::Current())
        host->MouseDown(button, plat::web::ShiftState(shift, alt, ctrl), plat::LogicalPixel(x, ratio),
                        plat::LogicalPixel(y, ratio), clicks, time);
}

// A key pressed in the page, named as the browser names it: key is the key's value ("Tab", "ArrowLeft", "b", "B"),
// code the physical key ("KeyB"). Returns whether the form used it, so that the page keeps the browser from acting
// on it too.
EMSCRIPTEN_KEEPALIVE int plimsa_web_key(const char* key, const char* code, int shift, int alt, int ctrl)
{
    auto* host = plat::web::WebHost::Current();
    if (!host)
        return 0;
    return host->Key(plat::web::TranslateKey(key, code, plat::web::ShiftState(shift, alt, ctrl))) ? 1 : 0;
}

// A key released, named as for plimsa_web_key; not the browser's repeats, which come as presses. Returns whether the
// form used it.
EMSCRIPTEN_KEEPALIVE int plimsa_web_key_up(const char* key, const char* code, int shift, int alt, int ctrl)
{
    auto* host = plat::web::WebHost::Current();
    if (!host)
        return 0;
    return host->KeyUp(plat::web::TranslateKey(key, code, plat::web::ShiftState(shift, alt, ctrl))) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void plimsa_web_item_clicked(int id, int index)
{
    if (auto* host = plat::web::WebHost::Current())
        host->ItemClicked(id, index);
}

// The board's bitmap is drawn again as it shows now: the device pixel ratio has changed, or a face has arrived.
EMSCRIPTEN_KEEPALIVE void plimsa_web_redraw()
{
    if (auto* host = plat::web::WebHost::Current())
        host->Redraw();
}

EMSCRIPTEN_KEEPALIVE void plimsa_web_focus_changed(int id)
{
    if (auto* host = plat::web::WebHost::Current())
        host->FocusChanged(id);
}

}  // extern "C"
