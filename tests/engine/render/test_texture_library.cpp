/*
 * Checks that a texture library raises a picture's revision when it is put again, and refuses and
 * logs one whose bytes do not fit its size, such as 3 bytes for 4 by 4.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

TEST(TextureLibrary, KeepsPicturesByNameAndRefusesBadSizes) {
    engine::TextureLibrary lib;
    engine::TextureImage img{2, 1, std::vector<std::uint8_t>(8, 255)};
    ASSERT_TRUE(lib.put("Logo", img));
    const auto first = lib.find("Logo")->revision;
    ASSERT_TRUE(lib.put("Logo", img));
    EXPECT_GT(lib.find("Logo")->revision, first) << "a replaced picture is uploaded again";
    engine::LogCapture capture;
    EXPECT_FALSE(lib.put("Bad", engine::TextureImage{4, 4, std::vector<std::uint8_t>(3)}));
    EXPECT_FALSE(lib.contains("Bad"));
    EXPECT_EQ(capture.errorCount(), 1);
}
