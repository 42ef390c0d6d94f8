// What the state writer knows of the filters between its calls: the latest
// value of every entry it was given, and which of them still have to reach
// the file. A save into a file that had to be started afresh, or after a save
// that failed, then loses none of the player's choices.
//
// The state file's writer keeps one and completes each document it saves
// from it. One thread at a time uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/simple_ini.h"

class FilterLedger {
public:
    // Records `value` for `key` in `section` (a section constant of
    // state_file.h) as due to be written.
    void record(const char* section, const std::string& key, int64_t value);

    // Sets every entry that `document` lacks to its latest value, in the
    // order first recorded. Returns how many it set.
    std::size_t fillMissing(CSimpleIniA& document) const;

    // Sets every entry due to be written: those an earlier failed save left,
    // oldest first, then those of the call being saved, in their order. The
    // first record of an entry, which only repeats what this run read, leaves
    // a different choice in `document` alone: another game copy sharing the
    // file saved it after this one read the file.
    void applyDue(CSimpleIniA& document) const;

    // Whether any entry is due to be written.
    bool hasDue() const { return !due_.empty(); }

    // The entries due, as "SECTION/key = value" joined by "; ", for the log:
    // first those the player changed, then those that only repeat what the
    // start-up read. Whole: the catalogue bounds its length.
    std::string dueText() const;

    // The entries due have reached the file.
    void saved();

    // The entries due have not reached the file. Changes stay due for the
    // next save. The first record of an entry, from the start-up's save, is
    // only what the file held or the default, and must never overwrite a file
    // that could not be read then: it is no longer due.
    void failed();

private:
    // Names compare as in the document: ASCII letters without regard to case.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    // Key -> place in entries_, one map for each section.
    using Places = std::unordered_map<std::string, std::size_t, NameHash, NameEqual>;

    struct Entry {
        const char* section;
        std::string key;
        int64_t value;
        bool due = false;
        bool firstRecord = true;  // recorded once only, by the save under way
    };
    std::vector<Entry> entries_;                              // in the order first recorded
    std::vector<std::pair<const char*, Places>> sections_;   // in the order first recorded
    std::vector<std::size_t> due_;                     // places in entries_, each once, in the order they fell due
};
