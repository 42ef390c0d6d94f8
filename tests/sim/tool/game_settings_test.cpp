// The simulator reads a game folder's settings with the plug-in's own loaders:
// the same settings rows must give it the plug-in's bindings and state file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "config/controls_config.h"
#include "config/ini_options.h"
#include "sim/sim_host.h"
#include "sim/tool/game_settings.h"
#include "tests/support/game_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_environment.h"

namespace {


// The plug-in's first binding of `control`, as the simulator presses it.
std::optional<sim::KeyChord> firstBinding(const std::vector<ControlBinding>& bindings, Control control) {
    // Finds by projection on each binding's control field, so only the first binding listed for a
    // control counts. With "UP = 38" then "UP = 104", the simulator is expected to press 38.
    const auto found = std::ranges::find(bindings, control, &ControlBinding::control);
    if (found == bindings.end()) {
        return std::nullopt;
    }
    // keyCode is narrowed to uint32_t so it compares with the simulator's key, and the three
    // modifier flags are copied over as they are.
    return sim::KeyChord{static_cast<uint32_t>(found->keyCode), found->ctrl, found->alt, found->shift};
}

TEST(GameSettings, SimulatorReadsTheSettingsAsThePluginDoes) {
    // The fourth row's stateFilePath needs %BW_TEST_SAVES% to expand. Setting it before any row
    // lets both readers expand the same value. The fifth row's variable stays undefined, so both
    // must treat an unknown variable alike.
    setEnvironmentVariable("BW_TEST_SAVES", "Saves");
    // The rows cover hex with 0x and 0X, a leading +, duplicate and prefixed bindings, mixed-case
    // names and section headers, a code past one byte (0x1FF), a trailing comment and environment
    // variables in paths.
    const char* rows[] = {
        "[CONTROLS]\r\nMENU = 0x78\r\nSELECT = +13\r\n",
        "[CONTROLS]\r\nCTRL_SHIFT_MENU = 0X78\r\nMENU = 0x79\r\nUP = 38\r\nUP = 104\r\n",
        "[CONTROLS]\r\nUp = 38\r\nUP = 104\r\nDOWN = 0x1FF\r\nmenu_LEFT = 37\r\nRIGHT = 39 ; arrow\r\n",
        "[GENERAL]\r\nstateFilePath = %BW_TEST_SAVES%\\Brushwatch\\state.ini\r\n[CONTROLS]\r\nMENU = 120\r\n",
        "[GENERAL]\r\nstateFilePath = %BW_TEST_UNDEFINED%/s.ini\r\n[CONTROLS]\r\nMENU = 120\r\n",
        "[GENERAL]\r\nlogLevel = trace\r\n[controls]\r\nALT_MENU = 0x78\r\n",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        GameFolder folder;
        folder.writeMinimalSettings();
        folder.write(kSettingsFile, row);
        LogCapture quiet;
        // The host is shared by the whole process, so each row starts it afresh before the
        // plug-in's loaders run.
        sim::host().reset();
        const IniOptions options(kSettingsFile);
        const std::vector<ControlBinding> bindings = loadControls(options);

        const sim::ControlKeys keys = sim::readControlKeys(kSettingsFile);

        EXPECT_EQ(sim::readStateFilePath(kSettingsFile), options.stateFile());
        // For every Control, the plug-in having a binding and the simulator having a key must
        // agree. ASSERT ends the row on a mismatch, because reading simulator->second at
        // keys.end() would be undefined.
        for (const auto& member : members<Control>()) {
            SCOPED_TRACE(member.name);
            const std::optional<sim::KeyChord> plugin = firstBinding(bindings, member.value);
            const auto simulator = keys.find(member.name);
            ASSERT_EQ(simulator != keys.end(), plugin.has_value());
            if (plugin) {
                EXPECT_EQ(simulator->second.key, plugin->key);
                EXPECT_EQ(simulator->second.ctrl, plugin->ctrl);
                EXPECT_EQ(simulator->second.alt, plugin->alt);
                EXPECT_EQ(simulator->second.shift, plugin->shift);
            }
        }
    }
}

}  // namespace
