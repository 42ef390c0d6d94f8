/*
 * Parses an INI value as a signed 64-bit integer, decimal or "0x"-prefixed hexadecimal, and
 * rejects any text that strtoll does not consume whole; parseIniInteger only adds a fallback.
 */
#include "files/ini_integer.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// SimpleIni converts through a 64-byte buffer, so longer texts never were numbers.
constexpr std::size_t kMaxLength = 63;

}  // namespace

std::optional<int64_t> readIniInteger(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    const std::string_view whole(text);
    if (whole.empty() || whole.size() > kMaxLength) {
        return std::nullopt;
    }
    const bool hex = whole.starts_with("0x") || whole.starts_with("0X");
    const char* digits = hex ? text + 2 : text;
    // With "0x" alone, strtoll would read an empty string, leave end on its terminator and yield
    // 0, so it is refused first.
    if (*digits == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(digits, &end, hex ? 16 : 10);
    if (*end != '\0' || errno == ERANGE) {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}

int64_t parseIniInteger(const char* text, int64_t fallback) { return readIniInteger(text).value_or(fallback); }
