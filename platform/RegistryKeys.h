#pragma once
#include "platform/Registry.h"

#include <optional>
#include <string>

// What both registry back ends share: the book of open keys (their paths feed the test
// hook and the open-key count) and the call to the hook. For back ends only.
namespace platform::registry_keys {

struct OpenKey {
    std::string path;
    RegistryAccess access;
};

// Ok when no hook is set.
RegistryStatus askHook(const RegistryCallInfo& info);

void noteOpened(RegistryKey key, const std::string& path, RegistryAccess access);

// Forgets a key; false when it was not open.
bool noteClosed(RegistryKey key);

std::optional<OpenKey> find(RegistryKey key);

} // namespace platform::registry_keys
