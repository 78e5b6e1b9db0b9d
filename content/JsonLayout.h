// Lays JSON out for people: 2-space indent, with short lists and records kept on one line.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// An object or array goes on one line when it nests at most two levels deep and the line stays within
// `width` columns; otherwise it opens one entry per line. Keys keep their order; the text ends in "\n".
std::string layoutJson(const nlohmann::ordered_json& value, std::size_t width = 120);
