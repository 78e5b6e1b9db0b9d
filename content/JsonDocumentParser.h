// Parses JSON text strictly: malformed text and keys repeated within one object are faults.
#pragma once

#include "content/JsonFieldReader.h"

#include <optional>
#include <string_view>

// The document, or nullopt with the faults added. A repeated key would otherwise let its last
// value win silently, hiding an authoring mistake.
std::optional<nlohmann::json> parseJsonDocument(std::string_view text, JsonFaults& faults);
