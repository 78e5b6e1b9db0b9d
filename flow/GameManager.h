// The level-flow controller of the game scene: its authored references to the clinic, the mouth, the tools
// and the screens, and the state the level keeps.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "content/LevelManager.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AnimatorStateMachine;
}
class CharacterManager;
class RenderTeethRef;

// The phase of the level; recorded, never branched on.
enum GameState : int { Menu = 0, GamePlay = 1, Complete = 2, Fail = 3 };

class GameManager : public engine::Cloneable<GameManager, engine::Behaviour> {
  public:
    // The level catalogue; it outlives every scene.
    const LevelManager* levelManager = nullptr;

    // The clinic's patients; the parent of its object carries the walk-in position tween.
    engine::Ref<CharacterManager> characterManager;

    // The mouth: tools by GPType (inactive until their task), numbered teeth, paint areas.
    std::array<engine::Ref<engine::GameObject>, kGPTypeCount> tools;
    std::vector<engine::Ref<engine::GameObject>> teethPositions;
    engine::Ref<RenderTeethRef> renderTeethRef;
    engine::Ref<engine::GameObject> toolParent;

    // The close-up patient: face and lips renderers and the decorations, inactive at scene start.
    engine::Ref<engine::MeshRenderer> face;
    engine::Ref<engine::MeshRenderer> lips;
    engine::Ref<engine::GameObject> Moustache;
    engine::Ref<engine::GameObject> BigBeard;
    engine::Ref<engine::GameObject> BlueMoustache;
    engine::Ref<engine::GameObject> GreyBeard;
    engine::Ref<engine::GameObject> ChinSpot;
    engine::Ref<engine::GameObject> brownMoustache;

    // The level being played and its running task.
    int currentLevel = 0;
    int currentGamePlay = 0;
    engine::Ref<engine::GameObject> currentTool;
    int totalGamePlays = 0;
    int teeth = 0;
    int levelReward = 0;
    // Working copies of the reward bar's saved text and fill.
    int isbarReward = 0;
    float isprogressbarReward = 0.0f;

    // What the colour tool paints with on a hit.
    engine::Material colorMAt;

    // The flying coins of the level-complete panel; screen objects, wired when the screens are authored.
    engine::Ref<engine::GameObject> coins;
    engine::Ref<engine::GameObject> _all_coins;
    glm::vec3 coins_pos{1.0f};

    // Clinic and close-up views: cameras and the light of each view.
    engine::Ref<engine::GameObject> ClinicCam;
    engine::Ref<engine::GameObject> GamePlayCam;
    engine::Ref<engine::GameObject> clinicFadeCam;
    engine::Ref<engine::GameObject> menuDirectionalLight;
    engine::Ref<engine::GameObject> gamePlayDirectionalLight;

    // The shop's buy popups for design 1; screen objects, wired when the screens are authored.
    engine::Ref<engine::GameObject> buyTeethpopoup;
    engine::Ref<engine::GameObject> buyChairpopup;

    // Shared across scene loads.
    static inline engine::Ref<GameManager> instance;
    static inline int CurrentSelectedplayer = 0;
    static inline bool isColor_teeth = false;
    static inline bool isBarprogress = true;
    static inline GameState state = Menu;
    // Puts every static above back to its value at program start (the tests start each case so).
    static void ResetStatics();

    // Game events of the level flow.
    static inline engine::Event<> onGamePlayChange;
    static inline engine::Event<> onLevelComplete;
    static inline engine::Event<> onLevelFailed;

    int CurrentCharacter() const { return currentCharacter; }

    // Level set-up: builds the task teeth, dresses the close-up patient, lights the first task's indicators.
    void LevelInit();
    // A tool finished tooth `toothNo` (its teeth position) of the running task. Ignored once the level has
    // ended: a failed level is not completed afterwards, nor a completed one counted on.
    void ToothCompletion(int toothNo);
    // Starts the task change, "nextGame".
    void NextGamePlay();
    // A tool's full pain meter ends the level (once; not after it was completed).
    void LevelFailed();
    // Whether the level was completed or failed; it has one outcome.
    bool LevelEnded() const { return levelEnded; }
    // Whether the level is still played and its running task is of `kind` and treats tooth `toothNo`: a tool
    // may take that tooth now (a later task's tooth waits for its own task).
    bool IsRunningTaskTooth(GPType kind, int toothNo) const;
    // The double payout's coins flying into the wallet.
    void coinsShashkaa();
    // Clinic view to play view and back.
    void GameStart();
    void MenuScreen();
    // The level being played, one of its tasks and how many it has.
    const Levels& level() const;
    const GamePlays& task(int index) const;
    int taskCount() const;
    // The tool holder's animation state machine (its "OnChange" nod), or none.
    engine::AnimatorStateMachine* holderAnimator() const;

    // ---- Clinic selection and debug controls ----
    // The shop's design items: design 0 is free, design 1 sells through its buy popup, 2 and up by video.
    void TeethDesignSelect(int designNo);
    void ChairDesignSelect(int designNo);
    // The clinic's patient arrows; a switch ignores further presses until it has run.
    void NextCharacter();
    void PreviousCharacter();
    void SetCurrentCharacter(int _int);
    engine::Sequence nextChar();
    engine::Sequence prevChar();
    // Test controls.
    void NextLevelOnKey();
    void PreviousLevelOnKey();
    void ResetScene();
    void SetCoinDebug();
    void ResetCoins();
    void asfddskr();
    // Names the arrow handlers that the clinic's arrow buttons call by message; once, at creation.
    void RegisterSelectionMessages();

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    engine::Sequence characterDelayedArrival();
    void Indicate();
    int CalculateLevelScore();
    engine::Sequence nextGame();
    void LevelComplete();
    engine::Sequence waitforCoincreating_withdelay();
    engine::Sequence WaitForSecondsAndExecuteRealTime(float waitTime, std::function<void()> callback);

    GPType kindOf(int index) const { return task(index).type; }
    // The task tooth of kind k on tooth p, or only the tooth's own changes for kinds that need none.
    void buildTaskTooth(GPType k, int p);
    void dressCloseUpPatient();
    // The level-complete panel's timed pieces.
    void bonusCallback();
    void doubleRewardCallback();

    int currentCharacter = 0;
    bool arrowsPressedOnce = false;
    bool levelEnded = false;
    // The half second of a task change, while the finished task's tool is still up.
    bool changingTask = false;
    engine::Ref<engine::GameObject> coins_obj;
};
