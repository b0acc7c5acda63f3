#include "platform/posix/HiveFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

constexpr const char* folderName = "brushwick";
constexpr const char* fileName = "registry.reg";
constexpr const char* lockName = "registry.lock";
constexpr const char* tempPrefix = "registry.reg.tmp-";

HiveWriteHook& writeHook()
{
    static HiveWriteHook hook;
    return hook;
}

bool stepAllowed(HiveWriteStep step)
{
    return !writeHook() || writeHook()(step);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int close()
    {
        int rc = m_fd >= 0 ? ::close(m_fd) : 0;
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

// 0, or the errno of the failure.
int readFile(const std::string& path, std::string& text)
{
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid())
        return errno;
    text.clear();
    char buffer[8192];
    for (;;) {
        ssize_t got = read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool makeFolders(const std::string& folder)
{
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        std::string level = folder.substr(0, end);
        if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Temporary files of a writer that was killed before its rename. Only called under the
// lock, when no other writer can be half-way.
void removeStaleTemps(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir))
        if (std::strncmp(entry->d_name, tempPrefix, std::strlen(tempPrefix)) == 0)
            unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

// Moves a file that cannot be parsed aside under a name not yet taken. link() refuses a
// name that exists, so an earlier damaged file is never replaced.
RegistryResult keepAside(const std::string& folder, const std::string& path, const std::string& why)
{
    std::string problem = "The registry file " + path + " could not be read (" + why + ")";
    int failure = 0;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = folder + (n == 1 ? "/registry.damaged.reg"
                                             : "/registry.damaged-" + std::to_string(n) + ".reg");
        bool moved = false;
        if (link(path.c_str(), aside.c_str()) == 0) {
            moved = unlink(path.c_str()) == 0 || errno == ENOENT;
        } else if (errno == EEXIST) {
            continue;
        } else {
            // A file system without hard links: under our lock nobody else takes the name.
            struct stat info;
            if (lstat(aside.c_str(), &info) == 0)
                continue;
            moved = errno == ENOENT && rename(path.c_str(), aside.c_str()) == 0;
        }
        if (!moved) {
            failure = errno;
            break;
        }
        return {RegistryStatus::Failed,
                problem + ". It has been kept as " + aside + "; the next save begins a new one."};
    }
    return {RegistryStatus::Failed,
            problem + " and could not be put aside ("
                + (failure ? std::strerror(failure) : "no free name") + "). It is left as it is."};
}

RegistryResult replaceFile(const std::string& folder, const std::string& path, const std::string& text)
{
    std::string temp = folder + "/" + tempPrefix + "XXXXXX";
    Descriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return {RegistryStatus::Failed, {}};
    // The new file keeps the permissions the user gave the old one.
    struct stat old;
    if (stat(path.c_str(), &old) == 0)
        fchmod(fd.get(), old.st_mode & 07777);
    bool ok = writeAll(fd.get(), text) && stepAllowed(HiveWriteStep::TempWritten)
        && fsync(fd.get()) == 0 && stepAllowed(HiveWriteStep::TempSynced) && fd.close() == 0
        && stepAllowed(HiveWriteStep::Rename) && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return {RegistryStatus::Failed, {}};
    }
    stepAllowed(HiveWriteStep::Renamed);
    // The rename itself is made durable by syncing the folder that holds the name.
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        fsync(dir.get());
    return {};
}

} // namespace

std::string hiveFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored, by the base directory rules.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/" + folderName;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/')
        home = env;
    else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/')
        home = user->pw_dir;
    if (home.empty())
        return {};
    return home + "/.config/" + folderName;
}

std::string hivePath()
{
    std::string folder = hiveFolder();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

HiveRead readHive()
{
    HiveRead result;
    std::string path = hivePath();
    std::string text;
    int err = path.empty() ? ENOENT : readFile(path, text);
    if (err == ENOENT || err == ENOTDIR)
        return result;
    if (err != 0) {
        result.state = HiveState::Damaged;
        result.error = std::strerror(err);
        return result;
    }
    auto hive = Hive::parse(text, result.error);
    if (!hive) {
        result.state = HiveState::Damaged;
        return result;
    }
    result.state = HiveState::Ok;
    result.hive = std::move(*hive);
    return result;
}

RegistryResult changeHive(const HiveChange& change)
{
    std::string folder = hiveFolder();
    if (folder.empty() || !makeFolders(folder))
        return {RegistryStatus::Failed, {}};
    std::string path = folder + "/" + fileName;
    Descriptor lock(open((folder + "/" + lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock.valid())
        return {RegistryStatus::Failed, {}};
    while (flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return {RegistryStatus::Failed, {}};

    std::string text;
    int err = readFile(path, text);
    if (err != 0 && err != ENOENT)
        return {RegistryStatus::Failed, {}}; // unreadable is not damaged: leave it be
    std::string why;
    std::optional<Hive> hive = err == ENOENT ? Hive() : Hive::parse(text, why);
    if (!hive)
        return keepAside(folder, path, why);
    bool changed = false;
    if (RegistryStatus status = change(*hive, changed); status != RegistryStatus::Ok || !changed)
        return {status, {}};
    removeStaleTemps(folder);
    return replaceFile(folder, path, hive->text());
    // The lock goes with its descriptor, after the rename.
}

void setHiveWriteHook(HiveWriteHook hook)
{
    writeHook() = std::move(hook);
}

} // namespace platform::posix
