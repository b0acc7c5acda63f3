#include "platform/posix/HiveCache.h"
#include "platform/posix/HiveTarget.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/stat.h>

namespace platform::posix {

namespace {

// As long as the coarsest stamp of a local file system (FAT's two seconds).
constexpr long long settleNanoseconds = 2'000'000'000;

struct Kept {
    std::string path;
    bool stamped = false; // `stamp` is the file's: false right after a write of our own
    struct stat stamp {};
    bool settled = false;
    std::string text;
    std::shared_ptr<Hive> hive; // null: the text is damaged, as `error` says
    std::string error;
};

std::mutex& keptLock()
{
    static std::mutex lock;
    return lock;
}

Kept& kept()
{
    static Kept hive;
    return hive;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameStamp(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && sameTime(a.st_mtim, b.st_mtim)
           && sameTime(a.st_ctim, b.st_ctim);
}

// Whether a change to the file after `now` must change its stamps: its last one lies
// further back than any clock tick.
bool settledAt(const timespec& now, const struct stat& info)
{
    auto ns = [](const timespec& t) { return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec; };
    return ns(now) - std::max(ns(info.st_ctim), ns(info.st_mtim)) > settleNanoseconds;
}

} // namespace

HiveLoad loadHive(const std::string& path, int fd)
{
    // The clock before the stamp: a change after this moment cannot carry the stamp seen.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat info;
    if (fstat(fd, &info) != 0)
        return {nullptr, std::strerror(errno), true};
    std::lock_guard guard(keptLock());
    Kept& last = kept();
    const bool samePath = !last.path.empty() && last.path == path;
    if (samePath && last.stamped && last.settled && sameStamp(last.stamp, info))
        return {last.hive, last.error, false};

    std::string text;
    if (int err = readBounded(fd, text); err == EFBIG)
        return {nullptr, "it is larger than 16 MiB"};
    else if (err != 0)
        return {nullptr, std::strerror(err), true};
    if (samePath && text == last.text) {
        last.stamped = true;
        last.stamp = info;
        last.settled = settledAt(now, info);
        return {last.hive, last.error, false};
    }
    // A damaged file is kept too: sixteen calls that find it need not parse it sixteen times.
    std::string error;
    auto parsed = Hive::parse(text, error);
    last = Kept{path,
                true,
                info,
                settledAt(now, info),
                std::move(text),
                parsed ? std::make_shared<Hive>(std::move(*parsed)) : nullptr,
                std::move(error)};
    return {last.hive, last.error, false};
}

void keepHive(const std::string& path, std::shared_ptr<Hive> hive, std::string text)
{
    std::lock_guard guard(keptLock());
    kept() = Kept{path, false, {}, false, std::move(text), std::move(hive), {}};
}

void forgetHive()
{
    std::lock_guard guard(keptLock());
    kept() = Kept{};
}

} // namespace platform::posix
