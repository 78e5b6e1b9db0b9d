// Reading the application's ad switch into the local provider's settings.
#include "engine/services/AdServiceFactory.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Starts from the default settings and changes only the fields a word needs, so "fast" still keeps
// the default alwaysFail and hasVideo. Matching is exact and case-sensitive: "Fail" yields
// nullopt, which CreateAdService reports and replaces with the defaults.
std::optional<LocalAdSettings> LocalAdSettingsFor(std::string_view value) {
    LocalAdSettings settings;
    if (value.empty() || value == "local") return settings;
    if (value == "fail") {
        settings.alwaysFail = true;
        return settings;
    }
    if (value == "novideo") {
        settings.hasVideo = false;
        return settings;
    }
    if (value == "fast") {
        settings.loadSeconds = 0;
        settings.rewardedSeconds = 0.5;
        return settings;
    }
    return std::nullopt;
}

std::unique_ptr<AdService> CreateAdService(std::string_view switchVariable, std::string* problem) {
    // getenv needs a null-terminated string, which a string_view does not guarantee, hence the
    // copy.
    const std::string name(switchVariable);
    const char* raw = name.empty() ? nullptr : std::getenv(name.c_str());
    // An unset variable gives a null pointer, which must not reach the string_view constructor.
    const std::string_view value = raw ? raw : "";
    std::optional<LocalAdSettings> settings = LocalAdSettingsFor(value);
    if (!settings) {
        const std::string line = name + " has an unknown value '" + std::string(value) +
                                 "' (local, fail, novideo, fast); using local";
        Log::error(line);
        if (problem) *problem = line;
        settings = LocalAdSettings{};
    }
    // Settings hold a value on both paths here, so the dereference is valid.
    return std::make_unique<LocalAdProvider>(*settings);
}

} // namespace engine
