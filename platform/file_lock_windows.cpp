#include <windows.h>

#include "platform/file_lock.h"

FileLock FileLock::tryLock(const std::filesystem::path& path, std::error_code& error) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = {static_cast<int>(GetLastError()), std::system_category()};
        return {};
    }
    OVERLAPPED whole{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
        const DWORD code = GetLastError();
        error = code == ERROR_LOCK_VIOLATION ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                             : std::error_code(static_cast<int>(code), std::system_category());
        CloseHandle(handle);
        return {};
    }
    return FileLock(reinterpret_cast<intptr_t>(handle));
}

void FileLock::release() {
    if (held()) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // drops the lock
        handle_ = kNone;
    }
}
