// The screenshot shows what the plug-in drew, where it drew it.
#include <gtest/gtest.h>

#include "sim/screenshot.h"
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

}  // namespace
