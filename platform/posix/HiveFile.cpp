#include "platform/posix/HiveFile.h"
#include "platform/posix/HiveCache.h"
#include "platform/posix/HiveTarget.h"
#include "platform/Testing.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::posix {

namespace {

constexpr const char* folderName = "brushwick";
constexpr const char* fileName = "registry.reg";

using testing::HiveWriteStep;

// 0, or the errno of the step; a step a test refuses fails as an input/output error.
int stepFailure(HiveWriteStep step)
{
    return testing::detail::allowHiveWriteStep(step) ? 0 : EIO;
}

// The names beside the hive's file are made from its own, so that a hive linked into a
// folder of other files brings its lock and temporary files under names of its own:
// registry.reg has registry.lock, registry.reg.tmp-*, registry.damaged.reg.
std::string stem(const std::string& name)
{
    return name.ends_with(".reg") ? name.substr(0, name.size() - 4) : name;
}

std::string lockPath(const HiveTarget& target)
{
    return target.folder + "/" + stem(target.name) + ".lock";
}

std::string tempPrefix(const HiveTarget& target)
{
    return target.name + ".tmp-";
}

// "The registry file PATH" and, for a link, where it leads: what every notice begins with.
std::string fileCalled(const std::string& hivePath, const HiveTarget& target)
{
    std::string called = "The registry file " + hivePath;
    if (target.linked && target.path != hivePath)
        called += " (a link to " + target.path + ")";
    return called;
}

std::string leftAlone(const std::string& hivePath, const HiveTarget& target, const char* doing, const std::string& why)
{
    return fileCalled(hivePath, target) + " could not be " + doing + " (" + why + "). It is left as it is.";
}

RegistryResult failed(std::string notice = {})
{
    return {RegistryStatus::Failed, std::move(notice)};
}

// 0, or the errno of the failure.
int writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        if (put == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Empty once `folder` and its parents are there as folders, else the system's reason.
std::string makeFolders(const std::string& folder)
{
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        std::string level = folder.substr(0, end);
        if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return std::strerror(errno);
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return std::strerror(errno);
    return S_ISDIR(info.st_mode) ? std::string() : std::strerror(ENOTDIR);
}

// Temporary files of a writer that was killed before its rename. Only called under the
// lock, when no other writer can be half-way.
void removeStaleTemps(const HiveTarget& target)
{
    DIR* dir = opendir(target.folder.c_str());
    if (!dir)
        return;
    const std::string prefix = tempPrefix(target);
    while (dirent* entry = readdir(dir))
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

// Moves a file that cannot be parsed aside under a name not yet taken. link() refuses a
// name that exists, so an earlier damaged file is never replaced. A linked hive's file is
// put aside beside itself, and the link stays for the next save to write through.
RegistryResult keepAside(const std::string& hivePath, const HiveTarget& target, const std::string& why)
{
    std::string problem = fileCalled(hivePath, target) + " could not be read (" + why + ")";
    const std::string path = target.path;
    int failure = 0;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = target.folder + "/" + stem(target.name)
                            + (n == 1 ? ".damaged.reg" : ".damaged-" + std::to_string(n) + ".reg");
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
        return failed(problem + ". It has been kept as " + aside + "; the next save begins a new one.");
    }
    return failed(problem + " and could not be put aside (" + (failure ? std::strerror(failure) : "no free name")
                  + "). It is left as it is.");
}

// 0, or the errno of the step that failed; the old file is then as it was.
int replaceFile(const HiveTarget& target, const std::string& text)
{
    std::string temp = target.folder + "/" + tempPrefix(target) + "XXXXXX";
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return errno;
    // The new file keeps the permissions the user gave the old one.
    if (target.state == HiveTarget::State::Opened)
        fchmod(fd.get(), target.info.st_mode & 07777);
    int err = writeAll(fd.get(), text);
    if (!err)
        err = stepFailure(HiveWriteStep::TempWritten);
    if (!err && fsync(fd.get()) != 0)
        err = errno;
    if (!err)
        err = stepFailure(HiveWriteStep::TempSynced);
    if (!err && fd.close() != 0)
        err = errno;
    if (!err)
        err = stepFailure(HiveWriteStep::Rename);
    if (!err && rename(temp.c_str(), target.path.c_str()) != 0)
        err = errno;
    if (err) {
        unlink(temp.c_str());
        return err;
    }
    stepFailure(HiveWriteStep::Renamed);
    // The rename itself is made durable by syncing the folder that holds the name.
    FileDescriptor dir(open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        fsync(dir.get());
    return 0;
}

const std::shared_ptr<Hive>& emptyHive()
{
    static const std::shared_ptr<Hive> empty = std::make_shared<Hive>();
    return empty;
}

} // namespace

namespace {

// Changes under way: the lock taken, the hive read, what has been changed so far.
struct Pending {
    std::string path; // the hive path
    HiveTarget target;
    FileDescriptor lock;
    std::shared_ptr<Hive> hive;
    bool changed = false;
};

struct Held {
    std::mutex mutex;
    int holds = 0;
    std::optional<Pending> pending; // only while held, from the first change on
};

Held& held()
{
    static Held instance;
    return instance;
}

std::shared_ptr<const Hive> heldHive()
{
    std::lock_guard guard(held().mutex);
    if (!held().pending)
        return nullptr;
    return held().pending->hive;
}

// Takes the lock and reads the file for the changes to come.
RegistryResult beginChanges(Pending& pending)
{
    std::string folder = hiveFolder();
    if (folder.empty())
        return failed();
    const std::string path = folder + "/" + fileName;
    if (std::string why = makeFolders(folder); !why.empty())
        return failed("The registry file " + path + " could not be written (its folder " + folder
                      + " could not be made: " + why + ").");

    // The lock guards the file that is written, which a link may put in another folder:
    // look where the path leads, lock there, and look again under the lock.
    HiveTarget target;
    FileDescriptor lock;
    for (int attempt = 0;; ++attempt) {
        HiveTarget seen = openHiveTarget(path);
        if (seen.state == HiveTarget::State::Refused)
            return failed(leftAlone(path, seen, "read", seen.why)); // never waited on, nor locked
        if (seen.state == HiveTarget::State::Missing && !seen.creatable)
            return failed(leftAlone(path, seen, "written", seen.why));
        lock = FileDescriptor(open(lockPath(seen).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock.valid())
            return failed(leftAlone(path, seen, "written", std::strerror(errno)));
        while (flock(lock.get(), LOCK_EX) != 0)
            if (errno != EINTR)
                return failed();
        target = openHiveTarget(path);
        if (target.path == seen.path && target.state != HiveTarget::State::Refused
            && (target.state != HiveTarget::State::Missing || target.creatable))
            break;
        lock.close();
        if (attempt == 3)
            return failed();
    }

    std::shared_ptr<Hive> hive;
    if (target.state == HiveTarget::State::Opened) {
        HiveLoad load = loadHive(target.path, target.fd.get());
        target.fd.close();
        if (load.unreadable)
            return failed(leftAlone(path, target, "read", load.error)); // unreadable is not damaged
        if (!load.hive)
            return keepAside(path, target, load.error);
        hive = std::move(load.hive);
    }
    // The kept hive is changed in place when nobody else holds it; it is kept again only
    // once the file holds it.
    forgetHive();
    if (!hive)
        hive = std::make_shared<Hive>();
    else if (hive.use_count() > 1)
        hive = std::make_shared<Hive>(*hive);
    pending = Pending{path, std::move(target), std::move(lock), std::move(hive), false};
    return {};
}

// Writes what was changed, once; the lock is let go by the caller.
RegistryResult finishChanges(Pending& pending)
{
    const HiveTarget& target = pending.target;
    if (!pending.changed) {
        if (target.state == HiveTarget::State::Opened)
            keepHive(target.path, pending.hive, pending.hive->text());
        return {};
    }
    removeStaleTemps(target);
    std::string text = pending.hive->text();
    // A file past the bound would be refused at the next read: keep the one that can be read.
    if (off_t(text.size()) > hiveSizeBound)
        return failed(fileCalled(pending.path, target) + " could not be written (it would grow past "
                      + std::to_string(hiveSizeBound >> 20) + " MiB). It is left as it was.");
    if (int err = replaceFile(target, text); err != 0)
        return failed(fileCalled(pending.path, target) + " could not be written (" + std::strerror(err)
                      + "). It is left as it was.");
    keepHive(target.path, std::move(pending.hive), std::move(text));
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
    result.hive = emptyHive();
    if (auto held = heldHive()) {
        result.state = HiveState::Ok;
        result.hive = std::move(held);
        return result;
    }
    std::string path = hivePath();
    if (path.empty())
        return result;
    HiveTarget target = openHiveTarget(path);
    if (target.state == HiveTarget::State::Missing)
        return result;
    if (target.state == HiveTarget::State::Refused) {
        result.state = HiveState::Refused;
        result.notice = leftAlone(path, target, "read", target.why);
        return result;
    }
    HiveLoad load = loadHive(target.path, target.fd.get());
    if (load.unreadable) {
        result.state = HiveState::Refused;
        result.notice = leftAlone(path, target, "read", load.error);
    } else if (!load.hive) {
        result.state = HiveState::Damaged;
        result.error = load.error;
        result.notice = fileCalled(path, target) + " could not be read (" + load.error
                        + "). It is left as it is until the next save, which keeps it aside and begins a new one.";
    } else {
        result.state = HiveState::Ok;
        result.hive = std::move(load.hive);
    }
    return result;
}

bool hiveWritable()
{
    std::string path = hivePath();
    if (path.empty())
        return false;
    HiveTarget target = openHiveTarget(path);
    if (target.state != HiveTarget::State::Opened)
        return true; // made on the first write, or refused by it: the write's to tell
    return access(target.path.c_str(), W_OK) == 0 && access(target.folder.c_str(), W_OK) == 0;
}

RegistryResult changeHive(const HiveChange& change)
{
    std::lock_guard guard(held().mutex);
    Held& now = held();
    std::optional<Pending> single; // a change not held is written at once
    Pending* pending = now.pending ? &*now.pending : nullptr;
    if (!pending) {
        Pending fresh;
        if (RegistryResult begun = beginChanges(fresh); !begun.ok())
            return begun;
        auto& slot = now.holds > 0 ? now.pending : single;
        slot = std::move(fresh);
        pending = &*slot;
    }
    bool changed = false;
    RegistryStatus status = change(*pending->hive, changed);
    pending->changed = pending->changed || changed;
    if (now.holds > 0 || status != RegistryStatus::Ok)
        return {status, {}};
    return finishChanges(*pending);
}

void holdHiveChanges()
{
    std::lock_guard guard(held().mutex);
    ++held().holds;
}

RegistryResult releaseHiveChanges()
{
    std::lock_guard guard(held().mutex);
    Held& now = held();
    if (now.holds == 0 || --now.holds > 0 || !now.pending)
        return {};
    Pending pending = std::move(*now.pending);
    now.pending.reset();
    return finishChanges(pending);
    // The lock goes with the pending changes' descriptor, after the rename.
}

bool hiveChangesHeld()
{
    std::lock_guard guard(held().mutex);
    return held().pending && held().pending->changed;
}

} // namespace platform::posix
