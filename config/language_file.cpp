#include "config/language_file.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "host/native.h"
#include "log/log_text.h"

namespace {

constexpr Native kGetGameLanguage{0xdb917da5c6835fcc, "getGameLanguage"};

// Built when the plug-in loads; two game languages share "es". 9 is
// Traditional Chinese and 12 Simplified Chinese.
const std::unordered_map<int32_t, const char*> languageCodes{
    {0, "en"}, {1, "fr"}, {2, "de"},       {3, "it"},  {4, "es"},  {5, "pt"},  {6, "pl"},
    {7, "ru"}, {8, "ko"}, {9, "zh-Hant"}, {10, "ja"}, {11, "es"}, {12, "cn"},
};

// A language without a file of its own reads best in a related one before
// English: a reader of Traditional Chinese reads the Simplified names.
struct RelatedLanguage {
    std::string_view code;
    const char* related;      // its code
    const char* description;  // as the log names it
};
constexpr RelatedLanguage kRelatedLanguages[]{{"zh-Hant", "cn", "Simplified Chinese"}};

const RelatedLanguage* relatedTo(std::string_view code) {
    for (const RelatedLanguage& language : kRelatedLanguages) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

std::filesystem::path languageFileOf(std::string_view code) {
    return std::filesystem::path("Brushwatch") / "Langs" / (std::string(code) + ".ini");
}

}  // namespace

const char* languageCode(int32_t gameLanguage) {
    const auto found = languageCodes.find(gameLanguage);
    return found == languageCodes.end() ? "en" : found->second;
}

std::filesystem::path detectLanguageFile() {
    const char* code = languageCode(callNative<int32_t>(kGetGameLanguage));
    spdlog::info("Detected language \"{}\"", code);
    for (;;) {
        const std::filesystem::path candidate = languageFileOf(code);
        if (std::filesystem::exists(candidate)) {
            spdlog::debug("Using language file {}", pathForLog(candidate));
            return candidate;
        }
        const RelatedLanguage* related = relatedTo(code);
        if (related == nullptr) {
            break;
        }
        spdlog::warn("No translation file found for language code \"{}\". Fallback to {} translation with file {}",
                     code, related->description, pathForLog(languageFileOf(related->related)));
        code = related->related;
    }
    const std::filesystem::path fallback = languageFileOf("en");
    spdlog::warn("No translation file found for language code \"{}\". Fallback to english translation with file {}",
                 code, pathForLog(fallback));
    return fallback;
}
