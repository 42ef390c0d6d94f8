// The INI scan reads what SimpleIni reads, whatever the text: SimpleIni is the
// oracle. Named cases pin what the scan reads and where it says a player's
// text goes unread; random texts from a fixed seed hunt for any difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ini_scan.h"
#include "tests/support/ini_oracle.h"

namespace {

using namespace std::string_literals;

// Labels each kind of skipped text for the described lines; the trailing return covers a value
// outside the four enumerators the switch handles.
std::string kindName(IniSkipped kind) {
    switch (kind) {
        case IniSkipped::NoEquals: return "no '='";
        case IniSkipped::EmptyKey: return "empty key";
        case IniSkipped::TextAfterHeader: return "after ']'";
        case IniSkipped::NameOnNextLine: return "name on next line";
    }
    return "?";
}

// Everything the scan found, one item a line, by line: headers, unclosed
// headers, entries ("<section>: key=value") and the text it passed over.
std::vector<std::string> described(const IniScan& scan) {
    // Pairs each item with its line number, so the four lists the scan keeps apart can be merged
    // into one reading order.
    std::vector<std::pair<int, std::string>> items;
    for (const IniSectionLine& header : scan.sections) {
        items.emplace_back(header.line, "[" + escapedText(header.name) + "]");
    }
    for (const IniUnclosedHeader& header : scan.unclosedHeaders) {
        items.emplace_back(header.line, "unclosed [" + escapedText(header.name));
    }
    for (const IniEntryLine& entry : scan.entries) {
        items.emplace_back(entry.line,
                           escapedText(entry.section) + ": " + escapedText(entry.key) + "=" + escapedText(entry.value));
    }
    for (const IniSkippedText& skipped : scan.skipped) {
        items.emplace_back(skipped.line, kindName(skipped.kind) + ": " + escapedText(skipped.text));
    }
    // A stable sort keeps items of the same line in the order they were appended: headers,
    // unclosed headers, entries, then skipped text. So the row "[GENERAL] logLevel=info" reads "1
    // [GENERAL]" before "1 after ']': logLevel=info".
    std::ranges::stable_sort(items, {}, &std::pair<int, std::string>::first);
    std::vector<std::string> lines;
    for (const auto& [line, item] : items) {
        lines.push_back(std::to_string(line) + " " + item);
    }
    return lines;
}

// Each row must pass twice: the scan's described reading must match the expected lines, and
// differenceFromSimpleIni must find nothing, so a row pins behaviour both readers share.
TEST(ScannerOracle, NamedCasesReadAsSimpleIniReadsThem) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<std::string> read;
    };
    // Expected lines show control bytes escaped, as escapedText writes them. An unclosed header's
    // section name runs on through the line end into the next line's text, e.g.
    // "CONTROLS\\r\\nSELECT", so its entries land in a section whose name is not CONTROLS.
    const Row rows[] = {
        {"an unclosed header on line 3 of the settings hides the lines below it from every section",
         "[GENERAL]\r\nlogLevel=info\r\n[CONTROLS\r\nSELECT=0x0D\r\nMENU=0x78\r\n",
         {"1 [GENERAL]", "2 GENERAL: logLevel=info", "3 unclosed [CONTROLS", "4 CONTROLS\\r\\nSELECT: SELECT=0x0D",
          "5 CONTROLS\\r\\nSELECT: MENU=0x78"}},
        {"comments below an unclosed header end its odd section name, joined",
         "[CONTROLS\r\n; keys\r\n\r\n  ; more\r\nSELECT=0x0D\n",
         {"1 unclosed [CONTROLS", "5 CONTROLS\\r\\n; keys\\n\\n; more: SELECT=0x0D"}},
        {"a '[' alone on its line takes its name from the next text",
         "[\r\n\r\n  GENERAL ]\r\nlogLevel=info\r\n",
         {"1 name on next line: GENERAL ]", "3 [GENERAL]", "4 GENERAL: logLevel=info"}},
        {"a '[' alone on its line swallows the entry below it",
         "[GENERAL]\n[\nlogLevel=info\nlangFilePath=fr.ini\n",
         {"1 [GENERAL]", "2 name on next line: logLevel=info", "3 unclosed [logLevel=info",
          "4 logLevel=info\\nlangFilePath: langFilePath=fr.ini"}},
        {"a '[' alone on its line before a header makes a header of it",
         "[\n[GENERAL]\nk=1\n",
         {"1 name on next line: [GENERAL]", "2 [[GENERAL]", "3 [GENERAL: k=1"}},
        {"an unclosed header last in the file leaves no section", "k=1\n[GENERAL\n\n",
         {"1 : k=1", "2 unclosed [GENERAL"}},
        {"text after a header's ']' is not read, a comment there is fine",
         "[GENERAL] logLevel=info\n[CONTROLS] ; keys\n",
         {"1 [GENERAL]", "1 after ']': logLevel=info", "2 [CONTROLS]"}},
        {"lines without '=' or without a key are not read", "logLevel\n = info\n=info\n",
         {"1 no '=': logLevel", "2 empty key: = info", "3 empty key: =info"}},
        {"the signature is skipped only at the start",
         "\xEF\xBB\xBF[GENERAL]\n\xEF\xBB\xBF[CONTROLS]\n",
         {"1 [GENERAL]", "2 no '=': \\xEF\\xBB\\xBF[CONTROLS]"}},
        {"a NUL ends the text", "a=1\n\0b=2"s, {"1 : a=1"}},
        {"a lone CR ends a line, and LF CR ends two", "[A]\rk=1\n\rj=2\r\n",
         {"1 [A]", "2 A: k=1", "4 A: j=2"}},
        {"values keep quotes, comments and inner blanks", "k = \"a b\" ; c \t\n\t",
         {"1 : k=\\\"a b\\\" ; c"}},
        {"keys may hold brackets and comment marks", "a[1];x = y\n", {"1 : a[1];x=y"}},
        {"an empty header names the section before any header", "k=1\n[]\nj=2\n",
         {"1 : k=1", "2 []", "3 : j=2"}},
        {"sections and keys are one whatever their case", "[Lang]\nAT_X=1\n[LANG]\nat_x=2\n",
         {"1 [Lang]", "2 Lang: AT_X=1", "3 [LANG]", "4 LANG: at_x=2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(described(scanIni(row.text)), row.read);
        EXPECT_EQ(differenceFromSimpleIni(row.text), std::nullopt);
    }
}

// Takes the shipped settings file and deletes the ']' right after "[CONTROLS", so its real header
// becomes unclosed while the rest of the file stays as shipped.
TEST(ScannerOracle, ShippedSettingsWithAnUnclosedControlsHeader) {
    std::ifstream file(BW_DATA_DIR "/Brushwatch.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t header = text.find("[CONTROLS]");
    ASSERT_NE(header, std::string::npos);
    text.erase(header + std::string_view("[CONTROLS").size(), 1);

    const IniScan scan = scanIni(text);
    ASSERT_EQ(scan.unclosedHeaders.size(), 1u);
    EXPECT_EQ(scan.unclosedHeaders[0].line, 1 + std::count(text.begin(), text.begin() + header, '\n'));
    EXPECT_EQ(scan.unclosedHeaders[0].name, "CONTROLS");
    // The odd section name starts with the header name and the line end after it, which may be
    // CRLF or LF depending on how the file was saved.
    EXPECT_TRUE(scan.unclosedHeaders[0].section.starts_with("CONTROLS\r\n") ||
                scan.unclosedHeaders[0].section.starts_with("CONTROLS\n"));
    // No closed CONTROLS section is found and none holds entries, while every GENERAL entry lies
    // above the broken header, since everything below it is read into the odd section.
    EXPECT_EQ(sectionLine(scan, "CONTROLS"), 0);
    EXPECT_TRUE(entriesOf(scan, "CONTROLS").empty());
    for (const IniEntryLine* entry : entriesOf(scan, "GENERAL")) {
        EXPECT_LT(entry->line, scan.unclosedHeaders[0].line) << entry->key;
    }
    EXPECT_EQ(differenceFromSimpleIni(text), std::nullopt);
}

// Texts of pieces that matter to an INI reader, few of each kind so that they
// meet often: headers closed and not, a '[' that ends its line, keys, '=',
// comment marks, every line end, blanks, a signature, quotes, NUL and bytes
// outside ASCII.
std::string randomIniText(std::mt19937& random) {
    // The NUL piece is built with the s suffix so it keeps its one byte; a plain "\0" literal
    // would convert to an empty string.
    static const std::string kPieces[] = {
        "[", "]", "[GENERAL]", "[CONTROLS]", "[CONTROLS", "[controls]", "[\n", "[\r\n", "[]", "logLevel", "SELECT",
        "select", "k", "\xC3\xA9", "\xEF\xBB\xBF", "=", " = ", "=v", "0x78", ";", "#", "; c", " ", "\t", "\r", "\n",
        "\r\n", "\n\r", "\"", "\"q\"", "\0"s, "<<<", "\v", "\xFF",
    };
    std::string text;
    // Between 1 and 40 pieces per text: random() % 40 gives 0 to 39, and the loop adds one.
    for (uint32_t count = 1 + random() % 40; count > 0; --count) {
        text += kPieces[random() % std::size(kPieces)];
    }
    return text;
}

TEST(ScannerOracle, SeededRandomTextsReadAsSimpleIniReadsThem) {
    // A fixed seed makes each text reproducible from its number, which the failure message reports
    // along with the seed.
    constexpr uint32_t kSeed = 31;
    constexpr int kTexts = 10000;
    std::mt19937 random(kSeed);
    int differences = 0;
    for (int number = 0; number < kTexts; ++number) {
        const std::string text = randomIniText(random);
        if (const std::optional<std::string> difference = differenceFromSimpleIni(text)) {
            ADD_FAILURE() << "text " << number << " of seed " << kSeed << ": " << *difference;
            // Stops after the third difference so a broken scan reports a few texts instead of
            // thousands of failures.
            if (++differences == 3) {
                break;
            }
        }
    }
}

}  // namespace
