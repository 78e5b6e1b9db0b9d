// Developer keys: start the level through the play button, finish teeth without the tools.
#include "flow/DevShortcuts.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"

void DevShortcuts::StartLevel() {
    GameManager& gm = *GameManager::instance;
    gm.GameStart();
    gm.LevelInit();
    UIHandler::instance->TeethTaskUIPlacement(gm.level()._gamePlays);
    ShowPlayView(gm, *UIHandler::instance);
}

void DevShortcuts::ShowPlayView(GameManager& gm, UIHandler& ui) {
    // What the loading screen ends with, at once: without it the player would treat teeth they cannot see.
    for (auto* off : {&gm.ClinicCam, &gm.clinicFadeCam, &ui.MainScreenPanel})
        if (*off) (*off)->setActive(false);
    for (auto* on : {&gm.GamePlayCam, &ui.gamePlayPanel, &ui.pausebutton})
        if (*on) (*on)->setActive(true);
}

bool DevShortcuts::FinishNextTooth() {
    GameManager* gm = GameManager::instance.get();
    // While the task change waits, the finished task is still the running one: nothing left to report.
    if (!gm || !gm->currentTool || GameManager::state != GamePlay || gm->IsRunning("nextGame")) return false;
    const GamePlays& running = gm->task(gm->currentGamePlay);
    if (gm->teeth >= std::ssize(running._teeths)) return false;
    gm->ToothCompletion(running._teeths[gm->teeth].teethPosition);
    return true;
}

void DevShortcuts::onCreate() {
    ListenWhileActive(GameManager::onLevelComplete, &DevShortcuts::levelEnded);
    ListenWhileActive(GameManager::onLevelFailed, &DevShortcuts::levelEnded);
}

void DevShortcuts::onUpdate() {
    // As a player would: only once the clinic with its play button has come in.
    UIHandler* ui = UIHandler::instance.get();
    const bool menuUp = ui && ui->clinic && ui->clinic->activeInHierarchy();
    // Letters typed into a name are not shortcuts.
    const bool typing = engine::InputField::focused() != nullptr;
    const bool play = playOnLoad || (!typing && engine::Input::keyDown(engine::Key::P));
    if (play && menuUp && !levelStarted && GameManager::instance) {
        playOnLoad = false;
        levelStarted = true;
        engine::Log::info("DevShortcuts: play tapped from the keyboard");
        ui->TapToStart();
    }
#ifndef NDEBUG
    if (!typing && engine::Input::keyDown(engine::Key::N) && levelStarted && !levelOver) FinishNextTooth();
#endif
}

void DevShortcuts::levelEnded() { levelOver = true; }
