// The shopper's visit to the character screen: open it, read the list (locks, prices, the frame), bring the
// patient wanted into view with a drag, buy, watch or pick it, check what the screen shows, go back.
#include "app/autoplay/CharacterPlayer.h"

#include "app/autoplay/ScreenReading.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "content/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualTouch.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CharacterManager.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"
#include "shop/CharacterSelection.h"

namespace autoplay {

namespace {

// Real seconds: a screen is looked at this long before it is read; the menu's fade into the character
// screen and its cover's fade-out take this long; the menu's buttons come in within kButtonPatience; a video
// offer that never plays is cancelled after kVideoPatience.
constexpr double kLook = 0.6;
// Also the base of the longer limit in Opening, which is measured from the same starting moment.
constexpr double kIntoScreen = 5.6;
constexpr double kButtonPatience = 2.5;
constexpr double kVideoPatience = 20.0;
// A drag: this many frames of movement, then still for long enough not to glide on.
constexpr int kDragSteps = 12;
// With 12 moving steps, frames 13 to 42 hold the finger still and frame 43 lifts it.
constexpr int kDragHold = 30;
constexpr int kMostDrags = 4;
constexpr const char* kPatientsButton = "MainScreenPanel/MenuPanel/PatientsButton";

// Accepts a text only if the whole of it is one integer that fits an int: "250" gives 250, while
// "", "250 coins", "1,000" and an overflowing number give nothing.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The balance as the label shows it, not as it is saved. A missing or unreadable label counts as
// 0, which leaves priced patients out of reach.
int walletShown(const UIHandler& ui) { return ui.coinText ? number(ui.coinText->text()).value_or(0) : 0; }

CharacterSelection* screenList(const UIHandler& ui) {
    return ui.charSelection ? ui.charSelection->getComponent<CharacterSelection>() : nullptr;
}

engine::GameObject* find(const UIHandler& ui, const std::string& path) {
    return ui.mycanvas ? ui.mycanvas->gameObject().findChild(path) : nullptr;
}

// The object must have a RectTransform; the result is used without a check.
engine::UIRect rectOf(const engine::GameObject& object) {
    return object.getComponent<engine::RectTransform>()->screenRect();
}

// The screen's fade cover is away: what lies under it can be read and tapped.
bool uncovered(const UIHandler& ui) {
    // A missing or inactive cover hides nothing. An active one must have finished its closing
    // animation; without an animation to ask, it counts as still covering the screen.
    const engine::GameObject* fade = ui.FadePanel.get();
    if (!fade || !fade->activeInHierarchy()) return true;
    const auto* animation = fade->getComponent<engine::PanelAnimation>();
    return animation && !animation->isOpen() && !animation->isPlaying();
}

} // namespace

// The XOR gives this generator a different start from one seeded with the plain seed, so the two
// need not make the same choices.
CharacterPlayer::CharacterPlayer(std::uint64_t seed, std::ostream& out)
    : random_(seed ^ 0xC4A5u), out_(out) {}

// Restarts the visit but keeps chosen_ and the tally. Once a patient has been chosen, later scenes
// check the chair too; before that there is nothing to compare.
void CharacterPlayer::newScene() {
    step_ = Step::Decide;
    stepSince_ = now();
    chairChecked_ = !chosen_.has_value();
}

// Returns true so that a step can end with "return go(...)": the visit moves on and still holds
// the turn.
bool CharacterPlayer::go(Step next) {
    step_ = next;
    stepSince_ = now();
    return true;
}

// Does not block: it tells whether the current step is younger than the given time, and act() asks
// again on its next call.
bool CharacterPlayer::waitFor(double seconds) const { return now() - stepSince_ < seconds; }

void CharacterPlayer::report(const std::string& line) { out_ << "patients: " << line << std::endl; }

// Builds one entry per patient from what the list displays. Numbers start at 1, so the patient at
// index 0 is number 1, and target_ and chosen_ use the same numbering.
std::vector<CharacterPlayer::Entry> CharacterPlayer::entries(const CharacterSelection& list) const {
    std::vector<Entry> out;
    for (std::size_t i = 0; i < list._goPlayers.size(); ++i) {
        Entry e;
        e.number = static_cast<int>(i) + 1;
        // An active data tray marks a locked patient; one without a tray in the list counts as
        // unlocked.
        e.locked = i < list._goDataTray.size() && list._goDataTray[i]->activeSelf();
        const std::string label =
            i < list._txtPrice.size() && list._txtPrice[i] ? list._txtPrice[i]->text() : "";
        e.video = label.find("WATCH") != std::string::npos;
        // "$250" gives a price of 250. A label without the leading $, or with anything but digits
        // after it, leaves the price empty, and such a patient is not offered for buying.
        if (!label.empty() && label[0] == '$') e.price = number(std::string_view(label).substr(1));
        out.push_back(e);
    }
    return out;
}

void CharacterPlayer::checkChair() {
    // Set before the early returns, so the check is made at most once per scene even when there is
    // no manager to ask.
    chairChecked_ = true;
    const GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->characterManager || !chosen_) return;
    const auto& patients = gm->characterManager->characters;
    const int index = *chosen_ - 1;
    // A number beyond the seated patients counts as not seated, and so as a fault, instead of
    // reading past the end of the list.
    const bool seated =
        index < std::ssize(patients) && patients[static_cast<std::size_t>(index)]->activeSelf();
    if (seated) {
        ++tally_.seatedAsChosen;
        report("patient " + std::to_string(*chosen_) + " sits in the chair");
    } else {
        ++tally_.faults;
        report("patient " + std::to_string(*chosen_) + " was chosen but another sits in the chair");
    }
}

// Called repeatedly while dragging, doing one frame of movement per call. True means the drag goes
// on; false means the target is in view or further dragging is pointless, and act() goes on to the
// press in both cases.
bool CharacterPlayer::bringIntoView(const CharacterSelection& list, engine::VirtualTouch& finger) {
    const engine::GameObject* window = list._trRect->gameObject().parent();
    const engine::UIRect view = rectOf(*window);
    // Zero means that no drag is under way, so this is where positions are measured and a new drag
    // is decided on. During a drag the stored distance is used, because the list moves under the
    // finger.
    if (dragFrame_ == 0) {
        const engine::UIRect entry = rectOf(*list._goPlayers[static_cast<std::size_t>(target_ - 1)]);
        constexpr float kMargin = 2.0f;
        if (entry.min.x >= view.min.x - kMargin && entry.max.x <= view.max.x + kMargin) return false;
        // A drag that moved nothing: the list is at its end.
        const float contentX = list._trRect->transform().localPosition().x;
        // The first drag skips the position test, since contentBefore_ does not yet belong to this
        // target. An exact comparison is enough because a list that did not move keeps the same
        // value.
        if (drags_ >= kMostDrags || (drags_ > 0 && contentX == contentBefore_)) return false;
        ++drags_;
        contentBefore_ = contentX;
        // The distance that would centre the entry. With the window's centre at 540 and the
        // entry's at 900 it is -360, so the finger goes left and pulls the entry in from the
        // right.
        dragPixels_ = view.center().x - entry.center().x;
        finger.press(view.center());
    }
    ++dragFrame_;
    if (dragFrame_ <= kDragSteps) {
        // Each position is worked out from the start, not added to the last one: for -360 pixels,
        // step 6 of 12 stands at -180 and step 12 at the full distance.
        finger.moveTo(view.center() +
                      glm::vec2(dragPixels_ * static_cast<float>(dragFrame_) / kDragSteps, 0.0f));
    } else if (dragFrame_ > kDragSteps + kDragHold) {
        finger.release();
        // Back to zero, so the next call measures again and decides whether another drag is
        // needed.
        dragFrame_ = 0;
    }
    return true;
}

// Moves the visit on by at most one step per call. True means it still needs the turn, even if it
// is just waiting; false means the visit is over and the other screens can go on.
bool CharacterPlayer::act(UIHandler& ui, engine::VirtualTouch& finger, const Tap& tap, const Ready& ready) {
    if (!chairChecked_) checkChair();
    if (step_ == Step::Done) return false;
    // Handled before ready() is asked, so that a pressed finger keeps moving and is released on
    // time.
    if (step_ == Step::Dragging) {
        CharacterSelection* list = screenList(ui);
        if (list && bringIntoView(*list, finger)) return true;
        return go(Step::Press);
    }
    if (!ready()) return true;
    CharacterSelection* list = screenList(ui);
    // Shared by the steps that finish or give up. True leads to Closing, which confirms that the
    // screen has gone; without a visible Back button the visit ends here.
    auto leave = [&] {
        // Back to the menu when the screen shows; done with this visit either way.
        if (engine::GameObject* back = find(ui, "CharacterScreen/BackButton"); visible(back)) {
            tap(*back);
            return go(Step::Closing);
        }
        step_ = Step::Done;
        return false;
    };

    switch (step_) {
    case Step::Decide: {
        // About every other visit, and always the first one that can.
        const bool first = tally_.coinPurchases + tally_.videoUnlocks + tally_.picks == 0;
        engine::GameObject* button = find(ui, kPatientsButton);
        if (!visible(button)) {
            if (waitFor(kButtonPatience)) return true;
            step_ = Step::Done;
            return false;
        }
        // For the first visit the random draw is skipped altogether, by the short-circuit.
        if (!first && random_.below(2) != 0) {
            step_ = Step::Done;
            return false;
        }
        tap(*button);
        return go(Step::Opening);
    }
    case Step::Opening:
        // The fades take their time; then the screen is read once its cover has gone.
        if (waitFor(kIntoScreen)) return true;
        if (!visible(ui.charSelection) || !list || !uncovered(ui)) {
            // Measured from the start of the step like the wait above, so it adds 3 s to it: the
            // visit is abandoned 8.6 s after the tap if the screen still cannot be read.
            if (waitFor(kIntoScreen + 3.0)) return true;
            step_ = Step::Done;
            return false;
        }
        return go(Step::Choose);
    case Step::Choose: {
        if (waitFor(kLook)) return true;
        const std::vector<Entry> all = entries(*list);
        const int wallet = walletShown(ui);
        // These point into all, which must stay unchanged while they are in use; the plan below
        // copies out the number and price it needs.
        std::vector<const Entry*> affordable, videos, owned;
        for (const Entry& e : all) {
            if (e.locked && e.price && *e.price <= wallet) affordable.push_back(&e);
            if (e.locked && e.video) videos.push_back(&e);
            if (!e.locked) owned.push_back(&e);
        }
        // Cheapest first. The prices can be dereferenced because unpriced entries were kept out of
        // this list.
        std::sort(affordable.begin(), affordable.end(),
                  [](const Entry* a, const Entry* b) { return *a->price < *b->price; });
        // One roll from 0 to 5 serves all the tests: 0 to 3 buys, 4 watches a video, 5 picks an
        // owned patient. An empty group passes its share on, so with nothing affordable the rolls
        // 0 to 4 go to a video if there is one.
        const int roll = random_.below(6);
        if (!affordable.empty() && roll < 4) {
            plan_ = Plan::Buy;
            target_ = affordable.front()->number;
            price_ = *affordable.front()->price;
        } else if (!videos.empty() && roll < 5) {
            plan_ = Plan::Video;
            target_ =
                videos[static_cast<std::size_t>(random_.below(static_cast<int>(videos.size())))]->number;
        } else if (!owned.empty()) {
            plan_ = Plan::Pick;
            target_ = owned[static_cast<std::size_t>(random_.below(static_cast<int>(owned.size())))]->number;
        } else {
            return leave();
        }
        // A new target needs fresh counters, or the drags used for an earlier one would count
        // against its limit.
        drags_ = 0;
        dragFrame_ = 0;
        return go(Step::Dragging);
    }
    case Step::Press: {
        if (waitFor(kLook)) return true;
        // The later steps compare the label with this value to learn what the tap cost, so it has
        // to be read before the tap.
        walletBefore_ = walletShown(ui);
        // One flag serves two steps: in Buying it means that Yes was tapped, in Watching that the
        // watch button was.
        watchTapped_ = false;
        tap(*list->_goPlayers[static_cast<std::size_t>(target_ - 1)]);
        return go(plan_ == Plan::Buy ? Step::Buying : plan_ == Plan::Video ? Step::Watching : Step::Picked);
    }
    // Runs in two passes: the first answers the purchase question with Yes, the second, a look
    // later, compares the screen with the plan.
    case Step::Buying: {
        if (waitFor(kLook)) return true;
        const std::string who = "patient " + std::to_string(target_);
        // Counted as a fault because the patient was chosen for a price the displayed wallet
        // covered. Both popups are dealt with before leaving, so that they do not stay over the
        // Back button.
        if (visible(list->_goPopup_NotEnoughCoins)) {
            ++tally_.faults;
            report("buying " + who + " for " + std::to_string(price_) + " with " +
                   std::to_string(walletBefore_) + " coins shown: not enough coins");
            if (engine::GameObject* ok = list->_goPopup_NotEnoughCoins->findChild("Card/OkButton")) tap(*ok);
            if (list->_goBuyCharacterPopup) list->_goBuyCharacterPopup->setActive(false);
            return leave();
        }
        if (!watchTapped_) {
            engine::GameObject* yes = visible(list->_goBuyCharacterPopup)
                                          ? list->_goBuyCharacterPopup->findChild("Card/YesButton")
                                          : nullptr;
            if (!yes) return leave();
            watchTapped_ = true;
            tap(*yes);
            // The step stays the same, so its clock is restarted by hand; otherwise the result
            // would be read before the screen has had time to change.
            stepSince_ = now();
            return true;
        }
        // A wallet going from 500 to 350 gives 150, which must equal the price read from the list
        // for the purchase to count.
        const int spent = walletBefore_ - walletShown(ui);
        const std::size_t i = static_cast<std::size_t>(target_ - 1);
        const bool opened = !list->_goDataTray[i]->activeSelf() && list->_goSelectImg[i]->activeSelf();
        if (opened && spent == price_) {
            const std::string key = SaveKeys::numbered(SaveKeys::CharacterPrefix, target_);
            ++tally_.coinPurchases;
            tally_.coinsSpent += spent;
            tally_.unlockKeys.push_back(key);
            chosen_ = target_;
            report("bought " + who + " for " + std::to_string(spent) + " coins (" + key + "), wallet " +
                   std::to_string(walletShown(ui)));
        } else {
            ++tally_.faults;
            // Coins that left the wallet are counted even when the purchase went wrong, so that
            // the final balance check still adds up.
            tally_.coinsSpent += spent;
            report("buying " + who + " took " + std::to_string(spent) + " coins for a price of " +
                   std::to_string(price_) + (opened ? "" : " and unlocked nothing"));
        }
        return leave();
    }
    // Taps the watch button first, then waits for the offer and the video popup to go before
    // judging the outcome.
    case Step::Watching: {
        engine::GameObject* offer = ui.RewardedVideoPopup.get();
        const std::string who = "patient " + std::to_string(target_);
        if (!watchTapped_) {
            if (waitFor(kLook)) return true;
            engine::GameObject* watch = visible(offer) ? offer->findChild("Card/WatchButton") : nullptr;
            if (!watch) return leave();
            watchTapped_ = true;
            tap(*watch);
            stepSince_ = now();
            return true;
        }
        if (visible(offer)) {
            // Counted from the tap on the watch button, where the clock was restarted.
            if (waitFor(kVideoPatience)) return true;
            if (engine::GameObject* cancel = offer->findChild("Card/CancelButton")) tap(*cancel);
            report("video for " + who + " never played; cancelled");
            // Closing finds the character screen still open and taps Back from there.
            return go(Step::Closing);
        }
        if (visible(ui.video_popup)) return true; // the screens' player closes it
        const std::size_t i = static_cast<std::size_t>(target_ - 1);
        const bool opened = !list->_goDataTray[i]->activeSelf();
        // A video must cost no coins and must also select the patient it unlocked; an unlock that
        // misses either condition is a fault.
        if (opened && walletShown(ui) == walletBefore_ && list->_goSelectImg[i]->activeSelf()) {
            const std::string key = SaveKeys::numbered(SaveKeys::CharacterPrefix, target_);
            ++tally_.videoUnlocks;
            tally_.unlockKeys.push_back(key);
            chosen_ = target_;
            report("video unlocked " + who + " (" + key + ")");
        } else if (opened) {
            ++tally_.faults;
            report("video unlock of " + who + " changed the wallet or chose another");
        } else {
            // The offer closed and the patient is still locked, which is tallied as a video that
            // was not available and not as a fault.
            ++tally_.videosNotAvailable;
            report("video for " + who + " not available");
        }
        return leave();
    }
    case Step::Picked: {
        if (waitFor(kLook)) return true;
        const std::size_t i = static_cast<std::size_t>(target_ - 1);
        // Picking an owned patient must move the selection frame to it and leave the wallet as it
        // was before the tap.
        if (list->_goSelectImg[i]->activeSelf() && walletShown(ui) == walletBefore_) {
            ++tally_.picks;
            chosen_ = target_;
            report("picked patient " + std::to_string(target_));
        } else {
            ++tally_.faults;
            report("a tap on owned patient " + std::to_string(target_) + " did not choose it");
        }
        return leave();
    }
    case Step::Closing:
        if (waitFor(kLook)) return true;
        // The screen is still up, so Back is tapped again and the wait starts over; this repeats
        // until the screen has gone or its Back button is no longer visible.
        if (visible(ui.charSelection)) return leave();
        step_ = Step::Done;
        return false;
    // Both are dealt with before the switch; they are listed so that it covers the whole enum.
    case Step::Dragging:
    case Step::Done: return false;
    }
    return false;
}

} // namespace autoplay
