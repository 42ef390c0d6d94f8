// The keys a language file's [LANG] section may hold: one per name the menu
// shows, taken from the catalogue.
//
// The language check looks every key up here and lists the missing ones.
#pragma once

#include <string_view>
#include <vector>

enum class LanguageKeyKind {
    Shown,       // a main category, category or tracked animal type: its name appears in the menu
    NotTracked,  // an animal type without a category (the _MPLEGENDARY_ ones): never shown
    Unknown      // no catalogue name
};

struct LanguageKey {
    LanguageKeyKind kind;
    const char* name;  // the catalogue's spelling; null for an unknown key
};

// `key` looked up as the plug-in looks it up: letter case ignored.
LanguageKey findLanguageKey(std::string_view key);

// Every shown name: main categories, categories, then tracked animal types,
// each in declaration order.
const std::vector<const char*>& shownNames();
