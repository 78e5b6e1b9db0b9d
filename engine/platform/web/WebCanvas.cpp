/*
 * Creates a WebGL2 context on a page canvas and keeps the canvas's pixel size in step with its CSS
 * size and the device pixel ratio. open() makes the context current, hands it to an object that
 * destroys it at its end, and takes the first size. Later changes are noticed only when
 * refreshSize() is called, which passes a new pixel size on to Screen.
 */
#include "engine/platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
// The desktop's convention: 160 dots per inch at a pixel ratio of 1.
constexpr float kDpiPerPixelRatio = 160.0f;
} // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(const std::string& selector, std::string* why) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Emscripten reports a failed creation as a handle of zero or below.
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        const std::string reason = "this browser gives no WebGL2 context for " + selector;
        Log::error("web: " + reason);
        if (why) *why = reason;
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<int>(context)));
    canvas->refreshSize();
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, int context) : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
    if (context_ > 0)
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void WebCanvas::refreshSize() {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // A canvas 393 CSS pixels wide at ratio 2.75 gives 1080.75, rounded to 1081. A collapsed
    // canvas still counts as 1x1.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Stored before the early return, since the CSS size can change while the pixels do not: 800
    // at ratio 1 and 400 at ratio 2 are both 800.
    css_ = {static_cast<float>(std::max(cssWidth, 1.0)), static_cast<float>(std::max(cssHeight, 1.0))};
    if (width == drawable_.x && height == drawable_.y) return;
    // Setting a canvas's size clears it even when the value is the same, so unchanged sizes must
    // not get here.
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    drawable_ = {width, height};
    Screen::set(width, height, kDpiPerPixelRatio * static_cast<float>(ratio));
}

} // namespace engine
