// Everything about the level catalogue in one include: the records, the file, the rules, the authoring
// action.
#pragma once

#include "content/AssignTeethRef.h"
#include "content/CatalogueCommands.h"
#include "content/CatalogueJson.h"
#include "content/CatalogueLimits.h"
#include "content/CatalogueValidation.h"
#include "content/LevelManager.h"
