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

// A directory that one walk opened for another to list (a walk on another thread, say):
// held open, and checked as DirectoryWalk::enter() checks a directory it descends into,
// with what it knows of the root's file system, which the walk started there stays on.
class DirectoryHandle {
public:
    DirectoryHandle();
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;

    explicit operator bool() const { return m_state != nullptr; }

private:
    friend class DirectoryWalk;
    struct State;
    std::unique_ptr<State> m_state;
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

    // Starts at a directory that another walk handed out; the handle is used up. False
    // when it cannot be listed.
    bool open(DirectoryHandle directory);

    bool next(DirEntry& entry);

    // Descends into entry, the Directory that next() just returned. False (and the
    // current directory stays) when the directory is a link or mount point by now, is on
    // another file system, or cannot be listed.
    bool enter(const DirEntry& entry);

    // Opens entry, the Directory that next() just returned, with the checks of enter(),
    // and hands it out instead of descending: another walk goes on there. False, and
    // nothing handed out, where enter() would fail (the listing aside, which the walk
    // started there reads).
    bool handOff(const DirEntry& entry, DirectoryHandle& out);

    // Hands out a directory that this walk has listed but not reached yet, from the level
    // nearest the root that still has one (the biggest share of the work left), opened
    // as handOff() opens; this walk then passes it by. Only what has been read of each
    // listing is looked at. False when there is none, and on Windows, whose listings
    // are read a buffer at a time that the walk does not keep.
    bool handOffPending(DirectoryHandle& out);

    // Whether entries are still to come to this walk, here or in a directory above: a
    // listing not read to its end counts as more (on Windows, which does not look ahead,
    // always). When none are, handing the next directory off would leave this walk with
    // nothing to do.
    bool hasMoreListed() const;

    // How many directories this walk may hold open at once, when several walks share
    // the process's descriptors (Linux; at least 4). Windows has no such limit.
    void limitOpenDirectories(std::size_t count);
    // How many directories the walks of one process may hold open in all.
    static std::size_t openDirectoryBudget();

    // Whether more threads can speed up walking this root: not on storage with a seek
    // penalty (a rotational disk), where they only add seeks, nor where the system's
    // file services are measured to lose with them (the back end writes down where).
    // Walks of one tree on several threads at once give what one walk gives, anywhere.
    bool gainsFromThreads() const;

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
