// Link filtering and the process-wide opener behind OpenWebLink.
#include "engine/services/WebLink.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

LinkOpener* g_opener = nullptr;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The refused link as a log line can show it: unprintable bytes as \xNN, cut short when long.
std::string printable(std::string_view url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c >= 0x21 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

} // namespace

bool IsAcceptedWebLink(std::string_view url) {
    if (url.empty() || url.size() > kMaxWebLinkLength) return false;
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    // Printable ASCII only: a space or control byte could split the link in whoever reads it next.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    const std::string_view rest = url.substr(schemeLength);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    return hostEnd != 0 && !rest.empty();
}

bool OpenWebLink(std::string_view url) {
    if (!IsAcceptedWebLink(url)) {
        Log::error("web link refused (only http and https links): " + printable(url));
        return false;
    }
    LinkOpener& opener = g_opener ? *g_opener : DefaultLinkOpener();
    if (!opener.open(std::string(url))) {
        Log::error("web link could not be opened: " + printable(url));
        return false;
    }
    Log::info("web link opened: " + std::string(url));
    return true;
}

LinkOpener* SetLinkOpener(LinkOpener* opener) {
    LinkOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

RecordingLinkOpener& DefaultLinkOpener() {
    static RecordingLinkOpener opener;
    return opener;
}

} // namespace engine
