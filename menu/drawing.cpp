/*
 * Wraps the game's drawing natives, each given by its hash and a label, for menu drawing.
 * Positions come in as top-left corners and are converted to the centres that the rectangle native
 * takes.
 */
#include "menu/drawing.h"

#include <cstdint>

#include "host/native.h"

namespace {

constexpr Native kDrawRectangle{0x405224591df02025, "drawRectangle"};
constexpr Native kCreateVarString{0xfa925ac00eb830b9, "createVarString"};
constexpr Native kDisplayText{0x16794e044c9efb58, "displayText"};
constexpr Native kSetTextScale{0xa1253a3c870b6843, "setTextScale"};
constexpr Native kSetTextColor{0x16fa5ce47f184f1e, "setTextColor"};
constexpr Native kDrawSprite{0xc9884ecade94cb34, "drawSprite"};

// The var-string kind that shows its text as it stands.
constexpr int32_t kLiteralStringKind = 10;

}  // namespace

void fillRect(ScreenPos at, float width, float height, Rgba color) {
    // The centre is the top-left corner plus half the size: a rectangle at left 0.1 with width 0.2
    // is centred at x 0.2.
    callNative(kDrawRectangle, at.left + width * 0.5f, at.top + height * 0.5f, width, height, color.r, color.g,
               color.b, color.a, 0, 0);
}

void drawText(ScreenPos at, const std::string& text) {
    // The game's text value is opaque: it goes back to the game unchanged.
    const auto gameText = callNative<uint64_t>(kCreateVarString, kLiteralStringKind, "LITERAL_STRING", text.c_str());
    callNative(kDisplayText, gameText, at.left, at.top);
}

void setTextScale(float scaleX, float scaleY) { callNative(kSetTextScale, scaleX, scaleY); }

// This colour, like the scale, applies to the next drawText call, not to any text already drawn.
void setTextColor(Rgba color) { callNative(kSetTextColor, color.r, color.g, color.b, color.a); }

void drawBlipSprite(const char* texture, ScreenPos center, float width, float height, Rgba color) {
    // The centre is passed unchanged because this native takes a centre; the 0.0f is the rotation,
    // so the sprite is drawn unrotated.
    callNative(kDrawSprite, "BLIPS", texture, center.left, center.top, width, height, 0.0f, color.r, color.g, color.b,
               color.a, 0);
}
