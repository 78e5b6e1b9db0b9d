#include "engine/platform/web/WebLinkOpener.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
// clang-format off
EM_JS(int, openTab, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});
// clang-format on
} // namespace

// window.open with noopener gives null even when the tab opened: the hand-over itself is what counts.
bool WebLinkOpener::open(const std::string& url) {
    openTab(url.c_str());
    return true;
}

} // namespace engine
