// The web back end's host: the page's elements made for the form, and the page's events handed to the form.
#include "platform/web/webhost.h"

#include <string>
#include <utility>

#include "platform/accessibility.h"
#include "platform/web/aria.h"
#include "platform/web/bridge.h"
#include "platform/web/controlpeer.h"
#include "platform/web/cssfamily.h"

namespace plat::web {

namespace {

WebHost* current = nullptr;

}  // namespace

WebHost::WebHost() { current = this; }

WebHost::~WebHost()
{
    if (current == this)
        current = nullptr;
}

WebHost* WebHost::Current() { return current; }

void WebHost::Realize(TForm& form)
{
    form_ = &form;
    form.SetPeer(this);
    plimsa_web_form(form.Caption().c_str(), ClassicColor(form.Color()));
    ShowFace(-1, AccessibleFace(form));
    const auto& all = form.AllControls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        controls_.Add(*all[i], static_cast<int>(i));
        MakeWidget(*all[i], static_cast<int>(i));
    }
    ClientSizeChanged();
}

void WebHost::MakeWidget(TControl& control, int id)
{
    // A control is made after its parent, which holds its element; the form holds those with none.
    const int parent = control.Parent() ? controls_.Of(*control.Parent()) : -1;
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
    if (!canvas_)
        return;
    canvas_->Present();
    ShowRing();
}

void WebHost::ShowRing()
{
    std::vector<TRingBox> ring = FocusRing(*image_, canvas_->Ratio());
    if (ring == ring_)
        return;
    ring_ = std::move(ring);
    std::vector<int> boxes;
    for (const TRingBox& r : ring_)
        boxes.insert(boxes.end(), {r.Box.Left, r.Box.Top, r.Box.Right, r.Box.Bottom, static_cast<int>(r.Color)});
    plimsa_web_ring(boxes.data(), static_cast<int>(ring_.size()));
}

void WebHost::ClientSizeChanged()
{
    plimsa_web_client_size(form_->ClientSize().Width, form_->ClientSize().Height);
}

void WebHost::FocusControl(TControl& control)
{
    // The board's focus is its cursor cell's.
    if (&control == image_) {
        FocusCursorCell(*image_, controls_.Of(control));
        return;
    }
    const bool group = control.Kind() == TControlKind::RadioGroup;
    plimsa_web_focus(controls_.Of(control), group ? static_cast<const TRadioGroup&>(control).FocusItem() : -1);
}

void WebHost::Closed() { plimsa_web_closed(); }

void WebHost::Announce(const std::string& text) { plimsa_web_announce(text.c_str()); }

void WebHost::Click(int id)
{
    TControl* control = controls_.ControlOf(id);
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
    TControl* control = controls_.ControlOf(id);
    if (!control || control->Kind() != TControlKind::RadioGroup)
        return;
    // The focus, where the browser puts it on a click, has come as its own event.
    form_->ItemClicked(*static_cast<TRadioGroup*>(control), index);
}

void WebHost::CellPressed(int id, TCellPlace place)
{
    if (!image_ || controls_.ControlOf(id) != image_)
        return;
    form_->CellPressed(*image_, place);
    Present();
}

void WebHost::FocusChanged(int id)
{
    form_->FocusChanged(controls_.ControlOf(id));
    // The ring shows while the board has the focus.
    Present();
}

void WebHost::Redraw()
{
    if (!canvas_)
        return;
    canvas_->Redraw();
    Present();
}

}  // namespace plat::web
