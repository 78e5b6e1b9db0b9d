/*
 * Turns each frame's raw pointer, touch, key and text events into state that game code polls
 * through static getters. beginFrame has to run once per frame before that code: it retires
 * finished touches, clears the one-frame flags and feeds the events in order to apply. An event
 * that would hide an earlier one from this frame's readers is deferred and replayed ahead of the
 * next frame's events. Pointer and touch feed each other: the first finger drives button 0, and
 * button 0 can act as a touch when that option is on.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Not owned: whoever sets it must replace or clear it through setCurrent before that Input is
// destroyed.
Input* g_input = nullptr;
// A mouse touch uses a finger id no real finger gets.
constexpr int kMouseFinger = -1;

InputEvent touchEvent(InputEvent::Type type, int finger, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = position;
    return e;
}
} // namespace

Input& Input::state() {
    static Input fallback; // no runtime: reads as "nothing pressed"
    return g_input ? *g_input : fallback;
}
void Input::setCurrent(Input* input) { g_input = input; }
Input* Input::currentOrNull() { return g_input; }

int Input::touchCount() { return static_cast<int>(state().touches_.size()); }
// Returns a copy, so renaming the finger leaves touches_ alone and findTouch still matches the
// mouse by its own id. An index out of range gives a default Touch.
Touch Input::getTouch(int index) {
    auto& t = state().touches_;
    if (index < 0 || index >= std::ssize(t)) return Touch{};
    Touch touch = t[index];
    // The mouse's touch reports as finger 0 like the first finger of a touch screen.
    if (touch.fingerId == kMouseFinger) touch.fingerId = 0;
    return touch;
}

bool Input::pointerDown(int b) { return b >= 0 && b < kPointerButtons && state().down_[b]; }
bool Input::pointerHeld(int b) { return b >= 0 && b < kPointerButtons && state().held_[b]; }
bool Input::pointerUp(int b) { return b >= 0 && b < kPointerButtons && state().up_[b]; }
bool Input::pointerCanceled(int b) { return b >= 0 && b < kPointerButtons && state().canceled_[b]; }
glm::vec2 Input::pointerPosition() { return state().pointer_; }

bool Input::key(Key k) { return state().keys_[static_cast<int>(k)]; }
bool Input::keyDown(Key k) { return state().keysDown_[static_cast<int>(k)]; }
bool Input::keyUp(Key k) { return state().keysUp_[static_cast<int>(k)]; }

// Gives -1, 0 or 1. Two keys of one side count once and opposite sides cancel: Left with D is 0.
// An unknown name also reads 0.
float Input::axis(std::string_view name) {
    auto pair = [](Key neg1, Key neg2, Key pos1, Key pos2) {
        const float neg = (key(neg1) || key(neg2)) ? 1.0f : 0.0f;
        const float pos = (key(pos1) || key(pos2)) ? 1.0f : 0.0f;
        return pos - neg;
    };
    if (name == "Horizontal") return pair(Key::Left, Key::A, Key::Right, Key::D);
    if (name == "Vertical") return pair(Key::Down, Key::S, Key::Up, Key::W);
    return 0.0f;
}

const std::string& Input::textTyped() { return state().text_; }
// Set on the current Input only. With none set it lands on the fallback and does not carry over to
// an Input made current later.
void Input::setMouseActsAsTouch(bool on) { state().mouseAsTouch_ = on; }
bool Input::mouseActsAsTouch() { return state().mouseAsTouch_; }

// Also finds touches that ended this frame, since they stay listed until the next beginFrame. The
// pointer is valid only until touches_ grows or shrinks.
Touch* Input::findTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::beginFrame(const std::vector<InputEvent>& events) {
    // Finished touches were kept for one whole frame so that game code could see Ended or
    // Canceled.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    // held_ and keys_ are left out on purpose: they last until a release arrives.
    down_.fill(false);
    up_.fill(false);
    canceled_.fill(false);
    keysDown_.fill(false);
    keysUp_.fill(false);
    text_.clear();

    // What could not be shown last frame (a touch that began and ended at once) comes first.
    std::vector<InputEvent> deferred;
    // The old list is moved out and apply writes to a separate one, so an event deferred again
    // waits for the next frame and is not added to the list being looped over.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& e : pending) apply(e, deferred);
    for (auto& e : events) apply(e, deferred);
    deferred_ = std::move(deferred);
}

void Input::apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    using T = InputEvent::Type;
    // Once something is deferred, later events of the same finger wait behind it to keep their order.
    auto waiting = [&](int id) {
        return std::any_of(deferred.begin(), deferred.end(), [&](const InputEvent& d) {
            return d.type != T::KeyDown && d.type != T::KeyUp && d.type != T::Text && d.id == id;
        });
    };
    switch (e.type) {
    case T::TouchDown:
        if (waiting(e.id)) {
            deferred.push_back(e);
            return;
        }
        if (Touch* t = findTouch(e.id)) {
            // Ended this frame: the new touch begins next frame. Still down: a second down is a move.
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                deferred.push_back(e);
            else
                apply(touchEvent(T::TouchMove, e.id, e.position), deferred);
            return;
        }
        touches_.push_back({e.id, TouchPhase::Began, e.position, glm::vec2(0.0f)});
        // On a touch screen the first finger is also the pointer, so code reading the pointer plays by touch.
        if (e.id != kMouseFinger && !pointerFinger_ && !held_[0]) {
            // The pointer stays with this finger until it lifts. Other fingers already down never
            // take it over; only a new touch can.
            pointerFinger_ = e.id;
            held_[0] = down_[0] = true;
            pointer_ = e.position;
        }
        return;
    case T::TouchMove: {
        if (waiting(e.id)) {
            deferred.push_back(e);
            return;
        }
        Touch* t = findTouch(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
        // Adds up over the frame: from x = 10, moves to 14 and then 20 give a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A touch that moves in its first frame keeps Began, or readers would never see it start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (pointerFinger_ == e.id) pointer_ = e.position;
        return;
    }
    case T::TouchUp:
    case T::TouchCancel: {
        Touch* t = findTouch(e.id);
        // Take a tap that lands and lifts within one frame: it shows Began now, the lift is
        // replayed next frame and shows Ended, and the touch is gone the frame after.
        if (waiting(e.id) || (t && t->phase == TouchPhase::Began)) {
            // Began this frame: let the game see it begin before it ends.
            deferred.push_back(e);
            return;
        }
        if (!t) return;
        // A lift carries a final position to take in; a cancel leaves the touch where it last was.
        if (e.type == T::TouchUp) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        // Lifting the finger that drives the pointer also releases button 0 at the finger's last
        // position.
        if (pointerFinger_ == e.id) {
            pointerFinger_.reset();
            pointer_ = t->position;
            held_[0] = false;
            up_[0] = true;
        }
        return;
    }
    case T::PointerDown:
        if (e.id < 0 || e.id >= kPointerButtons) return;
        pointer_ = e.position;
        if (up_[e.id]) { // released this frame already: press next frame
            deferred.push_back(e);
            return;
        }
        held_[e.id] = down_[e.id] = true;
        // Goes through the same path as a real finger, so the mouse's touch follows the same
        // deferral rules.
        if (mouseAsTouch_ && e.id == 0) apply(touchEvent(T::TouchDown, kMouseFinger, e.position), deferred);
        return;
    case T::PointerMove:
        pointer_ = e.position;
        if (mouseAsTouch_ && held_[0]) apply(touchEvent(T::TouchMove, kMouseFinger, e.position), deferred);
        return;
    case T::PointerUp:
    case T::PointerCancel:
        if (e.id < 0 || e.id >= kPointerButtons) return;
        // A release with no press behind it is ignored, so pointerUp does not fire on its own.
        if (!held_[e.id] && !down_[e.id]) return;
        held_[e.id] = false;
        up_[e.id] = true;
        // A cancel sets up_ as well, so code that watches only pointerUp still sees the button let
        // go.
        canceled_[e.id] = e.type == T::PointerCancel;
        if (mouseAsTouch_ && e.id == 0)
            apply(touchEvent(e.type == T::PointerUp ? T::TouchUp : T::TouchCancel, kMouseFinger, pointer_),
                  deferred);
        return;
    case T::KeyDown:
        if (e.key == Key::Unknown || e.key == Key::Count) return;
        // Repeated downs of a held key do not count as new presses. Keys are not deferred: pressed
        // and released within one frame, a key reads as down and up but not held.
        if (!keys_[static_cast<int>(e.key)]) keysDown_[static_cast<int>(e.key)] = true;
        keys_[static_cast<int>(e.key)] = true;
        return;
    case T::KeyUp:
        if (e.key == Key::Unknown || e.key == Key::Count) return;
        if (keys_[static_cast<int>(e.key)]) keysUp_[static_cast<int>(e.key)] = true;
        keys_[static_cast<int>(e.key)] = false;
        return;
    // Several text events in a frame are joined in the order they came.
    case T::Text: text_ += e.text; return;
    }
}

} // namespace engine
