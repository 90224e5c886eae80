// Reading UTF-8 one character at a time: well-formed characters of every length, and malformed bytes, which must
// each be passed over as one byte without reading beyond the text.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace {

using plat::utf8::Decode;
using plat::utf8::OnlyCharacter;

struct DecodeCase {
    const char* Name;
    std::string_view Text;
    char32_t Code;
    std::size_t Length;
    bool Valid;
};

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsTheFirstCharacter)
{
    const DecodeCase& c = GetParam();
    const plat::utf8::Character read = Decode(c.Text);
    EXPECT_EQ(read.Code, c.Code);
    EXPECT_EQ(read.Length, c.Length);
    EXPECT_EQ(read.Valid, c.Valid);
}

constexpr char32_t Replacement = 0xFFFD;

INSTANTIATE_TEST_SUITE_P(
    Characters, Utf8Decode,
    testing::Values(DecodeCase{"Empty", "", 0, 0, false},
                    DecodeCase{"Ascii", "Pz", U'P', 1, true},
                    DecodeCase{"TwoBytes", "\xC3\xA9", 0xE9, 2, true},
                    DecodeCase{"ThreeBytes", "\xE3\x81\x82", 0x3042, 3, true},
                    DecodeCase{"IdeographicSpace", "\xE3\x80\x80", 0x3000, 3, true},
                    DecodeCase{"FourBytes", "\xF0\xA0\xAE\xB7", 0x20BB7, 4, true},
                    DecodeCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
                    DecodeCase{"StrayContinuation", "\x80\x41", Replacement, 1, false},
                    DecodeCase{"NoLeadByte", "\xFF\x41", Replacement, 1, false},
                    DecodeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", Replacement, 1, false},
                    DecodeCase{"CutShortByEnd", "\xE3\x81", Replacement, 1, false},
                    DecodeCase{"CutShortByCharacter", "\xE3\x41\x42", Replacement, 1, false},
                    DecodeCase{"OverlongTwoBytes", "\xC0\x80", Replacement, 1, false},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", Replacement, 1, false},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", Replacement, 1, false},
                    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", Replacement, 1, false}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.Name); });

// A text that ends inside a character, followed in memory by the bytes that would complete it: the decoder sees
// only the text, so the cut character is malformed and each of its bytes is passed over on its own.
TEST(Utf8, ReadsNothingBeyondTheText)
{
    const std::string memory = "a\xE3\x81\x82\xF0\xA0\xAE\xB7";
    for (std::size_t size = 0; size <= memory.size(); ++size) {
        const std::string_view text(memory.data(), size);
        std::size_t at = 0;
        while (at < text.size()) {
            const plat::utf8::Character c = Decode(text, at);
            ASSERT_GE(c.Length, 1u) << "size " << size << ", at " << at;
            ASSERT_LE(at + c.Length, text.size()) << "size " << size << ", at " << at;
            at += c.Length;
        }
        EXPECT_EQ(Decode(text, at).Length, 0u) << "size " << size;
    }
    EXPECT_FALSE(Decode(std::string_view(memory.data(), 3), 1).Valid);
    EXPECT_TRUE(Decode(std::string_view(memory.data(), 4), 1).Valid);
}

TEST(Utf8, ReadsFromAnyByte)
{
    const std::string_view text = "a\xE3\x81\x82z";
    EXPECT_EQ(Decode(text, 1).Code, 0x3042u);
    EXPECT_EQ(Decode(text, 4).Code, U'z');
    // Inside a character: its continuation bytes are no characters.
    EXPECT_FALSE(Decode(text, 2).Valid);
    EXPECT_EQ(Decode(text, 5).Length, 0u);
    EXPECT_EQ(Decode(text, 99).Length, 0u);
}

TEST(Utf8, OnlyCharacterIsTheCodePointOfAOneCharacterText)
{
    EXPECT_EQ(OnlyCharacter("p"), U'p');
    EXPECT_EQ(OnlyCharacter("\xE3\x81\x82"), 0x3042u);
    EXPECT_EQ(OnlyCharacter(""), 0u);
    EXPECT_EQ(OnlyCharacter("Tab"), 0u);
    EXPECT_EQ(OnlyCharacter("\xE3\x81\x82p"), 0u);
    EXPECT_EQ(OnlyCharacter("\xE3\x81"), 0u);
    EXPECT_EQ(OnlyCharacter("\x80"), 0u);
}

}  // namespace
