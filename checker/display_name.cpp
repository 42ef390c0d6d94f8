#include "checker/display_name.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

int32_t lengthOf(std::string_view text) { return static_cast<int32_t>(text.size()); }

}  // namespace

std::optional<size_t> invalidUtf8At(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (int32_t at = 0; at < lengthOf(text);) {
        const int32_t start = at;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, at, lengthOf(text), codePoint);
        if (codePoint < 0) {
            return static_cast<size_t>(start);
        }
    }
    return std::nullopt;
}

int displayWidth(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int width = 0;
    for (int32_t at = 0; at < lengthOf(text);) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes, at, lengthOf(text), codePoint);
        const auto eastAsian = static_cast<UEastAsianWidth>(u_getIntPropertyValue(codePoint, UCHAR_EAST_ASIAN_WIDTH));
        width += eastAsian == U_EA_WIDE || eastAsian == U_EA_FULLWIDTH ? 2 : 1;
    }
    return width;
}
