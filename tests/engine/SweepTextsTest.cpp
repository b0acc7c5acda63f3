#include <gtest/gtest.h>

#include <string>

#include "engine/SweepTexts.h"

namespace {

TEST(ReportLine, PadsPathToSeventyCharacters)
{
    // The example of a 1536-byte file with a 19-character path: 51 blanks, then one more.
    EXPECT_EQ(engine::reportLine("C:\\TEMP\\~DF1234.TMP", 1536),
              "C:\\TEMP\\~DF1234.TMP" + std::string(51, ' ') + " 1536 bytes");
}

TEST(ReportLine, WidthEdges)
{
    struct Case {
        const char* label;
        std::size_t length;
        std::size_t blanks;
    } cases[] = {{"OneShort", 69, 1}, {"Exactly", 70, 0}, {"Longer", 71, 0}, {"Empty", 0, 70}};
    for (const Case& c : cases) {
        std::string path(c.length, 'p');
        EXPECT_EQ(engine::reportLine(path, 7), path + std::string(c.blanks, ' ') + " 7 bytes") << c.label;
    }
}

TEST(ReportLine, CountsCharactersNotBytes)
{
    std::string path = "C:\\\xC3\xA9t\xC3\xA9.tmp"; // 10 characters, 12 bytes
    EXPECT_EQ(engine::reportLine(path, 0), path + std::string(60, ' ') + " 0 bytes");
}

TEST(ReportLine, TrueSizeBeyond32Bits)
{
    EXPECT_EQ(engine::reportLine(std::string(70, 'p'), 5368709120LL), std::string(70, 'p') + " 5368709120 bytes");
}

TEST(Texts, ProgressAndSummary)
{
    EXPECT_EQ(engine::progressText(3, 4096), "3 files, 4096 bytes.");
    EXPECT_EQ(engine::summaryText(3, 4096), "3 files, 4096 bytes destroyed. All clean !");
    EXPECT_EQ(engine::summaryText(0, 0), "0 files, 0 bytes destroyed. All clean !");
    EXPECT_EQ(engine::progressText(1, 5368709120LL), "1 files, 5368709120 bytes.");
}

// The bytes a shown path stands for: \xNN is the byte NN, everything else itself.
std::string bytesOfShown(const std::string& shown)
{
    std::string bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 2, "\\x") == 0 && i + 3 < shown.size()) {
            bytes += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += shown[i];
        }
    }
    return bytes;
}

TEST(ShownPath, RendersWhatIsNotPrintableUtf8)
{
    struct Case {
        const char* label;
        std::string raw;
        std::string shown;
    } cases[] = {
        {"PlainAscii", "/tmp/x.tmp", "/tmp/x.tmp"},
        {"ValidUtf8", "/d/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.tmp", "/d/\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80.tmp"},
        {"StrayBytes", "/d/\xFF\xFE.tmp", "/d/\\xFF\\xFE.tmp"},
        {"TruncatedSequence", "/d/\xC3.tmp", "/d/\\xC3.tmp"},
        {"Overlong", "/d/\xC0\xAF.tmp", "/d/\\xC0\\xAF.tmp"},
        {"Surrogate", "/d/\xED\xA0\x80.tmp", "/d/\\xED\\xA0\\x80.tmp"},
        {"Newline", "/d/a\nb.tmp", "/d/a\\x0Ab.tmp"},
        {"BackslashBeforeWhatReadsAsAnEscape", "/d/a\\x0Ab.tmp", "/d/a\\x5Cx0Ab.tmp"},
        {"BackslashAlone", "/d/\\", "/d/\\x5C"},
        {"TwoBackslashes", "/d/a\\\\b", "/d/a\\x5C\\x5Cb"},
        {"BackslashInADirectory", "/d\\\n/x.tmp", "/d\\x5C\\x0A/x.tmp"},
        {"EscapeLikeTextIsPlainText", "/d/x5C.tmp", "/d/x5C.tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::shownPath(c.raw, '/'), c.shown) << c.label;
        // Unambiguous: the text leads back to the name's bytes, and to no other's.
        EXPECT_EQ(bytesOfShown(engine::shownPath(c.raw, '/')), c.raw) << c.label;
    }
}

TEST(ShownPath, BackslashesThatSeparateStayAsTheyAre)
{
    // Windows paths: a backslash is the separator there and cannot be in a name.
    struct Case {
        const char* label;
        std::string raw;
        std::string shown;
    } cases[] = {
        {"Plain", "C:\\TEMP\\~DF1234.TMP", "C:\\TEMP\\~DF1234.TMP"},
        {"ControlByte", "C:\\d\\a\tb.tmp", "C:\\d\\a\\x09b.tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::shownPath(c.raw, '\\'), c.shown) << c.label;
}

// The sweep writes its texts over one kept buffer: each must be what the returning
// functions give, whatever the buffer held before.
TEST(WrittenTexts, SameAsTheReturnedOnesOverAUsedBuffer)
{
    struct Case {
        const char* label;
        std::string directory, name;
        std::int64_t size;
    } cases[] = {
        {"Plain", "/home/u/", "x.bak", 3},
        {"InvalidAndControlBytes", "/t/\xFF/", "two\nlines.tmp", 0},
        {"BackslashInALinuxName", "/t/", "a\\x0A.tmp", 5368709120LL},
        {"BackslashIsTheSeparator", "C:\\TEMP\\", "~DF1.TMP", 1536},
        {"WideCharacters", "/t/\xC3\xA9t\xC3\xA9/", "r\xC3\xA9sum\xC3\xA9.bak", 7},
        {"PastTheWidth", "/" + std::string(80, 'd') + "/", "f.old", 1},
    };
    std::string out(200, '#');
    for (const Case& c : cases) {
        engine::writeReportLine(out, c.directory, c.name, c.size);
        char separator = c.directory.back();
        EXPECT_EQ(out, engine::reportLine(engine::shownPath(c.directory + c.name, separator), c.size)) << c.label;
    }
    engine::writeProgressText(out, 12, 4096);
    EXPECT_EQ(out, engine::progressText(12, 4096));
    engine::writeSummaryText(out, 0, 0);
    EXPECT_EQ(out, "0 files, 0 bytes destroyed. All clean !");
    engine::writeProgressText(out, -1, 5368709120LL);
    EXPECT_EQ(out, "-1 files, 5368709120 bytes.");
}

} // namespace
