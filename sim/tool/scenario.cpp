/*
 * Turns a scenario's JSON text into a Scenario, or stops at the first problem with a ScenarioError
 * that names the file and a place in it. parseScenario parses the text, turning a syntax error
 * into a line and column, and hands the tree to Parser. Parser first runs the field tables of
 * scenario_fields over the tree, then reads each field and checks what the tables cannot: names
 * the game knows, ped ids and references, frame order, and keys for controls. Parser carries state
 * across its calls within one parse (the id-to-index map, each ped's leave frame, the last event
 * frame), so peds must be read before events, and events in file order.
 */
#include "sim/tool/scenario.h"

#include <array>
#include <algorithm>
#include <filesystem>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogue/animal_type.h"
#include "config/language_file.h"
#include "input/control.h"
#include "input/game_controls.h"
#include "input/virtual_keys.h"
#include "sim/tool/scenario_fields.h"

namespace sim {
namespace {

using nlohmann::json;

// Joins the names of every Control with commas, in the order members yields them, for error
// messages: controls A, B and C give "A, B, C".
std::string controlNames() {
    std::string names;
    for (const auto& control : members<Control>()) {
        names += names.empty() ? control.name : fmt::format(", {}", control.name);
    }
    return names;
}

// Line and column (from 1) of a byte offset, for JSON syntax errors.
std::string lineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        column = text[i] == '\n' ? 1 : column + 1;
        line += text[i] == '\n' ? 1 : 0;
    }
    return fmt::format("line {}, column {}", line, column);
}

// Reads one checked JSON tree into a Scenario. Each Parser serves a single parse, because its maps
// and counters carry state from the peds into the events.
class Parser {
public:
    // Keeps a reference to file and pointers to controls and pad, so all three must outlive the
    // Parser.
    Parser(const std::string& file, const ControlKeys& controls, const PadControls& pad)
        : file_(file), controls_(&controls), pad_(&pad) {}

    // The tables have checked each field's type, range and values; what is
    // left needs more than one field, or the game's names.
    Scenario parse(const json& root) {
        // The tables run first, so every get<> below meets a type and range they allow; only then
        // do the cross-field checks run.
        if (const std::optional<FieldProblem> problem = checkFields(root, "", kScenarioFields)) {
            fail(problem->place, problem->problem);
        }
        Scenario scenario;
        // Settings are read first so that key and pad events resolve control names through this
        // scenario's own Brushwatch.ini bindings, not the ones passed in.
        if (root.contains("settings")) {
            scenario.settings = iniText(root["settings"]);
            ownControls_ = controlKeysOfText(*scenario.settings);
            controls_ = &ownControls_;
            ownPad_ = padControlsOfText(*scenario.settings);
            pad_ = &ownPad_;
        }
        if (root.contains("state")) {
            scenario.state = iniText(root["state"]);
        }
        if (root.contains("name")) {
            scenario.name = root["name"].get<std::string>();
        }
        if (root.contains("language")) {
            scenario.gameLanguage = language(root["language"], "language");
        }
        // Frames is read before screenshotFrame, peds and events because frameOf bounds every
        // frame by it; read later, the default 300 would bound them instead.
        if (root.contains("frames")) {
            scenario.frames = root["frames"].get<int>();
        }
        if (root.contains("screenshotFrame")) {
            scenario.screenshotFrame = frameOf(root["screenshotFrame"], "screenshotFrame", scenario);
        }
        // A switch the player object leaves out starts true.
        if (root.contains("player")) {
            const SetPlayer player = playerSwitches(root["player"]);
            scenario.playerPedExists = player.pedExists.value_or(true);
            scenario.playerActive = player.active.value_or(true);
        }
        if (root.contains("game")) {
            scenario.game = gameSwitches(root["game"], "game");
        }
        if (root.contains("peds")) {
            const json& peds = root["peds"];
            for (size_t i = 0; i < peds.size(); ++i) {
                // The place passed in names the ped in errors, as "peds[2]".
                scenario.peds.push_back(ped(peds[i], elementPlace("peds", i), scenario));
            }
        }
        // Gives each ped an empty leave frame, which leave events fill in so pedReference can
        // refuse a ped once it has left. The vector is sized only after all peds are read.
        leaveFrames_.assign(scenario.peds.size(), std::nullopt);
        if (root.contains("events")) {
            const json& events = root["events"];
            for (size_t i = 0; i < events.size(); ++i) {
                scenario.events.push_back(event(events[i], elementPlace("events", i), scenario));
            }
        }
        return scenario;
    }

private:
    // Every failed check ends here; the exception carries the file, the place and the message to
    // the caller of parseScenario.
    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw ScenarioError(file_, place, problem);
    }

    // An INI file's text: one string, or an array of its lines.
    static std::string iniText(const json& value) {
        // In the array form each line gets a newline, so ["a", "b"] becomes "a\nb\n", and an empty
        // array gives an empty string.
        if (value.is_string()) {
            return value.get<std::string>();
        }
        std::string lines;
        for (const json& line : value) {
            lines += line.get<std::string>() + "\n";
        }
        return lines;
    }

    // A frame of the scenario, which its length bounds.
    int frameOf(const json& value, const std::string& place, const Scenario& scenario) const {
        // Only the upper bound is checked here, because the tables already keep frames at 0 or
        // above. With frames 300, frame 300 fails as "300 is out of range (0 to 299)".
        const int frame = value.get<int>();
        if (frame > scenario.frames - 1) {
            fail(place, fmt::format("{} is out of range (0 to {})", frame, scenario.frames - 1));
        }
        return frame;
    }

    static Vector3 position(const json& value) {
        // Zero-filled, so a two-element position gets z 0; the tables allow only two or three
        // numbers.
        std::array<float, 3> xyz{};
        for (size_t i = 0; i < value.size(); ++i) {
            xyz[i] = value[i].get<float>();
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

    int32_t language(const json& value, const std::string& place) const {
        // A number is taken as the game's own language number, within the int32 range the table
        // allows, without checking that it names a language.
        if (value.is_number_integer()) {
            return value.get<int32_t>();
        }
        const std::string code = value.get<std::string>();
        // The first game language whose file the code names.
        for (int32_t language = 0; language <= kLastGameLanguage; ++language) {
            // Codes are compared exactly, letter case included.
            if (code == languageCode(language)) {
                return language;
            }
        }
        fail(place, fmt::format("unknown language \"{}\" (expected a code such as en, fr, de, or the game's number)",
                                code));
    }

    static SetPlayer playerSwitches(const json& value) {
        SetPlayer player;
        if (value.contains("pedExists")) {
            player.pedExists = value["pedExists"].get<bool>();
        }
        if (value.contains("active")) {
            player.active = value["active"].get<bool>();
        }
        return player;
    }

    uint32_t model(const json& value, const std::string& place) const {
        // A whole number is a hash as it stands; the table keeps it within 0 to UINT32_MAX.
        if (value.is_number_integer()) {
            return value.get<uint32_t>();
        }
        const std::string name = value.get<std::string>();
        // After the prefix the string must be hex digits only. "0x1G" stops at G, so used is 1,
        // not 2, and "0x" alone throws; both fail below with the name. stoul's invalid_argument
        // and out_of_range both derive from logic_error.
        if (name.starts_with("0x") || name.starts_with("0X")) {
            try {
                size_t used = 0;
                const unsigned long hash = std::stoul(name.substr(2), &used, 16);
                if (used == name.size() - 2 && hash <= UINT32_MAX) {
                    return static_cast<uint32_t>(hash);
                }
            } catch (const std::logic_error&) {
                // reported below with the name
            }
            fail(place, fmt::format("\"{}\" is not a 32-bit hexadecimal model hash", name));
        }
        // Any other string must be an AnimalType name, whose value becomes the model.
        if (const auto type = fromName<AnimalType>(name)) {
            return toValue(*type);
        }
        fail(place, fmt::format("unknown model name \"{}\" (expected an AT_ name such as AT_DEER, or a model hash)",
                                name));
    }

    ScenarioPed ped(const json& value, const std::string& place, const Scenario& scenario) {
        ScenarioPed result;
        if (value.contains("id")) {
            result.id = value["id"].get<std::string>();
            // The id maps to the index this ped is about to take, which is the current count
            // because parse pushes the ped right after; a second ped with the same id fails. A ped
            // without an id can only be referenced by index.
            if (!pedIndex_.emplace(result.id, scenario.peds.size()).second) {
                fail(memberPlace(place, "id"), fmt::format("the id \"{}\" is used by an earlier ped", result.id));
            }
        }
        if (value.contains("human")) {
            result.ped.human = value["human"].get<bool>();
        }
        if (value.contains("model")) {
            result.ped.model = model(value["model"], memberPlace(place, "model"));
        } else if (!result.ped.human) {
            fail(place, "an animal needs a model (an AT_ name or a model hash)");
        }
        if (value.contains("quality")) {
            result.ped.quality = value["quality"].get<int32_t>();
        }
        if (value.contains("dead")) {
            result.ped.dead = value["dead"].get<bool>();
        }
        if (value.contains("excluded")) {
            result.ped.excluded = value["excluded"].get<bool>();
        }
        if (value.contains("position")) {
            result.ped.position = position(value["position"]);
        }
        if (value.contains("appear")) {
            result.appear = frameOf(value["appear"], memberPlace(place, "appear"), scenario);
        }
        return result;
    }

    // Resolves a ped by index or by id, then checks that it is in the world at the event's frame:
    // from its appear frame up to, but not including, the frame it left.
    size_t pedReference(const json& value, const std::string& place, const Scenario& scenario, int frame) const {
        size_t index = 0;
        if (value.is_number_integer()) {
            // Stored unsigned when not negative.
            if (!value.is_number_unsigned() || value.get<uint64_t>() >= scenario.peds.size()) {
                // With no peds the message reads "(0 to -1)", which is why the size is made signed
                // before subtracting.
                fail(place, fmt::format("{} is out of range (0 to {})", value.dump(),
                                        static_cast<int64_t>(scenario.peds.size()) - 1));
            }
            index = value.get<size_t>();
        } else {
            const std::string id = value.get<std::string>();
            const auto it = pedIndex_.find(id);
            if (it == pedIndex_.end()) {
                fail(place, fmt::format("no ped has the id \"{}\"", id));
            }
            index = it->second;
        }
        // A ped with appear 10 fails when an event names it at frame 9 and passes at frame 10.
        if (frame < scenario.peds[index].appear) {
            fail(place, fmt::format("the ped appears only at frame {}", scenario.peds[index].appear));
        }
        // A ped that left at frame 5 is refused by every event at frame 5 or later, including a
        // later event in that same frame.
        if (leaveFrames_[index] && frame >= *leaveFrames_[index]) {
            fail(place, fmt::format("the ped left at frame {}", *leaveFrames_[index]));
        }
        return index;
    }

    KeyInput keyInput(const json& value, const std::string& place) const {
        KeyInput input;
        const json& key = value["key"];
        const std::string keyPlace = memberPlace(place, "key");
        // A numeric key keeps its number as its label, so 120 is labelled "120".
        input.label = key.is_string() ? key.get<std::string>() : key.dump();
        // The order of these checks matters. A bound control wins; a control name with no key
        // fails rather than being read as a key code; only then is the label parsed as a code,
        // with a number going through its decimal text.
        if (const auto found = controls_->find(input.label); found != controls_->end()) {
            input.chord = found->second;
        } else if (fromName<Control>(input.label)) {
            fail(keyPlace, fmt::format("the control {} has no key in Brushwatch.ini's CONTROLS section", input.label));
        } else if (const auto code = key.is_number_integer() ? parseKeyCode(std::to_string(key.get<int64_t>()))
                                                              : parseKeyCode(input.label)) {
            input.chord.key = *code;
        } else {
            fail(keyPlace, fmt::format("bad key {}: expected a control name ({}) or a virtual-key code from 1 to 255",
                                       key.dump(), controlNames()));
        }
        // Modifiers are added to those the binding already holds. The table allows only CTRL, ALT
        // and SHIFT, so any name reaching the last branch is SHIFT.
        for (const json& modifier : value.value("modifiers", json::array())) {
            const std::string name = modifier.get<std::string>();
            (name == "CTRL" ? input.chord.ctrl : name == "ALT" ? input.chord.alt : input.chord.shift) = true;
        }
        input.action = keyAction(value);
        return input;
    }

    // How an event's key or button goes: tap unless "action" says otherwise.
    static KeyAction keyAction(const json& value) {
        // The table limits action to tap, press and release, so the fallback to Tap is reached
        // only by "tap" or by leaving the field out.
        const std::string name = value.value("action", "tap");
        return name == "press" ? KeyAction::Press : name == "release" ? KeyAction::Release : KeyAction::Tap;
    }

    PadInput padInput(const json& value, const std::string& place) const {
        PadInput input;
        const std::string padPlace = memberPlace(place, "pad");
        input.label = value["pad"].get<std::string>();
        // Lookup runs in the same order as for keys: the settings' GAMEPAD bindings first, then a
        // control name with no binding fails, then a button name, then a game action, which is
        // sent alone by its hash.
        if (const auto found = pad_->find(input.label); found != pad_->end()) {
            input.inputs = found->second;
        } else if (fromName<Control>(input.label)) {
            fail(padPlace, fmt::format("the control {} has no action of the game's in Brushwatch.ini's GAMEPAD "
                                       "section (a misspelt action name fires nothing), or the section does not "
                                       "switch the controller on",
                                       input.label));
        } else if (const std::optional<PlayerInput> button = padButtonNamed(input.label)) {
            input.inputs = {*button};
        } else if (const GameControl* control = gameControlNamed(input.label)) {
            input.inputs = {{PlayerInput::Kind::Action, control->hash}};
        } else {
            fail(padPlace, fmt::format("bad pad input \"{}\": expected a control name ({}), a button ({}) or the "
                                       "name of one of the game's actions, such as INPUT_GAME_MENU_ACCEPT",
                                       input.label, controlNames(), padButtonNames()));
        }
        input.action = keyAction(value);
        return input;
    }

    SetGame gameSwitches(const json& value, const std::string& place) const {
        SetGame game;
        if (value.contains("pauseMenu")) {
            game.pauseMenu = value["pauseMenu"].get<bool>();
        }
        if (value.contains("context")) {
            const std::string name = value["context"].get<std::string>();
            // contextNamed gives an empty optional for a name it does not know, and that fails
            // here.
            game.context = contextNamed(name);
            if (!game.context) {
                fail(memberPlace(place, "context"), fmt::format("the simulated game has no context \"{}\"", name));
            }
        }
        if (value.contains("keyDelay")) {
            game.keyDelay = value["keyDelay"].get<int>();
        }
        return game;
    }

    // The table has checked each field; what needs more than one, or the path, is checked here.
    EditFile fileEdit(const json& value, const std::string& place) const {
        EditFile edit;
        edit.file = value["file"].get<std::string>();
        // Refuses any path that could lead outside the game folder: empty, absolute, with a root
        // name such as a drive, or with any ".." element, so "Brushwatch/../x.ini" fails.
        const std::filesystem::path path(edit.file);
        if (edit.file.empty() || path.is_absolute() || path.has_root_name() ||
            std::ranges::find(path, "..") != path.end()) {
            fail(memberPlace(place, "file"), "the file must lie inside the game folder: a path such as "
                                             "Brushwatch/Langs/en.ini");
        }
        if (value.contains("save")) {
            // The table limits save to the four known names, so the lookup's result is
            // dereferenced as found.
            edit.save = *savePatternNamed(value["save"].get<std::string>());
        }
        edit.between = value.value("between", 0);
        // The two sides are equal when both fields are present or neither is. The tables cannot
        // express this rule because neither field is an action field.
        if (value.contains("text") == value.contains("replace")) {
            fail(place, "an edit needs exactly one of: text, replace");
        }
        // A text edit returns here with from and to left empty.
        if (value.contains("text")) {
            edit.text = iniText(value["text"]);
            return edit;
        }
        edit.from = value["replace"]["from"].get<std::string>();
        edit.to = value["replace"]["to"].get<std::string>();
        if (edit.from.empty()) {
            fail(memberPlace(memberPlace(place, "replace"), "from"), "the text to replace is empty");
        }
        return edit;
    }

    ScenarioEvent event(const json& value, const std::string& place, const Scenario& scenario) {
        ScenarioEvent event;
        event.frame = frameOf(value["frame"], memberPlace(place, "frame"), scenario);
        // Several events may share a frame. lastFrame_ starts at 0, so the first event may be at
        // any frame.
        if (event.frame < lastFrame_) {
            fail(memberPlace(place, "frame"), fmt::format("frame {} is out of order: the event before is at frame {}",
                                                          event.frame, lastFrame_));
        }
        lastFrame_ = event.frame;
        if (value.contains("note")) {
            event.note = value["note"].get<std::string>();
        }
        // The table lets exactly one of these stand in an event.
        if (value.contains("move")) {
            // over defaults to 0, which moves the ped at once.
            event.action = MovePed{pedReference(value["move"], memberPlace(place, "move"), scenario, event.frame),
                                   position(value["to"]), value.value("over", 0)};
        } else if (value.contains("die")) {
            event.action = KillPed{pedReference(value["die"], memberPlace(place, "die"), scenario, event.frame)};
        } else if (value.contains("leave")) {
            const size_t ped = pedReference(value["leave"], memberPlace(place, "leave"), scenario, event.frame);
            // Recorded after the check, so the leave itself passes, while later references at this
            // frame or after fail.
            leaveFrames_[ped] = event.frame;
            event.action = RemovePed{ped};
        } else if (value.contains("player")) {
            event.action = playerSwitches(value["player"]);
        } else if (value.contains("game")) {
            event.action = gameSwitches(value["game"], memberPlace(place, "game"));
        } else if (value.contains("edit")) {
            event.action = fileEdit(value["edit"], memberPlace(place, "edit"));
        } else if (value.contains("key")) {
            event.action = keyInput(value, place);
        } else {
            // The last branch is pad, since the tables leave no other action possible.
            event.action = padInput(value, place);
        }
        return event;
    }

    // A reference to the caller's string, so the Parser must not outlive it.
    const std::string& file_;
    const ControlKeys* controls_;  // the scenario's own settings' keys, or the game folder's
    ControlKeys ownControls_;
    const PadControls* pad_;  // the same for the controller
    PadControls ownPad_;
    // Maps a ped id to its index in Scenario::peds; std::less<> lets find take any string-like
    // key.
    std::map<std::string, size_t, std::less<>> pedIndex_;
    // Indexed like Scenario::peds; holds a frame once a leave event names that ped.
    std::vector<std::optional<int>> leaveFrames_;
    // Frame of the latest event read, used for the order check.
    int lastFrame_ = 0;
};

}  // namespace

// what() reads "file: place: problem", while the three parts stay separate for callers.
ScenarioError::ScenarioError(std::string file, std::string place, std::string problem)
    : std::runtime_error(fmt::format("{}: {}: {}", file, place, problem)),
      file_(std::move(file)),
      place_(std::move(place)),
      problem_(std::move(problem)) {}

Scenario parseScenario(std::string_view text, const std::string& file, const ControlKeys& controls,
                       const PadControls& pad) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message starts with its own code and offset; the place says those plainly.
        const std::string message = e.what();
        // Keeps the text after the first ": " that follows "column " in the library's message; if
        // either is missing, the problem is only "not valid JSON".
        const size_t column = message.find("column ");
        const size_t detail = column == std::string::npos ? column : message.find(": ", column);
        throw ScenarioError(file, lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                            detail == std::string::npos ? "not valid JSON"
                                                        : "not valid JSON: " + message.substr(detail + 2));
    }
    // The Parser temporary lives until parse returns, so its reference to file stays valid.
    return Parser(file, controls, pad).parse(root);
}

}  // namespace sim
