#include "engine/SweepTexts.h"

#include <charconv>

namespace engine {

namespace {

constexpr std::size_t ReportPathWidth = 70;

// Counts every byte that is not a continuation byte (10xxxxxx), so C3 A9 is one character. The
// result is right only for valid UTF-8, which escaping ensures.
std::size_t countCharacters(std::string_view utf8)
{
    std::size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Length of the valid UTF-8 sequence at s (of n bytes left), or 0 when it is not one.
std::size_t validSequence(const unsigned char* s, std::size_t n)
{
    unsigned char c = s[0];
    std::size_t len;
    unsigned long cp;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (n < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not valid UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendEscaped(std::string& out, unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void appendNumber(std::string& out, std::int64_t n)
{
    char digits[24];
    // The longest 64-bit value takes 20 characters with its sign, so this cannot run out of room.
    // No terminator is written, hence the length from the end pointer.
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// A bare backslash would make a name's "\x0A" read as an escaped newline: one that is not
// the separator is escaped too.
void appendShown(std::string& out, std::string_view path, char separator)
{
    const bool escapeBackslash = separator != '\\';
    const auto* s = reinterpret_cast<const unsigned char*>(path.data());
    std::size_t n = path.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t len = validSequence(s + i, n - i);
        if (len == 0 || (len == 1 && (s[i] < 0x20 || s[i] == 0x7F || (s[i] == '\\' && escapeBackslash)))) {
            // Only this byte is escaped and decoding resumes at the next: C3 41 becomes \xC3
            // followed by A.
            appendEscaped(out, s[i]);
            ++i;
        } else {
            // A run of plain bytes goes in one append.
            std::size_t from = i;
            i += len;
            while (i < n && s[i] >= 0x20 && s[i] < 0x7F && !(s[i] == '\\' && escapeBackslash))
                ++i;
            out.append(path.data() + from, i - from);
        }
    }
}

void appendCounts(std::string& out, std::int64_t count, std::int64_t bytes)
{
    out.clear();
    appendNumber(out, count);
    out += " files, ";
    appendNumber(out, bytes);
}

} // namespace

void writeReportLine(std::string& out, std::string_view directory, std::string_view name, std::int64_t size)
{
    // The directory ends with the system's separator.
    const char separator = directory.empty() ? '/' : directory.back();
    // Neither directory nor name may view out's own text, which is overwritten from here on.
    out.clear();
    appendShown(out, directory, separator);
    appendShown(out, name, separator);
    std::size_t width = countCharacters(out);
    // The test also keeps the unsigned subtraction from wrapping; 12 characters get 58 blanks.
    if (width < ReportPathWidth)
        out.append(ReportPathWidth - width, ' ');
    out += ' ';
    appendNumber(out, size);
    out += " bytes";
}

const std::string& ReportLineWriter::line(std::string_view directory, std::string_view name, std::int64_t size)
{
    const char separator = directory.empty() ? '/' : directory.back();
    if (!m_made || directory != m_directory) {
        m_directory.assign(directory);
        m_line.clear();
        appendShown(m_line, directory, separator);
        m_shownLength = m_line.size();
        m_shownWidth = countCharacters(m_line);
        m_made = true;
    } else {
        m_line.resize(m_shownLength);
    }
    appendShown(m_line, name, separator);
    std::size_t width = m_shownWidth + countCharacters(std::string_view(m_line).substr(m_shownLength));
    if (width < ReportPathWidth)
        m_line.append(ReportPathWidth - width, ' ');
    m_line += ' ';
    appendNumber(m_line, size);
    m_line += " bytes";
    return m_line;
}

void writeProgressText(std::string& out, std::int64_t count, std::int64_t bytes)
{
    appendCounts(out, count, bytes);
    out += " bytes.";
}

void writeSummaryText(std::string& out, std::int64_t count, std::int64_t bytes)
{
    appendCounts(out, count, bytes);
    out += " bytes destroyed. All clean !";
}

std::string reportLine(std::string_view path, std::int64_t size)
{
    // Already shown: padded and numbered only.
    std::string line(path);
    std::size_t width = countCharacters(path);
    if (width < ReportPathWidth)
        line.append(ReportPathWidth - width, ' ');
    line += ' ';
    appendNumber(line, size);
    line += " bytes";
    return line;
}

std::string progressText(std::int64_t count, std::int64_t bytes)
{
    std::string text;
    writeProgressText(text, count, bytes);
    return text;
}

std::string summaryText(std::int64_t count, std::int64_t bytes)
{
    std::string text;
    writeSummaryText(text, count, bytes);
    return text;
}

std::string shownPath(std::string_view path, char separator)
{
    std::string out;
    // Exact when nothing is escaped; each escaped byte takes four, so the string may still grow.
    out.reserve(path.size());
    appendShown(out, path, separator);
    return out;
}

} // namespace engine
