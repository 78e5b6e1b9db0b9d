// The reward bar and the studio reward, as far as the start-up and the start of a level touch them: the bar
// read at creation, a full bar emptied when a level starts, the studio's decorations shown and its next item
// opened at the studio levels.
#include <cstddef>
#include <string>
#include <vector>

#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/SaturatingMath.h"
#include "flow/GameManager.h"
#include "screens/UIHandler.h"

namespace {

void activateItem(const std::vector<engine::Ref<engine::GameObject>>& items, int index) {
    // The studio level indexes the authored items; a level outside them shows nothing.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    if (const auto& item = items[static_cast<std::size_t>(index)]) item->setActive(true);
}

} // namespace

void UIHandler::readRewardBar() {
    const engine::SaveStore& store = SavedProgress::store();
    // Read within empty and full: an edited or damaged save must not draw an infinite or negative bar.
    isbarRewardfill =
        ReadClampedInt(store, SaveKeys::RewarProgressText, 0, 0, SaveKeys::RewarProgressTextFull);
    barReward =
        ReadClampedFloat(store, SaveKeys::RewarProgressBar, 0.0f, 0.0f, SaveKeys::RewarProgressBarFull);
    if (rewardProgressionBarFill) rewardProgressionBarFill->setFillAmount(barReward);
    if (rewardBarPercentageText) rewardBarPercentageText->setText(std::to_string(isbarRewardfill) + "%");
}

void UIHandler::resetFullRewardBar() {
    if (!rewardProgressionBarFill || rewardProgressionBarFill->fillAmount() < 1.0f) return;
    rewardProgressionBarFill->setFillAmount(0.0f);
    rewardBarPercentageText->setText("0%");
    engine::SaveStore& store = SavedProgress::store();
    {
        // Both halves of the bar reach the file together.
        engine::SaveStore::Batch reset(store);
        store.SetInt(SaveKeys::RewarProgressText, 0);
        store.SetFloat(SaveKeys::RewarProgressBar, 0.0f);
    }
    if (GameManager* gm = GameManager::instance.get()) {
        gm->isbarReward = store.GetInt(SaveKeys::RewarProgressText);
        gm->isprogressbarReward = store.GetFloat(SaveKeys::RewarProgressBar);
    }
    // barReward keeps its value, so the bar fills again after this level and opens the studio.
    isbarRewardfill = store.GetInt(SaveKeys::RewarProgressText);
}

engine::Sequence UIHandler::studioRewardOpen() {
    co_await engine::WaitGame(1.0f);
    engine::SaveStore& store = SavedProgress::store();
    store.SetInt(SaveKeys::studioReward, engine::SaturatingAdd(store.GetInt(SaveKeys::studioReward), 1));
    studioRewardopen = store.GetInt(SaveKeys::studioReward);
    currentReward = store.GetInt(SaveKeys::studioReward);
    for (const auto& item : reward)
        if (item) item->setActive(false);
    activateItem(reward, currentReward - 1);
}

void UIHandler::showStudioDecorations() {
    static const std::vector<int> kShownByLevel[] = {{}, {0}, {0, 1}, {1, 2}, {1, 2, 3}, {1, 3, 4}};
    const int level = SavedProgress::store().GetInt(SaveKeys::studioReward);
    if (level < 1 || level > 5) return;
    for (int item : kShownByLevel[level]) activateItem(studioReward, item);
}
