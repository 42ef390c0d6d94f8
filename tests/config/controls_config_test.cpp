/*
 * Tests readControls, which turns a settings document's CONTROLS section into key bindings and a
 * list of problems, and loadControls, which reads the same section through an IniOptions. Each
 * table row gives the section's entries, the bindings expected in order, the exact log lines and
 * the problems handed to the checker. Helper functions rebuild the expected message texts and
 * problem records so that rows stay short. Further tests cover a missing section, which throws
 * ControlsUnreadable, and the shipped settings file, which must bind every Control without logging
 * anything.
 */
#include "config/controls_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ini_options.h"
#include "sim/sim_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/game_folder.h"

namespace {

using spdlog::level::critical;
using testing::StrEq;
using testing::ThrowsMessage;
using spdlog::level::err;
using spdlog::level::trace;
using spdlog::level::warn;

// Compared character for character with the list appended to each unknown-control error, so both
// its wording and its order must match.
constexpr const char* kValidNames = "SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO, BLIPS";

// Exact text logged for a name that is not a control. For example, unknownControl("up") ends with
// "ini file: up. Valid values are: SELECT, ...".
std::string unknownControl(const std::string& name) {
    return "Unkown control instruction in ini file: " + name + ". Valid values are: " + kValidNames;
}

// For example, invalidValue("LEFT", -5) gives Invalid Key value in ini for key "LEFT": -5. Values
// that do not parse at all, such as "37a" or an empty value, are logged with -1.
std::string invalidValue(const std::string& name, int64_t value) {
    return "Invalid Key value in ini for key \"" + name + "\": " + std::to_string(value);
}

// The settings document as the plug-in opens it: multi-key, UTF-8, case-insensitive names.
struct Settings {
    explicit Settings(const std::string& text) { EXPECT_EQ(ini.LoadData(text), SI_OK); }
    // Multi-key mode keeps every line of a repeated key, and the rows that expect several bindings
    // for one control depend on that.
    CSimpleIniA ini{true, true, false};
};

// The modifiers default to off. For example, bind(Control::SELECT, 13, true, false, true) is
// SELECT with ctrl and shift.
ControlBinding bind(Control control, int32_t keyCode, bool ctrl = false, bool alt = false, bool shift = false) {
    return {control, keyCode, ctrl, alt, shift};
}

// An unknown name has no value and key code -1, because the value is never read.
ControlsProblem unknown(const char* key) { return {ControlsProblem::Kind::UnknownControl, key, {}, -1}; }
ControlsProblem invalid(const char* key, const char* value, int64_t keyCode) {
    return {ControlsProblem::Kind::InvalidKeyValue, key, value, keyCode};
}
// The key code is the one read from the value's text before the comment.
ControlsProblem commented(const char* key, const char* value, int64_t keyCode) {
    return {ControlsProblem::Kind::CommentAfterKeyCode, key, value, keyCode};
}
// For example, comment("MENU", "0x78 ; F9", "0x78") reports that "0x78" was read and the rest of
// "0x78 ; F9" was ignored.
std::string comment(const char* key, const char* value, const char* read) {
    return std::string("Comment after the value of key \"") + key + "\" in the CONTROLS section: Brushwatch reads \"" +
           read + "\" and ignores the rest of \"" + value + "\". Put comments on a line of their own";
}

// A decimal value that is bound as written; the matching log line suggests the hexadecimal form.
ControlsProblem readAsDecimal(const char* key, const char* value, int64_t keyCode) {
    return {ControlsProblem::Kind::DecimalReadsAsHex, key, value, keyCode};
}
// A MENU key that the game also uses while playing; the binding is kept and a warning is logged.
ControlsProblem gameKey(const char* key, const char* value, int64_t keyCode) {
    return {ControlsProblem::Kind::KeyOfTheGame, key, value, keyCode};
}

struct ControlsCase {
    const char* name;
    const char* section;  // the CONTROLS section's entries
    std::vector<ControlBinding> bindings;
    std::vector<LogLine> log;
    // Empty by default, so rows that log no errors or warnings can leave it out.
    std::vector<ControlsProblem> problems = {};  // what the checker is told, one per error line
};

TEST(ControlsConfig, SectionEntriesBecomeBindingsWithTheirMessages) {
    // Bindings come grouped by control name in alphabetical order, and within a name in file
    // order. For example, "UP = 87\nDOWN = 40\nUP = 38" gives DOWN 40, then UP 87, then UP 38. The
    // rows show accepted codes from 1 through 0xFF, while 0, 256 and -5 are rejected. Only
    // exact-case names and prefixes count. A second letter-case spelling of a name is an unknown
    // control, and its lines never join the real control's lines.
    const std::vector<ControlsCase> cases = {
        {"hexadecimal key code", "MENU = 0x72\n", {bind(Control::MENU, 114)}, {}},
        {"upper-case hex prefix", "MENU = 0X72\n", {bind(Control::MENU, 114)}, {}},
        {"decimal key code", "MENU = 114\n", {bind(Control::MENU, 114)}, {}},
        {"repeated key keeps file order", "UP = 38\nUP = 87\n", {bind(Control::UP, 38), bind(Control::UP, 87)}, {}},
        {"repeated key with another key between",
         "UP = 87\nDOWN = 40\nUP = 38\n",
         {bind(Control::DOWN, 40), bind(Control::UP, 87), bind(Control::UP, 38)},
         {}},
        {"a letter-case variant below the control's name is a name of its own",
         "UP = 38\nup = 87\n",
         {bind(Control::UP, 38)},
         {{err, unknownControl("up")}},
         {unknown("up")}},
        {"a letter-case variant above the control's name takes none of its lines",
         "Up = 38\nUP = 87\nUp = 40\nUP = 104\n",
         {bind(Control::UP, 87), bind(Control::UP, 104)},
         {{err, unknownControl("Up")}},
         {unknown("Up")}},
        {"shift and ctrl prefixes",
         "SHIFT_CTRL_SELECT = 13\n",
         {bind(Control::SELECT, 13, true, false, true)},
         {{trace, "Shift prefix in SHIFT_CTRL_SELECT"}, {trace, "Control prefix in CTRL_SELECT"}}},
        {"repeated prefix sets its modifier once",
         "CTRL_CTRL_SELECT = 13\n",
         {bind(Control::SELECT, 13, true)},
         {{trace, "Control prefix in CTRL_CTRL_SELECT"}, {trace, "Control prefix in CTRL_SELECT"}}},
        {"names come in alphabetical order whatever the file order",
         "CANCEL = 8\nALT_MENU = 0x78\n",
         {bind(Control::MENU, 0x78, false, true), bind(Control::CANCEL, 8)},
         {{trace, "Alt prefix in ALT_MENU"}}},
        {"lower-case prefix is not a prefix",
         "ctrl_MENU = 114\n",
         {},
         {{err, unknownControl("ctrl_MENU")}},
         {unknown("ctrl_MENU")}},
        {"control names are case-sensitive", "Menu = 114\n", {}, {{err, unknownControl("Menu")}}, {unknown("Menu")}},
        {"a prefix alone names no control",
         "CTRL_ = 114\n",
         {},
         {{trace, "Control prefix in CTRL_"}, {err, unknownControl("CTRL_")}},
         {unknown("CTRL_")}},
        {"unknown name does not stop the others",
         "JUMP = 32\nSELECT = 13\n",
         {bind(Control::SELECT, 13)},
         {{err, unknownControl("JUMP")}},
         {unknown("JUMP")}},
        {"bad values are reported one by one and good ones still count",
         "LEFT = 0\nLEFT = 256\nLEFT = -5\nLEFT = 37a\nLEFT =\nLEFT = 37\n",
         {bind(Control::LEFT, 37)},
         {{err, invalidValue("LEFT", 0)},
          {err, invalidValue("LEFT", 256)},
          {err, invalidValue("LEFT", -5)},
          {err, invalidValue("LEFT", -1)},
          {err, invalidValue("LEFT", -1)}},
         {invalid("LEFT", "0", 0), invalid("LEFT", "256", 256), invalid("LEFT", "-5", -5), invalid("LEFT", "37a", -1),
          invalid("LEFT", "", -1)}},
        {"a key code with a comment after it is read without the comment, with a warning",
         "MENU = 0x78 ; F9\nUP = 38\t# arrow\nDOWN = 40 ; 98 ; numpad\n",
         {bind(Control::DOWN, 40), bind(Control::MENU, 0x78), bind(Control::UP, 38)},
         {{warn, comment("DOWN", "40 ; 98 ; numpad", "40")},
          {warn, comment("MENU", "0x78 ; F9", "0x78")},
          {warn, comment("UP", "38\t# arrow", "38")}},
         {commented("DOWN", "40 ; 98 ; numpad", 40), commented("MENU", "0x78 ; F9", 0x78),
          commented("UP", "38\t# arrow", 38)}},
        {"what stays invalid without the comment, or has none after a blank, is no key code",
         "LEFT = 0x78;F9\nLEFT = ; F9\nLEFT = 0 ; none\nLEFT = F9 ; F9\n",
         {},
         {{err, invalidValue("LEFT", -1)},
          {err, invalidValue("LEFT", -1)},
          {err, invalidValue("LEFT", -1)},
          {err, invalidValue("LEFT", -1)}},
         {invalid("LEFT", "0x78;F9", -1), invalid("LEFT", "; F9", -1), invalid("LEFT", "0 ; none", -1),
          invalid("LEFT", "F9 ; F9", -1)}},
        {"a decimal code that tables list in hexadecimal for F1 to F12 or a keypad digit is bound, with a warning",
         "SELECT = 78\nUP = 65\nDOWN = 80\nLEFT = 0x78\n",
         {bind(Control::DOWN, 80), bind(Control::LEFT, 0x78), bind(Control::SELECT, 78), bind(Control::UP, 65)},
         {{warn, "Key code 78 of key \"SELECT\" in the CONTROLS section: 78 is N (0x4E); F9 is 0x78. Write "
                 "SELECT=0x78 if F9 was meant"},
          {warn, "Key code 65 of key \"UP\" in the CONTROLS section: 65 is A (0x41); Numpad 5 is 0x65. Write "
                 "UP=0x65 if Numpad 5 was meant"}},
         {readAsDecimal("SELECT", "78", 78), readAsDecimal("UP", "65", 65)}},
        {"MENU on a key the game acts on in play is bound, with a warning; the menu's other controls act only in it",
         "MENU = 0x4D\nCTRL_MENU = 0x78\nUP = 0x4D\n",
         {bind(Control::MENU, 0x78, true), bind(Control::MENU, 0x4D), bind(Control::UP, 0x4D)},
         {{trace, "Control prefix in CTRL_MENU"},
          {warn, "Key M (0x4D) of key \"MENU\" in the CONTROLS section is also the game's key for INPUT_MAP while "
                 "you play, so a press of it acts in the game too"}},
         {gameKey("MENU", "0x4D", 0x4D)}},
        {"range ends are keys", "RIGHT = 1\nRIGHT = 0xFF\n", {bind(Control::RIGHT, 1), bind(Control::RIGHT, 255)}, {}},
        {"empty section", "", {}, {}},
    };
    for (const ControlsCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The section header is added here, so each row holds only its entries and the empty row
        // yields an empty section.
        Settings settings(std::string("[CONTROLS]\n") + row.section);
        // Created after the document is loaded, so only readControls' lines are captured.
        LogCapture log;
        const ControlsReading reading = readControls(settings.ini);
        EXPECT_EQ(reading.bindings, row.bindings);
        EXPECT_EQ(reading.problems, row.problems);
        EXPECT_EQ(log.lines(), row.log);
    }
}

TEST(ControlsConfig, MissingSectionIsLoggedAndStopsStartUp) {
    Settings settings("[GENERAL]\nlogLevel = debug\n");
    LogCapture log;
    // Besides throwing, a missing section logs one critical line with its own wording, which is
    // checked next.
    EXPECT_THAT([&settings] { readControls(settings.ini); },
                ThrowsMessage<ControlsUnreadable>(StrEq("Controls Section missing in ini")));
    EXPECT_EQ(log.lines(), (std::vector<LogLine>{{critical, "CONTROLS section missing in general ini"}}));
}

TEST(ControlsConfig, ShippedSettingsBindEveryControlWithoutComplaint) {
    CSimpleIniA ini(true, true, false);
    // BW_DATA_DIR is supplied by the build and points at the settings file that ships.
    ASSERT_EQ(ini.LoadFile(BW_DATA_DIR "/Brushwatch.ini"), SI_OK);
    LogCapture log;
    const ControlsReading reading = readControls(ini);
    const std::vector<ControlBinding>& bindings = reading.bindings;
    EXPECT_EQ(log.lines(), std::vector<LogLine>{});
    EXPECT_TRUE(reading.problems.empty());
    // The shipped file has one line for each binding, so no line was dropped or split.
    EXPECT_EQ(reading.lines.size(), bindings.size());
    // Every Control must have at least one binding, so adding a control without a shipped default
    // fails here.
    for (const auto& member : members<Control>()) {
        SCOPED_TRACE(member.name);
        EXPECT_TRUE(std::ranges::any_of(bindings, [&](const ControlBinding& b) { return b.control == member.value; }));
    }
    // BLIPS sorts first among the names, and CANCEL comes next.
    EXPECT_EQ(bindings.front(), bind(Control::BLIPS, 0x76)) << "names in alphabetical order, values in file order";
    EXPECT_EQ(bindings[1], bind(Control::CANCEL, 0x08));
}

TEST(ControlsConfig, LoadControlsReadsTheSettingsDocumentOfTheOptions) {
    // This test does not use the fixture, so it resets the simulated host itself.
    sim::host().reset();
    GameFolder folder;
    folder.writeMinimalSettings();
    folder.write("Brushwatch/Brushwatch.ini",
                 "[GENERAL]\r\nlogLevel = debug\r\n[CONTROLS]\r\nUP = 0x26\r\nMENU = 0x78\r\nUP = 0x68\r\n");
    const IniOptions options("Brushwatch/Brushwatch.ini");
    // MENU sorts before UP, and UP's two lines keep their file order, 0x26 and then 0x68.
    EXPECT_EQ(loadControls(options),
              (std::vector<ControlBinding>{bind(Control::MENU, 0x78), bind(Control::UP, 0x26), bind(Control::UP, 0x68)}));
}

}  // namespace
