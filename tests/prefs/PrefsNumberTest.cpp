/*
 * Runs one table of texts through prefs::prefsNumber, expecting 0 for a text that is not wholly a
 * number.
 */
#include "prefs/PrefsNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefsNumber, TextConvertsAsDecimalOrHexadecimalOrGivesZero)
{
    const struct {
        const char* text;
        // Hexadecimal may fill all 32 bits, so $FFFFFFFF gives -1, while decimal 2147483648 is out
        // of range and gives 0.
        int number;
    } rows[] = {
        {"1", 1},
        {"01", 1},
        {"0x1", 1},
        {"0X1", 1},
        {"$1", 1},
        {"$0001", 1},
        {"+1", 1},
        {"-1", -1},
        {"2", 2},
        {"0x10", 16},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"0xffffffff", -1},
        {"", 0},
        {"yes", 0},
        {"0x", 0},
        {"0x-1", 0},
        {"$", 0},
        {"-", 0},
        {"1 ", 0},
        {" 1", 0},
        {"1.0", 0},
        {"0b1", 0},
        {"2147483648", 0},
        {"4294967297", 0},
        {"$100000001", 0},
        {"0x1g", 0},
        {"$1g", 0},
    };
    // The quotes in the message make an empty text or an outer space visible.
    for (const auto& row : rows)
        EXPECT_EQ(prefs::prefsNumber(row.text), row.number) << '"' << row.text << '"';
}

} // namespace
