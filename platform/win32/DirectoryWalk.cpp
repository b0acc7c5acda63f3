#include "platform/DirectoryWalk.h"
#include "platform/Testing.h"
#include "platform/win32/FileRemoval.h"
#include "platform/win32/HandleIdentity.h"
#include "platform/win32/NtFiles.h"
#include "platform/win32/Wide.h"

#include <vector>

#include <windows.h>
#include <winioctl.h>

// Only the root is opened by path, with the \\?\ prefix: no 260-character limit, and
// names such as "nul.tmp", "x.tmp." and "x.tmp " reach the file system as they are.
// Everything below it is opened relative to its parent's handle, so no name is looked up
// again from the root and no level costs more than the one above (under wine it still
// does: its server resolves the whole Unix path of each file it opens). Each directory
// we are in is held open without FILE_SHARE_DELETE, so it cannot be renamed or replaced
// by a link while the walk is below it.

namespace platform {

namespace {

bool isDotOrDotDot(std::wstring_view name)
{
    return name == L"." || name == L"..";
}

// \\?\ paths are taken literally: only backslashes, and absolute.
std::wstring extendedPath(const std::string& root)
{
    std::wstring path = win32::toWide(root);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size) {
        std::wstring full(size, L'\0');
        DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        full.resize(written);
        path = full;
    }
    if (path.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

struct Level {
    HANDLE handle = nullptr; // the directory, held against rename; its listing is read through it
    nt::Listing listing;
    nt::Listed entry; // the entry last listed; its name in listing's buffer
    std::size_t pathLength = 0;
    std::size_t nameLength = 0;
    std::size_t unixLength = 0;
};

void closeLevel(Level& level)
{
    if (level.handle)
        CloseHandle(level.handle);
    level.handle = nullptr;
}

// Opens the root directory by its \\?\ path: "\\?\C:\" names the root directory only
// with its backslash, "\\?\C:" is the volume.
HANDLE openRoot(const std::wstring& path)
{
    std::wstring bare = path;
    if (bare.size() > 1 && bare.back() == L'\\' && bare[bare.size() - 2] != L':')
        bare.pop_back();
    HANDLE handle = CreateFileW(bare.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

} // namespace

struct DirectoryWalk::State {
    std::vector<Level> levels;
    std::size_t depth = 0;
    std::string path; // UTF-8 form as given, for the report
    std::string name; // the entry last returned, in UTF-8
    // The system's own name for the current directory, ending with a backslash: what
    // an entry opened through it must be called (see FileRemoval.cpp for wine's links).
    std::wstring systemName;
    // Under wine, the current directory's Unix path (nt::unixPathOf), once the root's has
    // led to the root itself; empty elsewhere. Removals look their names up again by it.
    std::wstring unixName;
    ULONG volume = 0;
    bool current = false;
    bool posixDelete = false; // what the root's volume says of itself, until it refuses them

    ~State()
    {
        for (Level& level : levels)
            closeLevel(level);
    }

    Level& top() { return levels[depth]; }
};

// A directory handed from one walk to another: the handle enter() opened and checked,
// and what the walk that opened it knew of the root's volume.
struct DirectoryHandle::State {
    HANDLE handle = nullptr;
    std::string path;
    std::wstring systemName; // ending with a backslash
    ULONG volume = 0;
    bool posixDelete = false;

    ~State()
    {
        if (handle)
            CloseHandle(handle);
    }
};

DirectoryHandle::DirectoryHandle() = default;
DirectoryHandle::~DirectoryHandle() = default;
DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept = default;
DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept = default;

DirectoryWalk::DirectoryWalk()
    : m_state(std::make_unique<State>())
{
}
DirectoryWalk::~DirectoryWalk() = default;

bool DirectoryWalk::open(const std::string& root)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.path = root;
    if (s.path.empty() || (s.path.back() != '\\' && s.path.back() != '/'))
        s.path += '\\';
    s.levels.resize(1);
    Level& level = s.levels[0];
    level.handle = openRoot(extendedPath(s.path));
    nt::Facts facts;
    if (level.handle) {
        s.systemName = nt::objectName(level.handle);
        if (!s.systemName.empty() && s.systemName.back() != L'\\')
            s.systemName += L'\\';
    }
    // Without the root's volume no directory below could be told to be on it, so there
    // is no walk. Windows tells every volume's serial; wine none for a file system it
    // cannot name (tmpfs, proc), where the Linux walk, going by device numbers, does walk.
    if (!level.handle || s.systemName.size() <= 1 || !nt::queryFacts(level.handle, facts) || !facts.directory
        || !nt::volumeSerial(level.handle, s.volume)) {
        closeLevel(level);
        return false;
    }
    s.posixDelete = testing::detail::posixDeletionTaken(nt::offersPosixDeletion(level.handle));
    s.unixName = nt::unixPathOf(extendedPath(s.path));
    if (!s.unixName.empty()) {
        HANDLE same = nt::openPath(s.unixName, FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        std::uint64_t id = 0;
        if (!same || !nt::fileId(same, id) || id != facts.id)
            s.unixName.clear();
        if (same)
            CloseHandle(same);
    }
    level.pathLength = s.path.size();
    level.nameLength = s.systemName.size();
    level.unixLength = s.unixName.size();
    return true;
}

bool DirectoryWalk::open(const std::string& root, const DriveIdentity& expected)
{
    // Checked on the handle the walk holds: what the root led to when it was opened.
    if (!open(root))
        return false;
    if (expected.known && !sameDrive(expected, win32::identityOf(m_state->levels[0].handle, root))) {
        m_state = std::make_unique<State>();
        return false;
    }
    return true;
}

bool DirectoryWalk::next(DirEntry& entry)
{
    State& s = *m_state;
    s.current = false;
    if (s.levels.empty() || !s.top().handle)
        return false;
    Level& level = s.top();
    while (level.listing.next(level.handle, level.entry)) {
        if (isDotOrDotDot(level.entry.name))
            continue;
        s.name.clear();
        win32::appendUtf8(s.name, level.entry.name);
        entry.name = s.name;
        entry.kind = (level.entry.attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Directory : EntryKind::File;
        s.current = true;
        return true;
    }
    return false;
}

bool DirectoryWalk::enter(const DirEntry& entry)
{
    State& s = *m_state;
    if (!s.current || entry.kind != EntryKind::Directory)
        return false;
    Level& parent = s.top();
    // A directory link, junction or mount point: never entered.
    if (parent.entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return false;
    std::size_t pathLength = s.path.size();
    std::size_t nameLength = s.systemName.size();
    std::size_t unixLength = s.unixName.size();
    s.path += s.name;
    s.path += '\\';
    s.systemName += parent.entry.name;
    auto undo = [&](HANDLE handle) {
        if (handle)
            CloseHandle(handle);
        s.path.resize(pathLength);
        s.systemName.resize(nameLength);
        s.unixName.resize(unixLength);
        return false;
    };
    if (!testing::detail::allowEnter(s.path))
        return undo(nullptr);
    // Listing is read through this handle, so the directory listed is the one checked.
    HANDLE handle = nt::openEntry(parent.handle, parent.entry.name, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_DIRECTORY_FILE);
    if (!handle)
        return undo(nullptr);
    // Still a directory proper: no reparse point by now, on the root's volume, and the
    // entry itself. Wine follows a Unix link to a directory even when told not to, and
    // shows the handle as a plain directory; only the name it holds for it is the target's.
    nt::Facts facts;
    if (!nt::queryFacts(handle, facts) || !facts.directory || (facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return undo(handle);
    // The directory the listing named, unchanged since (its number and its change time):
    // then it is the entry itself and on its parent's volume, as a directory that was no
    // reparse point when listed and opens as none now can only be (another volume, or
    // under wine another Unix file system, is reached only through a mount point, which
    // both show as a reparse point; wine lists a Unix link to a directory as one too).
    // Otherwise (swapped or changed since, or no numbers listed) the volume and the name
    // must say so; under wine each of those two asks costs more than the open, and more
    // the deeper the directory.
    ULONG volume = 0;
    if ((parent.entry.id == 0 || facts.id != parent.entry.id || facts.changeTime != parent.entry.changeTime)
        && (!nt::volumeSerial(handle, volume) || volume != s.volume || !nt::hasName(handle, s.systemName)))
        return undo(handle);
    s.systemName += L'\\';
    if (!s.unixName.empty()) {
        s.unixName += parent.entry.name;
        s.unixName += L'/';
    }
    if (s.levels.size() <= s.depth + 1)
        s.levels.emplace_back(); // may move parent
    ++s.depth;
    Level& level = s.top();
    level.handle = handle;
    level.listing.reset();
    level.pathLength = s.path.size();
    level.nameLength = s.systemName.size();
    level.unixLength = s.unixName.size();
    s.current = false;
    return true;
}

bool DirectoryWalk::leave()
{
    State& s = *m_state;
    if (s.depth == 0)
        return false;
    closeLevel(s.top());
    --s.depth;
    s.path.resize(s.top().pathLength);
    s.systemName.resize(s.top().nameLength);
    s.unixName.resize(s.top().unixLength);
    s.current = false;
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
    if (!s.current || entry.kind != EntryKind::File)
        return std::nullopt;
    const Level& level = s.top();
    return win32::removeEntry(level.handle, level.entry.name, s.systemName, s.unixName, s.posixDelete,
                              [&] { testing::detail::removalUnderWay(s.path, entry.name); });
}

} // namespace platform

namespace platform {

bool DirectoryWalk::open(DirectoryHandle directory)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    if (!directory.m_state)
        return false;
    DirectoryHandle::State& from = *directory.m_state;
    s.levels.resize(1);
    Level& level = s.levels[0];
    level.handle = from.handle;
    from.handle = nullptr;
    s.path = std::move(from.path);
    s.systemName = std::move(from.systemName);
    s.volume = from.volume;
    s.posixDelete = from.posixDelete;
    level.pathLength = s.path.size();
    level.nameLength = s.systemName.size();
    return true;
}

bool DirectoryWalk::handOff(const DirEntry& entry, DirectoryHandle& out)
{
    // Entered with every check of enter() and left again at once: the handle, not yet
    // listed, goes to the other walk. Leaving resets the entry just returned.
    State& s = *m_state;
    if (!enter(entry))
        return false;
    auto handle = std::make_unique<DirectoryHandle::State>();
    handle->handle = s.top().handle;
    s.top().handle = nullptr;
    handle->path = s.path;
    handle->systemName = s.systemName;
    handle->volume = s.volume;
    handle->posixDelete = s.posixDelete;
    leave();
    out.m_state = std::move(handle);
    return true;
}

bool DirectoryWalk::handOffPending(DirectoryHandle&)
{
    return false; // the levels above hold a buffer of their listing, not the rest of it
}

bool DirectoryWalk::hasMoreListed() const
{
    return true; // what follows the buffer read last is not known before it is read
}

void DirectoryWalk::limitOpenDirectories(std::size_t) {}

std::size_t DirectoryWalk::openDirectoryBudget()
{
    return 1 << 16; // handles are not limited as descriptors are
}

bool DirectoryWalk::gainsFromThreads() const
{
    // Wine's one server takes every file call in turn: more threads only wait for it.
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    if (wine)
        return false;
    const State& s = *m_state;
    if (s.path.size() < 2 || s.path[1] != ':')
        return true;
    // The volume's seek penalty, asked of the device behind the root's letter.
    std::wstring device = L"\\\\.\\";
    device += static_cast<wchar_t>(s.path[0]);
    device += L':';
    HANDLE volume = CreateFileW(device.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    if (volume == INVALID_HANDLE_VALUE)
        return true;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceSeekPenaltyProperty;
    query.QueryType = PropertyStandardQuery;
    DEVICE_SEEK_PENALTY_DESCRIPTOR penalty{};
    DWORD returned = 0;
    BOOL asked = DeviceIoControl(volume, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &penalty, sizeof penalty,
                                 &returned, nullptr);
    CloseHandle(volume);
    return !(asked && returned >= sizeof penalty && penalty.IncursSeekPenalty);
}

} // namespace platform
