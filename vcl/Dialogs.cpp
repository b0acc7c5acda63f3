/*
 * Asks a yes/no question, trying the test hook before the back end's real box.
 */
#include "vcl/Dialogs.h"

#include "vcl/Peer.h"
#include "vcl/Testing.h"

int WarningYesNo(const std::string& caption, const std::string& text)
{
    if (auto answer = vcl::testing::detail::askBoxHook({false, caption, text}))
        return *answer;
    return vcl::backend().warningYesNo(caption, text);
}
