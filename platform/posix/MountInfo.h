#pragma once
// The mount table as the kernel lists it in /proc/self/mountinfo (proc(5)): one mount a
// line, its paths with blanks, tabs, newlines and backslashes written as octal escapes.
#include <string>
#include <vector>

namespace platform::posix {

struct MountEntry {
    int id = -1;        // the kernel's mount id, unique while the mount stands; -1 unknown
    int parentId = -1;  // the id of the mount this one is mounted in (or its own at a root)
    std::string target; // the mount path, unescaped
    std::string fsType;
    std::string source; // the device or share, "" when the kernel gives none
    unsigned devMajor = 0;
    unsigned devMinor = 0;
    bool readOnly = false;
};

// Every line of a mountinfo text, in the kernel's order, its escapes undone. Lines not of
// that shape are left out; a text without any such line gives an empty list.
std::vector<MountEntry> parseMountInfo(const std::string& text);

// The whole of /proc/self/mountinfo as text; empty when it cannot be read.
std::string readMountInfo();

} // namespace platform::posix
