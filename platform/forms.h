// The form: the window made from its design's components (controls.h), the entries a back end hands the user's
// events to, and the rules that decide what each means: alignment, focus, keys, presses and the announcements.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/keyboard.h"

namespace plat {

// A form's design: its own properties and its controls in creation order.
struct TFormDesign {
    std::string Caption{};
    TColor Color = clBtnFace;
    TFontSpec Font{};
    TSize ClientSize{};  // the client area laid out at design time
    std::vector<TControlDesign> Controls{};
    // Every character the controls' captions can show, and every character drawn on the form's image: back ends
    // that choose faces by the characters they hold choose them once, from these.
    std::string TextCharacters{};
    std::string ImageCharacters{};
};

class TFormPeer {
public:
    virtual ~TFormPeer() = default;
    // The client area is to take the form's ClientSize now (the controls are aligned already).
    virtual void ClientSizeChanged() {}
    // The focus is to move to this control (for a radio group: its checked item, or its first).
    virtual void FocusControl(TControl&) {}
    // The form has been closed: the window goes, and with the main form the program ends.
    virtual void Closed() {}
    // Assistive technology is to say this to the user once, now, and leave the focus where it is.
    virtual void Announce(const std::string&) {}
};

// A back end: it makes the widgets of a form whose components exist, before the form's OnCreate runs.
// A host owns the widgets it makes and the native resources behind them, so it is never copied.
class TFormHost {
public:
    TFormHost() = default;
    virtual ~TFormHost() = default;
    TFormHost(const TFormHost&) = delete;
    TFormHost& operator=(const TFormHost&) = delete;
    // Builds a widget for the form and each of its controls, attaches their peers and gives every image its canvas.
    virtual void Realize(TForm& form) = 0;
};

class TForm : public TObject {
public:
    // Builds the form and its controls from the design, then lets the host make their widgets. Without a host the
    // form has no widgets (the keyboard rules' tests need none).
    TForm(const TFormDesign& design, TFormHost* host);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const std::string& Caption() const { return caption_; }
    TColor Color() const { return color_; }
    const TFontSpec& Font() const { return font_; }
    const std::string& TextCharacters() const { return textCharacters_; }
    const std::string& ImageCharacters() const { return imageCharacters_; }

    // The client area: the back end reports the user's resizes (Resized, below), the form's code sets it.
    TSize ClientSize() const { return clientSize_; }
    void SetClientSize(int width, int height);

    const std::vector<std::unique_ptr<TControl>>& AllControls() const { return controls_; }
    // The form's own children, in creation order.
    const std::vector<TControl*>& Controls() const { return children_; }
    TControl* FindControl(const std::string& name) const;

    // The control with the focus, null when none has it.
    TControl* ActiveControl() const { return active_; }
    // Moves the focus (the keyboard rules, the form's code); the widget follows.
    void SetFocus(TControl* control);
    // The controls that take the focus, in tab order.
    std::vector<TControl*> TabOrderList() const;
    // The first of them that is a tab stop: the control that has the focus when the form is first shown.
    TControl* FirstTabStop() const;

    // Closes the form: the window goes, and with the main form the program ends.
    void Close();
    bool IsClosed() const { return closed_; }

    // ---- What the user did ----
    // A back end turns each native event into one of these calls and does no more with it: what the event means
    // (a press or a double-click, whether a key was used, where the focus goes, which radio item a key checks) is
    // decided here, once for every back end. The handlers an event reaches run through TApplication::Dispatch, the
    // one place where a run-time error they raise is caught and reported; the event counts as handled all the same.

    // The window has been shown: the focus goes to the first tab stop.
    void Shown();
    // A key pressed in the window, whichever control has the focus. Returns whether the keyboard rules used it; a
    // key they leave is the focused widget's own (Space on a radio item, a key no rule names). A key whose handler
    // raised was used: it must not reach the widget as well.
    // The keyboard repeats a key held down as further presses, each one a KeyDown. Space clicks as a native button
    // does: its press (and every repeat) is used and readies the focused button, and the click comes once, on the
    // release (KeyUp). Enter clicks on the press, and again on each repeat, as a dialog's default button does.
    bool KeyDown(const TKeyPress& key);
    // A key released in the window. Returns whether the keyboard rules used it: the release of a key whose last
    // press they used, which the widget must not get without its press (a native button clicks on Space's release);
    // a Space whose press readied a button clicks it then, if the button has kept the focus all along (not lost it to
    // another control or another window, even for a moment). A back end passes on every release the keyboard makes,
    // not those of its repeats, and keeps a used one from the widget.
    bool KeyUp(const TKeyPress& key);
    // A mouse button went down at pixel (x, y) of an image. clicks is the count of presses in quick succession at
    // that point (1 for a single press, 2 for the second of a double-click), as PressCounter counts them. The second
    // press of a left double-click is the image's double-click followed by that press, flagged ssDouble; a second
    // press of any other button is only a press, flagged ssDouble; a third press starts over as a single one.
    void MouseDown(TImage& image, TMouseButton button, TShiftState shift, int x, int y, int clicks = 1);
    // The user clicked a button with the mouse (or its widget clicked itself, for the platform's own keys).
    void ButtonClicked(TButton& button);
    // The user checked a radio item with the mouse; the widget shows it already.
    void ItemClicked(TRadioGroup& group, int index);
    // The focus moved in the widgets (a click, the platform's own keys): the form takes note; null when it left
    // the form's controls. While the window is inactive the form keeps its active control all the same.
    void FocusChanged(TControl* control);
    // The window is no longer the active one: its focus goes elsewhere, and the form keeps its active control.
    void Deactivated();
    // The window is active again (or shown again while active): the focus goes back to the active control, through
    // the peer. Returns whether a control took it; with none, the window's focus is the platform's.
    bool Activated();
    // The user resized the window to this client area. A report that comes while the window takes the form's own
    // size (SetClientSize) is not one.
    void Resized(int width, int height);
    // Assistive technology pressed a cell of an image's grid (a screen reader's action on the cell): the same as a
    // left press at the cell's centre. A place outside the grid is ignored.
    void CellPressed(TImage& image, TCellPlace place);

    // ---- For the handlers ----
    // Adds to what assistive technology is told of the event being handled, after what the labels show: what a
    // sighted player sees change and no label says.
    void Announce(const std::string& text);

    void SetPeer(TFormPeer* peer) { peer_ = peer; }

private:
    // Runs the handlers of one user event (through TApplication::Dispatch) and then has the peer announce, once,
    // what they changed in the announced labels.
    template <typename Handlers>
    void Handle(Handlers&& handlers);
    std::vector<std::string> AnnouncedCaptions() const;
    std::string Announcement(const std::vector<std::string>& before) const;
    // What the keyboard rules make of a press; repeat: the keyboard repeats a key held down.
    bool ApplyKey(const TKeyPress& key, bool repeat);
    // The focus is moving to control (null: off the form's controls): a button a Space held down readied is not
    // clicked on the release once it has lost the focus, even if it has the focus back by then.
    void FocusMoving(const TControl* control);
    // F6: the focus to the board's cursor cell, or back to the control that had it.
    bool SwitchPart();
    // The image whose grid the keyboard can reach (the board), null when the form has none.
    TImage* GridImage() const;
    // A left press at the centre of a cell of the grid, as the mouse makes it.
    void PressCell(TImage& image, TCellPlace place);
    // A key as its press and its release both name it: a letter in either case is one key.
    static TKeyPress KeyOf(const TKeyPress& key);
    void AlignControls(const TRect& area, const std::vector<TControl*>& children);
    void Realign();

    std::string caption_;
    TColor color_;
    TFontSpec font_;
    std::string textCharacters_;
    std::string imageCharacters_;
    TSize clientSize_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl*> children_;
    TControl* active_ = nullptr;
    bool inactive_ = false;  // the window is not the active one: active_ waits for it
    TButton* spaceReady_ = nullptr;  // the button a Space held down clicks on its release
    std::vector<TKeyPress> usedKeys_;  // the keys whose last press the rules used, until their release
    TControl* partFocus_ = nullptr;  // the control that had the focus when F6 gave it to the board
    std::vector<std::string> notes_;  // what the handlers of the event being handled added to its announcement
    bool closed_ = false;
    bool applyingSize_ = false;  // while the window takes the client size the form set
    TFormPeer* peer_ = nullptr;
};

}  // namespace plat
