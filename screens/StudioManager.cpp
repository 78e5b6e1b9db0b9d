// The studio panel's items and the studio level they show.
#include "screens/StudioManager.h"

#include <algorithm>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/SaturatingMath.h"

// Counts the studio level up and shows the one item that stands for it. The mySEtvalues message
// advances and saves the level, and rewardOpen shows the item for currentReward, so it has to come
// second to show the new level.
void ShowStudioLevelItem(const std::vector<engine::Ref<engine::GameObject>>& items, int level) {
    for (const auto& item : items)
        if (item) item->setActive(false);
    if (level <= 0 || items.empty()) return;
    // With 3 items, level 2 gives index 1, and level 5 is capped to 3, giving index 2.
    const std::size_t index = std::min(static_cast<std::size_t>(level), items.size()) - 1;
    if (items[index]) items[index]->setActive(true);
}

void StudioManager::onCreate() {
    DefineMessage("mySEtvalues", [this] { mySEtvalues(); });
    DefineMessage("rewardOpen", [this] { rewardOpen(); });
}

void StudioManager::mySEtvalues() {
    // Saturating, so the count stays at the int maximum instead of overflowing.
    myreward = engine::SaturatingAdd(myreward, 1);
    studioReward = myreward;
    engine::SaveStore& store = SavedProgress::store();
    store.SetInt(SaveKeys::studioReward, studioReward);
    currentReward = store.GetInt(SaveKeys::studioReward);
    myreward = currentReward;
}

void StudioManager::rewardOpen() { ShowStudioLevelItem(reward, currentReward); }

void StudioManager::remapReferences(const engine::CloneMap& map) {
    for (auto& item : reward) item = map.remap(item);
}
