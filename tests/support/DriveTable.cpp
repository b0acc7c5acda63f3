/*
 * Answers questions about drives from a list searched front to back, so the first entry wins when
 * a letter or root occurs twice. Letters are put in upper case both when the list is set and when
 * one is looked up, while a root must match the text of rootOf exactly. A drive that is not in the
 * list gives an empty root, a default identity, NoRootDir or false.
 */
#include "DriveTable.h"

using namespace platform;

namespace {
char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

DriveTable::DriveTable(std::vector<TableDrive> drives)
{
    setDrives(std::move(drives));
}

void DriveTable::setDrives(std::vector<TableDrive> drives)
{
    for (TableDrive& drive : drives)
        drive.letter = upper(drive.letter);
    m_drives = std::move(drives);
}

void DriveTable::setIconSizes(int smallSize, int largeSize)
{
    m_smallIconSize = smallSize;
    m_largeIconSize = largeSize;
}

void DriveTable::setImageLists(SystemImageListHandle smallList, SystemImageListHandle largeList)
{
    m_ownLists = true;
    m_smallList = smallList;
    m_largeList = largeList;
}

std::string DriveTable::rootOf(const TableDrive& drive)
{
    // The folder set for the drive goes first; an entry with only the letter C gives "C:\".
    if (!drive.root.empty())
        return drive.root;
    return std::string{drive.letter, ':', '\\'};
}

const TableDrive* DriveTable::findRoot(const std::string& root) const
{
    if (root.empty())
        return nullptr;
    for (const TableDrive& drive : m_drives) {
        if (rootOf(drive) == root)
            return &drive;
    }
    return nullptr;
}

const TableDrive* DriveTable::findLetter(char letter) const
{
    letter = upper(letter);
    for (const TableDrive& drive : m_drives) {
        if (drive.letter == letter)
            return &drive;
    }
    return nullptr;
}

std::string DriveTable::driveRoot(char letter) const
{
    const TableDrive* drive = findLetter(letter);
    return drive ? rootOf(*drive) : std::string();
}

DriveIdentity DriveTable::driveIdentity(char letter) const
{
    const TableDrive* drive = findLetter(letter);
    if (!drive)
        return {};
    return drive->identity ? *drive->identity : folderIdentity(rootOf(*drive));
}

std::shared_ptr<const void> DriveTable::holdLetters() const
{
    // The number means nothing; the shared ownership is the hold. The table keeps just a weak
    // pointer, so a hold ends when the caller drops its last copy.
    auto hold = std::make_shared<const int>(0);
    m_holds.push_back(hold);
    return hold;
}

int DriveTable::liveHolds() const
{
    // Ended holds stay in the list and are passed over: three taken and one dropped gives 2.
    int live = 0;
    for (const std::weak_ptr<const void>& hold : m_holds)
        live += hold.expired() ? 0 : 1;
    return live;
}

DriveType DriveTable::driveType(const std::string& root) const
{
    const TableDrive* drive = findRoot(root);
    return drive ? drive->type : DriveType::NoRootDir;
}

bool DriveTable::rootShellInfo(const std::string& root, ShellIconSize, RootShellInfo& info) const
{
    // For an unknown root `info` is left untouched. The size asked for plays no part, as an entry
    // has one icon index for both.
    const TableDrive* drive = findRoot(root);
    if (!drive)
        return false;
    info.displayName = drive->displayName;
    info.iconIndex = drive->iconIndex;
    return true;
}

SystemImageListHandle DriveTable::systemImageList(ShellIconSize size) const
{
    // A flag decides, not the handles, so a test can also set a list of 0 and get it back.
    if (!m_ownLists)
        return systemDriveServices().systemImageList(size);
    return size == ShellIconSize::Small ? m_smallList : m_largeList;
}
