/*
 * Checks how a file name is matched against the table of categories. A name is cut at its first
 * dot, both halves are lower-cased for A to Z only, and they are then compared with the keys of
 * the rows switched on in a selection. The name cases run through these separate steps and through
 * the one-pass engine::takes, which must agree. The remaining tests pin down the table's order,
 * the cutting, the lower-casing and the fact that the selection is asked afresh. Row numbers start
 * at 1 throughout.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Categories.h"

using engine::Categories;
using engine::FileCategory;

namespace {

// A selection fixed at construction: a row is on when its position is in the set. An empty set
// switches everything off.
class Selection : public engine::CategorySelection {
public:
    explicit Selection(std::set<int> on)
        : m_on(std::move(on))
    {
    }
    bool isSelected(int position) const override { return m_on.count(position) != 0; }

private:
    std::set<int> m_on;
};

std::set<int> allRows()
{
    std::set<int> rows;
    // Positions run from 1 to CategoryCount inclusive; 0 is not a row.
    for (int i = 1; i <= engine::CategoryCount; ++i)
        rows.insert(i);
    return rows;
}

// Used to show that a name is matched by no row except the ones named: "read.me" with all but 10
// and 13 must not match.
std::set<int> allBut(std::set<int> off)
{
    std::set<int> rows = allRows();
    for (int i : off)
        rows.erase(i);
    return rows;
}

// What the sweep does with one listed name: cut, lower-case, check.
bool matches(const std::string& name, const engine::CategorySelection& selection)
{
    // A name without a dot is turned down here and never reaches the check, so "readme" matches
    // nothing even with every row on.
    engine::NameParts parts;
    if (!engine::cutName(name, parts))
        return false;
    // lowerAscii writes into a buffer that the caller provides, so both strings get their full
    // length first.
    std::string base(parts.base.size(), '\0'), extension(parts.extension.size(), '\0');
    engine::lowerAscii(parts.base, base.data());
    engine::lowerAscii(parts.extension, extension.data());
    // The extension is passed before the base. Both are strings, so swapping them would compile
    // and test each half against the wrong keys.
    return engine::check(extension, base, selection);
}

// One name with the rows switched on for it. The label becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct MatchCase {
    const char* label;
    std::string name;
    std::set<int> rows;
    bool expected;
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, CutLowerCheck)
{
    const MatchCase& c = GetParam();
    // The steps run one by one and the one-pass test are checked on the same input, so a change to
    // only one of them fails here.
    EXPECT_EQ(matches(c.name, Selection(c.rows)), c.expected) << c.name;
    // The sweep's own one-pass test gives the same answer.
    EXPECT_EQ(engine::takes(c.name, Selection(c.rows)), c.expected) << c.name;
}

// The extension is all that follows the first dot: "archive.tar.bak" has "tar.bak", which is not
// the key "bak". One name can match by either half, as "read.me" does through row 10 by its
// extension and row 13 by its base. The win386 exception belongs to row 12 alone, so "WIN386.TXT"
// still matches row 7.
INSTANTIATE_TEST_SUITE_P(
    Names, Matching,
    ::testing::Values(
        MatchCase{"UpperCaseTmp", "SETUP.TMP", {5}, true}, MatchCase{"FirstDotNotLast", "archive.tar.bak", {1}, false},
        MatchCase{"ExtensionKeepsFurtherDots", "archive.bak.gz", allBut({}), false},
        MatchCase{"EmptyBase", ".bak", {1}, true}, MatchCase{"LongerExtension", "data.bak2", {1}, false},
        MatchCase{"NoDotNeverCandidate", "readme", allRows(), false},
        MatchCase{"BaseRowAnyExtension", "ReadMe.1st", {14}, true}, MatchCase{"ReadMeByRow10", "read.me", {10}, true},
        MatchCase{"ReadMeByRow13", "read.me", {13}, true},
        MatchCase{"ReadMeOtherRows", "read.me", allBut({10, 13}), false},
        MatchCase{"Win386Spared", "WIN386.SWP", {12}, false},
        MatchCase{"Win386SparedWithAllRows", "win386.swp", allRows(), false},
        MatchCase{"OtherSwapFile", "386SPART.SWP", {12}, true}, MatchCase{"PagefileSwp", "pagefile.swp", {12}, true},
        MatchCase{"EndsInOnlyDot", "file.", allRows(), false},
        MatchCase{"BaseRowWhateverExtensionRow", "readme.txt", {14}, true},
        MatchCase{"ExtensionRowWhateverBase", "readme.txt", {7}, true},
        MatchCase{"RowOffNeverMatches", "old.bak", allBut({1}), false}, MatchCase{"TildeKey", "x.BK~", {3}, true},
        MatchCase{"DollarKey", "x.$$$", {6}, true}, MatchCase{"TwoLetterKey", "x.ME", {10}, true},
        MatchCase{"TwoLetterKeyNotPrefix", "x.mes", {10}, false},
        MatchCase{"LisezmoiNotLisez", "LISEZMOI.DOC", {15}, false}, MatchCase{"Lisezmoi", "LISEZMOI.DOC", {16}, true},
        MatchCase{"BaseOneLongerThanKey", "LISEZMOIS.DOC", allRows(), false},
        MatchCase{"ExtensionPastEightBytes", "x.tmptmptmp", allRows(), false},
        MatchCase{"Win386SparedBySwapRowOnly", "WIN386.TXT", {7}, true},
        // Bytes 0x20 below a key's own: only A..Z are lower-cased.
        MatchCase{"CaretIsNoTilde", "x.BK^", allRows(), false},
        MatchCase{"ControlIsNoDollar", "x.\x04\x04\x04", allRows(), false},
        MatchCase{"HighBitIsNoLetter", "x.\xC2\xCB\xD0", allRows(), false},
        // U+0130, capital I with dot: Unicode lower-cases it towards "i", A..Z alone does not.
        MatchCase{"CapitalOutsideAtoZ", "L\xC4\xB0SEZ.DOC", {15}, false},
        MatchCase{"AccentedExtension", "x.TM\xC3\x89", allRows(), false}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.label); });

TEST(CategoryTable, RowsCaptionsKindsKeysInOrder)
{
    struct Row {
        const char* caption;
        FileCategory::Kind kind;
        const char* key;
    };
    using K = FileCategory::Kind;
    // The order matters as much as the content, because a row's place here plus 1 is its position,
    // and the cases above name rows by that number.
    const Row expected[] = {
        {"*.bak", K::Extension, "bak"},    {"*.bkp", K::Extension, "bkp"},
        {"*.bk~", K::Extension, "bk~"},    {"*.old", K::Extension, "old"},
        {"*.tmp", K::Extension, "tmp"},    {"*.$$$", K::Extension, "$$$"},
        {"*.txt", K::Extension, "txt"},    {"*.nfo", K::Extension, "nfo"},
        {"*.diz", K::Extension, "diz"},    {"*.me", K::Extension, "me"},
        {"*.moi", K::Extension, "moi"},    {"*.swp (except win386.swp)", K::Extension, "swp"},
        {"read.*", K::BaseName, "read"},   {"readme.*", K::BaseName, "readme"},
        {"lisez.*", K::BaseName, "lisez"}, {"lisezmoi.*", K::BaseName, "lisezmoi"},
    };
    // Stops on a different size, since the loop runs over Categories and indexes expected with the
    // same number.
    ASSERT_EQ(Categories.size(), std::size(expected));
    for (std::size_t i = 0; i < Categories.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(Categories[i].position, static_cast<int>(i + 1));
        EXPECT_EQ(Categories[i].caption, expected[i].caption);
        EXPECT_EQ(Categories[i].kind, expected[i].kind);
        EXPECT_EQ(Categories[i].key, expected[i].key);
    }
}

TEST(NameParts, CutAtFirstDot)
{
    // Either half may be empty and the name still counts as cut. For ".." the first dot ends an
    // empty base and the second is the whole extension.
    struct Case {
        const char* name;
        bool has;
        const char* base;
        const char* extension;
    } cases[] = {
        {"a.b.c", true, "a", "b.c"}, {".bak", true, "", "bak"}, {"file.", true, "file", ""},
        {"..", true, "", "."},       {"none", false, "", ""},
    };
    for (const Case& c : cases) {
        engine::NameParts parts;
        ASSERT_EQ(engine::cutName(c.name, parts), c.has) << c.name;
        // The halves are compared only after a successful cut; the empty strings in the "none" row
        // are placeholders.
        if (c.has) {
            EXPECT_EQ(parts.base, c.base) << c.name;
            EXPECT_EQ(parts.extension, c.extension) << c.name;
        }
    }
}

TEST(NameParts, LowerCasingTouchesAtoZOnly)
{
    // Holds the ends of both letter ranges and their direct neighbours: @ and [ around A to Z, `
    // and { around a to z. The bytes from 0x80 up must also come through unchanged.
    std::string in = "AZaz@[`{\xC3\x89\xC4\xB0\x80\xFF";
    std::string out(in.size(), '\0');
    engine::lowerAscii(in, out.data());
    EXPECT_EQ(out, "azaz@[`{\xC3\x89\xC4\xB0\x80\xFF");
}

// The selection is asked at each test, not copied once.
TEST(Check, ReadsSelectionEachTime)
{
    // Answers for row 1 only, the row of "bak", and can be switched between calls. The same object
    // is passed three times, so an answer kept from an earlier call would fail the second or third
    // check.
    class Toggle : public engine::CategorySelection {
    public:
        bool on = false;
        bool isSelected(int position) const override { return on && position == 1; }
    } selection;
    EXPECT_FALSE(engine::check("bak", "x", selection));
    selection.on = true;
    EXPECT_TRUE(engine::check("bak", "x", selection));
    selection.on = false;
    EXPECT_FALSE(engine::check("bak", "x", selection));
}

} // namespace
