#include "checker/file_check.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "config/silent_log.h"
#include "checker/language_check.h"
#include "checker/paths_check.h"
#include "checker/placement_check.h"
#include "checker/settings_check.h"
#include "checker/state_check.h"
#include "files/ini_file.h"
#include "statefile/state_file.h"
#include "platform/narrow_path.h"

namespace fs = std::filesystem;

namespace {

bool hasKey(const IniScan& scan, std::string_view section, std::string_view key) {
    const std::vector<const IniEntryLine*> entries = entriesOf(scan, section);
    return std::ranges::any_of(entries, [key](const IniEntryLine* entry) { return sameIniName(entry->key, key); });
}

Finding unreadable(const fs::path& path, std::string_view reason) {
    std::error_code error;
    const bool missing = !fs::exists(path, error) && !error;
    return {Severity::Error, 0, missing ? "no such file" : fmt::format("the file cannot be read ({})", reason),
            "Check the path and that the file can be opened."};
}

// The text of the file at `path` as the plug-in parses it, or the finding that says why there is none.
std::variant<std::string, Finding> readText(const fs::path& path, IniFileLoad& load,
                                           NulBytes nulBytes = NulBytes::EndText) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return Finding{Severity::Error, 0, "this is a folder, not a file",
                       "Name the files in it, such as Brushwatch/Brushwatch.ini or Brushwatch/Langs/fr.ini."};
    }
    std::string text;
    // The reader's own warnings about the encoding and NUL bytes become findings below.
    const SilentLog quiet;
    load = readIniText(path, text, nulBytes);
    if (load.status != IniFileStatus::Loaded) {
        return unreadable(path, load.reason);
    }
    return text;
}

// The file as the plug-in loads its kind: the settings and language files are
// UTF-8, the settings keep every line of a repeated key for the controls, a
// language file only the last, as the state file does.
CSimpleIniA makeDocument(FileKind kind) {
    if (kind == FileKind::State) {
        return makeStateDocument();
    }
    return CSimpleIniA(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/kind == FileKind::Settings, /*a_bMultiLine=*/false);
}

// A NUL byte in the file: the end of what the settings and language readers
// read, a line end to the state file's reader, which a crash can leave it.
Finding nulFinding(FileKind kind) {
    if (kind == FileKind::State) {
        return {Severity::Note, 0, "the file holds a NUL byte, which Brushwatch reads as a line end",
                "Nothing to do: the next change in the menu writes the file without it."};
    }
    return {Severity::Error, 0, "the file holds a NUL byte, and Brushwatch ignores everything after it",
            "Save the file again as plain UTF-8 text."};
}

}  // namespace

std::optional<FileKind> detectKind(const fs::path& path, const IniScan& scan) {
    // The sections weigh more than the keys: a LOCALE put in the settings by mistake is common.
    const bool lang = sectionLine(scan, "LANG") != 0;
    const bool controls = sectionLine(scan, "CONTROLS") != 0;
    if (lang != controls) {
        return lang ? FileKind::Language : FileKind::Settings;
    }
    if (!lang && (sectionLine(scan, kCategorySection) != 0 || sectionLine(scan, kAnimalSection) != 0)) {
        return FileKind::State;
    }
    const bool locale = hasKey(scan, "GENERAL", "LOCALE");
    const bool logLevel = hasKey(scan, "GENERAL", "logLevel");
    if (!lang && locale != logLevel) {
        return locale ? FileKind::Language : FileKind::Settings;
    }
    if (sameIniName(narrowPath(path.filename()), "Brushwatch.ini")) {
        return FileKind::Settings;
    }
    if (sameIniName(narrowPath(path.parent_path().filename()), "Langs")) {
        return FileKind::Language;
    }
    if (sameIniName(narrowPath(path.filename()), "state.ini")) {
        return FileKind::State;
    }
    return std::nullopt;
}

FileCheck checkFile(const fs::path& path, std::optional<FileKind> forced) {
    IniFileLoad load{IniFileStatus::Loaded, {}};
    const auto text = readText(path, load);
    if (const auto* failure = std::get_if<Finding>(&text)) {
        return {forced, {whereTheMissingFileIs(path).value_or(*failure)}, {}};
    }
    std::string content = std::get<std::string>(text);
    IniScan scan = scanIni(content);
    FileCheck check{forced ? forced : detectKind(path, scan), {}, {}};
    if (!check.kind) {
        return check;
    }
    const bool hasNul = scan.hasNul;
    if (hasNul && *check.kind == FileKind::State) {
        // The state file's reader reads on after a NUL byte.
        const auto whole = readText(path, load, NulBytes::EndLine);
        if (const auto* all = std::get_if<std::string>(&whole)) {
            content = *all;
            scan = scanIni(content);
        }
    }
    CSimpleIniA document = makeDocument(*check.kind);
    if (!content.empty() && document.LoadData(content.data(), content.size()) < 0) {
        check.findings.push_back(unreadable(path, "its contents cannot be parsed"));
        return check;
    }
    if (load.fromUtf16) {
        check.findings.push_back({Severity::Warning, 0,
                                  "the file is saved as UTF-16 (\"Unicode\" in Notepad); Brushwatch reads it, but "
                                  "its files should be UTF-8",
                                  kSaveAsUtf8});
    }
    if (hasNul) {
        check.findings.push_back(nulFinding(*check.kind));
    }
    std::ranges::move(checkPlacement(path, *check.kind), std::back_inserter(check.findings));
    switch (*check.kind) {
        case FileKind::Settings:
            std::ranges::move(checkSettings(document, scan, path), std::back_inserter(check.findings));
            check.languageFile = namedLanguageFile(document, path);
            break;
        case FileKind::Language:
            std::ranges::move(checkLanguage(document, scan), std::back_inserter(check.findings));
            break;
        case FileKind::State:
            std::ranges::move(checkState(scan), std::back_inserter(check.findings));
            break;
    }
    std::ranges::stable_sort(check.findings, {}, &Finding::line);
    return check;
}
