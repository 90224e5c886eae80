// Which native object shows which control: the one table by which a back end finds the widget, window or element of
// a control, and the control (and radio item) an event's native object belongs to.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/forms.h"

namespace plat {

// Native: the back end's handle of a shown control, compared by value (a widget pointer, a window handle, an
// element's number); None: the handle of nothing. A radio group's items have handles of their own, in the group's
// item order.
template <class Native, Native None = Native{}>
class TNativeControls {
public:
    void Add(const TControl& control, Native native) { shown_.push_back({&control, native, {}}); }

    // The next item of a group already added.
    void AddItem(const TControl& group, Native item)
    {
        if (Shown* shown = Find(group))
            shown->Items.push_back(item);
    }

    // The control's own handle; None for a control not shown.
    Native Of(const TControl& control) const
    {
        const Shown* shown = Find(control);
        return shown ? shown->Handle : None;
    }

    // A group's item by its index; None for an index the group does not have.
    Native ItemOf(const TControl& group, int index) const
    {
        const Shown* shown = Find(group);
        if (!shown || index < 0 || static_cast<std::size_t>(index) >= shown->Items.size())
            return None;
        return shown->Items[static_cast<std::size_t>(index)];
    }

    // The control a handle shows, or whose item it is; nullptr for a handle of no control.
    TControl* ControlOf(Native native) const
    {
        for (const Shown& shown : shown_)
            if (shown.Handle == native || IndexIn(shown, native) >= 0)
                return const_cast<TControl*>(shown.Control);
        return nullptr;
    }

    // The item a handle shows, by its index in its group; -1 for a handle of no item.
    int ItemIndexOf(Native native) const
    {
        for (const Shown& shown : shown_)
            if (const int index = IndexIn(shown, native); index >= 0)
                return index;
        return -1;
    }

    // Every control with its handle, in the order they were added (the form's design order).
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Shown& shown : shown_)
            visit(*const_cast<TControl*>(shown.Control), shown.Handle);
    }

    void Clear() { shown_.clear(); }

private:
    struct Shown {
        const TControl* Control;
        Native Handle;
        std::vector<Native> Items;
    };

    static int IndexIn(const Shown& shown, Native native)
    {
        for (std::size_t i = 0; i < shown.Items.size(); ++i)
            if (shown.Items[i] == native)
                return static_cast<int>(i);
        return -1;
    }

    Shown* Find(const TControl& control)
    {
        return const_cast<Shown*>(std::as_const(*this).Find(control));
    }

    const Shown* Find(const TControl& control) const
    {
        for (const Shown& shown : shown_)
            if (shown.Control == &control)
                return &shown;
        return nullptr;
    }

    std::vector<Shown> shown_;
};

}  // namespace plat
