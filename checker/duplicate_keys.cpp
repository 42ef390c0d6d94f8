/*
 * Reports every repeat of a key within one section and cites the line where that key first
 * appeared, using one map look-up per entry.
 */
#include "checker/duplicate_keys.h"

#include <unordered_map>

#include <fmt/format.h>

std::vector<Finding> duplicateKeys(const IniScan& scan, std::string_view section, KeptValue kept) {
    std::vector<Finding> findings;
    // The first line of each key, by its name in lower case: one look-up per entry.
    std::unordered_map<std::string, int> firstLines;
    for (const IniEntryLine* entry : entriesOf(scan, section)) {
        const auto [first, isFirst] = firstLines.try_emplace(iniNameKey(entry->key), entry->line);
        if (isFirst) {
            continue;
        }
        findings.push_back({Severity::Error, entry->line,
                            fmt::format("duplicate key {} (first at line {}); Brushwatch uses only the {} one",
                                        entry->key, first->second, kept == KeptValue::First ? "first" : "last"),
                            "Remove one of the two lines."});
    }
    return findings;
}
