/*
 * Checks the directory walk against real files in temporary trees. A walk is opened on a root,
 * next() hands out the current directory's entries one at a time, and such an entry can be given
 * to enter() or removeFile(); leave() goes back up. The fixture's helpers advance the same walk
 * the test uses, so entries they pass over are used up. Two tests change the tree between listing
 * and removal, to show that the result follows the files as they are at removal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TempTree.h"
#include "platform/DirectoryWalk.h"

using platform::DirEntry;
using platform::DirectoryWalk;
using platform::EntryKind;

namespace {

class DirectoryWalkTest : public ::testing::Test {
protected:
    // The current directory's remaining entries by name.
    std::map<std::string, EntryKind> listRest()
    {
        // A map, because the order of a listing is up to the file system. Comparing whole maps
        // also catches entries that should not be there.
        std::map<std::string, EntryKind> seen;
        DirEntry entry;
        while (walk.next(entry))
            seen[std::string(entry.name)] = entry.kind;
        return seen;
    }

    // Moves the walk to the entry called name in the current directory.
    bool seek(const std::string& name, DirEntry& entry)
    {
        // Stops right after the match, so a later listRest() gives only what follows it. A name
        // that is not found leaves the listing at its end.
        while (walk.next(entry))
            if (entry.name == name)
                return true;
        return false;
    }

    // Relies on root() ending with a separator, which also lets the tests append names to it
    // directly.
    char separator() const { return tree.root().back(); }

    TempTree tree;
    TempTree outside;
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
    // The root has nothing above it that the walk may go to: leave() refuses and the depth stays
    // 0.
    EXPECT_FALSE(walk.leave());
    EXPECT_EQ(walk.depth(), 0u);
}

TEST_F(DirectoryWalkTest, WholeListingWithoutDots)
{
    // Only "." and ".." are to be dropped; ".hidden" and "..two" begin like them but are ordinary
    // names.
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

TEST_F(DirectoryWalkTest, RootThatCannotBeListed)
{
    EXPECT_FALSE(walk.open(tree.path("missing/")));
    DirEntry entry;
    // After a failed open, next() has to report the end at once.
    EXPECT_FALSE(walk.next(entry));
}

TEST_F(DirectoryWalkTest, RemovesFilesOnlyAndGivesTheirSize)
{
    tree.makeFile("f.tmp", 1234);
    tree.makeDir("d.tmp");
    ASSERT_TRUE(walk.open(tree.root()));
    DirEntry entry;
    // The two entries may come in either order, so each is told by its name. The file is removed
    // while the listing is still running, and the loop must reach its end regardless.
    while (walk.next(entry)) {
        if (entry.name == "f.tmp") {
            EXPECT_FALSE(walk.enter(entry));
            EXPECT_EQ(walk.removeFile(entry), std::optional<std::uint64_t>(1234));
        } else {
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
    // A refused enter() must leave the walk where it was, with depth and path unchanged; otherwise
    // files behind the link, such as victim.tmp, would come within reach of a removal.
    EXPECT_FALSE(walk.enter(entry));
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
    // The entry was listed when the name stood for 10 bytes, but the file now removed under it has
    // 2000, and that is the size to report.
    EXPECT_EQ(walk.removeFile(entry), std::optional<std::uint64_t>(2000));
    EXPECT_FALSE(tree.exists("f.tmp"));
    EXPECT_EQ(tree.fileSize("listed.dat"), 10u);
}

} // namespace
