// The lines of an INI file with their line numbers, which SimpleIni does not
// keep. The checker reads the file through the plug-in's own loader for what
// the plug-in sees, and through this scan for where each entry stands; the
// plug-in scans its settings to say where a name it does not know stands.
//
// The scan reads exactly what SimpleIni reads for the plug-in's documents
// (tests/config/scanner_oracle_test.cpp and fuzz/scanner_fuzzer.cpp hold it to
// that): leading blanks and blank lines skipped, ';' or '#' first makes a
// comment line, "[name]" opens a section, "key = value" is an entry with both
// sides trimmed, a line without '=' or with an empty key is skipped, and a NUL
// byte ends the text. Where SimpleIni reads something a player hardly meant, a
// header without its ']' above all, the scan records the place so that a
// reader can say so at its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct IniSectionLine {
    int line;          // 1-based line number of its name, which a lone '[' puts on a later line
    std::string name;  // trimmed, as written
};

struct IniEntryLine {
    int line;             // 1-based line number
    std::string section;  // the section it stands in, as its header spells it; "" before any header; after
                          // an unclosed header, the odd name SimpleIni gives (IniUnclosedHeader::section)
    std::string key;      // trimmed, as written
    std::string value;    // trimmed, as written
};

// A '[' with no ']' before its line ends. SimpleIni then files the entries
// below it, up to the next header, under a section named by the text from the
// name through the line end to the next entry's key ("CONTROLS\nSELECT"),
// which no lookup by name reaches: those entries are lost to every reader.
struct IniUnclosedHeader {
    int line;             // 1-based line of its name (of the '[' when no name follows)
    std::string name;     // as written up to the line end, trimmed: "CONTROLS"
    std::string section;  // what the entries below stand in; "" when a header or the end comes first
};

// Text SimpleIni passes over without a word where a player likely meant more.
enum class IniSkipped {
    NoEquals,         // a line that is no comment, header or entry: it has no '='
    EmptyKey,         // a line that starts with '=': an entry without a key
    TextAfterHeader,  // text after a header's ']' on its line, other than a comment
    NameOnNextLine,   // a '[' that ends its line: the next text, on a later line, is the header's name
};

struct IniSkippedText {
    int line;          // 1-based line number (of the '[' for NameOnNextLine)
    IniSkipped kind;
    std::string text;  // trimmed: the line, the text after ']', or the line the name is taken from
};

struct IniScan {
    std::vector<IniSectionLine> sections;  // every closed section header, in file order
    std::vector<IniEntryLine> entries;     // every entry, in file order
    bool hasNul = false;                   // the text holds a NUL byte; nothing after it was read
    std::vector<IniUnclosedHeader> unclosedHeaders;  // in file order
    std::vector<IniSkippedText> skipped;             // in file order
};

IniScan scanIni(std::string_view text);

// Spaces and tabs: what SimpleIni trims around keys and values.
bool isIniBlank(char c);
// `text` without its leading and trailing blanks.
std::string_view trimIniBlanks(std::string_view text);

// `c` in lower case when it is an ASCII letter: how INI names ignore case.
char lowerIniLetter(char c);

// INI names compare as SimpleIni compares them: ASCII letters ignore case.
bool sameIniName(std::string_view a, std::string_view b);

// `name` with its ASCII letters in lower case: equal for names that
// sameIniName finds the same, so that it can key a hash table.
std::string iniNameKey(std::string_view name);

// The line of the first header of `section`, or 0 when the file has none.
int sectionLine(const IniScan& scan, std::string_view section);

// The entries of `section` (all of its headers together), in file order.
std::vector<const IniEntryLine*> entriesOf(const IniScan& scan, std::string_view section);

// The line of the first entry of `key` in `section`, the one the plug-in
// reads; the section's header line when there is none.
int firstKeyLine(const IniScan& scan, std::string_view section, std::string_view key);
