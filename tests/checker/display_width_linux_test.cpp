// The checker measures names without ICU, so that it runs on a Windows without
// it; here, where ICU is linked, its East Asian widths must agree with ICU's
// on every character the shipped language files use.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "checker/display_name.h"

namespace {

namespace fs = std::filesystem;

int icuWidth(UChar32 codePoint) {
    const auto width = static_cast<UEastAsianWidth>(u_getIntPropertyValue(codePoint, UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

TEST(DisplayWidth, AgreesWithIcuOnEveryCharacterOfTheShippedFiles) {
    std::set<UChar32> used;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(BW_DATA_DIR) / "Langs")) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        for (int32_t at = 0; at < static_cast<int32_t>(text.size());) {
            UChar32 codePoint = 0;
            U8_NEXT(bytes, at, static_cast<int32_t>(text.size()), codePoint);
            ASSERT_GE(codePoint, 0) << file.path();
            used.insert(codePoint);
        }
    }
    ASSERT_GT(used.size(), 500u) << "the CJK files alone use more";
    for (const UChar32 codePoint : used) {
        std::string utf8(4, '\0');
        int32_t length = 0;
        U8_APPEND_UNSAFE(reinterpret_cast<uint8_t*>(utf8.data()), length, codePoint);
        utf8.resize(static_cast<size_t>(length));
        EXPECT_EQ(displayWidth(utf8), icuWidth(codePoint)) << "U+" << std::hex << codePoint;
    }
}

}  // namespace
