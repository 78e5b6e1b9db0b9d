// The bling page's gem preview: one view at a time, swung on real time so it moves in a paused game too.
#include "shop/BlingPreview.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
const glm::vec4 kDotOn{0.47f, 0.83f, 0.73f, 1.0f};
const glm::vec4 kDotOff{0.80f, 0.82f, 0.86f, 1.0f};

} // namespace

void BlingPreview::onCreate() {
    DefineMessage("NextLook", [this] { NextLook(); });
    DefineMessage("PreviousLook", [this] { PreviousLook(); });
}

void BlingPreview::onActivate() {
    if (stage) stage->setActive(true);
    // Restarting the clock puts the swing at phase 0, angle 0, on every activation, while the look
    // last shown is kept.
    swingStart_ = engine::Time::realtimeSinceStartup();
    show(shown_);
}

void BlingPreview::onDeactivate() {
    if (stage) stage->setActive(false);
}

void BlingPreview::onUpdate() {
    // A closed shop leaves the page active at scale 0: nothing to draw for.
    const auto* rect = gameObject().getComponent<engine::RectTransform>();
    const bool seen = !rect || rect->screenRect().width() > 0.0f;
    if (stage && stage->activeSelf() != seen) stage->setActive(seen);
    // A zero period stops here, before it would divide the elapsed time below.
    if (!turntable || swingSeconds <= 0.0f) return;
    const double t = engine::Time::realtimeSinceStartup() - swingStart_;
    // Reduced to a fraction of one swing in double before narrowing, so a long-open page loses no
    // smoothness. With a 4 s swing, 9 s gives 0.25, where the sine is 1 and the turn is the full
    // swingDegrees.
    const float phase = static_cast<float>(std::fmod(t / swingSeconds, 1.0));
    turntable->transform().setLocalEulerAngles({0.0f, swingDegrees * std::sin(kTwoPi * phase), 0.0f});
}

void BlingPreview::NextLook() {
    if (!views.empty()) show((shown_ + 1) % static_cast<int>(views.size()));
}

void BlingPreview::PreviousLook() {
    const int count = static_cast<int>(views.size());
    // Adding the count keeps the remainder from going negative: with 3 views, look 0 steps back to
    // (0 + 3 - 1) % 3 = 2.
    if (count > 0) show((shown_ + count - 1) % count);
}

void BlingPreview::show(int look) {
    shown_ = look;
    for (int i = 0; i < static_cast<int>(views.size()); ++i)
        if (engine::GameObject* view = views[static_cast<std::size_t>(i)].get()) view->setActive(i == look);
    // A look without a caption keeps the previous text.
    if (caption && look >= 0 && look < static_cast<int>(captions.size()))
        caption->setText(captions[static_cast<std::size_t>(look)]);
    for (int i = 0; i < static_cast<int>(dots.size()); ++i)
        if (engine::Image* dot = dots[static_cast<std::size_t>(i)].get())
            dot->setColor(i == look ? kDotOn : kDotOff);
}
