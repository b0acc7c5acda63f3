#pragma once
// Stands in for the user at the message boxes: from its first use on, it notes every box
// the program shows or is about to show, and answers the next one when told to, so that
// the box never reaches the screen.
#include "vcl/Testing.h"

#include <optional>
#include <vector>

namespace box_recorder {

// The next box is answered at once with `answer` (one answer, for the next box only).
void setNextAnswer(TModalResult answer);
// The next boxes are answered with these, in order, one each; the boxes after them are
// shown. Replaces what answers were left; empty: none.
void setNextAnswers(const std::vector<TModalResult>& answers);
// How many of those answers no box has taken yet.
std::size_t answersLeft();

// The last box shown or answered since the previous call (empty if none).
std::optional<vcl::testing::ShownBox> takeLastBox();
// Every box shown or answered since the previous call of this one, in order.
std::vector<vcl::testing::ShownBox> takeBoxes();

} // namespace box_recorder
