#include <windows.h>

#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_io.h"

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return UniqueFile(_wfopen(path.c_str(), wideMode.c_str()));
}

bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return {static_cast<int>(GetLastError()), std::system_category()};
    }
    return {};
}
