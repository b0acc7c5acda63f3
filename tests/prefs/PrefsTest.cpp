// readprefs and writeprefs on the sandbox's registry: the real one under wine, the hive
// file on Linux.
#include "CategoryForm.h"
#include "RegistrySandbox.h"

#include "platform/Registry.h"
#include "platform/Testing.h"
#include "vcl/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;
using platform::testing::openRegistryKeyCount;
using platform::testing::RegistryCall;
using platform::testing::RegistryCallInfo;
using platform::testing::setRegistryHook;

// Hooks compare this with call.keyPath character for character, so it has to be spelled as the
// code under test spells it, with no leading backslash.
const std::string key = "Software\\Vantmoor\\Brushwick";

// Takes the names from engine::Categories itself, so the expected order follows the table. Name i
// belongs to box i.
std::vector<std::string> tableKeys()
{
    std::vector<std::string> keys;
    for (const auto& row : engine::Categories)
        keys.emplace_back(row.key);
    return keys;
}

// Builds the stored form of a text: its bytes and then a terminating zero that counts as data. "1"
// becomes two bytes, and "" becomes a single zero.
RegistryValue text(const std::string& value)
{
    RegistryValue v{RegistryType::String, {value.begin(), value.end()}};
    v.data.push_back(0);
    return v;
}

// Writes through the platform calls and creates the key if need be, so a test can prepare values
// without a save. The ASSERT macros return from this helper alone: a failure is reported, but the
// calling test runs on.
void store(const std::string& name, const RegistryValue& value)
{
    RegistryKey handle = 0;
    ASSERT_TRUE(createRegistryKey(RegistryRoot::CurrentUser, key, RegistryAccess::Full, handle).ok());
    ASSERT_TRUE(setRegistryValue(handle, name, value).ok()) << name;
    closeRegistryKey(handle);
}

// Gives nullopt both when the key cannot be opened and when the value is not there. Tests that
// refuse calls through a hook remove the hook before asking here.
std::optional<RegistryValue> stored(const std::string& name)
{
    RegistryKey handle = 0;
    if (!openRegistryKey(RegistryRoot::CurrentUser, key, RegistryAccess::Read, handle).ok())
        return std::nullopt;
    RegistryValue value;
    bool found = queryRegistryValue(handle, name, value).ok();
    closeRegistryKey(handle);
    return found ? std::optional(value) : std::nullopt;
}

// Asks by opening for reading, so a key that exists but refuses to be read counts as missing too.
// The handle is closed again because TearDown expects no open key.
bool keyExists(const std::string& path)
{
    RegistryKey handle = 0;
    if (!openRegistryKey(RegistryRoot::CurrentUser, path, RegistryAccess::Read, handle).ok())
        return false;
    closeRegistryKey(handle);
    return true;
}

// The message of the ERegistryException that `run` raises, or "" when it raises none.
template <typename Run>
std::string registryError(Run run)
{
    // Only ERegistryException is turned into text; an exception of another type goes on to
    // GoogleTest and fails the test.
    try {
        run();
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return {};
}

// GoogleTest builds a new fixture for each test, so form and sandbox are not shared between tests.
// The check in TearDown also covers the tests in which a load or save ends by an exception.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_REGISTRY_SANDBOX(sandbox); }
    // Whatever the path out, the registry objects have let go of every key.
    void TearDown() override { EXPECT_EQ(openRegistryKeyCount(), 0u); }

    RegistrySandbox sandbox;
    CategoryForm form;
};

TEST_F(Prefs, WithoutTheKeyAllBoxesAreUncheckedAndNothingIsCreated)
{
    // All boxes start checked, so the zeros below show that the load cleared them and did not
    // merely leave them alone.
    form.setPattern("1111111111111111");
    prefs::readprefs(form.boxes);
    EXPECT_EQ(form.pattern(), "0000000000000000");
    EXPECT_FALSE(keyExists("Software\\Vantmoor"));
}

TEST_F(Prefs, TheFirstSaveCreatesTheKeyWithSixteenTextValuesInTableOrder)
{
    std::vector<std::string> written;
    // Returning Ok lets the real call go ahead, so this hook only watches. It holds a reference to
    // the local vector and is removed before the stored values are read back.
    setRegistryHook([&](const RegistryCallInfo& call) {
        if (call.call == RegistryCall::SetValue)
            written.push_back(call.valueName);
        return RegistryStatus::Ok;
    });
    form.setPattern("1001011000000011");
    prefs::writeprefs(form.boxes);
    setRegistryHook({});
    EXPECT_EQ(written, tableKeys());
    // The comparison above follows the table wherever it goes; these two names pin its ends to
    // fixed texts.
    ASSERT_EQ(written.front(), "bak");
    ASSERT_EQ(written.back(), "lisezmoi");
    const std::string pattern = "1001011000000011";
    for (std::size_t i = 0; i < written.size(); ++i) {
        auto value = stored(written[i]);
        ASSERT_TRUE(value) << written[i];
        EXPECT_EQ(value->type, RegistryType::String) << written[i];
        // The stored length counts the terminating zero: two characters.
        EXPECT_EQ(value->data, (std::vector<std::uint8_t>{std::uint8_t(pattern[i]), 0})) << written[i];
    }
    // A second form is loaded, so the pattern can only come from the registry and not from the
    // boxes that were saved.
    CategoryForm next;
    prefs::readprefs(next.boxes);
    EXPECT_EQ(next.pattern(), pattern);
}

TEST_F(Prefs, ASecondSaveReplacesTheValues)
{
    form.setPattern("1111111111111111");
    prefs::writeprefs(form.boxes);
    // Fifteen boxes go from checked to unchecked here. A save that wrote the checked boxes alone
    // would leave their old "1" behind.
    form.setPattern("0000000000000001");
    prefs::writeprefs(form.boxes);
    CategoryForm next;
    prefs::readprefs(next.boxes);
    EXPECT_EQ(next.pattern(), "0000000000000001");
}

TEST_F(Prefs, EachValueIsReadInTableOrderWithTheKeyOpenedAfreshForIt)
{
    for (const auto& name : tableKeys())
        store(name, text("1"));
    std::vector<std::string> calls;
    // The count is taken while the open is still being asked for, so "with 0 open" shows that the
    // key of the row before was closed. Any call besides opening and querying is recorded as
    // "other" and fails the comparison.
    setRegistryHook([&](const RegistryCallInfo& call) {
        std::string entry;
        if (call.call == RegistryCall::OpenKey)
            entry = "open " + call.keyPath + " with " + std::to_string(openRegistryKeyCount()) + " open";
        else if (call.call == RegistryCall::QueryValue)
            entry = "read " + call.valueName;
        else
            entry = "other";
        if (calls.empty() || calls.back() != entry) // a value may be asked for more than once
            calls.push_back(entry);
        return RegistryStatus::Ok;
    });
    prefs::readprefs(form.boxes);
    // Each name gives a pair of entries: for bak, an open of the key with 0 open and then "read
    // bak".
    std::vector<std::string> expected;
    for (const auto& name : tableKeys()) {
        expected.push_back("open " + key + " with 0 open");
        expected.push_back("read " + name);
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(form.pattern(), "1111111111111111");
}

struct NumberRow {
    const char* text;
    bool checks;
};

TEST_F(Prefs, AValueChecksItsBoxWhenItsTextIsTheNumberOne)
{
    // The number must be exactly 1, not merely nonzero: 2 and -1 leave the box unchecked.
    // 4294967297 and $100000001 are both 2^32 + 1, which would wrap to 1 if the upper bits were
    // dropped.
    const NumberRow rows[] = {
        {"1", true},  {"01", true},  {"0x1", true},  {"$1", true},          {"0X01", true},        {"+1", true},
        {"2", false}, {"-1", false}, {"yes", false}, {"", false},           {"0", false},          {"0x", false},
        {"$", false}, {" 1", false}, {"1 ", false},  {"4294967297", false}, {"$100000001", false},
    };
    for (const auto& row : rows) {
        store("bak", text(row.text));
        // The boxes start in the state opposite to the expected one, so a load that leaves the
        // first box untouched fails the row.
        form.setPattern(row.checks ? "0000000000000000" : "1111111111111111");
        prefs::readprefs(form.boxes);
        EXPECT_EQ(form.boxes[0]->Checked(), row.checks) << '"' << row.text << '"';
        EXPECT_FALSE(form.boxes[1]->Checked()) << "a missing value gives 0";
    }
    // REG_EXPAND_SZ is text as well; what follows a zero inside the text is not read.
    store("bak", RegistryValue{RegistryType::ExpandString, {'1', 0}});
    // The text ends at its first zero: these four bytes read as "1", and the '0' after it plays no
    // part.
    store("bkp", RegistryValue{RegistryType::String, {'1', 0, '0', 0}});
    prefs::readprefs(form.boxes);
    EXPECT_EQ(form.pattern().substr(0, 2), "11");
}

TEST_F(Prefs, AValueStoredAsANumberStopsTheLoadAtItsRow)
{
    for (const auto& name : tableKeys())
        store(name, text("1"));
    // The four bytes are the number 1, lowest byte first. The value would match, but its type is
    // refused before any number is looked at.
    store("tmp", RegistryValue{RegistryType::DWord, {1, 0, 0, 0}});
    form.setPattern("0000000000000000");
    EXPECT_EQ(registryError([&] { prefs::readprefs(form.boxes); }), "Invalid data type for 'tmp'");
    // tmp is the fifth row. The four boxes before it have been set from their "1" values, and the
    // rest keep the unchecked state given above.
    EXPECT_EQ(form.pattern(), "1111000000000000");
}

TEST_F(Prefs, AKeyThatCannotBeCreatedStopsTheSaveWithItsPath)
{
    // Only creation is refused; every other call succeeds, so the message can come from that step
    // alone.
    setRegistryHook([](const RegistryCallInfo& call) {
        return call.call == RegistryCall::CreateKey ? RegistryStatus::AccessDenied : RegistryStatus::Ok;
    });
    form.setPattern("1111111111111111");
    EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }),
              "Failed to create key Software\\Vantmoor\\Brushwick");
    setRegistryHook({});
    EXPECT_FALSE(keyExists(key));
}

TEST_F(Prefs, AKeyTheSystemRefusesToCreateStopsTheSaveWithItsPath)
{
    // Here the refusal comes from the registry itself and not from a hook. Without it the save
    // would succeed, hence the ASSERT.
    ASSERT_TRUE(sandbox.makeKeyUncreatable());
    form.setPattern("1111111111111111");
    std::string expected = "Failed to create key Software\\Vantmoor\\Brushwick";
    // A back end that can name a reason has it appended after a blank line; otherwise the message
    // ends with the path.
    if (std::string reason = sandbox.uncreatableReason(); !reason.empty())
        expected += "\n\n" + reason;
    EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }), expected);
    EXPECT_FALSE(keyExists(key));
}

TEST_F(Prefs, AValueThatCannotBeWrittenStopsTheSaveAtItsRow)
{
    // The key's rights allow reading alone: full access is refused, the open falls back
    // to reading, and the write itself then fails for real.
    std::vector<std::string> opens;
    // Calls for other paths pass unrecorded, so opens of parent keys do not disturb the expected
    // list.
    setRegistryHook([&](const RegistryCallInfo& call) {
        if (call.call != RegistryCall::OpenKey || call.keyPath != key)
            return RegistryStatus::Ok;
        opens.push_back(call.access == RegistryAccess::Full ? "full" : "read");
        return call.access == RegistryAccess::Full ? RegistryStatus::AccessDenied : RegistryStatus::Ok;
    });
    form.setPattern("1111111111111111");
    EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }), "Failed to set data for 'bak'");
    setRegistryHook({});
    // Asking whether the key exists reads; then the open asks for full access first.
    EXPECT_EQ(opens, (std::vector<std::string>{"read", "full", "read"}));
    EXPECT_TRUE(keyExists(key));
    EXPECT_FALSE(stored("bak"));
}

TEST_F(Prefs, AValueThatCannotBeSetStopsTheSaveAndTheRowsBeforeItAreKept)
{
    // The error on its way out is the one the user sees: the registry object freed meanwhile
    // adds none of its own, and what it held reaches the registry as the steps before a
    // failed one do on every back end.
    form.setPattern("0000000000000000");
    // A complete save of zeros comes first, so the rows that the second save does not reach have a
    // known value.
    prefs::writeprefs(form.boxes);
    setRegistryHook([](const RegistryCallInfo& call) {
        return call.call == RegistryCall::SetValue && call.valueName == "old" ? RegistryStatus::Failed
                                                                              : RegistryStatus::Ok;
    });
    form.setPattern("1111111111111111");
    EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }), "Failed to set data for 'old'");
    setRegistryHook({});
    CategoryForm next;
    prefs::readprefs(next.boxes);
    // old is the fourth row: bak, bkp and bk~ hold the new 1, and from old onwards the zeros of
    // the first save remain.
    EXPECT_EQ(next.pattern(), "1110000000000000");
}

TEST_F(Prefs, AKeyThatCannotBeOpenedIsSkippedWithoutAMessage)
{
    for (const auto& name : tableKeys())
        store(name, text("1"));
    // Opens of this key are refused for reading as well as for full access, so the fallback to
    // reading does not help either.
    setRegistryHook([](const RegistryCallInfo& call) {
        return call.call == RegistryCall::OpenKey && call.keyPath == key ? RegistryStatus::AccessDenied
                                                                         : RegistryStatus::Ok;
    });
    form.setPattern("0000000000000000");
    // Unlike a failed creation or a failed write, a refused open raises nothing, so the caller
    // cannot tell that nothing was saved.
    EXPECT_EQ(registryError([&] { prefs::writeprefs(form.boxes); }), "");
    prefs::readprefs(form.boxes);
    // The registry still holds "1" for every row, so unchecked boxes show that no stored value got
    // through.
    EXPECT_EQ(form.pattern(), "0000000000000000");
    setRegistryHook({});
    EXPECT_EQ(stored("bak")->data, text("1").data); // not written
}

} // namespace
