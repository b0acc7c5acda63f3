#pragma once
// The mount table as the kernel lists it in /proc/self/mountinfo, read with util-linux's
// libmount (which undoes the octal escapes of paths with blanks and the like).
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

// Every line of a mountinfo text, in the kernel's order. Lines libmount cannot parse are
// left out; a text without any parsable line gives an empty list.
std::vector<MountEntry> parseMountInfo(const std::string& text);

// The whole of /proc/self/mountinfo as text; empty when it cannot be read.
std::string readMountInfo();

} // namespace platform::posix
