// The dialog keyboard rules.
#include "platform/keyboard.h"

namespace plat {

namespace {

// The accelerator a typed character stands for: an ASCII letter in upper case, or a digit; 0 for anything else.
char AcceleratorOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return static_cast<char>(c - U'a' + 'A');
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))
        return static_cast<char>(c);
    return 0;
}

// The next index from `from` in direction step (+1 or -1) round the ring whose entry passes `wanted`; -1 if none.
// From no focus (-1), forward starts before the first entry and backward after the last.
template <typename Pred>
int Step(const std::vector<TDialogControl>& ring, int from, int step, Pred wanted)
{
    const int count = static_cast<int>(ring.size());
    int i = from >= 0 ? from : (step > 0 ? count - 1 : 0);
    for (int n = 0; n < count; ++n) {
        i = (i + step + count) % count;
        if (wanted(ring[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

TKeyAction Focus(int target) { return target >= 0 ? TKeyAction{TKeyAction::Kind::Focus, target} : TKeyAction{}; }

}  // namespace

TKeyAction DialogKey(const std::vector<TDialogControl>& ring, int focused, const TKeyPress& key)
{
    const bool alt = key.Shift & ssAlt;
    const bool ctrl = key.Shift & ssCtrl;

    if (key.Key == TKey::Character) {
        const char letter = AcceleratorOf(key.Character);
        if (ctrl || letter == 0)
            return {};
        for (std::size_t i = 0; i < ring.size(); ++i)
            if (ring[i].IsButton && ring[i].Accelerator == letter)
                return {TKeyAction::Kind::Click, static_cast<int>(i)};
        return {};
    }

    if (key.Key == TKey::Tab) {
        if (alt || ctrl)
            return {};
        const int step = (key.Shift & ssShift) ? -1 : 1;
        return Focus(Step(ring, focused, step, [](const TDialogControl& c) { return c.TabStop; }));
    }

    const bool onButton = focused >= 0 && focused < static_cast<int>(ring.size()) &&
                          ring[static_cast<std::size_t>(focused)].IsButton;
    if (!onButton || alt)
        return {};
    switch (key.Key) {
    case TKey::Right:
    case TKey::Down:
        return Focus(Step(ring, focused, 1, [](const TDialogControl&) { return true; }));
    case TKey::Left:
    case TKey::Up:
        return Focus(Step(ring, focused, -1, [](const TDialogControl&) { return true; }));
    case TKey::Space:
    case TKey::Enter:
        return ctrl ? TKeyAction{} : TKeyAction{TKeyAction::Kind::Click, focused};
    default:
        return {};
    }
}

}  // namespace plat
