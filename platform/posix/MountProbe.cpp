// What the mount table does not say about a mount, asked of the running system.
#include "platform/posix/MountDrives.h"
#include "platform/posix/OpenIdentity.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform::posix {

namespace {

namespace fs = std::filesystem;

// udev writes a label's unsafe bytes (blanks, slashes, ...) as \xHH in by-label names.
std::string decodeLabel(const std::string& name)
{
    std::string label;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x'
            && std::isxdigit(static_cast<unsigned char>(name[i + 2]))
            && std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            label += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            label += name[i];
        }
    }
    return label;
}

std::string labelOf(const MountEntry& mount)
{
    return labelIn("/dev/disk/by-label", mount);
}

bool isRemovable(const MountEntry& mount)
{
    return removableIn("/sys/dev/block", mount);
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::string labelIn(const std::string& byLabel, const MountEntry& mount)
{
    std::error_code error;
    fs::directory_iterator entries(byLabel, error);
    if (error)
        return {};
    std::error_code sourceError;
    fs::path source = mount.source.empty() ? fs::path() : fs::canonical(mount.source, sourceError);
    for (const fs::directory_entry& entry : entries) {
        struct stat device {};
        if (stat(entry.path().c_str(), &device) != 0)
            continue;
        bool sameNumber = S_ISBLK(device.st_mode) && mount.devMajor != 0 && major(device.st_rdev) == mount.devMajor
                          && minor(device.st_rdev) == mount.devMinor;
        // btrfs reports an anonymous device number in the mount table: match the source.
        std::error_code linkError;
        bool sameSource = !source.empty() && !sourceError && fs::canonical(entry.path(), linkError) == source
                          && !linkError;
        if (sameNumber || sameSource)
            return decodeLabel(entry.path().filename().string());
    }
    return {};
}

bool removableIn(const std::string& devBlock, const MountEntry& mount)
{
    if (mount.devMajor == 0)
        return false; // no block device behind it
    std::error_code error;
    fs::path device = fs::canonical(
        fs::path(devBlock) / (std::to_string(mount.devMajor) + ":" + std::to_string(mount.devMinor)), error);
    if (error)
        return false;
    // A partition has no flag of its own: the disk it belongs to has it.
    if (fs::exists(device / "partition", error))
        device = device.parent_path();
    std::ifstream flag(device / "removable");
    char value = '0';
    return flag >> value && value == '1';
}

MountProbe systemMountProbe()
{
    auto uniqueMountId = [](const MountEntry& mount) -> std::optional<std::uint64_t> {
        if (mount.id < 0)
            return std::nullopt;
        return uniqueMountIdAt(mount.target, static_cast<std::uint64_t>(mount.id));
    };
    return MountProbe{labelOf, isRemovable, isDirectory, uniqueMountId};
}

} // namespace platform::posix
