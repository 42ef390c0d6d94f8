// What makes a display name fit a menu row: a width the row can show. The
// language check asks it of every name in [LANG], after text/utf8.h has
// found the name to be valid UTF-8.
#pragma once

#include <string_view>

// Widest name, in characters, that a menu row shows in full. A row is 0.3 of
// the screen wide; its text starts 0.01 in, and the arrow and the three
// quality icons take the last 4/60, leaving about 0.223 of the screen. At
// text scale 0.4 the game's font is about 0.028 of the screen height tall,
// 0.016 of the width on a 16:9 screen, and an average character about 0.44
// of that, 0.007: 0.223 / 0.007 is about 32 characters.
inline constexpr int kMaxNameWidth = 32;

// Width of well-formed UTF-8 `text` in average characters: one per code
// point, two for the East Asian wide and full-width ones (CJK ideographs,
// kana, Hangul), which the font draws about twice as wide.
int displayWidth(std::string_view text);
