// A font source whose faces are read on another thread from the moment it is made, so that the first frame
// with text does not wait for the font look-up and the font files (a browser build reads them when asked).
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Background.h"
#include "engine/text/FontSource.h"

namespace engine {

class FacesReadAhead : public FontSource {
  public:
    explicit FacesReadAhead(std::shared_ptr<FontSource> source)
        : source_(std::move(source)), faces_(RunInBackground([s = source_] { return s->faces(); }).share()) {}

    // The same faces every time: read once.
    std::optional<LoadedFonts> faces() override { return faces_.get(); }
    // Once the faces are in: the source is not asked from two threads at once.
    std::shared_ptr<const Font> fallbackFor(char32_t codepoint, FontFace face) override {
        faces_.wait();
        return source_->fallbackFor(codepoint, face);
    }

  private:
    std::shared_ptr<FontSource> source_;
    std::shared_future<std::optional<LoadedFonts>> faces_;
};

} // namespace engine
