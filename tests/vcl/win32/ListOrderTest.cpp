// The list box's order on Win32 is CompareStringW's, ignoring case, in the user's locale;
// the back end skips the folders two paths share. The sign must be CompareStringW's on the
// whole texts in every case, including where word sort weighs hyphens and apostrophes
// apart and where a letter outside ASCII follows the shared folder.
#include "vcl/Peer.h"
#include "platform/win32/Wide.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

struct OrderCase {
    const char* name;
    const char* a;
    const char* b;
};

int sign(int v) { return (v > 0) - (v < 0); }

class ListOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ListOrderTest, SignIsCompareStringWsOnTheWholeTexts)
{
    std::wstring a = platform::win32::toWide(GetParam().a);
    std::wstring b = platform::win32::toWide(GetParam().b);
    int whole = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), int(a.size()), b.c_str(),
                               int(b.size())) - CSTR_EQUAL;
    EXPECT_EQ(sign(vcl::backend().compareListText(GetParam().a, GetParam().b)), sign(whole));
    EXPECT_EQ(sign(vcl::backend().compareListText(GetParam().b, GetParam().a)), -sign(whole));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ListOrderTest,
    ::testing::Values(OrderCase{"CaseOfTheFolder", "C:\\a\\x.tmp", "C:\\B\\y.tmp"},
                      OrderCase{"SharedFolderThenCase", "C:\\dir\\Abc.tmp", "C:\\dir\\abd.tmp"},
                      OrderCase{"EqualButCase", "C:\\dir\\ABC.tmp", "C:\\dir\\abc.tmp"},
                      OrderCase{"UnderscoreBeforeLetters", "C:\\dir\\_a.tmp", "C:\\dir\\a.tmp"},
                      OrderCase{"HyphenWeighedLast", "C:\\dir\\co-op.tmp", "C:\\dir\\coop.tmp"},
                      OrderCase{"ApostropheWeighedLast", "C:\\dir\\it's.txt", "C:\\dir\\its.txt"},
                      OrderCase{"HyphenInTheSharedFolder", "C:\\a-b\\x.tmp", "C:\\a-b\\y.tmp"},
                      OrderCase{"AccentAfterTheFolder", "C:\\dir\\\xC3\xA9t\xC3\xA9.txt", "C:\\dir\\ete.txt"},
                      OrderCase{"AccentAgainstLaterLetter", "C:\\dir\\\xC3\xA9t\xC3\xA9.txt", "C:\\dir\\f.txt"},
                      OrderCase{"PrefixOfTheOther", "C:\\dir\\", "C:\\dir\\a"},
                      OrderCase{"DeeperFolder", "C:\\dir\\sub\\a.tmp", "C:\\dir\\a.tmp"},
                      OrderCase{"Identical", "C:\\dir\\a.tmp", "C:\\dir\\a.tmp"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
