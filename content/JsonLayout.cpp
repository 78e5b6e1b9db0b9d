// Stable, readable JSON text for files that people edit and diff.
#include "content/JsonLayout.h"

#include <algorithm>

using nlohmann::ordered_json;

namespace {

// Turns a JSON value into text by recursion: each container is first rendered on one line, and
// kept so if it is shallow and short enough; otherwise it is opened and its entries go through the
// same choice one level deeper. Depth counts containers only, so a number is 0, [1] is 1 and [[1]]
// is 2.
std::size_t nestingDepth(const ordered_json& value) {
    if (!value.is_structured()) return 0;
    std::size_t deepest = 0;
    for (const auto& item : value) deepest = std::max(deepest, nestingDepth(item));
    return deepest + 1;
}

// Dumping the key as a JSON string adds the quotes and escapes special characters in it.
std::string keyText(const std::string& key) { return ordered_json(key).dump() + ": "; }

std::string oneLine(const ordered_json& value) {
    if (!value.is_structured()) return value.dump();
    const bool object = value.is_object();
    std::string text(1, object ? '{' : '[');
    bool first = true;
    // For an array, items() supplies the index as key, which is why the key is written for objects
    // only.
    for (const auto& [key, item] : value.items()) {
        if (!first) text += ", ";
        first = false;
        if (object) text += keyText(key);
        text += oneLine(item);
    }
    text += object ? '}' : ']';
    return text;
}

// The caller has already written the indentation and any key, so prefixWidth tells how many
// columns that key took.
void write(const ordered_json& value, std::size_t indent, std::size_t prefixWidth, std::size_t width,
           std::string& out) {
    // Empty containers leave here, so they are never opened over two lines.
    if (!value.is_structured() || value.empty()) {
        out += oneLine(value);
        return;
    }
    const std::string inline_ = oneLine(value);
    // +1 leaves room for a trailing comma.
    if (nestingDepth(value) <= 2 && indent + prefixWidth + inline_.size() + 1 <= width) {
        out += inline_;
        return;
    }
    const bool object = value.is_object();
    const std::string inner(indent + 2, ' ');
    out += object ? "{\n" : "[\n";
    std::size_t remaining = value.size();
    for (const auto& [key, item] : value.items()) {
        out += inner;
        std::size_t prefix = 0;
        if (object) {
            const std::string k = keyText(key);
            out += k;
            // The key "dirtReward" takes 14 columns with its quotes, colon and space.
            prefix = k.size();
        }
        write(item, indent + 2, prefix, width, out);
        if (--remaining > 0) out += ',';
        out += '\n';
    }
    out += std::string(indent, ' ');
    out += object ? '}' : ']';
}

} // namespace

std::string layoutJson(const ordered_json& value, std::size_t width) {
    std::string out;
    write(value, 0, 0, width, out);
    out += '\n';
    return out;
}
