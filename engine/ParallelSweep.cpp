#include "engine/ParallelSweep.h"

#include "engine/SweepTexts.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Lines travel to the calling thread in batches: one lock per batch, not per line. A
// batch goes when it is full or, so that progress stays recent, when its first line has
// waited this long.
constexpr std::size_t BatchLines = 256;
constexpr auto BatchAge = std::chrono::milliseconds(10);
// How often the calling thread writes the summary while the workers run: a frame.
constexpr auto Heartbeat = std::chrono::milliseconds(16);
// Batches waiting for the calling thread, per worker, before a worker waits: memory stays
// bounded however fast removals come.
constexpr std::size_t BatchesPerWorker = 4;
// Entries between two looks at the age of a worker's batch.
constexpr unsigned AgeCheckEvery = 1024;

struct Batch {
    std::string text;
    std::vector<std::size_t> ends;
    std::vector<std::int64_t> sizes;

    bool empty() const { return ends.empty(); }
    void clear()
    {
        text.clear();
        ends.clear();
        sizes.clear();
    }
};

class Crew {
public:
    Crew(const CategorySelection& chosen, std::size_t threads)
        : m_chosen(chosen),
          m_threads(threads)
    {
        // The directories queued hold a descriptor each, at most about one per worker
        // (a worker hands one off only while another waits); the rest is shared out.
        const std::size_t budget = platform::DirectoryWalk::openDirectoryBudget();
        const std::size_t queued = 2 * threads;
        m_openPerWalk = budget > queued ? (budget - queued) / threads : 0;
        m_openPerWalk = m_openPerWalk < 4 ? 4 : m_openPerWalk > 256 ? 256 : m_openPerWalk;
        m_batchLimit = BatchesPerWorker * threads;
    }

    void start(platform::DirectoryWalk& root, const platform::DirEntry& first)
    {
        m_first = &first;
        m_outstanding = 1; // the root's tree
        m_running = m_threads;
        for (std::size_t i = 0; i < m_threads; ++i) {
            try {
                m_workers.emplace_back([this, first = i == 0 ? &root : nullptr] { work(first); });
            } catch (...) {
                // The threads not made will not end: count them out, and stop the others.
                {
                    std::lock_guard lock(m_outMutex);
                    m_running -= m_threads - i;
                }
                abandon();
                join();
                throw;
            }
        }
    }

    // The calling thread's part until every worker has ended: lines to the report, the
    // totals, progress and the summary's heartbeat.
    void serve(SweepOutputs& outputs, RunTotals& totals)
    {
        std::vector<Batch> taken;
        std::string text;
        Clock::time_point lastSummary = Clock::now();
        for (;;) {
            bool over = false;
            {
                std::unique_lock lock(m_outMutex);
                m_batchReady.wait_for(lock, Heartbeat, [&] { return !m_batches.empty() || m_running == 0; });
                over = m_running == 0;
                while (!m_batches.empty()) {
                    taken.push_back(std::move(m_batches.front()));
                    m_batches.pop_front();
                }
            }
            m_roomForBatch.notify_all();
            for (Batch& batch : taken) {
                std::size_t from = 0;
                for (std::size_t i = 0; i < batch.ends.size(); ++i) {
                    text.assign(batch.text, from, batch.ends[i] - from);
                    from = batch.ends[i];
                    outputs.addReportLine(text);
                    totals.DeletedCount += 1;
                    totals.DeletedBytes += batch.sizes[i];
                }
                writeProgressText(text, totals.DeletedCount, totals.DeletedBytes);
                outputs.showProgress(text);
            }
            if (!taken.empty()) {
                std::lock_guard lock(m_outMutex);
                for (Batch& batch : taken) {
                    batch.clear();
                    m_spare.push_back(std::move(batch));
                }
                taken.clear();
            }
            if (over)
                return;
            // The outputs are asked on this thread alone; the workers stop between entries.
            if (!m_stop.load(std::memory_order_relaxed) && outputs.stopRequested())
                stop();
            Clock::time_point now = Clock::now();
            if (now - lastSummary >= Heartbeat) {
                writeSummaryText(text, totals.DeletedCount, totals.DeletedBytes);
                outputs.setReportStatus(text);
                lastSummary = now;
            }
        }
    }

    // The calling thread leaves (its outputs failed): the workers stop, what they still
    // hold is dropped.
    void abandon()
    {
        {
            std::lock_guard lock(m_outMutex);
            m_callerGone = true;
        }
        m_roomForBatch.notify_all();
        stop();
    }

    void join()
    {
        for (std::thread& worker : m_workers)
            if (worker.joinable())
                worker.join();
    }

    void rethrowFailure()
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    struct Worker {
        ReportLineWriter lines;
        Batch batch;
        Clock::time_point batchStart;
        unsigned sinceAgeCheck = 0;
    };

    // `first`: the root's walk, for the worker that goes on with it.
    void work(platform::DirectoryWalk* first)
    {
        try {
            Worker self;
            platform::DirectoryWalk own;
            platform::DirectoryWalk* walk = first;
            for (;;) {
                if (!walk) {
                    platform::DirectoryHandle directory;
                    if (!take(directory))
                        break;
                    // One that cannot be listed contributes nothing.
                    if (own.open(std::move(directory)))
                        walk = &own;
                }
                if (walk) {
                    walk->limitOpenDirectories(m_openPerWalk);
                    if (walk == first)
                        consider(*walk, *m_first, self);
                    sweepTree(*walk, self);
                    walk = nullptr;
                }
                if (!self.batch.empty())
                    send(self);
                finished();
            }
        } catch (...) {
            fail(std::current_exception());
        }
        {
            std::lock_guard lock(m_outMutex);
            --m_running;
        }
        m_batchReady.notify_one();
    }

    void sweepTree(platform::DirectoryWalk& walk, Worker& self)
    {
        platform::DirEntry entry;
        for (;;) {
            // Between two entries: where a sweep stops early.
            if (m_stop.load(std::memory_order_relaxed))
                return;
            if (!walk.next(entry)) {
                if (!walk.leave())
                    return;
                continue;
            }
            consider(walk, entry, self);
            if (++self.sinceAgeCheck >= AgeCheckEvery) {
                self.sinceAgeCheck = 0;
                if (!self.batch.empty() && Clock::now() - self.batchStart >= BatchAge)
                    send(self);
            }
        }
    }

    // One entry that `walk` has just listed.
    void consider(platform::DirectoryWalk& walk, const platform::DirEntry& entry, Worker& self)
    {
        switch (entry.kind) {
        case platform::EntryKind::Directory:
            if (hungry() && walk.hasMoreListed()) {
                platform::DirectoryHandle directory;
                // One that would not be entered contributes nothing, as in the walk.
                if (walk.handOff(entry, directory))
                    give(std::move(directory));
            } else {
                walk.enter(entry);
            }
            break;
        case platform::EntryKind::File:
            if (hungry()) {
                platform::DirectoryHandle directory;
                if (walk.handOffPending(directory))
                    give(std::move(directory));
            }
            if (takes(entry.name, m_chosen))
                remove(walk, entry, self);
            break;
        case platform::EntryKind::Other: break; // FIFOs, sockets and devices are never removed
        }
    }

    void remove(platform::DirectoryWalk& walk, const platform::DirEntry& entry, Worker& self)
    {
        auto size = walk.removeFile(entry);
        if (!size)
            return; // not removed: neither listed nor counted
        auto bytes = static_cast<std::int64_t>(*size);
        Batch& batch = self.batch;
        batch.text += self.lines.line(walk.path(), entry.name, bytes);
        batch.ends.push_back(batch.text.size());
        batch.sizes.push_back(bytes);
        Clock::time_point now = Clock::now();
        if (batch.ends.size() == 1)
            self.batchStart = now;
        else if (batch.ends.size() >= BatchLines || now - self.batchStart >= BatchAge)
            send(self);
    }

    // A worker waits for work, and another may hand it some.
    bool hungry() const { return m_idle.load(std::memory_order_relaxed) > m_queued.load(std::memory_order_relaxed); }

    void give(platform::DirectoryHandle directory)
    {
        {
            std::lock_guard lock(m_workMutex);
            m_work.push_back(std::move(directory));
            m_queued.fetch_add(1, std::memory_order_relaxed);
            ++m_outstanding;
        }
        m_workReady.notify_one();
    }

    bool take(platform::DirectoryHandle& directory)
    {
        std::unique_lock lock(m_workMutex);
        m_idle.fetch_add(1, std::memory_order_relaxed);
        m_workReady.wait(lock, [&] { return !m_work.empty() || m_outstanding == 0 || m_stop.load(); });
        m_idle.fetch_sub(1, std::memory_order_relaxed);
        if (m_work.empty() || m_stop.load())
            return false;
        directory = std::move(m_work.front());
        m_work.pop_front();
        m_queued.fetch_sub(1, std::memory_order_relaxed);
        return true;
    }

    void finished()
    {
        bool allDone;
        {
            std::lock_guard lock(m_workMutex);
            allDone = --m_outstanding == 0;
        }
        if (allDone)
            m_workReady.notify_all();
    }

    void send(Worker& self)
    {
        {
            std::unique_lock lock(m_outMutex);
            m_roomForBatch.wait(lock, [&] { return m_batches.size() < m_batchLimit || m_callerGone; });
            if (m_callerGone) {
                self.batch.clear();
                return;
            }
            m_batches.push_back(std::move(self.batch));
            self.batch = Batch();
            if (!m_spare.empty()) {
                self.batch = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        m_batchReady.notify_one();
    }

    void stop()
    {
        {
            std::lock_guard lock(m_workMutex);
            m_stop = true;
        }
        m_workReady.notify_all();
    }

    void fail(std::exception_ptr failure)
    {
        {
            std::lock_guard lock(m_outMutex);
            if (!m_failure)
                m_failure = failure;
        }
        stop();
    }

    const CategorySelection& m_chosen;
    const std::size_t m_threads;
    const platform::DirEntry* m_first = nullptr; // where the root's walk goes on
    std::size_t m_openPerWalk = 0;
    std::size_t m_batchLimit = 0;
    std::vector<std::thread> m_workers;
    std::atomic<bool> m_stop{false};

    // The directories handed off, and the trees not yet done (queued or being walked).
    std::mutex m_workMutex;
    std::condition_variable m_workReady;
    std::deque<platform::DirectoryHandle> m_work;
    std::size_t m_outstanding = 0;
    std::atomic<std::size_t> m_idle{0};
    std::atomic<std::size_t> m_queued{0};

    // The lines on their way to the calling thread.
    std::mutex m_outMutex;
    std::condition_variable m_batchReady;
    std::condition_variable m_roomForBatch;
    std::deque<Batch> m_batches;
    std::vector<Batch> m_spare;
    std::size_t m_running = 0;
    bool m_callerGone = false;
    std::exception_ptr m_failure;
};

} // namespace

ParallelSweep::ParallelSweep(const CategorySelection& chosen, SweepOutputs& outputs, RunTotals& totals)
    : m_chosen(chosen),
      m_outputs(outputs),
      m_totals(totals)
{
}

void ParallelSweep::run(platform::DirectoryWalk& root, std::size_t threads, const platform::DirEntry& first)
{
    std::string text;
    // Asked before any worker starts, so that a sweep asked to stop removes nothing.
    if (m_outputs.stopRequested()) {
        writeSummaryText(text, m_totals.DeletedCount, m_totals.DeletedBytes);
        m_outputs.setReportStatus(text);
        return;
    }
    Crew crew(m_chosen, threads < 2 ? 2 : threads);
    crew.start(root, first);
    try {
        crew.serve(m_outputs, m_totals);
    } catch (...) {
        crew.abandon();
        crew.join();
        throw;
    }
    crew.join();
    crew.rethrowFailure();
    writeSummaryText(text, m_totals.DeletedCount, m_totals.DeletedBytes);
    m_outputs.setReportStatus(text);
}

} // namespace engine
