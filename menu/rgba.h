// A colour as the game's drawing natives take it: red, green, blue, alpha.
//
// Menus and items keep their colours in it and hand the channels to the natives.
#pragma once

#include <cstdint>

struct Rgba {
    uint8_t r = 0;  // red, 0 to 255
    uint8_t g = 0;  // green, 0 to 255
    uint8_t b = 0;  // blue, 0 to 255
    uint8_t a = 0;  // alpha, 255 is opaque

    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};
