/*
 * Finds Brushwatch files placed one folder too deep or saved with an added ".txt", and words their
 * fixes. Folder names compare in lower case through iniNameKey, and file tests take error codes,
 * so a failed query reads as no file instead of throwing.
 */
#include "config/misplaced_files.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "config/ini_scan.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = ".txt";

// "Brushwatch", or the release zip's name as a folder ("Brushwatch-0.1.0",
// "Brushwatch-0.1.0 (1)"), in any letter case; not a folder of another name
// that begins so, such as a test's "brushwatch-test-1".
bool namedAfterBrushwatch(const fs::path& folder) {
    constexpr std::string_view kName = "brushwatch";
    const std::string name = iniNameKey(narrowPath(folder.filename()));
    if (!name.starts_with(kName)) {
        return false;
    }
    const std::string_view rest = std::string_view(name).substr(kName.size());
    const bool separator = !rest.empty() && (rest[0] == '-' || rest[0] == '_' || rest[0] == ' ' || rest[0] == '.');
    // "brushwatch-0.1.0" leaves "-0.1.0", a separator then a digit, so true; "brushwatch-test-1"
    // leaves "-test-1", whose 't' is no digit, so false.
    return rest.empty() || (separator && rest.size() > 1 && rest[1] >= '0' && rest[1] <= '9');
}

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

bool standsTooDeep(const fs::path& file) {
    std::error_code error;
    // An error from absolute makes the answer false; otherwise the file's folder must be
    // Brushwatch and the one above it named after Brushwatch.
    const fs::path folder = fs::absolute(file, error).parent_path();
    return !error && sameIniName(narrowPath(folder.filename()), "Brushwatch") &&
           namedAfterBrushwatch(folder.parent_path());
}

std::optional<fs::path> settingsTooDeep(const fs::path& settingsFile) {
    const fs::path brushwatchFolder = settingsFile.parent_path();
    const fs::path gameFolder = brushwatchFolder.parent_path();
    std::vector<fs::path> found;
    std::error_code error;
    // An empty game folder, as for a relative "Brushwatch/Brushwatch.ini", is listed as the
    // current directory; an iteration error ends the search with what was found so far.
    for (fs::directory_iterator entry(gameFolder.empty() ? fs::path(".") : gameFolder, error), end;
         !error && entry != end; entry.increment(error)) {
        const fs::path candidate = gameFolder / entry->path().filename() / brushwatchFolder.filename() /
                                   settingsFile.filename();
        if (namedAfterBrushwatch(entry->path()) && isFile(candidate)) {
            found.push_back(candidate);
        }
    }
    // The folders come in the system's order; the first by name is the same on every run.
    if (found.empty()) {
        return std::nullopt;
    }
    return *std::ranges::min_element(found);
}

std::optional<fs::path> textFileTwin(const fs::path& file) {
    fs::path twin = file;
    // The extension is appended, not replaced: Brushwatch.ini becomes Brushwatch.ini.txt.
    twin += kTextExtension;
    return isFile(twin) ? std::optional(twin) : std::nullopt;
}

std::optional<fs::path> nameWithoutTextExtension(const fs::path& file) {
    const std::string name = narrowPath(file.filename());
    const std::string lower = iniNameKey(name);
    // The test ignores case, but the cut keeps the name as written: "Brushwatch.INI.TXT" gives
    // "Brushwatch.INI".
    if (!lower.ends_with(".ini.txt")) {
        return std::nullopt;
    }
    return pathFromNarrow(name.substr(0, name.size() - kTextExtension.size()));
}

std::string moveUpFix() {
    return "Move it up one folder, into the game folder (where the game's .exe is), so that the settings are "
           "Brushwatch/Brushwatch.ini there.";
}

std::string renameFix(const fs::path& twin) {
    const fs::path name = twin.filename();
    // Without a ".ini.txt" ending the message names the file unchanged on both sides.
    return fmt::format("Rename {} to {} (Windows Explorer shows the \".txt\" once View > File name extensions is "
                       "ticked).",
                       narrowPath(name), narrowPath(nameWithoutTextExtension(name).value_or(name)));
}
