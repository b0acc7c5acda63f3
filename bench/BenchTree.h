#pragma once
#include <cstdint>
#include <string>

// Generates the benchmark's tree: `directories` directories in two levels (one top
// folder per 50 of them) holding `files` files between them, of which every
// `matchEvery`-th has a name that some category takes (0: none does).
struct BenchTreeShape {
    int files = 200000;
    int directories = 2000;
    int matchEvery = 0;
};

struct BenchTreeCounts {
    std::int64_t files = 0;
    std::int64_t matching = 0;
};

BenchTreeCounts makeBenchTree(const std::string& root, const BenchTreeShape& shape);
