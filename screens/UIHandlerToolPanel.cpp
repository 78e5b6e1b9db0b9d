// The tool panels of the screen controller: the all-tools popup and the new-tool announcement.
#include "engine/tween/ValueTween.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"

void UIHandler::ShowAllTools() {
    if (click) click->Play();
    engine::GameObject* panel = _goAllToolPanel.get();
    if (!panel) return;
    panel->setActive(true);
    panel->transform().setLocalScale(glm::vec3(0.0f));
    engine::Tween::Kill(*panel);
    engine::Tween::Scale(*panel, 1.0f, _fPanelPopupTime).SetEase(engine::EaseType::InOutBack).SetRealTime();
    // The entries compare their first level with the level number the player sees.
    const GameManager* gm = GameManager::instance.get();
    const int shownLevel = (gm ? gm->currentLevel : 0) + 1;
    for (const auto& entry : _toolIDs)
        if (entry) entry->CheckAndSet(shownLevel);
}

void UIHandler::CloseALLToolsPanel() {
    if (click) click->Play();
    engine::GameObject* panel = _goAllToolPanel.get();
    if (!panel) return;
    engine::Tween::Kill(*panel);
    engine::Tween::Scale(*panel, 0.0f, _fPanelPopupTime).SetEase(engine::EaseType::InOutBack).SetRealTime();
    WaitForSecondsAndExecuteRealTime(_fPanelPopupTime, [panel = _goAllToolPanel] {
        if (panel) panel->setActive(false);
    });
}

void UIHandler::NewToolClosed() {
    if (click) click->Play();
    camera_Tool->setActive(false);
    isNewtool = false;
    mycanvas->setRenderMode(engine::CanvasRenderMode::Overlay);
    newTool_panel->setActive(false);
}
