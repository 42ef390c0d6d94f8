// The changes the game's frame has handed to the state writer and its thread
// has not taken yet. A later change of an entry replaces the earlier one in
// its place, so however long the thread is held up (another copy holding the
// lock, a disk that does not answer), they never take much more room than the
// state file's entries: at most one batch more. The entries are indexed only
// when a batch comes while another waits, so that the frame pays no more
// than a move while the thread keeps up.
//
// StateSaver keeps one under its mutex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One entry of the state file as the frame hands it over.
struct FilterChange {
    const char* section;  // a section constant of statefile/state_file.h
    std::string key;
    int64_t value;
};

class PendingChanges {
public:
    // Adds `changes`; a change of an entry already pending replaces its value.
    void add(std::vector<FilterChange>&& changes);
    // Every pending change, in the order its entry was first added; none are left.
    std::vector<FilterChange> take();
    // The pending changes, in the order their entries were first added.
    const std::vector<FilterChange>& all() const { return changes_; }
    bool empty() const { return changes_.empty(); }

private:
    // Indexes the changes not indexed yet, merging those of one entry.
    void index();
    // Adds one change to the indexed ones.
    void put(FilterChange&& change);

    // Key -> place in changes_, one map for each section.
    using Places = std::unordered_map<std::string, std::size_t>;
    std::vector<FilterChange> changes_;
    std::size_t indexed_ = 0;  // changes_ before this place are in sections_, each entry once
    std::vector<std::pair<const char*, Places>> sections_;
};

// `changes` as "SECTION/key = value" joined by "; ", for the log.
std::string describe(const std::vector<FilterChange>& changes);
