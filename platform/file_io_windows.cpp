#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_io.h"
#include "platform/share_all_windows.h"

namespace {

// Tries of an open that meets another process's replace, and the pause between them.
constexpr int kOpenAttempts = 5;
constexpr DWORD kOpenPauseMs = 2;

std::error_code lastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

// The errno a failed CreateFileW stands for, as _wfopen would set it.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        default: return EIO;
    }
}

// While another copy of the game replaces the file, an open may meet it
// marked for deletion or held without sharing for a moment.
bool mayPassSoon(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_DELETE_PENDING;
}

UniqueFile fileOf(HANDLE handle, int flags, const char* mode) {
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return nullptr;
    }
    UniqueFile file(_fdopen(descriptor, mode));
    if (!file) {
        _close(descriptor);
    }
    return file;
}

// Opens an existing file for reading only, sharing everything, so that
// another process's replace of it neither fails nor makes this open fail.
UniqueFile openForReading(const std::filesystem::path& path) {
    for (int attempt = 1;; ++attempt) {
        const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return fileOf(handle, _O_RDONLY, "rb");
        }
        const DWORD error = GetLastError();
        if (attempt == kOpenAttempts || !mayPassSoon(error)) {
            errno = errnoOf(error);
            return nullptr;
        }
        Sleep(kOpenPauseMs);
    }
}

}  // namespace

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    if (std::strcmp(mode, "rb") == 0) {
        return openForReading(path);
    }
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return UniqueFile(_wfopen(path.c_str(), wideMode.c_str()));
}

std::error_code syncPlatformFile(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return {errno != 0 ? errno : EIO, std::generic_category()};
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE || FlushFileBuffers(handle) == 0) {
        return lastError();
    }
    return {};
}

std::error_code replacePlatformFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Written through: the move is on the disk before it returns, as syncFolder does elsewhere.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return lastError();
    }
    return {};
}

std::error_code syncPlatformFolder(const std::filesystem::path&) { return {}; }

UniqueFile createPlatformNewFile(const std::filesystem::path& path, std::error_code& error) {
    // CREATE_NEW fails on anything at `path`; a reparse point is never followed.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // As the generic error, so that callers test for it the same way on every build.
        error = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? std::make_error_code(std::errc::file_exists)
                                                                         : lastError();
        return nullptr;
    }
    UniqueFile file = fileOf(handle, _O_WRONLY, "wb");
    if (!file) {
        error = {errno != 0 ? errno : EIO, std::generic_category()};
    }
    return file;
}

bool isFileInUse(const std::error_code& error) {
    // Windows replaces no file that any process has open, whatever it shares,
    // and says so as access denied.
    return error.category() == std::system_category() &&
           (error.value() == ERROR_SHARING_VIOLATION || error.value() == ERROR_ACCESS_DENIED);
}
