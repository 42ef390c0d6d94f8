/*
 * Checks a settings file. checkSettings first runs its own checks: the log level, unknown section
 * and key names, and whether the state path clashes. It then appends findings on duplicate GENERAL
 * keys, the configured paths, the controls and the gamepad, in that order. Findings point at the
 * first line of the key concerned, or at the line the scan recorded. Several checks work out where
 * the plug-in stands, through inGameFolder and namedLanguageFile from the paths check.
 */
#include "checker/settings_check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "checker/controls_check.h"
#include "checker/duplicate_keys.h"
#include "checker/gamepad_check.h"
#include "checker/paths_check.h"
#include "config/log_file.h"
#include "config/log_level.h"
#include "config/settings_file.h"
#include "config/settings_names.h"
#include "config/settings_sections.h"

namespace {

constexpr const char* kLogLevel = "logLevel";
constexpr const char* kLevelNames = "trace, debug, info, warning, error, critical or off";

// Cases, traced: no key gives a warning; "Info" lowers to info and gives a note; "DEBUG" lowers to
// a known name and gives an error; "verbose" gives an error. In each failing case the plug-in logs
// at info.
void checkLogLevel(const CSimpleIniA& document, const IniScan& scan, std::vector<Finding>& findings) {
    // With several lines the plug-in reads the first.
    const char* value = document.GetValue(kGeneral, kLogLevel, nullptr);
    // logLevelFromName is case-sensitive here: "DEBUG" fails it, while its lowered form passes
    // further down.
    if (value != nullptr && logLevelFromName(value)) {
        return;
    }
    const int line = firstKeyLine(scan, kGeneral, kLogLevel);
    if (value == nullptr) {
        findings.push_back({Severity::Warning, line, "no logLevel under [GENERAL], so Brushwatch logs at level info",
                            fmt::format("Add a line logLevel=info, or another of {}.", kLevelNames)});
        return;
    }
    // iniNameKey lowers the letter case as the level names have it.
    const std::string lower = iniNameKey(value);
    // A wrong-case "info" still lands on info, the same level as the fallback, so it is only a
    // note.
    if (lower == "info") {
        findings.push_back({Severity::Note, line,
                            fmt::format("logLevel \"{}\" is read as info: level names are lower case, and Brushwatch "
                                        "uses info for a name it does not know",
                                        value),
                            "Write logLevel=info, and the log no longer warns about it at each start."});
    } else if (logLevelFromName(lower)) {
        findings.push_back({Severity::Error, line,
                            fmt::format("logLevel \"{}\" is not written in lower case, so Brushwatch does not know it "
                                        "and logs at level info",
                                        value),
                            fmt::format("Write logLevel={}.", lower)});
    } else {
        findings.push_back({Severity::Error, line,
                            fmt::format("logLevel \"{}\" is not a level name, so Brushwatch logs at level info", value),
                            fmt::format("Use one of {}, in lower case.", kLevelNames)});
    }
}

// A near-miss suggestion comes first. Without one, a section gets the list of sections, LOCALE is
// sent to the language file, and any other key gets the list of GENERAL keys.
std::string fixFor(const UnknownSettingsName& unknown) {
    const bool section = unknown.kind == UnknownSettingsName::Kind::Section;
    if (unknown.meant) {
        return section ? fmt::format("Did you mean [{}]? Correct the header.", *unknown.meant)
                       : fmt::format("Did you mean {}? Correct the spelling.", *unknown.meant);
    }
    if (section) {
        return "The sections are [GENERAL], [CONTROLS] and [GAMEPAD]: correct the header, or delete the section.";
    }
    if (sameIniName(unknown.name, "LOCALE")) {
        return "LOCALE belongs in the language file's [GENERAL] section; delete it here.";
    }
    return "The keys are logLevel, langFilePath and stateFilePath: fix the spelling or delete the line.";
}

void checkNames(const IniScan& scan, std::vector<Finding>& findings) {
    for (const UnknownSettingsName& unknown : unknownSettingsNames(scan)) {
        // Without a CONTROLS section, the controls check reports its misspelt header as the error it is.
        if (unknown.meant == "CONTROLS" && sectionLine(scan, "CONTROLS") == 0) {
            continue;
        }
        findings.push_back({Severity::Warning, unknown.line,
                            unknown.kind == UnknownSettingsName::Kind::Section
                                ? fmt::format("unknown section [{}]; Brushwatch ignores it and every line in it",
                                              unknown.name)
                                : fmt::format("unknown key {} in [GENERAL]; Brushwatch ignores it", unknown.name),
                            fixFor(unknown)});
    }
}

// The state path is resolved as the plug-in resolves it and handed to statePathProblem along with
// the settings path, the named language file and the log file. An empty problem text means no
// finding.
void checkStatePath(const CSimpleIniA& document, const IniScan& scan, const std::filesystem::path& path,
                    std::vector<Finding>& findings) {
    const std::string problem = statePathProblem(inGameFolder(configuredStateFile(document), path), path,
                                                 namedLanguageFile(document, path), kLogFile);
    if (problem.empty()) {
        return;
    }
    findings.push_back({Severity::Error, firstKeyLine(scan, kGeneral, "stateFilePath"),
                        fmt::format("stateFilePath {}: Brushwatch neither reads nor writes it, and the filters are "
                                    "not saved",
                                    problem),
                        "Set stateFilePath to a file of its own, such as Brushwatch/state.ini."});
}

}  // namespace

std::vector<Finding> checkSettings(const CSimpleIniA& document, const IniScan& scan,
                                   const std::filesystem::path& path) {
    std::vector<Finding> findings;
    checkLogLevel(document, scan, findings);
    checkNames(scan, findings);
    checkStatePath(document, scan, path, findings);
    // KeptValue::First matches the plug-in reading the first of several GENERAL lines.
    std::ranges::move(duplicateKeys(scan, kGeneral, KeptValue::First), std::back_inserter(findings));
    std::ranges::move(checkConfiguredPaths(document, scan, path), std::back_inserter(findings));
    std::ranges::move(checkControls(document, scan), std::back_inserter(findings));
    std::ranges::move(checkGamepad(document, scan), std::back_inserter(findings));
    return findings;
}
