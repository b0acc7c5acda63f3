#pragma once
#include "platform/DirectoryWalk.h"

namespace platform::detail {

// The test hook as the back ends see it; empty in the program.
testing::BeforeEnterHook& beforeEnterHook();

// True when the walk may go on into directoryPath.
inline bool allowEnter(const std::string& directoryPath)
{
    auto& hook = beforeEnterHook();
    return !hook || hook(directoryPath);
}

testing::RemovalHook& removalHook();

inline void removalUnderWay(const std::string& directoryPath, std::string_view name)
{
    if (auto& hook = removalHook())
        hook(directoryPath, name);
}

} // namespace platform::detail
