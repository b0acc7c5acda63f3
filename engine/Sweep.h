#pragma once
#include <string>
#include <string_view>

#include "engine/Categories.h"
#include "engine/RunTotals.h"
#include "engine/SweepOutputs.h"
#include "platform/DirectoryWalk.h"
#include "platform/DriveServices.h"

namespace engine {

// The drive sweep: walks a tree depth first, removes each file that check() accepts,
// reports it, and keeps the totals that the caller owns.
class Sweep {
public:
    Sweep(const CategorySelection& selection, SweepOutputs& outputs, RunTotals& totals);

    // Sweeps root (a directory path ending with the separator: "C:\" on Windows, a mount
    // path with "/" on Linux) and every directory below it. Each subdirectory is swept
    // at once, before the entries that follow it in its parent's listing; the summary
    // goes to the report status at the end of every directory's pass. When the outputs
    // ask for a stop, the sweep ends before the next entry, with the summary.
    void scan(const std::string& root);

    // Sweeps `drive` as a drive list showed it: its root, as scan does, once the opened
    // root has proved to be that same drive (the same file system, reached at that path;
    // the same volume behind the letter). No drive, one whose identity was not known when
    // it was listed, a root that now leads elsewhere or that cannot be listed: the summary
    // alone, nothing removed.
    void scanDrive(const platform::ListedDrive& drive);
    // The same for drive `letter` ('A' to 'Z'; lower case counts as upper) as the drive
    // services give it now: the root checked against what the letter names at this moment.
    void scanDrive(char letter);

private:
    void walk(const std::string& root, const platform::DriveIdentity& expected);
    // Removes the entry just listed from the current directory, by its exact name;
    // lists and counts it when it went.
    void kill(const platform::DirEntry& entry);
    void considerFile(const platform::DirEntry& entry);
    void writeSummary();

    const CategorySelection& m_selection;
    SweepOutputs& m_outputs;
    RunTotals& m_totals;
    platform::DirectoryWalk m_walk;
    std::string m_text;    // each text handed to the outputs, which copy what they keep
};

} // namespace engine
