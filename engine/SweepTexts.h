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

} // namespace engine
