// The floor of the benchmarks that touch files: reading a file whole and
// replacing it, with the plug-in's own platform calls and nothing else.
#pragma once

#include <filesystem>
#include <string>

// The bytes of `path`; throws std::runtime_error when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// Replaces `path` with `content` the way the state writer does (temporary
// file pushed to disk, renamed, folder pushed to disk); throws
// std::runtime_error on failure.
void replaceWholeFile(const std::filesystem::path& path, const std::string& content);
