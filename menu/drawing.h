// The drawing calls menus and their rows make every frame, over the game's
// drawing natives.
//
// Positions are screen fractions from the left and top edges; the natives take
// centres, so these functions convert.
#pragma once

#include <string>

#include "menu/rgba.h"

// A filled rectangle with its top-left corner at (left, top).
void fillRect(float left, float top, float width, float height, Rgba color);
// `text` (UTF-8) with its top-left corner at (left, top), in the scale and
// colour that setTextScale and setTextColor set last.
void drawText(float left, float top, const std::string& text);
// Scale of the next text: x then y factor.
void setTextScale(float scaleX, float scaleY);
// Colour of the next text.
void setTextColor(Rgba color);
// A texture of the dictionary "BLIPS" centred on (centerX, centerY), unrotated.
void drawBlipSprite(const char* texture, float centerX, float centerY, float width, float height, Rgba color);
