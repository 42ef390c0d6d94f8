#include "checker/file_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "config/silent_log.h"
#include "checker/language_check.h"
#include "checker/settings_check.h"
#include "config/ini_file.h"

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

// The bytes of the file at `path`, or the finding that says why there are none.
std::variant<std::string, Finding> readText(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return Finding{Severity::Error, 0, "this is a folder, not a file",
                       "Name the files in it, such as Brushwatch/Brushwatch.ini or Brushwatch/Langs/fr.ini."};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return unreadable(path, "it cannot be opened");
    }
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& failure) {
        return unreadable(path, failure.what());
    }
    if (in.bad()) {
        return unreadable(path, "it cannot be read to its end");
    }
    return text;
}

// The file as the plug-in loads its kind: both are UTF-8, the settings keep
// every line of a repeated key for the controls, a language file only the last.
CSimpleIniA makeDocument(FileKind kind) {
    return CSimpleIniA(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/kind == FileKind::Settings, /*a_bMultiLine=*/false);
}

}  // namespace

std::optional<FileKind> detectKind(const fs::path& path, const IniScan& scan) {
    // The sections weigh more than the keys: a LOCALE put in the settings by mistake is common.
    const bool lang = sectionLine(scan, "LANG") != 0;
    const bool controls = sectionLine(scan, "CONTROLS") != 0;
    if (lang != controls) {
        return lang ? FileKind::Language : FileKind::Settings;
    }
    const bool locale = hasKey(scan, "GENERAL", "LOCALE");
    const bool logLevel = hasKey(scan, "GENERAL", "logLevel");
    if (!lang && locale != logLevel) {
        return locale ? FileKind::Language : FileKind::Settings;
    }
    if (sameIniName(path.filename().string(), "Brushwatch.ini")) {
        return FileKind::Settings;
    }
    if (sameIniName(path.parent_path().filename().string(), "Langs")) {
        return FileKind::Language;
    }
    return std::nullopt;
}

FileCheck checkFile(const fs::path& path, std::optional<FileKind> forced) {
    const auto text = readText(path);
    if (const auto* failure = std::get_if<Finding>(&text)) {
        return {forced, {*failure}};
    }
    const IniScan scan = scanIni(std::get<std::string>(text));
    FileCheck check{forced ? forced : detectKind(path, scan), {}};
    if (!check.kind) {
        return check;
    }
    CSimpleIniA document = makeDocument(*check.kind);
    const IniFileLoad load = [&] {
        // The loader's own warning about NUL bytes becomes a finding below.
        const SilentLog quiet;
        return loadIniFile(document, path);
    }();
    if (load.status != IniFileStatus::Loaded) {
        check.findings.push_back(unreadable(path, load.reason));
        return check;
    }
    if (scan.hasNul) {
        check.findings.push_back({Severity::Error, 0,
                                  "the file holds a NUL byte, and Brushwatch ignores everything after it",
                                  "Save the file again as plain UTF-8 text."});
    }
    std::ranges::move(
        *check.kind == FileKind::Settings ? checkSettings(document, scan, path) : checkLanguage(document, scan),
        std::back_inserter(check.findings));
    std::ranges::stable_sort(check.findings, {}, &Finding::line);
    return check;
}
