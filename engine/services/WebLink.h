// Opening web links in the system browser: which links are accepted, and the opener that hands them over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands an accepted link to whatever opens it. Implementations never run a shell.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // True when the link was handed over.
    virtual bool open(const std::string& url) = 0;
};

// Keeps the links instead of opening them: tests and headless runs.
class RecordingLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }
    void clear() { opened_.clear(); }

  private:
    std::vector<std::string> opened_;
};

// An absolute http:// or https:// link (scheme in any case) with a host, printable ASCII only
// (no spaces, no control characters), at most kMaxWebLinkLength bytes.
inline constexpr std::size_t kMaxWebLinkLength = 2048;
[[nodiscard]] bool IsAcceptedWebLink(std::string_view url);

// Opens the link through the installed opener; a refused link logs an error line and gives false.
bool OpenWebLink(std::string_view url);

// The opener OpenWebLink uses; null restores the default, a process-wide recording opener, so that
// nothing reaches a browser unless the windowed app installs the SDL opener. Returns the previous one.
LinkOpener* SetLinkOpener(LinkOpener* opener);
// The default recording opener (what a headless run "opened").
RecordingLinkOpener& DefaultLinkOpener();

} // namespace engine
