#include "engine/Sweep.h"

#include "engine/ParallelSweep.h"
#include "engine/SweepTexts.h"
#include "platform/DriveServices.h"

#include <algorithm>
#include <thread>

namespace engine {

Sweep::Sweep(const CategorySelection& selection, SweepOutputs& outputs, RunTotals& totals)
    : m_selection(selection),
      m_outputs(outputs),
      m_totals(totals)
{
}

void Sweep::scan(const std::string& root)
{
    walk(root, platform::DriveIdentity{});
}

void Sweep::scanDrive(char letter)
{
    const platform::DriveServices& drives = platform::driveServices();
    std::string root = drives.driveRoot(letter);
    // No drive there: an empty root is no path to open (it would be taken for "/").
    if (root.empty()) {
        writeSummary();
        return;
    }
    walk(root, drives.driveIdentity(letter));
}

void Sweep::scanDrive(const platform::ListedDrive& drive)
{
    // What was not known when it was listed cannot be proved to be it now.
    if (drive.root.empty() || !drive.identity.known) {
        writeSummary();
        return;
    }
    walk(drive.root, drive.identity);
}

void Sweep::walk(const std::string& root, const platform::DriveIdentity& expected)
{
    // An unready drive, a root that cannot be listed or that is now another drive's still
    // gets its summary.
    if (!m_walk.open(root, expected)) {
        writeSummary();
        return;
    }
    m_chosen = CategorySnapshot(m_selection);
    std::size_t threads = threadsFor(m_walk);
    // The workers start where a second thread first finds work of its own: a tree with
    // no breadth, one folder of files say, is swept here at one thread's speed.
    platform::DirEntry shared;
    if (walkAlone(threads > 1 ? &shared : nullptr))
        ParallelSweep(m_chosen, m_outputs, m_totals).run(m_walk, threads, shared);
}

std::size_t Sweep::threadsFor(const platform::DirectoryWalk& root) const
{
    if (m_threads)
        return m_threads;
    if (!root.gainsFromThreads())
        return 1;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MaxThreads);
}

bool Sweep::walkAlone(platform::DirEntry* shared)
{
    platform::DirEntry entry;
    for (;;) {
        // The one point where a sweep may stop early: each removal is whole by now.
        if (m_outputs.stopRequested()) {
            writeSummary();
            return false;
        }
        if (!m_walk.next(entry)) {
            writeSummary();
            if (!m_walk.leave())
                return false;
            continue;
        }
        switch (entry.kind) {
        case platform::EntryKind::Directory:
            if (shared && m_walk.hasMoreListed()) {
                *shared = entry;
                return true;
            }
            // A directory that cannot be entered contributes nothing, but its pass, as
            // every directory's, ends with the summary.
            if (!m_walk.enter(entry))
                writeSummary();
            break;
        case platform::EntryKind::File: considerFile(entry); break;
        case platform::EntryKind::Other: break; // FIFOs, sockets and devices are never removed
        }
    }
}

void Sweep::considerFile(const platform::DirEntry& entry)
{
    if (takes(entry.name, m_chosen))
        kill(entry);
}

void Sweep::kill(const platform::DirEntry& entry)
{
    auto size = m_walk.removeFile(entry);
    if (!size)
        return; // not removed: neither listed nor counted
    auto bytes = static_cast<std::int64_t>(*size);
    m_outputs.addReportLine(m_lines.line(m_walk.path(), entry.name, bytes));
    m_totals.DeletedCount += 1;
    m_totals.DeletedBytes += bytes;
    writeProgressText(m_text, m_totals.DeletedCount, m_totals.DeletedBytes);
    m_outputs.showProgress(m_text);
}

void Sweep::writeSummary()
{
    writeSummaryText(m_text, m_totals.DeletedCount, m_totals.DeletedBytes);
    m_outputs.setReportStatus(m_text);
}

} // namespace engine
