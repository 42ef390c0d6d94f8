/*
 * Decodes, checks and encodes UTF-8. decodeUtf8At reads one code point and reports length 0 for
 * anything malformed. invalidUtf8At and withReplacementCharacters walk text with it, and
 * appendUtf8 writes code points back out.
 */
#include "text/utf8.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Decoded decodeUtf8At(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    size_t length = 0;
    char32_t lowest = 0;
    char32_t codePoint = 0;
    // The lead byte's high bits give the sequence length and the smallest code point that length
    // may encode; its low bits start the value.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the text is malformed.
    if (text.size() - at < length) {
        return {0, 0};
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            return {0, 0};
        }
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // Rejects overlong forms, such as C0 80 decoding to 0, which is below 0x80.
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) {
        return {0, 0};
    }
    return {codePoint, length};
}

std::optional<size_t> invalidUtf8At(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Utf8Decoded decoded = decodeUtf8At(text, at);
        if (decoded.length == 0) {
            return at;
        }
        at += decoded.length;
    }
    return std::nullopt;
}

void appendUtf8(std::string& text, char32_t codePoint) {
    // Relies on the caller's promise of at most U+10FFFF and no surrogate; nothing here checks it.
    const auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | codePoint >> 6);
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | codePoint >> 12);
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | codePoint >> 18);
        byte(0x80 | (codePoint >> 12 & 0x3F));
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

std::string withReplacementCharacters(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Utf8Decoded decoded = decodeUtf8At(text, at);
        if (decoded.length == 0) {
            // Only one byte is skipped before decoding resumes. For example, E2 82 41 becomes
            // U+FFFD U+FFFD "A": E2 fails on 41, and 82 is no lead byte.
            appendUtf8(shown, kReplacementCharacter);
            ++at;
        } else {
            shown.append(text.substr(at, decoded.length));
            at += decoded.length;
        }
    }
    return shown;
}
