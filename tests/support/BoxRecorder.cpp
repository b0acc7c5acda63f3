/*
 * Installs one hook at the first call of either public function, which copies each box into
 * `lastBox` and hands back the waiting answer, if there is one.
 */
#include "BoxRecorder.h"

namespace box_recorder {

namespace {

std::optional<TModalResult> nextAnswer;
std::optional<vcl::testing::ShownBox> lastBox;

void ensureInPlace()
{
    static bool inPlace = false;
    if (inPlace)
        return;
    inPlace = true;
    vcl::testing::setBoxHook([](const vcl::testing::ShownBox& box) {
        lastBox = box;
        // Copied out before the reset, so one answer serves one box.
        auto answer = nextAnswer;
        nextAnswer.reset();
        return answer;
    });
}

} // namespace

void setNextAnswer(TModalResult answer)
{
    ensureInPlace();
    nextAnswer = answer;
}

std::optional<vcl::testing::ShownBox> takeLastBox()
{
    ensureInPlace();
    auto box = lastBox;
    lastBox.reset();
    return box;
}

} // namespace box_recorder
