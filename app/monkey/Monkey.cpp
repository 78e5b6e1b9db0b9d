// The monkey's hand and eyes: two channels of gestures (the main finger or the mouse, one gesture at a time,
// and the rest: keys, text, other fingers, resizes, focus loss), each gesture planned as raw events on the
// frames to come.
#include "app/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/autoplay/TaskReading.h"
#include "app/monkey/MonkeyScreens.h"
#include "content/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"

namespace monkey {

namespace {

using T = engine::InputEvent::Type;

// Finger 0 is the main finger (the pointer of a touch screen); bursts use the others.
constexpr int kMostFingers = 10;
// The screen sizes a resize picks from (phones both ways, desktop windows, a window dragged tiny).
constexpr int kSizes[][2] = {{720, 1280}, {1080, 1920}, {450, 800},  {1280, 720}, {800, 600},
                             {320, 480},  {2048, 1536}, {600, 2000}, {64, 64},    {16, 900}};
// Text a keyboard could type: letters, a long paste, accents, emoji, a lone broken byte.
const char* const kTexts[] = {"a",
                              "Dr Monkey",
                              "0123456789",
                              "  ",
                              "\xc3\xa9\xc3\xa0\xc3\xbc\xc3\x9f",
                              "\xe4\xb8\xad\xe6\x96\x87",
                              "\xf0\x9f\x98\x80\xf0\x9f\xa6\xb7",
                              "<b>bold</b><color=red>x",
                              "%s%n{}\\",
                              "\xff",
                              "\xe2\x82"};

engine::InputEvent event(T type, int id, glm::vec2 position) {
    engine::InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return e;
}

engine::InputEvent keyEvent(T type, engine::Key key) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

std::string joined(const std::map<std::string, long long>& counts) {
    std::string text;
    for (const auto& [name, n] : counts) text += (text.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return text;
}

} // namespace

Monkey::Monkey(const LevelManager& catalogue, long long events, std::uint64_t seed, bool dense,
               std::ostream& out)
    : catalogue_(catalogue), target_(events), seed_(seed), dense_(dense), out_(out),
      random_(seed ^ 0x6d6f6e6bu) {}

void Monkey::opened(const engine::HouseAdView* ads) {
    ads_ = ads;
    ++openings_;
    // What was still to come went with the game.
    for (const auto& [frame, events] : plan_) planned_ -= static_cast<long long>(events.size());
    plan_.clear();
    fingers_.clear();
    buttons_.clear();
    keys_.clear();
    hand_.reset();
    handLevel_ = decidedFor_ = nullptr;
    liftForHand_ = false;
    handFreeAt_ = noiseFreeAt_ = awayUntil_ = frame_;
    screen_.clear();
    frozenSince_.reset();
}

int Monkey::frames(int dense, int paced) { return 1 + random_.below(dense_ ? dense : paced); }

glm::vec2 Monkey::randomPoint() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Now and then a touch lands just past the edge, as on a screen with rounded corners.
    const float margin = random_.below(20) == 0 ? 0.05f : 0.0f;
    return {(random_.unit() * (1.0f + 2 * margin) - margin) * w,
            (random_.unit() * (1.0f + 2 * margin) - margin) * h};
}

void Monkey::at(int framesFromNow, Event e) {
    plan_[frame_ + std::max(framesFromNow, 0)].push_back(std::move(e));
    ++planned_;
}

void Monkey::tapAt(glm::vec2 p, int hold, bool mouse) {
    at(0, mouse ? event(T::PointerDown, 0, p) : event(T::TouchDown, 0, p));
    at(hold, mouse ? event(T::PointerUp, 0, p) : event(T::TouchUp, 0, p));
    // A few taps a second when dense; a person's pace in the window.
    handFreeAt_ = frame_ + hold + (dense_ ? 2 + random_.below(15) : 5 + random_.below(20));
}

void Monkey::drag(glm::vec2 from, glm::vec2 to, int steps, bool mouse, bool cancel) {
    at(0, mouse ? event(T::PointerDown, 0, from) : event(T::TouchDown, 0, from));
    // A touch panel reports faster than the frames come: a few moves a frame when dense.
    const int perFrame = dense_ ? 2 + random_.below(7) : 1;
    const int moves = steps * perFrame;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const glm::vec2 wobble(random_.unit() * 6.0f - 3.0f, random_.unit() * 6.0f - 3.0f);
        at(1 + (i - 1) / perFrame, mouse ? event(T::PointerMove, 0, from + (to - from) * t + wobble)
                                         : event(T::TouchMove, 0, from + (to - from) * t + wobble));
    }
    const T up = mouse ? (cancel ? T::PointerCancel : T::PointerUp) : (cancel ? T::TouchCancel : T::TouchUp);
    at(steps + 1, event(up, 0, to));
    handFreeAt_ = frame_ + steps + 1 + (dense_ ? random_.below(4) : 5 + random_.below(20));
}

void Monkey::tapTarget() {
    const std::vector<Target> targets = VisibleTargets(ads_);
    if (targets.empty()) {
        tapAt(randomPoint(), 1, false);
        return;
    }
    // Buttons not pressed yet weigh most, so that the weighting reaches every screen behind them.
    std::vector<double> weights;
    double total = 0.0;
    for (const Target& t : targets) {
        const auto it = presses_.find(t.path);
        const double n = it == presses_.end() ? 0.0 : static_cast<double>(it->second);
        // A player rarely quits: the exit dialog's QUIT weighs little, or the run would mostly be reopenings.
        const double rare = t.path.ends_with("Dialog/Card/YesButton") ? 0.05 : 1.0;
        weights.push_back(rare / ((1.0 + n) * std::sqrt(1.0 + n)));
        total += weights.back();
    }
    double pick = static_cast<double>(random_.unit()) * total;
    std::size_t i = 0;
    while (i + 1 < targets.size() && pick >= weights[i]) pick -= weights[i++];
    const Target& t = targets[i];
    ++presses_[t.path];
    const glm::vec2 size = t.rect.size();
    const glm::vec2 p =
        t.rect.min + size * glm::vec2(0.2f + 0.6f * random_.unit(), 0.2f + 0.6f * random_.unit());
    if (t.scrolls) {
        const float dx = (random_.unit() - 0.5f) * size.x * 1.5f;
        drag(p, p + glm::vec2(dx, 0.0f), frames(6, 20), false, false);
        ++kinds_["scroll drag"];
        return;
    }
    ++kinds_["button tap"];
    tapAt(p, random_.below(8) == 0 ? frames(6, 30) : 1, random_.below(6) == 0);
}

void Monkey::keyTap(engine::Key key, int hold) {
    at(0, keyEvent(T::KeyDown, key));
    at(hold, keyEvent(T::KeyUp, key));
}

void Monkey::typeText() {
    engine::InputEvent e;
    e.type = T::Text;
    if (random_.below(10) == 0) {
        // A long paste of letters.
        const int n = 20 + random_.below(300);
        for (int i = 0; i < n; ++i) e.text += static_cast<char>('a' + random_.below(26));
    } else {
        e.text = kTexts[random_.below(static_cast<int>(std::size(kTexts)))];
    }
    at(0, e);
}

void Monkey::burst() {
    // Many fingers at once: down together, wandering, lifted or cancelled one by one.
    const int n = 2 + random_.below(kMostFingers - 2);
    for (int f = 1; f <= n; ++f) {
        if (fingers_.count(f)) continue;
        const glm::vec2 from = randomPoint();
        const int steps = 10 + frames(50, 50);
        const int perFrame = dense_ ? 1 + random_.below(4) : 1;
        at(0, event(T::TouchDown, f, from));
        const glm::vec2 step((random_.unit() - 0.5f) * 20.0f, (random_.unit() - 0.5f) * 20.0f);
        for (int i = 1; i <= steps * perFrame; ++i)
            at(1 + (i - 1) / perFrame,
               event(T::TouchMove, f, from + step * static_cast<float>(i) / static_cast<float>(perFrame)));
        at(steps + 1, event(random_.below(5) == 0 ? T::TouchCancel : T::TouchUp, f,
                            from + step * static_cast<float>(steps)));
        noiseFreeAt_ = std::max(noiseFreeAt_, frame_ + steps + 2);
    }
}

void Monkey::resize(bool back) {
    ++resizes_;
    int w = 720, h = 1280;
    resizeBackAt_.reset();
    if (!back && random_.below(3) != 0) {
        const auto& size = kSizes[random_.below(static_cast<int>(std::size(kSizes)))];
        w = size[0];
        h = size[1];
        // A window dragged to an odd size is dragged back after a while.
        resizeBackAt_ = frame_ + frames(300, 300);
    }
    if (resize_) resize_(w, h);
    ++planned_;
    ++sent_;
}

void Monkey::liftEverything(std::vector<Event>& out) {
    for (int f : fingers_) out.push_back(event(T::TouchCancel, f, {}));
    for (int b : buttons_) out.push_back(event(T::PointerCancel, b, {}));
    for (engine::Key k : keys_) out.push_back(keyEvent(T::KeyUp, k));
}

void Monkey::loseFocus() {
    // The system takes the input away (a call, the home button): what is down is cancelled, the rest of
    // every gesture never comes, and nothing arrives for a while.
    ++focusLosses_;
    std::vector<Event> cancels;
    liftEverything(cancels);
    for (const auto& [frame, events] : plan_) planned_ -= static_cast<long long>(events.size());
    plan_.clear();
    ++planned_; // the loss itself counts as one event
    ++sent_;
    for (Event& e : cancels) at(0, e);
    awayUntil_ = frame_ + frames(30, 120);
    handFreeAt_ = noiseFreeAt_ = awayUntil_;
}

void Monkey::startHandGesture() {
    const int roll = random_.below(100);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (roll < 55) {
        tapTarget();
    } else if (roll < 67) {
        ++kinds_["tap"];
        tapAt(randomPoint(), 1, random_.below(6) == 0);
    } else if (roll < 82) {
        ++kinds_["drag"];
        drag(randomPoint(), randomPoint(), 4 + frames(26, 56), random_.below(6) == 0, random_.below(10) == 0);
    } else if (roll < 95) {
        ++kinds_["swipe"];
        const glm::vec2 from = randomPoint();
        const bool sideways = random_.below(2) == 0;
        const float reach = (random_.below(2) == 0 ? 1.0f : -1.0f) * (sideways ? w : h) * 0.6f;
        drag(from, from + (sideways ? glm::vec2(reach, 0.0f) : glm::vec2(0.0f, reach)), 2 + frames(6, 6),
             false, false);
    } else {
        ++kinds_["long press"];
        // Held still, or with the small shake of a real finger: half a second to two.
        const glm::vec2 p = randomPoint();
        const int hold = 30 + random_.below(90);
        if (random_.below(2) == 0)
            tapAt(p, hold, false);
        else
            drag(p, p + glm::vec2(random_.unit() * 8.0f, random_.unit() * 8.0f), hold, false, false);
    }
}

void Monkey::startNoise() {
    // Chances per frame, so that each comes as often in game time whatever the pace: the back key every 5 s
    // or so, a key twice a second, a resize every 10 s, a focus loss every 15 s.
    auto chance = [&](int inFrames) { return random_.below(inFrames) == 0; };
    if (chance(300)) {
        ++kinds_["back key"];
        keyTap(engine::kBackKey, frames(2, 6));
    }
    if (chance(dense_ ? 30 : 120)) {
        const auto key =
            static_cast<engine::Key>(1 + random_.below(static_cast<int>(engine::Key::Count) - 1));
        if (!keys_.count(key)) {
            ++kinds_["key"];
            keyTap(key, random_.below(5) == 0 ? frames(30, 60) : frames(2, 6));
        }
    }
    if (chance(dense_ ? 60 : 240)) {
        ++kinds_["text"];
        typeText();
    }
    if (chance(dense_ ? 60 : 240)) {
        const int button = 1 + random_.below(2);
        if (!buttons_.count(button)) {
            ++kinds_["other mouse button"];
            const glm::vec2 p = randomPoint();
            at(0, event(T::PointerDown, button, p));
            at(frames(4, 10), event(T::PointerUp, button, p));
        }
    }
    if (frame_ >= noiseFreeAt_ && chance(dense_ ? 40 : 200)) {
        ++kinds_["burst of fingers"];
        burst();
    }
    if (chance(600) || (resizeBackAt_ && frame_ >= *resizeBackAt_)) {
        ++kinds_["resize"];
        resize(resizeBackAt_ && frame_ >= *resizeBackAt_);
    }
    if (chance(900)) {
        ++kinds_["focus loss"];
        loseFocus();
    }
}

void Monkey::generate() {
    if (planned_ >= target_ || frame_ < awayUntil_) return;
    if (frame_ >= handFreeAt_) startHandGesture();
    if (planned_ < target_) startNoise();
}

void Monkey::track(const std::vector<Event>& events) {
    for (const Event& e : events) switch (e.type) {
        case T::TouchDown: fingers_.insert(e.id); break;
        case T::TouchUp:
        case T::TouchCancel: fingers_.erase(e.id); break;
        case T::PointerDown: buttons_.insert(e.id); break;
        case T::PointerUp:
        case T::PointerCancel: buttons_.erase(e.id); break;
        case T::KeyDown: keys_.insert(e.key); break;
        case T::KeyUp: keys_.erase(e.key); break;
        default: break;
        }
}

std::vector<engine::InputEvent> Monkey::poll(std::int64_t frame, double realTime) {
    ++frame_;
    std::vector<Event> out;
    if (liftForHand_) {
        // What the monkey holds goes up before the hand takes over.
        liftForHand_ = false;
        liftEverything(out);
        for (const auto& [f, events] : plan_) planned_ -= static_cast<long long>(events.size());
        plan_.clear();
        planned_ += static_cast<long long>(out.size());
        sent_ += static_cast<long long>(out.size());
        track(out);
        return out;
    }
    if (hand_) {
        out = hand_->poll(frame, realTime);
        handEvents_ += static_cast<long long>(out.size());
        track(out);
        return out;
    }
    generate();
    while (!plan_.empty() && plan_.begin()->first <= frame_) {
        auto& due = plan_.begin()->second;
        out.insert(out.end(), due.begin(), due.end());
        plan_.erase(plan_.begin());
    }
    sent_ += static_cast<long long>(out.size());
    track(out);
    return out;
}

void Monkey::fail(const std::string& what) {
    if (failure_) return;
    std::string before;
    for (const std::string& s : history_) before += (before.empty() ? "" : " > ") + s;
    failure_ = what + " (on the screen \"" + screen_ + "\", after " + std::to_string(sent_) +
               " events; the screens before: " + before + ")";
}

void Monkey::followHand() {
    const GameManager* gm = GameManager::instance.get();
    const double now = engine::Time::realtimeSinceStartup();
    if (hand_) {
        const bool over =
            !gm || gm != handLevel_ || GameManager::state != GamePlay || now - handSince_ > kHandSeconds;
        if (over) {
            const char* outcome = gm == handLevel_ && GameManager::state == Complete ? "complete"
                                  : gm == handLevel_ && GameManager::state == Fail   ? "failed"
                                                                                     : "left";
            ++handOutcomes_[outcome];
            engine::Log::info(std::string("monkey: the hand's level ended ") + outcome + " after " +
                              std::to_string(static_cast<int>(now - handSince_)) + " s" +
                              (gm != handLevel_ ? " (another scene)" : ""));
            // The level's end is the monkey's again: the hand's finger goes up with the next events.
            hand_.reset();
            liftForHand_ = true;
            screenSince_ = now;
            sentAtScreen_ = sent_;
        }
        return;
    }
    if (!gm || gm == decidedFor_ || GameManager::state != GamePlay || !autoplay::LevelRunning(*gm)) return;
    decidedFor_ = gm;
    // Three levels in four: the hand plays, carelessly more often than not, so that the complete and the
    // failed panels, the new tools and the studio reward come.
    if (planned_ >= target_ || random_.below(4) == 0) return;
    hand_.emplace(random_.below(3) == 0 ? autoplay::PlayStyle::Careful : autoplay::PlayStyle::Careless,
                  random_.next(), ads_);
    hand_->reset();
    // The hand plays on the phone's own screen, not on the last size the monkey dragged the window to.
    if (resize_) resize_(720, 1280);
    handLevel_ = gm;
    handSince_ = now;
    ++handLevels_;
    liftForHand_ = true;
}

bool Monkey::afterFrame() {
    if (failure_) return false;
    const double now = engine::Time::realtimeSinceStartup();
    const std::string screen = CurrentScreen();
    ++screenFrames_[screen];
    if (screen != screen_) {
        history_.push_back(screen);
        if (history_.size() > 8) history_.pop_front();
        screen_ = screen;
        screenSince_ = now;
        sentAtScreen_ = sent_;
    } else if (!hand_ && now - screenSince_ > kStuckSeconds && sent_ - sentAtScreen_ >= kStuckEvents) {
        fail("stuck: no screen change for " + std::to_string(static_cast<int>(now - screenSince_)) +
             " s of real time while " + std::to_string(sent_ - sentAtScreen_) + " events arrived");
        return false;
    }
    if (const float scale = engine::Time::timeScale(); scale != lastScale_) {
        lastScale_ = scale;
        history_.push_back(scale == 0.0f ? "(game time stops)" : "(game time runs)");
        if (history_.size() > 8) history_.pop_front();
    }
    if (engine::Time::timeScale() == 0.0f && !GameTimeMayStandStill()) {
        if (!frozenSince_) frozenSince_ = now;
        if (now - *frozenSince_ > kFrozenSeconds) {
            fail("game time has stood still for " + std::to_string(static_cast<int>(kFrozenSeconds)) +
                 " s with no pause panel or exit dialog up");
            return false;
        }
    } else {
        frozenSince_.reset();
    }
    if (auto broken = BrokenInvariant(catalogue_, frame_ % 30 == 0)) {
        fail("broken invariant: " + *broken);
        return false;
    }
    followHand();
    if (planned_ < target_ || !plan_.empty() || hand_ || liftForHand_) return true;
    // Everything sent: a second for the last taps to take effect, then a final look.
    if (!settleUntil_) settleUntil_ = frame_ + 60;
    if (frame_ < *settleUntil_) return true;
    if (auto broken = BrokenInvariant(catalogue_, true)) fail("broken invariant: " + *broken);
    return false;
}

bool Monkey::reopenAfterQuit() {
    if (failure_ || planned_ >= target_) return false;
    return true;
}

int Monkey::finish() {
    out_ << "monkey: " << sent_ << " events sent";
    if (handEvents_ > 0)
        out_ << " (and " << handEvents_ << " by the autoplay hand over " << handLevels_
             << " levels: " << joined(handOutcomes_) << ")";
    out_ << ", seed " << seed_ << ", " << openings_ << (openings_ == 1 ? " opening" : " openings") << ", "
         << resizes_ << " resizes, " << focusLosses_ << " focus losses\n";
    out_ << "monkey: gestures: " << joined(kinds_) << "\n";
    out_ << "monkey: screens reached (frames): " << joined(screenFrames_) << "\n";
    std::string missing;
    for (const std::string& name : ScreenNames())
        if (!screenFrames_.count(name)) missing += (missing.empty() ? "" : ", ") + name;
    out_ << "monkey: screens not reached: " << (missing.empty() ? "none" : missing) << "\n";
    out_ << "monkey: buttons pressed: " << presses_.size() << " different\n";
    if (failure_) {
        out_ << "monkey: FAILED with seed " << seed_ << ": " << *failure_ << "\n";
        return 1;
    }
    out_ << "monkey: passed, seed " << seed_ << "\n";
    return 0;
}

} // namespace monkey
