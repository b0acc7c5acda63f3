#include "platform/DirectoryWalk.h"
#include "platform/Testing.h"
#include "platform/posix/OpenIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
// elsewhere. A directory is listed with getdents64 a piece at a time while its
// descriptor is open, so that its records are still in the cache when they are looked at.
// Before a parent's descriptor is closed while we are deep below it (descriptors run short
// long before a deep tree ends) the rest of its listing is read, so that it can be
// reopened later without losing its place.

namespace platform {

namespace {

constexpr int DirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::size_t ReadChunk = 32 * 1024;

struct Level {
    int fd = -1;       // -1 while closed to spare descriptors
    bool lost = false; // reopening failed: the directory is not what we listed
    dev_t dev = 0;
    ino_t ino = 0;
    std::size_t pathLength = 0;      // of State::path with this level's separator
    std::size_t nameLength = 0;      // this level's own name, just before the separator
    std::unique_ptr<char[]> records; // raw dirent64 records: the piece read last
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::size_t position = 0;
    std::size_t offered = 0; // handOffPending() has looked at the records before this
    bool whole = false;      // the listing's end has been read: nothing more comes from fd
};

// A record handed off to another walk: its name is blanked, which no real name is.
bool isPassedBy(const char* name)
{
    return name[0] == '\0';
}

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

struct DirectoryHandle::State {
    int fd = -1;
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    dev_t rootDevice = 0;
    std::optional<std::uint64_t> rootMount;

    ~State()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

DirectoryHandle::DirectoryHandle() = default;
DirectoryHandle::~DirectoryHandle() = default;
DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept = default;
DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept = default;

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
    std::size_t pendingFrom = 0; // levels above this have nothing left for handOffPending()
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

    // Closes the open level nearest the root in [1, limit), its listing read to the end
    // first; false when there is none.
    bool makeRoom(std::size_t limit)
    {
        for (std::size_t i = closedBelow; i < limit; ++i) {
            if (levels[i].fd >= 0) {
                readRest(i);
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

    static void reserve(Level& level, std::size_t size)
    {
        if (level.capacity >= size)
            return;
        std::size_t grown = std::max({level.capacity * 2, size, ReadChunk});
        std::unique_ptr<char[]> bigger(new char[grown]);
        if (level.used)
            std::memcpy(bigger.get(), level.records.get(), level.used);
        level.records = std::move(bigger);
        level.capacity = grown;
    }

    // One getdents64 call into `buffer`: the bytes read, 0 at the listing's end and on an
    // error (what was read before it is still listed), -1 on an error at the first call.
    static ssize_t readRecords(int fd, char* buffer, std::size_t size)
    {
        for (;;) {
            ssize_t n = ::getdents64(fd, buffer, size);
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    // Starts the listing of a level just opened: its first piece. False when nothing at
    // all can be read.
    static bool startListing(Level& level)
    {
        level.used = 0;
        level.position = 0;
        level.offered = 0;
        level.whole = false;
        reserve(level, ReadChunk);
        ssize_t n = readRecords(level.fd, level.records.get(), ReadChunk);
        if (n < 0)
            return false;
        level.used = static_cast<std::size_t>(n);
        level.whole = n == 0;
        return true;
    }

    // The next piece of level k in place of the records passed; false at the listing's end.
    bool readPiece(std::size_t k)
    {
        Level& level = levels[k];
        if (level.whole)
            return false;
        pendingFrom = std::min(pendingFrom, k);
        ssize_t n = readRecords(level.fd, level.records.get(), ReadChunk);
        level.position = 0;
        level.offered = 0;
        level.used = n > 0 ? static_cast<std::size_t>(n) : 0;
        level.whole = n <= 0;
        return n > 0;
    }

    // Reads what is left of level k's listing behind the records not yet passed, so that
    // its descriptor can be closed.
    void readRest(std::size_t k)
    {
        Level& level = levels[k];
        if (level.whole)
            return;
        pendingFrom = std::min(pendingFrom, k);
        std::size_t keep = level.used - level.position;
        std::memmove(level.records.get(), level.records.get() + level.position, keep);
        level.offered = level.offered > level.position ? level.offered - level.position : 0;
        level.position = 0;
        level.used = keep;
        for (;;) {
            reserve(level, level.used + ReadChunk);
            ssize_t n = readRecords(level.fd, level.records.get() + level.used, level.capacity - level.used);
            if (n <= 0)
                break;
            level.used += static_cast<std::size_t>(n);
        }
        level.whole = true;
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

    // Opens `name` of level k as enter() would descend into it: never through a link,
    // and only a directory of the root's own mount. `childPath` is its path; -1 when it
    // is not to be entered.
    int openChild(std::size_t k, const char* name, const std::string& childPath, Identity& id)
    {
        if (!testing::detail::allowEnter(childPath))
            return -1;
        int parent = descriptor(k);
        if (parent < 0)
            return -1;
        int fd = openDirectoryAt(parent, name, k);
        if (fd < 0)
            return -1;
        if (!identify(fd, id) || id.dev != rootDevice || (rootMount && id.mount != rootMount)) {
            // A mount point: the other file system is a drive of its own, and a bind mount
            // leads out of the tree as a directory link would.
            ::close(fd);
            --openCount;
            return -1;
        }
        return fd;
    }

    // The descriptor fd, opened by openChild, handed out: no longer this walk's.
    bool handOut(int fd, std::string childPath, const Identity& id, DirectoryHandle& out);

    const char* currentName() const { return current ? current->d_name : nullptr; }
};

// The handle's descriptor is the handle's: the walk no longer counts it.
bool DirectoryWalk::State::handOut(int fd, std::string childPath, const Identity& id, DirectoryHandle& out)
{
    --openCount;
    auto handle = std::make_unique<DirectoryHandle::State>();
    handle->fd = fd;
    handle->path = std::move(childPath);
    handle->dev = id.dev;
    handle->ino = id.ino;
    handle->rootDevice = rootDevice;
    handle->rootMount = rootMount;
    out.m_state = std::move(handle);
    return true;
}

namespace {

std::size_t defaultOpenLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return std::clamp<std::size_t>(limit.rlim_cur / 2, 4, 256);
    return 256;
}

} // namespace

DirectoryWalk::DirectoryWalk()
    : m_state(std::make_unique<State>())
{
}
DirectoryWalk::~DirectoryWalk() = default;

bool DirectoryWalk::open(const std::string& root)
{
    return open(root, DriveIdentity{});
}

bool DirectoryWalk::open(const std::string& root, const DriveIdentity& expected)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.maxOpen = defaultOpenLimit();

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
    if (::fstat(level.fd, &st) != 0 || !s.startListing(level)) {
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

bool DirectoryWalk::open(DirectoryHandle directory)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.maxOpen = defaultOpenLimit();
    if (!directory.m_state)
        return false;
    DirectoryHandle::State& handle = *directory.m_state;
    s.levels.resize(1);
    Level& level = s.levels[0];
    level.fd = handle.fd;
    handle.fd = -1;
    s.openCount = 1;
    s.path = std::move(handle.path);
    s.rootDevice = handle.rootDevice;
    s.rootMount = handle.rootMount;
    level.dev = handle.dev;
    level.ino = handle.ino;
    level.pathLength = s.path.size();
    if (!s.startListing(level)) {
        s.closeLevel(level);
        return false;
    }
    return true;
}

bool DirectoryWalk::next(DirEntry& entry)
{
    State& s = *m_state;
    if (s.levels.empty())
        return false;
    Level& level = s.levels[s.depth];
    while (level.position < level.used || s.readPiece(s.depth)) {
        auto* record = reinterpret_cast<const dirent64*>(level.records.get() + level.position);
        level.position += record->d_reclen;
        if (isPassedBy(record->d_name) || isDotOrDotDot(record->d_name))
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
            entry.kind = (fd >= 0 && ::fstatat(fd, record->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) ? kindOf(st.st_mode)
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
    Identity id;
    int fd = s.openChild(s.depth, name, s.path, id);
    if (fd < 0) {
        s.path.resize(parentLength);
        return false;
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
    if (!s.startListing(level)) {
        s.closeLevel(level);
        s.path.resize(parentLength);
        return false;
    }
    ++s.depth;
    s.pendingFrom = std::min(s.pendingFrom, s.depth);
    s.current = nullptr;
    return true;
}

bool DirectoryWalk::handOff(const DirEntry& entry, DirectoryHandle& out)
{
    State& s = *m_state;
    const char* name = s.currentName();
    if (!name || entry.kind != EntryKind::Directory)
        return false;
    std::string childPath = s.path;
    childPath += name;
    childPath += '/';
    Identity id;
    int fd = s.openChild(s.depth, name, childPath, id);
    return fd >= 0 && s.handOut(fd, std::move(childPath), id, out);
}

bool DirectoryWalk::handOffPending(DirectoryHandle& out)
{
    State& s = *m_state;
    if (s.levels.empty())
        return false;
    for (std::size_t k = s.pendingFrom; k <= s.depth; ++k) {
        Level& level = s.levels[k];
        std::size_t at = std::max(level.position, level.offered);
        while (at < level.used) {
            auto* record = reinterpret_cast<dirent64*>(level.records.get() + at);
            at += record->d_reclen;
            level.offered = at;
            // A kind the listing does not tell is left to the walk itself.
            if (record->d_type != DT_DIR || isPassedBy(record->d_name) || isDotOrDotDot(record->d_name))
                continue;
            std::string childPath(s.path, 0, level.pathLength);
            childPath += record->d_name;
            childPath += '/';
            Identity id;
            int fd = s.openChild(k, record->d_name, childPath, id);
            // Handed out or not to be entered: either way this walk passes it by.
            record->d_name[0] = '\0';
            if (fd >= 0)
                return s.handOut(fd, std::move(childPath), id, out);
        }
        // A level's records only run out: its next piece lowers pendingFrom again, as
        // does the next directory entered at this depth.
        s.pendingFrom = k + 1;
    }
    return false;
}

bool DirectoryWalk::hasMoreListed() const
{
    const State& s = *m_state;
    for (std::size_t k = s.levels.empty() ? 0 : s.depth + 1; k-- > 0;)
        if (s.levels[k].position < s.levels[k].used || !s.levels[k].whole)
            return true;
    return false;
}

void DirectoryWalk::limitOpenDirectories(std::size_t count)
{
    m_state->maxOpen = std::max<std::size_t>(count, 4);
}

std::size_t DirectoryWalk::openDirectoryBudget()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return std::clamp<std::size_t>(limit.rlim_cur / 2, 4, 4096);
    return 4096;
}

bool DirectoryWalk::gainsFromThreads() const
{
    const State& s = *m_state;
    if (s.levels.empty())
        return false;
    // The block device's own flag, or its disk's for a partition (its parent in sysfs).
    // A file system of no block device (tmpfs, a network or FUSE one) seeks nothing.
    unsigned major = ::major(s.rootDevice), minor = ::minor(s.rootDevice);
    if (major == 0)
        return true;
    for (const char* where : {"", "/.."}) {
        char path[96];
        std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u%s/queue/rotational", major, minor, where);
        int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char flag = '0';
        ssize_t n = ::read(fd, &flag, 1);
        ::close(fd);
        if (n == 1)
            return flag != '1';
    }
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
