// The entry points the page's script calls (widgets/), one for each kind of event the page hands the program: each
// gives its event, in the form's terms, to the page's host. And the one rule of device pixels, which the script
// sizes the board's canvases by.
#include <emscripten/emscripten.h>

#include "platform/pixels.h"
#include "platform/web/keys.h"
#include "platform/web/webhost.h"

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

// The first device pixel of a logical pixel at a ratio (platform/pixels.h), for the page's script: the board's canvas
// and text boxes take their device pixels by the same rule as the bitmap the program draws.
EMSCRIPTEN_KEEPALIVE int plimsa_web_device_pixel(int logical, double ratio) { return plat::DevicePixel(logical, ratio); }

// A screen reader pressed the cell at column and row of the grid of the image the page numbers id. The page hands it
// on from the cell's click event, which the browser dispatches on its own after the screen reader's call returned.
EMSCRIPTEN_KEEPALIVE void plimsa_web_cell_pressed(int id, int column, int row)
{
    if (auto* host = plat::web::WebHost::Current())
        host->CellPressed(id, {column, row});
}

EMSCRIPTEN_KEEPALIVE void plimsa_web_focus_changed(int id)
{
    if (auto* host = plat::web::WebHost::Current())
        host->FocusChanged(id);
}

}  // extern "C"
