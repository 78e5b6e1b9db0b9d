// The level catalogue file (assets/levels.json): loading with full checking, and writing it back.
#pragma once

#include "content/LevelManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CatalogueLoadResult {
    std::optional<LevelManager> catalogue; // present exactly when there is no fault
    // One line per fault, "json.path: what is wrong", in file order. No line names the file itself.
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

// Reads the file's text and checks every rule of ValidateCatalogue. The rules run once the file reads
// cleanly (valid JSON, every field present with the right type, no unknown field, known enum names).
CatalogueLoadResult ParseCatalogue(std::string_view json);
CatalogueLoadResult LoadCatalogue(const std::string& path);

// Only the reading half: for the authoring command, which repairs teeth positions the rules would refuse.
CatalogueLoadResult ParseCatalogueStructure(std::string_view json);

// The file text: fields in record order, 2-space indent, short lists kept on one line, ending in a
// newline. The same catalogue always gives the same bytes.
std::string SaveCatalogueJson(const LevelManager& catalogue);
