// Pictures one frame at 1920x1080: what the plug-in asked the game to draw
// (rectangles, texts, quality icons, at their screen fractions and colours)
// over a dim landscape, with a small map of the peds and their blips in a
// corner. Used by brushwatch-sim's --screenshot and by tests.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "sim/records.h"
#include "sim/tool/map_marks.h"

namespace sim {

inline constexpr int kScreenWidth = 1920;   // pixels
inline constexpr int kScreenHeight = 1080;  // pixels

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The frame as an ARGB32 image of kScreenWidth x kScreenHeight pixels.
Surface renderScreen(const std::vector<DrawCommand>& displayList, const std::vector<MapMark>& map);

// Renders the frame and writes it as PNG; throws std::runtime_error when that fails.
void writeScreenshot(const std::vector<DrawCommand>& displayList, const std::vector<MapMark>& map,
                     const std::filesystem::path& png);

}  // namespace sim
