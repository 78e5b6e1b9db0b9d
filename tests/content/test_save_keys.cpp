// The saved-progress keys: no two of them, plain or numbered, can reach the same stored value, and the
// numbered keys' format.
#include "content/SaveKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/save/SaveStore.h"

namespace {

const std::vector<std::string_view> kPlainKeys = {
    SaveKeys::level,
    SaveKeys::coins,
    SaveKeys::SelectedPlayer,
    SaveKeys::character,
    SaveKeys::Buy2Character,
    SaveKeys::TeethDesign,
    SaveKeys::ChairDesign,
    SaveKeys::TeethPrice,
    SaveKeys::ChairPrice,
    SaveKeys::RewarProgressText,
    SaveKeys::RewarProgressBar,
    SaveKeys::studioReward,
    SaveKeys::RewardClaim,
    SaveKeys::Music,
    SaveKeys::Sound,
    SaveKeys::Vibration,
    SaveKeys::Notification,
    SaveKeys::username,
    SaveKeys::malefemale,
    SaveKeys::Screenshot,
};
const std::vector<std::string_view> kPrefixes = {SaveKeys::CharacterPrefix, SaveKeys::TeethUnlockPrefix,
                                                 SaveKeys::ChairUnlockPrefix};
// Further than any shop list or patient list reaches.
constexpr int kNumbersChecked = 100;

// Every key the game can write, each with where it comes from.
std::vector<std::pair<std::string, std::string>> everyKey() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (std::string_view key : kPlainKeys) keys.emplace_back(key, "plain key");
    for (std::string_view prefix : kPrefixes)
        for (int n = 0; n < kNumbersChecked; ++n)
            keys.emplace_back(SaveKeys::numbered(prefix, n), std::string(prefix) + " + " + std::to_string(n));
    return keys;
}

} // namespace

TEST(SaveKeys, NoTwoKeysPlainOrNumberedShareAName) {
    // Two keys of one name would overwrite each other's progress.
    std::map<std::string, std::string> seen;
    for (const auto& [key, from] : everyKey()) {
        const auto [it, fresh] = seen.emplace(key, from);
        EXPECT_TRUE(fresh) << "\"" << key << "\" is both " << it->second << " and " << from;
    }
}

TEST(SaveKeys, EveryKeyKeepsItsOwnValueInTheStore) {
    const auto keys = everyKey();
    auto store = engine::SaveStore::openInMemory();
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i].first, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i].first), static_cast<int>(i) + 1) << keys[i].second;
}

TEST(SaveKeys, NumberedKeysAppendDecimalDigitsWithoutSeparator) {
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 3), "TeethUnlock3");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::TeethUnlockPrefix, 12), "TeethUnlock12");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::CharacterPrefix, 3), "Character_3");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::ChairUnlockPrefix, 2), "ChairUnlock2");
    EXPECT_EQ(SaveKeys::numbered(SaveKeys::ChairUnlockPrefix, 0), "ChairUnlock0");
}
