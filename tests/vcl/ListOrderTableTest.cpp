// The report list's order, each system's own: Win32's list box compares with the system's
// string compare (CompareStringW, ignoring case, word sort, in the user's locale); the Qt
// list compares bytes with A to Z folded, as the program lower-cases. One table of the
// pairs where that matters, with the sign each back end gives: every difference between
// the columns is chosen and written here.
#include "NativeLook.h"

#include "vcl/Peer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OrderPair {
    const char* name;
    std::string a;
    std::string b;
    int win32; // the sign of compare(a, b) on each back end
    int qt;
};

void PrintTo(const OrderPair& c, std::ostream* os)
{
    *os << c.name;
}

// A report line: the path padded with blanks to 70 characters, a blank, size, " bytes".
std::string line(const std::string& path, const char* size)
{
    std::string text = path;
    if (text.size() < 70)
        text.append(70 - text.size(), ' ');
    return text + " " + size + " bytes";
}

const OrderPair pairs[] = {
    {"CaseOfTheFolder", "C:\\a\\x.tmp", "C:\\B\\y.tmp", -1, -1},
    {"EqualButCase", "C:\\DIR\\FILE.TMP", "c:\\dir\\file.tmp", 0, 0},
    {"DigitsAsText", "C:\\f10.tmp", "C:\\f9.tmp", -1, -1},
    {"DigitsBeforeLetters", "C:\\1.tmp", "C:\\a.tmp", -1, -1},
    {"UnderscoreBeforeLetters", "C:\\_x.tmp", "C:\\a.tmp", -1, -1},
    {"UnderscoreBeforeFoldedZ", "C:\\_x.tmp", "C:\\Z.tmp", -1, -1},
    // Word sort weighs a hyphen or an apostrophe only after the letters; bytes weigh them first.
    {"HyphenInAWord", "C:\\co-op.tmp", "C:\\coop.tmp", 1, -1},
    {"ApostropheInAWord", "C:\\it's.txt", "C:\\its.txt", 1, -1},
    {"AccentAgainstTheBareLetter", "C:\\\xC3\xA9t\xC3\xA9.txt", "C:\\ete.txt", 1, 1},
    {"AccentAgainstALaterLetter", "C:\\\xC3\xA9t\xC3\xA9.txt", "C:\\f.txt", -1, 1},
    // The system's compare sorts an accented letter with its base letter and ignores the case
    // of every letter; the Qt list folds A to Z alone, so "\xC3\xA9" comes after "z" and "\xC3\x89"
    // is not "\xC3\xA9".
    {"AccentedCapital", "C:\\\xC3\x89T\xC3\x89.txt", "C:\\\xC3\xA9t\xC3\xA9.txt", 0, -1},
    {"ShownByteAgainstLetter", "C:\\dir\\\\xE9t.txt", "C:\\dir\\a.txt", -1, -1},
    {"ShownByteAgainstX", "C:\\dir\\\\xE9t.txt", "C:\\dir\\x.txt", -1, -1},
    {"ShownBytesInOrder", "C:\\dir\\\\xE9.txt", "C:\\dir\\\\xFF.txt", -1, -1},
    {"FolderSeparatorAgainstDot", "C:\\dir\\z.tmp", "C:\\dir.old\\a.tmp", 1, 1},
    {"FolderSeparatorAgainstBlank", "C:\\a b\\x.tmp", "C:\\a\\b.tmp", -1, -1},
    {"DeeperFolderAfterItsFile", "C:\\dir\\sub\\a.tmp", "C:\\dir\\a.tmp", 1, 1},
    {"PaddingBeforeALongerName", line("C:\\a.tmp", "17"), line("C:\\a.tmp.bak", "2"), -1, -1},
    {"PaddingBeforeADigit", line("C:\\a", "17"), line("C:\\a1", "2"), -1, -1},
    {"SizeComparedAsText", line("C:\\a.tmp", "17"), line("C:\\a.tmp", "2"), -1, -1},
    // A back end may pass over the folders two paths share before it compares: the sign
    // must stay the whole texts' where the shared part weighs something of its own.
    {"CaseAfterTheSharedFolder", "C:\\dir\\Abc.tmp", "C:\\dir\\abd.tmp", -1, -1},
    {"EqualButCaseAfterTheSharedFolder", "C:\\dir\\ABC.tmp", "C:\\dir\\abc.tmp", 0, 0},
    {"HyphenInTheSharedFolder", "C:\\a-b\\x.tmp", "C:\\a-b\\y.tmp", -1, -1},
    {"SharedFolderAlone", "C:\\dir\\", "C:\\dir\\a", -1, -1},
    {"Identical", "C:\\dir\\a.tmp", "C:\\dir\\a.tmp", 0, 0},
};

class ListOrderTable : public ::testing::TestWithParam<OrderPair> {};

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST_P(ListOrderTable, EachBackEndGivesItsColumn)
{
    const OrderPair& c = GetParam();
    int expected = look::toolkit() == look::Toolkit::Win32 ? c.win32 : c.qt;
    EXPECT_EQ(sign(vcl::backend().compareListText(c.a, c.b)), expected);
    EXPECT_EQ(sign(vcl::backend().compareListText(c.b, c.a)), -expected);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ListOrderTable, ::testing::ValuesIn(pairs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
