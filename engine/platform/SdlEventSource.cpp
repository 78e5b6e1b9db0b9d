// The queue is drained fully each frame so that input is never a frame behind.
#include "engine/platform/SdlEventSource.h"

#include <SDL.h>

#include "engine/platform/PlatformWindow.h"

namespace engine {

SdlEventSource::SdlEventSource(PlatformWindow& window) : window_(window) {
    refreshGeometry();
    SDL_StartTextInput();
}

SdlEventSource::~SdlEventSource() { SDL_StopTextInput(); }

void SdlEventSource::refreshGeometry() {
    translator_.setGeometry({window_.windowSize(), window_.drawableSize()});
    window_.updateScreen();
}

std::vector<InputEvent> SdlEventSource::poll(std::int64_t /*frame*/, double /*realTime*/) {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (translator_.translate(event, events)) {
        case SdlEventEffect::Quit: quit_ = true; break;
        // Later events of the same batch already use the new size.
        case SdlEventEffect::Resized: refreshGeometry(); break;
        case SdlEventEffect::None: break;
        }
    }
    return events;
}

} // namespace engine
