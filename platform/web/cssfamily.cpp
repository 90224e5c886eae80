// A design face as a CSS font-family list.
#include "platform/web/cssfamily.h"

#include "platform/faceorder.h"

namespace plat::web {

namespace {

// A face's name as a CSS string: quoted, with a quote or a backslash escaped and a line break written as one.
std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n')
            quoted += "\\a ";
        else
            quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string CssFamily(const TFontSpec& font)
{
    const bool mincho = IsMincho(font.Name);
    std::string family = Quoted(mincho ? "Plimsa Mincho" : "Plimsa PGothic");
    for (const std::string& face : StandInFaces(font.Name, font.FixedPitch))
        family += ", " + Quoted(face);
    return family + (mincho ? ", serif" : ", sans-serif");
}

}  // namespace plat::web
