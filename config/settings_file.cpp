/*
 * Reads the path settings of the GENERAL section, and judges whether a state file path can be
 * written without clobbering a file the plug-in reads for something else. configuredPathText
 * strips surrounding quotes and serves both path readers. Only the state path has environment
 * references expanded; the language path is taken as written. statePathProblem runs its checks in
 * order and returns the first reason it finds. It checks the full path's length with the
 * temporary-file suffix, then a match with the settings file, the language file, the Langs folder
 * beside the settings, and each log file.
 */
#include "config/settings_file.h"

#include <string>
#include <system_error>

#include "config/log_file.h"
#include "config/expand_environment.h"
#include "config/settings_sections.h"
#include "statefile/state_file.h"
#include "platform/narrow_path.h"

namespace {

constexpr const char* kDefaultStateFile = "Brushwatch/state.ini";

// Two paths that name one existing file or folder, whatever their spelling or links.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // equivalent cannot match a path that does not exist, so a missing file never counts as the
    // same here.
    return std::filesystem::equivalent(a, b, error) && !error;
}

// Two paths that name one file, existing or not.
bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code errorA;
    std::error_code errorB;
    const std::filesystem::path placeA = std::filesystem::weakly_canonical(a, errorA);
    const std::filesystem::path placeB = std::filesystem::weakly_canonical(b, errorB);
    // weakly_canonical resolves the existing part and normalises the rest. A log copy not yet
    // written still matches a state path spelt differently, such as "logs/../x.log" against
    // "x.log".
    return sameFile(a, b) || (!errorA && !errorB && placeA == placeB);
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    // A bare file name has no parent, so "." stands for the current folder and the folder
    // comparison below still works.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::string configuredPathText(const CSimpleIniA& settings, const char* key, const char* fallback) {
    std::string text = settings.GetValue(kGeneral, key, fallback);
    // Windows paths are often copied with quotes around them; no path holds a '"'.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::optional<std::filesystem::path> configuredLanguageFile(const CSimpleIniA& settings) {
    const std::string configured = configuredPathText(settings, "langFilePath", "");
    // An empty value is treated like a missing one, so the caller's language choice applies.
    if (configured.empty()) {
        return std::nullopt;
    }
    return pathFromNarrow(configured);
}

std::filesystem::path configuredStateFile(const CSimpleIniA& settings) {
    return expandEnvironment(pathFromNarrow(configuredPathText(settings, "stateFilePath", kDefaultStateFile)));
}

std::string statePathProblem(const std::filesystem::path& stateFile, const std::filesystem::path& settingsFile,
                             const std::optional<std::filesystem::path>& languageFile,
                             const std::filesystem::path& logFile) {
    // Measured as the system sees it, with the longest name the writer gives its temporary files.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(stateFile, error);
    // When absolute fails, the path as given is measured instead.
    const std::size_t length = (error ? stateFile : full).native().size();
    // The suffix counts against the limit. A path exactly the limit minus the suffix long passes,
    // and one character more fails.
    if (length + kLongestStateSuffix > maxFilePathLength()) {
        return "is " + std::to_string(length) + " " + pathLengthUnit() + " long as a full path: with the " +
               std::to_string(kLongestStateSuffix) + " that Brushwatch's temporary files add, longer than the " +
               std::to_string(maxFilePathLength()) + " a path may have";
    }
    if (sameFile(stateFile, settingsFile)) {
        return "is the settings file";
    }
    if (languageFile && sameFile(stateFile, *languageFile)) {
        return "is the language file";
    }
    // Folders are compared, not files, so any state file inside Langs is refused whatever its
    // name. If Langs does not exist, this never matches.
    if (sameFile(folderOf(stateFile), folderOf(settingsFile) / "Langs")) {
        return "is in the folder of the language files";
    }
    for (const std::filesystem::path& log : logFiles(logFile)) {
        // samePlace rather than sameFile, so rotated copies that do not exist yet still count.
        if (samePlace(stateFile, log)) {
            return "is the log file";
        }
    }
    return {};
}
