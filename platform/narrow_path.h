// Conversion between filesystem paths and the narrow text of INI files and logs.
//
// Narrow means the system's ANSI code page on Windows and plain bytes elsewhere.
// The configuration reads paths from INI text and logs every path it uses.
#pragma once

#include <filesystem>
#include <string>

// The path a narrow configured text names.
std::filesystem::path pathFromNarrow(const std::string& text);

// The path as narrow text for log lines and messages; characters the code page
// lacks become '?'. Never throws.
std::string narrowPath(const std::filesystem::path& path);
