// The level catalogue read from hostile text: reading, checking, writing back and the teeth deal must
// never crash, and what reads cleanly must write back to text that reads to the same catalogue; the same
// text as a file through the --check-content and --assign-teeth commands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "content/LevelCatalogue.h"
#include "engine/core/Utf8.h"

namespace {

void checkFaultLines(const CatalogueLoadResult& result) {
    FUZZ_CHECK(result.ok() == result.catalogue.has_value(),
               "a catalogue is given exactly when there is no fault");
    for (const auto& line : result.errors) {
        FUZZ_CHECK(!line.empty(), "every fault has a line");
        // Printed as it is by --check-content: whatever the file holds, one line of plain text.
        FUZZ_CHECK(engine::utf8::sanitizeTyped(line) == line, "a fault line holds no control character");
    }
}

// Written text reads back cleanly and writes the same bytes again.
void checkRoundTrip(const LevelManager& catalogue, bool checked) {
    const std::string saved = SaveCatalogueJson(catalogue);
    const CatalogueLoadResult again = checked ? ParseCatalogue(saved) : ParseCatalogueStructure(saved);
    FUZZ_CHECK(again.ok(), "the written catalogue reads back");
    FUZZ_CHECK(SaveCatalogueJson(*again.catalogue) == saved, "the written catalogue writes the same bytes");
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The same text as a file, through --check-content and --assign-teeth.
void checkCommands(std::string_view text, const CatalogueLoadResult& full) {
    const std::string file = (fuzz::scratchFolder() / "levels.json").string();
    fuzz::writeFile(file, text);
    std::ostringstream check;
    const int checked = CheckContentFile(file, check);
    FUZZ_CHECK(checked == (full.ok() ? kCommandOk : kCommandFailed),
               "the check's exit code says whether it loads");
    FUZZ_CHECK(lineCount(check.str()) == full.errors.size() + 1,
               "the check prints a line per fault and a summary");

    std::ostringstream deal;
    if (RunAssignTeethRefCommand(file, text.size(), deal) == kCommandOk)
        FUZZ_CHECK(ParseCatalogueStructure(fuzz::readFile(file)).ok(), "the dealt file reads back");
    else
        FUZZ_CHECK(fuzz::readFile(file) == text, "a refused deal leaves the file byte for byte");
    fuzz::emptyFolder(fuzz::scratchFolder());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const CatalogueLoadResult full = ParseCatalogue(text);
    checkFaultLines(full);
    if (full.ok()) {
        FUZZ_CHECK(ValidateCatalogue(*full.catalogue).empty(), "a catalogue that loads keeps every rule");
        checkRoundTrip(*full.catalogue, true);
    }

    // The authoring path reads the structure only, then deals teeth positions the rules accept.
    const CatalogueLoadResult structure = ParseCatalogueStructure(text);
    checkFaultLines(structure);
    if (full.ok()) FUZZ_CHECK(structure.ok(), "what loads fully also reads structurally");
    if (structure.ok()) {
        LevelManager dealt = *structure.catalogue;
        (void)ValidateCatalogue(dealt);
        engine::Random random(size);
        const AssignTeethRefResult deal = AssignTeethRef(dealt, random);
        if (!deal.ok())
            FUZZ_CHECK(SaveCatalogueJson(dealt) == SaveCatalogueJson(*structure.catalogue),
                       "a refused deal leaves the catalogue as it was");
        checkRoundTrip(dealt, false);
    }
    checkCommands(text, full);
    return 0;
}
