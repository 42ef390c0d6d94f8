/*
 * Checks nearestName against a table: a name one slip away from a known section or key must yield
 * that known name, whether a letter is missing, wrong or extra, only its case differs, or its tail
 * is cut short. A name near none of them, the empty one included, must yield nothing.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>

#include "config/nearest_name.h"

namespace {

TEST(NearestName, NamesTheKnownNameASlipCameFromAndNoneForAnythingElse) {
    constexpr std::array<std::string_view, 3> sections{"GENERAL", "CONTROLS", "GAMEPAD"};
    constexpr std::array<std::string_view, 3> keys{"logLevel", "langFilePath", "stateFilePath"};
    struct Case {
        std::string_view name;
        std::span<const std::string_view> known;
        std::optional<std::string_view> meant;
    };
    const Case cases[]{
        {"GAMPAD", sections, "GAMEPAD"},            // a letter left out
        {"CONTROLZ", sections, "CONTROLS"},         // one typed wrong
        {"GENERALS", sections, "GENERAL"},          // one too many
        {"gamepad", sections, "GAMEPAD"},           // letter case alone
        {"stateFile", keys, "stateFilePath"},       // cut short
        {"langFilPath", keys, "langFilePath"},
        {"NOTES", sections, std::nullopt},          // no slip of any of them
        {"LOCALE", keys, std::nullopt},
        {"", sections, std::nullopt},
    };
    // Each row names itself in the trace, so a failing case is known by its name.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nearestName(row.name, row.known), row.meant);
    }
}

}  // namespace
