// UTF-8 as the language files must hold it: each code point decoded, and the
// first byte that is no part of well-formed UTF-8 found.
//
// The info loader warns about a language file that is not UTF-8; the checker
// points at the name and measures names by their code points.
#pragma once

#include <cstddef>
#include <optional>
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
