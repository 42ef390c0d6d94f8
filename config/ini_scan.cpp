#include "config/ini_scan.h"

#include <algorithm>

namespace {

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// The next line of `text` without its end; "\r\n", "\n" and a lone "\r" all end a line.
std::string_view takeLine(std::string_view& text) {
    const size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        text.remove_prefix(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    }
    return line;
}

}  // namespace

bool sameIniName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return lowerIniLetter(x) == lowerIniLetter(y); });
}

std::string iniNameKey(std::string_view name) {
    std::string key(name);
    std::ranges::transform(key, key.begin(), lowerIniLetter);
    return key;
}

char lowerIniLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isIniBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimIniBlanks(std::string_view text) {
    while (!text.empty() && isIniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

IniScan scanIni(std::string_view text) {
    IniScan scan;
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        scan.hasNul = true;
        text = text.substr(0, nul);
    }
    if (text.starts_with(kUtf8Signature)) {
        text.remove_prefix(kUtf8Signature.size());
    }
    std::string section;
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = trimIniBlanks(takeLine(text));
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const size_t close = line.find(']');
            if (close != std::string_view::npos) {
                section = trimIniBlanks(line.substr(1, close - 1));
                scan.sections.push_back({number, section});
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            continue;
        }
        scan.entries.push_back(
            {number, section, std::string(trimIniBlanks(line.substr(0, equals))),
             std::string(trimIniBlanks(line.substr(equals + 1)))});
    }
    return scan;
}

int sectionLine(const IniScan& scan, std::string_view section) {
    const auto found = std::ranges::find_if(
        scan.sections, [section](const IniSectionLine& header) { return sameIniName(header.name, section); });
    return found == scan.sections.end() ? 0 : found->line;
}

std::vector<const IniEntryLine*> entriesOf(const IniScan& scan, std::string_view section) {
    std::vector<const IniEntryLine*> entries;
    for (const IniEntryLine& entry : scan.entries) {
        if (sameIniName(entry.section, section)) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

int firstKeyLine(const IniScan& scan, std::string_view section, std::string_view key) {
    const auto found = std::ranges::find_if(scan.entries, [&](const IniEntryLine& entry) {
        return sameIniName(entry.section, section) && sameIniName(entry.key, key);
    });
    return found == scan.entries.end() ? sectionLine(scan, section) : found->line;
}
