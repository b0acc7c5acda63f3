/*
 * Reports whether the process currently has root's user ID.
 */
#include "platform/Elevation.h"

#include <unistd.h>

namespace platform {

bool systemRunsElevated()
{
    // The effective ID counts, so a set-user-ID root program qualifies.
    return geteuid() == 0;
}

} // namespace platform
