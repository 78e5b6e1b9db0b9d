// AssignTeethRef: the deal of teeth positions, its refusals, and the authoring command around it.
#include "content/AssignTeethRef.h"
#include "content/CatalogueCommands.h"
#include "content/CatalogueJson.h"
#include "content/CatalogueLimits.h"
#include "content/CatalogueValidation.h"

#include "support/CatalogueTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using LevelPlan = std::vector<std::pair<GPType, int>>; // kind and tooth count of each task

// Builds a catalogue whose only made-up part is its levels: the rewards, prices, patients and
// materials come from the valid fixture, so a level fault seen in these tests comes from the plan.
// The fixture is parsed once and copied on each call, which lets a test change its copy without
// touching the next one. Dereferencing the parse result relies on the fixture being valid.
LevelManager catalogueWith(const std::vector<LevelPlan>& plans) {
    static const LevelManager base = *ParseCatalogue(catalogue_test::validCatalogue().dump()).catalogue;
    LevelManager catalogue = base;
    catalogue._LevelsData._Levels.clear();
    for (const auto& plan : plans) {
        Levels level;
        for (const auto& [kind, count] : plan) {
            GamePlays task;
            task.type = kind;
            // Only the number of teeth is set here; the positions keep their default until
            // AssignTeethRef deals them.
            task._teeths.resize(static_cast<std::size_t>(count));
            level._gamePlays.push_back(task);
        }
        catalogue._LevelsData._Levels.push_back(level);
    }
    return catalogue;
}

std::vector<int> positionsOf(const GamePlays& task) {
    std::vector<int> positions;
    for (const auto& tooth : task._teeths) positions.push_back(tooth.teethPosition);
    return positions;
}

// Asks the shared limit list rather than repeating its numbers, so the test follows the list if
// the shaped models change.
bool isShapePosition(int p) {
    return std::find(kShapeTeethPositions.begin(), kShapeTeethPositions.end(), p) !=
           kShapeTeethPositions.end();
}

// Repeats the deal for 200 seeds, because one lucky draw could hide a duplicate or a Shape tooth
// on a plain position. Dirt and Shape are checked for duplicates separately and not against each
// other, since a Shape tooth may land on a tooth that Dirt already has.
TEST(AssignTeethRef, DirtAndShapeLevelGetsDistinctPositionsAndShapeOnlyOnShapedTeeth) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        LevelManager catalogue = catalogueWith({{{GPType::Dirt, 3}, {GPType::Shape, 2}}});
        engine::Random random(seed);
        // ASSERT rather than EXPECT: after a refusal the positions below would be undealt and each
        // later check would fail for the same reason.
        ASSERT_TRUE(AssignTeethRef(catalogue, random).ok());
        const auto& tasks = catalogue._LevelsData._Levels[0]._gamePlays;
        const auto dirt = positionsOf(tasks[0]), shape = positionsOf(tasks[1]);
        EXPECT_EQ(std::set<int>(dirt.begin(), dirt.end()).size(), 3u) << "seed " << seed;
        EXPECT_EQ(std::set<int>(shape.begin(), shape.end()).size(), 2u) << "seed " << seed;
        for (int p : dirt) EXPECT_TRUE(p >= 0 && p < kMouthTeethCount) << "seed " << seed;
        for (int p : shape) EXPECT_TRUE(isShapePosition(p)) << "seed " << seed << ", position " << p;
        // The rules the loader enforces are what the deal guarantees.
        EXPECT_TRUE(ValidateCatalogue(catalogue).empty()) << "seed " << seed;
    }
}

// Checks both directions of the link between the pools. The counts are chosen to fit for any seed:
// Dirt takes 4 of 12 positions, Shape removes at most 2 more, and the 6 that remain are exactly
// what Fill needs. If Shape lands on a Dirt tooth, more than 6 remain.
TEST(AssignTeethRef, ShapeDrawsShrinkTheGeneralPoolButOtherDrawsLeaveTheShapePool) {
    bool shapeSharedAnEarlierTooth = false;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        // Dirt before Shape may share a tooth; Fill after Shape never may.
        LevelManager catalogue = catalogueWith({{{GPType::Dirt, 4}, {GPType::Shape, 2}, {GPType::Fill, 6}}});
        engine::Random random(seed);
        ASSERT_TRUE(AssignTeethRef(catalogue, random).ok());
        const auto& tasks = catalogue._LevelsData._Levels[0]._gamePlays;
        const auto dirt = positionsOf(tasks[0]), shape = positionsOf(tasks[1]), fill = positionsOf(tasks[2]);
        for (int p : shape) {
            EXPECT_EQ(std::count(fill.begin(), fill.end(), p), 0) << "seed " << seed;
            // Sharing depends on the draw, so a single seed proves nothing; the flag collects it
            // over all seeds.
            if (std::count(dirt.begin(), dirt.end(), p)) shapeSharedAnEarlierTooth = true;
        }
    }
    // If Dirt draws also emptied the Shape pool, no seed could produce a shared tooth and this
    // would fail.
    EXPECT_TRUE(shapeSharedAnEarlierTooth);
}

TEST(AssignTeethRef, SameSeedSameDealAndTheSeedMatters) {
    const std::vector<LevelPlan> plans = {{{GPType::Dirt, 3}, {GPType::Shape, 2}}, {{GPType::Color, 4}}};
    // Returns the whole catalogue as text, so two deals compare equal only if every written field
    // agrees. The random source is created anew on each call, which makes the seed the only input
    // that differs. EXPECT is used because a failing ASSERT returns without a value, which a
    // function returning a string cannot do.
    const auto deal = [&](std::uint64_t seed) {
        LevelManager catalogue = catalogueWith(plans);
        engine::Random random(seed);
        EXPECT_TRUE(AssignTeethRef(catalogue, random).ok());
        return SaveCatalogueJson(catalogue);
    };
    EXPECT_EQ(deal(7), deal(7));
    std::set<std::string> deals;
    for (std::uint64_t seed = 0; seed < 10; ++seed) deals.insert(deal(seed));
    // Asks for more than one distinct result, not ten, because two seeds may happen to deal the
    // same positions.
    EXPECT_GT(deals.size(), 1u);
}

TEST(AssignTeethRef, EveryLevelStartsWithFullPools) {
    // Twelve teeth in each of two levels only fit if the second level's pool is fresh.
    LevelManager catalogue = catalogueWith({{{GPType::Dirt, 12}}, {{GPType::Fill, 8}, {GPType::Color, 4}}});
    engine::Random random(3);
    ASSERT_TRUE(AssignTeethRef(catalogue, random).ok());
    for (const auto& level : catalogue._LevelsData._Levels) {
        std::set<int> used;
        for (const auto& task : level._gamePlays)
            for (int p : positionsOf(task)) used.insert(p);
        // Twelve distinct values from twelve teeth means no position repeats, within a task or
        // between the tasks of the level. For the second level that is 8 Fill plus 4 Color teeth.
        EXPECT_EQ(used.size(), 12u);
    }
}

TEST(AssignTeethRef, WritesOneLogLinePerDraw) {
    LevelManager catalogue = catalogueWith({{{GPType::Dirt, 3}, {GPType::Shape, 2}}, {{GPType::Braces, 2}}});
    engine::LogCapture log;
    engine::Random random(1);
    ASSERT_TRUE(AssignTeethRef(catalogue, random).ok());
    // One line per tooth: 3 Dirt, 2 Shape and 2 Braces make 7.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 7);
    // Both indices in the message count from zero, so this is the second Shape tooth of the second
    // task.
    EXPECT_TRUE(log.contains("AssignTeethRef: level 0 _gamePlays[1]._teeths[1] (Shape) drew entry"));
    EXPECT_EQ(log.errorCount(), 0);
}

// One level that cannot be served. The name becomes part of the test's name, so it must be unique
// in the table and hold only letters, digits or underscores; the phrase must occur somewhere in
// the error.
struct RefusedLevel {
    const char* name;
    LevelPlan plan;
    const char* phrase;
};

class AssignTeethRefRefusal : public testing::TestWithParam<RefusedLevel> {};

TEST_P(AssignTeethRefRefusal, NamesTheLevelAndLeavesTheCatalogueUnchanged) {
    // The refused level sits between two that could be served.
    LevelManager catalogue = catalogueWith({{{GPType::Dirt, 2}}, GetParam().plan, {{GPType::Fill, 1}}});
    // Recognisable positions instead of the default ones, so a deal written into this level before
    // the refusal of the next one would show in the comparison with the saved text.
    catalogue._LevelsData._Levels[0]._gamePlays[0]._teeths = {{9}, {4}};
    const std::string before = SaveCatalogueJson(catalogue);
    engine::LogCapture log;
    engine::Random random(5);
    const AssignTeethRefResult result = AssignTeethRef(catalogue, random);
    ASSERT_EQ(result.errors.size(), 1u);
    // The path counts levels from zero while the name in brackets counts from one, so index 1 is
    // LEVEL 2.
    EXPECT_TRUE(result.errors[0].starts_with(
        "_LevelsData._Levels[1]: AssignTeethRef cannot serve this level (LEVEL 2)"))
        << result.errors[0];
    EXPECT_NE(result.errors[0].find(GetParam().phrase), std::string::npos) << result.errors[0];
    // One refused level blocks the whole catalogue: the servable levels on either side must not be
    // dealt either.
    EXPECT_EQ(SaveCatalogueJson(catalogue), before);
    EXPECT_EQ(log.errorCount(), 1);
}

// Each phrase names the first tooth that no longer fits, counted through the whole level and not
// per task. With Shape 3 and 2, the four shaped positions run out at the second tooth of task 1;
// with Dirt 7 and Color 6, the thirteenth tooth is index 5 of task 1.
const RefusedLevel kRefusedLevels[] = {
    {"FiveShapeTeeth",
     {{GPType::Shape, 3}, {GPType::Shape, 2}},
     "_gamePlays[1]._teeths[1] is the level's 5th Shape tooth"},
    {"ThirteenTeeth",
     {{GPType::Dirt, 7}, {GPType::Color, 6}},
     "_gamePlays[1]._teeths[5] is the level's 13th non-Shape"},
    // Four Shape draws take 0, 5, 6 and 11 out of the general pool, leaving 8 positions.
    {"ShapeTeethTakeTheirPositionsFirst",
     {{GPType::Shape, 4}, {GPType::Dirt, 9}},
     "_gamePlays[1]._teeths[8] is the level's 9th non-Shape tooth"},
};

INSTANTIATE_TEST_SUITE_P(AssignTeethRef, AssignTeethRefRefusal, testing::ValuesIn(kRefusedLevels),
                         [](const auto& row) { return std::string(row.param.name); });

// Checking goes on after a refusal, so an author sees all refused levels in one run, in level
// order. Five Shape teeth exceed the four shaped positions and 13 Bling teeth exceed the mouth;
// the level between them is not mentioned.
TEST(AssignTeethRef, ReportsEveryRefusedLevel) {
    LevelManager catalogue =
        catalogueWith({{{GPType::Shape, 5}}, {{GPType::Dirt, 1}}, {{GPType::Bling, 13}}});
    engine::Random random(0);
    const AssignTeethRefResult result = AssignTeethRef(catalogue, random);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_TRUE(result.errors[0].starts_with("_LevelsData._Levels[0]: "));
    EXPECT_TRUE(result.errors[1].starts_with("_LevelsData._Levels[2]: "));
}

// The authoring command and the content check work on files.

std::string fixtureFileText(const std::vector<LevelPlan>& plans) {
    return SaveCatalogueJson(catalogueWith(plans));
}

TEST(AssignTeethRefCommand, RewritesTheFileWithDealtPositions) {
    // Every tooth starts on 0: invalid until dealt.
    catalogue_test::ScratchFile file("levels.json",
                                     fixtureFileText({{{GPType::Dirt, 3}, {GPType::Shape, 2}}}));
    // Proves the starting file is refused by the loader, so the successful load further down is
    // owed to the command.
    ASSERT_FALSE(LoadCatalogue(file.path()).ok());
    std::ostringstream err;
    EXPECT_EQ(RunAssignTeethRefCommand(file.path(), 11, err), kCommandOk) << err.str();
    EXPECT_NE(err.str().find("teeth positions dealt with seed 11 to 1 level"), std::string::npos)
        << err.str();
    const CatalogueLoadResult loaded = LoadCatalogue(file.path());
    ASSERT_TRUE(loaded.ok()) << loaded.errors[0];
    EXPECT_EQ(file.filesInDirectory(), 1u); // no temporary file left behind

    // Dealing again with the same seed gives the same bytes.
    const std::string first = file.read();
    // The second run starts from dealt positions instead of zeros, so equal bytes also show that
    // the old positions have no influence on the new deal.
    EXPECT_EQ(RunAssignTeethRefCommand(file.path(), 11, err), kCommandOk);
    EXPECT_EQ(file.read(), first);
}

TEST(AssignTeethRefCommand, RefusedLevelLeavesTheFileByteIdentical) {
    // Hand-formatted text, so any rewrite would show.
    nlohmann::json document =
        nlohmann::json::parse(fixtureFileText({{{GPType::Dirt, 2}}, {{GPType::Shape, 5}}}));
    // The odd indent and the extra blank line at the end are part of what must survive.
    const std::string original = document.dump(3) + "\n\n";
    catalogue_test::ScratchFile file("levels.json", original);
    std::ostringstream err;
    // The first level could be served, yet the file is written entirely or not at all.
    EXPECT_EQ(RunAssignTeethRefCommand(file.path(), 1, err), kCommandFailed);
    EXPECT_EQ(file.read(), original);
    EXPECT_EQ(file.filesInDirectory(), 1u);
    EXPECT_NE(err.str().find(file.path() + ": _LevelsData._Levels[1]: AssignTeethRef cannot serve"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("1 level refused; unchanged"), std::string::npos) << err.str();
}

TEST(AssignTeethRefCommand, UnreadableFileIsLeftAlone) {
    // The text stops after a comma, so parsing fails before there is a catalogue to deal.
    const std::string broken = "{\"gameTitle\": \"x\",";
    catalogue_test::ScratchFile file("levels.json", broken);
    std::ostringstream err;
    EXPECT_EQ(RunAssignTeethRefCommand(file.path(), 1, err), kCommandFailed);
    EXPECT_EQ(file.read(), broken);
    EXPECT_NE(err.str().find("malformed JSON"), std::string::npos) << err.str();

    catalogue_test::ScratchFile missing("absent.json");
    EXPECT_EQ(RunAssignTeethRefCommand(missing.path(), 1, err), kCommandFailed);
    // A failed run must not create the file it was asked to change.
    EXPECT_FALSE(std::filesystem::exists(missing.path()));
}

TEST(AssignTeethRefCommand, WritesButWarnsAboutFaultsThePositionsDoNotFix) {
    LevelManager catalogue = catalogueWith({{{GPType::Dirt, 2}}});
    // A fault that dealing cannot cure. The command still succeeds and writes, and reports what
    // remains as a warning, so unrelated errors do not block the dealing of teeth.
    catalogue._RewardData.dirtReward = -3;
    catalogue_test::ScratchFile file("levels.json", SaveCatalogueJson(catalogue));
    std::ostringstream err;
    EXPECT_EQ(RunAssignTeethRefCommand(file.path(), 2, err), kCommandOk);
    EXPECT_NE(err.str().find(file.path() + ": warning: _RewardData.dirtReward: a reward cannot be negative"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("1 other fault remains"), std::string::npos) << err.str();
}

TEST(CheckContentFile, ValidFileExitsZeroWithASummary) {
    catalogue_test::ScratchFile file("levels.json", catalogue_test::validCatalogue().dump(2));
    std::ostringstream err;
    EXPECT_EQ(CheckContentFile(file.path(), err), 0);
    // Compares the full output, so an extra line or a changed count fails too.
    EXPECT_EQ(err.str(), file.path() + ": ok, 2 levels, 4 tasks, 18 patients\n");
}

TEST(CheckContentFile, InvalidFileListsEachFaultThenASummary) {
    nlohmann::json document = catalogue_test::validCatalogue();
    // Task 1 of the first level is a Shape task and 3 is not a shaped position; the emptied price
    // list adds a second fault in another record.
    document["_LevelsData"]["_Levels"][0]["_gamePlays"][1]["_teeths"][0]["teethPosition"] = 3;
    document["_EconomyData"]["teethPrices"] = nlohmann::json::array();
    catalogue_test::ScratchFile file("levels.json", document.dump(2));
    std::ostringstream err;
    EXPECT_EQ(CheckContentFile(file.path(), err), 2);
    std::vector<std::string> lines;
    std::istringstream text(err.str());
    // The newline that ends the output does not produce an empty last entry, so the count below is
    // two faults plus the summary.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << err.str();
    EXPECT_EQ(lines[0], file.path() +
                            ": _LevelsData._Levels[0]._gamePlays[1]._teeths[0].teethPosition: a Shape "
                            "tooth must be on position 0, 5, 6 or 11, not 3");
    EXPECT_TRUE(lines[1].starts_with(file.path() + ": _EconomyData.teethPrices: needs at least 8"));
    EXPECT_EQ(lines[2], file.path() + ": 2 faults; the catalogue is not valid");
}

TEST(CheckContentFile, MissingFileExitsTwo) {
    std::ostringstream err;
    // The same exit status as for an invalid catalogue; the text "(file)" stands where a JSON path
    // would otherwise be.
    EXPECT_EQ(CheckContentFile("/nonexistent/levels.json", err), 2);
    EXPECT_NE(err.str().find("/nonexistent/levels.json: (file): cannot open the file for reading"),
              std::string::npos)
        << err.str();
}

} // namespace
