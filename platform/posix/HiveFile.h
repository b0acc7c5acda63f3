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
// A file that cannot be parsed, or is larger than 16 MiB, is never written over: the
// change that finds it moves it aside, whole, under a name of its own
// (registry.damaged.reg, registry.damaged-2.reg, ...), fails with a notice that says so,
// and the next change starts a new hive. What is no regular file (a FIFO, a device, a
// folder), or cannot be read, is refused with a notice by reading and writing alike, and
// left as it is.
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

// Reads the hive without creating anything.
HiveRead readHive();

// Whether this user may replace the hive's file: write to it and to its folder.
bool hiveWritable();

// One change: `change` edits the hive and tells whether it changed anything; the file is
// replaced only when it did. An empty hive stands in for a missing file.
using HiveChange = std::function<RegistryStatus(Hive& hive, bool& changed)>;
RegistryResult changeHive(const HiveChange& change);

} // namespace platform::posix
