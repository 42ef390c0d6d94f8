/*
 * Lists the entries of a SimpleIni section, or of one key in it, as key spelling and value pairs
 * in file order. The section's multimap keeps them sorted by key, so both functions gather
 * pointers to the entries and sort those by their load counter before copying out the pointers.
 */
#include "config/ini_lines.h"

#include <algorithm>

namespace {

// The entries from `first` to `last`, in the order they were loaded, which is the file's.
std::vector<IniLine> inFileOrder(auto first, auto last) {
    std::vector<const CSimpleIniA::TKeyVal::value_type*> entries;
    for (; first != last; ++first) {
        entries.push_back(&*first);
    }
    // Pointers are sorted, so the document itself stays untouched. nOrder grows with each entry
    // loaded, so ascending nOrder is file order.
    std::ranges::sort(entries, {}, [](const auto* entry) { return entry->first.nOrder; });
    std::vector<IniLine> lines;
    lines.reserve(entries.size());
    for (const auto* entry : entries) {
        lines.push_back({entry->first.pItem, entry->second});
    }
    return lines;
}

}  // namespace

std::vector<IniLine> linesOfKey(const CSimpleIniA& document, const char* section, const char* key) {
    const CSimpleIniA::TKeyVal* entries = document.GetSection(section);
    if (entries == nullptr) {
        return {};
    }
    // The multimap compares keys without regard to letter case, so lines spelled Rb and RB both
    // fall in this range.
    const auto [first, last] = entries->equal_range(CSimpleIniA::Entry(key));
    return inFileOrder(first, last);
}

std::vector<IniLine> sectionLines(const CSimpleIniA& document, const char* section) {
    const CSimpleIniA::TKeyVal* entries = document.GetSection(section);
    if (entries == nullptr) {
        return {};
    }
    return inFileOrder(entries->begin(), entries->end());
}
