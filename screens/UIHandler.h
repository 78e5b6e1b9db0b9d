// The screen controller of the game scene: its authored screen objects, the statics that carry the flow
// across reloads, and the operations the level flow calls on it. The sources are split by concern:
// UIHandler.cpp (creation, statics), UIHandlerStartup.cpp (start-up, menu, loading into a level),
// UIHandlerTaskBar.cpp and UIHandlerLevelScreens.cpp (the in-level bar, pause and level-end panels),
// UIHandlerRewards.cpp (level-end rewards, the reward bar, the studio), UIHandlerSettings.cpp and
// UIHandlerShop.cpp; the fields below are grouped the same way.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelsData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BackButton.h"
#include "shop/RandomUnlock.h"

// What the next rewarded video pays for; whoever asks for a video sets it first.
enum class myEnumtype : int { teeth = 0, Chair = 1, Avatar = 2, Coins = 3, none = 4 };

class UIHandler : public engine::Cloneable<UIHandler, engine::Behaviour> {
  public:
    // Shared across scene loads; ResetStatics puts every one back to its value at program start.
    static inline engine::Ref<UIHandler> instance;
    static inline bool isRestart = false;
    static inline bool isNewtool = false;
    static inline bool showRewarded = false;
    static inline std::string Rewarded;
    static inline std::string UserName = "username";
    static inline myEnumtype enumType = myEnumtype::none;
    static void ResetStatics();

    // --- Start-up, menu and loading into a level ---
    engine::Ref<engine::GameObject> FadePanel;
    engine::Ref<engine::GameObject> splashimg;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Image> loadingbarfill;
    bool isloadingFill = false;
    engine::Ref<engine::GameObject> clinic;
    engine::Ref<engine::GameObject> MainScreenPanel;
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> gamePlayPanel;
    engine::Ref<engine::GameObject> pausebutton;
    engine::Ref<engine::GameObject> ClinicRender;
    engine::Ref<engine::AudioSource> click;
    // The button that pulses for attention (its transform is the object's).
    engine::Ref<engine::GameObject> _trForButtonAnimation;
    float _fTimeInAnimation = 0.25f;
    engine::Ref<engine::GameObject> storeOpenHint;
    engine::Ref<engine::GameObject> camera_Tool;
    engine::Ref<engine::Canvas> mycanvas;
    engine::Ref<engine::GameObject> newTool_panel;
    engine::Ref<engine::GameObject> _goBigBannerBG;
    float _fPanelPopupTime = 0.5f;

    // The play button: ignored until 6 s after the last accepted tap; starts the loading sequence.
    void TapToStart();
    // Show the standard banner (the start-up asks 1.5 s after it begins).
    void delayBannerStart();
    void ShowSmallB();
    // The backdrop behind the large banner, switched by authored events.
    void ToggleBigBannerBG(bool on);
    // Calls the callback once, after waitTime seconds of real time.
    void WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> callback);
    // The attention pulse on tr, repeated every 3.5 s of real time on _trForButtonAnimation.
    void ButtonAnimation(engine::GameObject& tr);
    // The settings' off objects as saved: music, sound, vibration and the bell.
    void RestoreSettings();
    // The registration check of the player profile, scheduled by the start-up.
    void CheckIfUserIsRegistered();
    // The new-tool announcement's close button.
    void NewToolClosed();
    // The level-end sequences, on the level flow's events.
    void LevelCompleted();
    void LevelFailed();

    // --- Level screens ---
    // The in-level bar: level label, task icons by GPType, the line behind them, the pain meter.
    engine::Ref<engine::Text> _levelNoIngame;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelNumComplete;
    engine::Ref<engine::Text> levelNumFailed;
    int LEVEL_NO = 0;
    std::array<engine::Ref<engine::GameObject>, kGPTypeCount> TasksImages;
    engine::Ref<engine::GameObject> taskLine;
    engine::Ref<engine::Image> painBar;
    int damage = 0;
    bool is2x = true;
    bool is3x = true;

    // Pause and the level-end panels.
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> LevelCompletePanel;
    engine::Ref<engine::GameObject> confettiPart;
    engine::Ref<engine::GameObject> buttonanim;
    engine::Ref<engine::GameObject> LevelFailedPanel;
    std::vector<std::shared_ptr<const engine::AudioClip>> failedclip;
    // The popup that says no video is available.
    engine::Ref<engine::GameObject> video_popup;

    // --- Rewards ---
    // Level-end rewards: the wallet, the offers and their count-ups.
    engine::Ref<engine::Text> coinText;
    int totalCoins = 0;
    int bonus = 130;
    int coins1x = 0;
    int coins2x = 0;
    int coins3x = 0;
    bool isclaimReward = false;
    bool isReward2x = false;
    bool isReward3x = false;
    engine::Ref<engine::GameObject> claim;
    engine::Ref<engine::GameObject> coinsReward2x;
    engine::Ref<engine::GameObject> coinsReward3x;
    engine::Ref<engine::GameObject> nothanksbtn;
    engine::Ref<engine::Text> bonustxt;
    engine::Ref<engine::Text> levelReward;
    engine::Ref<engine::GameObject> nextbutton;
    // The rectangle behind the reward buttons; it grows when the bonus notice shows.
    engine::Ref<engine::GameObject> bottombar;
    std::vector<engine::Ref<engine::ParticleEffect>> _LowerTeethParticle;
    std::vector<engine::Ref<engine::ParticleEffect>> _UperTeethParticle;
    float _fTeethShineDifferenceTime = 0.1f;

    // The reward bar and the studio reward it leads to.
    engine::Ref<engine::Image> rewardProgressionBarFill;
    engine::Ref<engine::Text> rewardBarPercentageText;
    float barReward = 0.0f;
    int isbarRewardfill = 0;
    engine::Ref<engine::GameObject> studioPanel;
    std::vector<engine::Ref<engine::GameObject>> reward;
    std::vector<engine::Ref<engine::GameObject>> studioReward;
    int currentReward = 0;
    int studioRewardopen = 0;

    // --- Shop ---
    // The design shop: its popup and pages, the two design lists and the clinic's chair objects.
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::GameObject> TeethPanel;
    engine::Ref<engine::GameObject> BlingPanel;
    engine::Ref<engine::GameObject> AvatarPanel;
    engine::Ref<engine::GameObject> ChairPanel;
    std::vector<engine::Ref<engine::GameObject>> teethDesignsShop;
    std::vector<engine::Ref<engine::GameObject>> ChairDesignsShop;
    std::vector<engine::Ref<engine::GameObject>> chairopen;
    engine::Ref<engine::GameObject> TeethUnlockButton;
    engine::Ref<engine::GameObject> ChairUnlockButton;
    engine::Ref<engine::GameObject> TeethUnlockDisabledBtn;
    engine::Ref<engine::GameObject> ChairUnlockDisabledBtn;
    engine::Ref<engine::Text> TeethUnlockText;
    engine::Ref<engine::Text> ChairUnlockText;
    int Currnet_Teeth_id = 0;
    int Currnet_chair_id = 0;
    engine::Ref<engine::GameObject> hint_img;
    engine::Ref<engine::GameObject> hint_hand;
    engine::Ref<engine::GameObject> hint_buy_char;
    // The rewarded-video offer (its caption says what the video unlocks) and the popup that scales in and
    // out (its transform is the object's).
    engine::Ref<engine::GameObject> RewardedVideoPopup;
    engine::Ref<engine::Text> rewardedText;
    engine::Ref<engine::GameObject> RewardedPopup;
    float _fPopupAppearDisappearTime = 0.25f;

    // Opens the shop (a second call closes it) with both UNLOCK buttons brought up to date.
    void StoreBtn();
    // The tab buttons.
    void Teeth();
    void Bling();
    void Avatar();
    void Chair();
    // Mark the selected and locked items of each shop list.
    void UpdateShopTeethDesign();
    void UpdateShopChairDesign();
    // The UNLOCK buttons: a coin purchase of a random locked design.
    void BuyTeeth();
    void BuyChair();
    void UnlockTeethButton();
    void UnlockchairButton();
    // Unlock (if needed) and select a design.
    void TeethRewardedComplete(int teethNo);
    void ChairRewardedComplete(int designNo);
    // The coin label shows the wallet.
    void UpdateCoins();
    // A test control of debug builds.
    void Add10000Coins();
    // True while a coin purchase's unlock animation runs.
    bool isUnlockRunning() const;

    // The rewarded-video offer: filled by `enumType`, watched or cancelled.
    void OpenCharacterByRewardedVideo(int value);
    void WatchVideShow();
    void CancelRewardedVideo();
    void OpenVideoPopup();
    void CloseVideoPopup();

    // --- Settings and exit ---
    // The settings popup (children "Overlay" and "popUp") and, per switch, the object shown while it is off.
    engine::Ref<engine::GameObject> SettingsPanel;
    engine::Ref<engine::GameObject> MusicOffBtn;
    engine::Ref<engine::GameObject> SoundOffBtn;
    engine::Ref<engine::GameObject> VibrationOffBtn;
    engine::Ref<engine::GameObject> BellOffBtn;
    // The privacy-policy page, from the content.
    std::string privacyPolicyLink;
    // The exit dialog the exit button found.
    engine::Ref<BackButton> _backButton;

    // Opens or closes the settings popup (either argument toggles it).
    void SettingsBtn(bool open);
    // The switches: each stores its key at once; the music one takes effect at once.
    void MusicOn();
    void MusicOff();
    void SoundOn();
    void SoundOff();
    void VibrationOn();
    void VibrationOff();
    void BellOn();
    void BellOff();
    // The exit button: opens the exit dialog.
    void exitbtn();
    void privacyPolicy();
    void OpenCrossPromotion();

    // Places the task bar for the level's tasks, in their order.
    void TeethTaskUIPlacement(const std::vector<GamePlays>& tasks);

    // --- Level screens: pause, the level-end panels and the three ways out of a level ---
    void PauseBtn();
    void resumebutton();
    void HomeButton();
    // The back key during a level: opens the pause panel, or resumes when it is open.
    void BackKeyInLevel();
    bool isPausePanelOpen() const;
    void Next();
    void Restart();

    // --- Rewards ---
    void daliyRewardClaim();
    void coins2xReward();
    void coins3xReward();
    void isreawardedAds(bool value);
    void ShowRewardedAd();
    void RewardedVideoComplete();
    void Watch100CoinsReward();
    void no_thanks();
    void ShowVideoNotAvailablePopup();
    void CloseVideoNotAvailablePopup();
    void ADsakdj();
    void ClaimReward(int unused);
    void studioClose();
    // The coin label's count-up after a level-end payment.
    void CountUpCoins();

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    // Start-up and the loading sequence.
    void defineStartupMessages();
    void toggleFadePanel();
    void updateLoadingBar();
    engine::Sequence waitforSplash();
    engine::Sequence startingShahkaa();
    engine::Sequence loadingGame();
    engine::Sequence realTimeWait(float waitTime, std::function<void()> callback);
    void showNewTool();
    // The reward bar and the studio reward, as far as the start-up and the level start touch them.
    void readRewardBar();
    void updateRewardBar();
    void resetFullRewardBar();
    engine::Sequence studioRewardOpen();
    void showStudioDecorations();
    // Button and event handlers that authored objects call by name.
    void RegisterLevelEndMessages();
    void RegisterShopMessages();
    // The coin purchases' unlock animations; what they show was drawn and stored when the purchase was paid.
    engine::Sequence UnlockTeeth();
    engine::Sequence UnlockChair();
    shop::PaidUnlock teethUnlock_;
    shop::PaidUnlock chairUnlock_;
    engine::Sequence loadingMenuComplete();
    engine::Sequence loadingMenuFail();
    engine::Sequence loadNextLevel();
    engine::Sequence RestartLevel();
    engine::Sequence teethShashka();
    engine::Sequence dealytoopen();
    engine::Sequence openThankbutton();
    // A level-end payment: the wallet becomes what it held before this level's end paid anything, plus
    // `payment`. Returns the new wallet.
    int payLevelEnd(int payment);
    int rewardWithBonus() const;
    // What this level's end has put in the wallet so far (the completion's reward, then the payment that
    // replaced it).
    int levelEndPaid_ = 0;
    bool countingUp_ = false;

    float value_load = 0.0f;
    bool btnPressedOnce = false;
    float currentTime = 0.0f;
    float claimCoins = 0.0f;
};
