/*
 * Points XDG_CONFIG_HOME at a fresh temporary folder for one test, then puts the old value back,
 * or unsets the variable if there was none. The variable belongs to the whole process, so two
 * sandboxes must not overlap unless they nest.
 */
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

RegistrySandbox::RegistrySandbox()
{
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        m_hadConfigHome = true;
        m_savedConfigHome = old;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "registry-sandbox-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    m_configHome = pattern;
    setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
    m_usable = true;
}

RegistrySandbox::~RegistrySandbox()
{
    platform::testing::setRegistryHook({});
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // Only the folder made above, which holds nothing but what the test wrote.
    if (!m_configHome.empty()) {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_configHome, ignored);
    }
}

bool RegistrySandbox::makeKeyUncreatable()
{
    // A path that runs through a regular file fails with ENOTDIR, for root as well, where a
    // read-only folder would not stop root.
    std::string plainFile = m_configHome + "/plain-file";
    std::ofstream(plainFile) << "in the way";
    setenv("XDG_CONFIG_HOME", plainFile.c_str(), 1);
    return true;
}

std::string RegistrySandbox::uncreatableReason() const
{
    std::string folder = m_configHome + "/plain-file/brushwick";
    return "The registry file " + folder + "/registry.reg could not be written (its folder " + folder
           + " could not be made: Not a directory).";
}
