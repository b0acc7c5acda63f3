#include "vcl/Registry.h"

#include <exception>

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryResult;
using platform::RegistryStatus;
using platform::RegistryType;
using platform::RegistryValue;

namespace {

// The class's own message, and below it what the service had to add (a damaged
// hive file put aside), which the user needs to read in the same box.
[[noreturn]] void raise(const std::string& message, const RegistryResult& result)
{
    throw ERegistryException(result.notice.empty() ? message : message + "\n\n" + result.notice);
}

} // namespace

TRegistry::TRegistry()
    : FUncaught(std::uncaught_exceptions())
{
    platform::holdRegistryChanges();
}

TRegistry::~TRegistry() noexcept(false)
{
    CloseKey();
    RegistryResult stored = platform::releaseRegistryChanges();
    if (stored.ok() || std::uncaught_exceptions() > FUncaught)
        return;
    if (FFirstChange.empty())
        throw ERegistryException(stored.notice);
    raise(FFirstChange, stored);
}

// A step whose change is held rather than stored: should storing fail, its message is the
// one to show, for the work stopped there.
void TRegistry::noteChange(std::string message)
{
    if (FFirstChange.empty() && platform::registryChangesHeld())
        FFirstChange = std::move(message);
}

void TRegistry::SetRootKey(platform::RegistryRoot root)
{
    CloseKey();
    FRootKey = root;
}

std::string TRegistry::fullPath(const std::string& Key) const
{
    if (Key.starts_with('\\'))
        return Key.substr(1);
    if (FCurrentKey == 0 || FCurrentPath.empty())
        return Key;
    return Key.empty() ? FCurrentPath : FCurrentPath + "\\" + Key;
}

RegistryResult TRegistry::openPath(const std::string& path, bool create, RegistryKey& key)
{
    auto open = create ? platform::createRegistryKey : platform::openRegistryKey;
    RegistryResult result = open(FRootKey, path, RegistryAccess::Full, key);
    // Keys whose rights allow reading alone are still worth opening: what is only read
    // (readprefs) works, and a write then fails with its own message.
    if (result.status == RegistryStatus::AccessDenied)
        result = open(FRootKey, path, RegistryAccess::Read, key);
    return result;
}

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    std::string path = fullPath(Key);
    RegistryKey key = 0;
    RegistryResult result = openPath(path, CanCreate, key);
    // A key that is not there is no error; a store that cannot be used at all (a hive
    // file that is a FIFO) is, and the user must learn why nothing was loaded.
    if (!result.ok() && !result.notice.empty())
        throw ERegistryException(result.notice);
    if (!result.ok())
        return false;
    if (CanCreate)
        noteChange("Failed to create key " + Key);
    CloseKey();
    FCurrentKey = key;
    FCurrentPath = path;
    return true;
}

bool TRegistry::CreateKey(const std::string& Key)
{
    RegistryKey key = 0;
    RegistryResult result = platform::createRegistryKey(FRootKey, fullPath(Key), RegistryAccess::Full, key);
    if (!result.ok())
        raise("Failed to create key " + Key, result);
    platform::closeRegistryKey(key);
    noteChange("Failed to create key " + Key);
    return true;
}

bool TRegistry::KeyExists(const std::string& Key)
{
    RegistryKey key = 0;
    if (!platform::openRegistryKey(FRootKey, fullPath(Key), RegistryAccess::Read, key).ok())
        return false;
    platform::closeRegistryKey(key);
    return true;
}

void TRegistry::CloseKey()
{
    if (FCurrentKey != 0)
        platform::closeRegistryKey(FCurrentKey);
    FCurrentKey = 0;
    FCurrentPath.clear();
}

bool TRegistry::ValueExists(const std::string& Name)
{
    RegistryValue value;
    return FCurrentKey != 0 && platform::queryRegistryValue(FCurrentKey, Name, value).ok();
}

std::string TRegistry::ReadString(const std::string& Name)
{
    RegistryValue value;
    RegistryResult result;
    if (FCurrentKey == 0)
        result.status = RegistryStatus::Failed;
    else
        result = platform::queryRegistryValue(FCurrentKey, Name, value);
    if (result.status == RegistryStatus::NotFound)
        return {};
    if (!result.ok())
        raise("Failed to get data for '" + Name + "'", result);
    if (value.type != RegistryType::String && value.type != RegistryType::ExpandString)
        raise("Invalid data type for '" + Name + "'", result);
    std::string text(value.data.begin(), value.data.end());
    return text.substr(0, text.find('\0'));
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    RegistryValue value{RegistryType::String, {Value.begin(), Value.end()}};
    value.data.push_back(0);
    RegistryResult result;
    if (FCurrentKey == 0)
        result.status = RegistryStatus::Failed;
    else
        result = platform::setRegistryValue(FCurrentKey, Name, value);
    if (!result.ok())
        raise("Failed to set data for '" + Name + "'", result);
    noteChange("Failed to set data for '" + Name + "'");
}
