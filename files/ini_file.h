// Loading one INI file into a SimpleIni document, telling a file that is not
// there from one that is there but cannot be read. A file saved as UTF-16 is
// read as the UTF-8 it stands for.
//
// IniOptions loads the settings and language files through it, the info loader
// and the state writer the state file; the checker reads the text that the
// plug-in parses.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "files/simple_ini.h"

// The largest settings, language or state file the plug-in reads. The shipped
// settings hold 3 KB, the largest language file 15 KB and a full state file
// 5 KB, so 1 MiB leaves room for any hand-made file, while the worst file at
// the bound still starts within a fraction of a second and a state file at the
// bound is rewritten within a few frames. A larger file is refused whole
// rather than read in part.
inline constexpr std::size_t kMaxIniFileBytes = 1024 * 1024;

enum class IniFileStatus {
    Loaded,     // the document holds the file's entries (an empty file gives none)
    Missing,    // no file at the path
    Unreadable  // something is there but could not be opened, sized, read or parsed, or is too large
};

struct IniFileLoad {
    IniFileStatus status;
    std::string reason;  // why the file did not load, for the log; empty when it did
    bool fromUtf16 = false;  // the file was saved as UTF-16 and was read converted to UTF-8
    bool tooLarge = false;   // Unreadable because it holds more than kMaxIniFileBytes
};

// What a NUL byte, which no text editor writes, means in a file.
enum class NulBytes {
    EndText,  // nothing after the first one is read, as SimpleIni and the checker read the settings and languages
    EndLine,  // each reads as a line end, so a stray byte costs its line at most and no choice after it
};

// Reads the whole file at `path` in binary mode into `text`, as the parser
// gets it: a file that starts with a UTF-16 byte-order mark converted to UTF-8,
// NUL bytes as `nulBytes` says. Logs once that UTF-8 is preferred to UTF-16,
// and once that the file holds NUL bytes. A file of more than
// kMaxIniFileBytes is Unreadable. `text` is empty unless the file Loaded.
IniFileLoad readIniText(const std::filesystem::path& path, std::string& text, NulBytes nulBytes = NulBytes::EndText);

// Reads the file at `path` as readIniText does and parses it into `document`,
// which keeps its options (a UTF-8 signature switches it to UTF-8). The text
// parsed goes to `text` when one is given.
IniFileLoad loadIniFile(CSimpleIniA& document, const std::filesystem::path& path,
                        NulBytes nulBytes = NulBytes::EndText, std::string* text = nullptr);
