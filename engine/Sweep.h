#pragma once
#include <string>
#include <string_view>

#include "engine/Categories.h"
#include "engine/CategorySnapshot.h"
#include "engine/RunTotals.h"
#include "engine/SweepOutputs.h"
#include "engine/SweepTexts.h"
#include "platform/DirectoryWalk.h"
#include "platform/DriveServices.h"

namespace engine {

// The drive sweep: walks a tree, removes each file that check() accepts, reports it, and
// keeps the totals that the caller owns. The selection is read once, when a sweep begins.
// The outputs and the totals are used only on the thread that calls scan.
class Sweep {
public:
    Sweep(const CategorySelection& selection, SweepOutputs& outputs, RunTotals& totals);

    // How many threads walk. 0, the default, chooses: one per core up to MaxThreads, and
    // one where more cannot help (see DirectoryWalk::gainsFromThreads).
    // With one, the walk is depth first: each subdirectory is swept at once, before the
    // entries that follow it in its parent's listing, and the summary goes to the report
    // status at the end of every directory's pass. With more, the walk begins so too, and
    // the workers take over at the first directory with entries after it (where a
    // second thread has work); from there the lines come in another order and the
    // summary goes at the screen's pace. Lines, totals and the last summary are those of
    // the single thread's walk.
    void setThreads(std::size_t threads) { m_threads = threads; }
    static constexpr std::size_t MaxThreads = 16;

    // Sweeps root (a directory path ending with the separator: "C:\" on Windows, a mount
    // path with "/" on Linux) and every directory below it. When the outputs ask for a
    // stop, the sweep ends before the next entry (on every thread), with the summary.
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
    std::size_t threadsFor(const platform::DirectoryWalk& root) const;
    // Walks on this thread. With `shared`, stops at the first directory that has entries
    // listed after it, leaving it there for the workers: true then.
    bool walkAlone(platform::DirEntry* shared);
    // Removes the entry just listed from the current directory, by its exact name;
    // lists and counts it when it went.
    void kill(const platform::DirEntry& entry);
    void considerFile(const platform::DirEntry& entry);
    void writeSummary();

    const CategorySelection& m_selection;
    CategorySnapshot m_chosen; // m_selection as it was when the sweep began
    SweepOutputs& m_outputs;
    RunTotals& m_totals;
    std::size_t m_threads = 0;
    platform::DirectoryWalk m_walk;
    ReportLineWriter m_lines;
    std::string m_text; // each text handed to the outputs, which copy what they keep
};

} // namespace engine
