// Fuzz target: the input bytes become a stream of user events on the real window, with the invariants checked after
// every handler they run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/checkedgame.h"

namespace {

constexpr int SettingCount = 18;  // size 0..2, marks 0..2, lone cells 0..1

// Reads the input from the front; once it is used up every read gives 0.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t Word()
    {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }
    std::uint32_t Long()
    {
        const std::uint32_t low = Word();
        return low | static_cast<std::uint32_t>(Word()) << 16;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A pixel of the board image. Most are near: within 512 x 512 pixels of its corner, which takes in the whole grid and
// the black margin of an enlarged window. The rest are far: any 32-bit coordinates at all.
std::pair<int, int> ReadPixel(ByteReader& in)
{
    if (in.Byte() < 224) {
        const int x = in.Word() % 512;
        const int y = in.Word() % 512;
        return {x, y};
    }
    const int x = static_cast<std::int32_t>(in.Long());
    const int y = static_cast<std::int32_t>(in.Long());
    return {x, y};
}

std::string NewGame(plimsa_test::CheckedGame& game, int setting)
{
    setting %= SettingCount;
    return game.NewGame(setting / 6, setting / 2 % 3, setting % 2);
}

// One event from the next bytes: a new game, a press, a take or a double-click, most often a press.
std::string NextEvent(plimsa_test::CheckedGame& game, ByteReader& in)
{
    const int op = in.Byte() % 16;
    if (op == 0)
        return NewGame(game, in.Byte());
    if (op <= 9) {
        const auto [x, y] = ReadPixel(in);
        return game.Press(x, y);
    }
    if (op <= 13)
        return game.Take();
    const auto [x, y] = ReadPixel(in);
    return game.DoubleClick(x, y);
}

}  // namespace

// Input: four bytes seeding the deals, one byte choosing the settings of the game that follows the window's own first
// deal, then the events.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    plimsa_test::CheckedGame game(in.Long());
    std::string message = game.StartUp();
    if (message.empty())
        message = NewGame(game, in.Byte());
    while (message.empty() && !in.AtEnd())
        message = NextEvent(game, in);
    if (!message.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", message.c_str());
        std::abort();
    }
    return 0;
}
