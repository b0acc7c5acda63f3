// The current user's registry on Linux: the hive file of HiveFile.h.
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/Testing.h"
#include "platform/posix/HiveFile.h"
#include "platform/posix/HiveSyntax.h"

#include <atomic>

namespace platform {

namespace {

using posix::Hive;
using posix::HiveState;

constexpr const char* rootName = "HKEY_CURRENT_USER";

// The full path in the file, or empty when the path cannot be a key: an empty part, a
// line break, which the file's one-line headers cannot hold, or what the Windows registry
// refuses (a part over 255 characters, more than 512 levels).
std::string fullPath(RegistryRoot, const std::string& path)
{
    if (path.find_first_of("\r\n") != std::string::npos)
        return {};
    // Trailing backslashes are dropped first, so "Software\App\" becomes
    // "HKEY_CURRENT_USER\Software\App" and a path of backslashes alone names the root.
    std::string relative = path;
    while (relative.ends_with('\\'))
        relative.pop_back();
    if (relative.empty())
        return rootName;
    // With the tail trimmed, a leading or doubled backslash can only mean an empty part.
    if (relative.starts_with('\\') || relative.find("\\\\") != std::string::npos)
        return {};
    std::string full = std::string(rootName) + "\\" + relative;
    if (!posix::hive_syntax::keyPathProblem(full).empty())
        return {};
    return full;
}

// The root counts as existing without being looked up in the hive, so it can be opened even when
// there is no hive file yet.
bool keyExists(const Hive& hive, const std::string& full)
{
    return full == rootName || hive.hasKey(full);
}

// A hive file that cannot be used at all, or is damaged: the call fails, and the user is
// to learn why.
RegistryResult refused(const posix::HiveRead& read)
{
    return {RegistryStatus::Failed, read.notice};
}

// Keys count up from 1 and are not reused on close. 0 stays free for the value that open and
// create leave in key when they fail. The atomic increment gives threads that open at the same
// time different keys.
RegistryKey nextKey()
{
    static std::atomic<RegistryKey> last{0};
    return ++last;
}

// Records the path and access under a new key. It does not check that the path exists or may be
// written, so callers settle both first.
RegistryResult opened(const std::string& full, RegistryAccess access, RegistryKey& key)
{
    key = nextKey();
    registry_keys::noteOpened(key, full, access);
    return {};
}

// Undoes fullPath for the test hook, which is given paths without the root. The root name has 17
// characters and the backslash one, so the rest starts at index 18; the root itself gives an empty
// string.
std::string relativePath(const std::string& full)
{
    return full == rootName ? std::string() : full.substr(std::string(rootName).size() + 1);
}

} // namespace

// The hook is asked before the path is checked or the hive read, so a test can make any open fail.
// A missing hive file is not an error of its own: the root still opens. Existence is checked
// before access, so an absent key gives NotFound even where writing is denied.
RegistryResult openRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key)
{
    key = 0;
    if (auto status = testing::detail::askRegistryHook({testing::RegistryCall::OpenKey, path, {}, access});
        status != RegistryStatus::Ok)
        return {status, {}};
    std::string full = fullPath(root, path);
    if (full.empty())
        return {RegistryStatus::Failed, {}};
    auto read = posix::readHive();
    if (read.state == HiveState::Refused || read.state == HiveState::Damaged)
        return refused(read);
    if (!keyExists(*read.hive, full))
        return {RegistryStatus::NotFound, {}};
    // What Windows would refuse: writing where this user may not write.
    if (access == RegistryAccess::Full && !posix::hiveWritable())
        return {RegistryStatus::AccessDenied, {}};
    return opened(full, access, key);
}

// Opens the key if it is already there, else adds it to the hive and then opens it. The key is
// handed out only after the change has succeeded; on failure it stays 0.
RegistryResult createRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key)
{
    key = 0;
    if (auto status = testing::detail::askRegistryHook({testing::RegistryCall::CreateKey, path, {}, access});
        status != RegistryStatus::Ok)
        return {status, {}};
    std::string full = fullPath(root, path);
    if (full.empty())
        return {RegistryStatus::Failed, {}};
    // An existing key is only opened, which needs no write.
    if (posix::HiveRead read = posix::readHive(); read.state == HiveState::Ok && keyExists(*read.hive, full)) {
        if (access == RegistryAccess::Full && !posix::hiveWritable())
            return {RegistryStatus::AccessDenied, {}};
        return opened(full, access, key);
    }
    auto made = posix::changeHive([&](Hive& hive, bool& changed) {
        // The root needs no entry, so asking for it changes nothing. When addKey reports no change
        // the result is still Ok, since the key may have been added after the read above.
        changed = full != rootName && hive.addKey(full);
        return RegistryStatus::Ok;
    });
    if (!made.ok())
        return made;
    return opened(full, access, key);
}

// Reads the hive afresh on each call, because an open key stands for a path and an access, not for
// loaded data. The value is cleared first, so no failure leaves an old one behind. A key that is
// unknown or gone gives Failed; a value missing from an existing key gives NotFound.
RegistryResult queryRegistryValue(RegistryKey key, const std::string& name, RegistryValue& value)
{
    value = {};
    auto open = registry_keys::find(key);
    if (!open)
        return {RegistryStatus::Failed, {}};
    if (auto status = testing::detail::askRegistryHook(
            {testing::RegistryCall::QueryValue, relativePath(open->path), name, open->access});
        status != RegistryStatus::Ok)
        return {status, {}};
    auto read = posix::readHive();
    if (read.state == HiveState::Refused || read.state == HiveState::Damaged)
        return refused(read);
    if (!keyExists(*read.hive, open->path))
        return {RegistryStatus::Failed, {}}; // removed since it was opened
    auto found = read.hive->value(open->path, name);
    if (!found)
        return {RegistryStatus::NotFound, {}};
    value = std::move(*found);
    return {};
}

RegistryResult setRegistryValue(RegistryKey key, const std::string& name, const RegistryValue& value)
{
    auto open = registry_keys::find(key);
    if (!open)
        return {RegistryStatus::Failed, {}};
    if (auto status = testing::detail::askRegistryHook(
            {testing::RegistryCall::SetValue, relativePath(open->path), name, open->access});
        status != RegistryStatus::Ok)
        return {status, {}};
    // The access asked for at opening decides, whatever the user may write now.
    if (open->access != RegistryAccess::Full)
        return {RegistryStatus::AccessDenied, {}};
    if (name.find_first_of("\r\n") != std::string::npos)
        return {RegistryStatus::Failed, {}};
    return posix::changeHive([&](Hive& hive, bool& changed) {
        if (open->path == rootName)
            return RegistryStatus::Failed; // the root's own values have no section to live in
        // A value that setValue does not take is reported as Failed, with changed left false.
        changed = hive.setValue(open->path, name, value);
        return changed ? RegistryStatus::Ok : RegistryStatus::Failed;
    });
}

void closeRegistryKey(RegistryKey key)
{
    registry_keys::noteClosed(key);
}

void holdRegistryChanges()
{
    posix::holdHiveChanges();
}

// Hands on the hive's own result, so a failure at the release reaches the caller here rather than
// at the earlier set or create.
RegistryResult releaseRegistryChanges()
{
    return posix::releaseHiveChanges();
}

bool registryChangesHeld()
{
    return posix::hiveChangesHeld();
}

// Removes a key with all below it, by path and without an open key. The root is refused, as is a
// path that cannot be a key. Keys still open on the removed tree are not closed here; a later
// query through one finds its path gone and fails.
RegistryResult deleteRegistryTree(RegistryRoot root, const std::string& path)
{
    std::string full = fullPath(root, path);
    if (full.empty() || full == rootName)
        return {RegistryStatus::Failed, {}};
    // Without a hive file there is nothing to remove, so changeHive is not called at all.
    if (posix::readHive().state == HiveState::Missing)
        return {RegistryStatus::NotFound, {}};
    bool found = false;
    auto removed = posix::changeHive([&](Hive& hive, bool& changed) {
        // The flag found is kept outside the lambda because removing nothing still returns Ok from
        // it; the final status is made from found once the change has succeeded.
        changed = found = hive.removeTree(full);
        return RegistryStatus::Ok;
    });
    if (!removed.ok())
        return removed;
    return {found ? RegistryStatus::Ok : RegistryStatus::NotFound, {}};
}

} // namespace platform
