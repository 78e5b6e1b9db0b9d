// The desktop's input: drains SDL's event queue once per frame into engine input events.
#pragma once

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventTranslator.h"

namespace engine {

class PlatformWindow;

class SdlEventSource : public InputSource {
  public:
    // Runs SDL text input (the on-screen keyboard of a touch screen) while a field asks for typed text
    // (TextEntry), checked at each poll; keeps Screen current on resizes.
    explicit SdlEventSource(PlatformWindow& window);
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    std::vector<InputEvent> poll(std::int64_t frame, double realTime) override;

    // The player closed the window (or the system asked the program to end).
    bool quitRequested() const { return quit_; }
    // Whether SDL text input is running for a field.
    bool textInputRunning() const { return textInput_; }

  private:
    void refreshGeometry();
    void followTextEntry();

    PlatformWindow& window_;
    SdlEventTranslator translator_;
    bool quit_ = false;
    bool textInput_ = false;
};

} // namespace engine
