// Font look-up by environment, package path and a last-resort directory scan.
#include "engine/text/FontLocator.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Looks for a regular font file and a matching bold one, going from the most specific place to the
// least. An override file wins if it exists, then the package directory under the exact names,
// then a recursive scan whose candidates are ranked. An empty bold path in the result means that
// no bold face was found, while no result at all means that no font was. File system checks use
// error codes, so an unreadable place counts as holding nothing.
constexpr const char* kRegularName = "DejaVuSans.ttf";
constexpr const char* kBoldName = "DejaVuSans-Bold.ttf";

bool isFile(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A bold face beside a given regular one: "Name-Bold.ttf" next to "Name.ttf".
fs::path siblingBold(const fs::path& regular) {
    const fs::path bold =
        regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
    return isFile(bold) ? bold : fs::path();
}

bool isDejaVuSans(const std::string& name) {
    return name.starts_with("DejaVuSans") && name.ends_with(".ttf");
}

// Of the DejaVuSans*.ttf files, the plainest: exact names first, then the shortest, upright before oblique.
fs::path pick(std::vector<fs::path> files, bool bold) {
    // The bold test looks for "Bold" anywhere in the name, so "DejaVuSans-BoldOblique.ttf" is a
    // bold candidate.
    const std::string exact = bold ? kBoldName : kRegularName;
    std::erase_if(files, [&](const fs::path& p) {
        const std::string name = p.filename().string();
        const bool isBold = name.find("Bold") != std::string::npos;
        return isBold != bold;
    });
    if (files.empty()) return {};
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        const std::string na = a.filename().string(), nb = b.filename().string();
        const bool ea = na == exact, eb = nb == exact;
        if (ea != eb) return ea;
        // Without an exact match "DejaVuSansMono.ttf" (18 characters) beats
        // "DejaVuSans-Oblique.ttf" (22).
        if (na.size() != nb.size()) return na.size() < nb.size();
        // Comparing paths last makes the choice independent of the order in which the directory
        // lists its files.
        return a < b;
    });
    return files.front();
}

std::vector<fs::path> scan(const fs::path& root) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return found;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    // An error while advancing ends the scan, and the files found up to then are kept.
    for (; !ec && it != end; it.increment(ec)) {
        if (isDejaVuSans(it->path().filename().string()) && isFile(it->path())) found.push_back(it->path());
    }
    return found;
}
} // namespace

FontLocator::Places FontLocator::systemPlaces(std::string_view overrideVariable) {
    Places places;
    if (overrideVariable.empty()) return places;
    // Stored even when the variable is unset, because the message for a missing font suggests
    // setting it. The copy also gives getenv the terminated string that a view does not promise.
    places.overrideSource = overrideVariable;
    // A variable set to nothing counts as unset. Whether the file exists is checked later, in
    // find.
    if (const char* value = std::getenv(places.overrideSource.c_str()); value && *value)
        places.overrideFile = value;
    return places;
}

std::optional<FontFiles> FontLocator::find(const Places& places) {
    if (places.overrideFile) {
        if (isFile(*places.overrideFile))
            return FontFiles{*places.overrideFile, siblingBold(*places.overrideFile)};
        // A wrong setting should be visible, but the installed font still beats drawing no text at all.
        Log::error("text: " + (places.overrideSource.empty() ? "the font override" : places.overrideSource) +
                   " names no font file: " + places.overrideFile->string());
    }
    const fs::path regular = places.packageDirectory / kRegularName;
    // The regular face decides: a package directory holding only the bold file is passed over and
    // the scan takes its turn.
    if (isFile(regular)) {
        const fs::path bold = places.packageDirectory / kBoldName;
        return FontFiles{regular, isFile(bold) ? bold : fs::path()};
    }
    const std::vector<fs::path> found = scan(places.scanRoot);
    // Both faces come from one scan but are picked separately, so they may lie in different
    // folders.
    fs::path scannedRegular = pick(found, false), scannedBold = pick(found, true);
    if (!scannedRegular.empty()) return FontFiles{scannedRegular, scannedBold};
    // Only bold faces installed: bold for everything still beats no text.
    if (!scannedBold.empty()) return FontFiles{scannedBold, scannedBold};
    Log::error("text: no font found (looked for " + regular.string() + " and DejaVuSans*.ttf under " +
               places.scanRoot.string() + "; install fonts-dejavu-core" +
               (places.overrideSource.empty() ? "" : " or set " + places.overrideSource) +
               "); text is not drawn");
    return std::nullopt;
}

} // namespace engine
