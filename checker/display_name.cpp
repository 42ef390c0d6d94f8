#include "checker/display_name.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/utf8.h"

namespace {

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

int displayWidth(std::string_view text) {
    int width = 0;
    for (size_t at = 0; at < text.size();) {
        const Utf8Decoded decoded = decodeUtf8At(text, at);
        at += std::max<size_t>(decoded.length, 1);
        width += isWide(decoded.codePoint) ? 2 : 1;
    }
    return width;
}
