#pragma once
// The saved choice as the registry of the test's sandbox holds it: one value's text, or
// "<no key>" / "<no value>" when it is not there.
#include "platform/Registry.h"
#include "prefs/Prefs.h"

#include <string>

inline std::string savedChoiceText(const char* name)
{
    platform::RegistryKey key = 0;
    if (!platform::openRegistryKey(platform::RegistryRoot::CurrentUser, prefs::KeyPath, platform::RegistryAccess::Read,
                                   key)
             .ok())
        return "<no key>";
    platform::RegistryValue value;
    auto status = platform::queryRegistryValue(key, name, value);
    platform::closeRegistryKey(key);
    if (!status.ok())
        return "<no value>";
    std::string text(value.data.begin(), value.data.end());
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}
