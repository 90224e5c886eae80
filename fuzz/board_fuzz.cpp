// Fuzz target: the input bytes become a stream of every kind of input a back end hands the form (keys, presses,
// clicks, radio items, focus and activation, resizes, pixel ratios, a screen reader's presses, the close command),
// with the invariants checked after every handler they run and every event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/checkedgame.h"

namespace {

using plat::TKey;
using plat::TKeyPress;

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

// The keys a player can press: the accelerators in both cases, letters and a digit no button has, a character beyond
// ASCII, the dialog's keys, F6 and a key the window does not know.
constexpr TKeyPress Keys[] = {
    {TKey::Character, U'b'}, {TKey::Character, U'B'}, {TKey::Character, U'p'}, {TKey::Character, U'P'},
    {TKey::Character, U'x'}, {TKey::Character, U'X'}, {TKey::Character, U'a'}, {TKey::Character, U'Q'},
    {TKey::Character, U'7'}, {TKey::Character, U'ぷ'}, {TKey::Tab},          {TKey::Left},
    {TKey::Right},           {TKey::Up},              {TKey::Down},          {TKey::Space},
    {TKey::Enter},           {TKey::F6},              {TKey::Other},
};
constexpr int KeyCount = sizeof Keys / sizeof Keys[0];

// Pixel ratios of the screens the window can move to.
constexpr double Ratios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 0.75};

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

// A place in the board's grid: most within three cells round the largest grid (20 x 15), the rest anywhere at all.
plat::TCellPlace ReadPlace(ByteReader& in)
{
    const std::uint8_t near = in.Byte();
    if (near != 255)
        return {near % 26 - 3, in.Byte() % 21 - 3};
    const int column = static_cast<std::int32_t>(in.Long());
    return {column, static_cast<std::int32_t>(in.Long())};
}

// Shift, Alt and Ctrl from the low three bits.
plat::TShiftState ReadModifiers(std::uint8_t bits)
{
    return (bits & 1 ? plat::ssShift : 0u) | (bits & 2 ? plat::ssAlt : 0u) | (bits & 4 ? plat::ssCtrl : 0u);
}

// A key: typed (pressed and released), pressed only (again: the keyboard's repeat) or released only.
std::string KeyEvent(plimsa_test::CheckedGame& game, ByteReader& in)
{
    TKeyPress key = Keys[in.Byte() % KeyCount];
    const std::uint8_t how = in.Byte();
    key.Shift = ReadModifiers(how);
    switch (how >> 3 & 3) {
    case 2:
        return game.KeyDown(key);
    case 3:
        return game.KeyUp(key);
    default: {
        std::string message = game.KeyDown(key);
        return message.empty() ? game.KeyUp(key) : message;
    }
    }
}

// A press of any button, with any modifiers, as the first, second or third of a quick series.
std::string PressEvent(plimsa_test::CheckedGame& game, ByteReader& in)
{
    const auto [x, y] = ReadPixel(in);
    const std::uint8_t how = in.Byte();
    const auto button = static_cast<plat::TMouseButton>(how % 3);
    return game.Press(x, y, button, ReadModifiers(how >> 2), (how >> 5) % 3 + 1);
}

std::string NewGame(plimsa_test::CheckedGame& game, int setting)
{
    setting %= SettingCount;
    return game.NewGame(setting / 6, setting / 2 % 3, setting % 2);
}

// The window's controls that a back end can report the focus on: those that take it, the board, and none.
plat::TControl* FocusTarget(TFormPlimsa& form, std::uint8_t choice)
{
    plat::TControl* const targets[] = {form.ButtonBegin,    form.ButtonClose,    form.ButtonPick, form.RadioGroupSize,
                                       form.RadioGroupMark, form.RadioGroupIkko, form.Image,      nullptr};
    return targets[choice % 8];
}

// What a player does with the mouse or the keyboard reaches only an active window: it is activated first, as a
// click on it would.
std::string Activated(plimsa_test::CheckedGame& game) { return game.WindowActive() ? std::string() : game.Activate(); }

// One event from the next bytes: most often a key or a press.
std::string NextEvent(plimsa_test::CheckedGame& game, ByteReader& in)
{
    TFormPlimsa& form = game.Form();
    const int op = in.Byte() % 32;
    // What only the window's own machinery or a screen reader sends reaches it active or not.
    switch (op) {
    case 0:
        return game.Deactivate();
    case 1:
        return game.Activate();
    case 2:
        return game.FocusChanged(nullptr);
    case 3:
        return game.Resize(in.Word() % 1024, in.Word() % 1024);
    case 4:
        return game.ChangeRatio(Ratios[in.Byte() % 8]);
    case 5:
    case 6:
        return game.PressCell(ReadPlace(in));
    case 7:
        return game.CloseBox();
    default:
        break;
    }
    if (std::string message = Activated(game); !message.empty())
        return message;
    switch (op) {
    case 8:
        return game.FocusChanged(FocusTarget(form, in.Byte()));
    case 9:
        return game.Click(*form.ButtonBegin);
    case 10:
        return game.Click(*form.ButtonClose);
    case 11:
    case 12:
        return game.Take();
    case 13: {
        const std::uint8_t which = in.Byte();
        plat::TRadioGroup* const groups[] = {form.RadioGroupSize, form.RadioGroupMark, form.RadioGroupIkko};
        return game.ChooseItem(*groups[which % 3], which / 3 % 5 - 1);
    }
    case 14:
        return NewGame(game, in.Byte());
    default:
        break;
    }
    if (op < 23)
        return PressEvent(game, in);
    return KeyEvent(game, in);
}

}  // namespace

// Input: four bytes seeding the deals, then the events. When the window is closed a new one opens, its deals seeded
// by the next four bytes, and the events go on there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    auto game = std::make_unique<plimsa_test::CheckedGame>(in.Long());
    std::string message = game->StartUp();
    while (message.empty() && !in.AtEnd()) {
        message = NextEvent(*game, in);
        if (message.empty() && game->Closed()) {
            game.reset();
            game = std::make_unique<plimsa_test::CheckedGame>(in.Long());
            message = game->StartUp();
        }
    }
    if (!message.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", message.c_str());
        std::abort();
    }
    return 0;
}
