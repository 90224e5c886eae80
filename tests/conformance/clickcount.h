// Counting a form's button clicks where they arrive, for the conformance table's "expect clicks": a click whose
// handler raised leaves nothing else to see.
#pragma once

#include <map>
#include <string>

#include "platform/forms.h"

namespace conformance {

// From now on each button of form adds one to clicks[its name] whenever its click handler runs; the handler runs on
// as before. clicks must outlive the form's buttons.
inline void CountClicks(plat::TForm& form, std::map<std::string, int>& clicks)
{
    for (const auto& control : form.AllControls()) {
        if (control->Kind() != plat::TControlKind::Button)
            continue;
        auto& button = static_cast<plat::TButton&>(*control);
        button.OnClick = [&clicks, name = button.Name(), handler = button.OnClick](plat::TObject* sender) {
            ++clicks[name];
            handler(sender);
        };
    }
}

}  // namespace conformance
