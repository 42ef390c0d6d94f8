// The drawing calls menus and their rows make every frame, over the game's
// drawing natives.
//
// Positions are screen fractions from the left and top edges; the natives take
// centres, so these functions convert.
#pragma once

#include <string>

#include "menu/rgba.h"

// A point on screen, as screen fractions: x from the left edge, y from the top
// edge downwards. Written {.left = x, .top = y}, so the two cannot be swapped.
struct ScreenPos {
    float left;
    float top;
};

// A filled rectangle with its top-left corner at `at`.
void fillRect(ScreenPos at, float width, float height, Rgba color);
// `text` (UTF-8) with its top-left corner at `at`, in the scale and colour
// that setTextScale and setTextColor set last.
void drawText(ScreenPos at, const std::string& text);
// Scale of the next text: x then y factor.
void setTextScale(float scaleX, float scaleY);
// Colour of the next text.
void setTextColor(Rgba color);
// A texture of the dictionary "BLIPS" centred on `center`, unrotated.
void drawBlipSprite(const char* texture, ScreenPos center, float width, float height, Rgba color);
