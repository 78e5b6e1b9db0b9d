// The content rules the game relies on without checking: list sizes, teeth positions, prices.
#pragma once

#include "content/LevelManager.h"

#include <string>
#include <vector>

// Every broken rule as one line "json.path: what is wrong", in catalogue order; empty when all hold.
// Decisions beyond "every index read stays in range":
// - materials has exactly one entry per task kind (7), so it stays indexed by GPType;
// - dedicatedTeethMaterialPaint has exactly one entry per mouth tooth (12);
// - within a level no two non-Shape teeth share a position and no two Shape teeth share one, across
//   all its tasks (two tasks building on one tooth would fight over its renderer); a Shape tooth may
//   share a non-Shape tooth's position, as AssignTeethRef allows;
// - privacyPolicyUrl is a link the web-link service accepts (http or https, printable, with a host);
// - names of patients, materials, designs and particles are not empty.
std::vector<std::string> ValidateCatalogue(const LevelManager& catalogue);
