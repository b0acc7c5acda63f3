#pragma once
// The hook through which tests steer this module. The program sets none: every message
// box it asks for is shown. What fills it (a recorder of boxes that can answer them)
// lives with the tests, in tests/support/.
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
    TModalResult defaultButton = mrNone;  // the warning box's: mrYes or mrNo
};

// Asked before every message box; an answer makes the box stay off the screen and the
// call return that answer at once. Without one the box is shown.
using BoxHook = std::function<std::optional<TModalResult>(const ShownBox& box)>;
void setBoxHook(BoxHook hook);

// How this module's own sources ask the hook; nothing when none is set.
namespace detail {
std::optional<TModalResult> askBoxHook(const ShownBox& box);
} // namespace detail

} // namespace vcl::testing
