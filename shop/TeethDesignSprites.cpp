// The selected tooth design's picture, read once per scene load.
#include "shop/TeethDesignSprites.h"

#include <string>

#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"

// Reads the saved design number, 0 when none is stored, and activates the picture at that index. A
// number out of range or an empty slot is logged and leaves the pictures as authored.
void TeethDesignSprites::onStart() {
    const int n = SavedProgress::store().GetInt(SaveKeys::TeethDesign, 0);
    if (n < 0 || n >= static_cast<int>(designSprites.size()) || !designSprites[static_cast<std::size_t>(n)]) {
        engine::Log::error("TeethDesignSprites: saved tooth design " + std::to_string(n) +
                           " has no picture of the " + std::to_string(designSprites.size()));
        return;
    }
    designSprites[static_cast<std::size_t>(n)]->setActive(true);
}
