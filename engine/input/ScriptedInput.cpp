/*
 * Turns a line-based script into input events queued by frame number and hands them out as the
 * frame loop asks for them. Loading parses into local copies and merges them into the shared queue
 * only once every line has passed. Events pushed by code join the same queue, behind those already
 * waiting for that frame. Polling empties the queue as it goes, so an event is delivered once.
 */
#include "engine/input/ScriptedInput.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

struct LineReader {
    std::istringstream in;
    bool number(float& out) { return static_cast<bool>(in >> out); }
    bool integer(long long& out) { return static_cast<bool>(in >> out); }
    bool word(std::string& out) { return static_cast<bool>(in >> out); }
    // Skips blanks first, so trailing spaces count as the end. It tests eof rather than the
    // stream's success, because a number that ran up to the end of the line has already set eof.
    bool atEnd() {
        in >> std::ws;
        return in.eof();
    }
};

} // namespace

ScriptedInput::ParseResult ScriptedInput::load(std::string_view script) {
    using T = InputEvent::Type;
    std::map<std::int64_t, std::vector<InputEvent>> parsed;
    // Starts from the positions earlier loads left, so a touch-up here can lift a finger that a
    // previous script put down.
    std::map<int, glm::vec2> fingers = fingers_;
    std::istringstream lines{std::string(script)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        return ParseResult{false, "input script line " + std::to_string(number) + ": " + what};
    };

    while (std::getline(lines, line)) {
        ++number;
        // The cut comes before any parsing, so it applies to typed text too: "5 text a#b" types
        // only "a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        LineReader r{std::istringstream(line)};
        if (r.atEnd()) continue;
        long long frame = 0;
        std::string command;
        if (!r.integer(frame) || frame < 1) return fail("expected a frame number of 1 or more first");
        if (!r.word(command)) return fail("expected a command after the frame number");

        InputEvent e;
        long long id = 0;
        float x = 0, y = 0;
        if (command == "touch-down" || command == "touch-move") {
            if (!r.integer(id) || !r.number(x) || !r.number(y))
                return fail(command + " needs <finger> <x> <y>");
            e.type = command == "touch-down" ? T::TouchDown : T::TouchMove;
            e.id = static_cast<int>(id);
            e.position = {x, y};
            fingers[e.id] = e.position;
        } else if (command == "touch-up" || command == "touch-cancel") {
            if (!r.integer(id)) return fail(command + " needs <finger>");
            e.type = command == "touch-up" ? T::TouchUp : T::TouchCancel;
            e.id = static_cast<int>(id);
            // Without coordinates the finger lifts where it last went down or moved: after "1
            // touch-down 0 100 200" and "3 touch-move 0 150 200", "5 touch-up 0" lifts at 150,
            // 200. A finger never seen lifts at 0, 0.
            e.position = fingers.count(e.id) ? fingers[e.id] : glm::vec2(0.0f);
            if (!r.atEnd()) {
                if (!r.number(x) || !r.number(y)) return fail(command + " position must be <x> <y>");
                e.position = {x, y};
            }
        } else if (command == "pointer-down" || command == "pointer-move") {
            if (!r.number(x) || !r.number(y)) return fail(command + " needs <x> <y>");
            e.type = command == "pointer-down" ? T::PointerDown : T::PointerMove;
            e.position = {x, y};
            // With no button given, id keeps its 0, the left button.
            if (command == "pointer-down" && !r.atEnd() && !r.integer(id))
                return fail("button must be 0, 1 or 2");
            e.id = static_cast<int>(id);
        } else if (command == "pointer-up") {
            e.type = T::PointerUp;
            if (!r.atEnd() && !r.integer(id)) return fail("button must be 0, 1 or 2");
            e.id = static_cast<int>(id);
        } else if (command == "key-down" || command == "key-up") {
            std::string name;
            if (!r.word(name)) return fail(command + " needs a key name");
            e.type = command == "key-down" ? T::KeyDown : T::KeyUp;
            e.key = keyFromName(name);
            if (e.key == Key::Unknown) return fail("unknown key '" + name + "'");
        } else if (command == "text") {
            e.type = T::Text;
            // Takes the rest of the line, dropping the blanks before the first character but
            // keeping inner and trailing ones.
            std::getline(r.in >> std::ws, e.text);
            if (e.text.empty()) return fail("text needs characters");
        } else {
            return fail("unknown command '" + command + "'");
        }
        if ((e.type == T::PointerDown || e.type == T::PointerUp) && (e.id < 0 || e.id > 2))
            return fail("button must be 0, 1 or 2");
        if (e.type != T::Text && !r.atEnd()) return fail("unexpected text after the arguments of " + command);
        parsed[frame].push_back(std::move(e));
    }
    // Appends within a frame, so script order holds and a second script's events follow the
    // first's.
    for (auto& [frame, list] : parsed)
        for (auto& e : list) events_[frame].push_back(std::move(e));
    fingers_ = std::move(fingers);
    return {};
}

ScriptedInput::ParseResult ScriptedInput::loadFile(const std::string& path) {
    // A folder opens as an empty stream: it would replay nothing without a word.
    std::error_code ec;
    // The error_code overload doesn't throw; a missing path yields false and is reported by the
    // open check below.
    if (std::filesystem::is_directory(path, ec))
        return {false, "input script '" + path + "' is a folder, not a file"};
    std::ifstream in(path);
    if (!in) return {false, "cannot read input script '" + path + "'"};
    std::stringstream text;
    text << in.rdbuf();
    return load(text.str());
}

// Leaves the remembered finger positions alone; only loaded scripts update them.
void ScriptedInput::push(std::int64_t frame, InputEvent event) { events_[frame].push_back(std::move(event)); }

std::vector<InputEvent> ScriptedInput::poll(std::int64_t frame, double) {
    std::vector<InputEvent> out;
    // Everything due by this frame, also events for frames the loop skipped.
    while (!events_.empty() && events_.begin()->first <= frame) {
        auto& list = events_.begin()->second;
        out.insert(out.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        // Erased only after its events are moved out, since list refers into this entry. With
        // events at frames 3 and 5, poll(6) returns 3's and then 5's.
        events_.erase(events_.begin());
    }
    return out;
}

} // namespace engine
