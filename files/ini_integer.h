// Integer values of the INI documents, read the way SimpleIni reads long values
// but 64 bits wide on every build, so a file means the same on Windows, where
// long has 32 bits, as on Linux.
//
// Used for key codes in the controls section and for the saved quality filters.
#pragma once

#include <cstdint>
#include <optional>

// The number in `text`: decimal, or hexadecimal after "0x"/"0X", a leading sign
// allowed. None when `text` is null, empty, 64 characters or longer, only
// "0x", has anything left over after the number, or lies outside 64 bits.
std::optional<int64_t> readIniInteger(const char* text);

// The number in `text` as readIniInteger reads it, `fallback` when there is none.
int64_t parseIniInteger(const char* text, int64_t fallback);
