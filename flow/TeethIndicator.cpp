// The indicator's blink: the tint swings between about 0.6 and 0.9 while enabled and rests near white
// otherwise.
#include "flow/TeethIndicator.h"

#include "engine/core/MoveTowards.h"
#include "engine/core/Time.h"

// Each frame of a blink writes the current tint first and then moves it, so the colour shown
// trails value by one step. When enable is off, the resting tint is rewritten every frame, while
// value and onColor keep their place for the next blink.
void TeethIndicator::onUpdate() {
    if (enable) {
        AnimStart();
        if (value <= 0.6f) onColor = false;
        if (value >= 0.9f) onColor = true;
        const float step = kBlinkSpeed * engine::Time::deltaTime();
        // Both targets lie beyond the turning points, so the tint surely crosses 0.6 or 0.9 and
        // reverses, even after a long frame that lands on 0.5 or 1.0.
        value = engine::MoveTowards(value, onColor ? 0.5f : 1.0f, step);
    } else if (engine::MeshRenderer* r = ownRenderer()) {
        glm::vec4& colour = r->material().color;
        colour.r = kRestRed;
        colour.g = kRestGreen;
    }
}

void TeethIndicator::AnimStart() {
    if (engine::MeshRenderer* r = ownRenderer()) {
        glm::vec4& colour = r->material().color;
        colour.r = value;
        colour.g = value;
    }
}

engine::MeshRenderer* TeethIndicator::ownRenderer() {
    if (!rend) rend = gameObject().getComponent<engine::MeshRenderer>();
    return rend.get();
}
