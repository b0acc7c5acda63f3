// Drive services of the Linux flavour: the mounts of design's "drives", with the kinds of
// drive as the indices of the system image list.
#include "platform/DriveServices.h"
#include "platform/posix/DriveIcons.h"
#include "platform/posix/MountDrives.h"
#include "platform/posix/MountTableWatch.h"

#include <atomic>
#include <memory>
#include <vector>

namespace platform::posix {

DriveIcon driveIconOf(DriveType type)
{
    switch (type) {
    case DriveType::Removable: return iconRemovable;
    case DriveType::CdRom: return iconOptical;
    case DriveType::Remote: return iconRemote;
    case DriveType::RamDisk: return iconRamDisk;
    default: return iconFixed;
    }
}

namespace {
std::atomic<DesktopIconSizeSource> g_iconSizeSource{nullptr};
} // namespace

void setDesktopIconSizeSource(DesktopIconSizeSource source)
{
    g_iconSizeSource = source;
}

int desktopIconSize(ShellIconSize size)
{
    if (DesktopIconSizeSource source = g_iconSizeSource)
        return source(size);
    return size == ShellIconSize::Small ? 16 : 32;
}

namespace {

std::string rootOfMount(const std::string& mountPath)
{
    return mountPath == "/" ? mountPath : mountPath + "/";
}

class PosixDriveServices : public DriveServices {
public:
    std::string driveRoot(char letter) const override
    {
        const MountedDrive* drive = findLetter(letter);
        return drive ? rootOfMount(drive->mountPath) : std::string();
    }

    // What a drive list keeps of the drive, and a sweep checks its root against: from the
    // table as it is now.
    DriveIdentity driveIdentity(char letter) const override
    {
        const MountedDrive* drive = findLetter(letter, Read::Always);
        return drive ? drive->identity : DriveIdentity{};
    }

    std::shared_ptr<const void> holdLetters() const override
    {
        auto hold = std::make_shared<HeldLetters>();
        for (const MountedDrive& drive : drives())
            hold->letters += drive.letter;
        m_holds.push_back(hold);
        return hold;
    }

    DriveType driveType(const std::string& root) const override
    {
        const MountedDrive* drive = find(root);
        return drive ? drive->type : DriveType::NoRootDir;
    }

    bool rootShellInfo(const std::string& root, ShellIconSize, RootShellInfo& info) const override
    {
        const MountedDrive* drive = find(root);
        if (!drive)
            return false;
        info.displayName = drive->displayName;
        info.iconIndex = driveIconOf(drive->type);
        return true;
    }

    SystemImageListHandle systemImageList(ShellIconSize size) const override
    {
        return size == ShellIconSize::Small ? kSmallDriveIcons : kLargeDriveIcons;
    }

    int smallIconSize() const override { return desktopIconSize(ShellIconSize::Small); }
    int largeIconSize() const override { return desktopIconSize(ShellIconSize::Large); }

private:
    enum class Read { WhenChanged, Always };

    // The letters given while one drive list lives.
    struct HeldLetters {
        std::string letters;
    };

    // The drives of the mount table as it is now. A listing asks many questions; the table
    // is read again only when the kernel marks a change (or always, for an identity), and
    // the drives are probed again only when its text differs. When it changes, the drives
    // that stand keep their letters, and no letter a live list holds goes to a new drive.
    const std::vector<MountedDrive>& drives(Read read = Read::WhenChanged) const
    {
        const bool changed = m_watch.changed();
        if (m_valid && !changed && read == Read::WhenChanged)
            return m_drives;
        std::string table = readMountInfo();
        if (table != m_table || !m_valid) {
            m_drives = keepLetters(drivesOfMounts(parseMountInfo(table), systemMountProbe()), m_drives, heldLetters());
            m_table = std::move(table);
            m_valid = true;
            for (const std::weak_ptr<HeldLetters>& held : m_holds) {
                if (std::shared_ptr<HeldLetters> hold = held.lock()) {
                    for (const MountedDrive& drive : m_drives)
                        if (hold->letters.find(drive.letter) == std::string::npos)
                            hold->letters += drive.letter;
                }
            }
        }
        return m_drives;
    }

    // The letters of every list that is still alive; the holds of lists gone are let go.
    std::string heldLetters() const
    {
        std::string letters;
        std::erase_if(m_holds, [](const std::weak_ptr<HeldLetters>& held) { return held.expired(); });
        for (const std::weak_ptr<HeldLetters>& held : m_holds)
            if (std::shared_ptr<HeldLetters> hold = held.lock())
                letters += hold->letters;
        return letters;
    }

    const MountedDrive* findLetter(char letter, Read read = Read::WhenChanged) const
    {
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        for (const MountedDrive& drive : drives(read)) {
            if (drive.letter == letter)
                return &drive;
        }
        return nullptr;
    }

    const MountedDrive* find(const std::string& root) const
    {
        if (root.empty())
            return nullptr;
        for (const MountedDrive& drive : drives()) {
            if (rootOfMount(drive.mountPath) == root)
                return &drive;
        }
        return nullptr;
    }

    mutable std::string m_table;
    mutable std::vector<MountedDrive> m_drives;
    mutable bool m_valid = false;
    mutable MountTableWatch m_watch;
    mutable std::vector<std::weak_ptr<HeldLetters>> m_holds;
};

} // namespace
} // namespace platform::posix

namespace platform {

DriveServices& systemDriveServices()
{
    static posix::PosixDriveServices services;
    return services;
}

} // namespace platform
