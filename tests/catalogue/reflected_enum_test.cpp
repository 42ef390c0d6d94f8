/*
 * Checks the name lookups shared by the reflected enums: fromName turns text into an enumerator,
 * and nameOf turns a raw number back into its bare name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/animal_type.h"
#include "catalogue/category.h"
#include "input/control.h"
#include "catalogue/main_category.h"

namespace {

TEST(ReflectedEnumTest, FromNameMatchesWholeNamesExactly) {
    struct Row {
        const char* text;
        std::optional<Control> control;
    };
    // Matching is exact and case-sensitive: lower case, a trailing space, a prefix and the empty
    // string all give no value.
    const Row rows[] = {{"SELECT", Control::SELECT}, {"MENU", Control::MENU},   {"select", std::nullopt},
                        {"SELECT ", std::nullopt},   {"SEL", std::nullopt},     {"", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("text '") + row.text + "'");
        EXPECT_EQ(fromName<Control>(row.text), row.control);
    }
}

TEST(ReflectedEnumTest, NameOfGivesTheBareNameOrNone) {
    struct Row {
        const char* lookup;
        const char* name;
        const char* expected;
    };
    const Row rows[] = {
        {"AnimalType 0xFD60CD61", nameOf<AnimalType>(0xFD60CD61), "AT_ARMADILLO"},
        {"AnimalType 0", nameOf<AnimalType>(0), nullptr},
        {"Category 89", nameOf<Category>(89), "CA_WOODPECKER"},
        {"Category 90", nameOf<Category>(90), nullptr},
        {"MainCategory 0", nameOf<MainCategory>(0), "CA_BIRD"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lookup);
        if (row.expected == nullptr) {
            EXPECT_EQ(row.name, nullptr);
        } else {
            // ASSERT ends the test before EXPECT_STREQ when the name is missing, so the failure
            // reports the lookup and not a string comparison.
            ASSERT_NE(row.name, nullptr);
            EXPECT_STREQ(row.name, row.expected);
        }
    }
}

}  // namespace
