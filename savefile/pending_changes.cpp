/*
 * Collects filter changes and merges repeats of the same section and key, so each entry appears
 * once with its latest value, in order of first appearance.
 */
#include "savefile/pending_changes.h"

#include <algorithm>

void PendingChanges::add(std::vector<FilterChange>&& changes) {
    for (FilterChange& change : changes) {
        // Sections are matched by pointer, not by text, so callers must pass the shared section
        // constants.
        auto inSection = std::ranges::find(sections_, change.section, &std::pair<const char*, Places>::first);
        if (inSection == sections_.end()) {
            inSection = sections_.insert(sections_.end(), {change.section, {}});
        }
        // The key maps to the entry's index in changes_: adding animal/x = 1 and then animal/x = 3
        // keeps one entry at its first index, with value 3.
        const auto [found, first] = inSection->second.try_emplace(change.key, changes_.size());
        if (first) {
            changes_.push_back(std::move(change));
        } else {
            changes_[found->second].value = change.value;
        }
    }
}

std::vector<FilterChange> PendingChanges::take() {
    // The index maps are cleared together with the list, because their indices point into it.
    sections_.clear();
    return std::exchange(changes_, {});
}

std::string describe(const std::vector<FilterChange>& changes) {
    std::string text;
    for (const FilterChange& change : changes) {
        text += (text.empty() ? "" : "; ") + std::string(change.section) + "/" + change.key + " = " +
                std::to_string(change.value);
    }
    return text;
}
