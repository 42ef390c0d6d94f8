#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_io.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::error_code lastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

}  // namespace

UniqueFile openPlatformFile(const std::filesystem::path& path, const char* mode) {
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return UniqueFile(_wfopen(path.c_str(), wideMode.c_str()));
}

UniqueFile createNewFile(const std::filesystem::path& path, std::error_code& error) {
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
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        error = std::make_error_code(std::errc::too_many_files_open);
        CloseHandle(handle);
        return nullptr;
    }
    UniqueFile file(_fdopen(descriptor, "wb"));
    if (!file) {
        error = {errno, std::generic_category()};
        _close(descriptor);
    }
    return file;
}

std::error_code replaceFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    // Another copy of the game may be pushing the file to the disk at this
    // moment, which holds it open for a few ms, and Windows replaces no open
    // file: try again for a little while before calling it a failure. (A
    // read-only file, the other cause of this error, is refused before.)
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) {
            return {};
        }
        const DWORD error = GetLastError();
        if (attempt == kAttempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
            return std::error_code(static_cast<int>(error), std::system_category());
        }
        Sleep(10);
    }
}

// NTFS frees a replaced file's clusters without waiting for the disk, so
// nothing needs the second name.
bool addFileName(const std::filesystem::path&, const std::filesystem::path&) { return false; }

std::error_code syncToDisk(const std::filesystem::path& path) {
    // NTFS logs the rename itself; the file's data is what needs pushing.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    std::error_code error;
    if (FlushFileBuffers(handle) == 0) {
        error = lastError();
    }
    CloseHandle(handle);
    return error;
}

uint32_t currentProcessId() { return static_cast<uint32_t>(GetCurrentProcessId()); }
