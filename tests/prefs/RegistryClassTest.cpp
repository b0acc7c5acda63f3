// TRegistry over the sandbox's registry: which key is open, how paths combine, and
// which failures raise what.
#include "RegistrySandbox.h"

#include "vcl/Registry.h"

#include "platform/Testing.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using platform::testing::openRegistryKeyCount;
using platform::testing::RegistryCall;
using platform::testing::RegistryCallInfo;
using platform::testing::setRegistryHook;

// A test's TRegistry objects are destroyed when its body ends, before TearDown runs, so a count
// above zero there means that a handle was left open.
class RegistryClass : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_REGISTRY_SANDBOX(sandbox); }
    void TearDown() override { EXPECT_EQ(openRegistryKeyCount(), 0u); }

    RegistrySandbox sandbox;
};

// The phrase for the case without an exception keeps it apart from an exception whose message is
// empty.
std::string raised(const std::function<void()>& run)
{
    try {
        run();
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return "(nothing raised)";
}

TEST_F(RegistryClass, OpenKeyCreatesOnlyWhenAskedAndPathsCombineWithTheOpenKey)
{
    TRegistry registry;
    EXPECT_EQ(registry.RootKey(), platform::RegistryRoot::CurrentUser);
    EXPECT_FALSE(registry.OpenKey("Software\\Vantmoor\\A", false));
    // The parent is checked, so the refused open has not left part of the path behind either.
    EXPECT_FALSE(registry.KeyExists("Software\\Vantmoor"));
    ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor\\A", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vantmoor\\A");
    EXPECT_EQ(openRegistryKeyCount(), 1u);
    // A path without a leading backslash is joined to the open key: B under Software\Vantmoor\A
    // becomes Software\Vantmoor\A\B.
    ASSERT_TRUE(registry.OpenKey("B", true)); // below the open key
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vantmoor\\A\\B");
    EXPECT_EQ(openRegistryKeyCount(), 1u);                        // the one before is closed
    // A leading backslash makes the path start at the root key, and CurrentPath reports it without
    // that backslash.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Vantmoor", false)); // from the root
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vantmoor");
    EXPECT_FALSE(registry.OpenKey("Missing", false));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vantmoor"); // a failed open changes nothing
    // KeyExists resolves relative paths the same way, so this also confirms that Software\Vantmoor
    // is still the open key.
    EXPECT_TRUE(registry.KeyExists("A\\B"));
    registry.CloseKey();
    EXPECT_EQ(registry.CurrentPath(), "");
    EXPECT_EQ(openRegistryKeyCount(), 0u);
}

TEST_F(RegistryClass, CreateKeyMakesTheParentsAndLeavesTheOpenKeyAsItWas)
{
    TRegistry registry;
    EXPECT_TRUE(registry.CreateKey("Software\\Vantmoor\\Brushwick"));
    // CreateKey closes what it opened on the way; to work in the new key a caller still needs
    // OpenKey.
    EXPECT_EQ(openRegistryKeyCount(), 0u);
    EXPECT_TRUE(registry.KeyExists("Software\\Vantmoor"));
    ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor", false));
    // The path is relative to the open key, so the result is found from the root as
    // Software\Vantmoor\Deeper\Still.
    EXPECT_TRUE(registry.CreateKey("Deeper\\Still"));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Vantmoor");
    EXPECT_TRUE(registry.KeyExists("\\Software\\Vantmoor\\Deeper\\Still"));
}

TEST_F(RegistryClass, OpenKeyFallsBackToReadingWhenFullAccessIsRefused)
{
    TRegistry registry;
    // The key is made before the hook is set, so the opens recorded below belong to OpenKey alone.
    registry.CreateKey("Software\\Vantmoor\\Brushwick");
    std::vector<RegistryAccess> asked;
    setRegistryHook([&](const RegistryCallInfo& call) {
        if (call.call != RegistryCall::OpenKey)
            return RegistryStatus::Ok;
        asked.push_back(call.access);
        return call.access == RegistryAccess::Full ? RegistryStatus::AccessDenied : RegistryStatus::Ok;
    });
    ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor\\Brushwick", false));
    EXPECT_EQ(asked, (std::vector<RegistryAccess>{RegistryAccess::Full, RegistryAccess::Read}));
    // The open reports success even though only reading was granted. A missing value still reads
    // as "", and the lack of rights shows at the first write.
    EXPECT_EQ(registry.ReadString("bak"), "");
    EXPECT_EQ(raised([&] { registry.WriteString("bak", "1"); }), "Failed to set data for 'bak'");
    // Any refusal other than of the access asked for is not retried.
    asked.clear();
    setRegistryHook([&](const RegistryCallInfo& call) {
        if (call.call == RegistryCall::OpenKey)
            asked.push_back(call.access);
        return call.call == RegistryCall::OpenKey ? RegistryStatus::Failed : RegistryStatus::Ok;
    });
    EXPECT_FALSE(registry.OpenKey("\\Software\\Vantmoor", false));
    EXPECT_EQ(asked, (std::vector<RegistryAccess>{RegistryAccess::Full}));
}

TEST_F(RegistryClass, StringsAreReadUpToTheirZeroAndOtherTypesAreRefused)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor\\Brushwick", true));
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows: joined up, the e would become part of \x9F.
    registry.WriteString("text", "Gr\xC3\xBC\xC3\x9F"
                                 "e");
    EXPECT_EQ(registry.ReadString("text"), "Gr\xC3\xBC\xC3\x9F"
                                           "e");
    EXPECT_TRUE(registry.ValueExists("text"));
    // Value names are matched without regard to case.
    EXPECT_TRUE(registry.ValueExists("TEXT"));
    EXPECT_FALSE(registry.ValueExists("missing"));
    // A missing value in an open key is no error and reads as "", unlike a value of the wrong type
    // further down.
    EXPECT_EQ(registry.ReadString("missing"), "");
    const struct {
        const char* name;
        RegistryValue value;
        std::string read; // or the error
    } rows[] = {
        {"expand", {RegistryType::ExpandString, {'%', 'A', '%', 0}}, "%A%"},
        {"unterminated", {RegistryType::String, {'a', 'b'}}, "ab"},
        {"zero inside", {RegistryType::String, {'a', 0, 'b', 0}}, "a"},
        {"dword", {RegistryType::DWord, {1, 0, 0, 0}}, "Invalid data type for 'dword'"},
        {"binary", {RegistryType::Binary, {'1', 0}}, "Invalid data type for 'binary'"},
        {"no bytes", {RegistryType::Binary, {}}, "Invalid data type for 'no bytes'"},
        {"multi", {RegistryType::MultiString, {'1', 0, 0}}, "Invalid data type for 'multi'"},
    };
    // The rows need types and byte sequences that WriteString does not produce, such as text
    // without its zero, so they are stored through the platform calls. The registry object keeps
    // its own handle and sees them through that.
    RegistryKey key = 0;
    ASSERT_TRUE(
        openRegistryKey(RegistryRoot::CurrentUser, "Software\\Vantmoor\\Brushwick", RegistryAccess::Full, key).ok());
    for (const auto& row : rows)
        ASSERT_TRUE(setRegistryValue(key, row.name, row.value).ok()) << row.name;
    closeRegistryKey(key);
    for (const auto& row : rows) {
        std::string got;
        // The text read and the error message land in the same variable, so one column of the
        // table can state either outcome.
        try {
            got = registry.ReadString(row.name);
        } catch (const ERegistryException& e) {
            got = e.what();
        }
        EXPECT_EQ(got, row.read) << row.name;
    }
}

TEST_F(RegistryClass, WithoutAnOpenKeyValuesCannotBeWritten)
{
    TRegistry registry;
    // With no key open, asking for a value is answered with false, but reading and writing raise.
    // Reading "" for a missing value therefore depends on an open key.
    EXPECT_FALSE(registry.ValueExists("bak"));
    EXPECT_EQ(raised([&] { registry.WriteString("bak", "1"); }), "Failed to set data for 'bak'");
    EXPECT_EQ(raised([&] { registry.ReadString("bak"); }), "Failed to get data for 'bak'");
}

TEST_F(RegistryClass, CreateKeyRaisesWithThePathAsGiven)
{
    TRegistry registry;
    setRegistryHook([](const RegistryCallInfo& call) {
        return call.call == RegistryCall::CreateKey ? RegistryStatus::AccessDenied : RegistryStatus::Ok;
    });
    EXPECT_EQ(raised([&] { registry.CreateKey("Software\\Vantmoor\\Brushwick"); }),
              "Failed to create key Software\\Vantmoor\\Brushwick");
    // The same refusal that makes CreateKey raise is reported by OpenKey as false, even when it
    // was asked to create.
    EXPECT_FALSE(registry.OpenKey("Software\\Vantmoor\\Brushwick", true));
}

TEST_F(RegistryClass, TheOpenKeyIsClosedByTheDestructorAndByAChangeOfRoot)
{
    {
        // The inner scope ends the object's life before the count is checked again below.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor\\Brushwick", true));
        EXPECT_EQ(openRegistryKeyCount(), 1u);
        // Setting the root to the value it already has still closes the open key and empties the
        // path.
        registry.SetRootKey(platform::RegistryRoot::CurrentUser);
        EXPECT_EQ(openRegistryKeyCount(), 0u);
        EXPECT_EQ(registry.CurrentPath(), "");
        // Opened again so that the destructor has a key to close.
        ASSERT_TRUE(registry.OpenKey("Software\\Vantmoor\\Brushwick", false));
    }
    EXPECT_EQ(openRegistryKeyCount(), 0u);
    // The throw leaves the block while the key is open, so unwinding has to close it through the
    // destructor. The write and the created subkey come first, so the object has been used before
    // it is abandoned.
    try {
        TRegistry registry;
        registry.OpenKey("Software\\Vantmoor\\Brushwick", false);
        registry.WriteString("v", "1");
        registry.CreateKey("Software\\Vantmoor\\Brushwick\\x");
        throw ERegistryException("passing through");
    } catch (const ERegistryException&) {
    }
    EXPECT_EQ(openRegistryKeyCount(), 0u);
}

} // namespace
