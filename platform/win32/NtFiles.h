#pragma once
// The native calls under the Windows walk: entries opened, listed and deleted relative to
// an open directory handle, so that no path is looked up again from the volume's root.
// ntdll has them on every Windows; kernel32 offers no open relative to a handle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace platform::nt {

using Status = LONG; // NTSTATUS

constexpr Status NameNotFound = static_cast<Status>(0xC0000034);
constexpr Status DeletePending = static_cast<Status>(0xC0000056);

// What an open file says of itself.
struct Facts {
    ULONG attributes = 0;
    std::uint64_t size = 0;
    std::uint64_t id = 0; // the file system's own number for the file
    std::int64_t changeTime = 0;
    bool directory = false;
};

// One entry of a directory's listing, as listed. The name lives until the next entry.
struct Listed {
    std::wstring_view name;
    ULONG attributes = 0;
    std::uint64_t id = 0; // as Facts::id; 0 where the file system lists none
    std::int64_t changeTime = 0;
};

// Opens the entry `name` of the open directory `directory` as itself: a reparse point
// (symbolic link, junction, mount point) is opened, never followed, and the name is
// taken exactly as the listing gave it. `kind` is FILE_DIRECTORY_FILE,
// FILE_NON_DIRECTORY_FILE or 0 for either. Null when it does not open; `status` says why.
HANDLE openEntry(HANDLE directory, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG kind,
                 Status* status = nullptr);

bool queryFacts(HANDLE handle, Facts& facts);

// The file system's own number for the file open as handle (Facts::id), alone.
bool fileId(HANDLE handle, std::uint64_t& id);

// Opens the file at `path`, a whole NT path, as itself (as openEntry does). Used only for
// wine's "\??\unix" paths; see unixPathOf.
HANDLE openPath(std::wstring_view path, ACCESS_MASK access, ULONG share, Status* status = nullptr);

// Under wine: the NT path that names the directory `dosPath` by its Unix path
// ("\??\unix/home/x/"), ending with a slash; empty elsewhere, or when wine cannot say.
// Wine looks such a path up as it is, while a missing name given any other way costs it a
// scan of the whole directory (it looks for the name in every letter case).
std::wstring unixPathOf(const std::wstring& dosPath);

// The name the system itself holds for an open handle (its NT path, "\??\C:\..."). Asked
// of ntdll, not through GetFinalPathNameByHandleW, whose wine version stops at MAX_PATH.
std::wstring objectName(HANDLE handle);

// True when that name is `name`, letter case aside.
bool hasName(HANDLE handle, std::wstring_view name);

bool volumeSerial(HANDLE handle, ULONG& serial);

// Whether the volume of `handle` says it deletes with POSIX semantics: the name goes at
// once, not at the last close. Wine 8 takes the request for them without a complaint and
// deletes at the close all the same; it does not claim them here.
bool offersPosixDeletion(HANDLE handle);

// Marks the file open as handle for deletion. With `posix` set it first asks for POSIX
// semantics and clears `posix` when the system or the file system refuses them, then
// falls back to the classic disposition, which deletes when the last handle closes.
bool markForDeletion(HANDLE handle, bool& posix);

// Takes back the classic deletion marked on handle: the file stays at its close.
bool cancelDeletion(HANDLE handle);

// The entries of one open directory, read a buffer at a time; the buffer is kept for the
// next directory listed with it. "." and ".." are not skipped here.
class Listing {
public:
    // Starts over on another directory.
    void reset();
    // The next entry, false at the end or on an error.
    bool next(HANDLE directory, Listed& entry);

private:
    std::vector<std::uint64_t> m_buffer; // 8-byte aligned, as the entries must be
    std::size_t m_offset = 0;            // of the next entry, in bytes
    bool m_filled = false;               // the buffer holds entries not yet returned
    bool m_ended = false;
};

} // namespace platform::nt
