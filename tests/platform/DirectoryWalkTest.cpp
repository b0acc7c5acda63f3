/*
 * Checks a directory walk against real temporary trees: what it lists, how its path and depth
 * follow each step, and what its removals report. A test builds a tree, opens the walk on its
 * root, then takes entries one by one and hands each back to enter or remove it while the listing
 * is still in progress. Running out of entries ends only the current directory; leaving it resumes
 * the parent's listing. The long tests exercise that resumption with hundreds of entries, and the
 * last ones change the tree between listing and removal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TempTree.h"
#include "platform/DirectoryWalk.h"

using platform::DirectoryWalk;
using platform::DirEntry;
using platform::EntryKind;

namespace {

class DirectoryWalkTest : public ::testing::Test {
protected:
    // The current directory's remaining entries by name.
    std::map<std::string, EntryKind> listRest()
    {
        // A name listed twice would collapse into one key here, so tests that care about
        // duplicates do their own counting.
        std::map<std::string, EntryKind> seen;
        DirEntry entry;
        while (walk.next(entry))
            seen[std::string(entry.name)] = entry.kind;
        return seen;
    }

    // Moves the walk to the entry called name in the current directory.
    bool seek(const std::string& name, DirEntry& entry)
    {
        // Entries passed over are consumed: a later seek in the same directory looks only at what
        // follows, and a failed one leaves the listing exhausted.
        while (walk.next(entry))
            if (entry.name == name)
                return true;
        return false;
    }

    // Relies on the root ending in a separator, so expected paths use whichever one the walk was
    // opened with.
    char separator() const { return tree.root().back(); }

    TempTree tree;
    TempTree outside;
    // Declared after the trees, so it is destroyed before either of them.
    DirectoryWalk walk;
};

TEST_F(DirectoryWalkTest, ListsKindsAndTracksThePath)
{
    tree.makeFile("f.txt");
    tree.makeDir("d");
    tree.makeFile("d/g.txt");
    ASSERT_TRUE(walk.open(tree.root()));
    EXPECT_EQ(walk.path(), tree.root());
    EXPECT_EQ(walk.depth(), 0u);
    DirEntry entry;
    ASSERT_TRUE(seek("d", entry));
    EXPECT_EQ(entry.kind, EntryKind::Directory);
    ASSERT_TRUE(walk.enter(entry));
    EXPECT_EQ(walk.depth(), 1u);
    EXPECT_EQ(walk.path(), tree.root() + "d" + separator());
    EXPECT_EQ(listRest(), (std::map<std::string, EntryKind>{{"g.txt", EntryKind::File}}));
    ASSERT_TRUE(walk.leave());
    EXPECT_EQ(walk.path(), tree.root());
    // At the root there is nothing to leave: the call reports false and the depth stays 0, which
    // is what ends the loop of the deep chain test below.
    EXPECT_FALSE(walk.leave());
    EXPECT_EQ(walk.depth(), 0u);
}

TEST_F(DirectoryWalkTest, WholeListingWithoutDots)
{
    // Only the entries "." and ".." may be dropped; names that merely begin with dots must still
    // come through.
    for (const char* name : {"a", "b.tmp", ".hidden", "..two"})
        tree.makeFile(name);
    tree.makeDir("sub");
    ASSERT_TRUE(walk.open(tree.root()));
    EXPECT_EQ(listRest(), (std::map<std::string, EntryKind>{{"a", EntryKind::File},
                                                            {"b.tmp", EntryKind::File},
                                                            {".hidden", EntryKind::File},
                                                            {"..two", EntryKind::File},
                                                            {"sub", EntryKind::Directory}}));
}

TEST_F(DirectoryWalkTest, LongListingWithDirectoriesAmongItsEntries)
{
    // More entries than one read of the listing takes, with directories among them:
    // coming back from each, the listing goes on where it was, every entry once.
    const std::string stem(100, 'n');
    std::map<std::string, EntryKind> made;
    for (int i = 0; i < 600; ++i) {
        // The remainder is 50 for i = 50, 150, 250, 350, 450 and 550, which makes 6 directories
        // and 594 files.
        std::string name = stem + std::to_string(i) + (i % 100 == 50 ? ".d" : ".tmp");
        if (i % 100 == 50) {
            tree.makeDir(name);
            tree.makeFile(name + "/inner.tmp");
            made[name] = EntryKind::Directory;
        } else {
            tree.makeFile(name, 3);
            made[name] = EntryKind::File;
        }
    }
    ASSERT_TRUE(walk.open(tree.root()));
    std::map<std::string, EntryKind> seen;
    int removed = 0;
    DirEntry entry;
    while (walk.next(entry)) {
        std::string name(entry.name);
        // Checked before the insertion, since the map alone would hide a repeated name.
        EXPECT_EQ(seen.count(name), 0u) << name;
        seen[name] = entry.kind;
        if (entry.kind == EntryKind::File) {
            // Adds 1 only when the removal succeeded and gave 3 bytes; an empty result or another
            // size adds 0 and shows up in the final count.
            removed += walk.removeFile(entry) == std::optional<std::uint64_t>(3);
            continue;
        }
        ASSERT_TRUE(walk.enter(entry));
        EXPECT_EQ(listRest(), (std::map<std::string, EntryKind>{{"inner.tmp", EntryKind::File}}));
        ASSERT_TRUE(walk.leave());
    }
    EXPECT_EQ(seen, made);
    EXPECT_EQ(removed, 594);
    EXPECT_FALSE(tree.exists(stem + "0.tmp"));
    EXPECT_FALSE(tree.exists(stem + "599.tmp"));
}

TEST_F(DirectoryWalkTest, LongListingsOfAChainDeeperThanItsOpenDirectories)
{
    // Each level lists more than one read takes, with the next level somewhere among its
    // files, and the walk may hold only a few directories open: a parent is closed while
    // its listing is unfinished and reopened for the removals after its child. Every entry
    // still comes once, and every file goes.
    constexpr int Levels = 10, FilesPerLevel = 400;
    const std::string stem(100, 'f');
    std::string level, deepest;
    for (int depth = 0; depth < Levels; ++depth) {
        // Taken before level grows, so after the loop it names the last directory that holds
        // files, while level names the empty one below it.
        deepest = level;
        // Made between the files: file systems that list in the order of making put it
        // in the middle of the listing.
        for (int i = 0; i < FilesPerLevel / 2; ++i)
            tree.makeFile(level + stem + std::to_string(i) + ".tmp", 1);
        level += "sub" + std::to_string(depth) + separator();
        tree.makeDir(level.substr(0, level.size() - 1));
        for (int i = FilesPerLevel / 2; i < FilesPerLevel; ++i)
            tree.makeFile(deepest + stem + std::to_string(i) + ".tmp", 1);
    }
    ASSERT_TRUE(walk.open(tree.root()));
    // The chain is 11 directories deep counting the root, well past this limit.
    walk.limitOpenDirectories(4);
    std::map<std::size_t, std::map<std::string, int>> seen; // by depth
    int removed = 0;
    DirEntry entry;
    for (;;) {
        // False means this directory is finished: go up and continue the parent's listing, or stop
        // once the root itself is done.
        if (!walk.next(entry)) {
            if (!walk.leave())
                break;
            continue;
        }
        // Counted before entering, because entering a directory changes the depth the entry
        // belongs to.
        ++seen[walk.depth()][std::string(entry.name)];
        if (entry.kind == EntryKind::Directory)
            ASSERT_TRUE(walk.enter(entry)) << entry.name;
        else
            removed += walk.removeFile(entry) == std::optional<std::uint64_t>(1);
    }
    EXPECT_EQ(removed, Levels * FilesPerLevel);
    // Depths 0 to 9 have entries; depth 10 yields none and so never gets a key.
    ASSERT_EQ(seen.size(), std::size_t(Levels)); // the deepest directory is empty
    for (auto& [depth, names] : seen) {
        // 400 files and the one subdirectory, 401 names at each depth.
        EXPECT_EQ(names.size(), std::size_t(FilesPerLevel + 1)) << "depth " << depth;
        for (auto& [name, times] : names)
            EXPECT_EQ(times, 1) << name << " at depth " << depth;
    }
    EXPECT_FALSE(tree.exists(stem + "0.tmp"));
    EXPECT_FALSE(tree.exists(deepest + stem + "399.tmp"));
}
TEST_F(DirectoryWalkTest, RootThatCannotBeListed)
{
    EXPECT_FALSE(walk.open(tree.path("missing/")));
    DirEntry entry;
    // After a failed open the walk must behave as an empty listing.
    EXPECT_FALSE(walk.next(entry));
}

TEST_F(DirectoryWalkTest, RemovesFilesOnlyAndGivesTheirSize)
{
    tree.makeFile("f.tmp", 1234);
    tree.makeDir("d.tmp");
    ASSERT_TRUE(walk.open(tree.root()));
    DirEntry entry;
    while (walk.next(entry)) {
        if (entry.name == "f.tmp") {
            // The refusal must leave the entry usable, as the same one is removed next.
            EXPECT_FALSE(walk.enter(entry));
            EXPECT_EQ(walk.removeFile(entry), std::optional<std::uint64_t>(1234));
        } else {
            // The directory bears a matching extension, so only its kind can make the removal
            // refuse it.
            EXPECT_FALSE(walk.removeFile(entry).has_value());
        }
    }
    EXPECT_FALSE(tree.exists("f.tmp"));
    EXPECT_TRUE(tree.exists("d.tmp"));
}

TEST_F(DirectoryWalkTest, LinkToDirectoryIsNeverEntered)
{
    outside.makeFile("victim.tmp");
    if (!tree.makeSymlink(outside.root(), "ld"))
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(walk.open(tree.root()));
    DirEntry entry;
    ASSERT_TRUE(seek("ld", entry));
    EXPECT_FALSE(walk.enter(entry));
    // A refused entry must leave depth and path untouched, or later paths would be built on the
    // link's name.
    EXPECT_EQ(walk.depth(), 0u);
    EXPECT_EQ(walk.path(), tree.root());
}

TEST_F(DirectoryWalkTest, FailedRemovalLeavesTheFile)
{
    tree.makeFile("gone.tmp");
    ASSERT_TRUE(walk.open(tree.root()));
    DirEntry entry;
    ASSERT_TRUE(seek("gone.tmp", entry));
    tree.rename("gone.tmp", "moved.tmp"); // vanished between listing and removal
    // The entry still carries the old name; the result must be empty, not a size of 0, which would
    // read as a removed empty file.
    EXPECT_FALSE(walk.removeFile(entry).has_value());
    EXPECT_TRUE(tree.exists("moved.tmp"));
}

TEST_F(DirectoryWalkTest, SizeIsOfTheFileRemovedNotOfTheListing)
{
    tree.makeFile("f.tmp", 10);
    tree.makeFile("bigger.dat", 2000);
    ASSERT_TRUE(walk.open(tree.root()));
    DirEntry entry;
    ASSERT_TRUE(seek("f.tmp", entry));
    // Another file takes the name between listing and removal.
    tree.rename("f.tmp", "listed.dat");
    tree.rename("bigger.dat", "f.tmp");
    // The listed file had 10 bytes, but the one now bearing the name has 2000. The removal goes by
    // name and must report what it really freed, while the 10-byte file survives as listed.dat.
    EXPECT_EQ(walk.removeFile(entry), std::optional<std::uint64_t>(2000));
    EXPECT_FALSE(tree.exists("f.tmp"));
    EXPECT_EQ(tree.fileSize("listed.dat"), 10u);
}

} // namespace
