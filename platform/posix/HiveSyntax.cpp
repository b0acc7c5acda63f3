/*
 * Turns the text of one registry value into a name, a type and bytes, and back. When reading,
 * parseValue() takes the name and the equals sign, then parseData() chooses the form by its prefix
 * and leaves hex lists to parseHexList(). When writing, formatValue() prefers quoted text or
 * dword: and falls back to hex where those could not hold the data. No state is kept between
 * calls; a failed parse returns false with a message, and may leave the outputs partly filled.
 */
#include "platform/posix/HiveSyntax.h"

#include <cstdio>

namespace platform::posix::hive_syntax {

namespace {

constexpr std::size_t lineWidth = 80; // as a registry editor wraps its hex lists

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Gives -1 for a character that is no hex digit, which callers use as their test.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Puts a backslash before each backslash and quote, which unquote() takes off again: C:\x is
// written "C:\\x".
std::string quote(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// A quoted text at `pos`; on success `pos` is just past the closing quote.
bool unquote(std::string_view text, std::size_t& pos, std::string& out, std::string& error)
{
    if (pos >= text.size() || text[pos] != '"') {
        error = "a quoted text was expected";
        return false;
    }
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // A quoted text cannot run over a line break, so this is reported as a missing closing
        // quote.
        if (c == '\r' || c == '\n')
            break;
        if (c == '\\') {
            if (pos + 1 >= text.size() || (text[pos + 1] != '\\' && text[pos + 1] != '"')) {
                error = "a backslash in quotes must be doubled";
                return false;
            }
            // The escaped character is taken here, past the test above, so an escaped quote joins
            // the text instead of closing it.
            c = text[++pos];
        }
        out += c;
    }
    error = "a quoted text has no closing quote";
    return false;
}

bool onlySpaceFrom(std::string_view text, std::size_t pos)
{
    for (; pos < text.size(); ++pos)
        if (!isSpace(text[pos]))
            return false;
    return true;
}

// Gathers digits into `token` and turns them into a byte at each comma and once more at the end.
// So "1, 0a," with a backslash, a line break and " ff" after it gives the bytes 01, 0a and ff.
bool parseHexList(std::string_view text, std::vector<std::uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    std::string token;
    bool any = false;
    bool spaced = false; // a space after a byte's digits: the byte is complete
    auto endToken = [&]() {
        // An empty token means two commas in a row or one at the end; three digits or more are no
        // byte. What passes is one or two hex digits, so stoi() below cannot throw.
        if (token.empty() || token.size() > 2) {
            error = "a hex list holds something other than bytes";
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
        token.clear();
        spaced = false;
        return true;
    };
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '\\') {
            // A continuation: nothing but the line end may follow it on its line.
            std::size_t next = pos + 1;
            // The carriage return is passed over too, so lines ending in CR LF continue like the
            // others.
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r'))
                ++next;
            if (next >= text.size()) {
                error = "the value runs on past the end of the file";
                return false;
            }
            if (text[next] != '\n') {
                error = "a backslash in a hex list is not at the end of its line";
                return false;
            }
            pos = next;
        } else if (c == ',') {
            if (!endToken())
                return false;
        } else if (hexDigit(c) >= 0) {
            // Without this, "0 1" would be read as the single byte 01.
            if (spaced) {
                error = "a hex list holds something other than bytes";
                return false;
            }
            token += c;
            any = true;
        } else if (isSpace(c)) {
            // Space before the first digit leaves the flag off, so "01, 02" is accepted.
            spaced = !token.empty();
        } else {
            error = "a hex list holds something other than bytes";
            return false;
        }
    }
    // A list that ends in a comma does not pass here: it has digits, so endToken() meets an empty
    // token and refuses it.
    if (!any && bytes.empty())
        return true; // "hex:" alone is a value of no bytes
    return endToken();
}

// Expects the text to start right at the data, leading space already skipped. The prefixes are
// matched in lower case only.
bool parseData(std::string_view text, RegistryValue& value, std::string& error)
{
    if (!text.empty() && text[0] == '"') {
        std::size_t pos = 0;
        std::string body;
        if (!unquote(text, pos, body, error))
            return false;
        if (!onlySpaceFrom(text, pos)) {
            error = "something follows the closing quote";
            return false;
        }
        value.type = RegistryType::String;
        value.data.assign(body.begin(), body.end());
        // The file does not show the terminating zero, but the data holds it: "ab" becomes 61 62
        // 00.
        value.data.push_back(0);
        return true;
    }
    if (text.starts_with("dword:")) {
        std::string_view digits = text.substr(6);
        while (!digits.empty() && isSpace(digits.back()))
            digits.remove_suffix(1);
        // Eight digits are 32 bits, so the sum below cannot overflow.
        if (digits.empty() || digits.size() > 8) {
            error = "a dword needs one to eight hex digits";
            return false;
        }
        std::uint32_t number = 0;
        for (char c : digits) {
            if (hexDigit(c) < 0) {
                error = "a dword needs one to eight hex digits";
                return false;
            }
            number = number * 16 + static_cast<std::uint32_t>(hexDigit(c));
        }
        value.type = RegistryType::DWord;
        // The lowest byte comes first: dword:0000002a becomes 2a 00 00 00.
        value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                      static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
        return true;
    }
    std::size_t listStart;
    if (text.starts_with("hex:")) {
        value.type = RegistryType::Binary;
        listStart = 4;
    } else if (text.starts_with("hex(")) {
        std::size_t close = text.find("):");
        // The number starts at offset 4, so a bracket at 4 means no digits and one past 12 means
        // more than eight. In "hex(2):" the bracket is at 5 and the list starts at 7.
        if (close == std::string_view::npos || close == 4 || close > 12) {
            error = "hex( needs a type number and \"):\"";
            return false;
        }
        std::uint64_t type = 0;
        for (char c : text.substr(4, close - 4)) {
            if (hexDigit(c) < 0) {
                error = "hex( needs a type number and \"):\"";
                return false;
            }
            type = type * 16 + static_cast<std::uint64_t>(hexDigit(c));
        }
        if (type > 0xffffffffu) {
            error = "a type number is out of range";
            return false;
        }
        // The number is kept even when it matches no named type, so formatValue() can write it out
        // again.
        value.type = static_cast<RegistryType>(type);
        listStart = close + 2;
    } else {
        error = "the value is neither quoted text, dword: nor hex";
        return false;
    }
    return parseHexList(text.substr(listStart), value.data, error);
}

} // namespace

// Bytes outside A to Z, those of UTF-8 characters among them, stay as they are. It folds just as
// foldInto() in HiveLines.h does, but returns a new string.
std::string foldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::string keyPathProblem(std::string_view path)
{
    std::size_t levels = 0; // below the root, which is the first part
    std::size_t units = 0;  // of the current part
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            // Each backslash opens one level below the root, so the 512th is accepted and the
            // 513th refused.
            if (++levels > keyDepthLimit)
                return "a key lies more than " + std::to_string(keyDepthLimit) + " levels deep";
            units = 0;
            continue;
        }
        // A UTF-8 lead byte starts a character; one of four bytes is two UTF-16 units.
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
        // Checked at each byte, so an overlong part is refused without reading the rest.
        if (units > keyNameLimit)
            return "a key's name has a part longer than " + std::to_string(keyNameLimit) + " characters";
    }
    return {};
}

// An empty name is written as @, the form that parseValue() reads back as an empty name. Data that
// does not fit its type's short form is written as hex with the type's number, so no byte is lost.
std::string formatValue(const std::string& name, const RegistryValue& value, const std::string& newline)
{
    std::string line = name.empty() ? "@=" : quote(name) + "=";
    const auto& data = value.data;
    // Text without a terminating zero, empty data included, goes to the hex form: in quotes it
    // would gain a zero when read back.
    if (value.type == RegistryType::String && !data.empty() && data.back() == 0) {
        std::string_view body(reinterpret_cast<const char*>(data.data()), data.size() - 1);
        // Quotes hold one line of text with one terminating zero; anything else keeps its
        // exact bytes as hex(1).
        if (body.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos)
            return line + quote(body);
    }
    // A dword of any other size could not be shown in eight digits, so it too goes to hex.
    if (value.type == RegistryType::DWord && data.size() == 4) {
        char digits[9];
        // The top byte is widened to unsigned first; shifted as an int, a value of 80 or more in
        // hex would run into the sign bit.
        std::uint32_t number = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
        std::snprintf(digits, sizeof digits, "%08x", number);
        return line + "dword:" + digits;
    }
    if (value.type == RegistryType::Binary) {
        line += "hex:";
    } else {
        char type[16];
        std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
        line += type;
    }
    std::string text;
    for (std::size_t i = 0; i < data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i + 1 < data.size() ? "%02x," : "%02x", data[i]);
        // Room is left for the continuation backslash.
        if (line.size() + 3 + 1 > lineWidth && line.back() == ',') {
            // A line of 76 characters still takes a byte and its comma, making 79, and the
            // backslash makes 80; at 77 it is broken. The test for a comma keeps a break from
            // falling before the first byte, however long the name is.
            text += line + "\\" + newline;
            line = "  ";
        }
        line += byte;
    }
    // Data of no bytes leaves just the prefix, which parses back to an empty list.
    return text + line;
}

// Space after the backslash is ignored, as parseHexList() ignores it. Quoted text ending in a
// backslash is not mistaken for this, since its closing quote comes last.
bool continues(std::string_view line)
{
    while (!line.empty() && isSpace(line.back()))
        line.remove_suffix(1);
    return !line.empty() && line.back() == '\\';
}

// The name comes back unescaped but with its case kept; folding is left to the caller. Both @ and
// an empty pair of quotes give an empty name.
bool parseValue(std::string_view text, std::string& name, RegistryValue& value, std::string& error)
{
    std::size_t pos = 0;
    if (!text.empty() && text[0] == '@') {
        name.clear();
        pos = 1;
    } else if (!unquote(text, pos, name, error)) {
        return false;
    }
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    // Only spaces and tabs may stand between the name and the equals sign, so a line break there
    // fails here.
    if (pos >= text.size() || text[pos] != '=') {
        error = "a value's name must be followed by =";
        return false;
    }
    ++pos;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    // Cleared, not replaced: a caller that parses many values keeps one buffer.
    value.type = RegistryType::None;
    value.data.clear();
    return parseData(text.substr(pos), value, error);
}

} // namespace platform::posix::hive_syntax
