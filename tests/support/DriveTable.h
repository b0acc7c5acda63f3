#pragma once
// A stand-in for the system's drive services, for tests: a table says which letters have
// a drive, of what type, with what shell name, icon and root folder. The image lists are
// the system's own by default, so that what is drawn with a table's icon indices is real.
// A test puts it in place with platform::testing::setDriveServices.
#include "platform/DriveServices.h"

#include <memory>
#include <optional>
#include <vector>

struct TableDrive {
    char letter = 0; // 'A' to 'Z'; a lower-case letter counts as its upper case
    platform::DriveType type = platform::DriveType::Fixed;
    std::string displayName;
    int iconIndex = 0;
    // The folder a sweep of this drive walks (in tests: a temporary folder). When empty,
    // the letter's Windows-style root ("C:\") stands for it.
    std::string root;
    // What the drive claims to be; when unset, the identity of its root folder as the
    // system gives it at the time of asking.
    std::optional<platform::DriveIdentity> identity = std::nullopt;
};

class DriveTable : public platform::DriveServices {
public:
    DriveTable() = default;
    explicit DriveTable(std::vector<TableDrive> drives);

    void setDrives(std::vector<TableDrive> drives);
    const std::vector<TableDrive>& drives() const { return m_drives; }
    void setIconSizes(int smallSize, int largeSize);
    void setImageLists(platform::SystemImageListHandle smallList, platform::SystemImageListHandle largeList);

    std::string driveRoot(char letter) const override;
    platform::DriveIdentity driveIdentity(char letter) const override;
    // A hold that only counts: the table's letters are the test's to give.
    std::shared_ptr<const void> holdLetters() const override;
    int liveHolds() const;
    platform::DriveType driveType(const std::string& root) const override;
    bool rootShellInfo(const std::string& root, platform::ShellIconSize size,
                       platform::RootShellInfo& info) const override;
    platform::SystemImageListHandle systemImageList(platform::ShellIconSize size) const override;
    int smallIconSize() const override { return m_smallIconSize; }
    int largeIconSize() const override { return m_largeIconSize; }

private:
    const TableDrive* findRoot(const std::string& root) const;
    const TableDrive* findLetter(char letter) const;
    static std::string rootOf(const TableDrive& drive);

    std::vector<TableDrive> m_drives;
    int m_smallIconSize = 16;
    int m_largeIconSize = 32;
    mutable std::vector<std::weak_ptr<const void>> m_holds;
    bool m_ownLists = false;
    platform::SystemImageListHandle m_smallList = 0;
    platform::SystemImageListHandle m_largeList = 0;
};
