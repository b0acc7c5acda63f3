#pragma once
// Drives made for one test, and the only ones the program sees meanwhile: on Linux a
// table of drives whose roots are temporary folders, under wine drive letters of the
// prefix made for the test. Every other letter has no root (GuardedDriveServices).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TestDrive {
public:
    virtual ~TestDrive() = default;
    virtual char letter() const = 0;
    // The root a sweep of the drive walks, ending with the separator.
    virtual std::string root() const = 0;
    // root() + relative in the system's form ("/" in relative).
    virtual std::string path(std::string_view relative) const = 0;
    virtual void makeDir(std::string_view relative) = 0;
    virtual void makeFile(std::string_view relative, std::uint64_t size = 0) = 0;
    virtual bool exists(std::string_view relative) const = 0;
};

class TestDrives {
public:
    TestDrives();  // puts the guarded services in place
    ~TestDrives(); // the system's again, then the drives go
    TestDrives(const TestDrives&) = delete;
    TestDrives& operator=(const TestDrives&) = delete;

    // False (with a reason) where drives cannot be made here.
    bool available() const;
    std::string reason() const;

    // A new, empty drive: at `letter` on Linux, at the first free letter from it under wine.
    // Null when none could be made.
    TestDrive* add(char letter);
    // The letter of `drive` comes to name a new, empty drive, as when the stick in a drive
    // is swapped for another: the drive that the letter names now (under wine `drive`
    // itself, its letter led to a new folder); what the old one held stays in its folder.
    // Null when it cannot be done.
    TestDrive* replace(TestDrive& drive);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
