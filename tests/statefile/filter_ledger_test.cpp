// What the state writer adds to the document it saves: every choice the file
// lacks, every change still due, and never a stale copy of what another game
// saved meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "statefile/filter_ledger.h"
#include "statefile/state_file.h"

namespace {

// The value of `key` in CATEGORY_RARITY, or "" when there is none.
std::string valueOf(const CSimpleIniA& document, const char* key) {
    return document.GetValue(kCategorySection, key, "");
}

// A state document as the writer loads it, holding `text`.
struct StateDocument {
    explicit StateDocument(const std::string& text) { document.LoadData(text.c_str(), text.size()); }
    CSimpleIniA document = makeStateDocument();
};

TEST(FilterLedger, WritesTheFirstRecordUnlessTheFileHoldsAnotherChoice) {
    struct Case {
        const char* name;
        const char* file;       // CA_BIRD's line in the file when the save starts
        const char* afterSave;  // CA_BIRD's value once the start-up's record of 3 is applied
    };
    const Case cases[]{
        {"the file holds what was read", "CA_BIRD = 3", "3"},
        {"another game saved a choice since", "CA_BIRD = 5", "5"},
        {"written another way", "CA_BIRD = 0x3", "3"},
        {"out of range: Unset, another choice", "CA_BIRD = 12", "12"},
        {"no number, read as the default", "CA_BIRD = 7a", "3"},
        {"not in the file", "CA_FISH = 1", "3"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        StateDocument file(std::string("[CATEGORY_RARITY]\n") + row.file + "\n");
        CSimpleIniA& document = file.document;
        FilterLedger ledger;
        ledger.record(kCategorySection, "CA_BIRD", 3);

        ledger.fillMissing(document);
        ledger.applyDue(document);

        EXPECT_EQ(valueOf(document, "CA_BIRD"), row.afterSave);
    }
}

TEST(FilterLedger, AChangeWinsOverTheFileAndStaysDueUntilSaved) {
    StateDocument file("[CATEGORY_RARITY]\nCA_BIRD = 5\nCA_FISH = 2\n");
    CSimpleIniA& document = file.document;
    FilterLedger ledger;
    ledger.record(kCategorySection, "CA_BIRD", 3);
    ledger.record(kCategorySection, "CA_FISH", 2);
    ledger.saved();

    ledger.record(kCategorySection, "CA_BIRD", 4);
    ledger.failed();
    ledger.record(kCategorySection, "CA_FISH", 6);
    ledger.applyDue(document);

    EXPECT_EQ(valueOf(document, "CA_BIRD"), "4") << "the failed save's change is still due";
    EXPECT_EQ(valueOf(document, "CA_FISH"), "6");

    StateDocument next("[CATEGORY_RARITY]\nCA_BIRD = 5\nCA_FISH = 2\n");
    ledger.saved();
    ledger.applyDue(next.document);
    EXPECT_EQ(valueOf(next.document, "CA_BIRD"), "5") << "nothing is due once saved";
}

TEST(FilterLedger, FirstRecordOfAFailedSaveIsNoLongerDue) {
    // The start-up read defaults from a file it could not read: they must never replace its choices.
    StateDocument file("[CATEGORY_RARITY]\nCA_BIRD = 5\n");
    CSimpleIniA& document = file.document;
    FilterLedger ledger;
    ledger.record(kCategorySection, "CA_BIRD", 8);
    ledger.failed();

    ledger.applyDue(document);

    EXPECT_EQ(valueOf(document, "CA_BIRD"), "5");
}

TEST(FilterLedger, FillsWhatTheFileLacksInTheOrderFirstRecorded) {
    StateDocument file("[CATEGORY_RARITY]\nca_fish = 1\n[OTHER]\nCA_BIRD = 9\n");
    CSimpleIniA& document = file.document;
    FilterLedger ledger;
    ledger.record(kCategorySection, "CA_BIRD", 3);
    ledger.record(kAnimalSection, "3903658031", 4);
    ledger.record(kCategorySection, "CA_FISH", 2);
    ledger.saved();

    EXPECT_EQ(ledger.fillMissing(document), 2u) << "ca_fish names CA_FISH; OTHER is no section of ours";
    std::string saved;
    document.Save(saved);
    std::erase(saved, '\r');  // Windows builds end lines with CR LF

    EXPECT_EQ(saved, "[CATEGORY_RARITY]\nca_fish = 1\nCA_BIRD = 3\n\n\n[OTHER]\nCA_BIRD = 9\n\n\n[ANIMAL_RARITY]\n"
                     "3903658031 = 4\n");
}

}  // namespace
