#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DriveIdentity.h"

namespace platform {

// What a listed entry is, as far as the sweep cares.
enum class EntryKind : unsigned char {
    Directory, // a directory proper (on Windows: whatever carries the directory attribute)
    File,      // a regular file, or a symbolic link to a file, which is removed as a link
    Other,     // FIFO, socket, device: never removed
};

struct DirEntry {
    std::string_view name; // UTF-8 on Windows, the raw bytes on Linux; valid until next()
    EntryKind kind = EntryKind::Other;
};

// A depth-first walk of one directory tree that never leaves the root's file system and
// never follows a link. It keeps its own stack, so neither the call stack nor the number
// of open descriptors limits the depth. Entries come in the order the file system lists
// them; "." and ".." are left out.
//
// The current directory is the one whose entries next() returns. enter() makes a listed
// directory entry current; when next() answers false the directory is done and leave()
// goes back to its parent, whose listing goes on after that entry.
class DirectoryWalk {
public:
    DirectoryWalk();
    ~DirectoryWalk();
    DirectoryWalk(const DirectoryWalk&) = delete;
    DirectoryWalk& operator=(const DirectoryWalk&) = delete;

    // Starts at root, a directory path ending with the separator. False when it cannot be
    // listed; the walk is then empty.
    bool open(const std::string& root);
    // The same, and false too when the root, once open, is not on the drive `expected`
    // stands for: another mount has taken its path, or another volume its letter. An
    // unknown identity is not checked.
    bool open(const std::string& root, const DriveIdentity& expected);

    bool next(DirEntry& entry);

    // Descends into entry, the Directory that next() just returned. False (and the
    // current directory stays) when the directory is a link or mount point by now, is on
    // another file system, or cannot be listed.
    bool enter(const DirEntry& entry);

    // Back to the parent; false at the root, which stays current.
    bool leave();

    std::size_t depth() const; // 0 at the root

    // The current directory's path, ending with the separator. On Linux the raw bytes.
    const std::string& path() const;

    // Removes entry, a File that next() just returned, from the current directory: on
    // Windows the attributes are first reset to archive alone and put back if the removal
    // fails. Gives the size of what was removed, or nothing when it was not removed.
    std::optional<std::uint64_t> removeFile(const DirEntry& entry);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform
