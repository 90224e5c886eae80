// The CSS font-family list that stands for a design face, apart from the page's script, so that the build can write
// it into the style sheet too.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace plat::web {

// The list for a design face ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック"): the page's own face of its style first (cut
// from the IPA faces, under a name of its own), then the faces every back end stands in for it with
// (platform/faceorder.h), in case the page's faces were replaced by the originals, then the generic family of its
// style.
std::string CssFamily(const TFontSpec& font);

}  // namespace plat::web
