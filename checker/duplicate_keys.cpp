#include "checker/duplicate_keys.h"

#include <algorithm>

#include <fmt/format.h>

std::vector<Finding> duplicateKeys(const IniScan& scan, std::string_view section, KeptValue kept) {
    std::vector<Finding> findings;
    const std::vector<const IniEntryLine*> entries = entriesOf(scan, section);
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const auto first = std::find_if(entries.begin(), entry, [entry](const IniEntryLine* earlier) {
            return sameIniName(earlier->key, (*entry)->key);
        });
        if (first == entry) {
            continue;
        }
        findings.push_back({Severity::Error, (*entry)->line,
                            fmt::format("duplicate key {} (first at line {}); Brushwatch uses only the {} one",
                                        (*entry)->key, (*first)->line, kept == KeptValue::First ? "first" : "last"),
                            "Remove one of the two lines."});
    }
    return findings;
}
