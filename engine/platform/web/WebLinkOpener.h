// The browser build's link opener: a new tab (noopener, so the page it opens cannot reach the game's).
#pragma once

#include "engine/services/WebLink.h"

namespace engine {

class WebLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override;
};

} // namespace engine
