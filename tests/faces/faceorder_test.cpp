// Which face the Windows back end takes for each of the design's faces, on the Windows installations players have:
// a Japanese Windows, an English one without the optional Japanese supplemental fonts (Yu Gothic only, beside
// Chinese and Korean faces that also hold the kana and kanji), and one with them. The first candidate that holds the
// text is taken; every face listed here holds the window's characters, so the first candidate is the face shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/faceorder.h"

namespace {

using plat::win32::FaceCandidates;
using plat::win32::InstalledFace;

constexpr int Ansi = 0;
constexpr int ShiftJis = plat::win32::ShiftJisCharSet;
constexpr int Gb2312 = 134;
constexpr int Hangul = 129;

// Faces every Windows has, in no Japanese character set, among them the Chinese and Korean ones; enumerated
// first, as Windows often lists them.
const std::vector<InstalledFace> Common = {
    {L"Arial", Ansi, false},         {L"Consolas", Ansi, true},          {L"SimSun", Gb2312, false},
    {L"NSimSun", Gb2312, true},      {L"Microsoft YaHei", Gb2312, false}, {L"Malgun Gothic", Hangul, false},
    {L"@SimSun", Gb2312, false},     {L"Segoe UI", Ansi, false},
};

std::vector<InstalledFace> With(std::vector<InstalledFace> faces)
{
    std::vector<InstalledFace> all = Common;
    all.insert(all.end(), faces.begin(), faces.end());
    return all;
}

// A Japanese Windows lists its faces under their Japanese names.
const std::vector<InstalledFace> JapaneseWindows = With({
    {L"@ＭＳ 明朝", ShiftJis, true},    {L"ＭＳ 明朝", ShiftJis, true},      {L"ＭＳ Ｐ明朝", ShiftJis, false},
    {L"ＭＳ ゴシック", ShiftJis, true}, {L"ＭＳ Ｐゴシック", ShiftJis, false}, {L"メイリオ", ShiftJis, false},
    {L"游明朝", ShiftJis, false},       {L"游ゴシック", ShiftJis, false},    {L"Yu Gothic UI", ShiftJis, false},
});

const std::vector<InstalledFace> EnglishWindowsWithoutSupplementalFonts = With({
    {L"Yu Gothic", Ansi, false},        {L"Yu Gothic", ShiftJis, false},    {L"@Yu Gothic", ShiftJis, false},
    {L"Yu Gothic UI", ShiftJis, false},
});

const std::vector<InstalledFace> EnglishWindowsWithSupplementalFonts = With({
    {L"Yu Gothic", ShiftJis, false},   {L"Yu Gothic UI", ShiftJis, false}, {L"Yu Mincho", ShiftJis, false},
    {L"Meiryo", ShiftJis, false},      {L"Meiryo UI", ShiftJis, false},    {L"MS Gothic", ShiftJis, true},
    {L"MS PGothic", ShiftJis, false},  {L"MS Mincho", ShiftJis, true},     {L"MS PMincho", ShiftJis, false},
});

// No Japanese face Windows names, only one of another maker in the Shift-JIS set.
const std::vector<InstalledFace> OtherJapaneseFaceOnly = With({{L"Plimsa Kaku", ShiftJis, false}});

// The design's faces: the form's, the settings', the board's (fixed pitch).
struct Design {
    const char* Role;
    const wchar_t* Name;
    bool FixedPitch;
};
constexpr Design Form{"the form's", L"ＭＳ Ｐゴシック", false};
constexpr Design Settings{"the settings'", L"ＭＳ 明朝", false};
constexpr Design Board{"the board's", L"明朝", true};

struct Case {
    const char* Windows;
    const std::vector<InstalledFace>* Installed;
    Design Face;
    std::wstring Expected;
};

TEST(FaceOrder, JapaneseFacesComeFirstOnEveryWindows)
{
    const Case cases[] = {
        // The design's own faces, and for the board, which names only a style, the fixed-pitch Mincho.
        {"Japanese", &JapaneseWindows, Form, L"ＭＳ Ｐゴシック"},
        {"Japanese", &JapaneseWindows, Settings, L"ＭＳ 明朝"},
        {"Japanese", &JapaneseWindows, Board, L"ＭＳ 明朝"},
        // Yu Gothic, Japanese, though neither the design's face nor its style: never SimSun or Malgun Gothic.
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Form, L"Yu Gothic"},
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Settings, L"Yu Gothic"},
        {"English without", &EnglishWindowsWithoutSupplementalFonts, Board, L"Yu Gothic"},
        // The design's faces under their English names.
        {"English with", &EnglishWindowsWithSupplementalFonts, Form, L"MS PGothic"},
        {"English with", &EnglishWindowsWithSupplementalFonts, Settings, L"MS Mincho"},
        {"English with", &EnglishWindowsWithSupplementalFonts, Board, L"MS Mincho"},
        // Any face of the Japanese character set before any other face.
        {"another Japanese face", &OtherJapaneseFaceOnly, Form, L"Plimsa Kaku"},
        {"another Japanese face", &OtherJapaneseFaceOnly, Board, L"Plimsa Kaku"},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> order = FaceCandidates(c.Face.Name, c.Face.FixedPitch, *c.Installed);
        ASSERT_FALSE(order.empty()) << c.Windows;
        EXPECT_EQ(order.front(), c.Expected) << c.Windows << " Windows, " << c.Face.Role << " face";
    }
}

// Where the first face cannot show the text, the next is tried: every installed face is a candidate once, Japanese
// ones first, the vertical-writing variants never; with nothing Japanese, a fixed-pitch face first for the board.
TEST(FaceOrder, EveryFaceOnceJapaneseFirstAndNoVerticalVariant)
{
    const std::vector<std::wstring> order = FaceCandidates(Board.Name, true, EnglishWindowsWithSupplementalFonts);
    const std::vector<std::wstring> japanese = {L"MS Mincho",  L"Yu Mincho", L"MS PMincho", L"MS Gothic",
                                                L"Yu Gothic",  L"Yu Gothic UI", L"Meiryo", L"Meiryo UI",
                                                L"MS PGothic"};
    ASSERT_EQ(order.size(), japanese.size() + Common.size() - 1);
    EXPECT_EQ(std::vector<std::wstring>(order.begin(), order.begin() + japanese.size()), japanese);
    for (const std::wstring& face : order)
        EXPECT_NE(face[0], L'@') << "a vertical-writing variant";

    EXPECT_EQ(FaceCandidates(Board.Name, true, Common).front(), L"Consolas");
    EXPECT_EQ(FaceCandidates(Form.Name, false, Common).front(), L"Arial");
}

}  // namespace
