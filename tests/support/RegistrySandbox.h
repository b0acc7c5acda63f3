#pragma once
#include <string>

// A current user's registry of the test's own, made empty for it and cleared after it.
// On Linux: an XDG_CONFIG_HOME in a temporary folder of its own, so that the hive file
// lives there. On Windows: the registry of the wine prefix the tests run in, with the
// maker's key ("Software\Vantmoor") removed before and after; on a Windows that is not
// wine it refuses (usable() is false), so that a real user's settings are never touched.
// The registry test hook is removed on the way out in both.
class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    bool usable() const { return m_usable; }

    // Makes creating "Software\Vantmoor\Brushwick" fail as the system itself fails it:
    // under wine its parent becomes a volatile key, whose subkeys must be volatile too; on
    // Linux XDG_CONFIG_HOME names a plain file, so the hive's folder cannot be made.
    bool makeKeyUncreatable();
    // What the system adds to the refusal's message as its reason, once the key is made
    // uncreatable: the hive file's notice on Linux; nothing under wine, which gives none.
    std::string uncreatableReason() const;

    // Linux: the temporary folder that stands in for XDG_CONFIG_HOME; empty on Windows.
    const std::string& configHome() const { return m_configHome; }

private:
    bool m_usable = false;
    std::string m_configHome;
    std::string m_savedConfigHome;
    bool m_hadConfigHome = false;
};

// In a test body: skips the test where no sandbox can be had.
#define REQUIRE_REGISTRY_SANDBOX(sandbox)                                                                              \
    if (!(sandbox).usable())                                                                                           \
    GTEST_SKIP() << "not under wine: the real registry of this user is left alone"
