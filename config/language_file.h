// Choosing the language file from the game's own language.
//
// IniOptions calls it at start-up when the settings name no language file.
#pragma once

#include <cstdint>
#include <filesystem>

// The language code for a game language ("en" for any the table lacks).
const char* languageCode(int32_t gameLanguage);

// Asks the game for its language and answers Brushwatch/Langs/<code>.ini, or the
// English file of that directory when there is no file for the code. Throws
// std::filesystem::filesystem_error when the existence test itself fails.
std::filesystem::path detectLanguageFile();
