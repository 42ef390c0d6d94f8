// Checks a JSON document against a JSON Schema, for the scenario format that
// sim/tool/scenario.schema.json documents. Only the keywords that schema uses are
// known (type, properties, additionalProperties, required, enum, minimum,
// maximum, items, minItems, maxItems, local $ref, and the annotations); a
// schema with any other keyword is refused rather than half applied.
//
// parseScenario checks every scenario with it.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

struct SchemaViolation {
    std::string place;    // JSON path such as "peds[2].model", or "top level"
    std::string problem;  // what the schema wants there
};

// The first place where `document` breaks `schema`, or none. Throws
// std::invalid_argument when the schema uses a keyword this checker does not know.
std::optional<SchemaViolation> findSchemaViolation(const nlohmann::ordered_json& schema, const nlohmann::json& document);

}  // namespace sim
