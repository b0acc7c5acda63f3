/*
 * Asks a yes/no warning, letting a test hook answer before the back end; a default other than mrNo
 * counts as mrYes.
 */
#include "vcl/Dialogs.h"

#include "vcl/Peer.h"
#include "vcl/Testing.h"

int WarningYesNo(const std::string& caption, const std::string& text, TModalResult defaultButton)
{
    defaultButton = defaultButton == mrNo ? mrNo : mrYes;
    if (auto answer = vcl::testing::detail::askBoxHook({false, caption, text, defaultButton}))
        return *answer;
    return vcl::backend().warningYesNo(caption, text, defaultButton);
}
