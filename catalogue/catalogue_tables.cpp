/*
 * Turns the catalogue macro lists into three function-local static tables returned by reference; a
 * namespace-scope object calls all three during static initialization, so each is constructed then
 * and later calls only return the existing table.
 */
#include "catalogue/catalogue_tables.h"

const std::set<MainCategory>& allMainCategories() {
#define BW_TABLE_ITEM(name, value) MainCategory::name,
    static const std::set<MainCategory> table{BW_MAIN_CATEGORIES(BW_TABLE_ITEM)};
#undef BW_TABLE_ITEM
    return table;
}

const std::map<Category, MainCategory>& categoryMainCategory() {
#define BW_TABLE_ITEM(name, value, mainCategory) {Category::name, MainCategory::mainCategory},
    static const std::map<Category, MainCategory> table{BW_CATEGORIES(BW_TABLE_ITEM)};
#undef BW_TABLE_ITEM
    return table;
}

const std::map<AnimalType, Category>& animalTypeCategory() {
#define BW_TABLE_ITEM(name, hash, category) {AnimalType::name, Category::category},
    // Only placed types enter, 209 entries; find on an unplaced type returns end().
    static const std::map<AnimalType, Category> table{BW_PLACED_ANIMAL_TYPES(BW_TABLE_ITEM)};
#undef BW_TABLE_ITEM
    return table;
}

namespace {

// Builds the tables during load, so the script fiber never builds them.
const struct BuildTablesAtLoad {
    BuildTablesAtLoad() {
        allMainCategories();
        categoryMainCategory();
        animalTypeCategory();
    }
} buildTablesAtLoad;

}  // namespace
