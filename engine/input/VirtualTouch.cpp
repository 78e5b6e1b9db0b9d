// A finger and keys driven by code: each call queues the raw event a touch screen would deliver.
#include "engine/input/VirtualTouch.h"

namespace engine {

namespace {

InputEvent touchEvent(InputEvent::Type type, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = 0;
    e.position = position;
    return e;
}

} // namespace

void VirtualTouch::press(glm::vec2 position) {
    if (position_) release();
    position_ = last_ = position;
    pending_.push_back(touchEvent(InputEvent::Type::TouchDown, position));
}

void VirtualTouch::moveTo(glm::vec2 position) {
    if (!position_ || *position_ == position) return;
    position_ = last_ = position;
    pending_.push_back(touchEvent(InputEvent::Type::TouchMove, position));
}

void VirtualTouch::release() {
    if (!position_) return;
    pending_.push_back(touchEvent(InputEvent::Type::TouchUp, *position_));
    position_.reset();
}

void VirtualTouch::tapKey(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    pending_.push_back(e);
}

void VirtualTouch::type(std::string text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(text);
    pending_.push_back(std::move(e));
}

std::vector<InputEvent> VirtualTouch::poll(std::int64_t, double) {
    std::vector<InputEvent> events;
    // Keys pressed for the last frame lift first, so a tap lasts exactly one frame.
    for (Key key : keysToLift_) {
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = key;
        events.push_back(e);
    }
    keysToLift_.clear();
    for (const InputEvent& e : pending_)
        if (e.type == InputEvent::Type::KeyDown) keysToLift_.push_back(e.key);
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return events;
}

} // namespace engine
