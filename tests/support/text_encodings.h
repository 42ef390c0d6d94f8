// Text as editors save it in the encodings players pick by mistake: UTF-16
// with its byte-order mark (Notepad's "Unicode"), and Latin-1 (the ANSI code
// page of Western Windows, for the characters the tests use).
#pragma once

#include <string>
#include <string_view>

#include "text/utf16.h"

// UTF-8 `text` as UTF-16 in `order`, byte-order mark first.
std::string savedAsUtf16(std::string_view text, Utf16Order order);

// UTF-8 `text` as Latin-1: each code point below U+0100 as its byte, any other as '?'.
std::string savedAsLatin1(std::string_view text);
