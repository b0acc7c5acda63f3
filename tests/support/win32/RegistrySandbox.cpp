/*
 * Deletes one key tree of the current user before and after a test, under wine only. On Windows
 * m_usable stays false and neither deletion runs, so settings kept there survive.
 */
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"

#include <windows.h>

namespace {

const char* makerKey = "Software\\Vantmoor";

// wine's ntdll exports its version; a Windows ntdll does not.
bool underWine()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace

RegistrySandbox::RegistrySandbox()
{
    m_usable = underWine();
    if (m_usable)
        platform::deleteRegistryTree(platform::RegistryRoot::CurrentUser, makerKey);
}

RegistrySandbox::~RegistrySandbox()
{
    platform::testing::setRegistryHook({});
    if (m_usable)
        platform::deleteRegistryTree(platform::RegistryRoot::CurrentUser, makerKey);
}

bool RegistrySandbox::makeKeyUncreatable()
{
    HKEY key = nullptr;
    // A volatile key accepts no lasting subkeys, so creating one below it fails. The option counts
    // only for a new key, hence the deletion in the constructor must come first.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Vantmoor", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string RegistrySandbox::uncreatableReason() const
{
    return {};
}
