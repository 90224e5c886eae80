// The board image's canvas in the browser.
#include "platform/web/webcanvas.h"

#include "platform/web/bridge.h"

namespace plat::web {

std::string CssFamily(const TFontSpec& font)
{
    // The page ships cut-down copies of the IPA faces under names of their own; the installed IPA and Noto faces
    // follow, in case the page's fonts were replaced by the originals.
    if (font.Name.find("明朝") != std::string::npos)
        return "\"Plimsa Mincho\", IPAMincho, \"IPA明朝\", \"Noto Serif CJK JP\", \"MS Mincho\", serif";
    if (font.Name.find("ゴシック") != std::string::npos)
        return "\"Plimsa PGothic\", IPAPGothic, \"IPA Pゴシック\", \"Noto Sans CJK JP\", \"MS PGothic\", sans-serif";
    return "\"" + font.Name + "\", sans-serif";
}

WebCanvas::WebCanvas(int imageId, std::function<TSize()> controlSize)
    : imageId_(imageId), controlSize_(std::move(controlSize))
{
}

void WebCanvas::MakeBitmap() const
{
    if (made_)
        return;
    bitmap_ = controlSize_();
    made_ = true;
    plimsa_web_bitmap(imageId_, bitmap_.Width, bitmap_.Height);
}

TSize WebCanvas::BitmapSize() const
{
    MakeBitmap();
    return bitmap_;
}

void WebCanvas::SetFont(const TFontSpec& font)
{
    MakeBitmap();
    font_ = font;
    plimsa_web_canvas_font(CssFamily(font).c_str(), font.Height);
}

void WebCanvas::TextOut(int x, int y, std::string_view text)
{
    MakeBitmap();
    plimsa_web_text_out(x, y, text.data(), text.size(), font_.Color, brush_);
}

void WebCanvas::Rectangle(int left, int top, int right, int bottom)
{
    MakeBitmap();
    if (right <= left || bottom <= top)
        return;
    plimsa_web_rectangle(left, top, right, bottom, brush_);
}

}  // namespace plat::web
