// The level-end rewards on the real game scene, through taps at the buttons' rectangles and the local ad
// provider's videos: the plain, double and triple payments with their bonus and count-up, videos that fail
// or are closed early, the 100-coin offer, the reward bar and the studio reward.
#include <gtest/gtest.h>

#include <set>

#include "engine/tween/PanelAnimation.h"
#include "engine/ui/Image.h"
#include "screens/StudioManager.h"
#include "support/LevelEndTestSupport.h"

using namespace level_end_test;

namespace {

constexpr int kStartWallet = 1000;
constexpr int kBonus = 130;

class LevelEndRewards : public LevelEndFixture {
  protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        store->SetInt(SaveKeys::coins, kStartWallet);
    }
    void atLevel(int index) { store->SetInt(SaveKeys::level, index); }
    // A coins video watched to its end.
    void watch(const engine::Ref<engine::GameObject>& offer) {
        tap(offer);
        ASSERT_TRUE(provider->isRewardedVideoPlaying());
        ASSERT_TRUE(runUntil([&] { return !provider->isRewardedVideoPlaying(); }, kVideoSeconds + 0.5));
        run(0.1);
    }
    // A coins video that does not pay: the provider fails it, or the player closes it early.
    void missVideo(const engine::Ref<engine::GameObject>& offer, bool closeEarly) {
        provider->setAlwaysFail(!closeEarly);
        tap(offer);
        if (closeEarly) {
            ASSERT_TRUE(provider->isRewardedVideoPlaying());
            run(0.3);
            closeVideo();
        }
        run(0.1);
        provider->setAlwaysFail(false);
        ASSERT_TRUE(ui().video_popup->activeInHierarchy()) << "the not-available popup";
        EXPECT_EQ(UIHandler::enumType, myEnumtype::none);
        tap(*ui().video_popup->findChild("Card/OkButton"));
        EXPECT_FALSE(ui().video_popup->activeInHierarchy());
    }
    void noThanksAndNext() {
        tap(ui().nothanksbtn);
        ASSERT_TRUE(runUntil([&] { return ui().nextbutton->activeInHierarchy(); }, 1.0));
        tap(ui().nextbutton);
    }
    engine::GameObject& hundredCoins() { return *ui().LevelCompletePanel->findChild("Watch100Coins"); }
};

} // namespace

TEST_F(LevelEndRewards, EachChoicePaysItsShareOnTheWalletBeforeTheLevelWithTheBonusOnTheFirstTwoLevels) {
    enum class Choice { NoThanks, Double, Triple };
    struct Case {
        int level;
        Choice choice;
        int rewards;    // times the level's reward
        bool withBonus; // the bonus comes with each of them
    } cases[] = {
        {0, Choice::NoThanks, 1, true}, {0, Choice::Triple, 3, false}, {1, Choice::NoThanks, 1, true},
        {1, Choice::Double, 2, true},   {1, Choice::Triple, 3, false}, {2, Choice::NoThanks, 1, false},
        {2, Choice::Double, 2, false},  {2, Choice::Triple, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.level) + ", choice " +
                     std::to_string(static_cast<int>(c.choice)));
        store->SetInt(SaveKeys::coins, kStartWallet);
        atLevel(c.level);
        GameManager& gm = toCompletePanel();
        const int reward = gm.levelReward;
        EXPECT_EQ(wallet(), kStartWallet + reward) << "the completion's own payment";
        toOffer();
        EXPECT_EQ(ui().coinsReward2x->activeInHierarchy(), c.level >= 1);
        switch (c.choice) {
        case Choice::NoThanks: tap(ui().nothanksbtn); break;
        case Choice::Double: watch(ui().coinsReward2x); break;
        case Choice::Triple: watch(ui().coinsReward3x); break;
        }
        const int paid = c.rewards * (reward + (c.withBonus ? kBonus : 0));
        EXPECT_EQ(wallet(), kStartWallet + paid);
        ASSERT_TRUE(runUntil([&] { return ui().nextbutton->activeInHierarchy(); }, 5.0));
        tap(ui().nextbutton);
        EXPECT_EQ(wallet(), kStartWallet + paid) << "the next level pays nothing more";
        EXPECT_TRUE(runUntil([&] { return GameManager::instance.get() != &gm; }, 2.0));
        EXPECT_EQ(wallet(), kStartWallet + paid);
    }
}

TEST_F(LevelEndRewards, TheCoinLabelCountsUpToTheNewWalletInOneSecond) {
    toCompletePanel();
    toOffer();
    tap(ui().nothanksbtn);
    const int target = wallet();
    std::vector<int> shown;
    for (int i = 0; i < 70; ++i) {
        shown.push_back(std::stoi(ui().coinText->text()));
        frame();
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only climbs";
    EXPECT_LT(shown.front(), target / 5) << "from near 0";
    EXPECT_NEAR(shown[30 - 3], target / 2, target / 10) << "half way after half a second";
    EXPECT_EQ(shown[60], target) << "there within a second";
    EXPECT_EQ(shown.back(), target);
}

TEST_F(LevelEndRewards, NextWithoutAChoicePaysThePlainRewardOnce) {
    atLevel(2);
    const int reward = toCompletePanel().levelReward;
    toOffer();
    // The next button shown with no offer taken (the pliers' cut reward path hides the others).
    ui().nextbutton->setActive(true);
    tap(ui().nextbutton);
    EXPECT_EQ(wallet(), kStartWallet + reward);
    run(2.0);
    EXPECT_EQ(wallet(), kStartWallet + reward);
}

TEST_F(LevelEndRewards, AVideoThatFailsOrIsClosedEarlyPaysNothingAndTheOfferComesBack) {
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "failed");
        store->SetInt(SaveKeys::coins, kStartWallet);
        atLevel(2);
        GameManager& gm = toCompletePanel();
        const int reward = gm.levelReward;
        toOffer();
        for (const auto* offer : {&ui().coinsReward2x, &ui().coinsReward3x}) {
            missVideo(*offer, closeEarly);
            EXPECT_EQ(wallet(), kStartWallet + reward) << "what the completion paid, no more";
        }
        run(0.6);
        EXPECT_TRUE(ui().nothanksbtn->activeInHierarchy());
        EXPECT_TRUE(ui().levelReward->gameObject().getComponent<engine::PanelAnimation>()->isOpen());
        noThanksAndNext();
        EXPECT_EQ(wallet(), kStartWallet + reward);
        EXPECT_TRUE(runUntil([&] { return GameManager::instance.get() != &gm; }, 2.0));
    }
}

// A failed double video left "double" behind, so a later triple video paid double; a failed 100-coin
// video left the 100-coin offer behind, so a later coins video paid 100. Each video pays what its button
// offered.
TEST_F(LevelEndRewards, EachVideoPaysWhatItsButtonOfferedWhateverAnEarlierFailedOneLeftBehind) {
    atLevel(2);
    GameManager& gm = toCompletePanel();
    toOffer();
    missVideo(ui().coinsReward2x, false);
    watch(ui().coinsReward3x);
    EXPECT_EQ(wallet(), kStartWallet + 3 * gm.levelReward);

    store->SetInt(SaveKeys::coins, kStartWallet);
    atLevel(2);
    GameManager& again = toCompletePanel();
    toOffer();
    missVideo(engine::Ref<engine::GameObject>(&hundredCoins()), false);
    watch(ui().coinsReward2x);
    EXPECT_EQ(wallet(), kStartWallet + 2 * again.levelReward);
}

// Every payment wrote "coins" as the wallet read at scene start plus the payment, so coins spent or earned
// after the scene started came back or were lost. It now builds on the wallet as it stood before the
// completion stored its reward.
TEST_F(LevelEndRewards, APaymentKeepsWhatWasSpentOrEarnedSinceTheSceneStarted) {
    atLevel(2);
    GameManager& gm = load();
    // A design bought in the menu after the wallet was read.
    store->SetInt(SaveKeys::coins, kStartWallet - 300);
    DevShortcuts::StartLevel();
    frame();
    finishLevel(gm);
    ASSERT_TRUE(runUntil([&] { return ui().LevelCompletePanel->activeInHierarchy(); }, 8.0));
    toOffer();
    watch(engine::Ref<engine::GameObject>(&hundredCoins()));
    EXPECT_EQ(wallet(), kStartWallet - 300 + gm.levelReward + 100);
    EXPECT_EQ(ui().coinText->text(), std::to_string(wallet()));

    // Plain twice (no thanks, then next) stores the same total both times.
    tap(ui().nothanksbtn);
    const int plain = kStartWallet - 300 + 100 + gm.levelReward;
    EXPECT_EQ(wallet(), plain);
    ASSERT_TRUE(runUntil([&] { return ui().nextbutton->activeInHierarchy(); }, 1.0));
    tap(ui().nextbutton);
    EXPECT_EQ(wallet(), plain);
}

TEST_F(LevelEndRewards, TheRewardBarCountsUpFromTheSaveAndOpensTheStudioPanelWhenFull) {
    struct Case {
        int percent;
        float fill;
        bool opens;
    } cases[] = {{50, 0.5f, false}, {100, 1.0000001f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        store->SetInt(SaveKeys::RewarProgressText, c.percent);
        store->SetFloat(SaveKeys::RewarProgressBar, c.fill);
        GameManager::isBarprogress = true;
        load();
        run(0.5);
        EXPECT_NEAR(ui().rewardProgressionBarFill->fillAmount(), c.fill / 2, 0.03f);
        EXPECT_NEAR(std::stoi(ui().rewardBarPercentageText->text()), c.percent / 2, 3);
        EXPECT_FALSE(ui().studioPanel->activeSelf());
        run(0.6);
        EXPECT_EQ(ui().rewardBarPercentageText->text(), std::to_string(c.percent) + "%");
        EXPECT_EQ(ui().studioPanel->activeSelf(), c.opens);
        EXPECT_EQ(GameManager::isBarprogress, !c.opens);
    }
}

// The bar used to reach 3.0 after 30 levels: its resets read a fill that nothing had set from the save.
TEST_F(LevelEndRewards, AFullBarIsEmptiedWhenTheNextLevelStartsSoItNeverRunsPastFull) {
    store->SetInt(SaveKeys::RewarProgressText, 100);
    store->SetFloat(SaveKeys::RewarProgressBar, 1.0000001f);
    GameManager::isBarprogress = false;
    GameManager& gm = load();
    run(1.0);
    tap(ui()._trForButtonAnimation);
    EXPECT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), 0.0f)
        << "emptied as the play button starts the level";
    EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), 0);
    finishLevel(gm);
    EXPECT_FLOAT_EQ(store->GetFloat(SaveKeys::RewarProgressBar), 0.1f);
    EXPECT_EQ(store->GetInt(SaveKeys::RewarProgressText), 10);
    run(7.0);
    EXPECT_FALSE(ui().studioPanel->activeSelf()) << "no studio panel over the level's end";
}

TEST_F(LevelEndRewards, TheStudioPanelClaimsItsDecorationOrClosesLater) {
    for (const char* button : {"ClaimButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        store->SetInt(SaveKeys::studioReward, 1);
        store->SetInt(SaveKeys::RewarProgressText, 100);
        store->SetFloat(SaveKeys::RewarProgressBar, 1.0000001f);
        store->SetInt(SaveKeys::RewardClaim, -5);
        GameManager::isBarprogress = true;
        load();
        ASSERT_TRUE(runUntil([&] { return ui().studioPanel->activeSelf(); }, 1.5));
        run(0.5);
        for (const auto& decoration : ui().studioReward) decoration->setActive(false);
        tap(*ui().studioPanel->findChild(std::string("Popup/Card/") + button));
        const bool claimed = std::string(button) == "ClaimButton";
        EXPECT_EQ(ui().studioReward[0]->activeSelf(), claimed);
        EXPECT_EQ(store->GetInt(SaveKeys::RewardClaim), claimed ? 0 : -5);
        run(0.3);
        EXPECT_FALSE(ui().studioPanel->activeSelf());
        EXPECT_FALSE(GameManager::isBarprogress);
    }
}

TEST_F(LevelEndRewards, EveryStartUpAtAStudioLevelAdvancesTheStudioRewardOnceAndShowsItsItem) {
    atLevel(10);
    for (int expected = 1; expected <= 3; ++expected) {
        load();
        run(0.9);
        EXPECT_EQ(store->GetInt(SaveKeys::studioReward), expected - 1) << "after a second of game time";
        run(0.2);
        EXPECT_EQ(store->GetInt(SaveKeys::studioReward), expected);
        EXPECT_EQ(ui().currentReward, expected);
        for (int i = 0; i < static_cast<int>(ui().reward.size()); ++i)
            EXPECT_EQ(ui().reward[static_cast<std::size_t>(i)]->activeSelf(), i == expected - 1) << i;
    }
    atLevel(11);
    load();
    run(1.5);
    EXPECT_EQ(store->GetInt(SaveKeys::studioReward), 3) << "other levels bring none";
}

// The studio level indexed the authored items as level - 1: a level of 0, or one past the items (every
// start-up at a studio level adds one, restarts included), read outside them.
TEST_F(LevelEndRewards, AStudioLevelOfZeroOrPastTheItemsNeverReadsOutsideThem) {
    atLevel(10);
    store->SetInt(SaveKeys::studioReward, 7);
    store->SetInt(SaveKeys::RewarProgressText, 100);
    store->SetFloat(SaveKeys::RewarProgressBar, 1.0000001f);
    load();
    run(1.2);
    EXPECT_EQ(store->GetInt(SaveKeys::studioReward), 8);
    for (std::size_t i = 0; i < ui().reward.size(); ++i)
        EXPECT_EQ(ui().reward[i]->activeSelf(), i + 1 == ui().reward.size()) << "the last item shows";
    run(0.5);
    tap(*ui().studioPanel->findChild("Popup/Card/ClaimButton"));
    EXPECT_EQ(store->GetInt(SaveKeys::RewardClaim), 7);

    StudioManager& studio = *ui().studioPanel->findChild("Popup/Card/Items")->getComponent<StudioManager>();
    for (int level : {0, 6, 1000}) {
        studio.currentReward = level;
        studio.rewardOpen();
        int shown = 0;
        for (const auto& item : studio.reward) shown += item->activeSelf();
        EXPECT_EQ(shown, level == 0 ? 0 : 1) << level;
    }
}

TEST_F(LevelEndRewards, TheClinicShowsTheDecorationsOfTheStoredStudioLevel) {
    struct Case {
        int level;
        std::set<int> shown;
    } cases[] = {{0, {}}, {1, {0}}, {2, {0, 1}}, {3, {1, 2}}, {4, {1, 2, 3}}, {5, {1, 3, 4}}, {6, {}}};
    for (const Case& c : cases) {
        store->SetInt(SaveKeys::studioReward, c.level);
        load();
        ASSERT_EQ(ui().studioReward.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ui().studioReward[static_cast<std::size_t>(i)]->activeInHierarchy(),
                      c.shown.count(i) > 0)
                << "level " << c.level << ", decoration " << i;
    }
}
