// Developer keys of the game scene: P taps the play button (the loading sequence into the saved level) once
// the menu is up; N (debug builds) finishes the running task's next tooth.
#pragma once

#include "engine/scene/Behaviour.h"

class GameManager;
class UIHandler;

class DevShortcuts : public engine::Cloneable<DevShortcuts, engine::Behaviour> {
  public:
    // Set by --play: the next game scene taps play as soon as its menu is up.
    static inline bool playOnLoad = false;

    // The level at once, without the loading screen (tests and benchmarks): what the play button's loading
    // sequence runs at its start (play view, task teeth, task bar) and the view it ends in.
    static void StartLevel();
    // The close-up camera and the in-level screen in place of the clinic and its menu.
    static void ShowPlayView(GameManager& gm, UIHandler& ui);
    // Reports the running task's next unfinished tooth, as its tool would; false when there is none to
    // report.
    static bool FinishNextTooth();

  protected:
    void onCreate() override;
    void onUpdate() override;

  private:
    void levelEnded();
    bool levelStarted = false;
    bool levelOver = false;
};
