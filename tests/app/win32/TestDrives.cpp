/*
 * Makes test drives out of drive letters of the wine prefix and shows them to the program through
 * guarded services laid over the system's own. A drive that got its letter adds its root to
 * tempregistry; its destructor removes it there and empties the folder. The system's services are
 * put back before the drives go, so the guarded ones are no longer in use by then.
 */
#include "../TestDrives.h"

#include "SweepGuard.h"
#include "TempRegistry.h"
#include "WineDrives.h"

#include "platform/Testing.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

std::filesystem::path fsPath(const std::string& utf8)
{
    // From a plain char string the path would be read in the system's narrow encoding; char8_t
    // marks it as UTF-8.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class LetterDrive : public TestDrive {
public:
    explicit LetterDrive(char from)
        : m_drive(from, platform::DriveType::Fixed, "Test drive")
    {
        // Without a letter the object stays inert: nothing is registered here, and the destructor
        // returns at once.
        if (m_drive.defined())
            tempregistry::add(m_drive.root());
    }
    ~LetterDrive() override
    {
        if (!m_drive.defined())
            return;
        tempregistry::remove(m_drive.root());
        // Everything but the label file that the drive's own folder holds.
        std::error_code ignored;
        // Failures to open the folder or to remove an entry are dropped through the error code, as
        // a destructor must not throw.
        for (const auto& entry : std::filesystem::directory_iterator(fsPath(m_drive.root()), ignored)) {
            if (entry.path().filename() != ".windows-label")
                std::filesystem::remove_all(entry.path(), ignored);
        }
    }
    bool defined() const { return m_drive.defined(); }
    bool pointElsewhere() { return m_drive.pointElsewhere(); }
    char letter() const override { return m_drive.letter(); }
    std::string root() const override { return m_drive.root(); }
    std::string path(std::string_view relative) const override
    {
        std::string full = root();
        // With the root "E:\", the relative path "a/b.txt" becomes "E:\a\b.txt".
        for (char c : relative)
            full += c == '/' ? '\\' : c;
        return full;
    }
    void makeDir(std::string_view relative) override { std::filesystem::create_directories(fsPath(path(relative))); }
    void makeFile(std::string_view relative, std::uint64_t size) override
    {
        std::filesystem::path file = fsPath(path(relative));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        // The content is built in memory first, so a huge size costs as much memory.
        out << std::string(size, 'x');
    }
    bool exists(std::string_view relative) const override
    {
        std::error_code ignored;
        // symlink_status does not follow a link, so a link whose target is gone still counts as
        // there.
        return std::filesystem::exists(std::filesystem::symlink_status(fsPath(path(relative)), ignored));
    }

private:
    WineDrive m_drive;
};

} // namespace

struct TestDrives::State {
    GuardedDriveServices guarded{platform::systemDriveServices()};
    std::vector<std::unique_ptr<LetterDrive>> drives;
};

TestDrives::TestDrives()
    : m_state(std::make_unique<State>())
{
    platform::testing::setDriveServices(&m_state->guarded);
}

TestDrives::~TestDrives()
{
    platform::testing::setDriveServices(nullptr);
    m_state->drives.clear();
}

bool TestDrives::available() const
{
    return WineDrive::available();
}

std::string TestDrives::reason() const
{
    return "not under wine: no drive letter can be made for the test";
}

TestDrive* TestDrives::replace(TestDrive& drive)
{
    for (auto& listed : m_state->drives)
        if (listed.get() == &drive)
            return listed->pointElsewhere() ? listed.get() : nullptr;
    return nullptr;
}

TestDrive* TestDrives::add(char letter)
{
    auto drive = std::make_unique<LetterDrive>(letter);
    // The unused drive is destroyed on return and never enters the list.
    if (!drive->defined())
        return nullptr;
    m_state->drives.push_back(std::move(drive));
    return m_state->drives.back().get();
}
