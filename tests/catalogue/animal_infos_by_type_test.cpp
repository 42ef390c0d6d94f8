/*
 * Checks AnimalInfosByType, a table from a uint32 animal type to an AnimalInfo pointer, against
 * std::unordered_map as a model, over random keys and over every catalogue type. The tests pin its
 * rules: insert returns true only for a new, nonzero key and keeps the first info of a repeated
 * key; find returns null for any key not entered; size counts the keys entered; clear leaves
 * nothing to find.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalogue/animal_info.h"
#include "catalogue/animal_infos_by_type.h"
#include "tests/support/recording_persister.h"

namespace {

// Held to a standard map over many random types, some sharing their low or high bits.
TEST(AnimalInfosByTypeTest, FindsWhatAStandardMapFindsAsTheTableGrows) {
    // The two infos only serve as distinct pointer values to store; each needs a persister to be
    // built.
    RecordingPersister persister;
    AnimalInfo deer(AnimalType::AT_DEER, "Deer", QualityFilter(7), &persister);
    AnimalInfo wolf(AnimalType::AT_WOLF, "Wolf", QualityFilter(7), &persister);
    std::mt19937 random(7);
    AnimalInfosByType table;
    std::unordered_map<uint32_t, AnimalInfo*> model;
    std::vector<uint32_t> asked;
    for (int i = 0; i < 3000; ++i) {
        // Every third key keeps only its high 16 bits and the next only its low 16, so many keys
        // share half their bits: a draw of 0x12345678 gives 0x12340000, 0x00005678 or 0x12345678.
        // A masked draw can also come out as 0.
        const auto type = static_cast<uint32_t>(random()) & (i % 3 == 0 ? 0xFFFF0000u : (i % 3 == 1 ? 0xFFFFu : ~0u));
        AnimalInfo* info = i % 2 == 0 ? &deer : &wolf;
        // The short-circuit keeps zero out of the model too, and try_emplace reports false on a
        // repeat, matching the table's refusal of both.
        EXPECT_EQ(table.insert(type, info), type != 0 && model.try_emplace(type, info).second) << type;
        asked.push_back(type);
        // The neighbour of each key is mostly absent, so lookups that must miss are tested as
        // well; ~0u + 1 wraps to 0.
        asked.push_back(type + 1);
    }
    // Refused zeros and repeats must not be counted.
    EXPECT_EQ(table.size(), model.size());
    for (const uint32_t type : asked) {
        const auto found = model.find(type);
        EXPECT_EQ(table.find(type), found == model.end() ? nullptr : found->second) << type;
    }
}

TEST(AnimalInfosByTypeTest, EveryCatalogueTypeIsFoundAndNothingElse) {
    RecordingPersister persister;
    std::vector<std::unique_ptr<AnimalInfo>> infos;
    AnimalInfosByType table;
    for (const auto& member : members<AnimalType>()) {
        infos.push_back(std::make_unique<AnimalInfo>(member.value, member.name, QualityFilter(7), &persister));
        ASSERT_TRUE(table.insert(toValue(member.value), infos.back().get())) << member.name;
    }
    for (const auto& info : infos) {
        EXPECT_EQ(table.find(toValue(info->getAnimalType())), info.get()) << info->getName();
    }
    struct Row {
        const char* name;
        uint32_t type;
    };
    // Values that no member has, including zero and all bits set.
    const Row absent[] = {{"no type", 0}, {"horses", 0xF6DB2E94}, {"unknown", 0x0BADF00D}, {"all bits", ~0u}};
    for (const Row& row : absent) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.find(row.type), nullptr);
    }

    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(toValue(AnimalType::AT_DEER)), nullptr);
}

TEST(AnimalInfosByTypeTest, FirstInfoOfARepeatedTypeStaysAndZeroIsNeverEntered) {
    RecordingPersister persister;
    AnimalInfo first(AnimalType::AT_DEER, "Deer", QualityFilter(7), &persister);
    AnimalInfo second(AnimalType::AT_DEER, "Other deer", QualityFilter(7), &persister);
    AnimalInfosByType table;
    EXPECT_TRUE(table.insert(toValue(AnimalType::AT_DEER), &first));
    EXPECT_FALSE(table.insert(toValue(AnimalType::AT_DEER), &second));
    EXPECT_EQ(table.find(toValue(AnimalType::AT_DEER)), &first);
    EXPECT_FALSE(table.insert(0, &second));
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.size(), 1u);
}

}  // namespace
