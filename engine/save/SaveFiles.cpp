// Save file placement and the moving aside of damaged files.
#include "engine/save/SaveFiles.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::save_files {

namespace {

constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

std::string envOrEmpty(std::string_view name) {
    if (name.empty()) return {};
    const char* value = std::getenv(std::string(name).c_str());
    return value ? std::string(value) : std::string();
}

std::string localTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A free name for the kept copy; a second damage within the same second must not overwrite the first.
std::string freeAsideName(const std::string& file) {
    const std::string base = file + ".corrupt-" + localTimeStamp();
    std::string candidate = base;
    for (int n = 1; exists(candidate) || exists(candidate + "-wal"); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

} // namespace

std::string defaultPath(std::string_view overrideVariable, std::string_view appFolder) {
    if (std::string over = envOrEmpty(overrideVariable); !over.empty()) return over;
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (std::string data = envOrEmpty("XDG_DATA_HOME"); !data.empty() && fs::path(data).is_absolute())
        return (fs::path(data) / appFolder / "save.db").string();
    if (std::string home = envOrEmpty("HOME"); !home.empty())
        return (fs::path(home) / ".local" / "share" / appFolder / "save.db").string();
    Log::error("save: neither XDG_DATA_HOME nor HOME is set; saving to save.db in the working folder");
    return "save.db";
}

bool ensureParentFolder(const std::string& file) {
    fs::path parent = fs::path(file).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec || !fs::is_directory(parent, ec)) {
        Log::error("save: cannot create folder " + parent.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool exists(const std::string& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

std::string moveAside(const std::string& file) {
    const std::string aside = freeAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::error("save: cannot move damaged " + file + " aside: " + ec.message());
        return "";
    }
    bool clean = true;
    for (const char* suffix : kSiblings) {
        const std::string sibling = file + suffix;
        if (!exists(sibling)) continue;
        fs::rename(sibling, aside + suffix, ec);
        if (ec) {
            Log::error("save: cannot move " + sibling + " aside: " + ec.message());
            clean = false;
        }
    }
    // A sibling left behind would be replayed into a fresh file as if it belonged to it.
    return clean ? aside : "";
}

} // namespace engine::save_files
