// Field-by-field JSON reading with path-naming fault messages.
#include "content/JsonFieldReader.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

// Case-insensitive edit distance, enough to tell a typo from an unrelated name.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the edit table is enough: after pass i, row[j] is the number of edits between the
    // first i characters of a and the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous pass's row[j - 1], which the inner loop has already overwritten by
        // the time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The casts matter because tolower is undefined for negative char values, which bytes
            // past ASCII can be.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Cheapest of dropping a character of a, adding one of b, or pairing the two. Swapped
            // neighbours cost 2, so "Rewrad" is two edits from "Reward".
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

std::string joinQuoted(const std::vector<std::string_view>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += '"';
        text += name;
        text += '"';
    }
    return text;
}

// Control characters a key or a value of the file carries, written as JSON escapes them, so a fault stays
// one line of plain text on any terminal. C1 controls (U+0080 to U+009F) count too: some terminals obey them.
std::string printableLine(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8, U+0080 to U+009F are the byte C2 followed by 80 to 9F, and the mask E0 accepts
        // just that range. C2 A0, a no-break space, passes through as text.
        const bool c1 = byte(i) == 0xC2 && i + 1 < text.size() && (byte(i + 1) & 0xE0) == 0x80;
        if (!c1 && byte(i) >= 0x20 && byte(i) != 0x7F) {
            out += text[i];
            continue;
        }
        const unsigned code = c1 ? byte(++i) : byte(i);
        if (code == '\n')
            out += "\\n";
        else if (code == '\t')
            out += "\\t";
        else if (code == '\r')
            out += "\\r";
        else {
            out += "\\u00";
            out += kDigits[code >> 4];
            out += kDigits[code & 15];
        }
    }
    return out;
}

} // namespace

void addJsonFault(JsonFaults& faults, const std::string& path, std::string_view what) {
    std::string line = path.empty() ? "(top level)" : path;
    line += ": ";
    line += what;
    // Escaping comes after joining because the path holds keys from the file too, not just the
    // message.
    faults.push_back(printableLine(line));
}

std::string jsonFieldPath(const std::string& path, std::string_view field) {
    // An empty path is the document's root, so its fields carry no leading dot.
    if (path.empty()) return std::string(field);
    return path + "." + std::string(field);
}

std::string jsonElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string describeJsonValue(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: {
        // dump() adds the quotes and escapes quotes and line breaks inside the string.
        std::string text = value.dump();
        // The cut loses the closing quote, so the ellipsis brings it back.
        if (text.size() > 40) text = text.substr(0, 37) + "...\"";
        return "a string (" + text + ")";
    }
    case nlohmann::json::value_t::boolean:
        return std::string("the boolean ") + (value.get<bool>() ? "true" : "false");
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the number " + value.dump();
    default: return "an unreadable value";
    }
}

// Keeps a pointer into value, which must therefore outlive the reader. For a non-object that
// pointer stays null, so field() gives nullptr for every name and the readers skip them, leaving
// one fault instead of one per field.
JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string path, JsonFaults& faults,
                                   std::initializer_list<std::string_view> fields)
    : path_(std::move(path)) {
    if (!value.is_object()) {
        addJsonFault(faults, path_, "expected an object, found " + describeJsonValue(value));
        return;
    }
    object_ = &value;

    std::vector<std::string_view> missing;
    for (auto name : fields)
        if (!value.contains(name)) missing.push_back(name);

    std::vector<std::string_view> explained; // missing fields an unknown key most likely meant
    for (const auto& [key, item] : value.items()) {
        if (std::find(fields.begin(), fields.end(), std::string_view(key)) != fields.end()) continue;
        std::string_view best;
        // The strict comparison below lets distances 0 to 2 through, and on a tie the field listed
        // first wins. Distance 0 is a key that differs only in case.
        std::size_t bestDistance = 3; // a typo is at most two edits away
        // Fields already present are not candidates, so a stray key is never explained as a field
        // the object has.
        for (auto name : missing) {
            const std::size_t distance = editDistance(key, name);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = name;
            }
        }
        if (!best.empty()) {
            explained.push_back(best);
            addJsonFault(faults, pathOf(key), "unknown field; did you mean \"" + std::string(best) + "\"?");
        } else {
            addJsonFault(faults, pathOf(key),
                         "unknown field; the fields here are " + joinQuoted(std::vector(fields)));
        }
    }
    // A field already suggested for an unknown key is skipped, so one typo yields one fault.
    for (auto name : missing)
        if (std::find(explained.begin(), explained.end(), name) == explained.end())
            addJsonFault(faults, pathOf(name), "missing field");
}

const nlohmann::json* JsonObjectReader::field(std::string_view name) const {
    if (!object_) return nullptr;
    const auto it = object_->find(name);
    // A field that is present but holds JSON null gives a valid pointer, so its reader reports a
    // wrong type instead of skipping it.
    return it == object_->end() ? nullptr : &*it;
}

void readJsonInt(const nlohmann::json* value, const std::string& path, JsonFaults& faults, int& out) {
    if (!value) return;
    if (value->is_number_integer()) { // also true for unsigned
        // The parser stores non-negative integers as unsigned and negative ones as signed. Each is
        // compared in its own 64-bit type before narrowing, so 3000000000 is a fault and does not
        // wrap into a negative int.
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(INT_MAX)) {
                addJsonFault(faults, path, "the number " + value->dump() + " is out of range");
                return;
            }
            out = static_cast<int>(number);
            return;
        }
        const auto number = value->get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            addJsonFault(faults, path, "the number " + value->dump() + " is out of range");
            return;
        }
        out = static_cast<int>(number);
        return;
    }
    // A number written with a fraction or exponent is a float even when whole, so 20.0 is refused;
    // a quoted "20" takes the other branch.
    if (value->is_number_float())
        addJsonFault(faults, path, "expected a whole number, found " + describeJsonValue(*value));
    else
        addJsonFault(faults, path, "expected an integer, found " + describeJsonValue(*value));
}

void readJsonString(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                    std::string& out) {
    if (!value) return;
    // get() throws on a value of another type, so the check has to come first.
    if (!value->is_string()) {
        addJsonFault(faults, path, "expected a string, found " + describeJsonValue(*value));
        return;
    }
    out = value->get<std::string>();
}

void readJsonIntArray(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                      std::vector<int>& out) {
    // An element that fails keeps its slot with the value 0, so later elements stay at their own
    // index and the remaining ones are still checked.
    readJsonArray(value, path, faults, out,
                  [&](const nlohmann::json& item, const std::string& itemPath, int& number) {
                      readJsonInt(&item, itemPath, faults, number);
                  });
}

void readJsonStringArray(const nlohmann::json* value, const std::string& path, JsonFaults& faults,
                         std::vector<std::string>& out) {
    // As with the integers, a wrong element leaves an empty string in its slot and its fault names
    // the element, such as "particles[2]".
    readJsonArray(value, path, faults, out,
                  [&](const nlohmann::json& item, const std::string& itemPath, std::string& text) {
                      readJsonString(&item, itemPath, faults, text);
                  });
}
