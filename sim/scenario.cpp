/*
 * Turns a scenario's JSON text into a Scenario, or fails with a ScenarioError that names the file,
 * a place such as events[2].move, and the problem. parseScenario parses the JSON first and reports
 * syntax errors by line and column. It then hands the tree to Parser, whose parse reads the
 * top-level fields in a fixed order whatever their order in the text: settings first, because it
 * replaces the key and controller bindings used by later key and pad events, then frames before
 * anything ranged by it, and peds before events. Parser keeps state across those calls: ped ids,
 * the frame each ped left at, and the frame of the last event. Only after Parser succeeds is the
 * tree checked against the scenario schema.
 */
#include "sim/scenario.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "catalogue/animal_type.h"
#include "config/language_file.h"
#include "input/control.h"
#include "input/game_controls.h"
#include "input/virtual_keys.h"
#include "sim/json_schema.h"
#include "sim/scenario_schema.h"

namespace sim {
namespace {

using nlohmann::json;

// Upper bound for the scenario's frame count and for a move's "over" length.
constexpr int kMaxFrames = 10'000'000;
// Upper bound for a game event's keyDelay.
constexpr int kMaxKeyDelay = 60;
// A minute between two steps of a save is slower than any editor.
constexpr int kMaxEditStepMs = 60'000;

// Builds the dotted place of a field for error messages: member("events[2]", "to") gives
// events[2].to. An empty parent gives the bare key, so top-level fields carry no leading dot.
std::string member(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
}
// Appends an array index to a place: element("peds", 1) gives peds[1].
std::string element(const std::string& parent, size_t index) { return fmt::format("{}[{}]", parent, index); }

// Every Control member name joined by ", ", for the error messages that list the accepted control
// names.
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

// Walks the JSON tree of one scenario and builds its Scenario, checking types, ranges and
// cross-references as it goes. Each reader takes the place of its value so that fail can name it.
// fail throws, so a reader never returns a value it rejected. The state kept between calls starts
// empty only once, so each Parser reads one scenario, which is how parseScenario uses it.
class Parser {
public:
    // The bindings start as the caller's, and parse swaps them for the scenario's own when the
    // scenario has settings. The file name is held by reference, so it must outlive the Parser.
    Parser(const std::string& file, const ControlKeys& controls, const PadControls& pad)
        : file_(file), controls_(&controls), pad_(&pad) {}

    Scenario parse(const json& root) {
        // Any top-level key outside this list fails before anything else is read.
        expectObject(root, "", {"$schema", "name", "description", "language", "frames", "screenshotFrame", "player",
                                "game", "settings", "state", "peds", "events"});
        Scenario scenario;
        // Read first, so that the scenario's own CONTROLS and GAMEPAD sections, not the caller's,
        // resolve every key and pad event below. The pointers then aim at members of this Parser.
        if (root.contains("settings")) {
            scenario.settings = iniText(root["settings"], "settings");
            ownControls_ = controlKeysOfText(*scenario.settings);
            controls_ = &ownControls_;
            ownPad_ = padControlsOfText(*scenario.settings);
            pad_ = &ownPad_;
        }
        if (root.contains("state")) {
            scenario.state = iniText(root["state"], "state");
        }
        if (root.contains("name")) {
            scenario.name = text(root["name"], "name");
        }
        if (root.contains("language")) {
            scenario.gameLanguage = language(root["language"], "language");
        }
        // Read before screenshotFrame, ped appear frames and event frames, which must all lie
        // below it; without this field they are bounded by the Scenario's default frame count.
        // With frames 100, for example, each of them may be 0 to 99.
        if (root.contains("frames")) {
            scenario.frames = integer(root["frames"], "frames", 1, kMaxFrames);
        }
        if (root.contains("screenshotFrame")) {
            scenario.screenshotFrame = integer(root["screenshotFrame"], "screenshotFrame", 0, scenario.frames - 1);
        }
        // A missing switch means true here, so a scenario that gives only pedExists still starts
        // with an active player.
        if (root.contains("player")) {
            const SetPlayer player = playerSwitches(root["player"], "player");
            scenario.playerPedExists = player.pedExists.value_or(true);
            scenario.playerActive = player.active.value_or(true);
        }
        if (root.contains("game")) {
            scenario.game = gameSwitches(root["game"], "game");
        }
        if (root.contains("peds")) {
            const json& peds = array(root["peds"], "peds");
            for (size_t i = 0; i < peds.size(); ++i) {
                // Each ped's place is its index, such as peds[0], and the ped registers its id
                // against that index.
                scenario.peds.push_back(ped(peds[i], element("peds", i), scenario));
            }
        }
        // One empty leave frame per ped, filled in as leave events are read. It must be sized
        // after all peds are known and before any event refers to one.
        leaveFrames_.assign(scenario.peds.size(), std::nullopt);
        if (root.contains("events")) {
            const json& events = array(root["events"], "events");
            for (size_t i = 0; i < events.size(); ++i) {
                scenario.events.push_back(event(events[i], element("events", i), scenario));
            }
        }
        return scenario;
    }

private:
    // Every reader stops through here, so the first problem found aborts the whole scenario.
    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        throw ScenarioError(file_, place, problem);
    }

    // Unknown keys are most often typos, which would otherwise be ignored silently.
    void expectObject(const json& value, const std::string& place, std::initializer_list<std::string_view> keys) const {
        // An empty place is the root and is shown as "top level".
        if (!value.is_object()) {
            fail(place.empty() ? "top level" : place, "expected an object");
        }
        // Each key is checked against the list. The first unknown key fails, and the message lists
        // the allowed keys in the order given.
        for (const auto& [key, ignored] : value.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                std::string allowed;
                for (const std::string_view k : keys) {
                    allowed += allowed.empty() ? std::string(k) : fmt::format(", {}", k);
                }
                fail(member(place, key), fmt::format("unknown field \"{}\" (expected one of: {})", key, allowed));
            }
        }
    }

    // Returns the same value once it is known to be an array, so callers can bind a reference and
    // index it.
    const json& array(const json& value, const std::string& place) const {
        if (!value.is_array()) {
            fail(place, "expected an array");
        }
        return value;
    }

    std::string text(const json& value, const std::string& place) const {
        if (!value.is_string()) {
            fail(place, "expected a string");
        }
        return value.get<std::string>();
    }

    // An INI file's text: one string, or an array of its lines.
    std::string iniText(const json& value, const std::string& place) const {
        // A single string is kept as it is. Lines from an array each get a newline, the last one
        // included, so ["[A]", "x=1"] becomes "[A]\nx=1\n". Each line must itself be a string.
        if (value.is_string()) {
            return value.get<std::string>();
        }
        if (!value.is_array()) {
            fail(place, "expected a string or an array of lines");
        }
        std::string lines;
        for (size_t i = 0; i < value.size(); ++i) {
            lines += text(value[i], element(place, i)) + "\n";
        }
        return lines;
    }

    bool boolean(const json& value, const std::string& place) const {
        if (!value.is_boolean()) {
            fail(place, "expected true or false");
        }
        return value.get<bool>();
    }

    int integer(const json& value, const std::string& place, int64_t min, int64_t max) const {
        // Only integer JSON numbers pass, so 2.0 is parsed as a float and fails.
        if (!value.is_number_integer()) {
            fail(place, "expected a whole number");
        }
        // An unsigned number too large for int64_t is clamped to INT64_MAX, which lies above every
        // max used here. It therefore fails the range check instead of wrapping to a negative
        // value.
        const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                                   ? INT64_MAX
                                   : value.get<int64_t>();
        if (number < min || number > max) {
            fail(place, fmt::format("{} is out of range ({} to {})", value.dump(), min, max));
        }
        // The range check runs on the 64-bit value. model's UINT32_MAX bound exceeds int, so such
        // values wrap through int and come back unchanged when model casts them to uint32_t,
        // because C++20 integer conversions are modular.
        return static_cast<int>(number);
    }

    Vector3 position(const json& value, const std::string& place) const {
        // Accepts two or three numbers. A missing z stays 0 from the zero-initialised array, and
        // each number is narrowed to float.
        if (!value.is_array() || value.size() < 2 || value.size() > 3) {
            fail(place, "expected a position [x, y] or [x, y, z]");
        }
        std::array<float, 3> xyz{};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                fail(element(place, i), "expected a number");
            }
            xyz[i] = value[i].get<float>();
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

    int32_t language(const json& value, const std::string& place) const {
        // A number is taken as the game's own language value: any int32 passes, and it is not
        // checked against the known languages.
        if (value.is_number_integer()) {
            return integer(value, place, INT32_MIN, INT32_MAX);
        }
        const std::string code = text(value, place);
        // The first game language whose file the code names.
        for (int32_t language = 0; language <= kLastGameLanguage; ++language) {
            // Codes from 0 to kLastGameLanguage inclusive are compared exactly, so case matters.
            if (code == languageCode(language)) {
                return language;
            }
        }
        // fail is noreturn, so no value is needed after the loop.
        fail(place, fmt::format("unknown language \"{}\" (expected a code such as en, fr, de, or the game's number)",
                                code));
    }

    SetPlayer playerSwitches(const json& value, const std::string& place) const {
        // Both switches are optional, and an unset one stays empty in the SetPlayer.
        expectObject(value, place, {"pedExists", "active"});
        SetPlayer player;
        if (value.contains("pedExists")) {
            player.pedExists = boolean(value["pedExists"], member(place, "pedExists"));
        }
        if (value.contains("active")) {
            player.active = boolean(value["active"], member(place, "active"));
        }
        return player;
    }

    uint32_t model(const json& value, const std::string& place) const {
        // A whole number is a model hash given directly, from 0 to UINT32_MAX.
        if (value.is_number_integer()) {
            return static_cast<uint32_t>(integer(value, place, 0, UINT32_MAX));
        }
        const std::string name = text(value, place);
        // A 0x or 0X prefix means a hexadecimal hash, and the rest of the string must be consumed
        // in full. The used == size - 2 check rejects trailing characters, so 0x1F2G fails while
        // 0x1F2 gives 0x1F2. An empty or non-hex rest makes stoul throw, and a value past 32 bits
        // is refused; both end in the same message.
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
        // Otherwise the name must be an AnimalType member name, and the model is that member's
        // value.
        if (const auto type = fromName<AnimalType>(name)) {
            return toValue(*type);
        }
        fail(place, fmt::format("unknown model name \"{}\" (expected an AT_ name such as AT_DEER, or a model hash)",
                                name));
    }

    ScenarioPed ped(const json& value, const std::string& place, const Scenario& scenario) {
        expectObject(value, place,
                     {"id", "model", "quality", "human", "dead", "excluded", "position", "appear", "note"});
        ScenarioPed result;
        if (value.contains("id")) {
            result.id = text(value["id"], member(place, "id"));
            // The index recorded is the position this ped will take in scenario.peds, because
            // parse appends it right after this returns. emplace refuses a second ped with the
            // same id.
            if (!pedIndex_.emplace(result.id, scenario.peds.size()).second) {
                fail(member(place, "id"), fmt::format("the id \"{}\" is used by an earlier ped", result.id));
            }
        }
        // human is read before model because only animals require a model. A human without one
        // keeps whatever model ScenarioPed starts with.
        if (value.contains("human")) {
            result.ped.human = boolean(value["human"], member(place, "human"));
        }
        if (value.contains("model")) {
            result.ped.model = model(value["model"], member(place, "model"));
        } else if (!result.ped.human) {
            fail(place, "an animal needs a model (an AT_ name or a model hash)");
        }
        if (value.contains("quality")) {
            // quality accepts any int32 value.
            result.ped.quality = integer(value["quality"], member(place, "quality"), INT32_MIN, INT32_MAX);
        }
        if (value.contains("dead")) {
            result.ped.dead = boolean(value["dead"], member(place, "dead"));
        }
        if (value.contains("excluded")) {
            result.ped.excluded = boolean(value["excluded"], member(place, "excluded"));
        }
        if (value.contains("position")) {
            result.ped.position = position(value["position"], member(place, "position"));
        }
        if (value.contains("appear")) {
            // A ped may first appear at any frame of the scenario. Events that name it before that
            // frame fail in pedReference.
            result.appear = integer(value["appear"], member(place, "appear"), 0, scenario.frames - 1);
        }
        return result;
    }

    // Resolves a ped given by index or by id and checks that it is present at frame. With no peds
    // the index range is 0 to -1, so every index fails. A ped is present from its appear frame up
    // to, but not including, the frame of its leave event: with appear 5 and a leave at 20, frames
    // 5 to 19 pass. An event in the leave's frame that is read before the leave still passes,
    // because leaveFrames_ is set only when the leave event itself is read.
    size_t pedReference(const json& value, const std::string& place, const Scenario& scenario, int frame) const {
        size_t index = 0;
        if (value.is_number_integer()) {
            index = static_cast<size_t>(integer(value, place, 0, static_cast<int64_t>(scenario.peds.size()) - 1));
        } else {
            const std::string id = text(value, place);
            const auto it = pedIndex_.find(id);
            if (it == pedIndex_.end()) {
                fail(place, fmt::format("no ped has the id \"{}\"", id));
            }
            index = it->second;
        }
        if (frame < scenario.peds[index].appear) {
            fail(place, fmt::format("the ped appears only at frame {}", scenario.peds[index].appear));
        }
        if (leaveFrames_[index] && frame >= *leaveFrames_[index]) {
            fail(place, fmt::format("the ped left at frame {}", *leaveFrames_[index]));
        }
        return index;
    }

    KeyInput keyInput(const json& value, const std::string& place) const {
        KeyInput input;
        // Called only for events that contain key. A non-string key is labelled by its JSON text,
        // so 65 becomes "65".
        const json& key = value["key"];
        const std::string keyPlace = member(place, "key");
        input.label = key.is_string() ? key.get<std::string>() : key.dump();
        // Resolution order: a control bound in the active CONTROLS bindings gives its whole chord.
        // A Control name without a binding fails rather than being read as a key code. Anything
        // else must be a code that parseKeyCode accepts, with integers passed as their decimal
        // text.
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
        if (value.contains("modifiers")) {
            const std::string modifiersPlace = member(place, "modifiers");
            const json& modifiers = array(value["modifiers"], modifiersPlace);
            for (size_t i = 0; i < modifiers.size(); ++i) {
                const std::string name = text(modifiers[i], element(modifiersPlace, i));
                // Modifiers are added to any that the bound chord already has, and repeating a
                // modifier only sets its flag again.
                bool& flag = name == "CTRL" ? input.chord.ctrl : name == "ALT" ? input.chord.alt : input.chord.shift;
                if (name != "CTRL" && name != "ALT" && name != "SHIFT") {
                    fail(element(modifiersPlace, i), fmt::format("bad modifier \"{}\" (expected CTRL, ALT or SHIFT)",
                                                                 name));
                }
                flag = true;
            }
        }
        // Key and pad events share the action field and its tap default.
        input.action = keyAction(value, place);
        return input;
    }

    // How an event's key or button goes: tap unless "action" says otherwise.
    KeyAction keyAction(const json& value, const std::string& place) const {
        if (!value.contains("action")) {
            return KeyAction::Tap;
        }
        // Built once, on first use.
        static const std::map<std::string, KeyAction, std::less<>> actions{
            {"tap", KeyAction::Tap}, {"press", KeyAction::Press}, {"release", KeyAction::Release}};
        const std::string name = text(value["action"], member(place, "action"));
        const auto it = actions.find(name);
        if (it == actions.end()) {
            fail(member(place, "action"), fmt::format("bad key action \"{}\" (expected tap, press or release)", name));
        }
        return it->second;
    }

    PadInput padInput(const json& value, const std::string& place) const {
        PadInput input;
        const std::string padPlace = member(place, "pad");
        input.label = text(value["pad"], padPlace);
        // Resolution order: first a control's entry in the active GAMEPAD bindings; a Control name
        // lacking one fails; then a named pad button; then any game action by name, which becomes
        // a single action input carrying that action's hash.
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
        input.action = keyAction(value, place);
        return input;
    }

    SetGame gameSwitches(const json& value, const std::string& place) const {
        // Each switch is optional and is left empty when absent.
        expectObject(value, place, {"pauseMenu", "context", "keyDelay"});
        SetGame game;
        if (value.contains("pauseMenu")) {
            game.pauseMenu = boolean(value["pauseMenu"], member(place, "pauseMenu"));
        }
        if (value.contains("context")) {
            const std::string name = text(value["context"], member(place, "context"));
            // contextNamed yields an empty optional for any name it does not know, and that fails
            // here.
            game.context = contextNamed(name);
            if (!game.context) {
                fail(member(place, "context"),
                     fmt::format("unknown context \"{}\" (expected OnFoot, OnMount or InVehicle)", name));
            }
        }
        if (value.contains("keyDelay")) {
            game.keyDelay = integer(value["keyDelay"], member(place, "keyDelay"), 0, kMaxKeyDelay);
        }
        return game;
    }

    EditFile fileEdit(const json& value, const std::string& place) const {
        expectObject(value, place, {"file", "save", "between", "text", "replace"});
        EditFile edit;
        if (!value.contains("file")) {
            fail(place, "an edit needs \"file\": the file in the game folder to save");
        }
        edit.file = text(value["file"], member(place, "file"));
        const std::filesystem::path path(edit.file);
        // The file is taken relative to the game folder. It must be non-empty and relative, carry
        // no root name such as a drive letter, and have no .. component anywhere, so a/../b fails
        // even though it would stay inside.
        if (edit.file.empty() || path.is_absolute() || path.has_root_name() ||
            std::ranges::find(path, "..") != path.end()) {
            fail(member(place, "file"), "the file must lie inside the game folder: a path such as "
                                        "Brushwatch/Langs/en.ini");
        }
        if (value.contains("save")) {
            const std::string name = text(value["save"], member(place, "save"));
            // Without a save field the EditFile keeps its default pattern.
            const std::optional<SavePattern> pattern = savePatternNamed(name);
            if (!pattern) {
                fail(member(place, "save"), fmt::format("bad save \"{}\" (expected in-place, empty-then-write, "
                                                        "temp-then-rename or delete-then-create)",
                                                        name));
            }
            edit.save = *pattern;
        }
        if (value.contains("between")) {
            // between is a pause in milliseconds, from 0 up to kMaxEditStepMs.
            edit.between = integer(value["between"], member(place, "between"), 0, kMaxEditStepMs);
        }
        // Equal presence means both fields or neither, and either case fails.
        if (value.contains("text") == value.contains("replace")) {
            fail(place, "an edit needs exactly one of: text, replace");
        }
        // A text edit takes its content in the same string-or-lines form as settings, and nothing
        // more is read.
        if (value.contains("text")) {
            edit.text = iniText(value["text"], member(place, "text"));
            return edit;
        }
        const std::string replacePlace = member(place, "replace");
        expectObject(value["replace"], replacePlace, {"from", "to"});
        // expectObject limits the keys to from and to but does not require them, so both are
        // checked here. An empty from fails, while an empty to is allowed.
        if (!value["replace"].contains("from") || !value["replace"].contains("to")) {
            fail(replacePlace, "a replace needs \"from\" and \"to\"");
        }
        edit.from = text(value["replace"]["from"], member(replacePlace, "from"));
        edit.to = text(value["replace"]["to"], member(replacePlace, "to"));
        if (edit.from.empty()) {
            fail(member(replacePlace, "from"), "the text to replace is empty");
        }
        return edit;
    }

    ScenarioEvent event(const json& value, const std::string& place, const Scenario& scenario) {
        expectObject(value, place,
                     {"frame", "note", "move", "to", "over", "die", "leave", "player", "game", "key", "pad", "edit",
                      "modifiers", "action"});
        ScenarioEvent event;
        if (!value.contains("frame")) {
            fail(place, "an event needs a frame");
        }
        // Frames run from 0 to frames - 1 and must not decrease from one event to the next. Equal
        // frames are allowed and keep their file order. lastFrame_ starts at 0, so the first event
        // may be at any frame.
        event.frame = integer(value["frame"], member(place, "frame"), 0, scenario.frames - 1);
        if (event.frame < lastFrame_) {
            fail(member(place, "frame"), fmt::format("frame {} is out of order: the event before is at frame {}",
                                                     event.frame, lastFrame_));
        }
        lastFrame_ = event.frame;
        if (value.contains("note")) {
            event.note = text(value["note"], member(place, "note"));
        }
        // Each contains gives 0 or 1, so the sum counts the action fields present, and exactly one
        // is allowed.
        const int actions = static_cast<int>(value.contains("move")) + value.contains("die") + value.contains("leave") +
                            value.contains("player") + value.contains("game") + value.contains("key") +
                            value.contains("pad") + value.contains("edit");
        if (actions != 1) {
            fail(place, "an event needs exactly one of: move, die, leave, player, game, key, pad, edit");
        }
        const bool isMove = value.contains("move");
        const bool isKey = value.contains("key");
        const bool isPad = value.contains("pad");
        struct OwnedField {
            const char* name;
            bool belongs;       // to this event
            const char* owner;  // the events it belongs to
        };
        // These fields are used only by some actions, and each is refused on an event of another
        // kind, so a "to" on a die event fails instead of being ignored.
        const std::array<OwnedField, 4> owned{{{"to", isMove, "move"},
                                               {"over", isMove, "move"},
                                               {"modifiers", isKey, "key"},
                                               {"action", isKey || isPad, "key or pad"}}};
        for (const OwnedField& field : owned) {
            if (value.contains(field.name) && !field.belongs) {
                fail(member(place, field.name), fmt::format("\"{}\" belongs to a {} event", field.name, field.owner));
            }
        }
        if (isMove) {
            // The ped must be present at the event's frame. over is 0 when absent.
            MovePed move{pedReference(value["move"], member(place, "move"), scenario, event.frame), {}, 0};
            if (!value.contains("to")) {
                fail(place, "a move needs \"to\": the position to move to");
            }
            move.to = position(value["to"], member(place, "to"));
            if (value.contains("over")) {
                move.over = integer(value["over"], member(place, "over"), 0, kMaxFrames);
            }
            event.action = move;
        } else if (value.contains("die")) {
            event.action = KillPed{pedReference(value["die"], member(place, "die"), scenario, event.frame)};
        } else if (value.contains("leave")) {
            // Recording the leave frame makes every later event that names this ped fail, even one
            // in the same frame and including a second leave.
            const size_t ped = pedReference(value["leave"], member(place, "leave"), scenario, event.frame);
            leaveFrames_[ped] = event.frame;
            event.action = RemovePed{ped};
        } else if (value.contains("player")) {
            event.action = playerSwitches(value["player"], member(place, "player"));
        } else if (value.contains("game")) {
            event.action = gameSwitches(value["game"], member(place, "game"));
        } else if (value.contains("edit")) {
            event.action = fileEdit(value["edit"], member(place, "edit"));
        } else if (isKey) {
            // Key and pad events read their fields from the event object itself, since key,
            // modifiers and action sit beside frame.
            event.action = keyInput(value, place);
        } else {
            event.action = padInput(value, place);
        }
        return event;
    }

    // A reference to the caller's file name, used in every error.
    const std::string& file_;
    const ControlKeys* controls_;  // the scenario's own settings' keys, or the game folder's
    ControlKeys ownControls_;
    const PadControls* pad_;  // the same for the controller
    PadControls ownPad_;
    // Maps a ped id to its index in scenario.peds. It is filled as peds are read and consulted by
    // pedReference.
    std::map<std::string, size_t, std::less<>> pedIndex_;
    // For each ped, the frame of its leave event once one has been read.
    std::vector<std::optional<int>> leaveFrames_;
    // Frame of the last event read, used by the ordering check.
    int lastFrame_ = 0;
};

}  // namespace

// Keeps file, place and problem apart, while what() reads "file: place: problem".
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
        // The library's message is cut after the first ": " that follows "column ", which drops
        // its code and position. The error's byte field is treated as one-based, so byte - 1 is
        // the offset passed to lineAndColumn, and 0 stays 0.
        const size_t column = message.find("column ");
        const size_t detail = column == std::string::npos ? column : message.find(": ", column);
        throw ScenarioError(file, lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                            detail == std::string::npos ? "not valid JSON"
                                                        : "not valid JSON: " + message.substr(detail + 2));
    }
    // Parser errors are raised before schema errors, so a scenario with both reports the parser's
    // message.
    Scenario scenario = Parser(file, controls, pad).parse(root);
    // The schema documents the format; a scenario it does not describe must not run.
    static const nlohmann::ordered_json schema = nlohmann::ordered_json::parse(scenarioSchemaJson());
    if (const std::optional<SchemaViolation> violation = findSchemaViolation(schema, root)) {
        throw ScenarioError(file, violation->place, violation->problem);
    }
    return scenario;
}

}  // namespace sim
