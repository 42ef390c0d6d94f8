#include "tests/support/ini_oracle.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/ini_scan.h"
#include "files/simple_ini.h"

namespace {

// What a document holds, in the order SimpleIni met it: each section once,
// spelt as first met, with its entries as they were read.
std::string readingOf(const CSimpleIniA& document) {
    CSimpleIniA::TNamesDepend sections;
    document.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    std::string reading;
    for (const CSimpleIniA::Entry& section : sections) {
        reading += "[" + escapedText(section.pItem) + "]\n";
        std::vector<std::pair<CSimpleIniA::Entry, const char*>> entries;
        for (const auto& [key, value] : *document.GetSection(section.pItem)) {
            entries.emplace_back(key, value);
        }
        std::ranges::sort(entries, CSimpleIniA::Entry::LoadOrder(), &decltype(entries)::value_type::first);
        for (const auto& [key, value] : entries) {
            reading += escapedText(key.pItem) + "=" + escapedText(value) + "\n";
        }
    }
    return reading;
}

struct ScannedSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The document the scan stands for, built as SimpleIni builds one: a header
// or an entry opens its section unless a section of that name is open; with
// one value per key, a key read again keeps its place and takes the new value.
std::string readingOf(const IniScan& scan, bool multiKey) {
    std::vector<ScannedSection> sections;
    const auto sectionNamed = [&sections](const std::string& name) -> ScannedSection& {
        const auto found =
            std::ranges::find_if(sections, [&name](const ScannedSection& each) { return sameIniName(each.name, name); });
        return found != sections.end() ? *found : sections.emplace_back(ScannedSection{name, {}});
    };
    // A header and an entry never share a line, so lines give the order SimpleIni met them in.
    auto header = scan.sections.begin();
    for (const IniEntryLine& entry : scan.entries) {
        for (; header != scan.sections.end() && header->line < entry.line; ++header) {
            sectionNamed(header->name);
        }
        ScannedSection& section = sectionNamed(entry.section);
        const auto key = std::ranges::find_if(
            section.entries, [&entry](const auto& each) { return sameIniName(each.first, entry.key); });
        if (multiKey || key == section.entries.end()) {
            section.entries.emplace_back(entry.key, entry.value);
        } else {
            key->second = entry.value;
        }
    }
    for (; header != scan.sections.end(); ++header) {
        sectionNamed(header->name);
    }
    std::string reading;
    for (const ScannedSection& section : sections) {
        reading += "[" + escapedText(section.name) + "]\n";
        for (const auto& [key, value] : section.entries) {
            reading += escapedText(key) + "=" + escapedText(value) + "\n";
        }
    }
    return reading;
}

}  // namespace

std::optional<std::string> differenceFromSimpleIni(std::string_view text) {
    const IniScan scan = scanIni(text);
    for (const bool multiKey : {true, false}) {
        CSimpleIniA document(/*a_bIsUtf8=*/multiKey, multiKey, /*a_bMultiLine=*/false);
        if (document.LoadData(text.data(), text.size()) < 0) {
            return "SimpleIni could not load \"" + escapedText(text) + "\"";
        }
        const std::string simpleIni = readingOf(document);
        const std::string scanned = readingOf(scan, multiKey);
        if (simpleIni != scanned) {
            return "\"" + escapedText(text) + "\" with " + (multiKey ? "several values" : "one value") +
                   " per key:\nSimpleIni reads\n" + simpleIni + "the scan reads\n" + scanned;
        }
    }
    return std::nullopt;
}

std::string escapedText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\\': escaped += "\\\\"; break;
            case '"': escaped += "\\\""; break;
            default:
                if (c >= ' ' && c <= '~') {
                    escaped += c;
                } else {
                    constexpr std::string_view kDigits = "0123456789ABCDEF";
                    const auto byte = static_cast<unsigned char>(c);
                    escaped += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
                }
        }
    }
    return escaped;
}
