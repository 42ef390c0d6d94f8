// The game's control map as the plug-in has it built in: every row of
// input/game_controls.tsv, looked up by hash and by name, and the keys it
// names as the keyboard handler sees them.
#include "input/game_controls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/game_hash.h"
#include "input/pad_bindings.h"

namespace {

// Splits a line at each tab and keeps empty fields. A line without tabs gives one field, so five
// fields need exactly four tabs.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

TEST(GameControls, TableHoldsEveryRowOfTheMapFileInOrder) {
    // Opened in binary mode, so a trailing carriage return is kept and then stripped below; the
    // check holds for either kind of line ending.
    std::ifstream file(BW_SOURCE_DIR "/input/game_controls.tsv", std::ios::binary);
    ASSERT_TRUE(file);
    std::string line;
    std::getline(file, line);  // the column names
    size_t row = 0;
    // row counts the data rows and also indexes gameControls(), so the table must list them in
    // file order.
    for (; std::getline(file, line); ++row) {
        SCOPED_TRACE(line);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> fields = tabFields(line);
        ASSERT_EQ(fields.size(), 5u);
        ASSERT_LT(row, gameControls().size());
        const GameControl& control = gameControls()[row];
        // The hash column is parsed as base 16, which also accepts a 0x prefix.
        EXPECT_EQ(control.hash, std::stoul(fields[0], nullptr, 16));
        EXPECT_EQ(control.name, fields[1]);
        // The map file writes this placeholder for a control with no keys, and the table stores it
        // as an empty string.
        EXPECT_EQ(control.keys, fields[2] == "(unused: no mapping)" ? "" : fields[2]);
        EXPECT_EQ(control.buttons, fields[3]);
        EXPECT_EQ(control.contexts, fields[4]);
    }
    // Comparing with the table size catches any entries the table has beyond the file's rows.
    EXPECT_EQ(row, gameControls().size());
    EXPECT_EQ(row, 680u);
}

TEST(GameControls, EveryActionIsNamedAsTheGameHashesAndLooksUpBothWays) {
    std::set<uint32_t> hashes;
    for (const GameControl& control : gameControls()) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(control.hash, gameHash(control.name));
        EXPECT_TRUE(isPadActionName(control.name));
        // insert returns false in second when the hash is already present.
        EXPECT_TRUE(hashes.insert(control.hash).second) << "one action per hash";
        // Both lookups must return the table's own entry, not an equal copy.
        EXPECT_EQ(gameControl(control.hash), &control);
        EXPECT_EQ(gameControlNamed(control.name), &control);
    }
    const GameControl* accept = gameControlNamed("INPUT_GAME_MENU_ACCEPT");
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->hash, 0x43DBF61Fu);
    EXPECT_EQ(accept->buttons, "A");
    EXPECT_EQ(gameControlNamed("input_game_menu_accept"), nullptr) << "the game's names are upper case";
    EXPECT_EQ(gameControlNamed("INPUT_GAME_MENU_ACCEPTED"), nullptr);
    EXPECT_EQ(gameControl(0), nullptr);
}

TEST(GameControls, MapKeysHaveTheirVirtualKeyCodesAndMouseInputsNone) {
    const struct {
        const char* key;
        std::optional<uint32_t> code;
    } rows[]{{"Arrow Up", 0x26},   {"Arrow Left", 0x25}, {"Enter", 0x0D},   {"Numpad Enter", 0x0D},
             {"Backspace", 0x08},  {"Numpad 5", 0x65},   {"F6", 0x75},      {"F1", 0x70},
             {"W", 0x57},          {"1", 0x31},          {"[", 0xDB},       {"Esc", 0x1B},
             {"Mouse_Left_Click", std::nullopt},         {"F", 0x46},       {"Numpad", std::nullopt}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // nullopt for names with no key code, such as mouse inputs and the bare word Numpad.
        EXPECT_EQ(mapKeyCode(row.key), row.code);
    }
    for (const GameControl& control : gameControls()) {
        for (const std::string_view key : listItems(control.keys)) {
            SCOPED_TRACE(std::string(control.name) + ": " + std::string(key));
            // Every key the map names must resolve to a code, except mouse inputs.
            EXPECT_TRUE(mapKeyCode(key) || key.starts_with("Mouse_")) << "a key the simulated game could not press";
        }
    }
}

}  // namespace
