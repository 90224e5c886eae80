// The headless back end.
#include "platform/headless/headless.h"

#include <utility>

namespace plat::headless {

// The bitmap maker ignores the size it is given and returns an empty std::monostate, so the base
// class has something to hold and no pixel memory is allocated.
HeadlessCanvas::HeadlessCanvas(std::function<TSize()> controlSize)
    : BitmapCanvas(std::move(controlSize), [](TSize) { return std::monostate{}; })
{
}

HeadlessCanvas::HeadlessCanvas(TSize controlSize) : HeadlessCanvas([controlSize] { return controlSize; }) {}

std::vector<CanvasCall> HeadlessCanvas::Texts() const
{
    std::vector<CanvasCall> texts;
    for (const CanvasCall& c : Calls)
        if (c.What == CanvasCall::Kind::Text)
            texts.push_back(c);
    return texts;
}

void HeadlessCanvas::SetFont(const TFontSpec& font)
{
    Use();
    TCanvas::SetFont(font);
}

PixelBox HeadlessCanvas::WriteText(int x, int y, std::string_view text)
{
    // The text view is copied into a string of its own, and the colours are those in force at this
    // call, so later changes leave the record as it was. Right and Bottom stay 0 for text.
    if (Recording)
        Calls.push_back({CanvasCall::Kind::Text, x, y, 0, 0, std::string(text), BrushColor(), Font().Color});
    return {};
}

PixelBox HeadlessCanvas::FillRectangle(int left, int top, int right, int bottom)
{
    if (Recording)
        Calls.push_back({CanvasCall::Kind::Rectangle, left, top, right, bottom, {}, BrushColor(), Font().Color});
    return {};
}

HeadlessHost::HeadlessHost(bool recordDrawing) : recordDrawing_(recordDrawing)
{
    // The report holds this host's address, so it must not outlive the host: the destructor
    // replaces it with an empty one.
    TApplication::SetErrorReport(
        [this](const std::string& caption, const std::string& message) { Errors.push_back({caption, message}); });
}

HeadlessHost::~HeadlessHost() { TApplication::SetErrorReport({}); }

// Runs inside TForm's constructor, once the controls are built and aligned. The press methods
// below need the form and image stored here.
void HeadlessHost::Realize(TForm& form)
{
    form_ = &form;
    form.SetPeer(this);
    for (const auto& control : form.AllControls()) {
        if (control->Kind() != TControlKind::Image)
            continue;
        image_ = static_cast<TImage*>(control.get());
        // The size is read through the image at each call, so a realigned image gives its new one.
        canvas_ = std::make_unique<HeadlessCanvas>([image = image_] { return TSize{image->Width(), image->Height()}; });
        canvas_->Recording = recordDrawing_;
        image_->SetCanvas(canvas_.get());
    }
}

void HeadlessHost::Show() { form_->Shown(); }

void HeadlessHost::Click(TButton& button)
{
    // A mouse click on a button focuses it before it clicks, as a button widget does.
    form_->FocusChanged(&button);
    form_->ButtonClicked(button);
}

void HeadlessHost::Press(int x, int y, TMouseButton button, TShiftState shift, int clicks)
{
    form_->MouseDown(*image_, button, shift, x, y, clicks);
}

void HeadlessHost::QuickPresses(int x, int y, TMouseButton button, int count)
{
    // A count of 3 sends clicks 1, 2 and 3, which the form takes as a single press, a double one
    // and a single one again.
    for (int clicks = 1; clicks <= count; ++clicks)
        Press(x, y, button, 0, clicks);
}

bool HeadlessHost::Key(const TKeyPress& key)
{
    // Both calls must run, so their results are joined only afterwards: a short-circuit would skip
    // the release of a used press, and Space clicks on its release.
    const bool pressed = KeyDown(key);
    const bool released = KeyUp(key);
    return pressed || released;
}

bool HeadlessHost::KeyDown(const TKeyPress& key) { return form_->KeyDown(key); }

bool HeadlessHost::KeyUp(const TKeyPress& key) { return form_->KeyUp(key); }

void HeadlessHost::ChooseItem(TRadioGroup& group, int index)
{
    form_->FocusChanged(&group);
    form_->ItemClicked(group, index);
}

void HeadlessHost::Resize(int width, int height) { form_->Resized(width, height); }

void HeadlessHost::PressCell(TCellPlace place) { form_->CellPressed(*image_, place); }

}  // namespace plat::headless
