// Turns the catalogue file's JSON into the plain records, reporting every fault with its JSON path.
#include "content/CatalogueJson.h"

#include "content/CatalogueValidation.h"
#include "content/JsonDocumentParser.h"
#include "content/JsonFieldReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// Turns catalogue text into a LevelManager in two stages, structure first and content rules
// second. CatalogueReader walks the parsed JSON from the root down, and its methods pass along a
// path and a record to fill. Faults collect in one shared list instead of stopping the walk, so a
// single run can report many. A catalogue is handed out only when that list ends up empty. The
// helpers ahead of the reader handle enum names and word their faults, listing three names as "a,
// b or c".
std::string allNames(std::string_view (*nameOf)(int), int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += i + 1 == count ? " or " : ", ";
        text += nameOf(i);
    }
    return text;
}

// Casts an index so that both enums fit the one function type `allNames` accepts. This relies on
// the enum's values running from 0 to its count minus 1 without gaps.
std::string_view gpTypeNameAt(int i) { return GPTypeName(static_cast<GPType>(i)); }
std::string_view faceTypeNameAt(int i) { return FaceTypeName(static_cast<FaceType>(i)); }

// Enumerations are written by name only: a bare number says nothing to the person reading the file.
template <class Enum>
void readEnumName(const json* value, const std::string& path, JsonFaults& faults, Enum& out,
                  std::optional<Enum> (*fromName)(std::string_view), std::string_view (*nameAt)(int),
                  int count, std::string_view what) {
    // A null pointer means there is no value to read: `out` keeps what it held and no fault is
    // added here.
    if (!value) return;
    const std::string expected = allNames(nameAt, count);
    if (!value->is_string()) {
        addJsonFault(faults, path,
                     "expected a " + std::string(what) + " name (" + expected + "), found " +
                         describeJsonValue(*value));
        return;
    }
    const auto text = value->get<std::string>();
    // `out` is assigned only on a match; a wrong type or an unknown name leaves it as it was, so
    // the fault list is the only sign of failure.
    if (const auto parsed = fromName(text)) {
        out = *parsed;
        return;
    }
    addJsonFault(faults, path,
                 "unknown " + std::string(what) + " \"" + text + "\"; expected " + expected +
                     " (names are case-sensitive)");
}

// Holds nothing but a reference to the caller's fault list, which must outlive it. Values go
// straight into the output record, so after a fault that record may be partly filled, and the
// caller has to look at the list before using it.
class CatalogueReader {
  public:
    explicit CatalogueReader(JsonFaults& faults) : faults_(faults) {}

    void read(const json& root, LevelManager& out) {
        // The braces list the field names this object may have, so a new field needs an entry here
        // as well as a read below. The root's path is empty, which is why top-level names serve as
        // their own paths.
        JsonObjectReader fields(root, "", faults_,
                                {"gameTitle", "privacyPolicyUrl", "_LevelsData", "_RewardData",
                                 "_EconomyData", "_CharacterData", "_materials", "_teethDesigns",
                                 "_teethDesignsFaded", "_particles"});
        readJsonString(fields.field("gameTitle"), "gameTitle", faults_, out.gameTitle);
        readJsonString(fields.field("privacyPolicyUrl"), "privacyPolicyUrl", faults_, out.privacyPolicyUrl);
        // The section readers take a reference, so the pointer is tested first. A section that is
        // absent is skipped and the following ones are still read, which lets their faults appear
        // in the same run.
        if (auto* value = fields.field("_LevelsData")) readLevelsData(*value, "_LevelsData", out._LevelsData);
        if (auto* value = fields.field("_RewardData")) readRewardData(*value, "_RewardData", out._RewardData);
        if (auto* value = fields.field("_EconomyData"))
            readEconomyData(*value, "_EconomyData", out._EconomyData);
        if (auto* value = fields.field("_CharacterData"))
            readCharacterData(*value, "_CharacterData", out._CharacterData);
        if (auto* value = fields.field("_materials")) readMaterials(*value, "_materials", out._materials);
        if (auto* value = fields.field("_teethDesigns")) {
            // The list sits one object deeper, under its own key, so a second reader checks the
            // wrapper's fields and builds the longer path.
            JsonObjectReader designs(*value, "_teethDesigns", faults_, {"teethDesigns"});
            readJsonStringArray(designs.field("teethDesigns"), designs.pathOf("teethDesigns"), faults_,
                                out._teethDesigns.teethDesigns);
        }
        if (auto* value = fields.field("_teethDesignsFaded")) {
            JsonObjectReader faded(*value, "_teethDesignsFaded", faults_, {"teethDesignsFaded"});
            readJsonStringArray(faded.field("teethDesignsFaded"), faded.pathOf("teethDesignsFaded"), faults_,
                                out._teethDesignsFaded.teethDesignsFaded);
        }
        if (auto* value = fields.field("_particles")) {
            JsonObjectReader particles(*value, "_particles", faults_, {"particles"});
            readJsonStringArray(particles.field("particles"), particles.pathOf("particles"), faults_,
                                out._particles.particles);
        }
    }

  private:
    void readLevelsData(const json& value, const std::string& path, LevelsData& out) {
        JsonObjectReader fields(value, path, faults_, {"_Levels"});
        // The nested arrays all follow this pattern: the helper gives the lambda an item, its path
        // and the record to fill, and the lambda forwards them to the method for the next level
        // down.
        readJsonArray(fields.field("_Levels"), fields.pathOf("_Levels"), faults_, out._Levels,
                      [&](const json& item, const std::string& itemPath, Levels& level) {
                          readLevel(item, itemPath, level);
                      });
    }

    void readLevel(const json& value, const std::string& path, Levels& out) {
        JsonObjectReader fields(value, path, faults_, {"_gamePlays"});
        readJsonArray(fields.field("_gamePlays"), fields.pathOf("_gamePlays"), faults_, out._gamePlays,
                      [&](const json& item, const std::string& itemPath, GamePlays& task) {
                          readTask(item, itemPath, task);
                      });
    }

    void readTask(const json& value, const std::string& path, GamePlays& out) {
        JsonObjectReader fields(value, path, faults_, {"type", "_teeths"});
        readEnumName(fields.field("type"), fields.pathOf("type"), faults_, out.type, &GPTypeFromName,
                     &gpTypeNameAt, kGPTypeCount, "task kind");
        readJsonArray(fields.field("_teeths"), fields.pathOf("_teeths"), faults_, out._teeths,
                      [&](const json& item, const std::string& itemPath, Teeths& tooth) {
                          // A tooth is an object with a single field, not a bare number, so it
                          // gets its own reader. No range is checked here, which lets the
                          // structural parse accept positions that the content rules would refuse.
                          JsonObjectReader toothFields(item, itemPath, faults_, {"teethPosition"});
                          readJsonInt(toothFields.field("teethPosition"), toothFields.pathOf("teethPosition"),
                                      faults_, tooth.teethPosition);
                      });
    }

    void readRewardData(const json& value, const std::string& path, RewardData& out) {
        JsonObjectReader fields(value, path, faults_,
                                {"dirtReward", "fillReward", "colorReward", "changeReward", "shapeReward",
                                 "bracesReward", "blingReward"});
        // Takes the name once for both the lookup and the fault path, so the two cannot differ.
        // The pairing of name and member below is by hand, and a swapped pair would still compile
        // and load.
        const auto readReward = [&](std::string_view name, int& reward) {
            readJsonInt(fields.field(name), fields.pathOf(name), faults_, reward);
        };
        readReward("dirtReward", out.dirtReward);
        readReward("fillReward", out.fillReward);
        readReward("colorReward", out.colorReward);
        readReward("changeReward", out.changeReward);
        readReward("shapeReward", out.shapeReward);
        readReward("bracesReward", out.bracesReward);
        readReward("blingReward", out.blingReward);
    }

    void readEconomyData(const json& value, const std::string& path, EconomyData& out) {
        // JSON keys are case-sensitive, so the capitals in "ChairPrices" and "CharacterPrice"
        // matter. The three lists are read independently and their lengths are not compared here.
        JsonObjectReader fields(value, path, faults_, {"teethPrices", "ChairPrices", "CharacterPrice"});
        readJsonIntArray(fields.field("teethPrices"), fields.pathOf("teethPrices"), faults_, out.teethPrices);
        readJsonIntArray(fields.field("ChairPrices"), fields.pathOf("ChairPrices"), faults_, out.ChairPrices);
        readJsonIntArray(fields.field("CharacterPrice"), fields.pathOf("CharacterPrice"), faults_,
                         out.CharacterPrice);
    }

    void readCharacterData(const json& value, const std::string& path, CharacterData& out) {
        JsonObjectReader fields(value, path, faults_, {"_characters"});
        readJsonArray(fields.field("_characters"), fields.pathOf("_characters"), faults_, out._characters,
                      [&](const json& item, const std::string& itemPath, Characters& patient) {
                          readCharacter(item, itemPath, patient);
                      });
    }

    void readCharacter(const json& value, const std::string& path, Characters& out) {
        JsonObjectReader fields(value, path, faults_, {"name", "lipsMaterial", "faceMaterial", "type"});
        // The material names are stored as plain text; whether they appear in the catalogue's
        // material lists is not looked at while reading.
        readJsonString(fields.field("name"), fields.pathOf("name"), faults_, out.name);
        readJsonString(fields.field("lipsMaterial"), fields.pathOf("lipsMaterial"), faults_,
                       out.lipsMaterial);
        readJsonString(fields.field("faceMaterial"), fields.pathOf("faceMaterial"), faults_,
                       out.faceMaterial);
        readEnumName(fields.field("type"), fields.pathOf("type"), faults_, out.type, &FaceTypeFromName,
                     &faceTypeNameAt, kFaceTypeCount, "face type");
    }

    void readMaterials(const json& value, const std::string& path, MaterialsData& out) {
        JsonObjectReader fields(value, path, faults_, {"materials", "dedicatedTeethMaterialPaint"});
        readJsonStringArray(fields.field("materials"), fields.pathOf("materials"), faults_, out.materials);
        readJsonStringArray(fields.field("dedicatedTeethMaterialPaint"),
                            fields.pathOf("dedicatedTeethMaterialPaint"), faults_,
                            out.dedicatedTeethMaterialPaint);
    }

    JsonFaults& faults_;
};

} // namespace

CatalogueLoadResult ParseCatalogueStructure(std::string_view text) {
    CatalogueLoadResult result;
    const auto document = parseJsonDocument(text, result.errors);
    if (!document) return result;
    LevelManager catalogue;
    // Fills a local record, not `result.catalogue`, so a half-read catalogue never reaches the
    // caller. The reader adds to the same list the JSON parser was given.
    CatalogueReader(result.errors).read(*document, catalogue);
    // One fault anywhere is enough to drop the whole record, which keeps the catalogue present
    // exactly when the list is empty.
    if (result.errors.empty()) result.catalogue = std::move(catalogue);
    return result;
}

CatalogueLoadResult ParseCatalogue(std::string_view text) {
    CatalogueLoadResult result = ParseCatalogueStructure(text);
    // Stops here after a structural fault, because the rules would otherwise judge defaults left
    // by unread fields and report faults the file does not have.
    if (!result.catalogue) return result;
    // Replacing the list loses nothing: a catalogue is present only when the structural stage
    // found no fault.
    result.errors = ValidateCatalogue(*result.catalogue);
    // The structural stage has already set the catalogue, so it must be cleared again when a rule
    // fails.
    if (!result.errors.empty()) result.catalogue.reset();
    return result;
}

CatalogueLoadResult LoadCatalogue(const std::string& path) {
    // A folder opens as an empty stream, which would read as malformed JSON.
    std::error_code ec;
    // With an error code this query returns false for a missing path instead of throwing, and the
    // failed open below then reports it.
    if (std::filesystem::is_directory(path, ec)) {
        CatalogueLoadResult result;
        // "(file)" takes the place of the JSON path, as no field is involved. A command that adds
        // the file name prints "levels.json: (file): it is a folder, not a file".
        result.errors.push_back("(file): it is a folder, not a file");
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        CatalogueLoadResult result;
        result.errors.push_back("(file): cannot open the file for reading");
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseCatalogue(text.str());
}
