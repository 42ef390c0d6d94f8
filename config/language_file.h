// Choosing the language file from the game's own language.
//
// IniOptions calls it at start-up when the settings name no language file.
#pragma once

#include <cstdint>
#include <filesystem>

// The game numbers its languages from 0 to this.
inline constexpr int32_t kLastGameLanguage = 12;

// The language code for a game language ("en" for any the table lacks).
const char* languageCode(int32_t gameLanguage);

// Asks the game for its language and answers Brushwatch/Langs/<code>.ini; when
// there is no file for the code, the file of a related language (Simplified
// Chinese for Traditional) where there is one, else the English file of that
// directory. Throws std::filesystem::filesystem_error when an existence test
// itself fails.
std::filesystem::path detectLanguageFile();
