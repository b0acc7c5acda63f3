#pragma once
#include <cstddef>

#include "engine/Categories.h"
#include "engine/RunTotals.h"
#include "engine/SweepOutputs.h"
#include "platform/DirectoryWalk.h"

namespace engine {

// The sweep spread over worker threads. Each worker walks with a walk of its own, its
// directories opened relative to their parent's (a directory handed from one worker to
// another goes open, checked as entering it checks); a worker whose work runs out takes
// a directory that another has listed but not reached. The workers test and remove; the
// calling thread alone writes to the outputs and the totals, from the lines the workers
// hand it, and keeps the windows alive meanwhile. What comes out is what the single
// thread's walk gives: the same lines (in another order), totals and summary.
class ParallelSweep {
public:
    // `chosen` is read from every worker: a snapshot, never the check boxes.
    ParallelSweep(const CategorySelection& chosen, SweepOutputs& outputs, RunTotals& totals);

    // Sweeps what is left of the walk `root`, opened and checked by the caller, with
    // `threads` workers (at least 2), beginning with `first`, the directory that
    // root.next() has just listed, and writes the summary with the final totals at the
    // end. In between, the summary goes to the report status at the screen's pace, as a
    // heartbeat.
    void run(platform::DirectoryWalk& root, std::size_t threads, const platform::DirEntry& first);

private:
    const CategorySelection& m_chosen;
    SweepOutputs& m_outputs;
    RunTotals& m_totals;
};

} // namespace engine
