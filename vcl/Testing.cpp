/*
 * Keeps one hook for the whole process; setBoxHook replaces it, and askBoxHook gives nullopt while
 * it is empty.
 */
#include "vcl/Testing.h"

namespace vcl::testing {

namespace {
BoxHook& boxHook()
{
    static BoxHook hook;
    return hook;
}
} // namespace

void setBoxHook(BoxHook hook)
{
    boxHook() = std::move(hook);
}

std::optional<TModalResult> detail::askBoxHook(const ShownBox& box)
{
    const BoxHook& hook = boxHook();
    return hook ? hook(box) : std::nullopt;
}

} // namespace vcl::testing
