// Reads JSON values into plain records, collecting one fault line per problem, each naming its JSON path.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using JsonFaults = std::vector<std::string>;

// Adds "path: what" (the top level is written "(top level)").
void addJsonFault(JsonFaults& faults, const std::string& path, std::string_view what);

std::string jsonFieldPath(const std::string& path, std::string_view field);
std::string jsonElementPath(const std::string& path, std::size_t index);

// A short description of a value for "found ..." messages: `a string ("20")`, `the number 2.5`, `an array`.
std::string describeJsonValue(const nlohmann::json& value);

// Checks one JSON object against its exact field list: reports a non-object, each missing field and each
// unknown field (a near miss of a missing field is one "did you mean" fault, not two).
class JsonObjectReader {
  public:
    JsonObjectReader(const nlohmann::json& value, std::string path, JsonFaults& faults,
                     std::initializer_list<std::string_view> fields);

    // The field's value; nullptr when the object or the field is missing (already reported).
    const nlohmann::json* field(std::string_view name) const;
    std::string pathOf(std::string_view name) const { return jsonFieldPath(path_, name); }

  private:
    const nlohmann::json* object_ = nullptr;
    std::string path_;
};

// Each reader leaves `out` alone and reports the fault when the value has the wrong type; nullptr is
// a value already reported missing and is skipped silently.
void readJsonInt(const nlohmann::json* value, const std::string& path, JsonFaults& faults, int& out);
void readJsonString(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                    std::string& out);

// Reads an array element by element with `readElement(element, elementPath, out.emplace_back())`.
template <class T, class ReadElement>
void readJsonArray(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                   std::vector<T>& out, ReadElement readElement) {
    if (!value) return;
    if (!value->is_array()) {
        addJsonFault(faults, path, "expected an array, found " + describeJsonValue(*value));
        return;
    }
    out.clear();
    out.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i)
        readElement((*value)[i], jsonElementPath(path, i), out.emplace_back());
}

void readJsonIntArray(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                      std::vector<int>& out);
void readJsonStringArray(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                         std::vector<std::string>& out);
