// The screenshot shows what the plug-in drew, where it drew it.
#include <gtest/gtest.h>

#include "sim/tool/report_writer.h"
#include "sim/tool/screenshot.h"
#include "sim/tool/text_font.h"
#include "tests/support/game_folder.h"

namespace {

sim::Rgba8 pixelAt(cairo_surface_t* surface, double xFraction, double yFraction) {
    const int x = static_cast<int>(xFraction * sim::kScreenWidth);
    const int y = static_cast<int>(yFraction * sim::kScreenHeight);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb = 0;
    std::memcpy(&argb, row + 4 * x, sizeof argb);
    return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

TEST(Screenshot, TitleBarShowsInItsColourWhereTheMenuDrawsIt) {
    GameFolder folder;
    // The title row as the menu draws it: the text first, then the bar over 0-0.3 x 0.05-0.10.
    const std::vector<sim::DrawCommand> list{
        sim::DisplayText{0.08f, 0.0611f, "BRUSHWATCH", 0.0f, 0.4f, {100, 0, 0, 255}},
        sim::DrawRect{0.15f, 0.075f, 0.3f, 0.05f, {0, 0, 0, 255}},
    };
    const std::vector<sim::MapMark> map{{.x = 10, .y = 20, .hasBlip = true, .blipName = "Deer", .blipQuality = 2}};

    const sim::Surface surface = sim::renderScreen(list, map);
    for (const double x : {0.01, 0.05, 0.29}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixelAt(surface.get(), x, 0.052), (sim::Rgba8{0, 0, 0, 255}));
        EXPECT_EQ(pixelAt(surface.get(), x, 0.098), (sim::Rgba8{0, 0, 0, 255}));
    }
    EXPECT_NE(pixelAt(surface.get(), 0.01, 0.04), (sim::Rgba8{0, 0, 0, 255}));
    EXPECT_NE(pixelAt(surface.get(), 0.31, 0.075), (sim::Rgba8{0, 0, 0, 255}));

    // The text lies above the bar although it was asked for first: some of its pixels are the title red.
    bool textVisible = false;
    for (double x = 0.08; x < 0.2 && !textVisible; x += 0.001) {
        for (double y = 0.06; y < 0.09 && !textVisible; y += 0.002) {
            const sim::Rgba8 pixel = pixelAt(surface.get(), x, y);
            textVisible = pixel.r > 60 && pixel.g == 0 && pixel.b == 0;
        }
    }
    EXPECT_TRUE(textVisible);

    sim::writeScreenshot(list, map, folder.path() / "shot.png");
    EXPECT_GT(std::filesystem::file_size(folder.path() / "shot.png"), 0u);
}

// The pixels of the screen's top left 0.3 x 0.1 with a menu row's text drawn there.
std::vector<uint32_t> rowPixels(const std::string& name) {
    const std::vector<sim::DrawCommand> list{sim::DisplayText{0.01f, 0.02f, name, 0.0f, 0.4f, {255, 255, 255, 255}}};
    const sim::Surface surface = sim::renderScreen(list, {});
    std::vector<uint32_t> pixels;
    for (double x = 0.0; x < 0.3; x += 0.0005) {
        for (double y = 0.0; y < 0.1; y += 0.001) {
            const sim::Rgba8 pixel = pixelAt(surface.get(), x, y);
            pixels.push_back(uint32_t(pixel.r) << 16 | uint32_t(pixel.g) << 8 | pixel.b);
        }
    }
    return pixels;
}

// Without a font for their script, names are drawn as the same empty boxes:
// two different names in Japanese, Korean or Chinese must come out different,
// and differ from no text at all.
TEST(Screenshot, AsianNamesAreDrawnWithGlyphsNotBoxes) {
    const struct {
        const char* script;
        const char* name;
        const char* other;
    } cases[] = {
        {"Japanese", "\xE3\x82\xA2\xE3\x83\xA1\xE3\x83\xAA\xE3\x82\xAB\xE3\x82\xAF\xE3\x83\xAD\xE3\x82\xAF\xE3\x83\x9E",  // アメリカクロクマ
         "\xE3\x82\xA2\xE3\x83\xA1\xE3\x83\xAA\xE3\x82\xAB\xE3\x82\xA2\xE3\x82\xAB\xE3\x82\xB7\xE3\x82\xAB"},  // アメリカアカシカ
        {"Korean", "\xEA\xB3\xB0", "\xEC\x83\x88"},                 // 곰, 새
        {"Chinese", "\xE7\x86\x8A", "\xE9\xB9\xBF"},                // 熊, 鹿
    };
    const std::vector<uint32_t> empty = rowPixels("");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.script);
        EXPECT_TRUE(sim::fontFor(row.name).complete) << "no installed font has the glyphs: run scripts/setup.sh";
        const std::vector<uint32_t> name = rowPixels(row.name);
        EXPECT_NE(name, empty);
        EXPECT_NE(name, rowPixels(row.other));
    }
}

// A language file saved in another encoding than UTF-8 gives names that are
// not UTF-8: the simulator draws and reports each undecodable byte as U+FFFD,
// as the game draws a character it cannot decode, instead of stopping.
TEST(Screenshot, ANameThatIsNotUtf8IsDrawnAndReportedWithReplacementCharacters) {
    const std::string latin1 = "Mammif\xE8res";
    const std::string replaced = "Mammif\xEF\xBF\xBDres";

    EXPECT_EQ(rowPixels(latin1), rowPixels(replaced));
    const std::vector<sim::MapMark> map{{.x = 10, .y = 20, .hasBlip = true, .blipName = latin1, .blipQuality = 2}};
    EXPECT_NO_THROW(sim::renderScreen({}, map));
    sim::Report report;
    report.menuChanges.push_back({1, {"BRUSHWATCH", latin1}});
    EXPECT_NE(sim::reportJson(report).find(replaced), std::string::npos);
}

}  // namespace
