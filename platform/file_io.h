// Files opened through wide-character paths, closed by RAII, and the few
// platform steps of a safe file replace.
//
// The INI loader reads through openFile; the atomic file writer and the
// deferred disk sync use the rest. openFile and writeAll are a seam chosen at
// link time: the plug-in links platform/file_access.cpp, the tests a file
// layer that can fail on purpose.
#pragma once

#include <cstdint>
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

// Creates `path` for binary writing only if nothing at all is there: an
// existing file, or a link even to nowhere, fails with `error` set and is
// left alone.
UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error);

// Puts `source` in the place of `target` in one step, replacing it if it
// exists. Returns once readers of `target` see `source`; does not wait for
// the disk.
std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);

// Gives the file at `existing` the further name `added`, which must be free,
// where the file system allows (a hard link). False when it did not.
bool addFileName(const std::filesystem::path& existing, const std::filesystem::path& added);

// Pushes the file at `path`, and its entry in its folder where the system
// keeps that apart, through to the disk. Waits for the disk.
std::error_code syncToDisk(const std::filesystem::path& path);

// This process's id, to tell the temporary files of two processes apart.
uint32_t currentProcessId();
