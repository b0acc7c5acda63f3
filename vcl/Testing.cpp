/*
 * Keeps the two test hooks in function-local statics, made at first use, so setting or asking one
 * works at any moment.
 */
#include "vcl/Testing.h"

namespace vcl::testing {

namespace {
BoxHook& boxHook()
{
    static BoxHook hook;
    return hook;
}

ProcessEndHook& endHook()
{
    static ProcessEndHook hook;
    return hook;
}
} // namespace

void setBoxHook(BoxHook hook)
{
    boxHook() = std::move(hook);
}

void setProcessEndHook(ProcessEndHook hook)
{
    endHook() = std::move(hook);
}

std::optional<TModalResult> detail::askBoxHook(const ShownBox& box)
{
    const BoxHook& hook = boxHook();
    // An empty hook counts as no answer.
    return hook ? hook(box) : std::nullopt;
}

const ProcessEndHook& detail::processEndHook()
{
    return endHook();
}

} // namespace vcl::testing
