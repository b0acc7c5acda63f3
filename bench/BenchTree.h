#pragma once
#include <cstdint>
#include <string>

// Generates the benchmark's tree: `directories` directories in two levels (one top
// folder per 50 of them) holding `files` files between them, of which every
// `matchEvery`-th has a name that some category takes (0: none does). The same shape
// always gives the same names. Matching files hold 16 bytes, the others none.
struct BenchTreeShape {
    int files = 200000;
    int directories = 2000;
    int matchEvery = 0;
};

struct BenchTreeCounts {
    std::int64_t files = 0;
    std::int64_t matching = 0;
    std::int64_t matchingBytes = 0;
};

inline constexpr int BenchMatchingFileSize = 16;

// Throws when a generated name is taken or spared against what the generator meant: the
// tree's matching count is the rule's, not only the generator's intent.
BenchTreeCounts makeBenchTree(const std::string& root, const BenchTreeShape& shape);

// Puts back the matching files of a tree made with the same shape, after a sweep took
// them: a fresh copy at a tenth of the cost. Each must be missing (O_EXCL), so a tool
// that left one fails here. Gives how many it made.
std::int64_t restoreBenchTree(const std::string& root, const BenchTreeShape& shape);

// Removes a whole tree made with this shape, by the names it was made with: quicker than
// a walk, and it leaves the temporary folder empty for its owner to remove.
void removeBenchTree(const std::string& root, const BenchTreeShape& shape);
