/*
 * Validates a JSON document against a JSON Schema held in memory and stops at the first problem.
 * Checker keeps the root schema so that local $ref names can be looked up in its $defs. check
 * walks schema and value together: it refuses unknown keywords, follows $ref, then tests type,
 * enum and numeric range before descending into objects and arrays. Along the way it builds a path
 * such as "peds[2].model". Schema mistakes throw std::invalid_argument; document mistakes come
 * back as a SchemaViolation.
 */
#include "sim/tool/json_schema.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

namespace sim {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The keywords check accepts. The annotations among them, such as title, description and examples,
// are allowed and otherwise ignored.
constexpr std::array<std::string_view, 19> kKnownKeywords{
    "$schema", "$id",     "$defs",   "$comment", "$ref",     "title",    "description",
    "default", "examples", "type",   "properties", "additionalProperties", "required", "enum",
    "minimum", "maximum", "items",   "minItems", "maxItems"};

// "" and "peds" give "peds"; "peds[2]" and "model" give "peds[2].model".
std::string member(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : fmt::format("{}.{}", parent, key);
}

// "number" also accepts whole numbers, while "integer" accepts only values stored as integers, so
// 2.0 is not an integer here.
bool hasType(const json& value, std::string_view type) {
    if (type == "object") return value.is_object();
    if (type == "array") return value.is_array();
    if (type == "string") return value.is_string();
    if (type == "integer") return value.is_number_integer();
    if (type == "number") return value.is_number();
    if (type == "boolean") return value.is_boolean();
    if (type == "null") return value.is_null();
    throw std::invalid_argument(fmt::format("unknown type \"{}\" in the schema", type));
}

// Only reached with names that hasType has already accepted, because checkType tests every listed
// name before describing any. So the final "null" is the only case left.
std::string typeWords(std::string_view type) {
    if (type == "object") return "an object";
    if (type == "array") return "an array";
    if (type == "string") return "a string";
    if (type == "integer") return "a whole number";
    if (type == "number") return "a number";
    if (type == "boolean") return "true or false";
    return "null";
}

class Checker {
public:
    explicit Checker(const ordered_json& root) : root_(root) {}

    std::optional<SchemaViolation> check(const ordered_json& schema, const json& value, const std::string& place) const {
        for (const auto& [keyword, ignored] : schema.items()) {
            if (std::ranges::find(kKnownKeywords, keyword) == kKnownKeywords.end()) {
                throw std::invalid_argument(fmt::format("the schema keyword \"{}\" is not supported", keyword));
            }
        }
        // A $ref does not replace its sibling keywords: the referenced schema is checked first,
        // then this schema's own keywords still apply.
        if (schema.contains("$ref")) {
            if (auto violation = check(resolve(schema["$ref"].get<std::string>()), value, place)) {
                return violation;
            }
        }
        if (auto violation = checkType(schema, value, place)) {
            return violation;
        }
        // The value is converted to ordered_json to compare it with the options. The message lists
        // every option as JSON, e.g. "x" is not one of: "a", "b".
        if (schema.contains("enum") && std::ranges::find(schema["enum"], ordered_json(value)) == schema["enum"].end()) {
            std::string allowed;
            for (const auto& option : schema["enum"]) {
                allowed += (allowed.empty() ? "" : ", ") + option.dump();
            }
            return fail(place, fmt::format("{} is not one of: {}", value.dump(), allowed));
        }
        if (value.is_number()) {
            if (auto violation = checkRange(schema, value, place)) {
                return violation;
            }
        }
        if (value.is_object()) {
            return checkObject(schema, value, place);
        }
        if (value.is_array()) {
            return checkArray(schema, value, place);
        }
        return std::nullopt;
    }

private:
    static std::optional<SchemaViolation> fail(const std::string& place, std::string problem) {
        return SchemaViolation{place.empty() ? "top level" : place, std::move(problem)};
    }

    // Only references of the form "#/$defs/name" into the root schema are understood, and the name
    // after the prefix is used as it stands. Any other form, or a name with no definition, throws.
    const ordered_json& resolve(const std::string& reference) const {
        constexpr std::string_view kLocal = "#/$defs/";
        if (!reference.starts_with(kLocal) || !root_.contains("$defs") ||
            !root_["$defs"].contains(reference.substr(kLocal.size()))) {
            throw std::invalid_argument(fmt::format("the schema reference \"{}\" names no definition", reference));
        }
        return root_["$defs"][reference.substr(kLocal.size())];
    }

    static std::optional<SchemaViolation> checkType(const ordered_json& schema, const json& value,
                                                    const std::string& place) {
        if (!schema.contains("type")) {
            return std::nullopt;
        }
        const ordered_json& type = schema["type"];
        const std::vector<std::string> types =
            type.is_array() ? type.get<std::vector<std::string>>() : std::vector<std::string>{type.get<std::string>()};
        if (std::ranges::any_of(types, [&value](const std::string& one) { return hasType(value, one); })) {
            return std::nullopt;
        }
        std::string wanted;
        for (size_t i = 0; i < types.size(); ++i) {
            // Joins the names as English. ["string", "null"] gives "expected a string or null",
            // and three names give "a, b or c".
            wanted += (i == 0 ? "" : i + 1 == types.size() ? " or " : ", ") + typeWords(types[i]);
        }
        return fail(place, "expected " + wanted);
    }

    static std::optional<SchemaViolation> checkRange(const ordered_json& schema, const json& value,
                                                     const std::string& place) {
        const double number = value.get<double>();
        // Both integers and floats are compared as double. For example, 7 against minimum 0 and
        // maximum 5 gives "7 is out of range (0 to 5)"; a missing bound shows as "any".
        const bool below = schema.contains("minimum") && number < schema["minimum"].get<double>();
        const bool above = schema.contains("maximum") && number > schema["maximum"].get<double>();
        if (!below && !above) {
            return std::nullopt;
        }
        return fail(place, fmt::format("{} is out of range ({} to {})", value.dump(),
                                       schema.contains("minimum") ? schema["minimum"].dump() : "any",
                                       schema.contains("maximum") ? schema["maximum"].dump() : "any"));
    }

    std::optional<SchemaViolation> checkObject(const ordered_json& schema, const json& value,
                                               const std::string& place) const {
        const ordered_json none = ordered_json::object();
        const ordered_json& properties = schema.contains("properties") ? schema["properties"] : none;
        // Required names are checked in the schema's order before any member. So a missing field
        // is reported at the object itself, even when another member is also wrong.
        if (schema.contains("required")) {
            for (const auto& name : schema["required"]) {
                if (!value.contains(name.get<std::string>())) {
                    return fail(place, fmt::format("\"{}\" is missing", name.get<std::string>()));
                }
            }
        }
        // The document is plain json, whose objects iterate in sorted key order, so among several
        // bad members the alphabetically first is reported.
        for (const auto& [key, field] : value.items()) {
            if (properties.contains(key)) {
                if (auto violation = check(properties[key], field, member(place, key))) {
                    return violation;
                }
            } else if (schema.value("additionalProperties", true) == false) {
                std::string allowed;
                for (const auto& [name, ignored] : properties.items()) {
                    allowed += (allowed.empty() ? "" : ", ") + name;
                }
                return fail(member(place, key), fmt::format("unknown field \"{}\" (expected one of: {})", key, allowed));
            }
        }
        return std::nullopt;
    }

    std::optional<SchemaViolation> checkArray(const ordered_json& schema, const json& value,
                                              const std::string& place) const {
        const size_t size = value.size();
        const bool tooFew = schema.contains("minItems") && size < schema["minItems"].get<size_t>();
        const bool tooMany = schema.contains("maxItems") && size > schema["maxItems"].get<size_t>();
        if (tooFew || tooMany) {
            // For example, 5 elements with maxItems 3 and no minItems gives "5 elements, expected
            // 0 to 3".
            return fail(place, fmt::format("{} elements, expected {} to {}", size, schema.value("minItems", 0),
                                           schema.contains("maxItems") ? schema["maxItems"].dump() : "any"));
        }
        if (!schema.contains("items")) {
            return std::nullopt;
        }
        for (size_t i = 0; i < size; ++i) {
            if (auto violation = check(schema["items"], value[i], fmt::format("{}[{}]", place, i))) {
                return violation;
            }
        }
        return std::nullopt;
    }

    // A reference, so the schema passed in must outlive the Checker; findSchemaViolation uses it
    // only within the call.
    const ordered_json& root_;
};

}  // namespace

std::optional<SchemaViolation> findSchemaViolation(const ordered_json& schema, const json& document) {
    return Checker(schema).check(schema, document, "");
}

}  // namespace sim
