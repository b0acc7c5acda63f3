/*
 * Gives the hive file tests a sandboxed config folder and two ways to reach the same data:
 * readText and writeText work on the raw file, while setValue and valueOf go through the registry
 * service. Comparing the two views shows what the service really stored. Each of the service
 * helpers opens its own key and closes it before returning, so no handle is carried from one step
 * to the next. The fixture also takes away the write hook after each test.
 */
#pragma once
// What the hive file tests share: a fixture on the sandbox's folder, and files and values
// written and read through the registry service.
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"
#include "platform/posix/HiveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hive_test {

namespace fs = std::filesystem;
using namespace platform;

inline const RegistryRoot user = RegistryRoot::CurrentUser;
inline const std::string ourKey = "Software\\Vantmoor\\Brushwick";

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty string and no
// error.
inline std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const fs::path& path, const std::string& text)
{
    // Replaces the whole file; the stream is a temporary, so the text is flushed and the file
    // closed by the end of the next statement.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline RegistryValue text(const std::string& value)
{
    RegistryValue v{RegistryType::String, {value.begin(), value.end()}};
    // The stored data includes the terminating zero, which valueOf takes off again: "1" is stored
    // as '1', 0.
    v.data.push_back(0);
    return v;
}

inline RegistryResult setValue(const std::string& path, const std::string& name, const std::string& value)
{
    RegistryKey key = 0;
    auto result = createRegistryKey(user, path, RegistryAccess::Full, key);
    // A failure to create the key is handed back as it is, notice included; the damage tests read
    // the notice from here.
    if (!result.ok())
        return result;
    result = setRegistryValue(key, name, text(value));
    closeRegistryKey(key);
    return result;
}

// The value as text without its zero, or "(none)".
inline std::string valueOf(const std::string& path, const std::string& name)
{
    RegistryKey key = 0;
    if (!openRegistryKey(user, path, RegistryAccess::Read, key).ok())
        return "(none)";
    RegistryValue value;
    auto result = queryRegistryValue(key, name, value);
    closeRegistryKey(key);
    // Data without any bytes has no last byte to cut off, so it must not reach the line that takes
    // one away.
    if (!result.ok() || value.data.empty())
        return "(none)";
    return std::string(value.data.begin(), value.data.end() - 1);
}

// Finds what interrupted writes leave behind. The folder must exist, as directory_iterator throws
// otherwise.
inline std::vector<std::string> tempFiles(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("registry.reg.tmp-"))
            found.push_back(entry.path().filename());
    return found;
}

class HiveFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sandbox.usable()); }
    // Also runs after a failed ASSERT, so a hook that refers to a test's local variables does not
    // stay in place for the next test.
    void TearDown() override { platform::testing::setHiveWriteHook({}); }

    fs::path folder() const { return fs::path(sandbox.configHome()) / "brushwick"; }
    fs::path file() const { return folder() / "registry.reg"; }

    RegistrySandbox sandbox;
};

} // namespace hive_test
