/*
 * Holds the roots of live temporary folders in one set, with a mutex around each access. Lookup
 * compares whole strings, so a root without its trailing separator is not found.
 */
#include "TempTree.h"

#include "TempRegistry.h"

#include <mutex>
#include <set>

namespace tempregistry {

std::mutex& lock()
{
    static std::mutex m;
    return m;
}

std::set<std::string>& roots()
{
    static std::set<std::string> r;
    return r;
}

void add(const std::string& root)
{
    std::lock_guard guard(lock());
    roots().insert(root);
}

void remove(const std::string& root)
{
    std::lock_guard guard(lock());
    roots().erase(root);
}

} // namespace tempregistry

bool isLiveTempRoot(const std::string& root)
{
    std::lock_guard guard(tempregistry::lock());
    return tempregistry::roots().count(root) != 0;
}
