// The REGEDIT4 text of the Linux hive: how values are written and read, what counts as
// damage, and that everything not changed comes out as it went in.
#include "platform/posix/Hive.h"
#include "platform/posix/HiveSyntax.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using platform::posix::Hive;

const std::string key = "HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick";

// The view carries its own length, so zeros inside a text survive when the caller gives one:
// bytes({"1\0", 2}) is 31 00. A bare literal ends before its first zero, so bytes("ab") is 61 62
// with no zero at the end.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// For texts that must parse. EXPECT is used because ASSERT cannot return from a function with a
// result; after a failure the caller gets an empty hive, so nothing is read from a missing one.
Hive parsed(const std::string& text)
{
    std::string error;
    auto hive = Hive::parse(text, error);
    EXPECT_TRUE(hive) << error << "\n" << text;
    return hive ? *hive : Hive();
}

struct FormatCase {
    const char* name;
    RegistryValue value;
    std::string text;
};

// Every case goes both ways: formatted and compared with the fixed text, then parsed back from a
// hive and compared with the original type and bytes. A notation that lost something would fail
// the second half even if its text looked right.
TEST(HiveSyntax, ValuesAreWrittenInTheRegistryEditorsNotationAndReadBack)
{
    // Forty bytes are enough to force a line break. On the first line "big"=hex: takes 10
    // characters, 23 bytes with their commas take 69 and the backslash one, which makes exactly
    // 80; the other 17 bytes go on the next line.
    std::vector<std::uint8_t> count(40);
    for (std::size_t i = 0; i < count.size(); ++i)
        count[i] = static_cast<std::uint8_t>(i);
    // A plain notation is used where it can hold the value exactly, otherwise the hex form with
    // the type's number. Quoted text stands for bytes with one zero at the end, so a text with
    // none, with two or with a line break becomes hex(1). A dword needs four bytes, lowest first:
    // 2a 00 00 80 gives 8000002a, while two bytes become hex(4).
    const FormatCase cases[] = {
        {"bak", {RegistryType::String, bytes({"1\0", 2})}, "\"bak\"=\"1\""},
        {"", {RegistryType::String, bytes({"x\0", 2})}, "@=\"x\""},
        {"q\"\\", {RegistryType::String, bytes({"C:\\ \"a\"\0", 8})}, "\"q\\\"\\\\\"=\"C:\\\\ \\\"a\\\"\""},
        {"empty", {RegistryType::String, bytes({"\0", 1})}, "\"empty\"=\"\""},
        {"nozero", {RegistryType::String, bytes("ab")}, "\"nozero\"=hex(1):61,62"},
        {"twozeros", {RegistryType::String, bytes({"a\0\0", 3})}, "\"twozeros\"=hex(1):61,00,00"},
        {"lines", {RegistryType::String, bytes({"a\nb\0", 4})}, "\"lines\"=hex(1):61,0a,62,00"},
        {"tmp", {RegistryType::DWord, {0x2a, 0, 0, 0x80}}, "\"tmp\"=dword:8000002a"},
        {"short", {RegistryType::DWord, {1, 2}}, "\"short\"=hex(4):01,02"},
        {"none", {RegistryType::Binary, {}}, "\"none\"=hex:"},
        {"exp", {RegistryType::ExpandString, bytes({"%A%\0", 4})}, "\"exp\"=hex(2):25,41,25,00"},
        {"multi", {RegistryType::MultiString, bytes({"a\0\0", 3})}, "\"multi\"=hex(7):61,00,00"},
        {"q", {RegistryType::QWord, {1, 0, 0, 0, 0, 0, 0, 0}}, "\"q\"=hex(b):01,00,00,00,00,00,00,00"},
        {"odd", {static_cast<RegistryType>(0xabc), {0xff}}, "\"odd\"=hex(abc):ff"},
        {"big",
         {RegistryType::Binary, count},
         "\"big\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n"
         "  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27"},
    };
    for (const auto& c : cases) {
        std::string text = posix::hive_syntax::formatValue(c.name, c.value, "\n");
        EXPECT_EQ(text, c.text) << c.name;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << c.name;
        Hive hive = parsed("REGEDIT4\n\n[" + key + "]\n" + text + "\n");
        auto back = hive.value(key, c.name);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->type, c.value.type) << c.name;
        EXPECT_EQ(back->data, c.value.data) << c.name;
    }
}

struct ReadCase {
    const char* name;
    std::string text;
    RegistryValue expected; // of the value "v" under `key`
};

// What is read may be spelt more freely than what formatValue writes, yet text() must give the
// input back byte for byte, byte order mark, Windows line ends and repeated names included.
TEST(HiveSyntax, WhatPeopleAndOtherToolsWriteIsRead)
{
    const std::string head = "REGEDIT4\n\n[" + key + "]\n";
    // dword:1 is filled up to 00000001, stored as 01 00 00 00. "v" and "V" are one name, and the
    // later line wins.
    const ReadCase cases[] = {
        {"Windows line ends",
         "REGEDIT4\r\n\r\n[" + key + "]\r\n\"v\"=hex:01,\\\r\n  02\r\n",
         {RegistryType::Binary, {1, 2}}},
        {"a byte order mark", "\xEF\xBB\xBF" + head + "\"v\"=\"1\"\n", {RegistryType::String, bytes({"1\0", 2})}},
        {"comments and blank lines",
         "\n" + head + "; the choice\n\n\"v\"=\"1\"\n\n",
         {RegistryType::String, bytes({"1\0", 2})}},
        {"spaces around =", head + "\"v\" = dword:1\n", {RegistryType::DWord, {1, 0, 0, 0}}},
        {"capital hex digits", head + "\"v\"=hex(2):4A,00\n", {RegistryType::ExpandString, bytes({"J\0", 2})}},
        {"spaced bytes over lines", head + "\"v\"=hex: 01 , 02,\\\n\t03\n", {RegistryType::Binary, {1, 2, 3}}},
        {"no line end at the end", head + "\"v\"=\"1\"", {RegistryType::String, bytes({"1\0", 2})}},
        {"named twice, the last counts",
         head + "\"v\"=\"1\"\n\"V\"=\"2\"\n",
         {RegistryType::String, bytes({"2\0", 2})}},
        {"key spelt in another case",
         "REGEDIT4\n[" + posix::hive_syntax::foldCase(key) + "]\n\"v\"=\"1\"\n",
         {RegistryType::String, bytes({"1\0", 2})}},
    };
    for (const auto& c : cases) {
        Hive hive = parsed(c.text);
        auto value = hive.value(key, "v");
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(value->type, c.expected.type) << c.name;
        EXPECT_EQ(value->data, c.expected.data) << c.name;
        EXPECT_EQ(hive.text(), c.text) << c.name; // read and written unchanged
    }
}

struct DamageCase {
    const char* name;
    std::string text;
    std::string error;
};

TEST(HiveSyntax, DamageIsFoundAndSaysWhere)
{
    const std::string head = "REGEDIT4\n\n[" + key + "]\n";
    // The garbage row gives its length, 8, to keep the two zeros, and splits the literal because E
    // is a hex digit and would be taken into the escape \x7f.
    const DamageCase cases[] = {
        {"no header", "[" + key + "]\n\"v\"=\"1\"\n", "line 1: the file does not begin with REGEDIT4"},
        {"the other format", "Windows Registry Editor Version 5.00\n", "line 1: the file does not begin"},
        {"binary garbage",
         std::string("\x7f"
                     "ELF\x01\x02\0\0",
                     8),
         "line 1:"},
        {"value before any key", "REGEDIT4\n\"v\"=\"1\"\n", "line 2: a value comes before any key"},
        {"header without its ]", "REGEDIT4\n[" + key + "\n", "line 2: a key's name must stand"},
        {"empty header", "REGEDIT4\n[]\n", "line 2:"},
        {"text cut short", head + "\"v\"=\"1\n", "line 4: a quoted text has no closing quote"},
        {"lone backslash", head + "\"v\"=\"C:\\x\"\n", "line 4: a backslash in quotes must be doubled"},
        {"after the quote", head + "\"v\"=\"1\"x\n", "line 4: something follows the closing quote"},
        {"name without =", head + "\"v\"\n", "line 4: a value's name must be followed by ="},
        {"unknown notation", head + "\"v\"=qword:1\n", "line 4: the value is neither"},
        {"not a byte", head + "\"v\"=hex:0g\n", "line 4: a hex list holds something other than bytes"},
        {"three digits", head + "\"v\"=hex:001\n", "line 4: a hex list holds"},
        {"empty byte", head + "\"v\"=hex:01,,02\n", "line 4: a hex list holds"},
        {"long dword", head + "\"v\"=dword:123456789\n", "line 4: a dword needs one to eight hex digits"},
        {"bad type", head + "\"v\"=hex(zz):01\n", "line 4: hex( needs a type number"},
        {"cut in a continuation", head + "\"v\"=hex:01,\\\n", "line 4: the value runs on past the end"},
        {"a stray line", head + "bak=1\n", "line 4: neither a key, a value nor a comment"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Hive::parse(c.text, error)) << c.name;
        EXPECT_TRUE(error.starts_with(c.error)) << c.name << ": " << error;
    }
}

// A key path of `levels` parts below the root, each `part`.
std::string deepKey(std::size_t levels, const std::string& part)
{
    // The root is not counted as a level: deepKey(2, "a") is HKEY_CURRENT_USER\a\a.
    std::string path = "HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < levels; ++i)
        path += "\\" + part;
    return path;
}

TEST(HiveSyntax, KeysTheWindowsRegistryRefusesAreDamage)
{
    const std::string longest(255, 'a');
    // The limit of 255 is counted in UTF-16 units, not bytes or characters: 255 letters of two
    // bytes pass with 510 bytes, while 128 clefs fail, as 128 * 2 = 256 units.
    const std::string clef = "\xF0\x9D\x84\x9E"; // one character, two UTF-16 units
    const struct {
        const char* name;
        std::string path;
        std::string error; // empty: read
    } rows[] = {
        {"512 levels", deepKey(512, "a"), ""},
        {"513 levels", deepKey(513, "a"), "line 3: a key lies more than 512 levels deep"},
        {"a part of 255 characters", deepKey(2, longest), ""},
        {"a part of 256 characters", deepKey(2, longest + "a"),
         "line 3: a key's name has a part longer than 255 characters"},
        {"255 characters of two bytes",
         deepKey(1,
                 [] {
                     std::string part;
                     for (int i = 0; i < 255; ++i)
                         part += "\xC3\xA9";
                     return part;
                 }()),
         ""},
        {"128 characters beyond the first plane",
         deepKey(1,
                 [&] {
                     std::string part;
                     for (int i = 0; i < 128; ++i)
                         part += clef;
                     return part;
                 }()),
         "line 3: a key's name has a part longer"},
        {"a root name of 256 characters", std::string(256, 'H'), "line 3: a key's name has a part longer"},
    };
    for (const auto& row : rows) {
        const std::string text = "REGEDIT4\n\n[" + row.path + "]\n\"v\"=\"1\"\n";
        std::string error;
        auto hive = Hive::parse(text, error);
        if (row.error.empty()) {
            ASSERT_TRUE(hive) << row.name << ": " << error;
            EXPECT_TRUE(hive->value(row.path, "v")) << row.name;
            EXPECT_EQ(hive->text(), text) << row.name;
        } else {
            EXPECT_FALSE(hive) << row.name;
            EXPECT_TRUE(error.starts_with(row.error)) << row.name << ": " << error;
        }
    }
}

TEST(Hive, EveryLevelOfADeepKeyIsAKeyAndItsValuesAreFoundByName)
{
    // Other programs' sections at every depth of one chain, values at each.
    std::string text = "REGEDIT4\n";
    // The value is the last digit of the level, padded to eight: level 123 gets dword:00000003,
    // which reads back as 3, 0, 0, 0.
    for (std::size_t level = 1; level <= 300; ++level)
        text += "\n[" + deepKey(level, "Ab") + "]\n\"at\"=dword:"
                + std::string(8 - std::to_string(level % 10).size(), '0') + std::to_string(level % 10) + "\n";
    Hive hive = parsed(text);
    EXPECT_TRUE(hive.hasKey(deepKey(300, "aB")));
    EXPECT_FALSE(hive.hasKey(deepKey(301, "ab")));
    EXPECT_EQ(hive.value(deepKey(123, "AB"), "AT")->data, (std::vector<std::uint8_t>{3, 0, 0, 0}));
    ASSERT_TRUE(hive.setValue(deepKey(200, "ab"), "new", {RegistryType::String, bytes({"1\0", 2})}));
    ASSERT_TRUE(hive.removeTree(deepKey(250, "ab")));
    EXPECT_TRUE(hive.hasKey(deepKey(249, "ab")));
    EXPECT_FALSE(hive.hasKey(deepKey(250, "ab")));
    // The removed sections are the last in the text, so the expected text is cut at the header of
    // level 250. The blank line ahead of that header stays.
    std::string expected = text.substr(0, text.find("[" + deepKey(250, "Ab") + "]"));
    const std::string at200 = "[" + deepKey(200, "Ab") + "]\n\"at\"=dword:00000000\n";
    expected.insert(expected.find(at200) + at200.size(), "\"new\"=\"1\"\n");
    EXPECT_EQ(hive.text(), expected);
}

// Text of nothing but white space is exempt from the demand for a header. It is not given back as
// it was: text() returns a bare header line instead, with a plain line end even where the input
// had a Windows one.
TEST(HiveSyntax, BlankTextIsAnEmptyHive)
{
    for (const std::string text : {"", "\n", "  \r\n\t\n"}) {
        Hive hive = parsed(text);
        EXPECT_FALSE(hive.hasKey("HKEY_CURRENT_USER\\Software"));
        EXPECT_EQ(hive.text(), "REGEDIT4\n");
    }
}

// A file another program and a person have written to; nothing in it may change but
// what this program sets.
const std::string foreign = "REGEDIT4\r\n"
                            "\r\n"
                            "; keep this comment\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Other\\Tool]\r\n"
                            "\"Size\"=dword:00000010\r\n"
                            "\"Blob\"=hex:01,02,\\\r\n"
                            "    03\r\n"
                            "\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Vantmoor\\Brushwick]\r\n"
                            "\"bak\" = \"0\"\r\n"
                            "\"Unknown\"=hex(2):41,00\r\n"
                            "\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Elsewhere]\r\n"
                            "@=\"x\"\r\n";

TEST(Hive, ChangingAValueRewritesItsLineAlone)
{
    Hive hive = parsed(foreign);
    // The name is found whatever its case, and the file's spelling bak is kept over BAK. The
    // spaces around = are not: the 11 characters of the old entry become the compact form.
    ASSERT_TRUE(hive.setValue(key, "BAK", {RegistryType::String, bytes({"1\0", 2})}));
    std::string expected = foreign;
    expected.replace(expected.find("\"bak\" = \"0\""), 11, "\"bak\"=\"1\"");
    EXPECT_EQ(hive.text(), expected);
}

TEST(Hive, ANewValueGoesAtTheEndOfItsKeysSection)
{
    Hive hive = parsed(foreign);
    ASSERT_TRUE(hive.setValue(key, "tmp", {RegistryType::String, bytes({"1\0", 2})}));
    std::string expected = foreign;
    std::string after = "\"Unknown\"=hex(2):41,00\r\n";
    expected.insert(expected.find(after) + after.size(), "\"tmp\"=\"1\"\r\n");
    EXPECT_EQ(hive.text(), expected);
    // setValue makes no missing key: it returns false, and the caller has to call addKey first.
    EXPECT_FALSE(hive.setValue(key + "\\Missing", "tmp", {RegistryType::String, bytes({"1\0", 2})}));
}

TEST(Hive, AddingAKeyAddsSectionsOnlyForTheLevelsMissing)
{
    Hive hive = parsed(foreign);
    EXPECT_FALSE(hive.addKey(key));                                  // there already
    EXPECT_FALSE(hive.addKey("hkey_current_user\\software\\other")); // there through a subkey
    // Software is implied by other sections, so New and Deep are the two levels missing. Their
    // sections go at the end of the file, behind those of the other root, rather than next to
    // their relatives.
    ASSERT_TRUE(hive.addKey("HKEY_CURRENT_USER\\Software\\New\\Deep"));
    EXPECT_EQ(hive.text(), foreign
                               + "\r\n[HKEY_CURRENT_USER\\Software\\New]\r\n"
                                 "\r\n[HKEY_CURRENT_USER\\Software\\New\\Deep]\r\n");
    EXPECT_TRUE(hive.hasKey("HKEY_CURRENT_USER\\Software\\New"));
    // A key is matched by whole parts, so Ne is not found through New.
    EXPECT_FALSE(hive.hasKey("HKEY_CURRENT_USER\\Software\\Ne"));
}

// Blank lines at a section's end separate it from the next one, so a new value goes ahead of them,
// while a comment belongs to the section and stays above the value. Continuation lines count as
// part of their value.
TEST(Hive, ANewValueGoesAfterTheLastLineOfItsSectionThatIsNotBlank)
{
    const std::string head = "REGEDIT4\n[" + key + "]\n";
    const struct {
        const char* name;
        std::string section; // what follows the key's header
        // Where the last line had no line end, one is supplied before the new value, which would
        // otherwise run on from it.
        std::string after;   // the section with the new value in place
    } rows[] = {
        {"after a comment, ahead of blank lines", "\"a\"=\"1\"\n; note\n\n\n[next]\n",
         "\"a\"=\"1\"\n; note\n\"v\"=\"x\"\n\n\n[next]\n"},
        {"right after the header", "\n  \n[next]\n", "\"v\"=\"x\"\n\n  \n[next]\n"},
        {"after the last of comments between blank lines", "; one\n\n; two\n\n[next]\n",
         "; one\n\n; two\n\"v\"=\"x\"\n\n[next]\n"},
        {"after a last line without its line end", "\"a\"=\"1\"", "\"a\"=\"1\"\n\"v\"=\"x\"\n"},
        {"ahead of blank space at the end", "   ", "\"v\"=\"x\"\n   "},
        {"after a value over several lines", "\"b\"=hex:01,\\\n  02\n\n", "\"b\"=hex:01,\\\n  02\n\"v\"=\"x\"\n\n"},
    };
    for (const auto& row : rows) {
        Hive hive = parsed(head + row.section);
        ASSERT_TRUE(hive.setValue(key, "v", {RegistryType::String, bytes({"x\0", 2})})) << row.name;
        EXPECT_EQ(hive.text(), head + row.after) << row.name;
        EXPECT_EQ(hive.value(key, "v")->data, bytes({"x\0", 2})) << row.name;
        // The new line is found again and changed in place.
        ASSERT_TRUE(hive.setValue(key, "V", {RegistryType::String, bytes({"y\0", 2})})) << row.name;
        std::string changed = head + row.after;
        changed.replace(changed.find("\"v\"=\"x\""), 7, "\"v\"=\"y\"");
        EXPECT_EQ(hive.text(), changed) << row.name;
    }
}

// Other has no header of its own, just Tool's below it. Unlike a missing key, it accepts a value;
// a section with its header is then added at the end of the file.
TEST(Hive, AKeyKnownOnlyThroughASubkeyGetsASectionForItsFirstValue)
{
    Hive hive = parsed(foreign);
    const std::string other = "HKEY_CURRENT_USER\\Software\\Other";
    ASSERT_TRUE(hive.setValue(other, "v", {RegistryType::String, bytes({"1\0", 2})}));
    EXPECT_EQ(hive.text(), foreign + "\r\n[" + other + "]\r\n\"v\"=\"1\"\r\n");
}

// The later of two entries is the one read, so the change must go there: rewriting the first would
// leave value() returning the old 2.
TEST(Hive, AValueNamedTwiceIsChangedWhereItCounts)
{
    const std::string text = "REGEDIT4\n[" + key + "]\n\"v\"=\"1\"\n\"v\"=\"2\"\n";
    Hive hive = parsed(text);
    ASSERT_TRUE(hive.setValue(key, "v", {RegistryType::String, bytes({"3\0", 2})}));
    EXPECT_EQ(hive.text(), "REGEDIT4\n[" + key + "]\n\"v\"=\"1\"\n\"v\"=\"3\"\n");
    EXPECT_EQ(hive.value(key, "v")->data, bytes({"3\0", 2}));
}

TEST(Hive, RemovingATreeTakesItsSubkeysAndLeavesItsNeighbours)
{
    Hive hive = parsed(foreign);
    // Sub gets its section at the end of the file, with another key's between it and its parent,
    // so removal cannot just cut one run of lines.
    ASSERT_TRUE(hive.addKey(key + "\\Sub"));
    // This path begins with the same characters as key but is no subkey, as no backslash follows
    // them.
    ASSERT_TRUE(hive.addKey(key + "Suffix"));
    EXPECT_TRUE(hive.removeTree(key));
    EXPECT_FALSE(hive.hasKey(key));
    EXPECT_FALSE(hive.hasKey(key + "\\Sub"));
    EXPECT_TRUE(hive.hasKey(key + "Suffix"));
    EXPECT_TRUE(hive.value("HKEY_CURRENT_USER\\Software\\Other\\Tool", "Blob"));
    EXPECT_TRUE(hive.value("HKEY_LOCAL_MACHINE\\Software\\Elsewhere", ""));
    EXPECT_FALSE(hive.removeTree(key));
}

} // namespace
