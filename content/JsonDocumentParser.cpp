// Strict JSON parsing with the JSON path of every repeated key and of every number out of range.
#include "content/JsonDocumentParser.h"

#include <set>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;

// The parser's message quotes the bytes it last read, which may be half a character or not text at all:
// past ASCII they are written as \xNN.
std::string asciiOnly(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        out += "\\x";
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// Builds the document from the parser's events, one value at a time, knowing the path of each. The
// library's own callback parser walks the whole parent array after every object it closes, which makes an
// array of many objects quadratic; this builder does a constant amount of work per event.
class DocumentBuilder : public nlohmann::json_sax<json> {
  public:
    explicit DocumentBuilder(JsonFaults& faults) : faults_(faults) {}

    json& document() { return root_; }
    // Repeated keys seen; the document is still built to the end so that every one is reported.
    bool repeatedKeys() const { return repeated_; }

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool value) override { return put(json(value)); }
    bool number_integer(number_integer_t value) override { return put(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return put(json(value)); }
    bool string(string_t& value) override { return put(json(std::move(value))); }
    bool binary(binary_t& value) override { return put(json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(json::object(), false); }
    bool start_array(std::size_t) override { return open(json::array(), true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Frame& frame = frames_.back();
        frame.key = name;
        if (!frame.keys.insert(name).second) {
            repeated_ = true;
            addJsonFault(faults_, pathOfNext(), "the key appears twice in the same object");
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const json::exception& error) override {
        // A number too large for a double: the value and its place, not the parser's words.
        if (error.id == 406) {
            addJsonFault(faults_, pathOfNext(),
                         "the number " + token + " is out of range (beyond what a double can hold)");
            return false;
        }
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = error.what();
        if (const auto end = message.find("] ");
            message.starts_with("[json.exception") && end != std::string::npos)
            message.erase(0, end + 2);
        // A malformed number also names where it stands; other syntax faults are placed by line and column.
        const bool number = message.find("invalid number") != std::string::npos;
        addJsonFault(faults_, number ? pathOfNext() : "", "malformed JSON: " + asciiOnly(message));
        return false;
    }

  private:
    struct Frame {
        json* container;
        bool isArray;
        std::size_t count = 0; // elements added so far, when an array
        std::string key;       // the key of the value being read, when an object
        std::set<std::string> keys;
    };

    // Adds a value where the parser is and returns it; containers stay open on the frame stack. A pointer to
    // an open container stays valid: nothing is added to its parent until it is closed.
    json* add(json value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.isArray) {
            ++frame.count;
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        json& slot = (*frame.container)[frame.key];
        slot = std::move(value);
        return &slot;
    }
    bool put(json value) {
        add(std::move(value));
        return true;
    }
    bool open(json empty, bool isArray) {
        json* container = add(std::move(empty));
        frames_.push_back(Frame{container, isArray, 0, {}, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    // The path of the value the parser reads next: the open containers' elements, then the next one.
    std::string pathOfNext() const {
        std::string text;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            text = frame.isArray ? jsonElementPath(text, innermost ? frame.count : frame.count - 1)
                                 : jsonFieldPath(text, frame.key);
        }
        return text;
    }

    JsonFaults& faults_;
    json root_;
    std::vector<Frame> frames_;
    bool repeated_ = false;
};

} // namespace

std::optional<nlohmann::json> parseJsonDocument(std::string_view text, JsonFaults& faults) {
    DocumentBuilder builder(faults);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed || builder.repeatedKeys()) return std::nullopt;
    return std::move(builder.document());
}
