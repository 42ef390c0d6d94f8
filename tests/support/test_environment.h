// Environment variables and paths as tests on both builds need them.
//
// The plug-in expands %NAME% through the system: getenv on Linux, the process
// environment block in UTF-16 on Windows. These set variables where it looks,
// and build expected paths and log texts the way each platform writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Sets `name` to the UTF-8 `value` for the rest of the process.
void setEnvironmentVariable(const char* name, const char* value);
void unsetEnvironmentVariable(const char* name);
// The UTF-8 value of `name`; none when it is not set.
std::optional<std::string> environmentVariable(const char* name);

// The path that the UTF-8 `text` names, and the UTF-8 text of `path`.
std::filesystem::path utf8Path(const std::string& text);
std::string utf8Text(const std::filesystem::path& path);

// `text` with each '/' as the platform writes a joined path: '\' on Windows.
std::string withNativeSeparators(std::string text);
