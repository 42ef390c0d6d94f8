// Files opened through wide-character paths, closed by RAII, and each
// system's own steps of a durable file replace. The plug-in and the tests go
// through the file layer (files/file_layer.h) instead, which is built on them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// The platform's own steps, which the file layer's functions go through.
UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode);
std::error_code syncPlatformFile(std::FILE* file);
std::error_code replacePlatformFile(const std::filesystem::path& source, const std::filesystem::path& target);
std::error_code syncPlatformFolder(const std::filesystem::path& folder);
UniqueFile createPlatformNewFile(const std::filesystem::path& path, std::error_code& error);

// Whether a replace failed only because another program has the file open
// (Windows replaces no open file, and reports a sharing violation or access
// denied); such a replace may pass a moment later. Never on POSIX, where an
// open file is replaced as any other.
bool isFileInUse(const std::error_code& error);
