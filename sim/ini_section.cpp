/*
 * Scans an INI file line by line and hands each KEY=VALUE entry, with the name of the section it
 * sits under, to a visitor; the two public readers differ only in what they keep. Lines are
 * trimmed of whitespace, blank lines and ';' or '#' comments are skipped, and a UTF-8 byte order
 * mark is dropped from the first line. A file that cannot be opened gives no lines, so both
 * readers return an empty list.
 */
#include "sim/ini_section.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace sim {
namespace {

std::string trim(std::string_view text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    // On an empty or all-space text, first lands at the end and last at the start, so the
    // comparison below yields an empty string rather than a reversed range.
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Calls visit(section, key, value) for every entry line of the file.
template <class Visit>
void forEachEntry(const std::filesystem::path& file, Visit&& visit) {
    std::ifstream in(file, std::ios::binary);
    // Entries before any section header get an empty section name.
    std::string section;
    bool firstLine = true;
    for (std::string raw; std::getline(in, raw); firstLine = false) {
        std::string_view line = raw;
        if (firstLine && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        const std::string text = trim(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') {
            continue;
        }
        // Any line bracketed at both ends is a header, its inside trimmed: "[ Keys ]" names
        // section "Keys".
        if (text.front() == '[' && text.back() == ']') {
            section = trim(std::string_view(text).substr(1, text.size() - 2));
            continue;
        }
        // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c"; a line with no
        // '=' is ignored.
        const size_t equals = text.find('=');
        if (equals != std::string::npos) {
            visit(section, trim(std::string_view(text).substr(0, equals)),
                  trim(std::string_view(text).substr(equals + 1)));
        }
    }
}

}  // namespace

std::vector<IniEntry> readIniSection(const std::filesystem::path& file, std::string_view section) {
    std::vector<IniEntry> entries;
    forEachEntry(file, [&](const std::string& inSection, std::string key, std::string value) {
        if (equalsIgnoringCase(inSection, section)) {
            entries.push_back({std::move(key), std::move(value)});
        }
    });
    return entries;
}

std::vector<IniEntry> readIniEntries(const std::filesystem::path& file) {
    std::vector<IniEntry> entries;
    forEachEntry(file, [&](const std::string& section, const std::string& key, std::string value) {
        // Section and key are joined with '/': key MENU under [CONTROLS] becomes "CONTROLS/MENU",
        // and a key before any header becomes "/MENU".
        entries.push_back({section + "/" + key, std::move(value)});
    });
    return entries;
}

}  // namespace sim
