// Conversion between filesystem paths and the narrow text of INI files and logs.
//
// INI files and the log are UTF-8, so narrow text means UTF-8 on every
// platform. The configuration reads paths from INI text and logs every path it
// uses.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// The path a configured text names. UTF-8, except on Windows for bytes that
// are not valid UTF-8, which an editor saved in the ANSI code page. Backslashes
// separate directories on every platform, as players write their paths.
std::filesystem::path pathFromNarrow(const std::string& text);

// The path as UTF-8 text for log lines and messages. Never throws.
std::string narrowPath(const std::filesystem::path& path);

// The longest path the system takes, in its own characters: bytes on Linux,
// UTF-16 units on Windows.
std::size_t maxPathLength();

// The longest path, counted as maxPathLength counts, that a file is opened,
// created or renamed by without the "\\?\" prefix, which no path of the
// plug-in's carries: MAX_PATH less its NUL on Windows, PATH_MAX less its NUL
// elsewhere.
std::size_t maxFilePathLength();

// What maxPathLength counts, in words for a message: "bytes" or "characters".
const char* pathLengthUnit();
