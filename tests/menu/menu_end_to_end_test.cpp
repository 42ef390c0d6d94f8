/*
 * Runs the whole plug-in in a simulated game with the shipped data folder copied in. It opens the
 * menu with keys, rotates one category's rarity and compares state.ini before and after. The
 * changed category is found by matching the selected row's text against the English language file,
 * so the test does not hard-code which category comes first under Birds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>


#include "files/simple_ini.h"
#include "tests/menu/menu_world.h"
#include "tests/support/simulated_game.h"

namespace {

using namespace menu_test;

// Key codes bound in the shipped Brushwatch.ini.
constexpr uint32_t kDownArrow = 0x28;
// Right enters the selected row's sub-menu.
constexpr uint32_t kRightArrow = 0x27;
constexpr uint32_t kEnter = 0x0D;

// "SECTION/KEY" -> value of every entry of an INI document.
std::map<std::string, std::string> entriesOf(const std::string& content) {
    CSimpleIniA ini;
    // Reads the content as UTF-8.
    ini.SetUnicode(true);
    EXPECT_EQ(ini.LoadData(content), SI_OK);
    std::map<std::string, std::string> entries;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys) {
            // Stored under "SECTION/KEY", with an empty string when there is no value.
            entries[std::string(section.pItem) + "/" + key.pItem] = ini.GetValue(section.pItem, key.pItem, "");
        }
    }
    return entries;
}

// Runs one frame after a tap of `key`.
void pressAndRun(SimulatedGame& game, uint32_t key) {
    game.tapKey(key);
    ASSERT_TRUE(game.runFrames(1));
}

TEST(MenuEndToEnd, KeysOpenTheMenuAndARotatedRowIsSavedAtOnce) {
    SimulatedGame game;
    std::filesystem::copy(BW_DATA_DIR, game.folder().path() / "Brushwatch", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(game.runFrames(1)) << game.host().scriptError();
    // Waits for pending saves so that the first read sees a finished file.
    game.awaitSaves();
    const auto before = entriesOf(game.folder().read("Brushwatch/state.ini"));
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(drawn<sim::DisplayText>().empty()) << "no menu before F9";

    pressAndRun(game, kF9);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"BRUSHWATCH", "Amphibians", "Birds", "Fish", "Mammals", "Reptiles"}));
    EXPECT_EQ(selectedRowTexts(), std::vector<std::string>{"Amphibians"});

    pressAndRun(game, kDownArrow);
    pressAndRun(game, kRightArrow);
    ASSERT_TRUE(game.runFrames(1));
    const auto selected = selectedRowTexts();
    ASSERT_EQ(selected.size(), 2u) << "Birds and the first row of its sub-menu";
    EXPECT_EQ(selected[0], "Birds");
    // The selected sub-menu row, which is the category that Enter rotates.
    const std::string category = selected[1];

    pressAndRun(game, kEnter);
    game.awaitSaves();
    const auto after = entriesOf(game.folder().read("Brushwatch/state.ini"));

    // The English name of the rotated row leads back to its key.
    const auto language = entriesOf(game.folder().read("Brushwatch/Langs/en.ini"));
    std::string categoryKey;
    for (const auto& [key, name] : language) {
        if (name == category && key.starts_with("LANG/CA_")) {
            // substr(5) drops "LANG/", so LANG/CA_X becomes CATEGORY_RARITY/CA_X.
            categoryKey = "CATEGORY_RARITY/" + key.substr(5);
        }
    }
    ASSERT_FALSE(categoryKey.empty()) << category;
    std::map<std::string, std::pair<std::string, std::string>> changed;
    for (const auto& [key, value] : after) {
        // Only keys that existed before are compared, so added keys are not counted as changes.
        if (before.contains(key) && before.at(key) != value) {
            changed[key] = {before.at(key), value};
        }
    }
    ASSERT_TRUE(changed.contains(categoryKey)) << categoryKey;
    EXPECT_EQ(changed.at(categoryKey), (std::pair<std::string, std::string>{"8", "0"})) << "unset rotates to 0";
    size_t animalsChanged = 0;
    for (const auto& [key, values] : changed) {
        if (key.starts_with("ANIMAL_RARITY/")) {
            ++animalsChanged;
            EXPECT_EQ(values.second, "0") << key;
        }
    }
    EXPECT_GE(animalsChanged, 1u) << "the category's animals follow it";
    // Nothing changed except the category and its animals.
    EXPECT_EQ(changed.size(), animalsChanged + 1);
}

}  // namespace
