// The registry service on the current user's registry of the sandbox: the real registry
// under wine, the hive file on Linux. Both must behave alike.
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using platform::testing::openRegistryKeyCount;
using platform::testing::RegistryCall;
using platform::testing::RegistryCallInfo;
using platform::testing::setRegistryHook;

const RegistryRoot user = RegistryRoot::CurrentUser;
// Two levels below Software, so the tests can check that the parent, Vantmoor, is made along with
// it and outlives its deletion.
const std::string testKey = "Software\\Vantmoor\\RegistryTest";

// Taking a view lets callers give a length, which keeps zeros inside the text: bytes({"x\0", 2})
// is the two bytes 'x' and 0. A bare literal is cut at its first zero, so bytes("abc") is three
// bytes with no terminator.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

class RegistryService : public ::testing::Test {
protected:
    // Runs after each test while the sandbox member is still alive, also when an ASSERT has ended
    // the test early. A test must therefore close every key it opens, those from create()
    // included.
    void TearDown() override { EXPECT_EQ(openRegistryKeyCount(), 0u) << "a key was left open"; }

    // The caller owns the returned key and must close it. EXPECT is used because ASSERT returns
    // without a value and so compiles only in void functions; after a failure the test goes on
    // with whatever the key holds, which starts as 0.
    RegistryKey create(const std::string& path, RegistryAccess access = RegistryAccess::Full)
    {
        RegistryKey key = 0;
        EXPECT_EQ(createRegistryKey(user, path, access, key).status, RegistryStatus::Ok) << path;
        return key;
    }

    // Probes a path without leaving a key open: a success is closed at once, and a failure must
    // have left the key at 0.
    RegistryStatus openStatus(const std::string& path, RegistryAccess access = RegistryAccess::Read)
    {
        RegistryKey key = 0;
        auto result = openRegistryKey(user, path, access, key);
        if (result.ok())
            closeRegistryKey(key);
        else
            EXPECT_EQ(key, 0u);
        return result.status;
    }

    RegistrySandbox sandbox;
};

TEST_F(RegistryService, OpeningAMissingKeyFindsNothingAndCreatesNothing)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    // Full access comes first, as the request more likely to create something; the probes after
    // it, up to the parent, would find what it made.
    EXPECT_EQ(openStatus(testKey + "\\A", RegistryAccess::Full), RegistryStatus::NotFound);
    EXPECT_EQ(openStatus(testKey + "\\A"), RegistryStatus::NotFound);
    EXPECT_EQ(openStatus(testKey), RegistryStatus::NotFound);
    EXPECT_EQ(openStatus("Software\\Vantmoor"), RegistryStatus::NotFound);
}

TEST_F(RegistryService, CreatingAKeyMakesItsMissingParents)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    closeRegistryKey(create(testKey + "\\A\\B"));
    // The last path spells A\B in lower case: a key is found whatever the ASCII case of its name.
    for (const std::string& path :
         {std::string("Software\\Vantmoor"), testKey, testKey + "\\A", testKey + "\\A\\B", testKey + "\\a\\b"})
        EXPECT_EQ(openStatus(path), RegistryStatus::Ok) << path;
    EXPECT_EQ(openStatus(testKey + "\\A\\C"), RegistryStatus::NotFound);
    // Creating what exists opens it and keeps what it holds.
    RegistryKey key = create(testKey + "\\A");
    ASSERT_TRUE(setRegistryValue(key, "kept", {RegistryType::String, bytes({"x\0", 2})}).ok());
    closeRegistryKey(key);
    key = create(testKey + "\\A");
    RegistryValue value;
    EXPECT_TRUE(queryRegistryValue(key, "kept", value).ok());
    closeRegistryKey(key);
}

// The name serves both as the value's name in the registry and as the label in failure messages.
// Names must differ by more than case, or a later row would replace an earlier one in the same
// key.
struct ValueCase {
    const char* name;
    RegistryValue value;
};

TEST_F(RegistryService, ValuesComeBackWithTheirTypeAndExactData)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    std::vector<std::uint8_t> large;
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. As 7 is odd, the first 256 steps
    // already produce every byte value once, zeros and line ends included.
    for (int i = 0; i < 300; ++i)
        large.push_back(static_cast<std::uint8_t>(i * 7));
    // Explicit lengths carry the terminating zeros into the data: "1\0" with 2 is '1' and 0, and
    // the list "a\0bc\0\0" with 6 ends in two zeros, one for its last text and one for the list.
    // Nothing may be added or trimmed, hence the rows without a terminator and without bytes. The
    // dword's bytes are in memory order, 0x8001002a when read little-endian.
    const ValueCase cases[] = {
        {"text with its terminating zero", {RegistryType::String, bytes({"1\0", 2})}},
        {"empty text", {RegistryType::String, bytes({"\0", 1})}},
        {"text without a terminating zero", {RegistryType::String, bytes("abc")}},
        {"text beyond ASCII",
         {RegistryType::String, bytes({"Gr\xC3\xBC\xC3\x9F"
                                       "e \xE2\x82\xAC\0",
                                       12})}},
        {"text with quotes and backslashes", {RegistryType::String, bytes({"C:\\ \"q\"\0", 9})}},
        {"text over two lines", {RegistryType::String, bytes({"one\r\ntwo\0", 9})}},
        {"expandable text", {RegistryType::ExpandString, bytes({"%TEMP%\\x\0", 9})}},
        {"several texts", {RegistryType::MultiString, bytes({"a\0bc\0\0", 6})}},
        {"dword", {RegistryType::DWord, {0x2a, 0x00, 0x01, 0x80}}},
        {"qword", {RegistryType::QWord, {1, 2, 3, 4, 5, 6, 7, 8}}},
        {"no bytes", {RegistryType::Binary, {}}},
        {"many bytes", {RegistryType::Binary, large}},
        {"a type of no name", {static_cast<RegistryType>(0x123), {0xde, 0xad}}},
        {"", {RegistryType::String, bytes({"default\0", 8})}},
    };
    RegistryKey key = create(testKey);
    for (const auto& c : cases)
        ASSERT_TRUE(setRegistryValue(key, c.name, c.value).ok()) << c.name;
    closeRegistryKey(key);
    // Opened anew for reading, so what comes back was kept by the registry and not by the handle
    // that wrote it.
    ASSERT_EQ(openRegistryKey(user, testKey, RegistryAccess::Read, key).status, RegistryStatus::Ok);
    for (const auto& c : cases) {
        RegistryValue value;
        ASSERT_TRUE(queryRegistryValue(key, c.name, value).ok()) << c.name;
        EXPECT_EQ(value.type, c.value.type) << c.name;
        EXPECT_EQ(value.data, c.value.data) << c.name;
    }
    RegistryValue missing;
    EXPECT_EQ(queryRegistryValue(key, "missing", missing).status, RegistryStatus::NotFound);
    closeRegistryKey(key);
}

TEST_F(RegistryService, NamesIgnoreAsciiCaseAndANewValueReplacesTheOld)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    RegistryKey key = create(testKey);
    ASSERT_TRUE(setRegistryValue(key, "Bak", {RegistryType::String, bytes({"0\0", 2})}).ok());
    // The second write changes the type as well as the data. Had "Bak" survived beside "bAK", or
    // kept its String type, the query under a third spelling could show it.
    ASSERT_TRUE(setRegistryValue(key, "bAK", {RegistryType::DWord, {1, 0, 0, 0}}).ok());
    RegistryValue value;
    ASSERT_TRUE(queryRegistryValue(key, "BAK", value).ok());
    EXPECT_EQ(value.type, RegistryType::DWord);
    EXPECT_EQ(value.data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    closeRegistryKey(key);
}

TEST_F(RegistryService, AKeyOpenedForReadingRefusesWrites)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    closeRegistryKey(create(testKey));
    RegistryKey key = 0;
    ASSERT_TRUE(openRegistryKey(user, testKey, RegistryAccess::Read, key).ok());
    EXPECT_EQ(setRegistryValue(key, "bak", {RegistryType::String, bytes({"1\0", 2})}).status,
              RegistryStatus::AccessDenied);
    RegistryValue value;
    // The refused write must not have left a value behind.
    EXPECT_EQ(queryRegistryValue(key, "bak", value).status, RegistryStatus::NotFound);
    closeRegistryKey(key);
}

TEST_F(RegistryService, TheHookSeesEachCallAndItsRefusalIsTheCallsResult)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    std::vector<std::string> calls;
    setRegistryHook([&](const RegistryCallInfo& info) {
        // Indexed by the number of the RegistryCall enumerator, so the order here must match the
        // enum's.
        const char* names[] = {"open", "create", "query", "set"};
        calls.push_back(std::string(names[static_cast<int>(info.call)]) + " " + info.keyPath + " " + info.valueName
                        + (info.access == RegistryAccess::Full ? " full" : " read"));
        // Only opens with full access and creations of paths ending in Refused are turned down; Ok
        // lets the call go on to the registry.
        if (info.call == RegistryCall::OpenKey && info.access == RegistryAccess::Full)
            return RegistryStatus::AccessDenied;
        if (info.call == RegistryCall::CreateKey && info.keyPath.ends_with("Refused"))
            return RegistryStatus::AccessDenied;
        return RegistryStatus::Ok;
    });
    RegistryKey key = 0;
    EXPECT_EQ(createRegistryKey(user, testKey + "\\Refused", RegistryAccess::Full, key).status,
              RegistryStatus::AccessDenied);
    EXPECT_EQ(key, 0u);
    // Passes although it asks for full access: it is a creation, and the hook's access test looks
    // at opens alone.
    closeRegistryKey(create(testKey));
    EXPECT_EQ(openRegistryKey(user, testKey, RegistryAccess::Full, key).status, RegistryStatus::AccessDenied);
    ASSERT_TRUE(openRegistryKey(user, testKey, RegistryAccess::Read, key).ok());
    RegistryValue value;
    queryRegistryValue(key, "bak", value);
    // The hook answers Ok here, so this refusal comes from the key, which was opened for reading.
    // The call is in the list all the same: the hook also hears of calls that the key's access
    // forbids.
    EXPECT_EQ(setRegistryValue(key, "bak", {RegistryType::String, bytes({"1\0", 2})}).status,
              RegistryStatus::AccessDenied);
    closeRegistryKey(key);
    // The hook refers to the local list of calls, so it must go before the test ends. Without it
    // the next open is not recorded and gets the registry's own answer: the refused creation made
    // no key.
    setRegistryHook({});
    EXPECT_EQ(openStatus(testKey + "\\Refused"), RegistryStatus::NotFound);
    // Calls on a key carry no value name, which leaves two spaces before the access.
    const std::vector<std::string> expected = {
        "create " + testKey + "\\Refused  full",
        "create " + testKey + "  full",
        "open " + testKey + "  full",
        "open " + testKey + "  read",
        "query " + testKey + " bak read",
        "set " + testKey + " bak read",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(RegistryService, OpenKeysAreCountedUntilClosed)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    RegistryKey first = create(testKey);
    RegistryKey second = 0;
    ASSERT_TRUE(openRegistryKey(user, testKey, RegistryAccess::Read, second).ok());
    // Two opens of one key give two handles, each counted and closed by itself.
    EXPECT_NE(first, second);
    EXPECT_EQ(openRegistryKeyCount(), 2u);
    RegistryKey refused = 0;
    // A failed open adds nothing to the count, so there is nothing to close.
    openRegistryKey(user, testKey + "\\Missing", RegistryAccess::Read, refused);
    EXPECT_EQ(openRegistryKeyCount(), 2u);
    closeRegistryKey(first);
    EXPECT_EQ(openRegistryKeyCount(), 1u);
    closeRegistryKey(first); // twice: no harm, no count below the truth
    EXPECT_EQ(openRegistryKeyCount(), 1u);
    closeRegistryKey(second);
    EXPECT_EQ(openRegistryKeyCount(), 0u);
}

TEST_F(RegistryService, DeletingATreeRemovesTheKeyAndEverythingBelowIt)
{
    REQUIRE_REGISTRY_SANDBOX(sandbox);
    closeRegistryKey(create(testKey + "\\A\\B"));
    // A sibling under the same parent, to show that the deletion stops at testKey.
    closeRegistryKey(create("Software\\Vantmoor\\Other"));
    EXPECT_TRUE(deleteRegistryTree(user, testKey).ok());
    EXPECT_EQ(openStatus(testKey + "\\A\\B"), RegistryStatus::NotFound);
    EXPECT_EQ(openStatus(testKey), RegistryStatus::NotFound);
    EXPECT_EQ(openStatus("Software\\Vantmoor\\Other"), RegistryStatus::Ok);
    EXPECT_EQ(deleteRegistryTree(user, testKey).status, RegistryStatus::NotFound);
}

} // namespace
