// The desktop's input: drains SDL's event queue once per frame into engine input events.
#pragma once

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

class PlatformWindow;

class SdlEventSource : public InputSource {
  public:
    // Starts SDL text input for the window's lifetime with this source; keeps Screen current on resizes.
    explicit SdlEventSource(PlatformWindow& window);
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override;

    // The player closed the window (or the system asked the program to end).
    bool quitRequested() const { return quit_; }

  private:
    void refreshGeometry();

    PlatformWindow& window_;
    SdlEventTranslator translator_;
    bool quit_ = false;
};

} // namespace engine
