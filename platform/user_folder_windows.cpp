/*
 * Finds the per-user Brushwatch folder on Windows from LOCALAPPDATA, read in two calls: first its
 * size, then its value.
 */
#include "platform/user_folder.h"

#include <windows.h>

#include <string>

std::optional<std::filesystem::path> perUserFolder() {
    // The size counts the terminating NUL; 0 when the variable is not set.
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    // A size of 1 would hold only the NUL, which is an empty value.
    if (size <= 1) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), size);
    // A length at or above size means the value grew between the two calls; that case gives none.
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    value.resize(length);
    const std::filesystem::path folder(value);
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder / L"Brushwatch";
}
