// SDL mirrors touches as mouse events and (with a hint) the mouse as touches; only the real kind gets
// through.
#include "engine/platform/SdlEventTranslator.h"

#include <algorithm>

#include "engine/platform/SdlKeyMap.h"

namespace engine {

namespace {
// SDL's 1 left, 2 middle, 3 right -> the engine's 0 left, 1 right, 2 middle; -1 for the others.
int pointerButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

InputEvent make(InputEvent::Type type, int id, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return e;
}
} // namespace

glm::vec2 SdlEventTranslator::fromWindow(float x, float y) const {
    const glm::vec2 window(std::max(geometry_.window.x, 1), std::max(geometry_.window.y, 1));
    const glm::vec2 drawable(geometry_.drawable);
    const glm::vec2 scale = drawable / window;
    const glm::vec2 origin(geometry_.area ? geometry_.area->origin : glm::ivec2(0));
    return glm::vec2(x * scale.x, drawable.y - y * scale.y) - origin;
}

glm::vec2 SdlEventTranslator::fromNormalised(float x, float y) const {
    const glm::vec2 drawable(geometry_.drawable);
    const glm::vec2 origin(geometry_.area ? geometry_.area->origin : glm::ivec2(0));
    return glm::vec2(x * drawable.x, (1.0f - y) * drawable.y) - origin;
}

int SdlEventTranslator::fingerId(SDL_TouchID device, SDL_FingerID finger) const {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return f.id;
    return -1;
}

int SdlEventTranslator::fingerDown(SDL_TouchID device, SDL_FingerID finger) {
    if (const int known = fingerId(device, finger); known >= 0) return known;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void SdlEventTranslator::fingerUp(SDL_TouchID device, SDL_FingerID finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.device == device && f.finger == finger; });
}

SdlEventEffect SdlEventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    using T = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT: return SdlEventEffect::Quit;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return SdlEventEffect::Quit;
        // A move to a screen of another density changes the drawable size without a resize.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: return SdlEventEffect::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A press held across another window would never be released for the game.
            for (const Finger& f : fingers_) out.push_back(make(InputEvent::Type::TouchCancel, f.id, {}));
            for (int button : buttons_) out.push_back(make(InputEvent::Type::PointerCancel, button, {}));
            fingers_.clear();
            buttons_.clear();
            return SdlEventEffect::None;
        default: return SdlEventEffect::None;
        }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return SdlEventEffect::None; // the finger event carries it
        const int button = pointerButton(event.button.button);
        if (button < 0) return SdlEventEffect::None;
        std::erase(buttons_, button);
        if (event.type == SDL_MOUSEBUTTONDOWN) buttons_.push_back(button);
        out.push_back(
            make(event.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, button,
                 fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
        return SdlEventEffect::None;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return SdlEventEffect::None;
        out.push_back(
            make(T::PointerMove, 0,
                 fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
        return SdlEventEffect::None;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& f = event.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return SdlEventEffect::None; // the mouse event carries it
        const glm::vec2 position = fromNormalised(f.x, f.y);
        if (event.type == SDL_FINGERDOWN) {
            out.push_back(make(T::TouchDown, fingerDown(f.touchId, f.fingerId), position));
            return SdlEventEffect::None;
        }
        // A finger that went down before we listened (or outside the window) is not the game's.
        const int id = fingerId(f.touchId, f.fingerId);
        if (id < 0) return SdlEventEffect::None;
        if (event.type == SDL_FINGERMOTION) {
            out.push_back(make(T::TouchMove, id, position));
        } else {
            out.push_back(make(T::TouchUp, id, position));
            fingerUp(f.touchId, f.fingerId);
        }
        return SdlEventEffect::None;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Held keys repeat; a repeat is no new press. Text fields erase and confirm by key, not by text.
        if (event.type == SDL_KEYDOWN && event.key.repeat) return SdlEventEffect::None;
        InputEvent e;
        e.type = event.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
        e.key = keyFromSdl(event.key.keysym);
        if (e.key != Key::Unknown) out.push_back(e);
        return SdlEventEffect::None;
    }
    case SDL_TEXTINPUT: {
        InputEvent e;
        e.type = T::Text;
        e.text = event.text.text;
        if (!e.text.empty()) out.push_back(e);
        return SdlEventEffect::None;
    }
    default: return SdlEventEffect::None;
    }
}

} // namespace engine
