#include "prefs/PrefsNumber.h"

#include <cstdint>

namespace prefs {

namespace {

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A letter has a value of 10 or more, so base 10 rejects it here.
    return value < base ? value : -1;
}

// Whole text or nothing. Hexadecimal covers 32 bits ("$FFFFFFFF" is -1); decimal the
// signed range. Out of range is no number: it must not wrap round to 1.
bool toInteger(const std::string& text, int& number)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    }
    // A sign or "$" without digits is no number.
    if (pos == text.size())
        return false;
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFll : (negative ? 0x80000000ll : 0x7FFFFFFFll);
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        int digit = digitValue(text[pos], base);
        if (digit < 0)
            return false;
        value = value * base + digit;
        // Checked after every digit, so value stays far below the 64-bit range however long the
        // text is.
        if (value > limit)
            return false;
    }
    auto bits = static_cast<std::uint32_t>(value);
    // Negated unsigned, where wrapping is defined: "-$1" gives 0xFFFFFFFF, which is -1.
    if (negative)
        bits = 0u - bits;
    number = static_cast<std::int32_t>(bits);
    return true;
}

} // namespace

int prefsNumber(const std::string& text)
{
    std::string digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // "0x" becomes "$", in place.
        digits.erase(0, 1);
        digits[0] = '$';
    }
    int number = 0;
    return toInteger(digits, number) ? number : 0;
}

} // namespace prefs
