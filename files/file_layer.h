// The file layer: the few file operations that the INI loader and the state
// file's writer use, a seam chosen at link time. The plug-in links
// files/file_layer.cpp, the tests a file layer that can fail on purpose and
// records the order of the steps.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/file_io.h"

// Opens `path` with an fopen mode such as "rb" or "wb"; null with errno set on
// failure. On Windows a file opened for reading lets other processes read,
// write, rename and delete it meanwhile, and an open that meets another
// process's replace of the file is tried again a few times.
UniqueFile openFile(const std::filesystem::path& path, const char* mode);

// Writes all of `data`; false with errno set when any of it could not be written.
bool writeAll(std::FILE* file, std::string_view data);

// Pushes what was written to `file` through to the disk (fsync,
// FlushFileBuffers). Waits for the disk.
std::error_code syncFile(std::FILE* file);

// Puts `source` in the place of `target` in one step, replacing it if it
// exists. Returns once readers of `target` see `source`, and does not try
// again. On Windows the move is written through to the disk before it
// returns; elsewhere syncFolder does that.
std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target);

// Pushes the entries of `folder` (a replace or a new folder made in it)
// through to the disk. Nothing to do on Windows, where the replace is written
// through and NTFS logs a new folder itself.
std::error_code syncFolder(const std::filesystem::path& folder);

// Creates `path` for binary writing only if nothing at all is there: an
// existing file, or a link even to nowhere, fails with `error` set and is
// left alone.
UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error);
