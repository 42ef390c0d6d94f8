/*
 * Chooses a font family for a piece of text and says whether that family covers all its
 * characters. findFont decodes the UTF-8 into a fontconfig character set. Text made only of
 * single-byte characters gets the plain family at once; other text is matched against sans-serif
 * with that set. fontFor caches each answer under a mutex, keyed by the exact text.
 */
#include "sim/text_font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "text/utf8.h"

namespace sim {
namespace {

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

constexpr const char* kPlainFamily = "Sans";

TextFont findFont(std::string_view text) {
    const CharSet characters{FcCharSetCreate()};
    bool plain = true;
    for (size_t at = 0; at < text.size();) {
        const Utf8Decoded decoded = decodeUtf8At(text, at);
        // Advancing by at least one byte keeps the loop moving even when decoded.length is 0.
        at += std::max<size_t>(decoded.length, 1);
        plain = plain && decoded.length == 1;
        FcCharSetAddChar(characters.get(), decoded.codePoint);
    }
    if (plain) {
        return {kPlainFamily, true};
    }
    const Pattern pattern{FcPatternCreate()};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match{FcFontMatch(nullptr, pattern.get(), &result)};
    FcChar8* family = nullptr;
    FcCharSet* covered = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
        // With no match, or a match without a family name, the plain family is used and marked as
        // not covering the text.
        return {kPlainFamily, false};
    }
    // False when the match lists no character set, or when any character of the text is missing
    // from it.
    const bool complete = FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &covered) == FcResultMatch &&
                          FcCharSetIsSubset(characters.get(), covered);
    return {reinterpret_cast<const char*>(family), complete};
}

}  // namespace

TextFont fontFor(std::string_view text) {
    // A screenshot draws the same names again and again.
    static std::mutex mutex;
    static std::map<std::string, TextFont, std::less<>> found;
    const std::lock_guard lock(mutex);
    if (const auto cached = found.find(text); cached != found.end()) {
        return cached->second;
    }
    // The lookup runs under the lock, so two threads asking for the same new text do not both
    // query fontconfig.
    return found.emplace(std::string(text), findFont(text)).first->second;
}

}  // namespace sim
