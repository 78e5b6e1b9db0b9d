// The authoring action that deals random teeth positions to every task tooth of every level.
#pragma once

#include "content/LevelManager.h"

#include "engine/core/Random.h"

#include <string>
#include <vector>

struct AssignTeethRefResult {
    // One line per level the pools cannot serve, "json.path: why"; empty on success.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// Per level: a general pool [0..11] and a shape pool [0, 5, 6, 11]. A Shape tooth takes
// shape[random.below(size)], which leaves both pools; any other tooth takes general[random.below(size)],
// which leaves the general pool only. One debug log line per draw.
// A level with more than 4 Shape teeth, or more other teeth than its general pool still holds, is refused:
// then every refused level is reported and the catalogue is left exactly as it was.
[[nodiscard]] AssignTeethRefResult AssignTeethRef(LevelManager& catalogue, engine::Random& random);
