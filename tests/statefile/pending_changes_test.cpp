// What the frame has handed to the state writer and its thread has not taken
// yet: however many presses come while the thread is held up, there is one
// change per entry, the latest, in the place of its first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "statefile/state_file.h"
#include "statefile/pending_changes.h"

namespace {

TEST(PendingChanges, ALaterChangeOfAnEntryReplacesTheEarlierInItsPlace) {
    PendingChanges pending;
    for (int64_t press = 0; press < 1000; ++press) {
        pending.add({{kCategorySection, "CA_BIRD", press % 8}, {kAnimalSection, "3903658031", press % 5}});
    }
    // The same key in the other section is an entry of its own.
    pending.add({{kAnimalSection, "CA_BIRD", 5}, {kCategorySection, "CA_BIRD", 2}});

    EXPECT_EQ(describe(pending.all()),
              "CATEGORY_RARITY/CA_BIRD = 2; ANIMAL_RARITY/3903658031 = 4; ANIMAL_RARITY/CA_BIRD = 5");
    EXPECT_EQ(pending.take().size(), 3u);
    EXPECT_TRUE(pending.empty());
    pending.add({{kCategorySection, "CA_FISH", 1}});
    EXPECT_EQ(describe(pending.take()), "CATEGORY_RARITY/CA_FISH = 1") << "nothing of before is left";
}

}  // namespace
