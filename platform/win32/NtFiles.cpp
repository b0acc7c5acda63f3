/*
 * Wraps ntdll's file calls so that a directory walk can open, identify, list and delete entries
 * through handles it already holds. A walk fills a Listing from an open directory, passes each
 * listed name to openEntry with that same directory handle, and uses the resulting handle for
 * queryFacts, objectName or markForDeletion. Failures come back as a null handle, false or an
 * empty string, not as exceptions. The functions share no mutable state: what must last between
 * calls lives with the caller, in the Listing object and in the posix flag handed from one
 * deletion to the next.
 */
#include "platform/win32/NtFiles.h"

#include "platform/Testing.h"

#include <winternl.h>

extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PVOID apcRoutine, PVOID apcContext,
                                               PIO_STATUS_BLOCK io, PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS informationClass, BOOLEAN singleEntry,
                                               PUNICODE_STRING fileName, BOOLEAN restartScan);

namespace platform::nt {

namespace {

// As a signed 32-bit value, a status with its top bit set is negative. The 0x8 warnings therefore
// fail a plain "< 0" test just as the 0xC errors do, and a caller that can use a cut-off answer
// has to let BufferOverflow through by name.
constexpr Status BufferOverflow = static_cast<Status>(0x80000005);
constexpr Status NoMoreFiles = static_cast<Status>(0x80000006);
constexpr Status NotImplemented = static_cast<Status>(0xC0000002);
constexpr Status InvalidInfoClass = static_cast<Status>(0xC0000003);
constexpr Status InvalidParameter = static_cast<Status>(0xC000000D);
constexpr Status NotSupported = static_cast<Status>(0xC00000BB);

// Not in the headers of every tool chain.
constexpr auto FileDispositionInformationEx = static_cast<FILE_INFORMATION_CLASS>(64);
constexpr ULONG DispositionDelete = 0x1;
constexpr ULONG DispositionPosixSemantics = 0x2;
constexpr ULONG SupportsPosixUnlinkRename = 0x400; // FILE_SUPPORTS_POSIX_UNLINK_RENAME

constexpr std::size_t ListingBytes = 8192; // a few dozen entries; one such buffer per level

} // namespace

// The name is passed as a counted string, so the view needs no terminating zero. Its length is a
// 16-bit count of bytes, which limits a name to 32767 characters (65534 bytes).
HANDLE openEntry(HANDLE directory, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG kind, Status* status)
{
    UNICODE_STRING counted;
    counted.Buffer = const_cast<PWSTR>(name.data());
    counted.Length = counted.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    // No OBJ_CASE_INSENSITIVE: the listed name is exact, and wine would otherwise scan
    // the whole directory for every name that is no longer there.
    OBJECT_ATTRIBUTES attributes;
    // With a directory handle as the root, the name is resolved relative to it; with a null root
    // the name must be a whole NT path, which is how openPath uses this function.
    InitializeObjectAttributes(&attributes, &counted, 0, directory, nullptr);
    IO_STATUS_BLOCK io;
    HANDLE handle = nullptr;
    // Backup intent lets a directory open at all, as FILE_FLAG_BACKUP_SEMANTICS does.
    NTSTATUS result = NtOpenFile(&handle, access | SYNCHRONIZE, &attributes, &io, share,
                                 kind | FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT
                                     | FILE_SYNCHRONOUS_IO_NONALERT);
    // Written on success too, so a caller may read it without looking at the handle first.
    if (status)
        *status = result;
    return result < 0 ? nullptr : handle;
}

// All three queries must succeed before any field is written, so a failure leaves the caller's
// facts as they were.
bool queryFacts(HANDLE handle, Facts& facts)
{
    IO_STATUS_BLOCK io;
    FILE_BASIC_INFORMATION basic;
    FILE_STANDARD_INFORMATION standard;
    FILE_INTERNAL_INFORMATION internal;
    if (NtQueryInformationFile(handle, &io, &basic, sizeof basic, FileBasicInformation) < 0
        || NtQueryInformationFile(handle, &io, &standard, sizeof standard, FileStandardInformation) < 0
        || NtQueryInformationFile(handle, &io, &internal, sizeof internal, FileInternalInformation) < 0)
        return false;
    facts.attributes = basic.FileAttributes;
    facts.size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    facts.id = static_cast<std::uint64_t>(internal.IndexNumber.QuadPart);
    facts.changeTime = basic.ChangeTime.QuadPart;
    facts.directory = standard.Directory;
    return true;
}

bool fileId(HANDLE handle, std::uint64_t& id)
{
    IO_STATUS_BLOCK io;
    FILE_INTERNAL_INFORMATION internal;
    if (NtQueryInformationFile(handle, &io, &internal, sizeof internal, FileInternalInformation) < 0)
        return false;
    id = static_cast<std::uint64_t>(internal.IndexNumber.QuadPart);
    return true;
}

HANDLE openPath(std::wstring_view path, ACCESS_MASK access, ULONG share, Status* status)
{
    return openEntry(nullptr, path, access, share, 0, status);
}

std::wstring unixPathOf(const std::wstring& dosPath)
{
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    // Looked up once and kept for the life of the process. On Windows kernel32 has no such export,
    // so the pointer is null and every call returns an empty path.
    static const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    char* name = toUnix(dosPath.c_str());
    if (!name)
        return {};
    std::wstring path = L"\\??\\unix";
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    if (length > 1 && name[0] == '/') {
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide.data(), length);
        wide.resize(static_cast<std::size_t>(length - 1));
        path += wide;
        // The Unix root "/" already ends with a slash and must not get a second one.
        if (path.back() != L'/')
            path += L'/';
    } else {
        path.clear();
    }
    // Wine allocates the returned string on the process heap and leaves freeing it to the caller,
    // so this must run whether or not the name was usable.
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

std::wstring objectName(HANDLE handle)
{
    // Each call has buffers of its own: walks on several threads ask at once. Most names
    // fit the first; a counted string holds at most 32767 characters.
    auto nameIn = [](const std::uint64_t* buffer) {
        auto* name = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer);
        return std::wstring(name->Name.Buffer, name->Name.Length / sizeof(wchar_t));
    };
    // Declared as 64-bit units because the structure at the front holds a pointer and needs its
    // alignment. The characters follow it in the same buffer, which is why nameIn copies them out
    // before the buffer goes.
    std::uint64_t small[(sizeof(OBJECT_NAME_INFORMATION) + 2048) / 8];
    ULONG written = 0;
    if (NtQueryObject(handle, ObjectNameInformation, small, sizeof small, &written) >= 0)
        return nameIn(small);
    // Any failure of the first query leads here, not just a short buffer. 65536 bytes exceed the
    // 65534 that the longest counted string can take.
    std::vector<std::uint64_t> large((sizeof(OBJECT_NAME_INFORMATION) + 65536 + 16) / 8);
    if (NtQueryObject(handle, ObjectNameInformation, large.data(), static_cast<ULONG>(large.size() * 8), &written) < 0)
        return {};
    return nameIn(large.data());
}

// A handle whose name cannot be read matches nothing, not even an empty name.
bool hasName(HANDLE handle, std::wstring_view name)
{
    std::wstring held = objectName(handle);
    return !held.empty()
           && CompareStringOrdinal(held.data(), static_cast<int>(held.size()), name.data(),
                                   static_cast<int>(name.size()), TRUE)
                  == CSTR_EQUAL;
}

bool volumeSerial(HANDLE handle, ULONG& serial)
{
    // Room for the label, which follows the fixed part.
    std::uint64_t buffer[(sizeof(FILE_FS_VOLUME_INFORMATION) + 64 * sizeof(wchar_t)) / 8 + 1];
    IO_STATUS_BLOCK io;
    NTSTATUS result = NtQueryVolumeInformationFile(handle, &io, buffer, sizeof buffer, FileFsVolumeInformation);
    // A label that does not fit still leaves the serial number filled in.
    if (result < 0)
        return false;
    serial = reinterpret_cast<const FILE_FS_VOLUME_INFORMATION*>(buffer)->VolumeSerialNumber;
    return true;
}

bool offersPosixDeletion(HANDLE handle)
{
    // Room for the file system's name, which follows the fixed part.
    union {
        FILE_FS_ATTRIBUTE_INFORMATION info;
        wchar_t room[sizeof(FILE_FS_ATTRIBUTE_INFORMATION) / sizeof(wchar_t) + 32];
    } buffer;
    IO_STATUS_BLOCK io;
    NTSTATUS result = NtQueryVolumeInformationFile(handle, &io, &buffer, sizeof buffer, FileFsAttributeInformation);
    // A name that does not fit still leaves the flags filled in.
    if (result < 0 && result != BufferOverflow)
        return false;
    return buffer.info.FileSystemAttributes & SupportsPosixUnlinkRename;
}

// Only the four statuses below clear the flag, so later files skip a request that would be refused
// again. Another failure, such as a denied access, concerns this file alone: the flag stays set
// and the classic request is still tried.
bool markForDeletion(HANDLE handle, bool& posix)
{
    IO_STATUS_BLOCK io;
    if (posix) {
        ULONG flags = DispositionDelete | DispositionPosixSemantics;
        NTSTATUS result = NtSetInformationFile(handle, &io, &flags, sizeof flags, FileDispositionInformationEx);
        testing::detail::posixDeletionAnswered(result);
        if (result >= 0)
            return true;
        // Older systems and FAT refuse them (where the volume claimed them all the same).
        if (result == NotImplemented || result == InvalidInfoClass || result == InvalidParameter
            || result == NotSupported)
            posix = false;
    }
    FILE_DISPOSITION_INFORMATION disposition{TRUE};
    return NtSetInformationFile(handle, &io, &disposition, sizeof disposition, FileDispositionInformation) >= 0;
}

bool cancelDeletion(HANDLE handle)
{
    IO_STATUS_BLOCK io;
    FILE_DISPOSITION_INFORMATION disposition{FALSE};
    return NtSetInformationFile(handle, &io, &disposition, sizeof disposition, FileDispositionInformation) >= 0;
}

// Needed before changing directories: otherwise entries left from the old one would be returned,
// or a finished listing would end the new one at once. The buffer's storage is kept.
void Listing::reset()
{
    m_offset = 0;
    m_filled = m_ended = false;
}

bool Listing::next(HANDLE directory, Listed& listed)
{
    if (!m_filled) {
        if (m_ended)
            return false;
        if (m_buffer.empty())
            m_buffer.resize(ListingBytes / 8);
        IO_STATUS_BLOCK io;
        // The scan is not restarted, so each call continues where the last one on this handle
        // stopped; the position belongs to the handle, not to this object.
        NTSTATUS result = NtQueryDirectoryFile(directory, nullptr, nullptr, nullptr, &io, m_buffer.data(),
                                               static_cast<ULONG>(m_buffer.size() * 8), FileIdFullDirectoryInformation,
                                               FALSE, nullptr, FALSE);
        if (result < 0 || result == NoMoreFiles || io.Information == 0) {
            // Stays set until reset, so calls after the end or an error return false without
            // asking the system again.
            m_ended = true;
            return false;
        }
        m_offset = 0;
        m_filled = true;
    }
    auto* entry = reinterpret_cast<const FILE_ID_FULL_DIR_INFORMATION*>(
        reinterpret_cast<const unsigned char*>(m_buffer.data()) + m_offset);
    // The view points into the buffer, which the next refill overwrites; a caller that needs the
    // name longer must copy it.
    listed.name = std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
    listed.attributes = entry->FileAttributes;
    listed.id = static_cast<std::uint64_t>(entry->FileId.QuadPart);
    listed.changeTime = entry->ChangeTime.QuadPart;
    // The offset counts from the current entry, and 0 marks the last one in the buffer. If the
    // first entry says 120 and the second 0, they are read at bytes 0 and 120, and the third call
    // fetches a new buffer.
    if (entry->NextEntryOffset)
        m_offset += entry->NextEntryOffset;
    else
        m_filled = false;
    return true;
}

} // namespace platform::nt
