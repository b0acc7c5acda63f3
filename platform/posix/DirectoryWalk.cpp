#include "platform/DirectoryWalk.h"
#include "platform/Testing.h"
#include "platform/posix/OpenIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Every operation is relative to a descriptor of the directory it acts in, opened with
// O_NOFOLLOW: swapping a directory for a link while we walk cannot send a removal
// elsewhere. Each directory is read whole with getdents64 when it is entered, so that a
// parent's descriptor may be closed while we are deep below it (descriptors run short
// long before a deep tree ends) and reopened later without losing its place.

namespace platform {

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::size_t ReadChunk = 32 * 1024;

struct Level {
    int fd = -1;            // -1 while closed to spare descriptors
    bool lost = false;      // reopening failed: the directory is not what we listed
    dev_t dev = 0;
    ino_t ino = 0;
    std::size_t pathLength = 0; // of State::path with this level's separator
    std::size_t nameLength = 0; // this level's own name, just before the separator
    std::unique_ptr<char[]> records; // raw dirent64 records of the whole listing
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t position = 0;
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The mount an open directory belongs to, where the kernel tells it (Linux 5.8 on). A
// bind mount keeps the device of its source, so the device alone cannot see it.
std::optional<std::uint64_t> mountOf(int fd)
{
    struct statx stx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) != 0 || !(stx.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return stx.stx_mnt_id;
}

// What enter() checks of a directory it opened, in one call: device, inode and the mount.
struct Identity {
    dev_t dev = 0;
    ino_t ino = 0;
    std::optional<std::uint64_t> mount;
};

bool identify(int fd, Identity& id)
{
    struct statx stx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &stx) != 0)
        return false;
    id.dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    id.ino = stx.stx_ino;
    if (stx.stx_mask & STATX_MNT_ID)
        id.mount = stx.stx_mnt_id;
    return true;
}

EntryKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISREG(mode) || S_ISLNK(mode))
        return EntryKind::File;
    return EntryKind::Other;
}

} // namespace

struct DirectoryWalk::State {
    std::vector<Level> levels; // [0, depth] in use; the rest keep their buffers for reuse
    std::size_t depth = 0;
    std::string path;
    std::string scratchName;
    dev_t rootDevice = 0;
    std::optional<std::uint64_t> rootMount;
    std::size_t openCount = 0;
    std::size_t maxOpen = 4;
    std::size_t closedBelow = 1; // levels in [1, closedBelow) are known to be closed
    const dirent64* current = nullptr;

    ~State()
    {
        for (Level& level : levels)
            if (level.fd >= 0)
                ::close(level.fd);
    }

    void closeLevel(Level& level)
    {
        if (level.fd >= 0) {
            ::close(level.fd);
            level.fd = -1;
            --openCount;
        }
    }

    // Closes the open level nearest the root in [1, limit); false when there is none.
    bool makeRoom(std::size_t limit)
    {
        for (std::size_t i = closedBelow; i < limit; ++i) {
            if (levels[i].fd >= 0) {
                closeLevel(levels[i]);
                closedBelow = i + 1;
                return true;
            }
        }
        return false;
    }

    // openat, closing ancestors below `keepFrom` while descriptors run short.
    int openDirectoryAt(int parent, const char* name, std::size_t keepFrom)
    {
        while (openCount >= maxOpen && makeRoom(keepFrom)) {
        }
        for (;;) {
            int fd = ::openat(parent, name, DirectoryFlags);
            if (fd >= 0) {
                ++openCount;
                return fd;
            }
            if (errno == EINTR)
                continue;
            if ((errno == EMFILE || errno == ENFILE) && makeRoom(keepFrom))
                continue;
            return -1;
        }
    }

    bool readListing(Level& level)
    {
        level.used = 0;
        level.position = 0;
        for (;;) {
            if (level.capacity - level.used < ReadChunk) {
                std::size_t grown = std::max(level.capacity * 2, 2 * ReadChunk);
                std::unique_ptr<char[]> bigger(new char[grown]);
                if (level.used)
                    std::memcpy(bigger.get(), level.records.get(), level.used);
                level.records = std::move(bigger);
                level.capacity = grown;
            }
            ssize_t n = ::getdents64(level.fd, level.records.get() + level.used, level.capacity - level.used);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                // What was read before the error is still listed; nothing at all is a failure.
                return level.used > 0;
            }
            if (n == 0)
                return true;
            level.used += static_cast<std::size_t>(n);
        }
    }

    // The descriptor of level k, reopened when it was closed: walking down from the
    // nearest open ancestor, without following links, and checking that each directory
    // is still the one we entered (device and inode).
    int descriptor(std::size_t k)
    {
        Level& target = levels[k];
        if (target.fd >= 0)
            return target.fd;
        if (target.lost)
            return -1;
        std::size_t j = k;
        while (levels[j].fd < 0)
            --j; // the root always stays open
        for (std::size_t i = j + 1; i <= k; ++i) {
            Level& level = levels[i];
            scratchName.assign(path, level.pathLength - 1 - level.nameLength, level.nameLength);
            int fd = openDirectoryAt(levels[i - 1].fd, scratchName.c_str(), i - 1);
            struct stat st;
            if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != level.dev || st.st_ino != level.ino)) {
                ::close(fd);
                --openCount;
                fd = -1;
            }
            if (fd < 0) {
                for (std::size_t lostLevel = i; lostLevel <= k; ++lostLevel)
                    levels[lostLevel].lost = true;
                return -1;
            }
            level.fd = fd;
            closedBelow = std::min(closedBelow, i);
        }
        return target.fd;
    }

    const char* currentName() const { return current ? current->d_name : nullptr; }
};

DirectoryWalk::DirectoryWalk() : m_state(std::make_unique<State>()) {}
DirectoryWalk::~DirectoryWalk() = default;

bool DirectoryWalk::open(const std::string& root)
{
    return open(root, DriveIdentity{});
}

bool DirectoryWalk::open(const std::string& root, const DriveIdentity& expected)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        s.maxOpen = std::clamp<std::size_t>(limit.rlim_cur / 2, 4, 256);
    else
        s.maxOpen = 256;

    s.path = root;
    if (s.path.empty() || s.path.back() != '/')
        s.path += '/';
    s.levels.resize(1);
    Level& level = s.levels[0];
    // The root itself is what the user chose: it may be reached through a link.
    level.fd = ::open(s.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (level.fd < 0)
        return false;
    s.openCount = 1;
    // Checked on the descriptor itself: what the path led to at the moment of opening.
    if (expected.known && !sameDrive(expected, posix::identityOf(level.fd))) {
        s.closeLevel(level);
        return false;
    }
    struct stat st;
    if (::fstat(level.fd, &st) != 0 || !s.readListing(level)) {
        s.closeLevel(level);
        return false;
    }
    s.rootDevice = st.st_dev;
    s.rootMount = mountOf(level.fd);
    level.dev = st.st_dev;
    level.ino = st.st_ino;
    level.pathLength = s.path.size();
    return true;
}

bool DirectoryWalk::next(DirEntry& entry)
{
    State& s = *m_state;
    if (s.levels.empty())
        return false;
    Level& level = s.levels[s.depth];
    while (level.position < level.used) {
        auto* record = reinterpret_cast<const dirent64*>(level.records.get() + level.position);
        level.position += record->d_reclen;
        if (isDotOrDotDot(record->d_name))
            continue;
        s.current = record;
        entry.name = std::string_view(record->d_name);
        switch (record->d_type) {
        case DT_DIR: entry.kind = EntryKind::Directory; break;
        case DT_REG:
        case DT_LNK: entry.kind = EntryKind::File; break;
        case DT_UNKNOWN: {
            // Some file systems do not fill d_type: ask, without following a link.
            struct stat st;
            int fd = s.descriptor(s.depth);
            entry.kind = (fd >= 0 && ::fstatat(fd, record->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                             ? kindOf(st.st_mode)
                             : EntryKind::Other;
            break;
        }
        default: entry.kind = EntryKind::Other; break;
        }
        return true;
    }
    s.current = nullptr;
    return false;
}

bool DirectoryWalk::enter(const DirEntry& entry)
{
    State& s = *m_state;
    const char* name = s.currentName();
    if (!name || entry.kind != EntryKind::Directory)
        return false;
    std::size_t parentLength = s.path.size();
    std::size_t nameLength = std::strlen(name);
    s.path.append(name, nameLength);
    s.path += '/';
    auto undo = [&] {
        s.path.resize(parentLength);
        return false;
    };
    if (!testing::detail::allowEnter(s.path))
        return undo();
    int parent = s.descriptor(s.depth);
    if (parent < 0)
        return undo();
    int fd = s.openDirectoryAt(parent, name, s.depth);
    if (fd < 0)
        return undo();
    Identity id;
    if (!identify(fd, id) || id.dev != s.rootDevice || (s.rootMount && id.mount != s.rootMount)) {
        // A mount point: the other file system is a drive of its own, and a bind mount
        // leads out of the tree as a directory link would.
        ::close(fd);
        --s.openCount;
        return undo();
    }
    if (s.levels.size() <= s.depth + 1)
        s.levels.emplace_back();
    Level& level = s.levels[s.depth + 1];
    level.fd = fd;
    level.lost = false;
    level.dev = id.dev;
    level.ino = id.ino;
    level.pathLength = s.path.size();
    level.nameLength = nameLength;
    if (!s.readListing(level)) {
        s.closeLevel(level);
        return undo();
    }
    ++s.depth;
    s.current = nullptr;
    return true;
}

bool DirectoryWalk::leave()
{
    State& s = *m_state;
    if (s.depth == 0)
        return false;
    s.closeLevel(s.levels[s.depth]);
    --s.depth;
    // The levels below are done: the next descent opens them afresh, and they must be
    // closable again when descriptors run short.
    s.closedBelow = std::min(s.closedBelow, s.depth + 1);
    s.path.resize(s.levels[s.depth].pathLength);
    s.current = nullptr;
    return true;
}

std::size_t DirectoryWalk::depth() const
{
    return m_state->depth;
}

const std::string& DirectoryWalk::path() const
{
    return m_state->path;
}

std::optional<std::uint64_t> DirectoryWalk::removeFile(const DirEntry& entry)
{
    State& s = *m_state;
    const char* name = s.currentName();
    if (!name || entry.kind != EntryKind::File)
        return std::nullopt;
    int fd = s.descriptor(s.depth);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    // Asked now, not at listing time: the size is needed only for what goes, and a name
    // that has become a FIFO or a directory meanwhile is left alone.
    if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        return std::nullopt;
    testing::detail::removalUnderWay(s.path, entry.name);
    if (::unlinkat(fd, name, 0) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace platform
