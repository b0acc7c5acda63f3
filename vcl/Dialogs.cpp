#include "vcl/Dialogs.h"

#include "vcl/Peer.h"

namespace {

std::optional<TModalResult> nextAnswer;
std::optional<vcl::testing::ShownBox> lastBox;

} // namespace

namespace vcl::testing {

void setNextAnswer(TModalResult answer)
{
    nextAnswer = answer;
}

std::optional<ShownBox> takeLastBox()
{
    auto box = lastBox;
    lastBox.reset();
    return box;
}

namespace detail {

std::optional<TModalResult> answerFromHook(bool error, const std::string& caption, const std::string& text)
{
    lastBox = ShownBox{error, caption, text};
    auto answer = nextAnswer;
    nextAnswer.reset();
    return answer;
}

} // namespace detail
} // namespace vcl::testing

int WarningYesNo(const std::string& caption, const std::string& text)
{
    if (auto answer = vcl::testing::detail::answerFromHook(false, caption, text))
        return *answer;
    return vcl::backend().warningYesNo(caption, text);
}
