/*
 * Keeps the two directory walk hooks in function-local statics, built on first use; the accessors
 * return references, so a setter's move assignment replaces the stored hook itself.
 */
#include "platform/DirectoryWalkHooks.h"

namespace platform {

namespace detail {
testing::BeforeEnterHook& beforeEnterHook()
{
    static testing::BeforeEnterHook hook;
    return hook;
}
testing::RemovalHook& removalHook()
{
    static testing::RemovalHook hook;
    return hook;
}
} // namespace detail

void testing::setBeforeEnterHook(BeforeEnterHook hook)
{
    detail::beforeEnterHook() = std::move(hook);
}

void testing::setRemovalHook(RemovalHook hook)
{
    detail::removalHook() = std::move(hook);
}

} // namespace platform
