#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The three texts a sweep writes. Numbers are plain decimal, minus sign when negative.

// The full path padded with blanks to 70 characters (a longer path gets none), one blank,
// the size and " bytes". Characters, not bytes, are counted, so UTF-8 names line up.
std::string reportLine(std::string_view shownPath, std::int64_t size);

// "3 files, 4096 bytes."
std::string progressText(std::int64_t count, std::int64_t bytes);

// "3 files, 4096 bytes destroyed. All clean !"
std::string summaryText(std::int64_t count, std::int64_t bytes);

// What the report shows of a path whose directories end with `separator`: valid UTF-8 as
// it is, and as \xNN every byte that is not part of a valid sequence, every control
// character and every backslash that is not the separator (one in a Linux name), so
// that one line is one file and the text leads back to exactly one byte string. The file
// itself is always removed by its exact bytes, never by this text.
std::string shownPath(std::string_view path, char separator);

// The same texts written over `out`, whose buffer is kept: a sweep makes one per removed
// file, and an output that drops them should not cost an allocation each. The report
// line's path is the directory followed by the name.
void writeReportLine(std::string& out, std::string_view directory, std::string_view name, std::int64_t size);
void writeProgressText(std::string& out, std::int64_t count, std::int64_t bytes);
void writeSummaryText(std::string& out, std::int64_t count, std::int64_t bytes);

// The report lines of one walk's removals: what is shown of a directory is made once,
// when the first file of it goes, and each line appends the name to it, so that a deep
// path costs its length once per directory, not once per file.
class ReportLineWriter {
public:
    // The line of `name` in `directory` (ending with the separator), as writeReportLine
    // makes it; valid until the next call.
    const std::string& line(std::string_view directory, std::string_view name, std::int64_t size);

private:
    std::string m_directory;       // the directory the shown text below is of
    std::string m_line;            // that shown text, then the last line
    std::size_t m_shownLength = 0; // of the directory's shown text, in bytes
    std::size_t m_shownWidth = 0;  // and in characters
    bool m_made = false;
};

} // namespace engine
