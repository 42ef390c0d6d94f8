// The lines of an INI file with their line numbers, which SimpleIni does not
// keep. The checker reads the file through the plug-in's own loader for what
// the plug-in sees, and through this scan for where each entry stands; the
// plug-in scans its settings to say where a name it does not know stands.
//
// The scan reads lines the way SimpleIni does for the plug-in's documents:
// leading blanks skipped, ';' or '#' first makes a comment, "[name]" opens a
// section, "key = value" is an entry with both sides trimmed, a line without
// '=' or with an empty key is ignored, and a NUL byte ends the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct IniSectionLine {
    int line;          // 1-based line number
    std::string name;  // trimmed, as written
};

struct IniEntryLine {
    int line;             // 1-based line number
    std::string section;  // the section it stands in, as its header spells it; "" before any header
    std::string key;      // trimmed, as written
    std::string value;    // trimmed, as written
};

struct IniScan {
    std::vector<IniSectionLine> sections;  // every section header, in file order
    std::vector<IniEntryLine> entries;     // every entry, in file order
    bool hasNul = false;                   // the text holds a NUL byte; nothing after it was read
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
