#pragma once
// The registry access class: one key of the current user's registry open at a time,
// read and written as text. Over the registry service of platform/Registry.h, so it is
// the same on every back end. The root is platform::RegistryRoot's (the system header's
// HKEY_CURRENT_USER is a macro, so no name of ours repeats it).
//
// What one object changes reaches the store together, when the object is freed: its
// changes are held from its creation (platform::holdRegistryChanges), so that a save of
// several values is never stored in part by a crash.
#include "platform/Registry.h"

#include <stdexcept>
#include <string>

class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Not a TObject: freeing it may raise, which a TObject's destructor may not. It lives on
// the stack of one handler, as its callers use it.
class TRegistry {
public:
    TRegistry(); // on the current user's root, no key open
    // Closes the open key and stores the changes held. When they cannot be stored (none of
    // them is then), raises the message of the first of them, "Failed to create key %s" or
    // "Failed to set data for '%s'", with the store's notice below it: the work stopped
    // there, as nothing of it was kept. Raises nothing while another exception is on its
    // way out; what was held is stored then all the same, as the steps before a failed one
    // are on every back end.
    ~TRegistry() noexcept(false);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    platform::RegistryRoot RootKey() const { return FRootKey; }
    void SetRootKey(platform::RegistryRoot root); // closes the open key

    // The open key's path from the root; empty when none is open.
    const std::string& CurrentPath() const { return FCurrentPath; }

    // Paths that begin with "\" start at the root; others are relative to the open key.

    // Makes the key the open one, asking for full access and, when that is refused, for
    // read access alone; CanCreate creates it (and its missing parents) first. False when
    // it cannot be opened; the key open before stays open then. Raises the service's notice
    // alone when it has one for the user (a hive file it refuses or finds damaged).
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Creates the key and its missing parents, leaving the open key as it was. Raises
    // "Failed to create key %s" when it cannot.
    bool CreateKey(const std::string& Key);
    bool KeyExists(const std::string& Key);
    void CloseKey();

    // Of the open key.
    bool ValueExists(const std::string& Name);
    // The text of a REG_SZ or REG_EXPAND_SZ value, up to its terminating zero; "" when
    // the value does not exist. Raises "Invalid data type for '%s'" for any other type.
    std::string ReadString(const std::string& Name);
    // Stores the text as REG_SZ, its terminating zero counted in the stored length.
    // Raises "Failed to set data for '%s'" when it cannot.
    void WriteString(const std::string& Name, const std::string& Value);

private:
    std::string fullPath(const std::string& Key) const;
    platform::RegistryResult openPath(const std::string& path, bool create, platform::RegistryKey& key);
    void noteChange(std::string message);

    platform::RegistryRoot FRootKey = platform::RegistryRoot::CurrentUser;
    platform::RegistryKey FCurrentKey = 0;
    std::string FCurrentPath;
    int FUncaught;            // exceptions on their way out when it was made
    std::string FFirstChange; // the message of the first change it holds
};
