#include "checker/language_keys.h"

#include <algorithm>

#include "catalogue/catalogue_tables.h"
#include "checker/ini_scan.h"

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
        if (animalTypeCategory().contains(member.value)) {
            names.push_back(member.name);
        }
    }
    return names;
}

}  // namespace

const std::vector<const char*>& shownNames() {
    static const std::vector<const char*> names = collectShownNames();
    return names;
}

LanguageKey findLanguageKey(std::string_view key) {
    const auto same = [key](const char* name) { return sameIniName(key, name); };
    if (const auto shown = std::ranges::find_if(shownNames(), same); shown != shownNames().end()) {
        return {LanguageKeyKind::Shown, *shown};
    }
    for (const auto& member : members<AnimalType>()) {
        if (same(member.name)) {
            return {LanguageKeyKind::NotTracked, member.name};
        }
    }
    return {LanguageKeyKind::Unknown, nullptr};
}
