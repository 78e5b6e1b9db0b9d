// Checks a catalogue against every rule the level set-up, the tools and the shop rely on.
#include "content/CatalogueValidation.h"

#include "content/CatalogueLimits.h"
#include "content/JsonFieldReader.h"
#include "engine/services/WebLink.h"

#include <algorithm>
#include <map>

namespace {

// A linear search is enough for four entries: 5 is found, while 4 runs to the end and gives false.
bool isShapePosition(int position) {
    return std::find(kShapeTeethPositions.begin(), kShapeTeethPositions.end(), position) !=
           kShapeTeethPositions.end();
}

// Gives "0, 5, 6 or 11" for the present table. Building it from the array keeps the message right
// when the positions change.
std::string shapePositionsText() {
    std::string text;
    for (std::size_t i = 0; i < kShapeTeethPositions.size(); ++i) {
        if (i > 0) text += i + 1 == kShapeTeethPositions.size() ? " or " : ", ";
        text += std::to_string(kShapeTeethPositions[i]);
    }
    return text;
}

// Checks values, where the reader checked only form. Each section has its own check, and a fault
// in one does not stop the next, so one run reports the faults of the whole catalogue. Paths are
// spelled out by hand to match the field names of the file, so renaming a field means changing
// them here too.
class Validator {
  public:
    explicit Validator(std::vector<std::string>& faults) : faults_(faults) {}

    // The calls follow the order of the file's fields, which is what puts the faults in file
    // order.
    void run(const LevelManager& catalogue) {
        checkPrivacyPolicy(catalogue.privacyPolicyUrl);
        checkLevels(catalogue._LevelsData);
        checkRewards(catalogue._RewardData);
        checkEconomy(catalogue._EconomyData);
        checkCharacters(catalogue._CharacterData);
        checkMaterials(catalogue._materials);
        checkDesigns(catalogue._teethDesigns, catalogue._teethDesignsFaded);
        checkNames(catalogue._particles.particles, "_particles.particles", "particle effect");
    }

  private:
    void fault(const std::string& path, const std::string& what) { addJsonFault(faults_, path, what); }

    void checkLevels(const LevelsData& data) {
        const std::string path = "_LevelsData._Levels";
        if (data._Levels.empty()) fault(path, "the catalogue needs at least one level");
        checkAtMost(data._Levels.size(), kMaxLevels, path, "levels");
        for (std::size_t i = 0; i < data._Levels.size(); ++i)
            checkLevel(data._Levels[i], jsonElementPath(path, i));
    }

    // Checks one level's tasks and teeth. The two maps below live for the whole level, so a tooth
    // repeated in a later task is caught as well as one repeated inside a single task.
    void checkLevel(const Levels& level, const std::string& levelPath) {
        const std::string tasksPath = jsonFieldPath(levelPath, "_gamePlays");
        if (level._gamePlays.empty()) fault(tasksPath, "a level needs at least one task");
        // Position -> where it was first used, separately for Shape and the other kinds.
        std::map<int, std::string> shapeTaken, otherTaken;
        for (std::size_t t = 0; t < level._gamePlays.size(); ++t) {
            const GamePlays& task = level._gamePlays[t];
            const std::string taskPath = jsonElementPath(tasksPath, t);
            // The same task without the level's prefix. It goes into the message about a repeated
            // tooth, which already says "of this level".
            const std::string relativeTaskPath = jsonElementPath("_gamePlays", t);
            // The reader accepts known names only, so this guards catalogues that reach the rules
            // by another way than the file. The teeth of an unknown kind are still checked, under
            // the non-Shape rules.
            const bool knownKind = !GPTypeName(task.type).empty();
            if (!knownKind)
                fault(jsonFieldPath(taskPath, "type"),
                      "not a task kind (" + std::to_string(static_cast<int>(task.type)) + ")");
            const std::string teethPath = jsonFieldPath(taskPath, "_teeths");
            if (task._teeths.empty())
                fault(teethPath, "a task needs at least one tooth, or it never completes");
            // Decides two things for each tooth below: which positions are allowed and which map
            // records it.
            const bool shape = task.type == GPType::Shape;
            // Past the mouth's teeth every further tooth repeats one: one fault says it, not thousands.
            if (!checkAtMost(task._teeths.size(), kMaxTeethPerTask, teethPath,
                             "teeth in a task (one per tooth of the mouth)"))
                continue;
            for (std::size_t k = 0; k < task._teeths.size(); ++k) {
                const int position = task._teeths[k].teethPosition;
                const std::string toothPath = jsonFieldPath(jsonElementPath(teethPath, k), "teethPosition");
                // The range comes first, and a position outside it is not recorded. Two teeth at
                // 12 therefore give two range faults and no extra fault about a repeat.
                if (position < 0 || position >= kMouthTeethCount) {
                    fault(toothPath, "must be a tooth of the mouth, 0 to " +
                                         std::to_string(kMouthTeethCount - 1) + ", not " +
                                         std::to_string(position));
                    continue;
                }
                // A misplaced Shape tooth is not recorded either, so it cannot make a later tooth
                // look like a repeat.
                if (shape && !isShapePosition(position)) {
                    fault(toothPath, "a Shape tooth must be on position " + shapePositionsText() + ", not " +
                                         std::to_string(position));
                    continue;
                }
                // With separate maps, position 5 may be used once by a Shape task and once by
                // another kind in the same level, but not twice by either group. This is where the
                // limit of 16 treated teeth per level comes from: 12 plus the 4 Shape positions.
                auto& taken = shape ? shapeTaken : otherTaken;
                const std::string here = jsonFieldPath(
                    jsonElementPath(jsonFieldPath(relativeTaskPath, "_teeths"), k), "teethPosition");
                // emplace leaves an existing entry alone, so `it` points to the first use. If
                // position 3 appears in three non-Shape tasks, the second and the third are both
                // reported, and both messages name the first.
                const auto [it, fresh] = taken.emplace(position, here);
                if (!fresh)
                    fault(toothPath, "tooth " + std::to_string(position) + " is already treated by " +
                                         it->second + " of this level; " + (shape ? "Shape" : "non-Shape") +
                                         " teeth of one level must be on distinct positions");
            }
        }
    }

    // The menu hands it to the system browser, which takes only web pages.
    void checkPrivacyPolicy(const std::string& url) {
        // The decision is left to the engine's link check; the message only puts its conditions
        // into words.
        if (!engine::IsAcceptedWebLink(url))
            fault("privacyPolicyUrl",
                  "must be an http:// or https:// link of printable characters with a host");
    }

    // Zero passes, so free items and unpaid tasks are allowed.
    void checkNotNegative(int value, const std::string& path, const std::string& what) {
        if (value < 0) fault(path, what + " cannot be negative (" + std::to_string(value) + ")");
    }

    // The limit itself passes. As the limits are positive, a value can break this rule or the one
    // above, but not both.
    void checkAtMostValue(int value, int limit, const std::string& path, const std::string& what) {
        if (value > limit)
            fault(path, what + " is at most " + std::to_string(limit) + ", not " + std::to_string(value));
    }

    // False (and a fault) when a list holds more than `limit` entries.
    bool checkAtMost(std::size_t size, int limit, const std::string& path, const std::string& what) {
        // The cast avoids comparing signed with unsigned, and relies on the limit not being
        // negative. With a limit of 12, a list of 12 passes and one of 13 gives a single fault.
        if (size <= static_cast<std::size_t>(limit)) return true;
        fault(path, "at most " + std::to_string(limit) + " " + what + "; found " + std::to_string(size));
        return false;
    }

    void checkRewards(const RewardData& rewards) {
        // Pairs each field name with its value so that one loop applies both bounds. A reward
        // added to the record is checked only once it is listed here.
        const std::pair<const char*, int> entries[] = {
            {"dirtReward", rewards.dirtReward},   {"fillReward", rewards.fillReward},
            {"colorReward", rewards.colorReward}, {"changeReward", rewards.changeReward},
            {"shapeReward", rewards.shapeReward}, {"bracesReward", rewards.bracesReward},
            {"blingReward", rewards.blingReward}};
        for (const auto& [name, value] : entries) {
            checkNotNegative(value, jsonFieldPath("_RewardData", name), "a reward");
            // At the limit, a level of 16 treated teeth pays 16 times 100,000, which is 1,600,000.
            checkAtMostValue(value, kMaxRewardPerTooth, jsonFieldPath("_RewardData", name),
                             "a reward per tooth");
        }
    }

    void checkPrices(const std::vector<int>& prices, const std::string& path) {
        // An overlong list is reported once and its entries are left unchecked, so a runaway file
        // does not bury the other faults.
        if (!checkAtMost(prices.size(), kMaxListEntries, path, "prices")) return;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            checkNotNegative(prices[i], jsonElementPath(path, i), "a price");
            // Two prices at the limit add up to 2,000,000,000, which still fits a 32-bit int.
            checkAtMostValue(prices[i], kMaxPrice, jsonElementPath(path, i), "a price");
        }
    }

    void checkEconomy(const EconomyData& economy) {
        const std::string teeth = "_EconomyData.teethPrices", chairs = "_EconomyData.ChairPrices",
                          patients = "_EconomyData.CharacterPrice";
        // This is a minimum only: entries past index 7 are allowed, and checkPrices still checks
        // their values.
        const auto atLeastRead = [&](const std::vector<int>& prices, const std::string& path) {
            if (prices.size() < static_cast<std::size_t>(kShopPricesRead))
                fault(path, "needs at least " + std::to_string(kShopPricesRead) +
                                " entries (the shop reads indices 0 to " +
                                std::to_string(kShopPricesRead - 1) + "); found " +
                                std::to_string(prices.size()));
        };
        atLeastRead(economy.teethPrices, teeth);
        atLeastRead(economy.ChairPrices, chairs);
        // Here the count has to be exact. checkCharacters holds the patient list to the same
        // constant, so the two lists agree in length without being compared with each other.
        if (economy.CharacterPrice.size() != static_cast<std::size_t>(kPatientCount))
            fault(patients, "needs exactly " + std::to_string(kPatientCount) +
                                " entries, one per patient; found " +
                                std::to_string(economy.CharacterPrice.size()));
        // Runs even after a count fault, so a list that is too short and also holds a negative
        // price shows both problems at once.
        checkPrices(economy.teethPrices, teeth);
        checkPrices(economy.ChairPrices, chairs);
        checkPrices(economy.CharacterPrice, patients);
    }

    void checkCharacters(const CharacterData& data) {
        const std::string path = "_CharacterData._characters";
        if (data._characters.size() != static_cast<std::size_t>(kPatientCount))
            fault(path, "needs exactly " + std::to_string(kPatientCount) +
                            " patients, one per patient of the clinic; found " +
                            std::to_string(data._characters.size()));
        // Goes through the patients that are there, whatever their number, so a wrong count does
        // not hide faults in the records.
        for (std::size_t i = 0; i < data._characters.size(); ++i) {
            const Characters& patient = data._characters[i];
            const std::string patientPath = jsonElementPath(path, i);
            if (patient.name.empty())
                fault(jsonFieldPath(patientPath, "name"), "the patient's name is empty");
            if (patient.lipsMaterial.empty())
                fault(jsonFieldPath(patientPath, "lipsMaterial"), "the material name is empty");
            if (patient.faceMaterial.empty())
                fault(jsonFieldPath(patientPath, "faceMaterial"), "the material name is empty");
            // An empty name marks a value outside the enumeration, the same test that checkLevel
            // uses for task kinds.
            if (FaceTypeName(patient.type).empty())
                fault(jsonFieldPath(patientPath, "type"),
                      "not a face type (" + std::to_string(static_cast<int>(patient.type)) + ")");
        }
    }

    // `what` is a singular noun phrase: the count fault adds " names" to it and the entry fault "
    // name". An empty list passes, so a caller that needs entries has to check the size itself.
    // The particle list has no such check and may be empty.
    void checkNames(const std::vector<std::string>& names, const std::string& path, const std::string& what) {
        if (!checkAtMost(names.size(), kMaxListEntries, path, what + " names")) return;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].empty()) fault(jsonElementPath(path, i), "the " + what + " name is empty");
    }

    void checkMaterials(const MaterialsData& data) {
        const std::string kinds = "_materials.materials", paint = "_materials.dedicatedTeethMaterialPaint";
        if (data.materials.size() != static_cast<std::size_t>(kGPTypeCount)) {
            // The meaning of an entry is its index, so the message spells out the expected order.
            // It is put together only when the count is wrong.
            std::string order;
            for (int i = 0; i < kGPTypeCount; ++i)
                order += (i > 0 ? ", " : "") + std::string(GPTypeName(static_cast<GPType>(i)));
            fault(kinds, "needs exactly " + std::to_string(kGPTypeCount) +
                             " entries, one per task kind in the order " + order + "; found " +
                             std::to_string(data.materials.size()));
        }
        if (data.dedicatedTeethMaterialPaint.size() != static_cast<std::size_t>(kMouthTeethCount))
            fault(paint, "needs exactly " + std::to_string(kMouthTeethCount) +
                             " entries, one per tooth position; found " +
                             std::to_string(data.dedicatedTeethMaterialPaint.size()));
        // The names are checked after a count fault too, so empty entries are reported in the same
        // run.
        checkNames(data.materials, kinds, "material");
        checkNames(data.dedicatedTeethMaterialPaint, paint, "material");
    }

    void checkDesigns(const TeethDesigns& designs, const FadedTeethDesigns& faded) {
        const std::string designsPath = "_teethDesigns.teethDesigns",
                          fadedPath = "_teethDesignsFaded.teethDesignsFaded";
        // With no designs at all, only that is reported; comparing the faded list with an empty
        // one would add a second fault for the same gap. With 5 designs and 4 faded variants the
        // second branch reports both numbers.
        if (designs.teethDesigns.empty())
            fault(designsPath, "needs at least one tooth design (design 0 is the one every player has)");
        else if (faded.teethDesignsFaded.size() != designs.teethDesigns.size())
            fault(fadedPath, "needs one faded variant per tooth design: found " +
                                 std::to_string(faded.teethDesignsFaded.size()) + ", and " + designsPath +
                                 " has " + std::to_string(designs.teethDesigns.size()));
        checkNames(designs.teethDesigns, designsPath, "material");
        checkNames(faded.teethDesignsFaded, fadedPath, "material");
    }

    // Belongs to ValidateCatalogue, which returns it once the run is over.
    std::vector<std::string>& faults_;
};

} // namespace

// Leaves the catalogue unchanged; an empty result means that it keeps every rule. ParseCatalogue
// uses exactly that to decide whether to hand the catalogue out.
std::vector<std::string> ValidateCatalogue(const LevelManager& catalogue) {
    std::vector<std::string> faults;
    Validator(faults).run(catalogue);
    return faults;
}
