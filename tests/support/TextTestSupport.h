// The system's interface fonts loaded once for the text tests, which skip with the reason when they are
// absent.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "engine/text/FontconfigSource.h"

namespace text_test {

inline const std::optional<engine::LoadedFonts>& systemFonts() {
    static const std::optional<engine::LoadedFonts> fonts = engine::FontconfigSource().faces();
    return fonts;
}

} // namespace text_test

// Skips the calling test when this machine has no DejaVu font (package fonts-dejavu-core).
#define SKIP_WITHOUT_SYSTEM_FONT()                                                                           \
    do {                                                                                                     \
        if (!text_test::systemFonts())                                                                       \
            GTEST_SKIP() << "no DejaVu font on this machine (install fonts-dejavu-core)";                    \
    } while (0)
