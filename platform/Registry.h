#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The current user's registry: on Windows the system registry itself, on Linux a hive file
// in the REGEDIT4 text format (see platform/posix/HiveFile.h).
namespace platform {

// An open key; zero is no key. On Windows it carries the HKEY.
using RegistryKey = std::uintptr_t;

enum class RegistryRoot { CurrentUser };

// What a key is opened for: everything, or reading alone.
enum class RegistryAccess { Full, Read };

// The value types, numbered as the Windows registry numbers them, so that a type this
// program does not know (any other number) still travels unchanged.
enum class RegistryType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,
    MultiString = 7,
    QWord = 11,
};

// True for the types whose data is text (String, ExpandString, MultiString).
bool isTextType(RegistryType type);

// A value's type and data. For the text types the data is UTF-8, with the terminating
// zero counted when the store holds one (Windows keeps these in UTF-16; the back end
// converts character for character, so a stored zero stays one byte here). Other types
// carry their bytes as stored; a DWord is four bytes, little-endian.
struct RegistryValue {
    RegistryType type = RegistryType::None;
    std::vector<std::uint8_t> data;
};

enum class RegistryStatus { Ok, NotFound, AccessDenied, Failed };

struct RegistryResult {
    RegistryStatus status = RegistryStatus::Ok;
    // Set only when the user has to know more than that the call failed (a hive file that
    // is damaged, kept aside, or no regular file); the Windows registry never sets it.
    std::string notice;

    bool ok() const { return status == RegistryStatus::Ok; }
};

// Key paths are relative to the root, with "\" between the parts ("Software\Vantmoor").
// Names of keys and values are compared without regard to ASCII case, as Windows does.
// A part longer than 255 characters, or a key more than 512 levels deep, cannot be made:
// Windows refuses them, and so does the Linux hive (wine does not check).

// Opens an existing key. NotFound when it does not exist, AccessDenied when the access
// asked for is refused.
RegistryResult openRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key);

// Opens a key, creating it and any missing parent keys first.
RegistryResult createRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key);

// Reads one value of an open key; the empty name is the key's default value.
RegistryResult queryRegistryValue(RegistryKey key, const std::string& name, RegistryValue& value);

// Writes one value of a key opened with full access.
RegistryResult setRegistryValue(RegistryKey key, const std::string& name, const RegistryValue& value);

void closeRegistryKey(RegistryKey key);

// Changes held together. From a hold to its release, the changes this process makes reach
// the store together, at the release, so that a crash leaves all of them or none; reads
// see them at once. Holds may nest: the last release stores. It fails, with the notice,
// when the store cannot be written, and then none of the held changes is stored.
// The Windows registry stores each change as it is made (a hold changes nothing there);
// the Linux hive file is replaced once per hold instead of once per change.
void holdRegistryChanges();
RegistryResult releaseRegistryChanges();
// Whether changes are held that the store does not hold yet.
bool registryChangesHeld();

// Removes a key with all its subkeys and values; NotFound when there is none. The program
// itself never removes anything from the registry: tests and tools do.
RegistryResult deleteRegistryTree(RegistryRoot root, const std::string& path);

// Tests count the open keys and make calls fail through platform/Testing.h.

} // namespace platform
