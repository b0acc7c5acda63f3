#include "platform/Elevation.h"

#include "platform/Testing.h"

namespace platform {

bool runsElevated()
{
    if (auto pretended = testing::detail::elevationInPlace())
        return *pretended;
    return systemRunsElevated();
}

} // namespace platform
