#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TempTree;

// Real faults made on demand, undone when the object goes. available() is false (with
// a reason, for GTEST_SKIP) where this system cannot make the fault.

// A directory that cannot be listed. Linux: mode 000, and for root the capabilities that
// override it dropped meanwhile. Windows: wine keeps no access rights on files, so the
// walk's test hook refuses the listing.
class UnreadableDirectory {
public:
    UnreadableDirectory(TempTree& tree, std::string_view relative);
    ~UnreadableDirectory();
    bool available() const { return m_reason.empty(); }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
    unsigned m_savedCapabilities[2] = {0, 0};
    bool m_droppedCapabilities = false;
};

// A file that cannot be removed. Linux: the immutable flag (needs root and a file system
// that has it). Windows: held open without FILE_SHARE_DELETE.
class UnremovableFile {
public:
    UnremovableFile(TempTree& tree, std::string_view relative);
    ~UnremovableFile();
    bool available() const { return m_reason.empty(); }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
    std::intptr_t m_handle = -1;
};

// Lowers the number of descriptors the process may hold, for a sweep deeper than that.
// Windows has no such limit: nothing to do.
class DescriptorLimit {
public:
    explicit DescriptorLimit(unsigned long limit);
    ~DescriptorLimit();

private:
    unsigned long m_saved = 0;
    bool m_changed = false;
};

// Moves a file as a program that sharing modes do not bind would, at once. Linux:
// rename(). Under wine: a Unix process (mv), whose end is waited for by its result, as wine
// gives no handle to wait on for one. Windows: MoveFileEx, which a file whose deletion is
// pending refuses. True when the file was moved.
bool moveAsAnotherProgram(const std::string& from, const std::string& to);
