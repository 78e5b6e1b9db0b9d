// The screens' half of the autoplay player: which screen is up, and the tap a player makes on it.
#include "app/autoplay/ScreenPlayer.h"

#include "app/autoplay/ScreenReading.h"

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/CharacterPlayer.h"
#include "app/autoplay/ShopPlayer.h"
#include "app/autoplay/TaskReading.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/services/HouseAdView.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/Services.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"

namespace autoplay {

namespace {

// Real seconds between two taps, and how long each screen is looked at before it is tapped (its opening
// animation has played by then).
constexpr double kTapGap = 0.3;
constexpr double kLookAtPopup = 0.6;
constexpr double kLookAtMenu = 0.8;
constexpr double kLookAtFailedPanel = 1.2;
constexpr double kLookAtPausePanel = 1.0;
// The offer is complete once the no-thanks button has come (3.41 s after the panel opens).
constexpr double kLookAtOffer = 3.6;
// A video closed early is closed after this much of it; after a video the screens are left alone a moment.
constexpr double kCloseVideoAfter = 1.5;
constexpr double kAfterVideo = 1.5;
// Waiting this long for the next button, the no-thanks button is tapped instead.
constexpr double kNextPatience = 10.0;
// What the player calls itself on a first start.
constexpr const char* kPlayerName = "Dr Bot";

const RewardChoice kCycle[kRewardChoiceCount] = {RewardChoice::Claim, RewardChoice::Double,
                                                 RewardChoice::Triple, RewardChoice::NoThanks,
                                                 RewardChoice::ClosedEarly};

engine::GameObject* child(const engine::Ref<engine::GameObject>& root, const char* path) {
    return root ? root->findChild(path) : nullptr;
}

} // namespace

ScreenPlayer::ScreenPlayer(PlayStyle style, std::uint64_t seed, const engine::HouseAdView* ads)
    : style_(style), houseAds_(ads), random_(seed) {
    // The seed decides where the cycle of choices begins.
    nextChoice_ = random_.below(kRewardChoiceCount);
}

void ScreenPlayer::newScene() {
    if (shopper_) shopper_->newScene();
    if (patients_) patients_->newScene();
    leaving_ = false;
    playTapped_ = false;
    closeVideoEarly_ = false;
    videoSince_.reset();
    panelSince_.reset();
    popupSince_.reset();
    pauseSince_.reset();
    phaseSince_.reset();
    phase_ = Phase::Choose;
    interruption_.clear();
    levelStartedAt_ = -1.0;
    pauseAt_.reset();
    pauseEnding_.clear();
    if (style_ == PlayStyle::Careless && random_.below(3) == 0) {
        // Now and then a careless player stops mid-level: mostly to come back, sometimes to leave.
        pauseAt_ = 1.5 + 5.0 * static_cast<double>(random_.unit());
        const char* endings[] = {"resume", "resume", "home", "restart"};
        pauseEnding_ = endings[random_.below(4)];
    }
}

double ScreenPlayer::shownFor(std::optional<double>& since) const {
    if (!since) since = now();
    return now() - *since;
}

void ScreenPlayer::note(const std::string& what) { taken_ = taken_.empty() ? what : taken_ + ", " + what; }

bool ScreenPlayer::ready(engine::VirtualTouch& finger) {
    // A finger that is down (the tools' hand) lifts first, and taps keep a little apart.
    if (finger.down()) {
        finger.release();
        return false;
    }
    return now() >= nextTapAt_;
}

bool ScreenPlayer::tapAt(engine::VirtualTouch& finger, glm::vec2 at) {
    if (!ready(finger)) return true;
    finger.press(at);
    released_ = false;
    nextTapAt_ = now() + kTapGap;
    return true;
}

bool ScreenPlayer::tap(engine::VirtualTouch& finger, const engine::GameObject& object) {
    const auto* rect = object.getComponent<engine::RectTransform>();
    if (!rect) return true;
    return tapAt(finger, rect->screenRect().center());
}

bool ScreenPlayer::ads(engine::VirtualTouch& finger) {
    auto* provider = dynamic_cast<engine::LocalAdProvider*>(engine::Services::ads());
    if (!provider || !houseAds_) return false;
    if (provider->isInterstitialShowing()) return tapAt(finger, houseAds_->closeButtonRect().center());
    if (!provider->isRewardedVideoPlaying()) {
        // A video just over: its outcome shows, and the next one takes a moment to load.
        if (videoSince_) quietUntil_ = now() + kAfterVideo;
        videoSince_.reset();
        return now() < quietUntil_;
    }
    if (closeVideoEarly_ && shownFor(videoSince_) >= kCloseVideoAfter) {
        closeVideoEarly_ = false;
        return tapAt(finger, houseAds_->closeButtonRect().center());
    }
    shownFor(videoSince_);
    if (finger.down()) finger.release();
    return true;
}

bool ScreenPlayer::act(engine::VirtualTouch& finger, bool levelOver) {
    // A tap is a press on one frame and a release on the next.
    if (!released_) {
        finger.release();
        released_ = true;
        return true;
    }
    UIHandler* ui = UIHandler::instance.get();
    GameManager* gm = GameManager::instance.get();
    if (!ui || !gm) return true;
    if (ads(finger)) return true;

    auto lookAt = [&](engine::GameObject* button, double seconds) {
        if (shownFor(popupSince_) < seconds || !ready(finger)) return true;
        popupSince_.reset();
        return button ? tap(finger, *button) : true;
    };
    if (visible(ui->video_popup)) {
        if (phase_ == Phase::AfterVideo && taken_.find("not available") == std::string::npos)
            note("not available");
        return lookAt(child(ui->video_popup, "Card/OkButton"), kLookAtPopup);
    }
    if (visible(ui->newTool_panel)) return lookAt(child(ui->newTool_panel, "Card/GotItButton"), kLookAtPopup);
    if (visible(ui->InputNamePopup)) return namePopup(finger, *ui);
    if (ui->studioPanel && ui->studioPanel->activeInHierarchy())
        return lookAt(child(ui->studioPanel, "Popup/Card/ClaimButton"), kLookAtMenu);
    popupSince_.reset();

    if (ui->isPausePanelOpen()) return pausePanel(finger, *ui);
    pauseSince_.reset();
    if (visible(ui->LevelFailedPanel)) {
        if (shownFor(panelSince_) < kLookAtFailedPanel || phase_ == Phase::Done || !ready(finger))
            return true;
        taken_ = "restart";
        phase_ = Phase::Done;
        if (engine::GameObject* restart = child(ui->LevelFailedPanel, "Card/RestartButton"))
            return tap(finger, *restart);
        return true;
    }
    if (visible(ui->LevelCompletePanel)) return completePanel(finger, *ui);
    panelSince_.reset();

    if (GameManager::state == Menu) {
        // The clinic with its play button, once it has slid in.
        engine::GameObject* play = PlayButtonOnScreen();
        if (!play) phaseSince_.reset();
        const auto tapOn = [&](const engine::GameObject& target) { return tap(finger, target); };
        const auto canTap = [&] { return ready(finger); };
        if (shopper_ && play && !playTapped_ && shopper_->act(*ui, tapOn, canTap)) {
            phaseSince_.reset();
            return true;
        }
        // The character screen hides the play button while it shows.
        if (patients_ && !playTapped_ && (play || visible(ui->charSelection)) &&
            patients_->act(*ui, finger, tapOn, canTap)) {
            phaseSince_.reset();
            return true;
        }
        if (!playTapped_ && play && shownFor(phaseSince_) >= kLookAtMenu && ready(finger)) {
            playTapped_ = true;
            phaseSince_.reset();
            return tap(finger, *play);
        }
        return true;
    }
    // The loading screen, and the level's end before its panel: nothing to touch.
    if (levelOver || !visible(ui->gamePlayPanel) || !visible(ui->pausebutton)) {
        if (finger.down()) finger.release();
        return true;
    }
    if (levelStartedAt_ < 0.0) levelStartedAt_ = engine::Time::time();
    const bool pauseNow = leaving_ || (pauseAt_ && engine::Time::time() - levelStartedAt_ >= *pauseAt_);
    if (pauseNow) {
        if (!ready(finger)) return true;
        if (!leaving_) pauseAt_.reset();
        return tap(finger, *ui->pausebutton);
    }
    return false;
}

std::string ScreenPlayer::takeTypedName() {
    std::string name;
    name.swap(typedName_);
    return name;
}

bool ScreenPlayer::namePopup(engine::VirtualTouch& finger, UIHandler& ui) {
    if (shownFor(popupSince_) < kLookAtPopup || !ready(finger)) return true;
    engine::GameObject* field = child(ui.InputNamePopup, "Card/NameField");
    const auto* input = field ? field->getComponent<engine::InputField>() : nullptr;
    if (!input) return true;
    // What the field shows: empty with no caret, the caret, the typed name.
    if (input->text().empty()) {
        if (!input->isFocused()) return tap(finger, *field);
        finger.type(kPlayerName);
        typedName_ = kPlayerName;
        nextTapAt_ = now() + kTapGap;
        return true;
    }
    popupSince_.reset();
    phaseSince_.reset();
    if (engine::GameObject* ok = child(ui.InputNamePopup, "Card/OkButton")) return tap(finger, *ok);
    return true;
}

bool ScreenPlayer::pausePanel(engine::VirtualTouch& finger, UIHandler& ui) {
    if (shownFor(pauseSince_) < kLookAtPausePanel || !ready(finger)) return true;
    pauseSince_.reset();
    const std::string ending = leaving_ ? "home" : pauseEnding_.empty() ? "resume" : pauseEnding_;
    const char* button = ending == "home"      ? "popUp/HomeButton"
                         : ending == "restart" ? "popUp/RestartButton"
                                               : "popUp/ResumeButton";
    interruption_ = ending;
    pauseEnding_.clear();
    if (engine::GameObject* target = child(ui.PausePanel, button)) return tap(finger, *target);
    return true;
}

bool ScreenPlayer::completePanel(engine::VirtualTouch& finger, UIHandler& ui) {
    if (!panelSince_) {
        // A new level-end panel: the next choice of the cycle, and now and then the 100-coin video first.
        plan_ = kCycle[nextChoice_ % kRewardChoiceCount];
        nextChoice_ = (nextChoice_ + 1) % kRewardChoiceCount;
        hundredCoins_ = random_.below(4) == 0;
        taken_.clear();
        phase_ = Phase::Choose;
        phaseSince_.reset();
    }
    if (shownFor(panelSince_) < kLookAtOffer || phase_ == Phase::Done || !ready(finger)) return true;
    auto take = [&](const engine::Ref<engine::GameObject>& button, const char* what, Phase next) {
        note(what);
        phase_ = next;
        phaseSince_.reset();
        return tap(finger, *button);
    };
    switch (phase_) {
    case Phase::Choose: {
        if (hundredCoins_) {
            hundredCoins_ = false;
            if (engine::GameObject* offer = child(ui.LevelCompletePanel, "Watch100Coins"); visible(offer)) {
                note("100-coin video");
                return tap(finger, *offer);
            }
        }
        RewardChoice plan = plan_;
        if (plan == RewardChoice::Double && !visible(ui.coinsReward2x)) plan = RewardChoice::Triple;
        if (plan == RewardChoice::Claim) {
            if (visible(ui.claim)) return take(ui.claim, "claim", Phase::Next);
            // The offers take the claim button's place: the plain reward is the no-thanks button's.
            if (visible(ui.nothanksbtn)) return take(ui.nothanksbtn, "claim by no thanks", Phase::Next);
        }
        // Videos closed early take turns between the two offers.
        if (plan == RewardChoice::ClosedEarly && (closeOnTriple_ || !visible(ui.coinsReward2x)) &&
            visible(ui.coinsReward3x)) {
            closeOnTriple_ = false;
            closeVideoEarly_ = true;
            return take(ui.coinsReward3x, "triple video closed early", Phase::AfterVideo);
        }
        if (plan == RewardChoice::ClosedEarly) closeOnTriple_ = true;
        if ((plan == RewardChoice::Double || plan == RewardChoice::ClosedEarly) &&
            visible(ui.coinsReward2x)) {
            closeVideoEarly_ = plan == RewardChoice::ClosedEarly;
            return take(ui.coinsReward2x, closeVideoEarly_ ? "double video closed early" : "double video",
                        Phase::AfterVideo);
        }
        if ((plan == RewardChoice::Triple || plan == RewardChoice::ClosedEarly) &&
            visible(ui.coinsReward3x)) {
            closeVideoEarly_ = plan == RewardChoice::ClosedEarly;
            return take(ui.coinsReward3x, closeVideoEarly_ ? "triple video closed early" : "triple video",
                        Phase::AfterVideo);
        }
        // The plain reward: no thanks (the claim button is taken by the offers on every level).
        if (visible(ui.nothanksbtn)) return take(ui.nothanksbtn, "no thanks", Phase::Next);
        if (visible(ui.nextbutton)) phase_ = Phase::Next;
        return true;
    }
    case Phase::AfterVideo:
        if (visible(ui.nextbutton)) phase_ = Phase::Next;
        // The video paid nothing: the offer is back, and the plain reward is taken.
        else if (taken_.find("not available") != std::string::npos && visible(ui.nothanksbtn))
            return take(ui.nothanksbtn, "no thanks", Phase::Next);
        return true;
    case Phase::Next:
        if (visible(ui.nextbutton)) {
            phase_ = Phase::Done;
            return tap(finger, *ui.nextbutton);
        }
        if (shownFor(phaseSince_) > kNextPatience && visible(ui.nothanksbtn)) {
            phaseSince_.reset();
            return take(ui.nothanksbtn, "no thanks", Phase::Next);
        }
        return true;
    case Phase::Done: return true;
    }
    return true;
}

} // namespace autoplay
