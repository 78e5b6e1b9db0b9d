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
    // The release is heard on the whole page, so a drag that leaves the canvas still ends: positions from
    // the viewport, made relative to the canvas.
    double left = 0;
    double top = 0;
    canvasOrigin(&left, &top);
    source->mouse(kind, event->button, static_cast<double>(event->clientX) - left,
                  static_cast<double>(event->clientY) - top);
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

} // namespace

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

std::vector<InputEvent> WebEventSource::poll(std::int64_t, double) { return translator_.take(); }

void WebEventSource::follow() { translator_.setGeometry(canvas_.cssSize(), canvas_.drawableSize()); }

void WebEventSource::touch(InputEvent::Type type, long identifier, double x, double y) {
    follow();
    translator_.touch(type, identifier, x, y);
}

void WebEventSource::mouse(InputEvent::Type type, int domButton, double x, double y) {
    follow();
    translator_.mouse(type, domButton, x, y);
}

void WebEventSource::key(bool down, bool repeat, const std::string& key, const std::string& code,
                         bool modified) {
    translator_.key(down, repeat, key, code, modified, TextEntry::requested());
}

} // namespace engine
