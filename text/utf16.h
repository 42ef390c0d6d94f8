// Text saved as UTF-16, as Windows Notepad saves a file when "Unicode" is
// chosen: told by its byte-order mark and turned into the UTF-8 that the
// plug-in's files hold.
//
// The INI file loader converts such a file before it parses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Utf16Order { LittleEndian, BigEndian };

// The byte order that the mark at the start of `bytes` gives (FF FE: little
// endian, FE FF: big endian); none when `bytes` does not start with one.
std::optional<Utf16Order> utf16ByteOrderMark(std::string_view bytes);

// `bytes`, UTF-16 in `order` after its two-byte mark, as UTF-8 without a mark.
// What is no part of well-formed UTF-16 (a lone surrogate, an odd last byte)
// becomes U+FFFD.
std::string utf8FromUtf16(std::string_view bytes, Utf16Order order);
