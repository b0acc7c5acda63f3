#pragma once
// The hooks through which tests steer this module. The program sets none: every message
// box it asks for is shown, and the process ends when the system ends it. What fills them
// (a recorder of boxes that can answer them) lives with the tests, in tests/support/.
#include "vcl/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace vcl::testing {

// A message box about to be shown: the error box or the warning (Yes/No) box.
struct ShownBox {
    bool error = false;
    std::string caption;
    std::string text;
    TModalResult defaultButton = mrNone; // the warning box's: mrYes or mrNo
};

// Asked before every message box; an answer makes the box stay off the screen and the
// call return that answer at once. Without one the box is shown.
using BoxHook = std::function<std::optional<TModalResult>(const ShownBox& box)>;
void setBoxHook(BoxHook hook);

// Win32: called instead of ending the process when the session ends (WM_ENDSESSION) in
// the middle of busy work, after the save; the system would end it any moment after.
using ProcessEndHook = std::function<void()>;
void setProcessEndHook(ProcessEndHook hook);

// How this module's own sources ask the hooks; nothing when none is set.
namespace detail {
std::optional<TModalResult> askBoxHook(const ShownBox& box);
const ProcessEndHook& processEndHook();
} // namespace detail

} // namespace vcl::testing
