#pragma once
#include <cstdint>

namespace engine {

// The totals of one run. 64-bit: a 5 GiB file counts as 5368709120 bytes, and no sum of
// a whole drive wraps. The launch handler zeroes them before each run; nothing else does.
struct RunTotals {
    std::int64_t DeletedCount = 0;
    std::int64_t DeletedBytes = 0;

    void reset()
    {
        DeletedCount = 0;
        DeletedBytes = 0;
    }
};

} // namespace engine
