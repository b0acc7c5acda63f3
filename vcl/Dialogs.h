#pragma once
// The warning message box: caption, text, warning icon, "&Yes" (default, Enter) and
// "&No" (Escape). Returns mrYes or mrNo.
#include "vcl/Types.h"

#include <optional>
#include <string>

int WarningYesNo(const std::string& caption, const std::string& text);

namespace vcl::testing {

// A box shown while an answer is set is not put on the screen: it is recorded and
// answered at once with that answer (one answer, used by the next box only).
void setNextAnswer(TModalResult answer);

struct ShownBox {
    bool error = false;  // the error box, else the warning box
    std::string caption;
    std::string text;
};
// The last box shown or answered since the previous call (empty if none).
std::optional<ShownBox> takeLastBox();

namespace detail {
// Records the box; returns the answer set by setNextAnswer, if any (and clears it).
std::optional<TModalResult> answerFromHook(bool error, const std::string& caption, const std::string& text);
} // namespace detail

} // namespace vcl::testing
