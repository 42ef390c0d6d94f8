// A scenario for brushwatch-sim: the world at the start and what happens to it
// frame by frame (peds appearing, moving, dying, leaving; the player's
// switches; key and controller presses). Written by modders as JSON; parseScenario checks it
// fully before anything runs, and ScenarioRunner plays it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/editor_save.h"
#include "sim/tool/game_settings.h"
#include "sim/world.h"

namespace sim {

// A scenario that cannot be played: which file, where in it, and what is wrong.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(std::string file, std::string place, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }  // JSON path such as "peds[2].model", or "line 3, column 7"
    const std::string& problem() const { return problem_; }

private:
    std::string file_, place_, problem_;
};

struct ScenarioPed {
    std::string id;  // how events name the ped
    Ped ped;         // as it enters the world
    int appear = 0;  // frame before which it enters
};

// The ped glides to `to` over `over` frames (0: at once).
struct MovePed {
    size_t ped;  // index into Scenario::peds
    Vector3 to;
    int over = 0;
};
struct KillPed {
    size_t ped;
};
struct RemovePed {
    size_t ped;
};
// Switches of the player; an empty one stays as it is.
struct SetPlayer {
    std::optional<bool> pedExists;
    std::optional<bool> active;
};
// Switches of the game; an empty one stays as it is.
struct SetGame {
    std::optional<bool> pauseMenu;           // the game's pause menu is open
    std::optional<InputContext> context;     // what the player's presses can fire
    std::optional<int> keyDelay;             // frames by which the game takes a key in later than the plug-in
};
enum class KeyAction { Tap, Press, Release };
struct KeyInput {
    std::string label;  // as the scenario wrote it ("MENU", "0x78")
    KeyChord chord;
    KeyAction action = KeyAction::Tap;
};

// Controller buttons (or actions) pressed together, as one button or one chord.
struct PadInput {
    std::string label;  // as the scenario wrote it ("MENU", "DPAD_UP", "INPUT_GAME_MENU_UP")
    std::vector<PlayerInput> inputs;
    KeyAction action = KeyAction::Tap;
};

// A file of the game folder saved anew, while the game runs, the way an
// editor saves it: its steps `between` apart. A scenario with one runs in
// real time, since Brushwatch looks at its files by the clock.
struct EditFile {
    std::string file;  // relative to the game folder, as written
    SavePattern save = SavePattern::InPlace;
    int between = 0;                  // ms between two steps of the save
    std::optional<std::string> text;  // the file's whole new text; without it, `from` replaced with `to`
    std::string from;
    std::string to;
};

struct ScenarioEvent {
    int frame = 0;     // applied just before this frame runs
    std::string note;  // shown in the trace
    std::variant<MovePed, KillPed, RemovePed, SetPlayer, SetGame, KeyInput, PadInput, EditFile> action;
};

struct Scenario {
    std::string name;
    int32_t gameLanguage = 0;  // what the game reports: 0 English, 1 French, ...
    int frames = 300;          // frames to run
    std::optional<int> screenshotFrame;
    bool playerPedExists = true;
    bool playerActive = true;
    SetGame game;  // the game's switches at the start
    std::optional<std::string> settings;  // the text of Brushwatch/Brushwatch.ini for this run, if the scenario sets it
    std::optional<std::string> state;     // the text of the state file for this run, if the scenario sets it
    std::vector<ScenarioPed> peds;
    std::vector<ScenarioEvent> events;  // in frame order
};

// Reads a scenario from JSON text and checks it against the format's tables
// (scenario_fields.h) and the rules between fields. `file` names the source in errors; control names
// in key and pad events resolve through the scenario's own settings, or
// through `controls` and `pad` when it has none. Throws ScenarioError.
Scenario parseScenario(std::string_view json, const std::string& file, const ControlKeys& controls,
                       const PadControls& pad = {});

}  // namespace sim
