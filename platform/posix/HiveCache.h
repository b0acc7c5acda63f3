#pragma once
#include "platform/posix/Hive.h"

#include <memory>
#include <string>

// The last hive this process read or wrote, kept with the file's stamp (device, inode,
// size, modification and change time to the nanosecond), so that sixteen calls in a row
// parse the file once.
//
// A stamp is trusted only once the file has been left alone for over two seconds: a
// writer in the same tick of a coarse clock (two seconds on FAT) can leave every stamp as
// it was. Until
// then, and whenever the stamp differs, the file is read again and its bytes compared with
// those parsed; only a parse is saved then, not the read.
namespace platform::posix {

struct HiveLoad {
    std::shared_ptr<Hive> hive; // null when the file holds no hive, or cannot be read
    std::string error;          // why not: too big, where it fails to parse, or the read's error
    bool unreadable = false;    // the read failed: the file may be sound
};

// The hive in the open regular file `fd`, which is `path`.
HiveLoad loadHive(const std::string& path, int fd);

// What this process has just written to `path`: the next load compares rather than parses.
void keepHive(const std::string& path, std::shared_ptr<Hive> hive, std::string text);

// Drops the kept hive, as a change is about to be made to it.
void forgetHive();

} // namespace platform::posix
