// Strict JSON parsing with the JSON path of every repeated key.
#include "content/JsonDocumentParser.h"

#include <set>

namespace {

// Follows the parser's events to know the path of the value being read.
class PathTracker {
  public:
    explicit PathTracker(JsonFaults& faults) : faults_(faults) {}

    void onEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            countElement();
            frames_.push_back(Frame{false, 0, {}, {}});
            break;
        case Event::array_start:
            countElement();
            frames_.push_back(Frame{true, 0, {}, {}});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        case Event::key: {
            auto& frame = frames_.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second)
                addJsonFault(faults_, path(), "the key appears twice in the same object");
            break;
        }
        case Event::value: countElement(); break;
        }
    }

  private:
    struct Frame {
        bool isArray;
        std::size_t index = 0; // elements seen so far, when an array
        std::string key;       // the key being read, when an object
        std::set<std::string> keys;
    };

    void countElement() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }

    std::string path() const {
        std::string text;
        for (const auto& frame : frames_) {
            if (frame.isArray)
                text = jsonElementPath(text, frame.index - 1);
            else
                text = jsonFieldPath(text, frame.key);
        }
        return text;
    }

    JsonFaults& faults_;
    std::vector<Frame> frames_;
};

} // namespace

std::optional<nlohmann::json> parseJsonDocument(std::string_view text, JsonFaults& faults) {
    JsonFaults duplicates;
    PathTracker tracker(duplicates);
    try {
        nlohmann::json document = nlohmann::json::parse(
            text.begin(), text.end(), [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                tracker.onEvent(event, parsed);
                return true;
            });
        if (!duplicates.empty()) {
            faults.insert(faults.end(), duplicates.begin(), duplicates.end());
            return std::nullopt;
        }
        return document;
    } catch (const nlohmann::json::parse_error& error) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        std::string message = error.what();
        if (const auto end = message.find("] ");
            message.starts_with("[json.exception") && end != std::string::npos)
            message.erase(0, end + 2);
        addJsonFault(faults, "", "malformed JSON: " + message);
        return std::nullopt;
    }
}
