// Checking and rewriting the catalogue file from the command line.
#include "content/CatalogueCommands.h"

#include "content/AssignTeethRef.h"
#include "content/CatalogueJson.h"
#include "content/CatalogueValidation.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// Runs two catalogue commands, a full check and a fresh deal of teeth positions, writing messages
// to the caller's stream and returning an exit code. The deal passes through reading, structural
// parsing, dealing and replacing in that order, and a failed step returns before the next one
// starts. The target file therefore changes only in the final rename. The content rules run after
// that rename, so what they find is printed as warnings and the command still succeeds.
std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false; // it would read as an empty file
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream buffer;
    // An empty file inserts no characters, which sets the fail bit on `buffer` but not on `file`,
    // so the function still returns true with empty text and leaves the verdict to the parser.
    buffer << file.rdbuf();
    text = buffer.str();
    return !file.bad();
}

// Writes next to the target and renames over it, so a failed write never leaves a half-written catalogue.
bool replaceFile(const std::string& path, const std::string& text, std::string& why) {
    // Staying in the target's folder keeps both names on one filesystem, which a rename needs; a
    // leftover file of this name is truncated.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            why = "cannot create " + temporary + ": " + std::strerror(errno);
            return false;
        }
        file << text;
        // Closing flushes the buffered text, so a full disk may show up only here. The state is
        // tested after it, and before the rename, to catch a failed insertion and a failed flush
        // alike.
        file.close();
        if (!file) {
            why = "cannot write " + temporary;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        why = "cannot replace the file: " + error.message();
        // The cleanup has its own error code, so a failed removal neither throws nor hides the
        // rename's reason.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

// The prefix goes between the file and the fault, as in "levels.json: warning: json.path: what".
void printFaults(const std::string& path, const std::vector<std::string>& faults, std::ostream& err,
                 const char* prefix = "") {
    for (const auto& line : faults) err << path << ": " << prefix << line << '\n';
}

} // namespace

int CheckContentFile(const std::string& path, std::ostream& err) {
    const CatalogueLoadResult result = LoadCatalogue(path);
    printFaults(path, result.errors, err);
    if (!result.ok()) {
        err << path << ": " << plural(result.errors.size(), "fault", "faults")
            << "; the catalogue is not valid\n";
        return kCommandFailed;
    }
    // Tasks are summed over the levels: two levels holding 3 and 2 tasks print as "2 levels, 5
    // tasks".
    std::size_t tasks = 0;
    for (const auto& level : result.catalogue->_LevelsData._Levels) tasks += level._gamePlays.size();
    err << path << ": ok, " << plural(result.catalogue->_LevelsData._Levels.size(), "level", "levels") << ", "
        << plural(tasks, "task", "tasks") << ", "
        << plural(result.catalogue->_CharacterData._characters.size(), "patient", "patients") << '\n';
    return kCommandOk;
}

int RunAssignTeethRefCommand(const std::string& path, std::uint64_t seed, std::ostream& err) {
    std::string text;
    if (!readFile(path, text)) {
        err << path << ": cannot open the file for reading\n" << path << ": unchanged\n";
        return kCommandFailed;
    }
    CatalogueLoadResult parsed = ParseCatalogueStructure(text);
    if (!parsed.ok()) {
        printFaults(path, parsed.errors, err);
        err << path << ": " << plural(parsed.errors.size(), "fault", "faults") << "; unchanged\n";
        return kCommandFailed;
    }
    // This refers into `parsed`, so the deal edits that record in place, and the same record is
    // then saved and validated.
    LevelManager& catalogue = *parsed.catalogue;
    engine::Random random(seed);
    const AssignTeethRefResult dealt = AssignTeethRef(catalogue, random);
    if (!dealt.ok()) {
        printFaults(path, dealt.errors, err);
        err << path << ": " << plural(dealt.errors.size(), "level", "levels") << " refused; unchanged\n";
        return kCommandFailed;
    }
    std::string why;
    if (!replaceFile(path, SaveCatalogueJson(catalogue), why)) {
        err << path << ": " << why << '\n' << path << ": unchanged\n";
        return kCommandFailed;
    }
    const auto remaining = ValidateCatalogue(catalogue);
    printFaults(path, remaining, err, "warning: ");
    err << path << ": teeth positions dealt with seed " << seed << " to "
        << plural(catalogue._LevelsData._Levels.size(), "level", "levels");
    if (!remaining.empty())
        err << "; " << plural(remaining.size(), "other fault remains", "other faults remain")
            << " (see --check-content)";
    err << '\n';
    return kCommandOk;
}
