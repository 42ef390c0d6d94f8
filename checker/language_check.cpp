/*
 * Checks a language file in four passes that all append to one list: the LOCALE of [GENERAL] as
 * ICU judges it, names the menu needs but [LANG] lacks, each [LANG] line by the kind of key it
 * holds, and keys written twice in either section. The CSimpleIniA document answers what the
 * plug-in will read, and it keeps a repeated key's last value. The scan supplies line numbers, so
 * findings about a kept value point at the last of the repeated lines.
 */
#include "checker/language_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "checker/display_name.h"
#include "checker/duplicate_keys.h"
#include "checker/language_keys.h"
#include "checker/locale_name.h"
#include "config/settings_sections.h"
#include "config/trailing_comment.h"
#include "text/utf8.h"

namespace {

constexpr const char* kLang = "LANG";
constexpr const char* kLocale = "LOCALE";

// The line of the entry the document keeps for `key` in `section`: the last one.
int keptLine(const IniScan& scan, const char* section, const char* key) {
    // Searching from the end matches the document's rule that the last value wins. The result is
    // 0, a whole-file finding, when the section has no such key.
    const std::vector<const IniEntryLine*> entries = entriesOf(scan, section);
    const auto kept = std::ranges::find_if(entries.rbegin(), entries.rend(),
                                           [key](const IniEntryLine* entry) { return sameIniName(entry->key, key); });
    return kept == entries.rend() ? 0 : (*kept)->line;
}

void checkLocale(const CSimpleIniA& document, const IniScan& scan, std::vector<Finding>& findings) {
    // The nullptr default tells a missing key apart from an empty one: "LOCALE=" yields "" and
    // goes on to the ICU test.
    const char* locale = document.GetValue(kGeneral, kLocale, nullptr);
    if (locale == nullptr) {
        findings.push_back({Severity::Error, sectionLine(scan, kGeneral),
                            "no LOCALE under [GENERAL], so the menus are sorted by the rules of English (en)",
                            "Add a line LOCALE=<ICU locale name> under [GENERAL], such as LOCALE=fr."});
    } else if (const std::optional<bool> known = icuCollatesFor(locale); !known) {
        // No value from icuCollatesFor means ICU could not be asked at all, which is only a note.
        // A false value means ICU answered that it has no rules. A true value adds nothing.
        findings.push_back({Severity::Note, keptLine(scan, kGeneral, kLocale),
                            fmt::format("LOCALE \"{}\" not checked: this system has no ICU to ask", locale),
                            "Windows 10 1903 and later have it; the plug-in sorts by byte order without it."});
    } else if (!*known) {
        findings.push_back({Severity::Error, keptLine(scan, kGeneral, kLocale),
                            fmt::format("ICU has no sorting rules for LOCALE \"{}\" and would sort the menus by "
                                        "its generic order",
                                        locale),
                            "Use an ICU locale name such as en, fr, de, pt_BR or zh."});
    }
}

// The first name that is not UTF-8: an editor saved the whole file in
// another encoding, so one finding says it for all such names.
struct FirstBrokenName {
    // Stays 0 and nullptr until the first name that fails UTF-8 decoding; later broken names leave
    // it unchanged.
    int line = 0;
    const char* name = nullptr;
};

void checkName(const IniEntryLine& entry, const char* name, FirstBrokenName& broken, std::vector<Finding>& findings) {
    // The branches are exclusive and tested in this order, so a name that is not UTF-8 is never
    // also measured or searched for a comment, and each entry yields at most one finding.
    if (invalidUtf8At(entry.value)) {
        if (broken.name == nullptr) {
            broken = {entry.line, name};
        }
    } else if (entry.value.empty()) {
        // An empty value is valid UTF-8, so it reaches this branch rather than the first one.
        findings.push_back({Severity::Error, entry.line,
                            fmt::format("the name of {} is empty, so its menu row and map blips show no text", name),
                            "Write the name after the '='."});
    } else if (const auto comment = trailingCommentAt(entry.value)) {
        // trailingCommentAt gives the offset where the comment-like text starts, and substr quotes
        // everything from there to the end.
        findings.push_back({Severity::Warning, entry.line,
                            fmt::format("the name of {} holds \"{}\", which looks like a comment but is shown as "
                                        "part of the name",
                                        name, entry.value.substr(*comment)),
                            "Put comments on a line of their own."});
    } else if (const int width = displayWidth(entry.value); width > kMaxNameWidth) {
        // Twenty kana measure 40 and are reported. Thirty-two plain letters measure exactly 32 and
        // pass, because only widths above kMaxNameWidth warn.
        findings.push_back(
            {Severity::Warning, entry.line,
             fmt::format("the name of {} is {} characters wide (wide Asian characters count twice); a menu row "
                         "shows about {} before the text runs under the quality icons",
                         name, width, kMaxNameWidth),
             "Shorten it."});
    }
}

void checkLangEntries(const IniScan& scan, std::vector<Finding>& findings) {
    FirstBrokenName broken;
    for (const IniEntryLine* entry : entriesOf(scan, kLang)) {
        // The key's kind decides the check: shown keys have their name checked, untracked animals
        // get a note, and unknown keys get a warning.
        const LanguageKey key = findLanguageKey(entry->key);
        switch (key.kind) {
            case LanguageKeyKind::Shown:
                checkName(*entry, key.name, broken, findings);
                break;
            case LanguageKeyKind::NotTracked:
                findings.push_back(
                    {Severity::Note, entry->line,
                     fmt::format("{} is an animal Brushwatch does not track, so this name is never shown", key.name),
                     "The line does no harm; keep it or delete it."});
                break;
            case LanguageKeyKind::Unknown:
                findings.push_back(
                    {Severity::Warning, entry->line,
                     fmt::format("unknown key {} in [LANG]; Brushwatch has no category or animal of that "
                                 "name and ignores the line",
                                 entry->key),
                     "Check the spelling against en.ini, or delete the line."});
                break;
        }
    }
    // One error for the whole file, placed on the first broken name, because an editor's encoding
    // affects every name at once.
    if (broken.name != nullptr) {
        findings.push_back({Severity::Error, broken.line,
                            fmt::format("the file is not UTF-8, so names with letters beyond plain English show "
                                        "broken characters, the first here: the name of {}",
                                        broken.name),
                            kSaveAsUtf8});
    }
}

void checkMissingNames(const CSimpleIniA& document, const IniScan& scan, std::vector<Finding>& findings) {
    // Without the section, one whole-file error stands in for all the per-name errors, and the
    // return skips them.
    if (sectionLine(scan, kLang) == 0) {
        findings.push_back({Severity::Error, 0,
                            "no [LANG] section, so every menu row shows its catalogue name (such as CA_BIRD)",
                            "Add a [LANG] section with a name for every key of en.ini."});
        return;
    }
    for (const char* name : shownNames()) {
        // Only a key that is absent counts here. A key present with an empty value is reported by
        // checkName instead.
        if (document.GetValue(kLang, name, nullptr) == nullptr) {
            findings.push_back(
                {Severity::Error, 0,
                 fmt::format("missing key {} in [LANG], so the menu shows \"{}\" instead of a name", name, name),
                 fmt::format("Add a line {}=<name> to [LANG].", name)});
        }
    }
}

}  // namespace

std::vector<Finding> checkLanguage(const CSimpleIniA& document, const IniScan& scan) {
    std::vector<Finding> findings;
    checkLocale(document, scan, findings);
    checkMissingNames(document, scan, findings);
    checkLangEntries(scan, findings);
    // Both sections use KeptValue::Last because the plug-in keeps a language file's last value for
    // each key.
    for (const char* section : {kGeneral, kLang}) {
        std::ranges::move(duplicateKeys(scan, section, KeptValue::Last), std::back_inserter(findings));
    }
    return findings;
}
