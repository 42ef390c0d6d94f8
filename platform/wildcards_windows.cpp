/*
 * Expands a file-name wildcard with FindFirstFileW and FindNextFileW, keeping entries without the
 * directory attribute, sorted.
 */
#include "platform/wildcards.h"

#include <windows.h>

#include <algorithm>
#include <memory>

bool hasWildcards(const std::filesystem::path& pattern) {
    return pattern.filename().native().find_first_of(L"*?") != std::wstring::npos;
}

std::vector<std::filesystem::path> filesMatching(const std::filesystem::path& pattern) {
    std::vector<std::filesystem::path> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return files;
    }
    // The guard is made only once the handle is valid, so FindClose never gets
    // INVALID_HANDLE_VALUE.
    const std::unique_ptr<void, decltype(&FindClose)> close(search, &FindClose);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            // cFileName is the bare name, so the pattern's folder goes back in front: pattern
            // "Langs\*.ini" and a found "en.ini" give "Langs\en.ini".
            files.push_back(pattern.parent_path() / found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    std::ranges::sort(files);
    return files;
}
