#include "engine/platform/web/WebEventSource.h"

#include <algorithm>
#include <cstdlib>

#include <glm/common.hpp>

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
    const bool typed =
        source->key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat, event->key, event->code, modified);
    // The page keeps its own shortcuts (reload, developer tools); keys the game reads do not scroll it, and
    // a typed key does not reach the text element too.
    const Key key = KeyFromWeb(event->key, event->code);
    return typed || (key != Key::Unknown && !modified && (key < Key::F1 || key > Key::F12));
}

// A phone shows its keyboard only for a focused text element: while a field wants text, an invisible one
// lies over it. What a keyboard types there without key events (most on-screen keyboards send none that
// name the character) waits in Module.textEntry until the next frame takes it. Focus outside a touch is
// refused by some browsers, so each touch while a field wants text focuses it again.
// clang-format off
EM_JS(void, startTextEntry, (double left, double top, double width, double height), {
    var entry = Module.textEntry;
    if (!entry) {
        var element = document.createElement("input");
        element.type = "text";
        element.autocomplete = "off";
        element.setAttribute("autocorrect", "off");
        element.setAttribute("aria-hidden", "true");
        element.style.cssText = "position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;" +
                                "background:transparent;color:transparent;caret-color:transparent;pointer-events:none;";
        document.body.appendChild(element);
        entry = Module.textEntry = {element : element, text : "", backspaces : 0, wanted : false};
        element.addEventListener("beforeinput", function(e) {
            if (e.inputType !== "deleteContentBackward") return;
            e.preventDefault();
            if (entry.text.length > 0) entry.text = Array.from(entry.text).slice(0, -1).join("");
            else entry.backspaces++;
        });
        element.addEventListener("input", function() {
            entry.text += element.value;
            element.value = "";
        });
        document.addEventListener("touchend", function() {
            if (entry.wanted) element.focus({preventScroll : true});
        }, true);
    }
    var canvas = document.querySelector("#canvas").getBoundingClientRect();
    var style = entry.element.style;
    style.left = (canvas.left + left) + "px";
    style.top = (canvas.top + top) + "px";
    style.width = width + "px";
    style.height = height + "px";
    entry.wanted = true;
    entry.element.focus({preventScroll : true});
});

EM_JS(void, stopTextEntry, (), {
    var entry = Module.textEntry;
    if (!entry) return;
    entry.wanted = false;
    entry.text = "";
    entry.backspaces = 0;
    entry.element.blur();
});

EM_JS(char*, takeTypedText, (int* backspaces), {
    var entry = Module.textEntry;
    HEAP32[backspaces >> 2] = entry ? entry.backspaces : 0;
    if (!entry || (entry.text === "" && entry.backspaces === 0)) return 0;
    var size = lengthBytesUTF8(entry.text) + 1;
    var text = _malloc(size);
    stringToUTF8(entry.text, text, size);
    entry.text = "";
    entry.backspaces = 0;
    return text;
});
// clang-format on

// The page's events go to `source`, or nowhere once it is null.
void listen(WebEventSource* source) {
    const auto touch = source ? &onTouch : nullptr;
    const auto mouse = source ? &onMouse : nullptr;
    const auto key = source ? &onKey : nullptr;
    emscripten_set_touchstart_callback(kCanvas, source, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, source, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, source, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, source, EM_TRUE, touch);
    emscripten_set_mousedown_callback(kCanvas, source, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(kCanvas, source, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, source, EM_TRUE, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, source, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, source, EM_TRUE, key);
}

} // namespace

WebEventSource::WebEventSource(WebCanvas& canvas) : canvas_(canvas) { listen(this); }

WebEventSource::~WebEventSource() { listen(nullptr); }

std::vector<InputEvent> WebEventSource::poll(std::int64_t, double) {
    followTextEntry();
    if (textEntry_) {
        int backspaces = 0;
        if (char* text = takeTypedText(&backspaces)) {
            translator_.typed(text, backspaces);
            std::free(text);
        }
    }
    return translator_.take();
}

void WebEventSource::followTextEntry() {
    const bool wanted = TextEntry::requested();
    if (wanted == textEntry_) return;
    textEntry_ = wanted;
    if (!wanted) {
        stopTextEntry();
        return;
    }
    // The field's rectangle from drawable pixels (bottom-left) to the canvas's CSS pixels (top-left).
    const glm::vec2 css = canvas_.cssSize();
    const glm::vec2 drawable = glm::max(glm::vec2(canvas_.drawableSize()), glm::vec2(1.0f));
    const UIRect area = TextEntry::area();
    const float sx = css.x / drawable.x;
    const float sy = css.y / drawable.y;
    startTextEntry(area.min.x * sx, (drawable.y - area.max.y) * sy, area.width() * sx, area.height() * sy);
}

void WebEventSource::follow() { translator_.setGeometry(canvas_.cssSize(), canvas_.drawableSize()); }

void WebEventSource::touch(InputEvent::Type type, long identifier, double x, double y) {
    follow();
    translator_.touch(type, identifier, x, y);
}

void WebEventSource::mouse(InputEvent::Type type, int domButton, double x, double y) {
    follow();
    translator_.mouse(type, domButton, x, y);
}

bool WebEventSource::key(bool down, bool repeat, const std::string& key, const std::string& code,
                         bool modified) {
    return translator_.key(down, repeat, key, code, modified, TextEntry::requested());
}

} // namespace engine
