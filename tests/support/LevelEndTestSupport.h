// The real game scene with the run's services installed (a local ad provider whose calls are recorded, its
// house ads taking input, recorded analytics) and a scripted finger, for the tests of the level screens and
// the level-end rewards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/SaveKeys.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/HouseAds.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/services/Services.h"
#include "support/LevelFlowTestSupport.h"
#include "support/ScreenInputSupport.h"

namespace level_end_test {

// Seconds of a rewarded video in these tests.
inline constexpr double kVideoSeconds = 1.0;

// The local provider, with every call the game makes written down (and the time scale it was made at).
class RecordingAds : public engine::AdService {
  public:
    explicit RecordingAds(engine::LocalAdProvider& ads) : ads_(ads) {}
    std::vector<std::string> calls;
    std::vector<float> scales;

    void ShowBanner() override {
        note("ShowBanner");
        ads_.ShowBanner();
    }
    void HideBanner() override {
        note("HideBanner");
        ads_.HideBanner();
    }
    bool isBannerShowing() const override { return ads_.isBannerShowing(); }
    void ShowLargeBanner() override {
        note("ShowLargeBanner");
        ads_.ShowLargeBanner();
    }
    void HideLargeBanner() override {
        note("HideLargeBanner");
        ads_.HideLargeBanner();
    }
    bool isLargeBannerShowing() const override { return ads_.isLargeBannerShowing(); }
    void SuppressNextAppOpenAd() override { ads_.SuppressNextAppOpenAd(); }
    void ShowInterstitial() override {
        note("ShowInterstitial");
        ads_.ShowInterstitial();
    }
    void CloseInterstitial() override { ads_.CloseInterstitial(); }
    bool isInterstitialLoaded() const override { return ads_.isInterstitialLoaded(); }
    bool isInterstitialShowing() const override { return ads_.isInterstitialShowing(); }
    void ShowRewardedVideo(Callback onCompleted, Callback onFailed) override {
        note("ShowRewardedVideo");
        ads_.ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
    }
    void CloseRewardedVideo() override { ads_.CloseRewardedVideo(); }
    bool isRewardedVideoReady() const override { return ads_.isRewardedVideoReady(); }
    bool isRewardedVideoPlaying() const override { return ads_.isRewardedVideoPlaying(); }

  private:
    void note(const char* call) {
        calls.emplace_back(call);
        scales.push_back(engine::Time::timeScale());
    }
    engine::LocalAdProvider& ads_;
};

class LevelEndFixture : public level_flow_test::LevelFlowFixture {
  protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        GameScenes::RegisterAll(runtime->registry(), catalogue);
        runtime->setInputSource(&input);
        provider = std::make_unique<engine::LocalAdProvider>(engine::LocalAdSettings{0.0, kVideoSeconds});
        ads = std::make_unique<RecordingAds>(*provider);
        houseAds.emplace(*provider, runtime->inputCapture());
        engine::Services::setAds(ads.get());
        engine::Services::setAnalytics(&analytics);
    }
    void TearDown() override {
        engine::Services::setAds(nullptr);
        engine::Services::setAnalytics(nullptr);
        houseAds.reset();
        // The provider's pending calls belong to the runtime: it goes first.
        runtime.reset();
        ads.reset();
        provider.reset();
        LevelFlowFixture::TearDown();
    }

    UIHandler& ui() { return *UIHandler::instance; }
    int wallet() const { return store->GetInt(SaveKeys::coins); }

    // A touch on the object's drawn rectangle, lifted on the next frame, and a frame after.
    void tap(const engine::GameObject& object) {
        ASSERT_TRUE(object.activeInHierarchy()) << object.name() << " is not showing";
        screen_input::tap(input, object);
        run(3.0 / 60.0);
    }
    void tap(const engine::Ref<engine::GameObject>& object) {
        ASSERT_TRUE(object);
        tap(*object);
    }
    void tapAt(glm::vec2 at) {
        screen_input::tapAt(input, at);
        run(3.0 / 60.0);
    }
    void backKey() {
        screen_input::pressKey(input, engine::Key::Escape);
        run(3.0 / 60.0);
    }
    // The house video's close button.
    void closeVideo() {
        houseAds->view().refresh();
        tapAt(houseAds->view().closeButtonRect().center());
    }
    // Runs frames until the condition holds; false after `seconds` of game time without it.
    template <class Condition> bool runUntil(Condition condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // The scene loaded, the new-tool announcement (after a next level) closed as a player would, and the
    // level started.
    GameManager& startLevel() {
        GameManager& gm = load();
        if (ui().newTool_panel && ui().newTool_panel->activeInHierarchy()) {
            run(0.5);
            tap(*ui().newTool_panel->findChild("Card/GotItButton"));
        }
        DevShortcuts::StartLevel();
        frame();
        return gm;
    }
    // The level played to its end and the level-complete panel up.
    GameManager& toCompletePanel() {
        GameManager& gm = startLevel();
        finishLevel(gm);
        EXPECT_TRUE(runUntil([&] { return ui().LevelCompletePanel->activeInHierarchy(); }, 8.0));
        return gm;
    }
    // Then on until the no-thanks button is shown, and the interstitial closed.
    void toOffer() {
        EXPECT_TRUE(runUntil([&] { return provider->isInterstitialShowing(); }, 3.0));
        provider->CloseInterstitial();
        EXPECT_TRUE(runUntil([&] { return ui().nothanksbtn->activeInHierarchy(); }, 4.0));
        run(0.5);
    }
    std::vector<std::string> progression() const {
        std::vector<std::string> seen;
        for (const auto& e : analytics.events())
            if (e.event == "LevelProgression") seen.push_back(e.parameter + " " + e.value);
        return seen;
    }

    engine::ScriptedInput input;
    std::unique_ptr<engine::LocalAdProvider> provider;
    std::unique_ptr<RecordingAds> ads;
    std::optional<engine::HouseAds> houseAds;
    engine::RecordingAnalytics analytics;
};

} // namespace level_end_test
