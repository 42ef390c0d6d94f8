/*
 * Keeps the pending changes in changes_ in the order first added; sections_ maps a section pointer
 * and key to a place in changes_, but only for places below indexed_. add either moves a batch in
 * whole, unindexed, or first indexes what waits and then merges the batch in.
 */
#include "statefile/pending_changes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "statefile/state_file.h"

void PendingChanges::add(std::vector<FilterChange>&& changes) {
    if (changes_.empty()) {
        // The usual case, the thread having taken the last ones: nothing to
        // merge with, and no cost to the frame but a move.
        changes_ = std::move(changes);
        indexed_ = 0;
        return;
    }
    // A batch that was moved in whole must be indexed first, or its entries could be added twice.
    index();
    for (FilterChange& change : changes) {
        put(std::move(change));
    }
    indexed_ = changes_.size();
}

std::vector<FilterChange> PendingChanges::take() {
    // Emptying the index along with changes_ makes the next add take the cheap path.
    sections_.clear();
    indexed_ = 0;
    return std::exchange(changes_, {});
}

void PendingChanges::index() {
    if (indexed_ == changes_.size()) {
        return;
    }
    // The unindexed tail is moved out and put back one change at a time, so duplicates within it
    // merge.
    std::vector<FilterChange> unindexed(std::make_move_iterator(changes_.begin() + static_cast<std::ptrdiff_t>(indexed_)),
                                        std::make_move_iterator(changes_.end()));
    changes_.resize(indexed_);
    for (FilterChange& change : unindexed) {
        put(std::move(change));
    }
    indexed_ = changes_.size();
}

void PendingChanges::put(FilterChange&& change) {
    // Sections match by pointer, not by text, since they are the shared constants.
    auto inSection = std::ranges::find(sections_, change.section, &std::pair<const char*, Places>::first);
    if (inSection == sections_.end()) {
        inSection = sections_.insert(sections_.end(), {change.section, {}});
    }
    const auto [found, first] = inSection->second.try_emplace(change.key, changes_.size());
    if (first) {
        changes_.push_back(std::move(change));
    } else {
        // The entry keeps its first place; only its value becomes the latest.
        changes_[found->second].value = change.value;
    }
}

std::string describe(const std::vector<FilterChange>& changes) {
    std::string text;
    for (const FilterChange& change : changes) {
        text += (text.empty() ? "" : "; ") + entryText(change.section, change.key, change.value);
    }
    return text;
}
