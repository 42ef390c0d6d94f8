/*
 * Finds the head and tail that a cut log text keeps, which the LogText formatter uses when a line
 * is written, and formats a path as UTF-8 text that is cut the same way.
 */
#include "log/log_text.h"

#include "platform/narrow_path.h"

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx, so a character can never start on it.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

KeptText keptForLog(std::string_view text) {
    if (text.size() <= kLogTextLimit) {
        return {text, 0, {}};
    }
    std::size_t headEnd = kLogTextLimit / 2;
    // Step back onto the first byte of a character so the head ends before it; if a two-byte
    // character starts at byte 511, headEnd becomes 511.
    while (headEnd > 0 && continuesCharacter(text[headEnd])) {
        --headEnd;
    }
    std::size_t tailStart = text.size() - kLogTextLimit / 2;
    // Step forward past continuation bytes so the tail starts on the first byte of a character.
    while (tailStart < text.size() && continuesCharacter(text[tailStart])) {
        ++tailStart;
    }
    return {text.substr(0, headEnd), tailStart - headEnd, text.substr(tailStart)};
}

std::string pathForLog(const std::filesystem::path& path) { return fmt::format("{}", cutForLog(narrowPath(path))); }
