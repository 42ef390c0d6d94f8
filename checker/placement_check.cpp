#include "checker/placement_check.h"

#include <system_error>

#include <fmt/format.h>

#include "config/misplaced_files.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotepadAddedText = "Notepad added \".txt\" to its name";

}  // namespace

std::optional<Finding> whereTheMissingFileIs(const fs::path& path) {
    std::error_code error;
    // If exists fails with an error, whether the file is there is unknown, so no place is guessed.
    if (fs::exists(path, error) || error) {
        return std::nullopt;
    }
    // The twin is tried before the folder depth, and the first match wins.
    if (const std::optional<fs::path> twin = textFileTwin(path)) {
        return Finding{Severity::Error, 0,
                       fmt::format("no such file, but {} is there: {}, and Brushwatch reads only {}",
                                   narrowPath(twin->filename()), kNotepadAddedText, narrowPath(path.filename())),
                       renameFix(*twin)};
    }
    if (const std::optional<fs::path> tooDeep = settingsTooDeep(path)) {
        return Finding{Severity::Error, 0,
                       fmt::format("no such file, but Brushwatch's folder is one folder too deep, at {}",
                                   narrowPath(tooDeep->parent_path())),
                       moveUpFix()};
    }
    return std::nullopt;
}

std::vector<Finding> checkPlacement(const fs::path& path, FileKind kind) {
    std::vector<Finding> findings;
    // This fires when the file's own name carries the added ".txt", so the plug-in never opens it.
    if (nameWithoutTextExtension(path)) {
        findings.push_back(
            {Severity::Error, 0, fmt::format("Brushwatch does not read this file: {}", kNotepadAddedText),
             renameFix(path)});
    }
    if (const std::optional<fs::path> twin = textFileTwin(path)) {
        findings.push_back({Severity::Warning, 0,
                            fmt::format("{} beside this file is not read: {}", narrowPath(twin->filename()),
                                        kNotepadAddedText),
                            fmt::format("If your changes are in it, delete this file first. {}", renameFix(*twin))});
    }
    // Only a settings file's folder is judged by depth.
    if (kind == FileKind::Settings && standsTooDeep(path)) {
        // The error_code overload keeps a path that cannot be made absolute from throwing.
        std::error_code error;
        const fs::path folder = fs::absolute(path, error).parent_path();
        findings.push_back({Severity::Error, 0,
                            fmt::format("this Brushwatch folder is one folder too deep, inside the folder {}: the "
                                        "plug-in does not look for it there, so it finds no settings and does not "
                                        "start",
                                        narrowPath(folder.parent_path().filename())),
                            moveUpFix()});
    }
    return findings;
}
