// The dialog keyboard rules.
#include "platform/keyboard.h"

namespace plat {

char AcceleratorOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return static_cast<char>(c - U'a' + 'A');
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))
        return static_cast<char>(c);
    return 0;
}

namespace {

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

// +1 for the arrows that go forward (right, down), -1 for those that go back, 0 for any other key.
int ArrowStep(TKey key)
{
    switch (key) {
    case TKey::Right:
    case TKey::Down:
        return 1;
    case TKey::Left:
    case TKey::Up:
        return -1;
    default:
        return 0;
    }
}

// An arrow in a radio group checks the next or previous item round the group; from no checked item, forward
// starts at the first and back at the last.
TKeyAction RadioArrow(const TDialogControl& group, int index, int step)
{
    const int count = group.Items;
    const int from = group.ItemIndex >= 0 && group.ItemIndex < count ? group.ItemIndex : (step > 0 ? count - 1 : 0);
    return {TKeyAction::Kind::Check, index, (from + step + count) % count};
}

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

    if (focused < 0 || focused >= static_cast<int>(ring.size()) || alt)
        return {};
    const TDialogControl& control = ring[static_cast<std::size_t>(focused)];
    const int step = ArrowStep(key.Key);
    if (control.Items > 0)
        return step != 0 ? RadioArrow(control, focused, step) : TKeyAction{};
    if (!control.IsButton)
        return {};
    if (step != 0)
        return Focus(Step(ring, focused, step, [](const TDialogControl&) { return true; }));
    if (key.Key == TKey::Space || key.Key == TKey::Enter)
        return ctrl ? TKeyAction{} : TKeyAction{TKeyAction::Kind::Click, focused};
    return {};
}

bool IsPartKey(const TKeyPress& key) { return key.Key == TKey::F6 && !(key.Shift & (ssAlt | ssCtrl)); }

TGridKeyAction GridKey(const TKeyPress& key)
{
    using Kind = TGridKeyAction::Kind;
    if (key.Shift & ssAlt)
        return {};
    switch (key.Key) {
    case TKey::Left:
        return {Kind::Move, -1, 0};
    case TKey::Right:
        return {Kind::Move, 1, 0};
    case TKey::Up:
        return {Kind::Move, 0, -1};
    case TKey::Down:
        return {Kind::Move, 0, 1};
    case TKey::Space:
    case TKey::Enter:
        return key.Shift & ssCtrl ? TGridKeyAction{} : TGridKeyAction{Kind::Press};
    default:
        return {};
    }
}

}  // namespace plat
