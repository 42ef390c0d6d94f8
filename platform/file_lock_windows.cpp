#include <windows.h>

#include "platform/file_lock.h"
#include "platform/share_all_windows.h"

namespace {

constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// The lock file, opened for writing when this user may, else for reading, which LockFileEx needs no more than.
HANDLE openLockFile(const std::filesystem::path& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS, kFlags, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_ACCESS_DENIED) {
        return handle;
    }
    return CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr);
}

// The volume and file index of an open file; false when the system does not say.
bool identify(HANDLE handle, BY_HANDLE_FILE_INFORMATION& identity) {
    return GetFileInformationByHandle(handle, &identity) != 0;
}

}  // namespace

FileLock FileLock::tryLock(const std::filesystem::path& path, std::error_code& error) {
    const HANDLE handle = openLockFile(path);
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

bool FileLock::isAt(const std::filesystem::path& path) const {
    if (!held()) {
        return false;
    }
    // Opened for no access at all: only to learn which file the name stands for.
    const HANDLE there = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr);
    if (there == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION locked{};
    BY_HANDLE_FILE_INFORMATION found{};
    const bool same = identify(reinterpret_cast<HANDLE>(handle_), locked) && identify(there, found) &&
                      locked.dwVolumeSerialNumber == found.dwVolumeSerialNumber &&
                      locked.nFileIndexHigh == found.nFileIndexHigh && locked.nFileIndexLow == found.nFileIndexLow;
    CloseHandle(there);
    return same;
}

void FileLock::release() {
    if (held()) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));  // drops the lock
        handle_ = kNone;
    }
}
