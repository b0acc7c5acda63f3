#pragma once
// The hooks through which tests steer this module, all of them. The program sets none:
// each is empty until a test sets it, and the test that sets one takes it away again.
// What fills them (a table of drives, say) lives with the tests, in tests/support/.
#include "platform/DriveServices.h"
#include "platform/Registry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::testing {

// Directory walk: called with the path of a directory about to be entered, between its
// listing and the descent: the moment a link could be swapped in. Answering false makes
// that directory fail to list, as the system would for one that cannot be read.
using BeforeEnterHook = std::function<bool(const std::string& directoryPath)>;
void setBeforeEnterHook(BeforeEnterHook hook);
// Called with the current directory's path and a file's name when the file's removal is
// under way, just before it takes effect (Linux: between the last look at the name and
// the unlink; Windows: while the deletion is pending on the open file): the moment
// another program could move the file away.
using RemovalHook = std::function<void(const std::string& directoryPath, std::string_view name)>;
void setRemovalHook(RemovalHook hook);
// Windows: asked when a walk opens its root, with what the root's volume says of POSIX
// deletion (the name goes at once instead of at the last close); the walk takes the
// answer instead. Only Windows on NTFS says yes, so this is how the path runs elsewhere.
using PosixDeletionHook = std::function<bool(bool volumeOffers)>;
void setPosixDeletionHook(PosixDeletionHook hook);
// Windows: told the system's status (an NTSTATUS) for each POSIX deletion asked for.
using PosixDeletionAnswerHook = std::function<void(long status)>;
void setPosixDeletionAnswerHook(PosixDeletionAnswerHook hook);

// Drive services: puts `services` in place of the system's (nullptr: back to the
// system's). The caller keeps ownership and keeps them alive while they are in place.
void setDriveServices(DriveServices* services);

// Administrator rights (platform/Elevation.h): true or false is what runsElevated()
// answers from now on, as if the process ran that way; nullopt: the system's answer again.
void setElevation(std::optional<bool> elevated);

// Registry: asked before every open, create, query and set; an answer other than Ok makes
// that call fail with it, as if the system had refused. It is how tests make the faults
// that cannot be made on demand: wine keeps no access control on keys, and a root user
// passes every permission check on Linux.
enum class RegistryCall { OpenKey, CreateKey, QueryValue, SetValue };

struct RegistryCallInfo {
    RegistryCall call;
    std::string keyPath;   // the key's path, also for calls on an open key
    std::string valueName; // for QueryValue and SetValue
    RegistryAccess access; // for OpenKey and CreateKey: what was asked for; else the key's
};

using RegistryHook = std::function<RegistryStatus(const RegistryCallInfo&)>;
void setRegistryHook(RegistryHook hook);

// How many keys are open now, in this process, through the registry functions.
std::size_t openRegistryKeyCount();

// The hive file (the Linux flavour's registry): the steps of writing a new file. The hook
// is called at each; false makes that step fail as if the system had refused it (a full
// disk, a failed rename).
enum class HiveWriteStep { TempWritten, TempSynced, Rename, Renamed };
using HiveWriteHook = std::function<bool(HiveWriteStep)>;
void setHiveWriteHook(HiveWriteHook hook);

// How this module's own sources ask the hooks; each answers as if no hook were set when
// none is.
namespace detail {
bool allowEnter(const std::string& directoryPath);
void removalUnderWay(const std::string& directoryPath, std::string_view name);
bool posixDeletionTaken(bool volumeOffers);
void posixDeletionAnswered(long status);
DriveServices* driveServicesInPlace();
std::optional<bool> elevationInPlace();
RegistryStatus askRegistryHook(const RegistryCallInfo& info);
bool allowHiveWriteStep(HiveWriteStep step);
} // namespace detail

} // namespace platform::testing
