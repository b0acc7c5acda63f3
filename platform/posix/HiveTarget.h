#pragma once
#include <string>
#include <sys/stat.h>

// Where the hive path leads and what is found there, for HiveFile.cpp.
//
// The hive path may be a symbolic link (dot files kept in a repository and linked): its
// chain is followed to the file it names, which is what is read, written, locked and put
// aside; the link itself stays. Only a regular file is read, and nothing is ever waited
// on: a FIFO or a device is refused before it is opened, and the open that follows
// cannot block or follow a link that appeared in between.
namespace platform::posix {

// A hive beyond this is not one this program wrote, nor one it should hold in memory.
constexpr off_t hiveSizeBound = off_t(16) << 20;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int close(); // 0, or -1 with errno set

private:
    int m_fd;
};

struct HiveTarget {
    enum class State {
        Opened,  // a regular file, open for reading
        Missing, // nothing there; `creatable` tells whether a save may make it
        Refused, // something that is no regular file, or cannot be reached; see `why`
    };
    State state = State::Missing;
    std::string path;   // the file itself: the hive path, or where its links lead
    std::string folder; // the folder that holds it
    std::string name;   // its name there
    bool linked = false;
    bool creatable = true;
    std::string why; // Refused, or Missing and not creatable: for the notice
    FileDescriptor fd;
    struct stat info {}; // Opened
};

HiveTarget openHiveTarget(const std::string& hivePath);

// The whole file, when it is no larger than the bound; 0, EFBIG, or the errno of the read.
int readBounded(int fd, std::string& text);

} // namespace platform::posix
