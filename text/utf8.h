// UTF-8 as the language files must hold it: each code point decoded, the
// first byte that is no part of well-formed UTF-8 found, and code points
// encoded.
//
// The info loader warns about a language file that is not UTF-8; the checker
// points at the name and measures names by their code points; files saved as
// UTF-16 are turned into UTF-8 as they are read; the simulator draws what it
// cannot decode as U+FFFD.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One code point decoded from UTF-8, or none where the bytes are no part of
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included).
struct Utf8Decoded {
    char32_t codePoint;
    size_t length;  // bytes used; 0 when malformed
};

// The code point that starts at byte `at` (< text.size()) of `text`.
Utf8Decoded decodeUtf8At(std::string_view text, size_t at);

// Byte offset of the first byte that is no part of well-formed UTF-8, or none.
std::optional<size_t> invalidUtf8At(std::string_view text);

// The replacement character, U+FFFD, for what cannot be decoded.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `codePoint` (at most U+10FFFF, no surrogate) to `text` as UTF-8.
void appendUtf8(std::string& text, char32_t codePoint);

// `text` with each byte that is no part of well-formed UTF-8 replaced by
// U+FFFD, as a screen shows text it cannot decode.
std::string withReplacementCharacters(std::string_view text);
