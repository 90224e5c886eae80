// The headless back end: hosts a form with no toolkit and no pixels. Components keep their own state (captions,
// colours, checked items, focus), so this back end only gives the image a canvas that records what is drawn, and
// delivers events the way a real back end does, through the application's error report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/application.h"
#include "platform/bitmapcanvas.h"
#include "platform/canvas.h"
#include "platform/forms.h"

namespace plat::headless {

struct CanvasCall {
    enum class Kind { Text, Rectangle };
    Kind What;
    int X = 0;  // text: top-left corner; rectangle: left, top
    int Y = 0;
    int Right = 0;  // rectangle only
    int Bottom = 0;
    std::string Text;  // text only, UTF-8
    TColor Brush = 0;
    TColor FontColor = 0;
};

// Keeps brush and font so that reads give back what was set, like a real canvas, and a bitmap of no pixels that
// takes the control's size at its first use and keeps it, like a real one. Drawing calls are kept in Calls while
// Recording is on.
class HeadlessCanvas : public BitmapCanvas<std::monostate> {
public:
    // The control's size as it is at each call: an image that the form aligns.
    explicit HeadlessCanvas(std::function<TSize()> controlSize);
    // A control that keeps one size: a board drawn with no form around it.
    explicit HeadlessCanvas(TSize controlSize);

    bool Recording = true;
    std::vector<CanvasCall> Calls;
    // Only the text calls, in order.
    std::vector<CanvasCall> Texts() const;

    void SetFont(const TFontSpec& font) override;

protected:
    // The calls are recorded; there are no pixels to write.
    PixelBox WriteText(int x, int y, std::string_view text) override;
    PixelBox FillRectangle(int left, int top, int right, int bottom) override;
};

// What the error report was asked to show.
struct ErrorShown {
    std::string Caption;
    std::string Message;
};

class HeadlessHost : public TFormHost, public TFormPeer {
public:
    // Installs itself as the application's error report, which records instead of showing a box. recordDrawing
    // sets the image canvas's Recording from the start, before the form's first deal; long event streams that
    // look at no drawing turn it off.
    explicit HeadlessHost(bool recordDrawing = true);
    ~HeadlessHost() override;

    void Realize(TForm& form) override;

    // The image's canvas (the form has one image).
    HeadlessCanvas& Canvas() { return *canvas_; }
    bool IsClosed() const { return closed_; }
    std::vector<ErrorShown> Errors;

    // The form appears: the focus goes to its first tab stop, as on every real back end.
    void Show();

    // Events as a user makes them, handed to the form as a real back end hands its native events.
    // A click on a button takes the focus to it first, as a mouse click on a button does.
    void Click(TButton& button);
    // clicks: the press's place in a quick series, as the platform counts them.
    void Press(int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = 0, int clicks = 1);
    // Two presses in quick succession at one point.
    void DoubleClick(int x, int y, TMouseButton button = TMouseButton::mbLeft) { QuickPresses(x, y, button, 2); }
    // count presses in quick succession at one point.
    void QuickPresses(int x, int y, TMouseButton button, int count);
    // A key typed: pressed and released. Returns whether the form's keyboard rules took it.
    bool Key(const TKeyPress& key);
    // A key pressed and held (each further press is the keyboard's repeat), and its release; each returns whether
    // the rules took it.
    bool KeyDown(const TKeyPress& key);
    bool KeyUp(const TKeyPress& key);
    // The user checks an item of a radio group with the mouse; the group takes the focus.
    void ChooseItem(TRadioGroup& group, int index);
    // The user resizes the window to this client area.
    void Resize(int width, int height);
    // A screen reader presses a cell of the image's grid.
    void PressCell(TCellPlace place);

    // What the form had assistive technology say: how many times, and the last.
    int Announcements = 0;
    std::string LastAnnouncement;

    // TFormPeer
    void Closed() override { closed_ = true; }
    void Announce(const std::string& text) override
    {
        ++Announcements;
        LastAnnouncement = text;
    }

private:
    bool recordDrawing_;
    TForm* form_ = nullptr;
    TImage* image_ = nullptr;
    std::unique_ptr<HeadlessCanvas> canvas_;
    bool closed_ = false;
};

}  // namespace plat::headless
