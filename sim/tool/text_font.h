// Which installed font the screenshot draws a text in. cairo's simple text
// calls use one font for a whole text and show boxes for the characters it
// lacks, so a Japanese, Korean or Chinese name needs a font chosen for its
// characters; fontconfig finds one. Used by the screenshot, and by
// brushwatch-sim to warn when no installed font has the glyphs.
#pragma once

#include <string>
#include <string_view>

namespace sim {

struct TextFont {
    std::string family;     // what to hand cairo_select_font_face
    bool complete = false;  // the font has a glyph for every character of the text
};

// "Sans" for plain ASCII; otherwise the sans-serif font that fontconfig finds
// for the text's characters.
TextFont fontFor(std::string_view text);

}  // namespace sim
