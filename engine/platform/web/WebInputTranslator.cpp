/*
 * Browser callbacks push touches, mouse moves and keys into one pending queue, converted on
 * arrival, and take empties it in arrival order. Positions are converted with the sizes last given
 * to setGeometry, so that must be called before touch or mouse. Finger slots outlast take, so a
 * touch keeps its id across frames.
 */
#include "engine/platform/web/WebInputTranslator.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

namespace {

// One character typed: a single code point, not a named key such as "Shift".
bool isTypedText(const std::string& key) {
    // The first UTF-8 byte tells how long one character is, and the key must be exactly that long.
    // "é" is C3 A9: the lead gives 2 and the size is 2, so it is text. "Shift" starts with an
    // ASCII byte, giving 1 against a size of 5, so it is not.
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return key.size() == length && (length > 1 || (lead >= 0x20 && lead != 0x7F));
}

} // namespace

// The keypad test comes first because a keypad 5 also has the key "5" and would otherwise become
// the digit. The arithmetic below relies on Key listing A to Z, Num0 to Num9 and F1 to F12
// consecutively.
Key KeyFromWeb(const std::string& key, const std::string& code) {
    if (code.rfind("Numpad", 0) == 0) return code == "NumpadEnter" ? Key::Enter : Key::Unknown;
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
        if (c == ' ') return Key::Space;
    }
    if (key == "Enter") return Key::Enter;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return kBackKey;
    if (key == "Backspace") return Key::Backspace;
    if (key == "Tab") return Key::Tab;
    if (key == "ArrowLeft") return Key::Left;
    if (key == "ArrowRight") return Key::Right;
    if (key == "ArrowUp") return Key::Up;
    if (key == "ArrowDown") return Key::Down;
    if (key == "Shift") return code == "ShiftRight" ? Key::RightShift : Key::LeftShift;
    if (key == "Control") return code == "ControlRight" ? Key::RightControl : Key::LeftControl;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        // "F5" gives 5; "F12" gives 1 * 10 + 2 = 12, which is Key::F1 + 11.
        const int n = key.size() == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::Unknown;
}

void WebInputTranslator::setGeometry(glm::vec2 css, glm::ivec2 drawable) {
    // At least 1 in each direction, since toPixels divides by it and an element can have no size.
    css_ = glm::max(css, glm::vec2(1.0f));
    drawable_ = drawable;
}

std::vector<InputEvent> WebInputTranslator::take() {
    std::vector<InputEvent> events;
    events.swap(pending_);
    return events;
}

// Scales and flips y. With a CSS size of 400x300 and a drawable of 800x600, (100, 50) becomes
// (200, 600 - 100) = (200, 500).
glm::vec2 WebInputTranslator::toPixels(double x, double y) const {
    const glm::vec2 drawable(drawable_);
    return {static_cast<float>(x) * drawable.x / css_.x,
            drawable.y - static_cast<float>(y) * drawable.y / css_.y};
}

// A finger's id is its index in fingers_. If touches 7 and 9 hold ids 0 and 1 and 7 lifts, slot 0
// becomes -1; a new touch 12 then takes id 0 while 9 keeps 1. Slots are freed rather than erased,
// as erasing would shift the ids of fingers still down.
void WebInputTranslator::touch(InputEvent::Type type, long identifier, double x, double y) {
    auto held = std::find(fingers_.begin(), fingers_.end(), identifier);
    if (type == InputEvent::Type::TouchDown) {
        // The lowest id no finger holds now, as on the desktop.
        if (held == fingers_.end()) {
            held = std::find(fingers_.begin(), fingers_.end(), -1L);
            if (held == fingers_.end()) held = fingers_.insert(fingers_.end(), -1L);
            *held = identifier;
        }
    } else if (held == fingers_.end()) {
        return; // a finger that went down before the game listened
    }
    InputEvent event;
    event.type = type;
    event.id = static_cast<int>(held - fingers_.begin());
    event.position = toPixels(x, y);
    pending_.push_back(event);
    if (type == InputEvent::Type::TouchUp || type == InputEvent::Type::TouchCancel) *held = -1;
}

void WebInputTranslator::mouse(InputEvent::Type type, int domButton, double x, double y) {
    // DOM buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle. Others are not ours.
    if (type != InputEvent::Type::PointerMove && (domButton < 0 || domButton > 2)) return;
    InputEvent event;
    event.type = type;
    event.id = type == InputEvent::Type::PointerMove ? 0 : domButton == 1 ? 2 : domButton == 2 ? 1 : 0;
    event.position = toPixels(x, y);
    pending_.push_back(event);
}

// Text is queued before the KeyDown of the same press. Holding "a" in a field gives Text and
// KeyDown once, then only Text for each repeat, and KeyUp on release. With Ctrl held there is no
// Text, but the key events still come.
bool WebInputTranslator::key(bool down, bool repeat, const std::string& key, const std::string& code,
                             bool modified, bool textWanted) {
    const bool typed = down && textWanted && !modified && isTypedText(key);
    if (typed) {
        InputEvent text;
        text.type = InputEvent::Type::Text;
        text.text = key;
        pending_.push_back(text);
    }
    const Key mapped = KeyFromWeb(key, code);
    // A character without an engine key, such as "é", can still have typed text, so the result is
    // `typed` and not false.
    if (mapped == Key::Unknown || (down && repeat)) return typed;
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.key = mapped;
    pending_.push_back(event);
    return typed;
}

// Erasures are queued as full down and up pairs, so none looks like a key left held. The text goes
// out as one event, which may carry several characters.
void WebInputTranslator::typed(const std::string& text, int backspaces) {
    for (int i = 0; i < backspaces; ++i) {
        InputEvent press;
        press.key = Key::Backspace;
        press.type = InputEvent::Type::KeyDown;
        pending_.push_back(press);
        press.type = InputEvent::Type::KeyUp;
        pending_.push_back(press);
    }
    if (text.empty()) return;
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.text = text;
    pending_.push_back(event);
}

} // namespace engine
