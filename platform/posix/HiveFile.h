#pragma once
#include "platform/Registry.h"
#include "platform/posix/Hive.h"

#include <functional>
#include <memory>
#include <string>

// The file that holds the current user's hive on Linux:
// $XDG_CONFIG_HOME/brushwick/registry.reg ($XDG_CONFIG_HOME being ~/.config when unset).
//
// Reading takes no lock: every write replaces the file whole by a rename, so a reader sees
// the old file or the new one. Each change is one read-modify-write under an exclusive
// lock on a lock file beside it, so that two running programs cannot lose each other's
// values.
//
// The file may be a symbolic link: what it leads to is read, locked and replaced, beside
// itself, and the link stays (HiveTarget.h). A dangling link's target is made where its
// folder exists; no folder is made for it.
//
// A file that cannot be parsed, is larger than 16 MiB, or holds a key the Windows registry
// refuses (HiveSyntax.h) is damaged. Reading it fails with a notice that names it and says
// why; it is never written over: the change that finds it moves it aside, whole, under a
// name of its own (registry.damaged.reg, registry.damaged-2.reg, ...), fails with a notice
// that says so, and the next change starts a new hive. What is no regular file (a FIFO, a device, a
// folder), or cannot be read, is refused with a notice by reading and writing alike, and
// left as it is.
//
// Changes may be held: from the first change made while a hold is in place to the release
// of the last hold, the lock is kept, the changes are made to the hive in memory (and read
// from there), and the file is replaced once, at the release. So the values of one save
// land in one replacement, and a crash at any moment leaves the file as it was before the
// first of them or with all of them.
//
// The parsed hive is kept between calls while the file stays the same (HiveCache.h).
namespace platform::posix {

std::string hiveFolder();
std::string hivePath();

enum class HiveState { Missing, Ok, Damaged, Refused };

struct HiveRead {
    HiveState state = HiveState::Missing;
    std::shared_ptr<const Hive> hive; // Ok: the hive; otherwise an empty one; never null
    std::string error;                // Damaged: what is wrong with the file
    std::string notice;               // Refused: what the user is to be told
};

// Reads the hive without creating anything; while changes are held, the hive they change.
// A damaged file is told of as a refused one is: `notice` names it and says why.
HiveRead readHive();

// Whether this user may replace the hive's file: write to it and to its folder.
bool hiveWritable();

// One change: `change` edits the hive and tells whether it changed anything; the file is
// replaced only when it did. An empty hive stands in for a missing file.
// While changes are held, a change only takes the lock (the first), finds the file damaged
// or refused, or is made in memory; the file is written at the release.
using HiveChange = std::function<RegistryStatus(Hive& hive, bool& changed)>;
RegistryResult changeHive(const HiveChange& change);

// Holds may nest; the last release writes what they held (when anything changed) and
// tells how that went: on failure the file is as it was before the first change held.
void holdHiveChanges();
RegistryResult releaseHiveChanges();
// Whether changes are held that the file does not hold yet.
bool hiveChangesHeld();

} // namespace platform::posix
