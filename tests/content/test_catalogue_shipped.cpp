// The catalogue the game ships: valid, stable on rewrite, and shaped for a new player.
#include "content/CatalogueJson.h"
#include "content/CatalogueLimits.h"

#include "support/CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

const std::string kShippedPath = std::string(SMILE_SOURCE_DIR) + "/assets/levels.json";

// Loads the shipped catalogue once for the whole suite. The tests share that one object, so they
// must only read it.
class ShippedCatalogue : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        auto result = LoadCatalogue(kShippedPath);
        // Reports each loader fault as its own failure; the pointer then stays null and SetUp
        // stops the tests.
        for (const auto& line : result.errors) ADD_FAILURE() << kShippedPath << ": " << line;
        if (result.catalogue) catalogue_ = new LevelManager(std::move(*result.catalogue));
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        // Cleared so that no pointer to the deleted object survives into another run of the suite
        // in the same process.
        catalogue_ = nullptr;
    }
    // A fatal failure here makes the framework skip the test body, which would otherwise
    // dereference null.
    void SetUp() override { ASSERT_NE(catalogue_, nullptr) << "the shipped catalogue does not load"; }

    static const std::vector<Levels>& levels() { return catalogue_->_LevelsData._Levels; }

    // Coins for finishing a level: teeth times the reward of the task's kind, summed over its
    // tasks. At 5 coins per Dirt tooth, a level with 3 Dirt and 2 Bling teeth gives 15 + 2 = 17.
    static int levelReward(const Levels& level) {
        const RewardData& r = catalogue_->_RewardData;
        int coins = 0;
        for (const auto& task : level._gamePlays) {
            const int teeth = static_cast<int>(task._teeths.size());
            switch (task.type) {
            case GPType::Braces: coins += teeth * r.bracesReward; break;
            case GPType::Change: coins += teeth * r.changeReward; break;
            case GPType::Color: coins += teeth * r.colorReward; break;
            case GPType::Dirt: coins += teeth * r.dirtReward; break;
            case GPType::Fill: coins += teeth * r.fillReward; break;
            case GPType::Shape: coins += teeth * r.shapeReward; break;
            // Bling has no case of its own and counts one coin per tooth.
            default: coins += teeth; break;
            }
        }
        return coins;
    }

    static LevelManager* catalogue_;
};

LevelManager* ShippedCatalogue::catalogue_ = nullptr;

TEST_F(ShippedCatalogue, RewritesToTheSameBytes) {
    // Even a change in spacing alone fails, so the file has to stay in the form the writer
    // produces.
    EXPECT_EQ(SaveCatalogueJson(*catalogue_), catalogue_test::readText(kShippedPath));
}

TEST_F(ShippedCatalogue, StartsEasyAndBringsInEveryKindByLevelTen) {
    // Must come first and be fatal, because the code below indexes the first ten levels.
    ASSERT_GE(levels().size(), 20u);
    const auto& first = levels()[0]._gamePlays;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].type, GPType::Dirt);
    EXPECT_GE(first[0]._teeths.size(), 2u);
    EXPECT_LE(first[0]._teeths.size(), 3u);

    std::set<GPType> kinds;
    for (std::size_t i = 0; i < 10; ++i)
        for (const auto& task : levels()[i]._gamePlays) kinds.insert(task.type);
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kGPTypeCount));
}

TEST_F(ShippedCatalogue, FirstShopItemsAreAffordableWithinThreeLevels) {
    int coins = 0;
    for (std::size_t i = 0; i < 3; ++i) coins += levelReward(levels()[i]);
    // Each price is compared with the full sum, so the player can afford either item, not
    // necessarily both.
    EXPECT_GE(coins, catalogue_->_EconomyData.teethPrices[0]);
    EXPECT_GE(coins, catalogue_->_EconomyData.ChairPrices[0]);
    EXPECT_EQ(catalogue_->_EconomyData.CharacterPrice[0], 0);
}

TEST_F(ShippedCatalogue, NoShapeToothSharesAToothWithAnotherTaskOfItsLevel) {
    // Allowed by the rules, but the shaped model and another task's tooth would overlap on screen.
    for (std::size_t i = 0; i < levels().size(); ++i) {
        std::set<int> shape, other;
        for (const auto& task : levels()[i]._gamePlays)
            for (const auto& tooth : task._teeths)
                (task.type == GPType::Shape ? shape : other).insert(tooth.teethPosition);
        // Compares Shape teeth with the other kinds only; duplicates among the others are the
        // validator's business.
        for (int p : shape) EXPECT_EQ(other.count(p), 0u) << "level index " << i << ", tooth " << p;
    }
}

TEST_F(ShippedCatalogue, EveryFaceTypeIsWornBySomePatient) {
    std::set<FaceType> worn;
    for (const auto& patient : catalogue_->_CharacterData._characters) worn.insert(patient.type);
    EXPECT_EQ(worn.size(), static_cast<std::size_t>(kFaceTypeCount));
}

} // namespace
