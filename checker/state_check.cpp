/*
 * Checks a state file from its scanned lines alone. Sections other than [CATEGORY_RARITY] and
 * [ANIMAL_RARITY] are flagged. Category keys are matched by name and animal keys by the plain
 * decimal of their type. Every filter value is checked, and then duplicate keys in both sections.
 * Names are classified through findLanguageKey, so letter case never matters. A key in the wrong
 * section, or an animal written by name or in another spelling, gets a warning whose fix rewrites
 * the line in the form the plug-in finds. Every finding raised here is a warning; the
 * duplicate-key findings come from duplicateKeys.
 */
#include "checker/state_check.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "catalogue/catalogue_tables.h"
#include "checker/duplicate_keys.h"
#include "checker/language_keys.h"
#include "files/ini_integer.h"
#include "config/nearest_name.h"
#include "statefile/state_file.h"

namespace {

// These names give the nearest-name suggestions for headers and drive the duplicate-key pass in
// checkState.
constexpr std::array<std::string_view, 2> kSections{kCategorySection, kAnimalSection};
constexpr const char* kFilterFix =
    "Write a filter from 0 to 8: 0 none, 1 poor, 2 good, 4 perfect, or their sum for several, such as 7 for all "
    "three; 8, for a category, no setting of its own.";

// The main categories' and categories' names, for the one a misspelt key means.
const std::vector<std::string_view>& categoryNames() {
    // Built on first use and then kept: main categories first, then categories, in declaration
    // order.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const auto& member : members<MainCategory>()) {
            all.emplace_back(member.name);
        }
        for (const auto& member : members<Category>()) {
            all.emplace_back(member.name);
        }
        return all;
    }();
    return names;
}

bool isCategoryName(const LanguageKey& key) {
    // Only shown names with the CA_ prefix count. Every other shown name is left to animalNamed.
    return key.kind == LanguageKeyKind::Shown && std::string_view(key.name).starts_with("CA_");
}

// The tracked animal type named `key` (letter case ignored), as the language files name it.
std::optional<AnimalType> animalNamed(std::string_view key) {
    const LanguageKey found = findLanguageKey(key);
    // Categories are excluded first. fromName then yields none for any shown name that is not an
    // AnimalType.
    if (found.kind != LanguageKeyKind::Shown || isCategoryName(found)) {
        return std::nullopt;
    }
    return fromName<AnimalType>(found.name);
}

// The tracked animal type whose number `key` is, written as the plug-in writes it or not.
std::optional<AnimalType> animalNumbered(std::string_view key) {
    const std::optional<int64_t> number = readIniInteger(std::string(key).c_str());
    // The range takes both signed and unsigned spellings of a 32-bit value: -1 and 4294967295 both
    // become 0xFFFFFFFF.
    if (!number || *number < INT32_MIN || *number > UINT32_MAX) {
        return std::nullopt;
    }
    const auto type = static_cast<AnimalType>(static_cast<uint32_t>(*number));
    // Only a type that has a category counts, so the numbers of untracked types fall through to
    // the later cases.
    return animalTypeCategory().contains(type) ? std::optional(type) : std::nullopt;
}

std::string numberOf(AnimalType type) { return std::to_string(toValue(type)); }

void checkSections(const IniScan& scan, std::vector<Finding>& findings) {
    for (const IniSectionLine& section : scan.sections) {
        // sameIniName makes the known headers match in any letter case.
        if (sameIniName(section.name, kCategorySection) || sameIniName(section.name, kAnimalSection)) {
            continue;
        }
        const std::optional<std::string_view> meant = nearestName(section.name, kSections);
        findings.push_back({Severity::Warning, section.line,
                            fmt::format("unknown section [{}]; Brushwatch ignores every line in it", section.name),
                            meant ? fmt::format("Did you mean [{}]? Correct the header.", *meant)
                                  : "The sections are [CATEGORY_RARITY] and [ANIMAL_RARITY]."});
    }
}

// A filter that the plug-in reads other than as written.
void checkFilter(const IniEntryLine& entry, int64_t fallback, std::vector<Finding>& findings) {
    const std::optional<int64_t> number = readIniInteger(entry.value.c_str());
    // An unreadable value is replaced by the section's default, and the plug-in writes that
    // default back at its next start.
    if (!number) {
        findings.push_back({Severity::Warning, entry.line,
                            fmt::format("\"{}\" is not a number, so Brushwatch takes the default {} for {} and "
                                        "writes that here at the next start",
                                        entry.value, fallback, entry.key),
                            kFilterFix});
    } else if (*number < 0 || *number > QualityFilter::kUnset) {
        findings.push_back({Severity::Warning, entry.line,
                            fmt::format("{} is not a filter from 0 to 8, so Brushwatch reads {} as {}", entry.value,
                                        entry.key, QualityFilter(*number).value()),
                            kFilterFix});
    }
}

void checkCategories(const IniScan& scan, std::vector<Finding>& findings) {
    for (const IniEntryLine* entry : entriesOf(scan, kCategorySection)) {
        // The order matters: a category name is checked as a filter, an animal name gets its
        // number for [ANIMAL_RARITY], and anything else gets the nearest category or main-category
        // name.
        if (isCategoryName(findLanguageKey(entry->key))) {
            checkFilter(*entry, kCategoryFilterDefault, findings);
        } else if (const std::optional<AnimalType> animal = animalNamed(entry->key)) {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is an animal, so Brushwatch ignores it among the categories",
                                            entry->key),
                                fmt::format("Write it under [{}] by its number: {}={}.", kAnimalSection,
                                            numberOf(*animal), entry->value)});
        } else {
            const std::optional<std::string_view> meant = nearestName(entry->key, categoryNames());
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is not a category, so Brushwatch ignores the line", entry->key),
                                meant ? fmt::format("Did you mean {}? Correct the spelling.", *meant)
                                      : "The keys here are the category names of en.ini, such as CA_BEAR."});
        }
    }
}

void checkAnimals(const IniScan& scan, std::vector<Finding>& findings) {
    for (const IniEntryLine* entry : entriesOf(scan, kAnimalSection)) {
        // Both lookups are made up front. The number is tested first, so a key that reads as a
        // tracked number is never judged as a name.
        const std::optional<AnimalType> numbered = animalNumbered(entry->key);
        const std::optional<AnimalType> named = animalNamed(entry->key);
        // numberOf gives the plain decimal form. A key that reaches the same type through another
        // spelling accepted by readIniInteger, such as -1, fails this test and gets the rewrite
        // below.
        if (numbered && numberOf(*numbered) == entry->key) {
            checkFilter(*entry, kAnimalFilterDefault, findings);
        } else if (numbered) {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is the number of {} written otherwise than in plain decimal, so "
                                            "Brushwatch does not find it and ignores the line",
                                            entry->key, nameOf<AnimalType>(toValue(*numbered))),
                                fmt::format("Write {}={}.", numberOf(*numbered), entry->value)});
        } else if (named) {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is written by name, but Brushwatch finds an animal here only by its "
                                            "number, so it ignores the line",
                                            entry->key),
                                fmt::format("Write {}={}.", numberOf(*named), entry->value)});
        } else if (isCategoryName(findLanguageKey(entry->key))) {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is a category, so Brushwatch ignores it among the animals", entry->key),
                                fmt::format("Write it under [{}].", kCategorySection)});
        } else {
            findings.push_back({Severity::Warning, entry->line,
                                fmt::format("{} is the number of no animal Brushwatch tracks, so it ignores the line",
                                            entry->key),
                                "Check the number against the lines Brushwatch wrote, or delete the line."});
        }
    }
}

}  // namespace

std::vector<Finding> checkState(const IniScan& scan) {
    std::vector<Finding> findings;
    checkSections(scan, findings);
    checkCategories(scan, findings);
    checkAnimals(scan, findings);
    // KeptValue::Last here differs from the First used for the settings' GENERAL section.
    for (const std::string_view section : kSections) {
        std::ranges::move(duplicateKeys(scan, section, KeptValue::Last), std::back_inserter(findings));
    }
    return findings;
}
