#pragma once
#include "platform/Registry.h"

#include <optional>
#include <string>

// What both registry back ends share: the book of open keys, whose paths and access the
// calls on an open key need (and the test hook, platform/Testing.h, is told). For back
// ends only.
namespace platform::registry_keys {

struct OpenKey {
    std::string path;
    RegistryAccess access;
};

void noteOpened(RegistryKey key, const std::string& path, RegistryAccess access);

// Forgets a key; false when it was not open.
bool noteClosed(RegistryKey key);

std::optional<OpenKey> find(RegistryKey key);

} // namespace platform::registry_keys
