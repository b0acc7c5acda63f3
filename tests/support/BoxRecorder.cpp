/*
 * Keeps the waiting answers and the boxes seen in file-wide state, filled by one hook that is
 * installed on first use and then stays. The hook notes each box both as the last one and in the
 * list, then takes the front answer off the queue. With no answer left it returns an empty
 * optional.
 */
#include "BoxRecorder.h"

#include <deque>

namespace box_recorder {

namespace {

std::deque<TModalResult> nextAnswers;
std::optional<vcl::testing::ShownBox> lastBox;
std::vector<vcl::testing::ShownBox> boxes;

void ensureInPlace()
{
    static bool inPlace = false;
    if (inPlace)
        return;
    inPlace = true;
    vcl::testing::setBoxHook([](const vcl::testing::ShownBox& box) {
        lastBox = box;
        boxes.push_back(box);
        std::optional<TModalResult> answer;
        if (!nextAnswers.empty()) {
            answer = nextAnswers.front();
            nextAnswers.pop_front();
        }
        return answer;
    });
}

} // namespace

void setNextAnswer(TModalResult answer)
{
    setNextAnswers({answer});
}

void setNextAnswers(const std::vector<TModalResult>& answers)
{
    ensureInPlace();
    nextAnswers.assign(answers.begin(), answers.end());
}

std::size_t answersLeft()
{
    return nextAnswers.size();
}

std::optional<vcl::testing::ShownBox> takeLastBox()
{
    ensureInPlace();
    auto box = lastBox;
    lastBox.reset();
    return box;
}

// Empties only the list; the box kept for takeLastBox stays, and that call in turn leaves the list
// alone.
std::vector<vcl::testing::ShownBox> takeBoxes()
{
    ensureInPlace();
    std::vector<vcl::testing::ShownBox> taken;
    taken.swap(boxes);
    return taken;
}

} // namespace box_recorder
