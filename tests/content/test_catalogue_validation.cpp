// Broken catalogues, one fault each: the loader must name the JSON path and say what is wrong.
#include "content/CatalogueJson.h"
#include "content/CatalogueValidation.h"

#include "support/CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using nlohmann::json;

namespace {

// Puts each fault on an indented line of its own, for the message of a failed assertion.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "  " + line + "\n";
    return text;
}

// These helpers return references into the document, so assigning to the result edits it in place.
// On a non-const json, operator[] adds a missing key, or fills an array up to a missing index,
// with null instead of failing; the indices must therefore exist in the fixture. A reference is
// only good until the array that holds it grows or is replaced.
json& level(json& root, int i) { return root["_LevelsData"]["_Levels"][i]; }
json& task(json& root, int l, int t) { return level(root, l)["_gamePlays"][t]; }
json& tooth(json& root, int l, int t, int k) { return task(root, l, t)["_teeths"][k]["teethPosition"]; }
json& patient(json& root, int i) { return root["_CharacterData"]["_characters"][i]; }

// One row of the table: an edit to a valid catalogue and the single fault line it must lead to.
// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct BrokenCatalogue {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* path;   // the fault line starts with this path and ": "
    const char* phrase; // and says this
};

// Each row starts from a fresh valid catalogue and may cause one fault only, because the test
// rejects a second line. The rows lean on the fixture's contents: level 0 has a Dirt task on teeth
// 2 and 7 and a Shape task on tooth 5, and level 1 starts with tooth 4. Changing those values in
// the fixture can make a row hit another check or none.
const BrokenCatalogue kBrokenCatalogues[] = {
    // Shape of the file.
    {"RootIsNotAnObject", [](json& j) { j = json::array(); }, "(top level)",
     "expected an object, found an array"},
    {"MissingTitle", [](json& j) { j.erase("gameTitle"); }, "gameTitle", "missing field"},
    {"MissingPrivacyPolicy", [](json& j) { j.erase("privacyPolicyUrl"); }, "privacyPolicyUrl",
     "missing field"},
    {"MissingRecord", [](json& j) { j.erase("_RewardData"); }, "_RewardData", "missing field"},
    {"UnknownRootField", [](json& j) { j["levels"] = 3; }, "levels", "unknown field; the fields here are"},
    {"TypoInField",
     [](json& j) {
         // Renaming the key leaves one field missing and one unknown. The loader must fold the two
         // into a single fault, placed at the misspelt key and suggesting the right one.
         auto& t = task(j, 0, 0)["_teeths"][0];
         t.erase("teethPosition");
         t["teethPositon"] = 2;
     },
     "_LevelsData._Levels[0]._gamePlays[0]._teeths[0].teethPositon", "did you mean \"teethPosition\"?"},
    {"RewardAsString", [](json& j) { j["_RewardData"]["dirtReward"] = "5"; }, "_RewardData.dirtReward",
     "expected an integer, found a string (\"5\")"},
    {"FractionalPosition", [](json& j) { tooth(j, 0, 0, 1) = 2.5; },
     "_LevelsData._Levels[0]._gamePlays[0]._teeths[1].teethPosition",
     "expected a whole number, found the number 2.5"},
    {"HugePrice", [](json& j) { j["_EconomyData"]["teethPrices"][0] = 5000000000LL; },
     "_EconomyData.teethPrices[0]", "the number 5000000000 is out of range"},
    {"LevelsNotAnArray", [](json& j) { j["_LevelsData"]["_Levels"] = json::object(); }, "_LevelsData._Levels",
     "expected an array, found an object"},
    {"MaterialNotAString", [](json& j) { j["_materials"]["materials"][3] = 3; }, "_materials.materials[3]",
     "expected a string, found the number 3"},
    {"UnknownTaskKind", [](json& j) { task(j, 1, 0)["type"] = "Scrub"; },
     "_LevelsData._Levels[1]._gamePlays[0].type",
     "unknown task kind \"Scrub\"; expected Bling, Braces, Change, Color, Dirt, Fill or Shape"},
    {"TaskKindInWrongCase", [](json& j) { task(j, 1, 0)["type"] = "dirt"; },
     "_LevelsData._Levels[1]._gamePlays[0].type", "case-sensitive"},
    {"TaskKindAsNumber", [](json& j) { task(j, 0, 0)["type"] = 4; },
     "_LevelsData._Levels[0]._gamePlays[0].type",
     "expected a task kind name (Bling, Braces, Change, Color, Dirt, Fill or Shape), found the number 4"},
    {"UnknownFaceType", [](json& j) { patient(j, 2)["type"] = "Beard"; },
     "_CharacterData._characters[2].type", "unknown face type \"Beard\""},
    {"FaceTypeAsNumber", [](json& j) { patient(j, 2)["type"] = 1; }, "_CharacterData._characters[2].type",
     "expected a face type name"},

    // Levels, tasks and teeth.
    {"NoLevels", [](json& j) { j["_LevelsData"]["_Levels"] = json::array(); }, "_LevelsData._Levels",
     "at least one level"},
    {"LevelWithoutTasks", [](json& j) { level(j, 1)["_gamePlays"] = json::array(); },
     "_LevelsData._Levels[1]._gamePlays", "a level needs at least one task"},
    {"TaskWithoutTeeth", [](json& j) { task(j, 1, 1)["_teeths"] = json::array(); },
     "_LevelsData._Levels[1]._gamePlays[1]._teeths", "a task needs at least one tooth"},
    {"PositionPastTheMouth", [](json& j) { tooth(j, 1, 0, 0) = 12; },
     "_LevelsData._Levels[1]._gamePlays[0]._teeths[0].teethPosition", "0 to 11, not 12"},
    {"NegativePosition", [](json& j) { tooth(j, 0, 0, 0) = -1; },
     "_LevelsData._Levels[0]._gamePlays[0]._teeths[0].teethPosition", "0 to 11, not -1"},
    {"ShapeOnToothWithoutShapedModel", [](json& j) { tooth(j, 0, 1, 0) = 3; },
     "_LevelsData._Levels[0]._gamePlays[1]._teeths[0].teethPosition",
     "a Shape tooth must be on position 0, 5, 6 or 11, not 3"},
    {"SameToothTwiceInATask", [](json& j) { tooth(j, 0, 0, 1) = 2; },
     "_LevelsData._Levels[0]._gamePlays[0]._teeths[1].teethPosition",
     "tooth 2 is already treated by _gamePlays[0]._teeths[0].teethPosition of this level"},
    {"SameToothInTwoTasksOfALevel", [](json& j) { tooth(j, 1, 1, 1) = 4; },
     "_LevelsData._Levels[1]._gamePlays[1]._teeths[1].teethPosition",
     "tooth 4 is already treated by _gamePlays[0]._teeths[0].teethPosition of this level; non-Shape teeth"},
    {"TwoShapeTasksOnOneTooth",
     [](json& j) {
         // Level 0 already has its Shape task on tooth 5, and this adds a second one there.
         // Position 5 is allowed for Shape, so only the clash is left to report. The level had two
         // tasks, which makes the new one _gamePlays[2] in the expected path.
         json teeth = json::array();
         teeth.push_back({{"teethPosition", 5}});
         level(j, 0)["_gamePlays"].push_back({{"type", "Shape"}, {"_teeths", teeth}});
     },
     "_LevelsData._Levels[0]._gamePlays[2]._teeths[0].teethPosition",
     "Shape teeth of one level must be on distinct"},

    // Rewards and prices.
    {"NegativeReward", [](json& j) { j["_RewardData"]["shapeReward"] = -1; }, "_RewardData.shapeReward",
     "a reward cannot be negative (-1)"},
    {"TooFewToothPrices", [](json& j) { j["_EconomyData"]["teethPrices"].erase(7); },
     "_EconomyData.teethPrices", "needs at least 8 entries (the shop reads indices 0 to 7); found 7"},
    {"TooFewChairPrices", [](json& j) { j["_EconomyData"]["ChairPrices"] = json::array(); },
     "_EconomyData.ChairPrices", "needs at least 8 entries"},
    {"NegativeChairPrice", [](json& j) { j["_EconomyData"]["ChairPrices"][3] = -5; },
     "_EconomyData.ChairPrices[3]", "a price cannot be negative (-5)"},
    {"PatientPriceMissing", [](json& j) { j["_EconomyData"]["CharacterPrice"].erase(17); },
     "_EconomyData.CharacterPrice", "needs exactly 18 entries, one per patient; found 17"},
    // Limits that keep the level reward and the shop's sums far inside int.
    {"RewardBeyondTheLimit", [](json& j) { j["_RewardData"]["fillReward"] = 1 << 30; },
     "_RewardData.fillReward", "a reward per tooth is at most 100000, not 1073741824"},
    {"PriceBeyondTheLimit", [](json& j) { j["_EconomyData"]["CharacterPrice"][2] = 2000000000; },
     "_EconomyData.CharacterPrice[2]", "a price is at most 1000000000, not 2000000000"},
    {"RunawayPriceList",
     [](json& j) {
         // The fixture has 8 tooth prices, so 1000 more make the 1008 in the message. The added
         // price is a valid one, which leaves the length as the only fault.
         for (int i = 0; i < 1000; ++i) j["_EconomyData"]["teethPrices"].push_back(5);
     },
     "_EconomyData.teethPrices", "at most 1000 prices; found 1008"},
    {"MoreTeethThanTheMouthInATask",
     [](json& j) {
         json teeth = json::array();
         // The remainder keeps every position within 0 to 11, so no range fault joins in.
         // Positions do repeat from the thirteenth tooth on, yet the loader must report the count
         // alone and not thousands of repeated teeth.
         for (int i = 0; i < 20000; ++i) teeth.push_back({{"teethPosition", i % 12}});
         task(j, 0, 0)["_teeths"] = teeth;
     },
     "_LevelsData._Levels[0]._gamePlays[0]._teeths",
     "at most 12 teeth in a task (one per tooth of the mouth); found 20000"},
    {"TooManyLevels",
     [](json& j) {
         // Taken as a copy, not a reference: push_back below may move the array's storage, and a
         // reference to level 0 would then dangle. With the fixture's two levels the list ends at
         // 10002.
         const json first = level(j, 0);
         for (int i = 0; i < 10000; ++i) j["_LevelsData"]["_Levels"].push_back(first);
     },
     "_LevelsData._Levels", "at most 10000 levels; found"},

    // Patients, materials and designs.
    {"PatientMissing", [](json& j) { j["_CharacterData"]["_characters"].erase(17); },
     "_CharacterData._characters", "needs exactly 18 patients"},
    {"PatientWithoutFace", [](json& j) { patient(j, 4)["faceMaterial"] = ""; },
     "_CharacterData._characters[4].faceMaterial", "the material name is empty"},
    {"KindMaterialMissing", [](json& j) { j["_materials"]["materials"].erase(6); }, "_materials.materials",
     "needs exactly 7 entries, one per task kind in the order Bling, Braces, Change, Color, Dirt, Fill, "
     "Shape; found 6"},
    {"KindMaterialUnnamed", [](json& j) { j["_materials"]["materials"][4] = ""; }, "_materials.materials[4]",
     "the material name is empty"},
    {"PaintMaterialMissing", [](json& j) { j["_materials"]["dedicatedTeethMaterialPaint"].erase(11); },
     "_materials.dedicatedTeethMaterialPaint", "needs exactly 12 entries, one per tooth position; found 11"},
    {"NoToothDesigns",
     [](json& j) {
         // Both lists are emptied together. Emptying only the designs would also leave the faded
         // list at a different length, which is a fault of its own.
         j["_teethDesigns"]["teethDesigns"] = json::array();
         j["_teethDesignsFaded"]["teethDesignsFaded"] = json::array();
     },
     "_teethDesigns.teethDesigns", "needs at least one tooth design"},
    {"FadedDesignMissing", [](json& j) { j["_teethDesignsFaded"]["teethDesignsFaded"].erase(1); },
     "_teethDesignsFaded.teethDesignsFaded", "needs one faded variant per tooth design: found 1, and"},
    {"ParticleUnnamed", [](json& j) { j["_particles"]["particles"].push_back(""); },
     "_particles.particles[0]", "the particle effect name is empty"},

    // The privacy-policy page goes to the system browser: web pages only.
    {"PrivacyPolicyNotAWebPage", [](json& j) { j["privacyPolicyUrl"] = "javascript:alert(1)"; },
     "privacyPolicyUrl", "must be an http:// or https:// link"},
    {"PrivacyPolicyAFile", [](json& j) { j["privacyPolicyUrl"] = "file:///etc/passwd"; }, "privacyPolicyUrl",
     "must be an http:// or https:// link"},
    {"PrivacyPolicyEmpty", [](json& j) { j["privacyPolicyUrl"] = ""; }, "privacyPolicyUrl",
     "must be an http:// or https:// link"},
};

// Carries no state; it only ties the table's row type to TEST_P, where GetParam() returns the row
// under test.
class BrokenCatalogueTest : public testing::TestWithParam<BrokenCatalogue> {};

// Runs the whole path for one row: edit the valid document, write it out as text, and parse that
// text again. The edit therefore passes through the same reading code as a catalogue on disk would
// after it is opened.
TEST_P(BrokenCatalogueTest, GivesOneFaultNamingThePathAndTheProblem) {
    json document = catalogue_test::validCatalogue();
    GetParam().breakIt(document);
    const CatalogueLoadResult result = ParseCatalogue(document.dump(2));
    // An assertion rather than an expectation, since errors[0] is read below and an empty list has
    // no such element.
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    EXPECT_FALSE(result.catalogue.has_value());
    const std::string& line = result.errors[0];
    // The colon and space close the path. Without them a row expecting _materials.materials would
    // also accept a fault at _materials.materials[3].
    EXPECT_TRUE(line.starts_with(std::string(GetParam().path) + ": ")) << line;
    EXPECT_NE(line.find(GetParam().phrase), std::string::npos) << line;
}

// Names each test after its row instead of its index, so a failure reads as .../MissingTitle and a
// single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(CatalogueValidation, BrokenCatalogueTest, testing::ValuesIn(kBrokenCatalogues),
                         [](const auto& row) { return std::string(row.param.name); });

// The other tests build on this one: a fault in the fixture itself would show up as an extra line
// in every broken row. It samples values from the different records to show that fields land where
// they belong.
TEST(CatalogueValidation, FixtureIsValidAndReadsBackFieldByField) {
    const CatalogueLoadResult result = ParseCatalogue(catalogue_test::validCatalogue().dump());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    const LevelManager& catalogue = *result.catalogue;
    EXPECT_EQ(catalogue.gameTitle, "Fixture");
    EXPECT_EQ(catalogue.privacyPolicyUrl, "https://fixture.example/privacy");
    ASSERT_EQ(catalogue._LevelsData._Levels.size(), 2u);
    const auto& firstLevel = catalogue._LevelsData._Levels[0]._gamePlays;
    ASSERT_EQ(firstLevel.size(), 2u);
    EXPECT_EQ(firstLevel[0].type, GPType::Dirt);
    EXPECT_EQ(firstLevel[1].type, GamePlays::GPType::Shape);
    ASSERT_EQ(firstLevel[0]._teeths.size(), 2u);
    EXPECT_EQ(firstLevel[0]._teeths[1].teethPosition, 7);
    EXPECT_EQ(catalogue._RewardData.dirtReward, 5);
    EXPECT_EQ(catalogue._RewardData.bracesReward, 10);
    EXPECT_EQ(catalogue._EconomyData.ChairPrices[7], 85);
    EXPECT_EQ(catalogue._CharacterData._characters[1].type, FaceType::Moustache);
    EXPECT_EQ(catalogue._CharacterData._characters[1].lipsMaterial, "Lips_2");
    // The list is indexed by the task kind itself, so the order of the materials in the JSON and
    // the values of the kinds must agree.
    EXPECT_EQ(catalogue._materials.materials[GPType::Dirt], "M_Dirt");
    EXPECT_EQ(catalogue._materials.dedicatedTeethMaterialPaint[11], "Paint_11");
    EXPECT_EQ(catalogue._teethDesignsFaded.teethDesignsFaded[1], "Faded_1");
}

// The counterpart of the rows SameToothInTwoTasksOfALevel and TwoShapeTasksOnOneTooth: a clash
// counts between two non-Shape teeth or between two Shape teeth, but not between one of each.
TEST(CatalogueValidation, AShapeToothMayShareAToothWithAnotherKind) {
    json document = catalogue_test::validCatalogue();
    tooth(document, 0, 0, 0) = 5; // Dirt on 5, then Shape on 5: what AssignTeethRef itself can deal
    const CatalogueLoadResult result = ParseCatalogue(document.dump());
    EXPECT_TRUE(result.ok()) << joined(result.errors);
}

// All three edits keep the right JSON types and break only rules about values, in levels, rewards
// and patients. The faults must come out in that order of records.
TEST(CatalogueValidation, CollectsEveryFaultInRecordOrder) {
    json document = catalogue_test::validCatalogue();
    // A Shape tooth may stand on 0, 5, 6 or 11 only, so 3 is within the mouth and still a fault.
    tooth(document, 0, 1, 0) = 3;
    document["_RewardData"]["fillReward"] = -2;
    patient(document, 0)["name"] = "";
    const CatalogueLoadResult result = ParseCatalogue(document.dump());
    ASSERT_EQ(result.errors.size(), 3u) << joined(result.errors);
    EXPECT_TRUE(
        result.errors[0].starts_with("_LevelsData._Levels[0]._gamePlays[1]._teeths[0].teethPosition: "));
    EXPECT_TRUE(result.errors[1].starts_with("_RewardData.fillReward: "));
    EXPECT_TRUE(result.errors[2].starts_with("_CharacterData._characters[0].name: "));
}

// Here the JSON itself has the wrong shape: a boolean for a number, a field left out, and a kind
// name one letter short of Braces. Reading must go on after each of them. Only the number of
// faults is checked, not their order.
TEST(CatalogueValidation, ReportsEveryFaultOfTheFileShapeAtOnce) {
    json document = catalogue_test::validCatalogue();
    document["_RewardData"]["dirtReward"] = true;
    patient(document, 3).erase("lipsMaterial");
    task(document, 1, 1)["type"] = "Brace";
    const CatalogueLoadResult result = ParseCatalogue(document.dump());
    EXPECT_EQ(result.errors.size(), 3u) << joined(result.errors);
}

TEST(CatalogueValidation, MalformedJsonGivesLineAndColumn) {
    std::string text = catalogue_test::validCatalogue().dump(2);
    // Written with the space after the colon, which dump(2) produces and the compact dump() does
    // not. The entry ends in its comma, so its start plus its length minus 1 is the comma's index.
    const std::string entry = "\"dirtReward\": 5,";
    const std::size_t comma = text.find(entry) + entry.size() - 1;
    text.erase(comma, 1);
    // The parser trips over the next key, on the following line.
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(comma), '\n') + 2;
    const CatalogueLoadResult result = ParseCatalogue(text);
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    EXPECT_NE(
        result.errors[0].find("malformed JSON: parse error at line " + std::to_string(line) + ", column"),
        std::string::npos)
        << result.errors[0];
    // The JSON library opens its exception texts with this tag; the loader must strip it from what
    // it reports.
    EXPECT_EQ(result.errors[0].find("[json.exception"), std::string::npos) << result.errors[0];
}

// Numbers the parser cannot hold or read: one fault each, naming where the number stands, never an exception.
TEST(CatalogueValidation, NumbersBeyondADoubleOrMalformedNameTheirPath) {
    struct Case {
        const char* find;    // in the compact text of the valid catalogue
        const char* replace; // what stands there instead
        const char* fault;   // the whole fault line starts with this
    };
    // The edits are made in the text because a json value could not carry them: a double ends near
    // 1.8e308, so 1e400 has no value to store. The message has to repeat the number as written, as
    // with 1E+999. That case puts a new first entry into the price list, hence index 0. In the
    // last case the digits after the decimal point are absent, which JSON does not allow.
    const Case cases[] = {
        {"{\"teethPosition\":7}", "{\"teethPosition\":1e400}",
         "_LevelsData._Levels[0]._gamePlays[0]._teeths[1].teethPosition: the number 1e400 is out of range"},
        {"\"dirtReward\":5", "\"dirtReward\":-1e400",
         "_RewardData.dirtReward: the number -1e400 is out of range"},
        {"\"teethPrices\":[", "\"teethPrices\":[1E+999,",
         "_EconomyData.teethPrices[0]: the number 1E+999 is out"},
        {"\"dirtReward\":5", "\"dirtReward\":5.}",
         "_RewardData.dirtReward: malformed JSON: parse error at line 1"},
    };
    for (const Case& c : cases) {
        std::string text = catalogue_test::validCatalogue().dump();
        const std::size_t at = text.find(c.find);
        // Stops when the fixture no longer contains the text; replace() with npos as its position
        // would throw std::out_of_range.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        const CatalogueLoadResult result = ParseCatalogue(text);
        ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
        EXPECT_TRUE(result.errors[0].starts_with(c.fault)) << result.errors[0];
        EXPECT_FALSE(result.catalogue.has_value());
    }
}

TEST(CatalogueValidation, TruncatedAndEmptyFilesAreMalformed) {
    const std::string text = catalogue_test::validCatalogue().dump();
    // Half of the text ends with objects still open, and the empty string has no value at all.
    // Both are reported at the top level, unlike the malformed number above, which is named by its
    // field.
    for (const std::string& broken : {text.substr(0, text.size() / 2), std::string()}) {
        const CatalogueLoadResult result = ParseCatalogue(broken);
        ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
        EXPECT_TRUE(result.errors[0].starts_with("(top level): malformed JSON")) << result.errors[0];
    }
}

// The JSON library by default keeps the last of two equal keys, so 3 would quietly replace 7. A
// json object cannot hold the key twice either, which is why the repeat is written into the text.
TEST(CatalogueValidation, RepeatedKeyIsAFaultNotASilentOverwrite) {
    std::string text = catalogue_test::validCatalogue().dump();
    const std::string first = "{\"teethPosition\":7}";
    ASSERT_NE(text.find(first), std::string::npos);
    text.replace(text.find(first), first.size(), "{\"teethPosition\":7,\"teethPosition\":3}");
    const CatalogueLoadResult result = ParseCatalogue(text);
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    EXPECT_EQ(result.errors[0],
              "_LevelsData._Levels[0]._gamePlays[0]._teeths[1].teethPosition: the key appears "
              "twice in the same object");
}

// --check-content prints each fault as it is: what the file quotes into it (a key, a name, the bytes the
// parser stopped at) must not break the line or reach the terminal as a control sequence.
TEST(CatalogueValidation, AFaultStaysOneLineOfPlainText) {
    json unknownKey = catalogue_test::validCatalogue();
    // The key holds a newline and an escape character that starts a terminal command. dump()
    // writes them as JSON escapes, so they become real control characters again only once the
    // loader has parsed the key.
    unknownKey["bad\nkey\u001b[2J"] = 1;
    json unknownName = catalogue_test::validCatalogue();
    task(unknownName, 0, 0)["type"] = "Dirt\r\tx\u007f\u0085";
    std::string malformed = catalogue_test::validCatalogue().dump();
    // Goes into the finished text because dump() throws on invalid UTF-8. The byte 0xDF opens a
    // two-byte sequence that the escape character cannot complete, so the fault shows it as a raw
    // byte, \xdf, and not as a code point.
    malformed.insert(malformed.find("\"dirtReward\""), "\xdf\x1b");
    const struct Case {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"unknown key", unknownKey.dump(), "bad\\nkey\\u001b[2J: unknown field"},
        {"unknown name", unknownName.dump(),
         "_LevelsData._Levels[0]._gamePlays[0].type: unknown task kind \"Dirt\\r\\tx\\u007f\\u0085\""},
        {"parser's bytes", malformed, "\\xdf'; expected string literal"},
    };
    for (const Case& c : cases) {
        const CatalogueLoadResult result = ParseCatalogue(c.text);
        ASSERT_EQ(result.errors.size(), 1u) << c.name << "\n" << joined(result.errors);
        EXPECT_NE(result.errors[0].find(c.fault), std::string::npos) << c.name << ": " << result.errors[0];
        // Reads the bytes as unsigned, since a signed char would turn those above 0x7F negative.
        // The range runs from space to tilde, so newline, escape, delete and any unescaped UTF-8
        // byte fail.
        for (const unsigned char ch : result.errors[0])
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.name << ": " << result.errors[0];
    }
}

TEST(CatalogueValidation, ChecksCatalogueBuiltInCode) {
    // Takes the catalogue without checking for success, which relies on the fixture being valid.
    // It is held by value because the load result is gone at the end of the statement.
    LevelManager catalogue = *ParseCatalogue(catalogue_test::validCatalogue().dump()).catalogue;
    // The loader reads kinds and face types by name, so numbers outside the enumerations are set
    // here in code and given to ValidateCatalogue directly. Having no name to print, the fault
    // shows the number.
    catalogue._LevelsData._Levels[0]._gamePlays[0].type = static_cast<GPType>(9);
    catalogue._CharacterData._characters[5].type = static_cast<FaceType>(-1);
    const auto faults = ValidateCatalogue(catalogue);
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    EXPECT_EQ(faults[0], "_LevelsData._Levels[0]._gamePlays[0].type: not a task kind (9)");
    EXPECT_EQ(faults[1], "_CharacterData._characters[5].type: not a face type (-1)");
}

// A file that cannot be opened is reported in the same error list as a broken catalogue, so
// callers need no separate path for it.
TEST(CatalogueValidation, MissingFileIsOneFault) {
    const CatalogueLoadResult result = LoadCatalogue("/nonexistent/levels.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("cannot open the file"), std::string::npos);
}

} // namespace
