// The current user's registry, through the wide Win32 registry functions.
#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/Testing.h"
#include "platform/win32/Wide.h"

#include <windows.h>

#include <cstring>

namespace platform {

namespace {

// Maps a Win32 code to our status. A missing key or value and a denied access stay
// distinguishable; every other error becomes Failed.
RegistryResult resultOf(LONG rc)
{
    switch (rc) {
    case ERROR_SUCCESS: return {RegistryStatus::Ok, {}};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return {RegistryStatus::NotFound, {}};
    case ERROR_ACCESS_DENIED: return {RegistryStatus::AccessDenied, {}};
    default: return {RegistryStatus::Failed, {}};
    }
}

// The argument is ignored: whatever root is asked for, the current user's is used.
HKEY rootHandle(RegistryRoot)
{
    return HKEY_CURRENT_USER;
}

// Anything but Full opens for reading only, and a later write through such a key is refused by
// Windows.
REGSAM samOf(RegistryAccess access)
{
    return access == RegistryAccess::Full ? KEY_ALL_ACCESS : KEY_READ;
}

HKEY handleOf(RegistryKey key)
{
    return reinterpret_cast<HKEY>(key);
}

RegistryResult hookResult(testing::RegistryCall call, const std::string& path, const std::string& name,
                          RegistryAccess access)
{
    return {testing::detail::askRegistryHook(testing::RegistryCallInfo{call, path, name, access}), {}};
}

RegistryResult openOrCreate(testing::RegistryCall call, RegistryRoot root, const std::string& path,
                            RegistryAccess access, RegistryKey& key)
{
    key = 0;
    if (auto hooked = hookResult(call, path, {}, access); !hooked.ok())
        return hooked;
    std::wstring subKey = win32::toWide(path);
    HKEY handle = nullptr;
    LONG rc = call == testing::RegistryCall::CreateKey
                  ? RegCreateKeyExW(rootHandle(root), subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    samOf(access), nullptr, &handle, nullptr)
                  : RegOpenKeyExW(rootHandle(root), subKey.c_str(), 0, samOf(access), &handle);
    if (rc != ERROR_SUCCESS)
        return resultOf(rc);
    key = reinterpret_cast<RegistryKey>(handle);
    registry_keys::noteOpened(key, path, access);
    return {};
}

} // namespace

RegistryResult openRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key)
{
    return openOrCreate(testing::RegistryCall::OpenKey, root, path, access, key);
}

RegistryResult createRegistryKey(RegistryRoot root, const std::string& path, RegistryAccess access, RegistryKey& key)
{
    return openOrCreate(testing::RegistryCall::CreateKey, root, path, access, key);
}

RegistryResult queryRegistryValue(RegistryKey key, const std::string& name, RegistryValue& value)
{
    value = {};
    auto open = registry_keys::find(key);
    if (!open)
        return {RegistryStatus::Failed, {}};
    if (auto hooked = hookResult(testing::RegistryCall::QueryValue, open->path, name, open->access); !hooked.ok())
        return hooked;
    std::wstring valueName = win32::toWide(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    LONG rc = RegQueryValueExW(handleOf(key), valueName.c_str(), nullptr, &type, nullptr, &size);
    std::vector<std::uint8_t> data;
    // The value may grow between asking its size and reading it: ask again until it fits.
    while (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
        data.resize(size);
        rc = RegQueryValueExW(handleOf(key), valueName.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(),
                              &size);
        if (rc == ERROR_SUCCESS)
            break;
    }
    if (rc != ERROR_SUCCESS)
        return resultOf(rc);
    data.resize(size);
    value.type = static_cast<RegistryType>(type);
    if (isTextType(value.type)) {
        // UTF-16 units; an odd last byte is no character and is dropped.
        std::wstring units(size / sizeof(wchar_t), L'\0');
        if (!units.empty())
            memcpy(units.data(), data.data(), units.size() * sizeof(wchar_t));
        std::string text = win32::toUtf8(units);
        value.data.assign(text.begin(), text.end());
    } else {
        value.data = std::move(data);
    }
    return {};
}

RegistryResult setRegistryValue(RegistryKey key, const std::string& name, const RegistryValue& value)
{
    auto open = registry_keys::find(key);
    if (!open)
        return {RegistryStatus::Failed, {}};
    if (auto hooked = hookResult(testing::RegistryCall::SetValue, open->path, name, open->access); !hooked.ok())
        return hooked;
    std::wstring valueName = win32::toWide(name);
    auto type = static_cast<DWORD>(value.type);
    LONG rc;
    if (isTextType(value.type)) {
        // Character for character, embedded and terminating zeros included: the stored
        // length of a string value is part of what it is.
        std::wstring units = win32::toWide({reinterpret_cast<const char*>(value.data.data()), value.data.size()});
        DWORD size = static_cast<DWORD>(units.size() * sizeof(wchar_t));
        // wine stores one character more than asked when the text lacks its terminating
        // zero and a zero follows it in memory; a non-zero one there keeps the stored
        // length exactly as given, as Windows keeps it.
        units.push_back(L'~');
        rc = RegSetValueExW(handleOf(key), valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(units.data()),
                            size);
    } else {
        rc = RegSetValueExW(handleOf(key), valueName.c_str(), 0, type, value.data.data(),
                            static_cast<DWORD>(value.data.size()));
    }
    return resultOf(rc);
}

// The system handle is closed only when noteClosed accepts the key, so a key it does not accept
// never reaches RegCloseKey.
void closeRegistryKey(RegistryKey key)
{
    if (registry_keys::noteClosed(key))
        RegCloseKey(handleOf(key));
}

// Each RegSetValueEx and RegCreateKeyEx is stored by the registry itself, whole, as it is
// made: there is nothing to hold.
void holdRegistryChanges() {}

RegistryResult releaseRegistryChanges()
{
    return {};
}

bool registryChangesHeld()
{
    return false;
}

// Removes the key with everything below it. Works from the path alone, without an open key and
// without asking the hook. A missing key gives NotFound.
RegistryResult deleteRegistryTree(RegistryRoot root, const std::string& path)
{
    std::wstring subKey = win32::toWide(path);
    return resultOf(RegDeleteTreeW(rootHandle(root), subKey.c_str()));
}

} // namespace platform
