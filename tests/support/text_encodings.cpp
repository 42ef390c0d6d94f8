/*
 * Re-encodes UTF-8 test text by decoding it one code point at a time. Each code point is then
 * written either as UTF-16 units in the chosen byte order, after a byte-order mark, or as one
 * Latin-1 byte, with '?' for anything above U+00FF.
 */
#include "tests/support/text_encodings.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

// The code points of well-formed UTF-8 `text`, one at a time.
template <class Each>
void forEachCodePoint(std::string_view text, Each each) {
    for (size_t at = 0; at < text.size();) {
        const Utf8Decoded decoded = decodeUtf8At(text, at);
        // A decoded length of 0 still advances one byte, so the loop always ends.
        at += std::max<size_t>(decoded.length, 1);
        each(decoded.codePoint);
    }
}

}  // namespace

std::string savedAsUtf16(std::string_view text, Utf16Order order) {
    std::string saved;
    const auto unit = [&](char32_t value) {
        const char high = static_cast<char>(value >> 8);
        const char low = static_cast<char>(value & 0xFF);
        saved += order == Utf16Order::LittleEndian ? std::string{low, high} : std::string{high, low};
    };
    unit(0xFEFF);
    forEachCodePoint(text, [&](char32_t codePoint) {
        if (codePoint < 0x10000) {
            unit(codePoint);
        } else {
            // Code points above U+FFFF become a surrogate pair. For U+1F600, subtracting 0x10000
            // gives 0xF600, which yields 0xD83D and then 0xDE00.
            unit(0xD800 + ((codePoint - 0x10000) >> 10));
            unit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        }
    });
    return saved;
}

std::string savedAsLatin1(std::string_view text) {
    std::string saved;
    forEachCodePoint(text, [&](char32_t codePoint) { saved += codePoint < 0x100 ? static_cast<char>(codePoint) : '?'; });
    return saved;
}
