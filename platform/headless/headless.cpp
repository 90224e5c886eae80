// The headless back end.
#include "platform/headless/headless.h"

#include <utility>

namespace plat::headless {

HeadlessCanvas::HeadlessCanvas(std::function<TSize()> controlSize) : controlSize_(std::move(controlSize)) {}

HeadlessCanvas::HeadlessCanvas(TSize controlSize) : controlSize_([controlSize] { return controlSize; }) {}

void HeadlessCanvas::MakeBitmap() const
{
    if (made_)
        return;
    bitmap_ = controlSize_();
    made_ = true;
}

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
    MakeBitmap();
    Canvas::SetFont(font);
}

void HeadlessCanvas::TextOut(int x, int y, std::string_view text)
{
    MakeBitmap();
    if (Recording)
        Calls.push_back({CanvasCall::Kind::Text, x, y, 0, 0, std::string(text), BrushColor(), Font().Color});
}

void HeadlessCanvas::Rectangle(int left, int top, int right, int bottom)
{
    MakeBitmap();
    if (Recording)
        Calls.push_back({CanvasCall::Kind::Rectangle, left, top, right, bottom, {}, BrushColor(), Font().Color});
}

TSize HeadlessCanvas::BitmapSize() const
{
    MakeBitmap();
    return bitmap_;
}

HeadlessHost::HeadlessHost(bool recordDrawing) : recordDrawing_(recordDrawing)
{
    TApplication::SetErrorReport(
        [this](const std::string& caption, const std::string& message) { Errors.push_back({caption, message}); });
}

HeadlessHost::~HeadlessHost() { TApplication::SetErrorReport({}); }

void HeadlessHost::Realize(TForm& form)
{
    form_ = &form;
    form.SetPeer(this);
    for (const auto& control : form.AllControls()) {
        if (control->Kind() != TControlKind::Image)
            continue;
        image_ = static_cast<TImage*>(control.get());
        canvas_ = std::make_unique<HeadlessCanvas>([image = image_] { return TSize{image->Width(), image->Height()}; });
        canvas_->Recording = recordDrawing_;
        image_->SetCanvas(canvas_.get());
    }
}

void HeadlessHost::Show() { form_->SetFocus(form_->FirstTabStop()); }

void HeadlessHost::Click(TButton& button)
{
    form_->FocusChanged(&button);
    TApplication::Dispatch([&] { button.Click(); });
}

void HeadlessHost::Press(int x, int y, TMouseButton button, TShiftState shift)
{
    TApplication::Dispatch([&] { image_->MouseDown(button, shift, x, y); });
}

void HeadlessHost::DoubleClick(int x, int y, TMouseButton button)
{
    Press(x, y, button);
    if (button == TMouseButton::mbLeft)
        TApplication::Dispatch([&] { image_->DoubleClick(0, x, y); });
    else
        Press(x, y, button, ssDouble);
}

bool HeadlessHost::Key(const TKeyPress& key)
{
    // A key whose click raised was used: KeyDown raises only from the handler of a button it clicked.
    bool used = true;
    TApplication::Dispatch([&] { used = form_->KeyDown(key); });
    return used;
}

void HeadlessHost::ChooseItem(TRadioGroup& group, int index)
{
    form_->FocusChanged(&group);
    group.ItemClicked(index);
}

void HeadlessHost::Resize(int width, int height) { form_->Resized(width, height); }

}  // namespace plat::headless
