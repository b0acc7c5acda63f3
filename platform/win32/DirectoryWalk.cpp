#include "platform/DirectoryWalk.h"
#include "platform/DirectoryWalkHooks.h"
#include "platform/win32/NtFiles.h"

#include <vector>

#include <windows.h>

// Paths carry the \\?\ prefix: no 260-character limit, and names such as "nul.tmp",
// "x.tmp." and "x.tmp " reach the file system as they are instead of being trimmed or
// sent to a device. Each directory we are in is held open without FILE_SHARE_DELETE,
// so it cannot be renamed or replaced by a link while the walk is below it; that keeps
// every path we build pointing into the tree.

namespace platform {

namespace {

std::wstring toWide(std::string_view text)
{
    std::wstring wide;
    if (text.empty())
        return wide;
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    wide.resize(length);
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

void appendUtf8(std::string& out, const wchar_t* text, int length)
{
    if (length == 0)
        return;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::size_t at = out.size();
    out.resize(at + bytes);
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data() + at, bytes, nullptr, nullptr);
}

bool isDotOrDotDot(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

// The name the system itself holds for an open file or directory (its NT path). Asked
// of ntdll, not through GetFinalPathNameByHandleW, whose wine version stops at MAX_PATH.
std::wstring finalPathOf(HANDLE handle)
{
    struct CountedString {
        USHORT Length;
        USHORT MaximumLength;
        PWSTR Buffer;
    };
    using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int ObjectNameInformation = 1;
    static auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    // A counted string holds at most 32767 characters.
    static std::vector<unsigned char> buffer(sizeof(CountedString) + 65536 + 16);
    ULONG written = 0;
    if (!query || query(handle, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &written) < 0)
        return {};
    auto* name = reinterpret_cast<const CountedString*>(buffer.data());
    return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
}

std::wstring joined(const std::wstring& directory, const wchar_t* name)
{
    std::wstring path = directory;
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + name;
}

bool sameName(const std::wstring& a, const std::wstring& b)
{
    return !a.empty() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// True when the open handle is the very entry `name` of the directory whose own name is
// `directory`, and not something a link leads to. Wine shows a Unix link to a file as a
// plain file, follows it even with FILE_FLAG_OPEN_REPARSE_POINT, and would then delete
// or re-attribute the target; the name it holds for the handle is the target's.
bool isEntryItself(HANDLE handle, const std::wstring& directory, const wchar_t* name)
{
    return sameName(finalPathOf(handle), joined(directory, name));
}

// \\?\ paths are taken literally: only backslashes, and absolute.
std::wstring extendedPath(const std::string& root)
{
    std::wstring path = toWide(root);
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
    HANDLE pin = INVALID_HANDLE_VALUE;  // the directory itself, held against rename
    HANDLE find = INVALID_HANDLE_VALUE; // its listing
    WIN32_FIND_DATAW data{};
    bool pending = false;               // data holds an entry not yet returned
    std::size_t wideLength = 0;         // of State::wide with this level's backslash
    std::size_t pathLength = 0;         // of State::path likewise
    std::wstring finalPath;             // the system's own name for the pinned directory
};

void closeLevel(Level& level)
{
    if (level.find != INVALID_HANDLE_VALUE)
        FindClose(level.find);
    if (level.pin != INVALID_HANDLE_VALUE)
        CloseHandle(level.pin);
    level.find = level.pin = INVALID_HANDLE_VALUE;
}

// Opens the directory at path (ending with a backslash) and checks that it is still a
// directory proper: no reparse point (symbolic link, junction, mount point) and on the
// root's volume, and the entry itself rather than where a link leads. Wine follows a
// Unix symbolic link even with FILE_FLAG_OPEN_REPARSE_POINT, but reports it by path and
// by the name it holds for the handle, so the handle, the path and that name are asked.
HANDLE pinDirectory(const std::wstring& path, bool isRoot, DWORD& volume, const std::wstring& parentFinal,
                    const wchar_t* name)
{
    // "\\?\C:\" names the root directory only with its backslash, "\\?\C:" is the volume.
    std::wstring bare = path;
    if (bare.size() > 1 && bare.back() == L'\\' && bare[bare.size() - 2] != L':')
        bare.pop_back();
    HANDLE pin = CreateFileW(bare.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (isRoot ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                             nullptr);
    if (pin == INVALID_HANDLE_VALUE)
        return pin;
    BY_HANDLE_FILE_INFORMATION info;
    bool fine = GetFileInformationByHandle(pin, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (fine && !isRoot) {
        DWORD byPath = GetFileAttributesW(bare.c_str());
        fine = !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && byPath != INVALID_FILE_ATTRIBUTES
               && !(byPath & FILE_ATTRIBUTE_REPARSE_POINT) && info.dwVolumeSerialNumber == volume
               && isEntryItself(pin, parentFinal, name);
    }
    if (!fine) {
        CloseHandle(pin);
        return INVALID_HANDLE_VALUE;
    }
    volume = info.dwVolumeSerialNumber;
    return pin;
}

// The attributes FileBasicInfo takes; a zero there would mean "leave them as they are".
constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                     | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE
                                     | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool setAttributes(HANDLE handle, DWORD attributes)
{
    FILE_BASIC_INFO basic{}; // zero times: left as they are
    basic.FileAttributes = (attributes & SettableAttributes) ? (attributes & SettableAttributes) : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
}

// Removes the file open as handle, listed as `name` in the directory whose own name is
// `directory`; gives what it was, or nothing when it stays. `posix` as for
// nt::markForDeletion: unless it stays set, the file goes only when the handle closes.
std::optional<nt::Facts> removeOpenFile(HANDLE handle, const std::wstring& directory, const wchar_t* name, bool& posix)
{
    // A name that leads elsewhere (a Unix link under wine) is left alone: removing it
    // here would remove its target.
    nt::Facts facts;
    if (!isEntryItself(handle, directory, name) || !nt::queryFacts(handle, facts) || facts.directory)
        return std::nullopt;
    // A read-only file refuses the delete disposition, so the attributes go first; when
    // the deletion fails anyway the file gets its own attributes back.
    if (!setAttributes(handle, FILE_ATTRIBUTE_ARCHIVE))
        return std::nullopt;
    if (!nt::markForDeletion(handle, posix)) {
        setAttributes(handle, facts.attributes);
        return std::nullopt;
    }
    return facts;
}

// After the close of a handle whose deletion was pending: true unless the file it named
// is still there. Windows deletes at that close, and refuses meanwhile to rename a file
// whose deletion is pending. Wine deletes at the close too, but by the name the file had
// when it was opened, and skips it when that name leads elsewhere by then; a file it
// kept gets its attributes back. A Unix process can still move the file away while it
// is open, and that wine cannot see.
bool wentAtClose(HANDLE directory, const wchar_t* name, const nt::Facts& removed)
{
    nt::Status status = 0;
    HANDLE handle = nt::openEntry(directory, name, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, &status);
    if (!handle)
        return true; // gone, or pending until another holder lets go (DeletePending)
    nt::Facts now;
    bool kept = nt::queryFacts(handle, now) && now.id == removed.id;
    if (kept)
        setAttributes(handle, removed.attributes);
    CloseHandle(handle);
    return !kept;
}

} // namespace

struct DirectoryWalk::State {
    std::vector<Level> levels;
    std::size_t depth = 0;
    std::wstring wide; // \\?\ form of the current directory
    std::string path;  // UTF-8 form as given, for the report
    std::string name;  // the entry last returned, in UTF-8
    DWORD volume = 0;
    bool current = false;
    bool posixDelete = true; // until the file system says it has no POSIX deletion

    ~State()
    {
        for (Level& level : levels)
            closeLevel(level);
    }

    // Lists `wide` into level; "*" and no pattern of the system's: it would also match
    // 8.3 short names, so that "*.tmp" found "x.tmpl".
    bool startListing(Level& level)
    {
        std::wstring pattern = wide + L"*";
        level.find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &level.data, FindExSearchNameMatch, nullptr,
                                      FIND_FIRST_EX_LARGE_FETCH);
        level.pending = level.find != INVALID_HANDLE_VALUE;
        return level.pending;
    }

    Level& top() { return levels[depth]; }
};

DirectoryWalk::DirectoryWalk() : m_state(std::make_unique<State>()) {}
DirectoryWalk::~DirectoryWalk() = default;

bool DirectoryWalk::open(const std::string& root)
{
    m_state = std::make_unique<State>();
    State& s = *m_state;
    s.path = root;
    if (s.path.empty() || (s.path.back() != '\\' && s.path.back() != '/'))
        s.path += '\\';
    s.wide = extendedPath(s.path);
    if (s.wide.back() != L'\\')
        s.wide += L'\\';
    s.levels.resize(1);
    Level& level = s.levels[0];
    level.pin = pinDirectory(s.wide, true, s.volume, {}, nullptr);
    if (level.pin != INVALID_HANDLE_VALUE)
        level.finalPath = finalPathOf(level.pin);
    if (level.pin == INVALID_HANDLE_VALUE || level.finalPath.empty() || !s.startListing(level)) {
        closeLevel(level);
        return false;
    }
    level.wideLength = s.wide.size();
    level.pathLength = s.path.size();
    return true;
}

bool DirectoryWalk::next(DirEntry& entry)
{
    State& s = *m_state;
    s.current = false;
    if (s.levels.empty())
        return false;
    Level& level = s.top();
    while (level.find != INVALID_HANDLE_VALUE) {
        if (!level.pending && !FindNextFileW(level.find, &level.data)) {
            FindClose(level.find);
            level.find = INVALID_HANDLE_VALUE;
            break;
        }
        level.pending = false;
        if (isDotOrDotDot(level.data.cFileName))
            continue;
        s.name.clear();
        appendUtf8(s.name, level.data.cFileName, static_cast<int>(wcslen(level.data.cFileName)));
        entry.name = s.name;
        entry.kind = (level.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Directory : EntryKind::File;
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
    if (parent.data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return false;
    std::size_t wideLength = s.wide.size();
    std::size_t pathLength = s.path.size();
    s.wide += parent.data.cFileName;
    s.wide += L'\\';
    s.path += s.name;
    s.path += '\\';
    auto undo = [&] {
        s.wide.resize(wideLength);
        s.path.resize(pathLength);
        return false;
    };
    if (!detail::allowEnter(s.path))
        return undo();
    DWORD volume = s.volume;
    HANDLE pin = pinDirectory(s.wide, false, volume, parent.finalPath, parent.data.cFileName);
    if (pin == INVALID_HANDLE_VALUE)
        return undo();
    if (s.levels.size() <= s.depth + 1)
        s.levels.emplace_back();
    Level& level = s.levels[s.depth + 1];
    Level& parentLevel = s.levels[s.depth]; // emplace_back may have moved it
    level.pin = pin;
    level.finalPath = joined(parentLevel.finalPath, parentLevel.data.cFileName);
    if (!s.startListing(level)) {
        closeLevel(level);
        return undo();
    }
    level.wideLength = s.wide.size();
    level.pathLength = s.path.size();
    ++s.depth;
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
    s.wide.resize(s.top().wideLength);
    s.path.resize(s.top().pathLength);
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
    const WIN32_FIND_DATAW& data = level.data;
    std::wstring file = s.wide + data.cFileName;
    // Everything below acts on this one handle, never on the name again: a name swapped
    // after the check cannot lead the removal elsewhere. No FILE_FLAG_BACKUP_SEMANTICS, so
    // a name that has become a directory does not open; a reparse point opens as itself.
    // A holder that does not share delete access makes the open fail, before anything
    // about the file has changed; and as we share none, nobody renames the file while
    // its deletion waits for our close.
    HANDLE handle = CreateFileW(file.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    bool posix = s.posixDelete;
    std::optional<nt::Facts> removed = removeOpenFile(handle, level.finalPath, data.cFileName, posix);
    s.posixDelete = posix;
    CloseHandle(handle);
    if (!removed || (!posix && !wentAtClose(level.pin, data.cFileName, *removed)))
        return std::nullopt;
    return removed->size;
}

} // namespace platform
