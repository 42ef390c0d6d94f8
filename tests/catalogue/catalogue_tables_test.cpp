/*
 * Checks the static catalogue tables against fixed counts and orders: animalTypeCategory maps each
 * placed AnimalType to its Category, categoryMainCategory maps each Category to its MainCategory,
 * and members lists each enum's values with their names. Values of AnimalType must equal gameHash
 * of their names, and every Category must reach a main category with at least one type.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "catalogue/catalogue_tables.h"
#include "host/game_hash.h"

namespace {

// 0xFF5A13A6 coming last shows the order is by unsigned value; read as a signed int32 it would be
// negative and sort first.
TEST(CatalogueTablesTest, AnimalTypesIterateInAscendingUnsignedHash) {
    const auto& table = animalTypeCategory();
    ASSERT_EQ(table.size(), 209u);
    EXPECT_EQ(table.begin()->first, AnimalType::AT_FBULLHEAD_LEGENDARY);
    EXPECT_EQ(toValue(table.begin()->first), 0x0630CD2Au);
    EXPECT_EQ(toValue(table.rbegin()->first), 0xFF5A13A6u);
    // Strict less-than on each neighbour pair also rules out a key appearing twice.
    for (auto previous = table.begin(), it = std::next(previous); it != table.end(); previous = it++) {
        EXPECT_LT(toValue(previous->first), toValue(it->first)) << nameOf<AnimalType>(toValue(it->first));
    }
}

TEST(CatalogueTablesTest, OddPlacementsFollowTheGame) {
    struct Row {
        AnimalType animalType;
        Category category;
        MainCategory mainCategory;
    };
    // The bat's own category sits under the bird main category and the crab's crustacean category
    // under the amphibian one; these rows pin both placements.
    const Row rows[] = {{AnimalType::AT_BAT, Category::CA_BAT, MainCategory::CA_BIRD},
                        {AnimalType::AT_CRAB, Category::CA_CRUSTACEAN, MainCategory::CA_AMPHIBIAN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(nameOf<AnimalType>(toValue(row.animalType)));
        EXPECT_EQ(animalTypeCategory().at(row.animalType), row.category);
        EXPECT_EQ(categoryMainCategory().at(row.category), row.mainCategory);
    }
}

// The game answers a ped's animal type as the hash of the type's lower-cased
// name; a value copied from elsewhere (say a model hash) would never match a ped.
TEST(CatalogueTablesTest, EveryAnimalTypeIsTheGamesHashOfItsName) {
    ASSERT_EQ(members<AnimalType>().size(), 251u);
    for (const auto& member : members<AnimalType>()) {
        EXPECT_EQ(toValue(member.value), gameHash(member.name)) << member.name;
    }
}

TEST(CatalogueTablesTest, EveryMemberIsPlacedOnceAndOnlyLegendaryModelsAreLeftOut) {
    ASSERT_EQ(members<MainCategory>().size(), 5u);
    EXPECT_EQ(allMainCategories().size(), 5u);
    ASSERT_EQ(members<Category>().size(), 90u);
    ASSERT_EQ(categoryMainCategory().size(), 90u);
    // Category values run 0 to 89 in member order, so a member's index is its value.
    for (std::size_t i = 0; i < members<Category>().size(); ++i) {
        EXPECT_EQ(toValue(members<Category>()[i].value), static_cast<int32_t>(i)) << members<Category>()[i].name;
    }

    ASSERT_EQ(members<AnimalType>().size(), 251u);
    std::set<uint32_t> hashes;
    std::size_t unplaced = 0;
    for (std::size_t i = 0; i < members<AnimalType>().size(); ++i) {
        const auto& member = members<AnimalType>()[i];
        SCOPED_TRACE(member.name);
        EXPECT_TRUE(hashes.insert(toValue(member.value)).second) << "hash used twice";
        // Strictly ascending names mean the member list is sorted by name and holds no name twice.
        if (i > 0) {
            EXPECT_LT(std::string_view(members<AnimalType>()[i - 1].name), std::string_view(member.name));
        }
        if (!animalTypeCategory().contains(member.value)) {
            ++unplaced;
            EXPECT_NE(std::string_view(member.name).find("_MPLEGENDARY_"), std::string_view::npos);
        }
    }
    // 251 members less the 209 placed types leaves these 42, each with _MPLEGENDARY_ in its name.
    EXPECT_EQ(unplaced, 42u);

    std::map<Category, std::size_t> typesPerCategory;
    std::map<MainCategory, std::size_t> typesPerMain;
    for (const auto& [animalType, category] : animalTypeCategory()) {
        ++typesPerCategory[category];
        ++typesPerMain[categoryMainCategory().at(category)];
    }
    // Indexing with operator[] puts 0 for a category no type maps to, which the check then
    // reports.
    for (const auto& [category, mainCategory] : categoryMainCategory()) {
        EXPECT_GT(typesPerCategory[category], 0u) << nameOf<Category>(toValue(category)) << " is empty";
    }

    struct Row {
        MainCategory mainCategory;
        std::size_t categories;
        std::size_t animalTypes;
    };
    // The rows add up to the totals above: 35 + 12 + 35 + 5 + 3 = 90 categories and 67 + 30 + 88 +
    // 19 + 5 = 209 placed types.
    const Row rows[] = {{MainCategory::CA_BIRD, 35, 67},
                        {MainCategory::CA_FISH, 12, 30},
                        {MainCategory::CA_MAMMAL, 35, 88},
                        {MainCategory::CA_REPTILE, 5, 19},
                        {MainCategory::CA_AMPHIBIAN, 3, 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(nameOf<MainCategory>(toValue(row.mainCategory)));
        std::size_t categories = 0;
        for (const auto& [category, mainCategory] : categoryMainCategory()) {
            categories += mainCategory == row.mainCategory ? 1 : 0;
        }
        EXPECT_EQ(categories, row.categories);
        EXPECT_EQ(typesPerMain[row.mainCategory], row.animalTypes);
    }
}

}  // namespace
