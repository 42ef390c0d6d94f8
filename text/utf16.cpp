/*
 * Converts UTF-16 bytes into UTF-8 text. The byte-order mark is read from the first two bytes, and
 * each byte pair after it becomes one code unit in that order. Valid surrogate pairs are joined,
 * and anything undecodable becomes U+FFFD.
 */
#include "text/utf16.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

constexpr size_t kMarkBytes = 2;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::optional<Utf16Order> utf16ByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16Order::LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16Order::BigEndian;
    }
    return std::nullopt;
}

std::string utf8FromUtf16(std::string_view bytes, Utf16Order order) {
    // min keeps input shorter than the mark from being cut past its end; it yields empty text.
    bytes.remove_prefix(std::min(kMarkBytes, bytes.size()));
    const size_t units = bytes.size() / 2;
    const auto unitAt = [&](size_t index) {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        // For example, the bytes 41 00 read little endian give unit 0x0041.
        return static_cast<char32_t>(order == Utf16Order::LittleEndian ? second << 8 | first : first << 8 | second);
    };
    std::string text;
    text.reserve(bytes.size());
    for (size_t index = 0; index < units; ++index) {
        const char32_t unit = unitAt(index);
        if (isHighSurrogate(unit) && index + 1 < units && isLowSurrogate(unitAt(index + 1))) {
            // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(index + 1) - 0xDC00));
            ++index;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(text, kReplacementCharacter);
        } else {
            appendUtf8(text, unit);
        }
    }
    // Integer division dropped the odd last byte; it becomes one U+FFFD.
    if (bytes.size() % 2 != 0) {
        appendUtf8(text, kReplacementCharacter);
    }
    return text;
}
