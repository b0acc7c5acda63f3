#pragma once
// Stands in for the user at the message boxes: from its first use on, it notes every box
// the program shows or is about to show, and answers the next one when told to, so that
// the box never reaches the screen.
#include "vcl/Testing.h"

#include <optional>

namespace box_recorder {

// The next box is answered at once with `answer` (one answer, for the next box only).
void setNextAnswer(TModalResult answer);

// The last box shown or answered since the previous call (empty if none).
std::optional<vcl::testing::ShownBox> takeLastBox();

} // namespace box_recorder
