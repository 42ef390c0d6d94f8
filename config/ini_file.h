// Loading one INI file into a SimpleIni document, telling a file that is not
// there from one that is there but cannot be read.
//
// IniOptions loads the settings and language files through it, the info loader
// and the state writer the state file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/simple_ini.h"

enum class IniFileStatus {
    Loaded,     // the document holds the file's entries (an empty file gives none)
    Missing,    // no file at the path
    Unreadable  // something is there but could not be opened, sized, read or parsed
};

struct IniFileLoad {
    IniFileStatus status;
    std::string reason;  // why an unreadable file failed, for the log; empty otherwise
};

// Reads the whole file at `path` in binary mode and parses it into `document`,
// which keeps its options (a UTF-8 signature switches it to UTF-8).
IniFileLoad loadIniFile(CSimpleIniA& document, const std::filesystem::path& path);
