// The link opener of the windowed app: SDL hands the link to the desktop's browser, no shell involved.
#pragma once

#include "engine/services/WebLink.h"

namespace engine {

class SdlLinkOpener : public LinkOpener {
  public:
    bool open(const std::string& url) override;
};

} // namespace engine
