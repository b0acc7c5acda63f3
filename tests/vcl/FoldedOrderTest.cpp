// The Linux list order: bytes, with A to Z folded to lower case.
#include "vcl/Peer.h"

#include <gtest/gtest.h>

namespace {

// Runs pairs of texts through the comparison in both directions and checks only the sign of each
// result. A row gives the sign expected for a against b, and the swapped call must give the
// opposite, so a comparison that is not symmetric fails even if one direction is right.
struct OrderCase {
    const char* name;
    const char* a;
    const char* b;
    int sign;
};

void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FoldedOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FoldedOrderTest, ComparesAsTheTable)
{
    const OrderCase& c = GetParam();
    int forward = vcl::compareFoldedAscii(c.a, c.b);
    int backward = vcl::compareFoldedAscii(c.b, c.a);
    // Reduces any result to -1, 0 or 1, since the size of the number does not matter: 32 becomes 1
    // - 0 = 1.
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign);
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign);
}

// The underscore is 0x5F. Z is 0x5A but folds to z, 0x7A, so the underscore comes first; without
// folding it would come last. The byte 0xC3 follows z only when bytes compare as unsigned. The two
// accented letters differ in their second byte, 0x89 against 0xA9, and must not be treated as
// equal.
INSTANTIATE_TEST_SUITE_P(Texts, FoldedOrderTest,
                         ::testing::Values(OrderCase{"CaseIgnored", "C:\\a\\x.tmp", "C:\\B\\y.tmp", -1},
                                           OrderCase{"EqualButCase", "C:\\DIR\\FILE.TMP", "c:\\dir\\file.tmp", 0},
                                           OrderCase{"UnderscoreBeforeLetters", "C:\\_x", "C:\\a", -1},
                                           OrderCase{"UnderscoreAfterUpperCaseBytes", "C:\\_x", "C:\\Z", -1},
                                           OrderCase{"PrefixFirst", "C:\\dir\\file", "C:\\dir\\file.tmp", -1},
                                           OrderCase{"DifferenceAfterLongCommonPrefix", "C:\\directory\\sub\\fileA",
                                                     "C:\\directory\\sub\\fileb", -1},
                                           OrderCase{"CaseInsideAnEqualRun", "C:\\Directory\\X", "C:\\directory\\y",
                                                     -1},
                                           OrderCase{"NonAsciiAfterAscii", "C:\\z", "C:\\\xc3\xa9", -1},
                                           OrderCase{"NonAsciiNotFolded", "C:\\\xc3\x89", "C:\\\xc3\xa9", -1},
                                           OrderCase{"Empty", "", "a", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
