#include "config/language_file.h"

#include <string>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "host/native.h"
#include "log/log_text.h"

namespace {

constexpr Native kGetGameLanguage{0xdb917da5c6835fcc, "getGameLanguage"};

// Built when the plug-in loads; two game languages share "es" and two "cn".
const std::unordered_map<int32_t, const char*> languageCodes{
    {0, "en"}, {1, "fr"}, {2, "de"}, {3, "it"},  {4, "es"},  {5, "pt"},  {6, "pl"},
    {7, "ru"}, {8, "ko"}, {9, "cn"}, {10, "ja"}, {11, "es"}, {12, "cn"},
};

}  // namespace

const char* languageCode(int32_t gameLanguage) {
    const auto found = languageCodes.find(gameLanguage);
    return found == languageCodes.end() ? "en" : found->second;
}

std::filesystem::path detectLanguageFile() {
    const char* code = languageCode(callNative<int32_t>(kGetGameLanguage));
    spdlog::info("Detected language \"{}\"", code);
    const std::filesystem::path candidate =
        std::filesystem::path("Brushwatch") / "Langs" / (std::string(code) + ".ini");
    if (std::filesystem::exists(candidate)) {
        spdlog::debug("Using language file {}", pathForLog(candidate));
        return candidate;
    }
    const std::filesystem::path fallback = candidate.parent_path() / "en.ini";
    spdlog::warn("No translation file found for language code \"{}\". Fallback to english translation with file {}",
                 code, pathForLog(fallback));
    return fallback;
}
