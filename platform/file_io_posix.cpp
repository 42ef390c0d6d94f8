#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_io.h"

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    return UniqueFile(std::fopen(path.c_str(), mode));
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (std::rename(source.c_str(), target.c_str()) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}
