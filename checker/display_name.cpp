#include "checker/display_name.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// One code point decoded from UTF-8, or none where the bytes are no part of
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included).
struct Decoded {
    char32_t codePoint;
    size_t length;  // bytes used; 0 when malformed
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

Decoded decodeAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t lowest = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length) {
        return {0, 0};
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            return {0, 0};
        }
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) {
        return {0, 0};
    }
    return {codePoint, length};
}

struct Range {
    char32_t first;
    char32_t last;
};

// The East Asian wide (W) and full-width (F) blocks that names can use:
// Hangul jamo, CJK radicals, punctuation, kana and symbols, ideographs, Yi,
// Hangul syllables, compatibility ideographs and forms, full-width forms.
constexpr std::array kWideRanges{
    Range{0x1100, 0x115F},   Range{0x2E80, 0x303E},   Range{0x3041, 0x33FF}, Range{0x3400, 0x4DBF},
    Range{0x4E00, 0x9FFF},   Range{0xA000, 0xA4CF},   Range{0xA960, 0xA97F}, Range{0xAC00, 0xD7A3},
    Range{0xF900, 0xFAFF},   Range{0xFE10, 0xFE19},   Range{0xFE30, 0xFE6F}, Range{0xFF00, 0xFF60},
    Range{0xFFE0, 0xFFE6},   Range{0x20000, 0x2FFFD}, Range{0x30000, 0x3FFFD},
};

bool isWide(char32_t codePoint) {
    return std::ranges::any_of(kWideRanges,
                               [codePoint](Range range) { return codePoint >= range.first && codePoint <= range.last; });
}

}  // namespace

std::optional<size_t> invalidUtf8At(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        if (decoded.length == 0) {
            return at;
        }
        at += decoded.length;
    }
    return std::nullopt;
}

int displayWidth(std::string_view text) {
    int width = 0;
    for (size_t at = 0; at < text.size();) {
        const Decoded decoded = decodeAt(text, at);
        at += std::max<size_t>(decoded.length, 1);
        width += isWide(decoded.codePoint) ? 2 : 1;
    }
    return width;
}
