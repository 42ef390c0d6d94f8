/*
 * Finds the section headers, and the GENERAL keys, of a scanned settings file that match no known
 * name, with case ignored as sameIniName judges it. It then turns each one into a log line.
 * unknownSettingsNames collects unknown sections first, then unknown keys, each with the nearest
 * known name as a hint. It sorts them by line at the end. messageOf formats one of them, and
 * remedy adds either the suggestion or the list of valid names.
 */
#include "config/settings_names.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/nearest_name.h"
#include "log/log_text.h"

namespace {

bool isKnown(std::string_view name, std::span<const std::string_view> known) {
    return std::ranges::any_of(known, [name](std::string_view each) { return sameIniName(each, name); });
}

// What to write instead, in the log's words.
std::string remedy(const UnknownSettingsName& unknown) {
    if (unknown.meant) {
        // A suggested section is written in brackets so it reads as the header to type.
        return unknown.kind == UnknownSettingsName::Kind::Section ? fmt::format("Did you mean [{}]?", *unknown.meant)
                                                                  : fmt::format("Did you mean {}?", *unknown.meant);
    }
    if (unknown.kind == UnknownSettingsName::Kind::Section) {
        return "The sections are [GENERAL], [CONTROLS] and [GAMEPAD].";
    }
    // Reached only when no GENERAL key was near enough to suggest; LOCALE gets its own hint
    // because it belongs in the language file.
    if (sameIniName(unknown.name, "LOCALE")) {
        return "LOCALE is read from the language file.";
    }
    return "The keys of GENERAL are logLevel, langFilePath and stateFilePath.";
}

}  // namespace

std::vector<UnknownSettingsName> unknownSettingsNames(const IniScan& scan) {
    std::vector<UnknownSettingsName> unknown;
    for (const IniSectionLine& header : scan.sections) {
        if (!isKnown(header.name, kSettingsSections)) {
            unknown.push_back({UnknownSettingsName::Kind::Section, header.name, header.line,
                               nearestName(header.name, kSettingsSections)});
        }
    }
    // Only keys under GENERAL are judged here; other sections' keys are left to their own readers.
    for (const IniEntryLine* entry : entriesOf(scan, kGeneral)) {
        if (!isKnown(entry->key, kGeneralKeys)) {
            unknown.push_back({UnknownSettingsName::Kind::GeneralKey, entry->key, entry->line,
                               nearestName(entry->key, kGeneralKeys)});
        }
    }
    // Sorting on the line alone puts the two passes into file order, and the stable sort keeps a
    // section ahead of a key on the same line.
    std::ranges::stable_sort(unknown, {}, &UnknownSettingsName::line);
    return unknown;
}

std::string messageOf(const UnknownSettingsName& unknown, const std::filesystem::path& settingsPath) {
    if (unknown.kind == UnknownSettingsName::Kind::Section) {
        return fmt::format("Unknown section [{}] on line {} of {}: Brushwatch ignores it and every line in it. {}",
                           cutForLog(unknown.name), unknown.line, pathForLog(settingsPath), remedy(unknown));
    }
    return fmt::format("Unknown key {} in the GENERAL section, on line {} of {}: Brushwatch ignores it. {}",
                       cutForLog(unknown.name), unknown.line, pathForLog(settingsPath), remedy(unknown));
}
