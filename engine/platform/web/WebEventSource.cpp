#include "engine/platform/web/WebEventSource.h"

#include <algorithm>
#include <cstring>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/input/TextEntry.h"
#include "engine/platform/web/WebCanvas.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// Where the canvas's top-left is in the page's viewport, in CSS pixels.
// clang-format off
EM_JS(void, canvasOrigin, (double* x, double* y), {
    var rect = document.querySelector("#canvas").getBoundingClientRect();
    HEAPF64[x >> 3] = rect.left;
    HEAPF64[y >> 3] = rect.top;
});
// clang-format on

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* source = static_cast<WebEventSource*>(user);
    InputEvent::Type kind = InputEvent::Type::TouchMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = InputEvent::Type::TouchDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = InputEvent::Type::TouchUp;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = InputEvent::Type::TouchCancel;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (point.isChanged) source->touch(kind, point.identifier, point.targetX, point.targetY);
    }
    // Taken: the browser then makes no mouse events from the finger, which would press a second time.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* source = static_cast<WebEventSource*>(user);
    InputEvent::Type kind = InputEvent::Type::PointerMove;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) kind = InputEvent::Type::PointerDown;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) kind = InputEvent::Type::PointerUp;
    // DOM buttons: 0 left, 1 middle, 2 right; the engine's: 0 left, 1 right, 2 middle.
    int button = 0;
    if (event->button == 1) button = 2;
    if (event->button == 2) button = 1;
    if (kind != InputEvent::Type::PointerMove && event->button > 2) return EM_FALSE;
    // The release is heard on the whole page, so a drag that leaves the canvas still ends: positions from
    // the viewport, made relative to the canvas.
    double left = 0;
    double top = 0;
    canvasOrigin(&left, &top);
    source->mouse(kind, kind == InputEvent::Type::PointerMove ? 0 : button,
                  static_cast<double>(event->clientX) - left, static_cast<double>(event->clientY) - top);
    return kind != InputEvent::Type::PointerMove;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    auto* source = static_cast<WebEventSource*>(user);
    const bool modified = event->ctrlKey || event->metaKey || event->altKey;
    source->key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat, event->key, event->code, modified);
    // The page keeps its own shortcuts (reload, developer tools); keys the game reads do not scroll it.
    const Key key = KeyFromWeb(event->key, event->code);
    return key != Key::Unknown && !modified && (key < Key::F1 || key > Key::F12);
}

// One character typed: a single code point, not a named key such as "Shift".
bool isTypedText(const std::string& key) {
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
        const int n = key.size() == 2 ? key[1] - '0' : (key[1] - '0') * 10 + (key[2] - '0');
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    return Key::Unknown;
}

WebEventSource::WebEventSource(WebCanvas& canvas) : canvas_(canvas) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
}

WebEventSource::~WebEventSource() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

std::vector<InputEvent> WebEventSource::poll(std::int64_t, double) {
    std::vector<InputEvent> events;
    events.swap(pending_);
    return events;
}

glm::vec2 WebEventSource::toPixels(double x, double y) const {
    const glm::vec2 css = canvas_.cssSize();
    const glm::vec2 drawable(canvas_.drawableSize());
    return {static_cast<float>(x) * drawable.x / css.x,
            drawable.y - static_cast<float>(y) * drawable.y / css.y};
}

void WebEventSource::touch(InputEvent::Type type, long identifier, double x, double y) {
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

void WebEventSource::mouse(InputEvent::Type type, int button, double x, double y) {
    InputEvent event;
    event.type = type;
    event.id = button;
    event.position = toPixels(x, y);
    pending_.push_back(event);
}

void WebEventSource::key(bool down, bool repeat, const std::string& key, const std::string& code,
                         bool modified) {
    if (down && TextEntry::requested() && !modified && isTypedText(key)) {
        InputEvent text;
        text.type = InputEvent::Type::Text;
        text.text = key;
        pending_.push_back(text);
    }
    const Key mapped = KeyFromWeb(key, code);
    if (mapped == Key::Unknown || (down && repeat)) return;
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.key = mapped;
    pending_.push_back(event);
}

} // namespace engine
