// The sweep on worker threads against the single thread's, over the same hostile trees:
// the same report lines, the same summary, the same totals and the same files left.
#include "SweepFixture.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/Testing.h"

namespace {

// Every entry left under a tree, relative, directories ending with "/": listed by the
// walk, which never follows a link.
std::set<std::string> entriesLeft(const TempTree& tree)
{
    std::set<std::string> left;
    platform::DirectoryWalk walk;
    if (!walk.open(tree.root()))
        return left;
    const std::size_t rootLength = walk.path().size();
    platform::DirEntry entry;
    for (;;) {
        if (!walk.next(entry)) {
            if (!walk.leave())
                break;
            continue;
        }
        std::string relative = walk.path().substr(rootLength) + std::string(entry.name);
        if (entry.kind == platform::EntryKind::Directory) {
            left.insert(relative + "/");
            walk.enter(entry);
        } else {
            left.insert(relative);
        }
    }
    return left;
}

struct Outcome {
    std::vector<std::string> lines; // sorted, the root's path cut to "<root>"
    std::string status;
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    std::set<std::string> left;
    std::set<std::string> outsideLeft;
};

// A hostile tree, made in `tree` with `outside` as what lies beyond it; `during` is set
// as the walk's hooks for the sweep.
struct Shape {
    const char* label;
    std::function<void(TempTree& tree, TempTree& outside)> make;
    std::function<void(TempTree& tree, TempTree& outside)> arm; // hooks and faults; may be empty
};

std::vector<Shape> hostileShapes()
{
    const std::vector<std::string> files{"a.tmp", "keep.dat", "b.bak", "readme.txt", "x.tar.bak", "win386.swp"};
    auto broad = [files](TempTree& tree, const std::string& under, int width, int depth) {
        std::function<void(const std::string&, int)> grow = [&](const std::string& at, int level) {
            for (int i = 0; i < width; ++i) {
                std::string dir = at + "d" + std::to_string(i) + "/";
                tree.makeDir(dir);
                for (std::size_t f = 0; f < files.size(); ++f)
                    tree.makeFile(dir + files[f], static_cast<std::uint64_t>(i * 7 + level + f));
                if (level + 1 < depth)
                    grow(dir, level + 1);
            }
        };
        grow(under, 0);
    };
    std::vector<Shape> shapes;
    shapes.push_back({"BroadAndNested", [=](TempTree& tree, TempTree&) { broad(tree, "", 6, 3); }, {}});
    shapes.push_back({"AllUnderOneFolderWithBreadthBelow",
                      [=](TempTree& tree, TempTree&) {
                          tree.makeChain("", 3, "only", {"top.tmp"});
                          broad(tree, "only/only/only/", 8, 2);
                      },
                      {}});
    shapes.push_back({"DeepChainsWithBranches",
                      [=](TempTree& tree, TempTree&) {
                          std::string fork;
                          for (int i = 0; i < 30; ++i)
                              fork += "p/";
                          tree.makeChain("", 30, "p", {"up.tmp", "keep.dat"});
                          for (const char* branch : {"d", "e", "f"})
                              tree.makeChain(fork, 120, branch, {"x.tmp", "keep.dat", "y.old"});
                      },
                      {}});
    shapes.push_back({"LinksToOutside",
                      [=](TempTree& tree, TempTree& outside) {
                          outside.makeFile("victim.tmp", 1);
                          outside.makeDir("deep");
                          outside.makeFile("deep/victim.bak", 2);
                          outside.makeFile("target.dat", 9);
                          broad(tree, "", 3, 2);
                          tree.makeSymlink(outside.root(), "portal");
                          tree.makeSymlink(outside.root(), "d1/portal.bak");
                          tree.makeSymlink(outside.path("target.dat"), "d0/link.tmp");
                          tree.makeSymlink(".", "d2/self");
                          tree.makeSymlink(tree.root(), "d2/d0/up");
                      },
                      {}});
    shapes.push_back({"DirectoriesSwappedForLinksMidWalk",
                      [=](TempTree& tree, TempTree& outside) {
                          outside.makeFile("victim.tmp");
                          broad(tree, "", 4, 2);
                      },
                      [](TempTree& tree, TempTree& outside) {
                          // Each "d1" below the top, and the top's "d3", becomes a link to
                          // outside between its listing and its descent.
                          auto swapped = std::make_shared<std::set<std::string>>();
                          auto lock = std::make_shared<std::mutex>();
                          platform::testing::setBeforeEnterHook(
                              [&tree, &outside, swapped, lock](const std::string& directory) {
                                  for (const std::string relative : {"d3", "d0/d1", "d2/d1"}) {
                                      if (directory != tree.path(relative + "/"))
                                          continue;
                                      std::lock_guard guard(*lock);
                                      if (swapped->insert(relative).second) {
                                          tree.rename(relative, relative + ".moved");
                                          tree.makeSymlink(outside.root(), relative);
                                      }
                                  }
                                  return true;
                              });
                      }});
    shapes.push_back({"FailedRemovals", [=](TempTree& tree, TempTree&) { broad(tree, "", 3, 2); }, {}});
    return shapes;
}

class ParallelSweepTest : public SweepTest {
protected:
    Outcome sweepShape(const Shape& shape, std::size_t count)
    {
        TempTree here, beyond;
        shape.make(here, beyond);
        if (shape.arm)
            shape.arm(here, beyond);
        // The failed removals: files that stay whatever the sweep does.
        std::vector<std::unique_ptr<UnremovableFile>> stuck;
        if (std::string(shape.label) == "FailedRemovals")
            for (const char* relative : {"d0/a.tmp", "d1/d2/b.bak", "d2/readme.txt"})
                stuck.push_back(std::make_unique<UnremovableFile>(here, relative));
        for (const auto& file : stuck)
            if (!file->available())
                skipped = file->reason();
        RecordedOutputs recorded;
        engine::RunTotals runTotals;
        {
            engine::Sweep sweep(selection, recorded, runTotals);
            sweep.setThreads(count);
            DescriptorLimit limit(64);
            guardedScan(sweep, here.root());
        }
        stuck.clear();
        platform::testing::setBeforeEnterHook({});
        Outcome outcome;
        for (const std::string& line : recorded.lines)
            outcome.lines.push_back(relativeLine(line, here.root()));
        std::sort(outcome.lines.begin(), outcome.lines.end());
        outcome.status = recorded.status;
        outcome.count = runTotals.DeletedCount;
        outcome.bytes = runTotals.DeletedBytes;
        outcome.left = entriesLeft(here);
        outcome.outsideLeft = entriesLeft(beyond);
        return outcome;
    }

    // A line of a tree at `root` as the same line of a tree anywhere: the path below the
    // root and what follows the padding, which hangs on the root's length. The line must
    // be what the texts make of that path and size.
    static std::string relativeLine(const std::string& line, const std::string& root)
    {
        EXPECT_EQ(line.rfind(root, 0), 0u) << line;
        std::size_t end = line.rfind(" bytes");
        std::size_t number = line.rfind(' ', end - 1) + 1;
        std::size_t pathEnd = line.find_last_not_of(' ', number - 1) + 1;
        EXPECT_EQ(line, engine::reportLine(line.substr(0, pathEnd), std::stoll(line.substr(number, end - number))));
        return "<root>" + line.substr(root.size(), pathEnd - root.size()) + " " + line.substr(number);
    }

    std::string skipped;
};

TEST_F(ParallelSweepTest, SameLinesSummaryTotalsAndFilesLeftAsOneThread)
{
    for (const Shape& shape : hostileShapes()) {
        SCOPED_TRACE(shape.label);
        skipped.clear();
        Outcome alone = sweepShape(shape, 1);
        if (!skipped.empty()) {
            std::printf("%s skipped: %s\n", shape.label, skipped.c_str());
            continue;
        }
        EXPECT_GT(alone.count, 0);
        EXPECT_EQ(alone.status, engine::summaryText(alone.count, alone.bytes));
        for (std::size_t count : {2, 8}) {
            SCOPED_TRACE(count);
            Outcome spread = sweepShape(shape, count);
            EXPECT_EQ(spread.lines, alone.lines);
            EXPECT_EQ(spread.status, alone.status);
            EXPECT_EQ(spread.count, alone.count);
            EXPECT_EQ(spread.bytes, alone.bytes);
            EXPECT_EQ(spread.left, alone.left);
            EXPECT_EQ(spread.outsideLeft, alone.outsideLeft);
        }
    }
}

TEST_F(ParallelSweepTest, WorkIsSharedBelowTheTopLevel)
{
    // All files under one folder, three levels down, with breadth below it: more than one
    // worker removes. (A worker that runs out takes what another has listed.)
    tree.makeChain("", 3, "only", {});
    for (int d = 0; d < 64; ++d) {
        tree.makeDir("only/only/only/d" + std::to_string(d));
        for (int f = 0; f < 20; ++f)
            tree.makeFile("only/only/only/d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp");
    }
    std::mutex lock;
    std::set<std::thread::id> removers;
    platform::testing::setRemovalHook([&](const std::string&, std::string_view) {
        std::lock_guard guard(lock);
        removers.insert(std::this_thread::get_id());
        // Slow enough that the others, once started, find work left.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    threads = 4;
    sweep();
    EXPECT_EQ(totals.DeletedCount, 64 * 20);
    EXPECT_GT(removers.size(), 1u);
    EXPECT_EQ(removers.count(std::this_thread::get_id()), 0u) << "the calling thread only writes the outputs";
}

TEST_F(ParallelSweepTest, OutputsComeOnTheCallingThreadOnly)
{
    for (int d = 0; d < 16; ++d) {
        tree.makeDir("d" + std::to_string(d));
        for (int f = 0; f < 10; ++f)
            tree.makeFile("d" + std::to_string(d) + "/f" + std::to_string(f) + ".bak", 1);
    }
    struct ThreadCheckingOutputs : RecordedOutputs {
        std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> elsewhere{0};
        void addReportLine(const std::string& line) override
        {
            elsewhere += std::this_thread::get_id() != caller;
            RecordedOutputs::addReportLine(line);
        }
        void setReportStatus(const std::string& text) override
        {
            elsewhere += std::this_thread::get_id() != caller;
            RecordedOutputs::setReportStatus(text);
        }
        void showProgress(const std::string& text) override
        {
            elsewhere += std::this_thread::get_id() != caller;
            RecordedOutputs::showProgress(text);
        }
    } checked;
    engine::Sweep sweep(selection, checked, totals);
    sweep.setThreads(8);
    guardedScan(sweep, tree.root());
    EXPECT_EQ(checked.elsewhere.load(), 0);
    EXPECT_EQ(checked.lines.size(), 160u);
    ASSERT_FALSE(checked.events.empty());
    EXPECT_EQ(checked.events.back().kind, RecordedOutputs::Event::Status);
    EXPECT_EQ(checked.events.back().text, engine::summaryText(160, 160));
    EXPECT_EQ(checked.progress, engine::progressText(160, 160));
}

TEST_F(ParallelSweepTest, FailingOutputStopsTheWorkersAndPassesOn)
{
    // The report that cannot take a line (memory gone): the error reaches the caller, as
    // the single thread's would, and no worker is left running.
    for (int d = 0; d < 8; ++d) {
        tree.makeDir("d" + std::to_string(d));
        for (int f = 0; f < 50; ++f)
            tree.makeFile("d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp");
    }
    struct FailingOutputs : RecordedOutputs {
        void addReportLine(const std::string&) override { throw std::runtime_error("report full"); }
    } failing;
    engine::Sweep sweep(selection, failing, totals);
    sweep.setThreads(4);
    EXPECT_THROW(guardedScan(sweep, tree.root()), std::runtime_error);
    EXPECT_EQ(totals.DeletedCount, 0);
}

} // namespace
