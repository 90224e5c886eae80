// The web back end's host: it builds the page's elements for a form, keeps them showing the components' state, and
// delivers the page's events to the components. The page's script calls the exported plimsa_web_* entry points
// (entrypoints.cpp), which call the host's event functions; the form runs each event's handlers through
// TApplication::Dispatch, the one place where a run-time error is caught.
#pragma once

#include <memory>
#include <vector>

#include "platform/focusring.h"
#include "platform/forms.h"
#include "platform/nativecontrols.h"
#include "platform/presscount.h"
#include "platform/web/webcanvas.h"

namespace plat::web {

class ControlPeer;

class WebHost : public TFormHost, public TFormPeer {
public:
    WebHost();
    ~WebHost() override;

    // The host of the page's form; the entry points reach the form through it.
    static WebHost* Current();

    void Realize(TForm& form) override;
    // Shows the window with the focus on its first tab stop.
    void Show();
    // Shows what the event just handled drew on the board, and the ring round the cursor's cell as it is now; every
    // event ends with it.
    void Present();

    // Events from the page, by the control's number (its element's). Each goes through the application's dispatch.
    void Click(int id);
    // A press of button 0 (left), 1 (middle) or 2 (right) at (x, y) of the image, at time (milliseconds); clicks
    // counts the presses in quick succession as the browser counts them, 0 for a tap, which it does not count.
    void MouseDown(int button, TShiftState shift, int x, int y, int clicks, double time);
    bool Key(const TKeyPress& key);
    bool KeyUp(const TKeyPress& key);
    void ItemClicked(int id, int index);
    // A screen reader's press on a cell of the image's grid.
    void CellPressed(int id, TCellPlace place);
    void FocusChanged(int id);
    // The board is drawn again as it was, at the device pixel ratio and in the faces the page has now.
    void Redraw();

    // TFormPeer
    void ClientSizeChanged() override;
    void FocusControl(TControl& control) override;
    void Closed() override;
    void Announce(const std::string& text) override;

private:
    void MakeWidget(TControl& control, int id);
    // The focus ring over the board, sent to the page when it differs from the one shown.
    void ShowRing();

    TForm* form_ = nullptr;
    // Each control by the number the page knows its element by: its place in the form's AllControls(). A radio
    // group's items have none of their own: the page names an item by its group and index.
    TNativeControls<int, -1> controls_;
    TImage* image_ = nullptr;
    std::unique_ptr<WebCanvas> canvas_;
    std::vector<TRingBox> ring_;  // the ring the page shows
    PressCounter presses_;
    std::vector<std::unique_ptr<ControlPeer>> peers_;
};

}  // namespace plat::web
