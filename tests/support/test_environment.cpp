#include "tests/support/test_environment.h"

#include <algorithm>
#include <cstdlib>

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

std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string withNativeSeparators(std::string text) {
    std::ranges::replace(text, '/', static_cast<char>(std::filesystem::path::preferred_separator));
    return text;
}
