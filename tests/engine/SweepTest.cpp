#include "SweepFixture.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest-spi.h>

#include "engine/SweepTexts.h"

#include "platform/Testing.h"

namespace {

using Event = RecordedOutputs::Event;

// The names of a directory of the tree in the order the file system lists them.
std::vector<std::string> listingOrder(const TempTree& tree, const std::string& relative)
{
    platform::DirectoryWalk walk;
    std::vector<std::string> names;
    if (!walk.open(tree.path(relative)))
        return names;
    platform::DirEntry entry;
    while (walk.next(entry))
        names.emplace_back(entry.name);
    return names;
}

TEST_F(SweepTest, SubdirectoryIsSweptBeforeTheEntriesThatFollowIt)
{
    threads = 1; // the single thread's order
    for (int i = 0; i < 20; ++i)
        tree.makeFile("f" + std::to_string(i) + ".tmp");
    tree.makeDir("sub");
    tree.makeFile("sub/x.tmp");
    tree.makeFile("sub/y.tmp");
    // What depth first means here: sub's files and its summary at sub's place in the
    // root's listing, whatever that place is.
    std::vector<std::pair<Event::Kind, std::string>> expected;
    int removed = 0;
    auto removal = [&](const std::string& relative) {
        ++removed;
        expected.push_back({Event::Line, lineFor(relative, 0)});
        expected.push_back({Event::Progress, engine::progressText(removed, 0)});
    };
    for (const std::string& name : listingOrder(tree, "")) {
        if (name != "sub") {
            removal(name);
            continue;
        }
        for (const std::string& inner : listingOrder(tree, "sub/"))
            removal("sub/" + inner);
        expected.push_back({Event::Status, engine::summaryText(removed, 0)});
    }
    expected.push_back({Event::Status, "22 files, 0 bytes destroyed. All clean !"});
    sweep();

    ASSERT_EQ(outputs.events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outputs.events[i].kind, expected[i].first);
        if (!expected[i].second.empty()) {
            EXPECT_EQ(outputs.events[i].text, expected[i].second);
        }
    }
}

TEST_F(SweepTest, DirectoryNamedLikeBackupIsEnteredNeverRemoved)
{
    tree.makeDir("old.bak");
    tree.makeFile("old.bak/inner.bak", 10);
    sweep();
    EXPECT_TRUE(tree.exists("old.bak"));
    EXPECT_FALSE(tree.exists("old.bak/inner.bak"));
    EXPECT_EQ(outputs.lines, std::vector<std::string>{lineFor("old.bak/inner.bak", 10)});
}

TEST_F(SweepTest, ListsCountsAndShowsProgressPerRemovedFile)
{
    tree.makeFile("empty.tmp", 0);
    tree.makeFile("one.bak", 1536);
    tree.makeFile("keep.dat", 99);
    tree.makeFile("readme", 5);
    tree.makeFile("x.tmpl", 5); // a short-name pattern would have taken this one
    sweep();
    EXPECT_TRUE(tree.exists("keep.dat"));
    EXPECT_TRUE(tree.exists("readme"));
    EXPECT_TRUE(tree.exists("x.tmpl"));
    EXPECT_FALSE(tree.exists("empty.tmp"));
    EXPECT_FALSE(tree.exists("one.bak"));
    std::vector<std::string> lines = outputs.lines;
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected{lineFor("empty.tmp", 0), lineFor("one.bak", 1536)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(totals.DeletedCount, 2);
    EXPECT_EQ(totals.DeletedBytes, 1536);
    EXPECT_EQ(outputs.progress, "2 files, 1536 bytes.");
    EXPECT_EQ(outputs.status, "2 files, 1536 bytes destroyed. All clean !");
}

// A stop request (the program is asked to end) ends the sweep between two files: what was
// removed is listed and counted, the rest stays, and the summary says so.
TEST_F(SweepTest, AStopRequestEndsTheSweepAtTheNextEntry)
{
    threads = 1; // the single walk stops at the very next entry
    for (int d = 0; d < 3; ++d) {
        tree.makeDir("d" + std::to_string(d));
        for (int f = 0; f < 5; ++f)
            tree.makeFile("d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp", 10);
    }
    bool stopping = false;
    outputs.onProgress = [&] { stopping = totals.DeletedCount == 7; };
    outputs.stop = [&] { return stopping; };
    sweep();
    EXPECT_EQ(totals.DeletedCount, 7);
    EXPECT_EQ(outputs.lines.size(), 7u);
    int left = 0;
    for (int d = 0; d < 3; ++d)
        for (int f = 0; f < 5; ++f) {
            std::string file = "d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp";
            bool listed = std::find(outputs.lines.begin(), outputs.lines.end(), lineFor(file, 10))
                          != outputs.lines.end();
            EXPECT_NE(listed, tree.exists(file)) << file;
            left += tree.exists(file) ? 1 : 0;
        }
    EXPECT_EQ(left, 8);
    ASSERT_FALSE(outputs.events.empty());
    EXPECT_EQ(outputs.events.back().kind, RecordedOutputs::Event::Status);
    EXPECT_EQ(outputs.status, engine::summaryText(7, 70));
}

// On several threads the workers stop at their next entries once the request is seen:
// more may have gone by then, but each file is listed and counted exactly when it went.
TEST_F(SweepTest, AStopRequestOnSeveralThreadsLeavesNoFileHalfDone)
{
    threads = 4;
    for (int d = 0; d < 8; ++d) {
        tree.makeDir("d" + std::to_string(d));
        for (int f = 0; f < 50; ++f)
            tree.makeFile("d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp", 10);
    }
    bool stopping = false;
    outputs.onProgress = [&] { stopping = stopping || totals.DeletedCount >= 7; };
    outputs.stop = [&] { return stopping; };
    sweep();
    EXPECT_GE(totals.DeletedCount, 7);
    EXPECT_EQ(outputs.lines.size(), std::size_t(totals.DeletedCount));
    int gone = 0;
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 50; ++f) {
            std::string file = "d" + std::to_string(d) + "/f" + std::to_string(f) + ".tmp";
            bool listed = std::find(outputs.lines.begin(), outputs.lines.end(), lineFor(file, 10))
                          != outputs.lines.end();
            EXPECT_NE(listed, tree.exists(file)) << file;
            gone += tree.exists(file) ? 0 : 1;
        }
    EXPECT_EQ(gone, totals.DeletedCount);
    EXPECT_EQ(totals.DeletedBytes, 10 * totals.DeletedCount);
    EXPECT_EQ(outputs.status, engine::summaryText(totals.DeletedCount, totals.DeletedBytes));
}

TEST_F(SweepTest, AStopRequestedBeforeTheFirstEntryRemovesNothing)
{
    tree.makeFile("a.tmp", 1);
    outputs.stop = [] { return true; };
    sweep();
    EXPECT_TRUE(tree.exists("a.tmp"));
    EXPECT_TRUE(onlyZeroSummary());
}

TEST_F(SweepTest, TotalsAddToWhatTheCallerHolds)
{
    // The caller zeroes them; a sweep only adds.
    totals.DeletedCount = 5;
    totals.DeletedBytes = 100;
    tree.makeFile("a.tmp", 3);
    sweep();
    EXPECT_EQ(totals.DeletedCount, 6);
    EXPECT_EQ(totals.DeletedBytes, 103);
}

TEST_F(SweepTest, FileBeyond32BitsKeepsItsTrueSize)
{
    tree.makeFile("huge.tmp", 5368709120ULL);
    sweep();
    EXPECT_EQ(outputs.lines, std::vector<std::string>{lineFor("huge.tmp", 5368709120LL)});
    EXPECT_EQ(totals.DeletedBytes, 5368709120LL);
}

TEST_F(SweepTest, PathLengthAroundSeventy)
{
    std::size_t rootLength = tree.root().size();
    ASSERT_LT(rootLength + 6, 69u) << "temporary folder too long for this case";
    for (std::size_t total : {69u, 70u, 71u}) {
        SCOPED_TRACE(total);
        std::string name = std::string(total - rootLength - 4, 'n') + ".tmp";
        tree.makeFile(name, 42);
        outputs.lines.clear();
        sweep();
        ASSERT_EQ(tree.path(name).size(), total);
        std::string blanks(total < 70 ? 70 - total : 0, ' ');
        EXPECT_EQ(outputs.lines, std::vector<std::string>{tree.path(name) + blanks + " 42 bytes"});
    }
}

TEST_F(SweepTest, NothingSelectedRemovesNothing)
{
    selection.all(false);
    tree.makeFile("a.tmp", 7);
    tree.makeDir("d");
    tree.makeFile("d/readme.txt", 7);
    sweep();
    EXPECT_TRUE(tree.exists("a.tmp"));
    EXPECT_TRUE(tree.exists("d/readme.txt"));
    EXPECT_TRUE(outputs.lines.empty());
    EXPECT_EQ(outputs.status, "0 files, 0 bytes destroyed. All clean !");
}

TEST_F(SweepTest, SelectionIsReadOnceWhenTheSweepBegins)
{
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        tree.makeFile(name);
    // Unticking every box after the first removal changes nothing of the sweep under way:
    // the workers never ask the boxes. The next sweep reads them afresh.
    for (std::size_t count : {1, 4}) {
        SCOPED_TRACE(count);
        threads = count;
        selection.all(true);
        outputs.onProgress = [this] { selection.all(false); };
        sweep();
        EXPECT_EQ(totals.DeletedCount, 3);
        for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
            tree.makeFile(name);
        outputs.onProgress = {};
        sweep();
        EXPECT_EQ(totals.DeletedCount, 3);
        EXPECT_TRUE(tree.exists("a.tmp"));
        totals.reset();
    }
}

TEST_F(SweepTest, EmptyRootGivesZeroSummary)
{
    threads = 1; // one summary only: the workers' heartbeat could add one
    sweep();
    EXPECT_TRUE(outputs.lines.empty());
    ASSERT_EQ(outputs.events.size(), 1u);
    EXPECT_EQ(outputs.status, "0 files, 0 bytes destroyed. All clean !");
}

TEST_F(SweepTest, GuardRefusesAnyOtherRoot)
{
    tree.makeDir("inner");
    tree.makeFile("inner/x.tmp");
    engine::Sweep sweep(selection, outputs, totals);
    for (const std::string& root : {tree.path("inner/"), outside.root() + "..", std::string(1, tree.root().back())}) {
        EXPECT_NONFATAL_FAILURE(guardedScan(sweep, root), "refused to sweep");
    }
    // A drive whose root opens is not missing: the guard of those refuses it too.
    {
        StandInDrives drives({standInDrive('Q', tree.path("inner/"))});
        EXPECT_NONFATAL_FAILURE(guardedScanOfUnreadyDrive(sweep, 'Q'), "refused to sweep drive Q");
    }
    EXPECT_TRUE(tree.exists("inner/x.tmp"));
    EXPECT_TRUE(outputs.events.empty());
}

TEST_F(SweepTest, DriveLetterSweepsTheRootTheDriveServicesGive)
{
    tree.makeFile("a.tmp", 3);
    tree.makeDir("sub");
    tree.makeFile("sub/b.bak", 4);
    tree.makeFile("keep.dat", 5);
    StandInDrives drives({standInDrive('Q', tree.root())});
    sweepDrive('q');
    EXPECT_FALSE(tree.exists("a.tmp"));
    EXPECT_FALSE(tree.exists("sub/b.bak"));
    EXPECT_TRUE(tree.exists("keep.dat"));
    std::vector<std::string> lines = outputs.lines;
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected{lineFor("a.tmp", 3), lineFor("sub/b.bak", 4)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(outputs.status, engine::summaryText(2, 7));
}

TEST_F(SweepTest, DriveLetterWithoutADriveGivesTheZeroSummary)
{
    tree.makeFile("a.tmp");
    StandInDrives drives({standInDrive('Q', tree.root())});
    sweepDrive('R');
    EXPECT_TRUE(tree.exists("a.tmp"));
    EXPECT_TRUE(onlyZeroSummary());
}

TEST_F(SweepTest, GuardRefusesADriveOfTheMachine)
{
    engine::Sweep sweep(selection, outputs, totals);
    EXPECT_NONFATAL_FAILURE(guardedScanDrive(sweep, 'C'), "refused to sweep drive C");
    EXPECT_TRUE(outputs.events.empty());
}

TEST_F(SweepTest, UnreadableDirectoryContributesNothing)
{
    tree.makeDir("locked");
    tree.makeFile("locked/x.tmp");
    tree.makeDir("open");
    tree.makeFile("open/y.tmp", 4);
    {
        UnreadableDirectory locked(tree, "locked");
        if (!locked.available())
            GTEST_SKIP() << locked.reason();
        sweep();
    }
    EXPECT_TRUE(tree.exists("locked/x.tmp"));
    EXPECT_FALSE(tree.exists("open/y.tmp"));
    EXPECT_EQ(outputs.status, "1 files, 4 bytes destroyed. All clean !");
}

TEST_F(SweepTest, FileThatCannotBeRemovedIsNeitherListedNorCounted)
{
    tree.makeFile("stuck.tmp", 8);
    tree.makeFile("free.tmp", 2);
    {
        UnremovableFile stuck(tree, "stuck.tmp");
        if (!stuck.available())
            GTEST_SKIP() << stuck.reason();
        sweep();
    }
    EXPECT_TRUE(tree.exists("stuck.tmp"));
    EXPECT_EQ(outputs.lines, std::vector<std::string>{lineFor("free.tmp", 2)});
    EXPECT_EQ(totals.DeletedCount, 1);
    EXPECT_EQ(totals.DeletedBytes, 2);
}

TEST_F(SweepTest, FileMovedAwayWhileItsRemovalIsUnderWayIsNeitherListedNorCounted)
{
    // Another program moves the file just before its removal takes effect. On Linux the
    // name then leads nowhere. Windows refuses to move a file whose deletion is pending;
    // under wine a Unix process is not refused, and wine's deletion at the close, by the
    // name, then passes the file by. Either way what is listed is gone, and what stays
    // is not listed.
    tree.makeFile("moved.tmp", 3);
    tree.makeFile("other.bak", 2);
    bool moved = false;
    platform::testing::setRemovalHook([&](const std::string&, std::string_view name) {
        if (name == "moved.tmp")
            moved = moveAsAnotherProgram(tree.path("moved.tmp"), tree.path("moved.keep"));
    });
    sweep();
    EXPECT_FALSE(tree.exists("other.bak"));
    if (moved) {
        EXPECT_TRUE(tree.exists("moved.keep"));
        EXPECT_EQ(outputs.lines, std::vector<std::string>{lineFor("other.bak", 2)});
        EXPECT_EQ(totals.DeletedCount, 1);
    } else {
        EXPECT_FALSE(tree.exists("moved.tmp"));
        EXPECT_EQ(totals.DeletedCount, 2);
    }
}

// Adversarial trees: nothing outside the chosen root is touched.

TEST_F(SweepTest, LinkToOutsideDirectoryIsNotFollowed)
{
    outside.makeFile("victim.tmp", 1);
    tree.makeFile("mine.tmp");
    if (!tree.makeSymlink(outside.root(), "portal") || !tree.makeSymlink(outside.root(), "portal.bak"))
        GTEST_SKIP() << "no symbolic links here";
    sweep();
    EXPECT_TRUE(outside.exists("victim.tmp"));
    EXPECT_FALSE(tree.exists("mine.tmp"));
    for (const std::string& line : outputs.lines)
        EXPECT_EQ(line.find("victim"), std::string::npos) << line;
}

TEST_F(SweepTest, LinkToOutsideFileGoesAsALink)
{
    outside.makeFile("target.dat", 9);
    if (!tree.makeSymlink(outside.path("target.dat"), "link.tmp"))
        GTEST_SKIP() << "no symbolic links here";
    sweep();
    ASSERT_TRUE(outside.exists("target.dat"));
    EXPECT_EQ(outside.fileSize("target.dat"), 9u);
    if (linksRemovableAsLinks()) {
        EXPECT_FALSE(tree.exists("link.tmp"));
        EXPECT_EQ(totals.DeletedCount, 1);
    } else {
        // Left alone, and so neither listed nor counted.
        EXPECT_TRUE(tree.exists("link.tmp"));
        EXPECT_EQ(totals.DeletedCount, 0);
        EXPECT_TRUE(outputs.lines.empty());
    }
}

TEST_F(SweepTest, LinkLoopEnds)
{
    tree.makeDir("a");
    tree.makeFile("a/x.tmp");
    if (!tree.makeSymlink(".", "a/self") || !tree.makeSymlink(tree.root(), "a/up"))
        GTEST_SKIP() << "no symbolic links here";
    sweep();
    EXPECT_FALSE(tree.exists("a/x.tmp"));
    EXPECT_EQ(totals.DeletedCount, 1);
}

TEST_F(SweepTest, DanglingLinkDoesNotStopTheWalk)
{
    tree.makeFile("a.tmp");
    outside.makeFile("target.dat");
    if (!tree.makeSymlink(outside.path("target.dat"), "dangling"))
        GTEST_SKIP() << "no symbolic links here";
    outside.rename("target.dat", "moved.dat"); // now the link points nowhere
    tree.makeFile("z.tmp");
    sweep();
    EXPECT_TRUE(outside.exists("moved.dat"));
    EXPECT_FALSE(tree.exists("a.tmp"));
    EXPECT_FALSE(tree.exists("z.tmp"));
}

TEST_F(SweepTest, DirectorySwappedForLinkAfterListingIsNotEntered)
{
    outside.makeFile("victim.tmp");
    tree.makeDir("sub");
    tree.makeFile("sub/x.tmp");
    bool swapped = false;
    std::string sub = tree.path("sub/");
    platform::testing::setBeforeEnterHook([&](const std::string& directory) {
        if (directory == sub) {
            tree.rename("sub", "moved");
            swapped = tree.makeSymlink(outside.root(), "sub");
        }
        return true;
    });
    sweep();
    platform::testing::setBeforeEnterHook({});
    if (!swapped)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(outside.exists("victim.tmp"));
    EXPECT_TRUE(tree.exists("moved/x.tmp"));
}

TEST_F(SweepTest, HardLinkToOutsideFileGoesAloneNotItsTarget)
{
    outside.makeFile("keep.dat", 12);
    if (!tree.makeHardLink(outside.path("keep.dat"), "x.tmp"))
        GTEST_SKIP() << "no hard links here";
    sweep();
    EXPECT_FALSE(tree.exists("x.tmp"));
    ASSERT_TRUE(outside.exists("keep.dat"));
    EXPECT_EQ(outside.fileSize("keep.dat"), 12u);
    EXPECT_EQ(outputs.lines, std::vector<std::string>{lineFor("x.tmp", 12)});
}

TEST_F(SweepTest, TreeDeeperThanPathAndDescriptorLimits)
{
    const int depth = deepChainDepth();
    const std::vector<std::string> files{"a.tmp", "keep.dat", "b.bak", "c.old", "d.txt", "e.nfo", "f.diz", "g.me"};
    tree.makeChain("", depth, "d", files);
    {
        DescriptorLimit limit(64);
        sweep();
    }
    TempTree::ChainCount left = tree.countChain("", depth, "d", files);
    EXPECT_EQ(left.directories, depth);
    EXPECT_EQ(left.files, depth); // keep.dat at every level
    EXPECT_EQ(totals.DeletedCount, static_cast<std::int64_t>(depth) * 7);
}

TEST_F(SweepTest, GoesOnInDirectoriesClosedWhileDeepBelow)
{
    // Two deep branches side by side, 50 levels down: whichever is listed first, the walk
    // comes back from it into a directory whose descriptor had to go, and must reopen it
    // to reach the other branch.
    std::string fork;
    for (int i = 0; i < 50; ++i)
        fork += "p/";
    tree.makeChain("", 50, "p", {"up.tmp"});
    const std::vector<std::string> files{"x.tmp", "keep.dat"};
    tree.makeChain(fork, 100, "d", files);
    tree.makeChain(fork, 100, "e", files);
    {
        DescriptorLimit limit(64);
        sweep();
    }
    EXPECT_EQ(tree.countChain(fork, 100, "d", files).files, 100);
    EXPECT_EQ(tree.countChain(fork, 100, "e", files).files, 100);
    EXPECT_EQ(tree.countChain("", 50, "p", {"up.tmp"}).files, 0);
    EXPECT_EQ(totals.DeletedCount, 250);
}

TEST_F(SweepTest, AncestorSwappedWhileClosedIsNotReenteredElsewhere)
{
    // Deep in the first branch, the fork's ancestors have given up their descriptors;
    // then the tree's top directory is swapped for a copy of the same shape from outside,
    // moved in or linked to. Coming back to reach the second branch must not lead into
    // the copy.
    const std::string fork = "p/p/p/p/p/";
    const std::vector<std::string> files{"x.tmp"};
    struct Case {
        const char* label;
        bool link;
    } cases[] = {{"DirectoryMovedIn", false}, {"LinkToOutside", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempTree base, copy;
        for (TempTree* where : {&base, &copy}) {
            where->makeChain("", 5, "p", {});
            where->makeChain(fork, 100, "d", files);
            where->makeChain(fork, 100, "e", files);
        }
        const std::string root = base.root();
        bool swapped = false;
        platform::testing::setBeforeEnterHook([&](const std::string& directory) {
            if (!swapped && std::count(directory.begin() + root.size(), directory.end(), root.back()) >= 65) {
                // Windows refuses to move a directory the walk holds open: then nothing
                // can be swapped, which is the protection there.
                swapped = std::rename(base.path("p").c_str(), base.path("moved").c_str()) == 0
                          && (c.link ? base.makeSymlink(copy.path("p"), "p")
                                     : std::rename(copy.path("p").c_str(), base.path("p").c_str()) == 0);
            }
            return true;
        });
        {
            DescriptorLimit limit(64);
            engine::Sweep sweep(selection, outputs, totals);
            guardedScan(sweep, base.root());
        }
        platform::testing::setBeforeEnterHook({});
        if (!swapped)
            continue;
        const TempTree& holder = c.link ? copy : base; // where the copy is now
        EXPECT_EQ(holder.countChain(fork, 100, "d", files).files, 100);
        EXPECT_EQ(holder.countChain(fork, 100, "e", files).files, 100);
    }
}

TEST_F(SweepTest, SecondDeepBranchAfterTheWalkIsBackAtTheRoot)
{
    // Two deep branches straight under the root, files only at their bottoms: nothing in
    // between reopens a directory on the way back, and the second branch must still be
    // able to give up descriptors of its own ancestors.
    tree.makeChain("", 100, "d", {});
    tree.makeChain("", 100, "e", {});
    std::string d, e;
    for (int i = 0; i < 100; ++i) {
        d += "d/";
        e += "e/";
    }
    tree.makeFile(d + "x.tmp");
    tree.makeFile(e + "x.tmp");
    {
        DescriptorLimit limit(64);
        sweep();
    }
    EXPECT_FALSE(tree.exists(d + "x.tmp"));
    EXPECT_FALSE(tree.exists(e + "x.tmp"));
    EXPECT_EQ(totals.DeletedCount, 2);
}

TEST_F(SweepTest, TotalsExactOverTwoHundredThousandEntries)
{
    // 2,000 directories of 99 files each: every tenth file matches, with a size of its own.
    std::int64_t count = 0, bytes = 0;
    for (int d = 0; d < 2000; ++d) {
        std::string dir = "dir" + std::to_string(d);
        tree.makeDir(dir);
        for (int f = 0; f < 99; ++f) {
            int n = d * 99 + f;
            if (n % 10 == 0) {
                std::uint64_t size = static_cast<std::uint64_t>(n % 997);
                tree.makeFile(dir + "/f" + std::to_string(f) + ".tmp", size);
                ++count;
                bytes += static_cast<std::int64_t>(size);
            } else {
                tree.makeFile(dir + "/f" + std::to_string(f) + ".dat");
            }
        }
    }
    sweep();
    EXPECT_EQ(totals.DeletedCount, count);
    EXPECT_EQ(totals.DeletedBytes, bytes);
    EXPECT_EQ(outputs.lines.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(outputs.status, engine::summaryText(count, bytes));
}

} // namespace
