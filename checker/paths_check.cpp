/*
 * Checks the two paths that GENERAL names. checkConfiguredPaths runs the language-file check, then
 * the state-file check, and returns their findings in that order. A relative path is resolved
 * against gameFolder, which the settings check also reaches through inGameFolder and
 * namedLanguageFile. The language file is loaded as the plug-in loads it, with logging silenced,
 * and only a load that fails gives a finding. For the state path, only %NAME% references that stay
 * unexpanded are reported.
 */
#include "checker/paths_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "files/ini_file.h"
#include "config/settings_file.h"
#include "config/settings_sections.h"
#include "config/silent_log.h"
#include "platform/environment.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

// Where the plug-in stands when it runs: the game folder.
fs::path gameFolder(const fs::path& settingsPath) {
    const fs::path folder = fs::absolute(settingsPath).parent_path();
    // The folder name is compared with sameIniName, so "Game/brushwatch/settings.ini" gives
    // "Game". Settings anywhere else resolve against the current folder instead.
    return sameIniName(narrowPath(folder.filename()), "Brushwatch") ? folder.parent_path() : fs::current_path();
}

void checkLanguageFile(const CSimpleIniA& document, const IniScan& scan, const fs::path& settingsPath,
                       std::vector<Finding>& findings) {
    const std::optional<fs::path> configured = configuredLanguageFile(document);
    if (!configured) {
        return;
    }
    const fs::path game = gameFolder(settingsPath);
    CSimpleIniA language(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false);
    // The SilentLog lives only inside the lambda, so the loader's own messages are muted for this
    // one load, and load can stay const.
    const IniFileLoad load = [&] {
        const SilentLog quiet;
        // Dereferencing is sound here: namedLanguageFile returns none only when
        // configuredLanguageFile does, and that case returned above.
        return loadIniFile(language, *namedLanguageFile(document, settingsPath));
    }();
    if (load.status == IniFileStatus::Loaded) {
        return;
    }
    // For a missing absolute path the message only says that the file is absent. For a relative
    // path it also names the game folder it was sought in. Any other failure passes on the
    // loader's own reason.
    const std::string reason = load.status == IniFileStatus::Missing
                                   ? (configured->is_absolute() ? std::string("there is no such file")
                                                                : fmt::format("there is no such file in the game "
                                                                              "folder {}",
                                                                              narrowPath(game)))
                                   : load.reason;
    findings.push_back({Severity::Error, firstKeyLine(scan, kGeneral, "langFilePath"),
                        fmt::format("the language file {} that langFilePath names cannot be loaded ({}), so "
                                    "Brushwatch stops at start-up",
                                    narrowPath(*configured), reason),
                        "Correct langFilePath (a relative path starts in the game folder), or delete the line so "
                        "that the game's language chooses the file."});
}

// The %NAME% references of `text` that the system leaves as written: no such variable is set.
std::vector<std::string> unsetVariables(const std::string& text) {
    // Percent signs pair from left to right: "a%X%b%Y%" yields %X% and %Y%. A lone trailing % ends
    // the scan.
    std::vector<std::string> unset;
    size_t position = 0;
    for (;;) {
        const size_t open = text.find('%', position);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            return unset;
        }
        const std::string reference = text.substr(open, close - open + 1);
        // A size of 2 is "%%", which names nothing. A reference counts as unset when expanding it
        // on its own returns it unchanged.
        if (reference.size() > 2 && expandEnvironmentVariables(pathFromNarrow(reference)).path == pathFromNarrow(reference)) {
            unset.push_back(reference);
        }
        // Searching resumes after the closing sign, so in "%X%Y%" the middle sign closes %X% and
        // is not reused to open %Y%.
        position = close + 1;
    }
}

void checkStateFile(const CSimpleIniA& document, const IniScan& scan, std::vector<Finding>& findings) {
    // With no stateFilePath key there is nothing to expand, so nothing is reported.
    const char* configured = document.GetValue(kGeneral, "stateFilePath", nullptr);
    if (configured == nullptr) {
        return;
    }
    // Each unset reference gives its own warning, all on the key's first line.
    for (const std::string& reference : unsetVariables(configured)) {
        findings.push_back({Severity::Warning, firstKeyLine(scan, kGeneral, "stateFilePath"),
                            fmt::format("{} in stateFilePath is not set on this computer, so Brushwatch keeps it as "
                                        "written and saves the filters to {}",
                                        reference, narrowPath(configuredStateFile(document))),
                            "Check the spelling against a variable Windows sets, such as %APPDATA%, %LOCALAPPDATA% "
                            "or %USERPROFILE%, or write the folder out."});
    }
}

}  // namespace

std::vector<Finding> checkConfiguredPaths(const CSimpleIniA& document, const IniScan& scan,
                                          const fs::path& settingsPath) {
    std::vector<Finding> findings;
    checkLanguageFile(document, scan, settingsPath, findings);
    checkStateFile(document, scan, findings);
    return findings;
}

std::optional<fs::path> namedLanguageFile(const CSimpleIniA& document, const fs::path& settingsPath) {
    const std::optional<fs::path> configured = configuredLanguageFile(document);
    if (!configured) {
        return std::nullopt;
    }
    return inGameFolder(*configured, settingsPath);
}

fs::path inGameFolder(const fs::path& configured, const fs::path& settingsPath) {
    // An absolute path is used as written. Only a relative one moves into the game folder.
    return configured.is_absolute() ? configured : gameFolder(settingsPath) / configured;
}
