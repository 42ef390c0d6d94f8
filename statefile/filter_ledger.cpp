/*
 * Keeps entries_ in the order first recorded, with one case-blind key map per section leading to
 * each entry's place, and due_ listing the places that still have to be written. record marks an
 * entry due; a save completes its document with fillMissing and then applyDue, and then calls
 * saved() or failed() to settle due_. firstRecord sets apart a value that only repeats the
 * start-up's read from one the player changed, which overrides what the file holds.
 */
#include "statefile/filter_ledger.h"

#include <algorithm>
#include <limits>

#include "catalogue/quality_filter.h"
#include "files/ini_integer.h"
#include "statefile/state_file.h"

namespace {

// Stands for a text that is no number; no filter is ever saved as it.
constexpr int64_t kNoNumber = std::numeric_limits<int64_t>::min();

// Only ASCII letters change, so NameHash and NameEqual agree on which names are the same.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `text` holds a choice other than `value`, read as the loader reads it.
bool holdsOtherChoice(const char* text, int64_t value) {
    // A key that is absent and a text that is not a number both come out as kNoNumber, so neither
    // counts as another choice; the saved number is passed through QualityFilter before it is
    // compared, as the loader would read it.
    const int64_t saved = text == nullptr ? kNoNumber : parseIniInteger(text, kNoNumber);
    return saved != kNoNumber && QualityFilter(saved).value() != value;
}

}  // namespace

std::size_t FilterLedger::NameHash::operator()(std::string_view name) const {
    // Each byte is uppercased before mixing, so "Abc" and "ABC" hash alike, as NameEqual requires.
    std::size_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(upper(c))) * 1099511628211ull;
    }
    return hash;
}

// With a predicate, ranges::equal also compares the lengths, so a name and its prefix differ.
bool FilterLedger::NameEqual::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

void FilterLedger::record(const char* section, const std::string& key, int64_t value) {
    // Sections are searched linearly and compared by name without regard to case.
    auto inSection =
        std::ranges::find_if(sections_, [section](const auto& known) { return NameEqual{}(known.first, section); });
    if (inSection == sections_.end()) {
        inSection = sections_.insert(sections_.end(), {section, {}});
    }
    // The new key gets entries_.size() as its place, which is exactly where the push_back below
    // puts it.
    const auto [found, first] = inSection->second.try_emplace(key, entries_.size());
    if (first) {
        entries_.push_back({section, key, value});
    } else {
        // A second record is a player's change, so applyDue will overwrite a different value in
        // the file.
        entries_[found->second].value = value;
        entries_[found->second].firstRecord = false;
    }
    Entry& entry = entries_[found->second];
    // The due flag keeps due_ free of duplicates: an entry recorded twice before a save keeps its
    // first place there.
    if (!entry.due) {
        entry.due = true;
        due_.push_back(found->second);
    }
}

std::size_t FilterLedger::fillMissing(CSimpleIniA& document) const {
    // One walk over the document's entries of our sections, rather than a lookup of each of ours.
    std::vector<bool> present(entries_.size());
    for (const auto& [section, places] : sections_) {
        const CSimpleIniA::TKeyVal* keys = document.GetSection(section);
        if (keys == nullptr) {
            continue;
        }
        // The lookup is transparent, hashing a string_view of the document's key without building
        // a std::string.
        for (const auto& [key, value] : *keys) {
            if (const auto found = places.find(std::string_view(key.pItem)); found != places.end()) {
                present[found->second] = true;
            }
        }
    }
    std::size_t filled = 0;
    for (std::size_t place = 0; place < entries_.size(); ++place) {
        if (!present[place]) {
            const Entry& entry = entries_[place];
            // The latest value is written whether or not the entry is due.
            document.SetLongValue(entry.section, entry.key.c_str(), static_cast<long>(entry.value));
            ++filled;
        }
    }
    return filled;
}

void FilterLedger::applyDue(CSimpleIniA& document) const {
    // An earlier failure leaves its entries at the front of due_, and record appends after them.
    for (const std::size_t place : due_) {
        const Entry& entry = entries_[place];
        // What this run read can only differ from the file if another game saved since.
        if (entry.firstRecord && holdsOtherChoice(document.GetValue(entry.section, entry.key.c_str()), entry.value)) {
            continue;
        }
        document.SetLongValue(entry.section, entry.key.c_str(), static_cast<long>(entry.value));
    }
}

std::string FilterLedger::dueText() const {
    std::string text;
    // The first pass lists the player's changes (firstRecord false), the second the values that
    // only repeat the start-up's read.
    for (const bool firstRecords : {false, true}) {
        for (const std::size_t place : due_) {
            const Entry& entry = entries_[place];
            if (entry.firstRecord == firstRecords) {
                text += (text.empty() ? "" : "; ") + entryText(entry.section, entry.key, entry.value);
            }
        }
    }
    return text;
}

void FilterLedger::saved() {
    for (const std::size_t place : due_) {
        // Clearing the flags lets record queue these entries again.
        entries_[place].due = false;
    }
    due_.clear();
}

void FilterLedger::failed() {
    // For example, with due_ [A first record, B changed], A loses its due flag and is dropped,
    // while B stays due in its place.
    std::erase_if(due_, [this](std::size_t place) {
        Entry& entry = entries_[place];
        entry.due = !entry.firstRecord;
        return !entry.due;
    });
}
