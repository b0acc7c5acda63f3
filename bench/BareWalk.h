#pragma once
#include <cstdint>
#include <string>

// The limit the sweep is measured against: the least a depth-first pass can do over
// Linux's interface and still find, by the same first-dot rule and the same sixteen
// rows, every file the sweep would remove. No outputs, no checks beyond what the work
// itself needs, no care for links swapped in or descriptors running short.
enum class BareMode {
    Walk,           // list and test names only, counting the matches
    Remove,         // unlinkat each match
    RemoveWithSize, // fstatat each match for its size first, as a sweep must
};

struct BareResult {
    std::int64_t files = 0;   // regular files and links seen (those removed included)
    std::int64_t matched = 0; // matching ones: removed, in the removing modes
    std::int64_t bytes = 0;   // their sizes, with RemoveWithSize
};

BareResult bareWalk(const std::string& root, BareMode mode);
