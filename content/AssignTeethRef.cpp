// Deals the teeth positions of every level from a fresh pair of pools per level, all or nothing.
#include "content/AssignTeethRef.h"

#include "content/CatalogueLimits.h"
#include "content/JsonFieldReader.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <numeric>

namespace {

// Builds the English ordinal used in the refusal messages. The last two digits are tested first,
// because numbers ending in 11, 12 or 13 keep "th": 3 gives "3rd" and 22 gives "22nd", but 12
// gives "12th" and 111 gives "111th".
std::string ordinal(int n) {
    const int lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

// Deals one level in place; returns why it cannot be served, or an empty string.
std::string dealLevel(Levels& level, std::size_t levelIndex, engine::Random& random) {
    // Both pools live as long as this call, so positions used in one level are free again in the
    // next.
    std::vector<int> general(kMouthTeethCount);
    std::iota(general.begin(), general.end(), 0);
    std::vector<int> shape(kShapeTeethPositions.begin(), kShapeTeethPositions.end());
    int shapeTeeth = 0, otherTeeth = 0;

    for (std::size_t t = 0; t < level._gamePlays.size(); ++t) {
        GamePlays& task = level._gamePlays[t];
        const bool isShape = task.type == GPType::Shape;
        for (std::size_t k = 0; k < task._teeths.size(); ++k) {
            const std::string where =
                jsonElementPath(jsonFieldPath(jsonElementPath("_gamePlays", t), "_teeths"), k);
            std::vector<int>& pool = isShape ? shape : general;
            // Tested before the draw, so below() is never asked for an entry of an empty pool.
            // Returning here leaves the level partly dealt, which does no harm because the caller
            // passes in a level of its working copy.
            if (pool.empty()) {
                if (isShape)
                    return where + " is the level's " + ordinal(shapeTeeth + 1) +
                           " Shape tooth, and only 4 teeth (0, 5, 6, 11) can take a Shape task";
                return where + " is the level's " + ordinal(otherTeeth + 1) +
                       " non-Shape tooth, and the general pool is empty (12 teeth, less those taken by "
                       "earlier "
                       "teeth of the level)";
            }
            const int size = static_cast<int>(pool.size());
            const int drawn = random.below(size);
            const int position = pool[static_cast<std::size_t>(drawn)];
            task._teeths[k].teethPosition = position;
            // The draw is an index into what is left, not a position: with the shape pool at 0, 5,
            // 6, 11, a draw of 1 gives position 5 and leaves 0, 6, 11.
            pool.erase(pool.begin() + drawn);
            if (isShape) {
                // Removed by value, since the position sits at a different index here. Nothing
                // happens if an earlier non-Shape tooth already took it; that tooth left the shape
                // pool alone, so the two can share a position.
                std::erase(general, position);
                ++shapeTeeth;
            } else {
                ++otherTeeth;
            }
            engine::Log::info("AssignTeethRef: level " + std::to_string(levelIndex) + " " + where + " (" +
                              std::string(GPTypeName(task.type)) + ") drew entry " + std::to_string(drawn) +
                              " of " + std::to_string(size) + " -> teethPosition " +
                              std::to_string(position));
        }
    }
    return {};
}

} // namespace

AssignTeethRefResult AssignTeethRef(LevelManager& catalogue, engine::Random& random) {
    AssignTeethRefResult result;
    LevelsData dealt = catalogue._LevelsData; // committed only when every level is served
    // A refused level does not stop the loop, so one run reports them all. The path in the message
    // counts levels from 0, the LEVEL number from 1.
    for (std::size_t i = 0; i < dealt._Levels.size(); ++i) {
        const std::string why = dealLevel(dealt._Levels[i], i, random);
        if (!why.empty())
            addJsonFault(result.errors, jsonElementPath("_LevelsData._Levels", i),
                         "AssignTeethRef cannot serve this level (LEVEL " + std::to_string(i + 1) +
                             "): " + why);
    }
    if (result.ok()) {
        catalogue._LevelsData = std::move(dealt);
    } else {
        for (const auto& line : result.errors) engine::Log::error(line);
    }
    return result;
}
