// The scenario format, written down once: a table of fields for each kind of
// object a scenario holds. parseScenario checks every object against its
// table (unknown fields, types, ranges, allowed values, required fields), and
// the JSON Schema that editors complete scenarios from is made from the same
// tables (--print-scenario-schema; sim/tool/scenario.schema.json is a copy).
// Only the rules that need more than one field stay in the parser's code.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sim {

// What a field holds, as JSON.
enum class FieldShape : uint8_t {
    Text,         // a string
    Whole,        // an integer from minimum to maximum
    Flag,         // true or false
    Choice,       // one of the strings oneOf
    TextOrWhole,  // a string, or an integer from minimum to maximum where they are set
    Lines,        // a file's text: a string, or an array of its lines
    Position,     // [x, y] or [x, y, z]
    Choices,      // an array of strings, each one of oneOf
    Object,       // an object as the table `object` says
    ObjectList,   // an array of such objects
};

struct ObjectFields;

struct FieldSpec {
    std::string_view name;
    FieldShape shape;
    std::optional<int64_t> minimum{};
    std::optional<int64_t> maximum{};
    std::span<const std::string_view> oneOf{};
    const ObjectFields* object = nullptr;
    bool required = false;                   // wherever the field may stand
    std::span<const std::string_view> with{};  // the fields it belongs with: it may stand only beside one of them
    bool isAction = false;                   // says what an event does: an object has exactly one such field
    std::string_view doc;                    // for the people who write scenarios
};

struct ObjectFields {
    std::string_view name;  // "event": in messages, and the schema's definition
    std::span<const FieldSpec> fields;
    std::string_view doc{};
};

extern const ObjectFields kScenarioFields;  // the top level

// Where a problem is and what it is.
struct FieldProblem {
    std::string place;    // JSON path such as "peds[2].model"
    std::string problem;
};

// "peds[2]" and "peds[2].model", the places of problems.
std::string memberPlace(const std::string& parent, std::string_view name);
std::string elementPlace(const std::string& parent, size_t index);

// The first way `value` at `place`, and every object within it, breaks its
// table: not an object, an unknown field, a field of the wrong type, range or
// value, a field without the one it belongs with, not exactly one action, or
// a required field missing.
std::optional<FieldProblem> checkFields(const nlohmann::json& value, const std::string& place,
                                        const ObjectFields& object);

// The JSON Schema of scenarios, made from the tables, as
// sim/tool/scenario.schema.json holds it.
std::string scenarioSchemaJson();

}  // namespace sim
