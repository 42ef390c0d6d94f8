/*
 * Reads and writes environment variables through each platform's own store. On Windows that is the
 * wide-character environment block, with UTF-8 converted through std::filesystem::path; elsewhere
 * it is the C library's environment. Paths and texts are built from UTF-8 bytes as they stand,
 * with no locale conversion.
 */
#include "tests/support/test_environment.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

void setEnvironmentVariable(const char* name, const char* value) {
#if defined(_WIN32)
    SetEnvironmentVariableW(utf8Path(name).c_str(), utf8Path(value).c_str());
#else
    setenv(name, value, 1);
#endif
}

void unsetEnvironmentVariable(const char* name) {
#if defined(_WIN32)
    SetEnvironmentVariableW(utf8Path(name).c_str(), nullptr);
#else
    unsetenv(name);
#endif
}

std::optional<std::string> environmentVariable(const char* name) {
#if defined(_WIN32)
    const std::wstring wideName = utf8Path(name).native();
    // With a null buffer the call returns the size needed, terminator included, or 0 for an unset
    // name. The second call returns the length without the terminator, so the resize drops the
    // trailing NUL.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
    return utf8Text(value);
#else
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
#endif
}

std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string withNativeSeparators(std::string text) {
    // Only '/' is replaced: on Linux, where the preferred separator is '/', the text comes back
    // unchanged.
    std::ranges::replace(text, '/', static_cast<char>(std::filesystem::path::preferred_separator));
    return text;
}
