#include "platform/Registry.h"
#include "platform/RegistryKeys.h"
#include "platform/Testing.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Book {
    std::mutex mutex;
    std::map<RegistryKey, registry_keys::OpenKey> keys;
};

Book& book()
{
    static Book instance;
    return instance;
}

} // namespace

bool isTextType(RegistryType type)
{
    return type == RegistryType::String || type == RegistryType::ExpandString || type == RegistryType::MultiString;
}

std::size_t testing::openRegistryKeyCount()
{
    std::lock_guard lock(book().mutex);
    return book().keys.size();
}

namespace registry_keys {

void noteOpened(RegistryKey key, const std::string& path, RegistryAccess access)
{
    std::lock_guard lock(book().mutex);
    book().keys[key] = OpenKey{path, access};
}

bool noteClosed(RegistryKey key)
{
    std::lock_guard lock(book().mutex);
    return book().keys.erase(key) == 1;
}

std::optional<OpenKey> find(RegistryKey key)
{
    std::lock_guard lock(book().mutex);
    auto it = book().keys.find(key);
    if (it == book().keys.end())
        return std::nullopt;
    return it->second;
}

} // namespace registry_keys

} // namespace platform
