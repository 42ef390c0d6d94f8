/*
 * Builds, once per process, the list of names the menu shows and a table from each catalogue name,
 * lowered by iniNameKey, to its kind. collectKeys enters every shown name as Shown before its
 * AnimalType loop runs. Because try_emplace keeps the first entry for a key, a tracked type stays
 * Shown and only the types without a category become NotTracked. findLanguageKey lowers the
 * queried key the same way, so letter case never decides a match.
 */
#include "checker/language_keys.h"

#include <string>
#include <unordered_map>

#include "catalogue/catalogue_tables.h"
#include "config/ini_scan.h"

namespace {

std::vector<const char*> collectShownNames() {
    std::vector<const char*> names;
    for (const auto& member : members<MainCategory>()) {
        names.push_back(member.name);
    }
    for (const auto& member : members<Category>()) {
        names.push_back(member.name);
    }
    for (const auto& member : members<AnimalType>()) {
        // Only types with a category appear in the menu; the rest are left for collectKeys to mark
        // NotTracked.
        if (animalTypeCategory().contains(member.value)) {
            names.push_back(member.name);
        }
    }
    return names;
}

// Every catalogue name by its lower-case form: a file has tens of thousands of keys at most, each looked up once.
std::unordered_map<std::string, LanguageKey> collectKeys() {
    std::unordered_map<std::string, LanguageKey> keys;
    for (const char* name : shownNames()) {
        keys.try_emplace(iniNameKey(name), LanguageKey{LanguageKeyKind::Shown, name});
    }
    for (const auto& member : members<AnimalType>()) {
        keys.try_emplace(iniNameKey(member.name), LanguageKey{LanguageKeyKind::NotTracked, member.name});
    }
    return keys;
}

}  // namespace

const std::vector<const char*>& shownNames() {
    static const std::vector<const char*> names = collectShownNames();
    return names;
}

LanguageKey findLanguageKey(std::string_view key) {
    static const std::unordered_map<std::string, LanguageKey> keys = collectKeys();
    const auto found = keys.find(iniNameKey(key));
    // A miss gives Unknown with a null name, which callers must not read as a string.
    return found == keys.end() ? LanguageKey{LanguageKeyKind::Unknown, nullptr} : found->second;
}
