/*
 * Renders one frame's display list as a screenshot image with cairo. renderScreen paints a fixed
 * landscape, then the corner map of ped marks, then rectangles and sprites in list order, and last
 * every text above them. writeScreenshot saves that surface as a PNG file. Positions arrive as
 * screen fractions and are scaled to the kScreenWidth by kScreenHeight image, and colours arrive
 * as 0-255 bytes and go to cairo as 0-1.
 */
#include "sim/screenshot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

#include "text/utf8.h"
#include "sim/text_font.h"

namespace sim {
namespace {

// Lets unique_ptr destroy the cairo context when renderScreen leaves, whether it returns or
// throws.
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Screen size as doubles, so that fraction-to-pixel products stay in floating point.
constexpr double kWidth = kScreenWidth;
constexpr double kHeight = kScreenHeight;
// Game text scale 0.4 comes out about 26 px high at 1080p.
constexpr double kFontPixelsPerScale = 65.0;

// Maps each 0-255 channel to cairo's 0-1 range, so 128 becomes about 0.5.
void setColor(cairo_t* cr, Rgba8 color) {
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is clamped to half the shorter side, so a 10 by 40 box with radius 8 gets r = 5
    // and its corner arcs meet without overlapping. new_sub_path keeps the shape from joining any
    // current point.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Corners go top right, bottom right, bottom left, top left, because angles rise clockwise
    // when cairo's y points down.
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(cr);
}

// A dark evening landscape, so that translucent menu rows read as they would in the game.
void drawLandscape(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.16, 0.19, 0.24);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.30, 0.30, 0.28);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.17, 0.22, 0.14);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.10, 0.13, 0.08);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    const struct {
        double base, amplitude, wavelength, phase, r, g, b;
    } hills[] = {{0.50, 0.06, 700, 0.0, 0.20, 0.24, 0.20}, {0.58, 0.05, 450, 1.3, 0.13, 0.19, 0.11},
                 {0.68, 0.04, 380, 2.1, 0.10, 0.15, 0.08}};
    // Each hill is a sine ridge at y = height * (base - amplitude * sin(x / wavelength + phase)),
    // sampled every 16 px and closed down to the bottom edge. Later hills are nearer and paint
    // over earlier ones.
    for (const auto& hill : hills) {
        cairo_move_to(cr, 0, kHeight);
        for (double x = 0; x <= kWidth; x += 16) {
            cairo_line_to(cr, x, kHeight * (hill.base - hill.amplitude * std::sin(x / hill.wavelength + hill.phase)));
        }
        cairo_line_to(cr, kWidth, kHeight);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, hill.r, hill.g, hill.b);
        cairo_fill(cr);
    }
    // A river winding through the foreground.
    cairo_move_to(cr, 0, kHeight * 0.86);
    cairo_curve_to(cr, kWidth * 0.3, kHeight * 0.78, kWidth * 0.6, kHeight * 0.97, kWidth, kHeight * 0.84);
    cairo_set_line_width(cr, 46);
    cairo_set_source_rgba(cr, 0.22, 0.32, 0.40, 0.85);
    cairo_stroke(cr);
    // Pines along the far ridge.
    cairo_set_source_rgb(cr, 0.07, 0.11, 0.07);
    for (int i = 0; i < 60; ++i) {
        // Tree positions and heights come from fixed multiples folded by fmod, so they spread
        // without randomness and repeat on every run, with heights from 40 to under 90 px. ground
        // repeats the second hill's formula, so the trees stand on that ridge.
        const double x = std::fmod(i * 137.0, kWidth);
        const double ground = kHeight * (0.58 - 0.05 * std::sin(x / 450 + 1.3));
        const double height = 40 + std::fmod(i * 53.0, 50);
        cairo_move_to(cr, x, ground - height);
        cairo_line_to(cr, x - height * 0.28, ground + 4);
        cairo_line_to(cr, x + height * 0.28, ground + 4);
        cairo_close_path(cr);
    }
    // All sixty triangles form one path and are filled once.
    cairo_fill(cr);
}

// Qualities 0, 1 and 2 each have their own colour, and any other value is white.
Rgba8 qualityColor(int quality) {
    switch (quality) {
        case 0: return {230, 230, 230, 255};
        case 1: return {80, 165, 215, 255};
        case 2: return {255, 245, 145, 255};
        default: return {255, 255, 255, 255};
    }
}

// The corner map: peds as dots, tracked ones ringed in their quality's colour and named.
void drawMap(cairo_t* cr, const std::vector<MapMark>& marks) {
    const double size = 340;
    const double left = kWidth - size - 24;
    const double top = kHeight - size - 24;
    // save and restore undo the clip and the font settings, so later drawing covers the whole
    // screen.
    cairo_save(cr);
    roundedRectangle(cr, left, top, size, size, 10);
    cairo_set_source_rgba(cr, 0.04, 0.06, 0.04, 0.75);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.8, 0.78, 0.65, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    // Clipping to the box keeps anything drawn past its edge from spilling onto the screen.
    cairo_clip(cr);

    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgba(cr, 0.8, 0.78, 0.65, 0.9);
    cairo_move_to(cr, left + 12, top + 22);
    cairo_show_text(cr, "MAP (blips ringed)");

    // The scale fits the farthest coordinate, at least 50 units, into 140 px from the centre (half
    // of 340 less 30) with 5% to spare. A mark at 200, for example, gives a scale of 140 / 210,
    // about 0.67 px per unit.
    float reach = 50;
    for (const MapMark& mark : marks) {
        reach = std::max({reach, std::abs(mark.x), std::abs(mark.y)});
    }
    const double scale = (size / 2 - 30) / (reach * 1.05);
    const double cx = left + size / 2;
    // The centre sits 10 px low, below the title.
    const double cy = top + size / 2 + 10;
    // The player stands at the origin.
    cairo_move_to(cr, cx, cy - 8);
    cairo_line_to(cr, cx - 6, cy + 6);
    cairo_line_to(cr, cx + 6, cy + 6);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.3, 0.25);
    cairo_fill(cr);

    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    for (const MapMark& mark : marks) {
        const double x = cx + mark.x * scale;
        const double y = cy - mark.y * scale;  // world y points north, screen y down
        if (mark.dead) {
            cairo_set_source_rgb(cr, 0.8, 0.25, 0.2);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, x - 4, y - 4);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_move_to(cr, x + 4, y - 4);
            cairo_line_to(cr, x - 4, y + 4);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, x, y, 3.5, 0, 2 * std::numbers::pi);
            if (mark.human) {
                cairo_set_source_rgb(cr, 0.45, 0.65, 0.95);
            } else {
                cairo_set_source_rgb(cr, 0.82, 0.78, 0.66);
            }
            cairo_fill(cr);
        }
        // Only marks with a blip get a ring in their quality's colour and a label, whose font
        // fontFor picks from the name.
        if (mark.hasBlip) {
            setColor(cr, qualityColor(mark.blipQuality));
            cairo_set_line_width(cr, 2);
            cairo_arc(cr, x, y, 9, 0, 2 * std::numbers::pi);
            cairo_stroke(cr);
            // Names on the right half go to the left of their mark, so they stay on the map.
            const std::string name = withReplacementCharacters(mark.blipName);
            cairo_select_font_face(cr, fontFor(name).family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_text_extents_t label;
            cairo_text_extents(cr, name.c_str(), &label);
            cairo_move_to(cr, x > cx ? x - 12 - label.x_advance : x + 12, y + 4);
            cairo_show_text(cr, name.c_str());
        }
    }
    cairo_restore(cr);
}

void drawRect(cairo_t* cr, const DrawRect& rect) {
    // Converts a centre and size in fractions to a top-left pixel box: centerX 0.5 with width 0.2
    // starts at 0.4 of the width.
    cairo_rectangle(cr, (rect.centerX - rect.width / 2) * kWidth, (rect.centerY - rect.height / 2) * kHeight,
                    rect.width * kWidth, rect.height * kHeight);
    setColor(cr, rect.color);
    cairo_fill(cr);
}

// Quality icons become small rounded pelt marks; any other sprite an outlined box.
void drawSprite(cairo_t* cr, const DrawSprite& sprite) {
    const double w = sprite.width * kWidth;
    const double h = sprite.height * kHeight;
    const double x = sprite.centerX * kWidth;
    const double y = sprite.centerY * kHeight;
    // The prefix selects the quality icon textures. The mark is 70% of the sprite, with a corner
    // radius of 40% of its width that roundedRectangle caps. The outline's alpha follows the
    // sprite's, so a fading icon fades its edge too.
    if (sprite.texture.starts_with("blip_animal_quality")) {
        const double markW = w * 0.7;
        const double markH = h * 0.7;
        roundedRectangle(cr, x - markW / 2, y - markH / 2, markW, markH, markW * 0.4);
        setColor(cr, sprite.color);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55 * sprite.color.a / 255.0);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    // Any other sprite is only stroked, 2 px wide, in the sprite's colour.
    cairo_rectangle(cr, x - w / 2, y - h / 2, w, h);
    setColor(cr, sprite.color);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Text that is not UTF-8 (a language file saved in another encoding) shows
// U+FFFD where the game's font would show a wrong character.
void drawText(cairo_t* cr, const DisplayText& text) {
    // A scale of zero or less falls back to 0.4.
    const double scale = text.scaleY > 0 ? text.scaleY : 0.4;
    const std::string shown = withReplacementCharacters(text.text);
    cairo_select_font_face(cr, fontFor(shown).family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, scale * kFontPixelsPerScale);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    // The game places a text by its top left corner; cairo by the baseline.
    cairo_move_to(cr, text.x * kWidth, text.y * kHeight + extents.ascent);
    setColor(cr, text.color);
    cairo_show_text(cr, shown.c_str());
}

}  // namespace

Surface renderScreen(const std::vector<DrawCommand>& displayList, const std::vector<MapMark>& map) {
    // The returned Surface holds the image, while the context lives only for this call.
    Surface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenWidth, kScreenHeight)};
    const Context context{cairo_create(surface.get())};
    cairo_t* cr = context.get();
    drawLandscape(cr);
    drawMap(cr, map);
    for (const DrawCommand& command : displayList) {
        // DisplayText entries are skipped here and drawn in the second pass.
        if (const auto* rect = std::get_if<DrawRect>(&command)) {
            drawRect(cr, *rect);
        } else if (const auto* sprite = std::get_if<DrawSprite>(&command)) {
            drawSprite(cr, *sprite);
        }
    }
    // The game draws texts above shapes whatever the order of the calls, and
    // the menu asks for a row's text before its background.
    for (const DrawCommand& command : displayList) {
        if (const auto* text = std::get_if<DisplayText>(&command)) {
            drawText(cr, *text);
        }
    }
    // cairo errors stick to the context, so one check after all drawing catches a failure in any
    // step.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot draw the screenshot: {}", cairo_status_to_string(cairo_status(cr))));
    }
    // Flushed so that the pixel data is complete before the caller reads or saves it.
    cairo_surface_flush(surface.get());
    return surface;
}

void writeScreenshot(const std::vector<DrawCommand>& displayList, const std::vector<MapMark>& map,
                     const std::filesystem::path& png) {
    const Surface surface = renderScreen(displayList, map);
    // A cairo failure to write the PNG becomes an exception that names the file.
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), png.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(
            fmt::format("cannot write the screenshot {}: {}", png.string(), cairo_status_to_string(status)));
    }
}

}  // namespace sim
