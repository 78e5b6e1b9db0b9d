// Press ownership between the capture layers and the scene.
#include "engine/input/InputCapture.h"

#include <algorithm>

namespace engine {

namespace {

using T = InputEvent::Type;

bool isTouch(T type) {
    return type == T::TouchDown || type == T::TouchMove || type == T::TouchUp || type == T::TouchCancel;
}
bool isPointerButton(T type) {
    return type == T::PointerDown || type == T::PointerUp || type == T::PointerCancel;
}
bool isKey(T type) { return type == T::KeyDown || type == T::KeyUp; }
bool isPress(T type) { return type == T::TouchDown || type == T::PointerDown || type == T::KeyDown; }
bool isRelease(T type) {
    return type == T::TouchUp || type == T::TouchCancel || type == T::PointerUp || type == T::PointerCancel ||
           type == T::KeyUp;
}

} // namespace

void InputCapture::add(InputCaptureLayer* layer) {
    if (!layer) return;
    std::erase(layers_, layer);
    layers_.push_back(layer);
}

void InputCapture::remove(InputCaptureLayer* layer) {
    std::erase(layers_, layer);
    // Its presses end with it; their later events reach nobody (the scene never saw them begin).
    std::erase_if(held_, [layer](const Held& h) { return h.owner == layer; });
}

InputCaptureLayer* InputCapture::coveringLayer() const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->coversScreen()) return *it;
    return nullptr;
}

InputCaptureLayer* InputCapture::layerTakingPressAt(glm::vec2 position) const {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
        if ((*it)->takesPressAt(position)) return *it;
    return nullptr;
}

InputCapture::Held* InputCapture::find(Stream stream, int id) {
    for (Held& h : held_)
        if (h.stream == stream && h.id == id) return &h;
    return nullptr;
}

void InputCapture::release(Stream stream, int id) {
    std::erase_if(held_, [&](const Held& h) { return h.stream == stream && h.id == id; });
}

void InputCapture::cutOffScene(std::vector<InputEvent>& out) {
    if (!coveringLayer()) return;
    for (const Held& h : held_) {
        if (h.owner) continue;
        InputEvent cancel;
        cancel.id = h.id;
        switch (h.stream) {
        case Stream::Touch: cancel.type = T::TouchCancel; break;
        case Stream::Pointer: cancel.type = T::PointerCancel; break;
        case Stream::Key:
            cancel.type = T::KeyUp;
            cancel.key = static_cast<Key>(h.id);
            break;
        }
        out.push_back(cancel);
    }
    std::erase_if(held_, [](const Held& h) { return h.owner == nullptr; });
}

std::vector<InputEvent> InputCapture::filter(const std::vector<InputEvent>& events) {
    std::vector<InputEvent> out;
    out.reserve(events.size());
    // A layer may have come up since the last frame, or come up or gone with any event it handles.
    cutOffScene(out);
    for (const InputEvent& e : events) {
        route(e, out);
        cutOffScene(out);
    }
    return out;
}

void InputCapture::route(const InputEvent& e, std::vector<InputEvent>& out) {
    auto toScene = [&] { out.push_back(e); };
    InputCaptureLayer* cover = coveringLayer();

    if (e.type == T::Text || e.type == T::PointerMove) {
        // Hover and typing have no press of their own: a press of button 0 leads a move, else the cover.
        Held* pressed = e.type == T::PointerMove ? find(Stream::Pointer, 0) : nullptr;
        InputCaptureLayer* owner = pressed ? pressed->owner : cover;
        if (owner)
            owner->onInput(e);
        else
            toScene();
        return;
    }

    const Stream stream = isTouch(e.type)           ? Stream::Touch
                          : isPointerButton(e.type) ? Stream::Pointer
                                                    : Stream::Key;
    const int id = isKey(e.type) ? static_cast<int>(e.key) : e.id;
    Held* held = find(stream, id);

    if (isPress(e.type) && !held) {
        InputCaptureLayer* owner = cover;
        if (!owner && stream != Stream::Key) owner = layerTakingPressAt(e.position);
        held_.push_back({stream, id, owner});
        if (owner)
            owner->onInput(e);
        else
            toScene();
        return;
    }

    // A move, a release, or a second down of a press already held: it follows the press. Without one (a
    // release of something that went down before anyone listened) the cover gets it, else the scene.
    InputCaptureLayer* owner = held ? held->owner : cover;
    if (isRelease(e.type)) release(stream, id);
    if (owner)
        owner->onInput(e);
    else
        toScene();
}

} // namespace engine
