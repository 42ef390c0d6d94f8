/*
 * Collects, in draw order, the text of every DisplayText command in the host's display list,
 * skipping all other draw commands.
 */
#include "tests/support/drawn_texts.h"

#include <variant>

std::vector<std::string> drawnTexts(const sim::Host& host) {
    std::vector<std::string> texts;
    for (const sim::DrawCommand& command : host.displayList()) {
        if (const auto* text = std::get_if<sim::DisplayText>(&command)) {
            texts.push_back(text->text);
        }
    }
    return texts;
}
