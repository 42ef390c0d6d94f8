// The root menu's order for a language file: the five main categories' names
// sorted by the collation of the file's LOCALE, as the plug-in sorts them.
//
// brushwatch-check --print-root-order prints it for translators.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RootOrder {
    std::string locale;              // LOCALE as the plug-in reads it ("en" when missing)
    std::vector<std::string> names;  // display names, top row first
};

// None when the file cannot be loaded.
std::optional<RootOrder> rootOrder(const std::filesystem::path& languageFile);
