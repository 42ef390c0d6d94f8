/*
 * Turns an INI value into a 64-bit integer, or into the caller's fallback for anything that is not
 * wholly one number.
 */
#include "config/ini_integer.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// SimpleIni converts through a 64-byte buffer, so longer texts never were numbers.
constexpr std::size_t kMaxLength = 63;

}  // namespace

int64_t parseIniInteger(const char* text, int64_t fallback) {
    if (text == nullptr) {
        return fallback;
    }
    const std::string_view whole(text);
    if (whole.empty() || whole.size() > kMaxLength) {
        return fallback;
    }
    const bool hex = whole.starts_with("0x") || whole.starts_with("0X");
    const char* digits = hex ? text + 2 : text;
    // "0x" alone gives the fallback rather than a parse of nothing.
    if (*digits == '\0') {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(digits, &end, hex ? 16 : 10);
    // Leftover text gives the fallback, so "12a" and "-0x10" do; "-0x10" leaves "x10" after "-0".
    // Overflow (ERANGE) gives the fallback too.
    return *end == '\0' && errno != ERANGE ? static_cast<int64_t>(value) : fallback;
}
