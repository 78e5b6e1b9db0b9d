/*
 * Exercises a store of pictures kept by name: what a put accepts, when a picture's revision moves,
 * and what is left when pixels are not kept. The pixel switch is static, so it acts on each
 * library filled while it is off, whichever object that is, and has to be turned on again before
 * other tests run.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

TEST(TextureLibrary, KeepsPicturesByNameAndRefusesBadSizes) {
    engine::TextureLibrary lib;
    // Four bytes a pixel: 2 x 1 x 4 = 8.
    engine::TextureImage img{2, 1, std::vector<std::uint8_t>(8, 255)};
    ASSERT_TRUE(lib.put("Logo", img));
    const auto first = lib.find("Logo")->revision;
    ASSERT_TRUE(lib.put("Logo", img));
    EXPECT_GT(lib.find("Logo")->revision, first) << "a replaced picture is uploaded again";
    engine::LogCapture capture;
    // A 4 x 4 picture needs 64 bytes and gets 3, so the put fails, logs one error and leaves no
    // entry behind.
    EXPECT_FALSE(lib.put("Bad", engine::TextureImage{4, 4, std::vector<std::uint8_t>(3)}));
    EXPECT_FALSE(lib.contains("Bad"));
    EXPECT_EQ(capture.errorCount(), 1);
}

// A process that draws nothing keeps the names and sizes only; the pictures are painted again once wanted.
TEST(TextureLibrary, WithoutPixelsKeepsSizesAndForgetsThemAfterwards) {
    engine::TextureLibrary lib;
    ASSERT_TRUE(lib.put("Kept", engine::TextureImage{2, 1, std::vector<std::uint8_t>(8, 255)}));
    engine::TextureLibrary::keepPixels(false);
    ASSERT_TRUE(lib.put("Sized", engine::TextureImage{4, 2, std::vector<std::uint8_t>(32, 7)}));
    engine::TextureLibrary painted;
    ASSERT_TRUE(painted.put("Adopted", engine::TextureImage{2, 2, std::vector<std::uint8_t>(16, 1)}));
    lib.adoptMissing(std::move(painted));
    engine::TextureLibrary::keepPixels(true);

    ASSERT_TRUE(lib.contains("Sized"));
    EXPECT_EQ(lib.find("Sized")->width, 4);
    EXPECT_EQ(lib.find("Sized")->height, 2);
    EXPECT_TRUE(lib.find("Sized")->rgba.empty());
    ASSERT_TRUE(lib.contains("Adopted")) << "pictures painted elsewhere join without their pixels";
    EXPECT_TRUE(lib.find("Adopted")->rgba.empty());

    lib.forgetPixelless();
    EXPECT_FALSE(lib.contains("Sized"));
    EXPECT_FALSE(lib.contains("Adopted"));
    // Stored while pixels were still kept, so its 8 bytes outlive both the switch and the
    // clean-up.
    ASSERT_TRUE(lib.contains("Kept"));
    EXPECT_EQ(lib.find("Kept")->rgba.size(), 8u);
}
