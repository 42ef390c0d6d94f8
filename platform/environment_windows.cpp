/*
 * Expands references with the system's call twice: once to learn the size, then into a buffer of
 * exactly that size.
 */
#include "platform/environment.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/narrow_path.h"

ExpandedPath expandEnvironmentVariables(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) {
        return {path, ExpandedPath::Failure::System};
    }
    // The size counts the terminating NUL.
    if (size - 1 > maxPathLength()) {
        return {path, ExpandedPath::Failure::TooLong};
    }
    std::vector<wchar_t> buffer(size, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size);
    // A result above size means the buffer fell short, as when a variable grew between the two
    // calls.
    if (written == 0 || written > size) {
        return {path, ExpandedPath::Failure::System};
    }
    return {std::filesystem::path(std::wstring(buffer.data()))};
}
