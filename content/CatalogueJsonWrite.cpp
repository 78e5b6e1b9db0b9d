// Writes the catalogue back to its file format, fields in record order, for the authoring command.
#include "content/CatalogueJson.h"

#include "content/JsonLayout.h"

using nlohmann::ordered_json;

namespace {

// Builds from the inside out: the teeth of a task, the tasks of a level, then the levels, each
// finished array being moved into its parent. The arrays start as explicit empty arrays, so a
// level without tasks is written with [] and not null.
ordered_json toJson(const LevelsData& data) {
    ordered_json levels = ordered_json::array();
    for (const Levels& level : data._Levels) {
        ordered_json tasks = ordered_json::array();
        for (const GamePlays& task : level._gamePlays) {
            ordered_json teeth = ordered_json::array();
            for (const Teeths& tooth : task._teeths)
                teeth.push_back({{"teethPosition", tooth.teethPosition}});
            // The kind is written by name because readEnumName refuses numbers. The copy into a
            // std::string gives the JSON value its own text.
            tasks.push_back({{"type", std::string(GPTypeName(task.type))}, {"_teeths", std::move(teeth)}});
        }
        levels.push_back({{"_gamePlays", std::move(tasks)}});
    }
    return {{"_Levels", std::move(levels)}};
}

ordered_json toJson(const RewardData& rewards) {
    // ordered_json keeps insertion order, so the order of these pairs is the order in the file.
    // The keys have to match the field list in readRewardData, or a saved file would not load
    // again.
    return {{"dirtReward", rewards.dirtReward},   {"fillReward", rewards.fillReward},
            {"colorReward", rewards.colorReward}, {"changeReward", rewards.changeReward},
            {"shapeReward", rewards.shapeReward}, {"bracesReward", rewards.bracesReward},
            {"blingReward", rewards.blingReward}};
}

ordered_json toJson(const CharacterData& data) {
    // Patients keep their order in the record, so each one stays at the index it was loaded from.
    ordered_json patients = ordered_json::array();
    for (const Characters& patient : data._characters)
        patients.push_back({{"name", patient.name},
                            {"lipsMaterial", patient.lipsMaterial},
                            {"faceMaterial", patient.faceMaterial},
                            {"type", std::string(FaceTypeName(patient.type))}});
    return {{"_characters", std::move(patients)}};
}

// A list of names, kept an array even when empty (the initializer-list form would turn {} into null).
ordered_json names(const std::vector<std::string>& list) {
    ordered_json array = ordered_json::array();
    for (const auto& name : list) array.push_back(name);
    return array;
}

ordered_json numbers(const std::vector<int>& list) {
    // Starts as an array for the same reason as in names: an empty price list has to come out as
    // [].
    ordered_json array = ordered_json::array();
    for (int value : list) array.push_back(value);
    return array;
}

} // namespace

// Writes whatever the catalogue holds without checking it; a caller that needs a valid file has to
// run ValidateCatalogue itself.
std::string SaveCatalogueJson(const LevelManager& catalogue) {
    // Assigning a new key appends it, so the order of the assignments here and below fixes the
    // order in the file.
    ordered_json economy = ordered_json::object();
    economy["teethPrices"] = numbers(catalogue._EconomyData.teethPrices);
    economy["ChairPrices"] = numbers(catalogue._EconomyData.ChairPrices);
    economy["CharacterPrice"] = numbers(catalogue._EconomyData.CharacterPrice);

    ordered_json materials = ordered_json::object();
    materials["materials"] = names(catalogue._materials.materials);
    materials["dedicatedTeethMaterialPaint"] = names(catalogue._materials.dedicatedTeethMaterialPaint);

    // These keys are the ones CatalogueReader::read lists for the root, and the two have to change
    // together.
    ordered_json root = ordered_json::object();
    root["gameTitle"] = catalogue.gameTitle;
    root["privacyPolicyUrl"] = catalogue.privacyPolicyUrl;
    root["_LevelsData"] = toJson(catalogue._LevelsData);
    root["_RewardData"] = toJson(catalogue._RewardData);
    root["_EconomyData"] = std::move(economy);
    root["_CharacterData"] = toJson(catalogue._CharacterData);
    root["_materials"] = std::move(materials);
    root["_teethDesigns"] =
        ordered_json::object({{"teethDesigns", names(catalogue._teethDesigns.teethDesigns)}});
    root["_teethDesignsFaded"] =
        ordered_json::object({{"teethDesignsFaded", names(catalogue._teethDesignsFaded.teethDesignsFaded)}});
    root["_particles"] = ordered_json::object({{"particles", names(catalogue._particles.particles)}});
    // This function settles only the content and the key order; line breaks and indentation come
    // from layoutJson.
    return layoutJson(root);
}
