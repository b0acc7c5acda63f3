#include "platform/win32/FileRemoval.h"

#include "platform/win32/NtFiles.h"

namespace platform::win32 {

namespace {

// The attributes FileBasicInfo takes; a zero there would mean "leave them as they are".
constexpr DWORD SettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM
                                     | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_OFFLINE
                                     | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool setAttributes(HANDLE handle, DWORD attributes)
{
    FILE_BASIC_INFO basic{}; // zero times: left as they are
    basic.FileAttributes = (attributes & SettableAttributes) ? (attributes & SettableAttributes)
                                                             : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
}

// Marks the file open as handle for deletion; gives what it was, or nothing when it
// stays.
std::optional<nt::Facts> markOpenFile(HANDLE handle, const std::wstring& expectedName, bool& posix)
{
    // A name that leads elsewhere (a Unix link under wine) is left alone: removing it
    // here would remove its target. Wine shows a Unix link to a file as a plain file and
    // follows it even with FILE_OPEN_REPARSE_POINT, also when opened relative to its
    // directory; the name it holds for the handle is then the target's.
    nt::Facts facts;
    if (!nt::hasName(handle, expectedName) || !nt::queryFacts(handle, facts) || facts.directory)
        return std::nullopt;
    // A read-only file refuses the delete disposition, so the attributes go first (unless
    // they are archive alone already); when the deletion fails anyway the file gets its
    // own attributes back.
    if ((facts.attributes & SettableAttributes) != FILE_ATTRIBUTE_ARCHIVE
        && !setAttributes(handle, FILE_ATTRIBUTE_ARCHIVE))
        return std::nullopt;
    if (!nt::markForDeletion(handle, posix)) {
        setAttributes(handle, facts.attributes);
        return std::nullopt;
    }
    return facts;
}

constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// How the name of a file whose classic deletion is pending is looked up again, before and
// after the close: relative to its directory, or under wine by its Unix path, where a name
// that is gone costs no scan of the directory (with thousands of entries that scan was
// most of each removal). The Unix path serves only once it has led to the file itself.
struct NameLookup {
    HANDLE directory;
    std::wstring_view name;
    std::wstring unixPath; // empty: relative to directory

    HANDLE open(ACCESS_MASK access, nt::Status* status = nullptr) const
    {
        return unixPath.empty() ? nt::openEntry(directory, name, access, ShareAll, 0, status)
                                : nt::openPath(unixPath, access, ShareAll, status);
    }
};

// While the classic deletion of the file `id` is pending on our handle: whether the name
// still leads to it, so that the deletion at the close will find it. Windows refuses to
// open a file whose deletion is pending, and to move it; wine opens it, and a Unix
// process may have moved it meanwhile (sharing modes bind only Windows programs), after
// which wine's deletion at the close would skip it while the name, gone, looked deleted.
// Only a move in the moment between this look and the close still passes unseen there.
// `pendingWillDo`: whether the system's refusal (a pending deletion) answers yes.
bool nameStillLeadsTo(const NameLookup& lookup, std::uint64_t id, bool pendingWillDo)
{
    nt::Status status = 0;
    HANDLE handle = lookup.open(FILE_READ_ATTRIBUTES, &status);
    if (!handle)
        return pendingWillDo && status == nt::DeletePending;
    std::uint64_t now = 0;
    bool same = nt::fileId(handle, now) && now == id;
    CloseHandle(handle);
    return same;
}

// After the close of a handle whose deletion was pending: true unless the file it named
// is still there. Windows deletes at that close, and refuses meanwhile to rename a file
// whose deletion is pending. Wine deletes at the close too, but by the name the file had
// when it was opened, and skips it when that name leads elsewhere by then (see
// nameStillLeadsTo), when that name was too long for a Unix path, or when Unix refuses
// (a directory the user may not write). A file it kept gets its attributes back.
bool wentAtClose(const NameLookup& lookup, const nt::Facts& removed)
{
    HANDLE handle = lookup.open(FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    if (!handle)
        return true; // gone, or pending until another holder lets go (nt::DeletePending)
    std::uint64_t now = 0;
    bool kept = nt::fileId(handle, now) && now == removed.id;
    if (kept)
        setAttributes(handle, removed.attributes);
    CloseHandle(handle);
    return !kept;
}

} // namespace

std::optional<std::uint64_t> removeEntry(HANDLE directory, std::wstring_view name, const std::wstring& directoryName,
                                         const std::wstring& unixDirectory, bool& posix,
                                         const std::function<void()>& underWay)
{
    // Everything below acts on this one handle, never on the name again: a name swapped
    // after the check cannot lead the removal elsewhere. A name that has become a
    // directory does not open; a reparse point opens as itself. A holder that does not
    // share delete access makes the open fail, before anything about the file has
    // changed; and as we share none, no other Windows program renames the file while its
    // deletion waits for our close.
    HANDLE handle = nt::openEntry(directory, name, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_NON_DIRECTORY_FILE);
    if (!handle)
        return std::nullopt;
    std::wstring expectedName = directoryName;
    expectedName += name;
    std::optional<nt::Facts> removed = markOpenFile(handle, expectedName, posix);
    if (removed)
        underWay();
    // With POSIX deletion the name was gone before the close. Otherwise the deletion
    // happens at the close, by name: a file moved away by now is kept, as it is.
    NameLookup lookup{directory, name, {}};
    if (removed && !posix) {
        if (!unixDirectory.empty()) {
            lookup.unixPath = unixDirectory;
            lookup.unixPath += name;
            if (!nameStillLeadsTo(lookup, removed->id, false))
                lookup.unixPath.clear(); // not that file's path (a name wine alters): ask the directory
        }
        if (lookup.unixPath.empty() && !nameStillLeadsTo(lookup, removed->id, true)) {
            if (nt::cancelDeletion(handle))
                setAttributes(handle, removed->attributes);
            CloseHandle(handle);
            return std::nullopt;
        }
    }
    CloseHandle(handle);
    if (!removed || (!posix && !wentAtClose(lookup, *removed)))
        return std::nullopt;
    return removed->size;
}

} // namespace platform::win32
