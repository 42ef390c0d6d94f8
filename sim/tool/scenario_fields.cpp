/*
 * Describes the scenario JSON format as tables of FieldSpec, one ObjectFields per kind of object,
 * and uses them in two ways. Checker walks a parsed value against a table and returns the first
 * problem with its place, while fieldSchema, objectSchema and addDefinitions turn the same tables
 * into a JSON Schema for editors. A field's shape selects both its check and its schema keywords;
 * `with` ties a field to action fields, `isAction` marks the fields of which exactly one must
 * stand, and `required` applies either always or only alongside an owner. Tables point to nested
 * tables through `object`, and a table's name serves both as its $defs key and as the noun in
 * messages.
 */
#include "sim/tool/scenario_fields.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

namespace sim {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Upper bound of frames; frame fields stop one below it, since frames run from 0 to frames - 1.
constexpr int64_t kMaxFrames = 10'000'000;
constexpr int64_t kMaxKeyDelay = 60;  // frames: a second
// Held as int64_t to match the tables' bounds, which range compares as int64_t.
constexpr int64_t kInt32Min = INT32_MIN;
constexpr int64_t kInt32Max = INT32_MAX;

// Allowed values for Choice and Choices fields; Checker compares them exactly and lists them in
// messages joined with "or".
constexpr std::string_view kContexts[]{"OnFoot", "OnMount", "InVehicle"};
constexpr std::string_view kModifiers[]{"CTRL", "ALT", "SHIFT"};
constexpr std::string_view kKeyActions[]{"tap", "press", "release"};
// `with` lists: a field naming one belongs only in an object that holds one of these action
// fields.
constexpr std::string_view kMove[]{"move"};
constexpr std::string_view kKey[]{"key"};
// action refines either a key event or a pad event.
constexpr std::string_view kKeyOrPad[]{"key", "pad"};

// Serves both the top-level player and the player event, so one table checks both. Neither field
// is required, so {} is valid.
constexpr FieldSpec kPlayer[]{
    {.name = "pedExists", .shape = FieldShape::Flag,
     .doc = "The player's ped exists; without it Brushwatch tracks nothing."},
    {.name = "active", .shape = FieldShape::Flag, .doc = "The player is in control (false in cutscenes)."},
};
constexpr ObjectFields kPlayerFields{.name = "player", .fields = kPlayer};

// Also shared by the top-level game and the game event.
constexpr FieldSpec kGame[]{
    {.name = "pauseMenu", .shape = FieldShape::Flag,
     .doc = "The game's pause menu is open, as a pause key (Esc, P, START) that Brushwatch left to the game opens it; "
            "Brushwatch's menu is hidden and takes no input under it. The pause keys and the frontend's cancel "
            "(Backspace, Esc, B) close it again."},
    {.name = "context", .shape = FieldShape::Choice, .oneOf = kContexts,
     .doc = "The game's input context, which decides what a key or button fires, as the game's control map "
            "(input/game_controls.tsv) says."},
    {.name = "keyDelay", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxKeyDelay,
     .doc = "Frames by which the game takes a key in (fires its actions, counts it as the device in use) later than "
            "Brushwatch's keyboard handler sees it. Default 0."},
};
constexpr ObjectFields kGameFields{.name = "game", .fields = kGame};

// Parser, not this table, checks the string form of model, that an animal has a model and that ids
// are unique; the range of model applies only to its numeric form.
constexpr FieldSpec kPed[]{
    {.name = "id", .shape = FieldShape::Text, .doc = "How events name the ped; unique."},
    {.name = "model", .shape = FieldShape::TextOrWhole, .minimum = 0, .maximum = UINT32_MAX,
     .doc = "An animal type's AT_ name (AT_DEER), or a model hash as a number or as \"0x\" and 8 hexadecimal digits. "
            "Needed unless the ped is human."},
    {.name = "quality", .shape = FieldShape::Whole, .minimum = kInt32Min, .maximum = kInt32Max,
     .doc = "Pelt quality: 0 poor, 1 good, 2 perfect. Default 0."},
    {.name = "human", .shape = FieldShape::Flag, .doc = "A human; Brushwatch never tracks one. Default false."},
    {.name = "dead", .shape = FieldShape::Flag, .doc = "Dead from the start. Default false."},
    {.name = "excluded", .shape = FieldShape::Flag,
     .doc = "The game asks that no blip is put on it (a mission animal, a penned one). Default false."},
    {.name = "position", .shape = FieldShape::Position,
     .doc = "World coordinates [x, y] or [x, y, z]; z defaults to 0."},
    {.name = "appear", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxFrames - 1,
     .doc = "The frame before which the ped enters the world, from 0 to frames - 1. Default 0."},
    {.name = "note", .shape = FieldShape::Text, .doc = "Free text for the reader."},
};
constexpr ObjectFields kPedFields{.name = "ped", .fields = kPed};

// Names of the editor save patterns, which Parser maps through savePatternNamed.
constexpr std::string_view kSavePatterns[]{"in-place", "empty-then-write", "temp-then-rename", "delete-then-create"};
constexpr int64_t kMaxEditStepMs = 60'000;  // a minute between two steps of a save is slower than any editor

// Both fields are required with no `with`, so a replace object missing either fails wherever it
// stands.
constexpr FieldSpec kReplace[]{
    {.name = "from", .shape = FieldShape::Text, .required = true, .doc = "The text to find; not empty."},
    {.name = "to", .shape = FieldShape::Text, .required = true, .doc = "The text that replaces it."},
};
constexpr ObjectFields kReplaceFields{.name = "replace", .fields = kReplace};

// text and replace are not action fields, so nothing in this table enforces exactly one of them;
// Parser's fileEdit does. file is the only required field.
constexpr FieldSpec kEdit[]{
    {.name = "file", .shape = FieldShape::Text, .required = true,
     .doc = "The file to save, relative to the game folder: Brushwatch/Brushwatch.ini, Brushwatch/Langs/en.ini."},
    {.name = "save", .shape = FieldShape::Choice, .oneOf = kSavePatterns,
     .doc = "How the editor saves: in-place writes the new text over the old and then trims the file's length, so "
            "that the new text and the old one's tail stand in the file between the two steps (Notepad++); "
            "empty-then-write empties the file, then writes it (VS Code); temp-then-rename writes the text to a file "
            "beside it, moves the old file away and renames the new one into place, so that for a moment there is "
            "no file; delete-then-create deletes the file and creates it anew. Default in-place."},
    {.name = "between", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxEditStepMs,
     .doc = "Milliseconds between two steps of the save. Default 0."},
    {.name = "text", .shape = FieldShape::Lines,
     .doc = "The file's whole new text: a string, or an array of lines. Give text or replace."},
    {.name = "replace", .shape = FieldShape::Object, .object = &kReplaceFields,
     .doc = "The first place the file's text holds \"from\", replaced with \"to\": a name's edit, such as "
            "{\"from\": \"AT_DEER=White-tailed Deer\", \"to\": \"AT_DEER=Whitetail\"}. Give text or replace."},
};
constexpr ObjectFields kEditFields{.name = "edit", .fields = kEdit};

// An event does what its one action field says; the fields `with` an action
// refine it. A new kind of event is a new action row and the rows of its own.
constexpr FieldSpec kEvent[]{
    {.name = "frame", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxFrames - 1, .required = true,
     .doc = "Applied just before this frame runs, from 0 to frames - 1; not before the event above."},
    {.name = "note", .shape = FieldShape::Text, .doc = "Shown in the trace and the report."},
    {.name = "move", .shape = FieldShape::TextOrWhole, .isAction = true,
     .doc = "The ped, by its id or its index in peds (from 0), moves to \"to\"."},
    {.name = "to", .shape = FieldShape::Position, .required = true, .with = kMove,
     .doc = "Where a move goes: world coordinates [x, y] or [x, y, z]; z defaults to 0."},
    {.name = "over", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxFrames, .with = kMove,
     .doc = "How many frames a move glides for; 0 (the default) moves at once."},
    {.name = "die", .shape = FieldShape::TextOrWhole, .isAction = true,
     .doc = "The ped, by its id or its index in peds (from 0), dies."},
    {.name = "leave", .shape = FieldShape::TextOrWhole, .isAction = true,
     .doc = "The ped, by its id or its index in peds (from 0), leaves the world for good."},
    {.name = "player", .shape = FieldShape::Object, .object = &kPlayerFields, .isAction = true,
     .doc = "The player's switches change; a switch left out stays."},
    {.name = "game", .shape = FieldShape::Object, .object = &kGameFields, .isAction = true,
     .doc = "The game's switches change; a switch left out stays."},
    {.name = "key", .shape = FieldShape::TextOrWhole, .isAction = true,
     .doc = "A key press: a control name (SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO, BLIPS), which presses "
            "the first key the settings bind to it with that binding's modifiers, or a virtual-key code from 1 to 255 "
            "as a number or a string (\"0x78\"). The game fires what its control map binds to the key, as it does "
            "for a button."},
    {.name = "pad", .shape = FieldShape::Text, .isAction = true,
     .doc = "A controller press: a control name (SELECT, CANCEL, UP, DOWN, LEFT, RIGHT, MENU, UNDO, BLIPS), which "
            "presses the button of the action the settings' GAMEPAD section binds to it (both buttons of the MENU or "
            "BLIPS chord together); a button (A, B, X, Y, LB, RB, LT, RT, DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT, "
            "LS_X, LS_Y, RS_X, RS_Y, LS_CLICK, RS_CLICK, START, BACK for the map's Select, in any letter case, or a "
            "PlayStation pad's name such as CROSS or R1); or the name of one of the game's actions "
            "(INPUT_GAME_MENU_UP), which the game then reports alone, as from no button. A button fires every action "
            "that the game's control map (input/game_controls.tsv) binds to it in the current context, unless "
            "Brushwatch disabled that action in the frame."},
    {.name = "edit", .shape = FieldShape::Object, .object = &kEditFields, .isAction = true,
     .doc = "A file of the game folder saved anew while the game runs, the way an editor saves it, as a player "
            "edits Brushwatch.ini or a language file. A scenario with an edit runs in real time (30 frames a second), "
            "since Brushwatch looks at its files by the clock; the report lists each time Brushwatch read its files "
            "again and what that changed."},
    {.name = "modifiers", .shape = FieldShape::Choices, .oneOf = kModifiers, .with = kKey,
     .doc = "Modifier keys held around the key, besides those of the binding."},
    {.name = "action", .shape = FieldShape::Choice, .oneOf = kKeyActions, .with = kKeyOrPad,
     .doc = "tap (the default) presses and releases the key within the frame, and holds a button for that frame "
            "only; press holds it down; release lets it go."},
};
// Every event needs frame. The eight fields marked isAction make Checker demand exactly one of
// them, and to, over, modifiers and action are refused without their owner. to is required
// alongside move, so a move without it fails as a move event needs "to".
constexpr ObjectFields kEventFields{.name = "event", .fields = kEvent};

// No field here is required and none is an action, so an empty object is a complete scenario.
// $schema is listed so that a file naming its schema passes the unknown-field check.
constexpr FieldSpec kScenario[]{
    {.name = "$schema", .shape = FieldShape::Text, .doc = "Where editors find this schema; brushwatch-sim ignores it."},
    {.name = "name", .shape = FieldShape::Text, .doc = "Shown in the report."},
    {.name = "description", .shape = FieldShape::Text,
     .doc = "Free text for the reader; brushwatch-sim ignores it."},
    {.name = "language", .shape = FieldShape::TextOrWhole, .minimum = kInt32Min, .maximum = kInt32Max,
     .doc = "The game's language: a code (en, fr, de, it, es, pt, pl, ru, ko, zh-Hant, ja, cn) or the game's own "
            "number (0 English, 1 French, ... 9 Chinese traditional, 10 Japanese, 11 Mexican Spanish, 12 Chinese "
            "simplified). Brushwatch picks its language file from it. Default en."},
    {.name = "frames", .shape = FieldShape::Whole, .minimum = 1, .maximum = kMaxFrames,
     .doc = "How many frames to run. --frames overrides it. Default 300."},
    {.name = "screenshotFrame", .shape = FieldShape::Whole, .minimum = 0, .maximum = kMaxFrames - 1,
     .doc = "The frame to picture, from 0 to frames - 1. --at overrides it. Default the last frame."},
    {.name = "player", .shape = FieldShape::Object, .object = &kPlayerFields,
     .doc = "The player at the start. Default: the player's ped exists and the player is active."},
    {.name = "game", .shape = FieldShape::Object, .object = &kGameFields,
     .doc = "The game at the start. Default: no pause menu, the player on foot, keys taken in when the plug-in sees "
            "them."},
    {.name = "settings", .shape = FieldShape::Lines,
     .doc = "The text of Brushwatch/Brushwatch.ini for this run, in place of the shipped one: a string, or an array "
            "of lines. Key events then press the keys it binds. Needs the fresh game folder that brushwatch-sim "
            "makes: it refuses --game-dir."},
    {.name = "state", .shape = FieldShape::Lines,
     .doc = "The text of the state file for this run, written where the settings' stateFilePath puts it "
            "(Brushwatch/state.ini by default), which must lie inside the game folder: a string, or an array of "
            "lines. Without it Brushwatch starts as on a first start. Needs the fresh game folder: it refuses "
            "--game-dir."},
    {.name = "peds", .shape = FieldShape::ObjectList, .object = &kPedFields,
     .doc = "The peds of the world, in the order the game lists them."},
    {.name = "events", .shape = FieldShape::ObjectList, .object = &kEventFields,
     .doc = "What happens, in frame order. Each event does exactly one of: move, die, leave, player, game, key, pad, edit."},
};

// Picks "a" or "an" from the noun's first letter among the lowercase vowels: "event" gives "an",
// "move" gives "a". The noun must not be empty, since front() is read.
std::string_view article(std::string_view noun) {
    return std::string_view("aeiou").find(noun.front()) == std::string_view::npos ? "a" : "an";
}

// "a, b or c", or with `last` as ", ": "a, b, c".
std::string joined(std::span<const std::string_view> names, std::string_view last = " or ") {
    // A single name comes back alone and no names give an empty string; `last` goes only before
    // the final name.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 == names.size() ? std::string(last) : ", ";
        text += names[i];
    }
    return text;
}

// Linear search by name; returns nullptr when the table has no such field.
const FieldSpec* fieldNamed(const ObjectFields& object, std::string_view name) {
    const auto found = std::ranges::find(object.fields, name, &FieldSpec::name);
    return found == object.fields.end() ? nullptr : &*found;
}

// Holds no state. check and shape call each other to walk nested objects and lists, and each
// returns the first problem it meets, so a file is reported one problem at a time.
class Checker {
public:
    // Checks run in a fixed order: the value's kind, unknown fields, each field's shape in table
    // order, refining fields without their owner, the action count, then missing required fields.
    // So a wrong type is reported before a missing field.
    std::optional<FieldProblem> check(const json& value, const std::string& place, const ObjectFields& object) const {
        if (!value.is_object()) {
            // An empty place is the root, which messages call "top level".
            return FieldProblem{place.empty() ? "top level" : place, "expected an object"};
        }
        // A json object iterates its keys in sorted order, so when there are two unknown fields
        // the alphabetically first one is reported.
        for (const auto& [name, ignored] : value.items()) {
            if (fieldNamed(object, name) == nullptr) {
                std::vector<std::string_view> names;
                // The message lists every field of the table, joined with commas.
                std::ranges::transform(object.fields, std::back_inserter(names), &FieldSpec::name);
                return FieldProblem{memberPlace(place, name),
                                    fmt::format("unknown field \"{}\" (expected one of: {})", name,
                                                joined(names, ", "))};
            }
        }
        for (const FieldSpec& field : object.fields) {
            if (value.contains(field.name)) {
                if (auto problem = shape(value[field.name], memberPlace(place, field.name), field)) {
                    return problem;
                }
            }
        }
        const auto present = [&value](std::string_view name) { return value.contains(name); };
        for (const FieldSpec& field : object.fields) {
            // An event with "to" but no "move" fails at its "to" place as "to" belongs to a move
            // event.
            if (!field.with.empty() && present(field.name) && std::ranges::none_of(field.with, present)) {
                return FieldProblem{memberPlace(place, field.name),
                                    fmt::format("\"{}\" belongs to {} {} {}", field.name, article(field.with.front()),
                                                joined(field.with), object.name)};
            }
        }
        std::vector<std::string_view> actions;
        for (const FieldSpec& field : object.fields) {
            if (field.isAction) {
                actions.push_back(field.name);
            }
        }
        // Tables without action fields skip this check. An event with no action or with two fails
        // as "an event needs exactly one of: move, die, ...".
        if (!actions.empty() && std::ranges::count_if(actions, present) != 1) {
            return FieldProblem{place, fmt::format("{} {} needs exactly one of: {}", article(object.name), object.name,
                                                   joined(actions, ", "))};
        }
        for (const FieldSpec& field : object.fields) {
            if (!field.required || present(field.name)) {
                continue;
            }
            // A field required without owners must always stand.
            if (field.with.empty()) {
                return FieldProblem{place, fmt::format("{} {} needs \"{}\"", article(object.name), object.name,
                                                       field.name)};
            }
            // A field required with owners is needed only when one of them stands; the message
            // names the first owner found.
            if (const auto owner = std::ranges::find_if(field.with, present); owner != field.with.end()) {
                return FieldProblem{place, fmt::format("{} {} {} needs \"{}\"", article(*owner), *owner, object.name,
                                                       field.name)};
            }
        }
        return std::nullopt;
    }

private:
    // Every case returns, so each shape yields either no problem or its own message; only whole
    // numbers go on to the range check.
    std::optional<FieldProblem> shape(const json& value, const std::string& place, const FieldSpec& field) const {
        switch (field.shape) {
        case FieldShape::Text:
            return value.is_string() ? std::nullopt : problem(place, "expected a string");
        case FieldShape::Whole:
            return value.is_number_integer() ? range(value, place, field) : problem(place, "expected a whole number");
        case FieldShape::Flag:
            return value.is_boolean() ? std::nullopt : problem(place, "expected true or false");
        case FieldShape::Choice:
            return choice(value, place, field, field.name);
        case FieldShape::TextOrWhole:
            // For TextOrWhole only the numeric form is range-checked; strings are left to Parser.
            return value.is_string()           ? std::nullopt
                   : value.is_number_integer() ? range(value, place, field)
                                               : problem(place, "expected a string or a whole number");
        case FieldShape::Lines:
            if (value.is_string()) {
                return std::nullopt;
            }
            if (!value.is_array()) {
                return problem(place, "expected a string or an array of lines");
            }
            return items(value, place, [](const json& line) { return line.is_string(); }, "expected a string");
        case FieldShape::Position:
            // The length is checked before the items, so [1] fails as a whole and [1, "a"] fails
            // at its second item.
            if (!value.is_array() || value.size() < 2 || value.size() > 3) {
                return problem(place, "expected a position [x, y] or [x, y, z]");
            }
            return items(value, place, [](const json& coordinate) { return coordinate.is_number(); },
                         "expected a number");
        case FieldShape::Choices:
            if (!value.is_array()) {
                return problem(place, "expected an array");
            }
            for (size_t i = 0; i < value.size(); ++i) {
                // Items of a Choices list are called "value" in messages, with their index in the
                // place.
                if (auto problem = choice(value[i], elementPlace(place, i), field, "value")) {
                    return problem;
                }
            }
            return std::nullopt;
        case FieldShape::Object:
            // The nested table's own checks, including its required and action rules, run with the
            // path extended.
            return check(value, place, *field.object);
        case FieldShape::ObjectList:
            if (!value.is_array()) {
                return problem(place, "expected an array");
            }
            for (size_t i = 0; i < value.size(); ++i) {
                if (auto problem = check(value[i], elementPlace(place, i), *field.object)) {
                    return problem;
                }
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    static std::optional<FieldProblem> problem(const std::string& place, std::string text) {
        return FieldProblem{place, std::move(text)};
    }

    // A missing bound falls back to the int64_t limit, which means no bound. With model's 0 to
    // UINT32_MAX, 5000000000 fails as "5000000000 is out of range (0 to 4294967295)"; the message
    // shows the value as written, not the clamped one.
    static std::optional<FieldProblem> range(const json& value, const std::string& place, const FieldSpec& field) {
        // Past INT64_MAX only as an unsigned number, which is past every maximum here.
        const int64_t number = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX)
                                   ? INT64_MAX
                                   : value.get<int64_t>();
        const int64_t minimum = field.minimum.value_or(INT64_MIN);
        const int64_t maximum = field.maximum.value_or(INT64_MAX);
        if (number < minimum || number > maximum) {
            return problem(place, fmt::format("{} is out of range ({} to {})", value.dump(), minimum, maximum));
        }
        return std::nullopt;
    }

    // `what` names the value: the field's name, or "value" for an item of a list.
    static std::optional<FieldProblem> choice(const json& value, const std::string& place, const FieldSpec& field,
                                              std::string_view what) {
        // Non-strings fail too. value.dump() quotes strings, so the message reads: unknown context
        // "OnBike" (expected OnFoot, OnMount or InVehicle).
        if (value.is_string() && std::ranges::find(field.oneOf, value.get<std::string>()) != field.oneOf.end()) {
            return std::nullopt;
        }
        return problem(place, fmt::format("unknown {} {} (expected {})", what, value.dump(), joined(field.oneOf)));
    }

    template <class Fits>
    static std::optional<FieldProblem> items(const json& array, const std::string& place, Fits fits,
                                             const char* expected) {
        // Reports the first item that does not fit, by its index, as "position[1]".
        for (size_t i = 0; i < array.size(); ++i) {
            if (!fits(array[i])) {
                return problem(elementPlace(place, i), expected);
            }
        }
        return std::nullopt;
    }
};

// Maps one field to its JSON Schema keywords, omitting the description when the doc is empty. The
// exactly-one-action rule and where optional refining fields may stand are left to Checker.
ordered_json fieldSchema(const FieldSpec& field) {
    ordered_json schema;
    if (!field.doc.empty()) {
        schema["description"] = field.doc;
    }
    const auto range = [&] {
        if (field.minimum) {
            schema["minimum"] = *field.minimum;
        }
        if (field.maximum) {
            schema["maximum"] = *field.maximum;
        }
    };
    // Choice and Choices both list oneOf as an enum without a type, since the enum values already
    // fix the type.
    const auto names = [&field] { return ordered_json(std::vector<std::string>(field.oneOf.begin(), field.oneOf.end())); };
    // The $ref uses the nested table's name, which addDefinitions makes a key of $defs.
    const auto reference = [&field] { return ordered_json{{"$ref", fmt::format("#/$defs/{}", field.object->name)}}; };
    switch (field.shape) {
    case FieldShape::Text:
        schema["type"] = "string";
        break;
    case FieldShape::Whole:
        schema["type"] = "integer";
        range();
        break;
    case FieldShape::Flag:
        schema["type"] = "boolean";
        break;
    case FieldShape::Choice:
        schema["enum"] = names();
        break;
    case FieldShape::TextOrWhole:
        // A list of types; minimum and maximum then bound only the integer form, since JSON Schema
        // applies them to numbers alone.
        schema["type"] = {"string", "integer"};
        range();
        break;
    case FieldShape::Lines:
        // items applies only to the array form.
        schema["type"] = {"string", "array"};
        schema["items"] = {{"type", "string"}};
        break;
    case FieldShape::Position:
        schema["type"] = "array";
        schema["items"] = {{"type", "number"}};
        schema["minItems"] = 2;
        schema["maxItems"] = 3;
        break;
    case FieldShape::Choices:
        schema["type"] = "array";
        schema["items"] = {{"enum", names()}};
        break;
    case FieldShape::Object:
        // update merges the $ref in beside the description rather than replacing the field's
        // schema.
        schema.update(reference());
        break;
    case FieldShape::ObjectList:
        schema["type"] = "array";
        schema["items"] = reference();
        break;
    }
    return schema;
}

// additionalProperties false matches Checker's unknown-field check.
ordered_json objectSchema(const ObjectFields& object) {
    ordered_json schema;
    if (!object.doc.empty()) {
        schema["description"] = object.doc;
    }
    schema["type"] = "object";
    schema["additionalProperties"] = false;
    ordered_json required = ordered_json::array();
    ordered_json requiredWith = ordered_json::object();
    for (const FieldSpec& field : object.fields) {
        if (field.required && field.with.empty()) {
            required.push_back(field.name);
        }
        // Only required fields contribute here: each owner maps to the fields it needs. The event
        // table thus yields dependentRequired {"move": ["to"]} besides required ["frame"].
        for (const std::string_view owner : field.required ? field.with : std::span<const std::string_view>{}) {
            requiredWith[std::string(owner)].push_back(field.name);
        }
    }
    // Empty lists are left out of the schema.
    if (!required.empty()) {
        schema["required"] = required;
    }
    if (!requiredWith.empty()) {
        schema["dependentRequired"] = requiredWith;
    }
    ordered_json properties = ordered_json::object();
    for (const FieldSpec& field : object.fields) {
        properties[std::string(field.name)] = fieldSchema(field);
    }
    schema["properties"] = properties;
    return schema;
}

// Every table below `object`, each once, in the order the fields name them.
void addDefinitions(const ObjectFields& object, ordered_json& definitions) {
    // Depth-first and keyed by table name. The contains check keeps a table met twice, such as
    // player and game under both scenario and event, to one entry. From the scenario table this
    // adds player, game, ped, event, edit and replace, in that order.
    for (const FieldSpec& field : object.fields) {
        if (field.object != nullptr && !definitions.contains(field.object->name)) {
            definitions[std::string(field.object->name)] = objectSchema(*field.object);
            addDefinitions(*field.object, definitions);
        }
    }
}

}  // namespace

// The root table; it lies outside the unnamed namespace so that Parser can pass it to checkFields.
const ObjectFields kScenarioFields{
    .name = "scenario",
    .fields = kScenario,
    .doc = "A scenario for brushwatch-sim: the world at the start and what happens to it frame by frame. "
           "brushwatch-sim --print-default-scenario prints one to start from. Every field may be left out. "
           "brushwatch-sim checks every field as this schema says, and also that ped ids are unique, that events name "
           "peds that are in the world at their frame, that events come in frame order, that frames lie within the "
           "scenario's length and that every control an event presses has a key."};

// memberPlace("peds[2]", "model") gives "peds[2].model". An empty parent gives the bare name, so
// top-level fields read "frames", not ".frames".
std::string memberPlace(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : fmt::format("{}.{}", parent, name);
}

// elementPlace("events", 3) gives "events[3]".
std::string elementPlace(const std::string& parent, size_t index) { return fmt::format("{}[{}]", parent, index); }

std::optional<FieldProblem> checkFields(const json& value, const std::string& place, const ObjectFields& object) {
    // A fresh Checker for each call; it holds no state.
    return Checker().check(value, place, object);
}

std::string scenarioSchemaJson() {
    // The document opens with its meta-schema and title, then takes the root table's keywords by
    // update and ends with $defs. ordered_json keeps that order in the output, which is printed
    // with two-space indents and a final newline.
    ordered_json schema{{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                        {"title", "brushwatch-sim scenario"}};
    schema.update(objectSchema(kScenarioFields));
    ordered_json definitions = ordered_json::object();
    addDefinitions(kScenarioFields, definitions);
    schema["$defs"] = definitions;
    return schema.dump(2) + "\n";
}

}  // namespace sim
