// Files opened through wide-character paths, closed by RAII, and the few
// platform steps of a safe file replace.
//
// The INI loader reads through openFile; the atomic file writer uses the rest.
// openFile and writeAll are a seam chosen at link time: the plug-in links
// platform/file_access.cpp, the tests a file layer that can fail on purpose.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` with an fopen mode such as "rb" or "wb"; null with errno set on failure.
UniqueFile openFile(const std::filesystem::path& path, const char* mode);

// Writes all of `data`; false with errno set when any of it could not be written.
bool writeAll(std::FILE* file, std::string_view data);

// The platform's own open, which openFile goes through.
UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode);

// Pushes what was written to `file` through to the disk; false on failure.
bool flushToDisk(std::FILE* file);

// Puts `source` in the place of `target` in one step, replacing it if it exists.
std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);
