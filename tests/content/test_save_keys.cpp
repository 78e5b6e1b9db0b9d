// The saved-progress keys: their exact spellings are the save file's format, and the numbered keys.
#include "content/SaveKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

TEST(SaveKeys, SpellingsAreTheSavedFormatAndAllDiffer) {
    // Renaming a key silently loses every player's progress under it.
    const std::vector<std::pair<std::string_view, std::string_view>> keys = {
        {SaveKeys::level, "level"},
        {SaveKeys::coins, "coins"},
        {SaveKeys::SelectedPlayer, "SelectedPlayer"},
        {SaveKeys::character, "character"},
        {SaveKeys::CharacterPrefix, "Character_"},
        {SaveKeys::Buy2Character, "Buy2Character"},
        {SaveKeys::TeethDesign, "TeethDesign"},
        {SaveKeys::TeethUnlockPrefix, "TeethUnlock"},
        {SaveKeys::ChairDesign, "ChairDesign"},
        {SaveKeys::ChairUnlockPrefix, "ChairUnlock"},
        {SaveKeys::TeethPrice, "TeethPrice"},
        {SaveKeys::ChairPrice, "ChairPrice"},
        {SaveKeys::RewarProgressText, "RewarProgressText"},
        {SaveKeys::RewarProgressBar, "RewarProgressBar"},
        {SaveKeys::studioReward, "studioReward"},
        {SaveKeys::RewardClaim, "RewardClaim"},
        {SaveKeys::Music, "Music"},
        {SaveKeys::Sound, "Sound"},
        {SaveKeys::Vibration, "Vibration"},
        {SaveKeys::Notification, "Notification"},
        {SaveKeys::username, "username"},
        {SaveKeys::malefemale, "malefemale"},
        {SaveKeys::Screenshot, "Screenshot"},
    };
    std::set<std::string_view> distinct;
    for (const auto& [constant, spelled] : keys) {
        EXPECT_EQ(constant, spelled);
        distinct.insert(constant);
    }
    EXPECT_EQ(distinct.size(), keys.size());
}

TEST(SaveKeys, NumberedKeysAppendDecimalDigitsWithoutSeparator) {
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 3), "TeethUnlock3");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 12), "TeethUnlock12");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::CharacterPrefix, 3), "Character_3");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::ChairUnlockPrefix, 2), "ChairUnlock2");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::ChairUnlockPrefix, 0), "ChairUnlock0");
}
