// Which face the Windows back end takes for each of the design's faces, on the Windows installations players have:
// a Japanese Windows, an English one without the optional Japanese supplemental fonts (Yu Gothic only, beside
// Chinese and Korean faces that also hold the kana and kanji), and one with them. The first candidate that holds the
// text is taken; every face listed here holds the window's characters, so the first candidate is the face shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/faceorder.h"

namespace {

using plat::FaceCandidates;
using plat::InstalledFace;

constexpr int Ansi = 0;
constexpr int ShiftJis = plat::ShiftJisCharSet;
constexpr int Gb2312 = 134;
constexpr int Hangul = 129;

// Faces every Windows has, in no Japanese character set, among them the Chinese and Korean ones; enumerated
// first, as Windows often lists them.
const std::vector<InstalledFace> Common = {
    {"Arial", Ansi, false},         {"Consolas", Ansi, true},          {"SimSun", Gb2312, false},
    {"NSimSun", Gb2312, true},      {"Microsoft YaHei", Gb2312, false}, {"Malgun Gothic", Hangul, false},
    {"@SimSun", Gb2312, false},     {"Segoe UI", Ansi, false},
};

std::vector<InstalledFace> With(std::vector<InstalledFace> faces)
{
    std::vector<InstalledFace> all = Common;
    all.insert(all.end(), faces.begin(), faces.end());
    return all;
}

// A Japanese Windows lists its faces under their Japanese names.
const std::vector<InstalledFace> JapaneseWindows = With({
    {"@ＭＳ 明朝", ShiftJis, true},    {"ＭＳ 明朝", ShiftJis, true},      {"ＭＳ Ｐ明朝", ShiftJis, false},
    {"ＭＳ ゴシック", ShiftJis, true}, {"ＭＳ Ｐゴシック", ShiftJis, false}, {"メイリオ", ShiftJis, false},
    {"游明朝", ShiftJis, false},       {"游ゴシック", ShiftJis, false},    {"Yu Gothic UI", ShiftJis, false},
});

const std::vector<InstalledFace> EnglishWindowsWithoutSupplementalFonts = With({
    {"Yu Gothic", Ansi, false},        {"Yu Gothic", ShiftJis, false},    {"@Yu Gothic", ShiftJis, false},
    {"Yu Gothic UI", ShiftJis, false},
});

const std::vector<InstalledFace> EnglishWindowsWithSupplementalFonts = With({
    {"Yu Gothic", ShiftJis, false},   {"Yu Gothic UI", ShiftJis, false}, {"Yu Mincho", ShiftJis, false},
    {"Meiryo", ShiftJis, false},      {"Meiryo UI", ShiftJis, false},    {"MS Gothic", ShiftJis, true},
    {"MS PGothic", ShiftJis, false},  {"MS Mincho", ShiftJis, true},     {"MS PMincho", ShiftJis, false},
});

// No Japanese face Windows names, only one of another maker in the Shift-JIS set.
const std::vector<InstalledFace> OtherJapaneseFaceOnly = With({{"Plimsa Kaku", ShiftJis, false}});

// The design's faces: the form's, the settings', the board's (fixed pitch).
struct Design {
    const char* Role;
    const char* Name;
    bool FixedPitch;
};
constexpr Design Form{"the form's", "ＭＳ Ｐゴシック", false};
constexpr Design Settings{"the settings'", "ＭＳ 明朝", false};
constexpr Design Board{"the board's", "明朝", true};

struct Case {
    const char* Windows;
    const std::vector<InstalledFace>* Installed;
    Design Face;
    std::string Expected;
};

TEST(FaceOrder, JapaneseFacesComeFirstOnEveryWindows)
{
    const Case cases[] = {
        // The design's own faces, and for the board, which names only a style, the fixed-pitch Mincho.
        {"Japanese", &JapaneseWindows, Form, "ＭＳ Ｐゴシック"},
        {"Japanese", &JapaneseWindows, Settings, "ＭＳ 明朝"},
        {"Japanese", &JapaneseWindows, Board, "ＭＳ 明朝"},
        // Yu Gothic, Japanese, though neither the design's face nor its style: never SimSun or Malgun Gothic.
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Form, "Yu Gothic"},
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Settings, "Yu Gothic"},
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Board, "Yu Gothic"},
        // The design's faces under their English names.
        {"English with", &EnglishWindowsWithSupplementalFonts, Form, "MS PGothic"},
        {"English with", &EnglishWindowsWithSupplementalFonts, Settings, "MS Mincho"},
        {"English with", &EnglishWindowsWithSupplementalFonts, Board, "MS Mincho"},
        // Any face of the Japanese character set before any other face.
        {"another Japanese face", &OtherJapaneseFaceOnly, Form, "Plimsa Kaku"},
        {"another Japanese face", &OtherJapaneseFaceOnly, Board, "Plimsa Kaku"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> order = FaceCandidates(c.Face.Name, c.Face.FixedPitch, *c.Installed);
        ASSERT_FALSE(order.empty()) << c.Windows;
        EXPECT_EQ(order.front(), c.Expected) << c.Windows << " Windows, " << c.Face.Role << " face";
    }
}

// Where the first face cannot show the text, the next is tried: every installed face is a candidate once, Japanese
// ones first, the vertical-writing variants never; with nothing Japanese, a fixed-pitch face first for the board.
TEST(FaceOrder, EveryFaceOnceJapaneseFirstAndNoVerticalVariant)
{
    const std::vector<std::string> order = FaceCandidates(Board.Name, true, EnglishWindowsWithSupplementalFonts);
    const std::vector<std::string> japanese = {"MS Mincho",  "Yu Mincho", "MS PMincho", "MS Gothic",
                                                "Yu Gothic",  "Yu Gothic UI", "Meiryo", "Meiryo UI",
                                                "MS PGothic"};
    ASSERT_EQ(order.size(), japanese.size() + Common.size() - 1);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + japanese.size()), japanese);
    for (const std::string& face : order)
        EXPECT_NE(face[0], '@') << "a vertical-writing variant";

    EXPECT_EQ(FaceCandidates(Board.Name, true, Common).front(), "Consolas");
    EXPECT_EQ(FaceCandidates(Form.Name, false, Common).front(), "Arial");
}

// Where no Windows face is, as on Linux and in the page: the free faces in the order the stand-ins list them, the
// design's style and pitch first.
TEST(FaceOrder, FreeFacesStandInByStyleAndPitch)
{
    const std::vector<std::string> free = {"IPAMincho",        "IPAPMincho",       "Noto Serif CJK JP",
                                           "IPAGothic",        "IPAPGothic",       "Noto Sans CJK JP",
                                           "Noto Sans Mono CJK JP"};
    const struct {
        Design Face;
        std::vector<std::string> Expected;
    } cases[] = {
        {Board, {"IPAMincho", "IPAPMincho", "Noto Serif CJK JP", "IPAGothic", "Noto Sans Mono CJK JP", "IPAPGothic",
                 "Noto Sans CJK JP"}},
        {Settings, {"IPAMincho", "IPAPMincho", "Noto Serif CJK JP", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP",
                    "Noto Sans Mono CJK JP"}},
        {Form, {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans Mono CJK JP", "IPAMincho", "IPAPMincho",
                "Noto Serif CJK JP"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> order;
        for (const std::string& face : plat::StandInFaces(c.Face.Name, c.Face.FixedPitch))
            if (std::find(free.begin(), free.end(), face) != free.end())
                order.push_back(face);
        EXPECT_EQ(order, c.Expected) << c.Face.Role << " face";
    }
}

}  // namespace
