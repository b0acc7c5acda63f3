/*
 * Builds and removes a test's folder with plain POSIX calls. The constructor makes a unique folder
 * and registers its root; the destructor takes it off the registry, empties it and removes it.
 * Deep trees are made, counted and emptied by stepping from one open directory to the next, so
 * that no path handed to the system grows with the depth. Most setup failures throw with the errno
 * text, while the link makers return false.
 */
#include "TempTree.h"
#include "TempRegistry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// O_NOFOLLOW makes the open fail if the last name is a link, so a walk cannot leave the tree
// through one.
constexpr int DirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Removes everything below the directory open as fd, without following links and
// without one descriptor per level: down to a directory with no subdirectory, empty it,
// back up through "..", remove it, and again.
void emptyDirectory(int fd)
{
    // Names of the directories entered, from the top down: a descriptor does not know its own
    // name, and the parent needs it to remove the child. With a/b/f below fd, the passes enter a,
    // enter b, delete f and remove b, remove a, then find the top empty and return.
    std::vector<std::string> names;
    int depth = 0;
    for (;;) {
        // closedir closes the descriptor the stream was given, so it gets a duplicate and fd stays
        // usable.
        DIR* dir = fdopendir(::dup(fd));
        std::string sub;
        bool hasSub = false;
        while (dirent* e = readdir(dir)) {
            if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, ".."))
                continue;
            struct stat st;
            // The entry itself is examined, so a link to a directory counts as no directory and is
            // unlinked below.
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                // One subdirectory per pass is enough; its siblings turn up when this directory is
                // read again after the return.
                if (!hasSub) {
                    sub = e->d_name;
                    hasSub = true;
                }
            } else {
                ::unlinkat(fd, e->d_name, 0);
            }
        }
        closedir(dir);
        if (hasSub) {
            ::fchmodat(fd, sub.c_str(), 0700, 0); // a test may leave one unreadable
            int child = ::openat(fd, sub.c_str(), DirFlags);
            if (child < 0) {
                ::unlinkat(fd, sub.c_str(), AT_REMOVEDIR);
                continue;
            }
            ::close(fd);
            fd = child;
            names.push_back(sub);
            ++depth;
            continue;
        }
        if (depth == 0) {
            ::close(fd);
            return;
        }
        // Opening ".." gives a new descriptor with its own read position, so the next pass lists
        // the parent from its start.
        int parent = ::openat(fd, "..", DirFlags);
        ::close(fd);
        if (parent < 0)
            return;
        fd = parent;
        ::unlinkat(fd, names.back().c_str(), AT_REMOVEDIR);
        names.pop_back();
        --depth;
    }
}

} // namespace

TempTree::TempTree()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/brushwick-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern is the real path
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        fail("mkdtemp " + pattern);
    m_root = pattern + "/";
    tempregistry::add(m_root);
}

TempTree::~TempTree()
{
    // Taken off first, so that the guard no longer accepts this root while it is being emptied.
    tempregistry::remove(m_root);
    int fd = ::open(m_root.c_str(), DirFlags);
    if (fd >= 0)
        emptyDirectory(fd);
    ::rmdir(m_root.c_str());
}

std::string TempTree::path(std::string_view relative) const
{
    return m_root + std::string(relative);
}

void TempTree::makeDir(std::string_view relative)
{
    if (::mkdir(path(relative).c_str(), 0755) != 0)
        fail("mkdir " + path(relative));
}

void TempTree::makeFile(std::string_view relative, std::uint64_t size)
{
    // O_EXCL makes a name that is already there an error rather than reusing the file.
    int fd = ::open(path(relative).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("create " + path(relative));
    // Sparse: a 5 GiB file costs nothing on disk.
    if (size && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
        fail("size " + path(relative));
    ::close(fd);
}

bool TempTree::makeSymlink(const std::string& target, std::string_view relative)
{
    return ::symlink(target.c_str(), path(relative).c_str()) == 0;
}

bool TempTree::makeHardLink(const std::string& existingPath, std::string_view relative)
{
    return ::link(existingPath.c_str(), path(relative).c_str()) == 0;
}

void TempTree::rename(std::string_view from, std::string_view to)
{
    if (::rename(path(from).c_str(), path(to).c_str()) != 0)
        fail("rename " + path(from));
}

bool TempTree::exists(std::string_view relative) const
{
    struct stat st;
    // lstat looks at the link itself, so a link whose target is missing still exists.
    return ::lstat(path(relative).c_str(), &st) == 0;
}

std::uint64_t TempTree::fileSize(std::string_view relative) const
{
    struct stat st;
    if (::lstat(path(relative).c_str(), &st) != 0)
        fail("stat " + path(relative));
    return static_cast<std::uint64_t>(st.st_size);
}

void TempTree::makeChain(std::string_view relative, int depth, const std::string& directory,
                         const std::vector<std::string>& files)
{
    int fd = ::open(path(relative).c_str(), DirFlags);
    if (fd < 0)
        fail("open " + path(relative));
    // The parent is closed once the child is open, so at most two directories are held at any
    // depth.
    for (int level = 0; level < depth; ++level) {
        if (::mkdirat(fd, directory.c_str(), 0755) != 0)
            fail("mkdirat in chain");
        int child = ::openat(fd, directory.c_str(), DirFlags);
        ::close(fd);
        if (child < 0)
            fail("openat in chain");
        fd = child;
        for (const std::string& file : files) {
            int f = ::openat(fd, file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (f < 0)
                fail("create in chain");
            ::close(f);
        }
    }
    ::close(fd);
}

TempTree::ChainCount TempTree::countChain(std::string_view relative, int depth, const std::string& directory,
                                          const std::vector<std::string>& files) const
{
    ChainCount count;
    int fd = ::open(path(relative).c_str(), DirFlags);
    for (int level = 0; fd >= 0 && level < depth; ++level) {
        int child = ::openat(fd, directory.c_str(), DirFlags);
        ::close(fd);
        // A failed open leaves -1 here, which ends the count and also keeps the close below from
        // running. Levels under a missing one are not counted: with the second of three gone,
        // directories is 1.
        fd = child;
        if (fd < 0)
            break;
        ++count.directories;
        for (const std::string& file : files) {
            struct stat st;
            count.files += ::fstatat(fd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        }
    }
    if (fd >= 0)
        ::close(fd);
    return count;
}

int deepChainDepth()
{
    // Even with one-letter names each level adds two bytes, so 5000 levels give at least 10,000,
    // past the 4096 of PATH_MAX.
    return 5000;
}

bool linksRemovableAsLinks()
{
    return true;
}
