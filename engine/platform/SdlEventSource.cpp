// The queue is drained fully each frame so that input is never a frame behind.
#include "engine/platform/SdlEventSource.h"

#include <SDL.h>
#include <glm/common.hpp>

#include "engine/input/TextEntry.h"
#include "engine/platform/PlatformWindow.h"

namespace engine {

SdlEventSource::SdlEventSource(PlatformWindow& window) : window_(window) {
    refreshGeometry();
    // SDL starts text input with the video on the desktop; it waits for a field here, as on a phone, where
    // it brings up the keyboard.
    SDL_StopTextInput();
    followTextEntry();
}

SdlEventSource::~SdlEventSource() {
    if (textInput_) SDL_StopTextInput();
}

void SdlEventSource::followTextEntry() {
    const bool wanted = TextEntry::requested();
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (!wanted) {
        SDL_StopTextInput();
        return;
    }
    // The field's rectangle in window units, top-left origin, so a keyboard or an input method window does
    // not cover it.
    const glm::ivec2 windowSize = window_.windowSize();
    const glm::ivec2 drawable = glm::max(window_.drawableSize(), glm::ivec2(1));
    const glm::vec2 origin(window_.gameArea().origin);
    const UIRect field = TextEntry::area();
    const UIRect area{field.min + origin, field.max + origin};
    const float sx = static_cast<float>(windowSize.x) / static_cast<float>(drawable.x);
    const float sy = static_cast<float>(windowSize.y) / static_cast<float>(drawable.y);
    SDL_Rect rect;
    rect.x = static_cast<int>(area.min.x * sx);
    rect.y = static_cast<int>((static_cast<float>(drawable.y) - area.max.y) * sy);
    rect.w = static_cast<int>(area.width() * sx);
    rect.h = static_cast<int>(area.height() * sy);
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlEventSource::refreshGeometry() {
    translator_.setGeometry({window_.windowSize(), window_.drawableSize(), window_.gameArea()});
    window_.updateScreen();
}

std::vector<InputEvent> SdlEventSource::poll(std::int64_t /*frame*/, double /*realTime*/) {
    followTextEntry();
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
