/*
 * Checks the shader sources as text and the OpenGL wrappers against a real context. The source
 * test needs no window and reads the strings alone, while the others use the shared fixture for
 * its renderer, runtime and scene. They cover build errors, mesh uploads that follow the mesh's
 * revision, drawing into a render target, and the look of a particle. Results are judged by what
 * can be read back: error text, index counts and pixels.
 */
#include "support/GfxTestSupport.h"

#include "engine/gfx/GlMesh.h"
#include "engine/gfx/GlRenderTarget.h"
#include "engine/gfx/GlShader.h"
#include "engine/gfx/Shaders.h"
#include "engine/render/ParticleEffect.h"

#include <regex>
#include <string_view>

using namespace gfx_test;

namespace {

using GfxGl = GfxFixture;

TEST(GfxShaderSource, BodiesStayInsideWhatGlslEs300Allows) {
    const std::pair<const char*, const char*> bodies[] = {
        {"mesh.vert", engine::shaders::kMeshVertex},
        {"mesh.frag", engine::shaders::kMeshFragment},
        {"particle.vert", engine::shaders::kParticleVertex},
        {"particle.frag", engine::shaders::kParticleFragment},
        {"ui.vert", engine::shaders::kUiVertex},
        {"ui.frag", engine::shaders::kUiFragment}};
    // Searched as plain substrings, so one of these words inside a shader's comment or a longer
    // identifier fails the test too.
    const char* forbidden[] = {"#version",      "gl_FragColor", "gl_FragData",  "texture2D",
                               "sampler2DRect", "double",       "dvec",         "EmitVertex",
                               "varying",       "attribute",    "noperspective"};
    for (const auto& [name, body] : bodies) {
        const std::string text = body;
        for (const char* word : forbidden)
            EXPECT_EQ(text.find(word), std::string::npos) << name << ": " << word;
        // The ending of the name decides which rules apply, so a new entry in the list has to end
        // in ".frag" or ".vert".
        const bool fragment = std::string_view(name).ends_with(".frag");
        // Locations only on vertex inputs: ES 3.00 fragment shaders with one output need none.
        if (fragment) {
            EXPECT_EQ(text.find("layout("), std::string::npos) << name;
        }
        // Every vertex input has an explicit location.
        if (!fragment) {
            // Finds a line that starts with "in". An input written as "layout(location = 0) in"
            // starts with another word and passes.
            const std::regex bareInput(R"((^|\n)\s*in\s)");
            EXPECT_FALSE(std::regex_search(text, bareInput)) << name;
        }
    }
    // GLSL wants #version before anything else, so it comes from the preamble and is forbidden in
    // the bodies above. The ES one also sets a float precision, for which fragment shaders there
    // have no default.
    EXPECT_EQ(engine::shaderPreamble(engine::ShaderDialect::Es300),
              "#version 300 es\nprecision mediump float;\n");
    EXPECT_EQ(engine::shaderPreamble(engine::ShaderDialect::Desktop330), "#version 330 core\n");
}

TEST_F(GfxGl, ABrokenShaderNamesItselfTheStageAndGlsWords) {
    std::string error;
    // The vertex body is a working one, so the failure has to come from the fragment stage, and
    // the undeclared name can reach the message just through the driver's own log.
    auto bad = engine::GlShader::build("broken_probe", engine::shaders::kMeshVertex,
                                       "out vec4 c;\nvoid main() { c = undefinedThing; }\n", &error);
    EXPECT_EQ(bad, nullptr);
    EXPECT_NE(error.find("broken_probe"), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;

    auto good =
        engine::GlShader::build("ui", engine::shaders::kUiVertex, engine::shaders::kUiFragment, &error);
    ASSERT_NE(good, nullptr);
    EXPECT_GE(good->uniform("uColor"), 0);
    // -1 is OpenGL's own answer for an unknown name, and setting a uniform at -1 is silently
    // ignored.
    EXPECT_EQ(good->uniform("uNoSuchUniform"), -1);
}

TEST_F(GfxGl, AnUploadedMeshFollowsItsRevisionAndItsTriangleList) {
    engine::Mesh mesh = engine::MeshBuilders::box();
    engine::GlMesh gpu;
    gpu.sync(mesh);
    // A box is 6 faces of 2 triangles, 36 indices; erasing one triangle below leaves 33.
    EXPECT_EQ(gpu.indexCount(), 36);
    const std::uint64_t first = gpu.revision();
    gpu.sync(mesh);
    // Syncing an unchanged mesh keeps the revision, which is how an unneeded upload would show.
    EXPECT_EQ(gpu.revision(), first);
    ASSERT_TRUE(mesh.eraseTriangle(0));
    gpu.sync(mesh);
    EXPECT_EQ(gpu.indexCount(), 33);
    EXPECT_NE(gpu.revision(), first);
    ASSERT_TRUE(mesh.setTriangles({}));
    gpu.sync(mesh);
    EXPECT_EQ(gpu.indexCount(), 0);
    gpu.draw(); // nothing to draw is not an error
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GfxGl, AFrameCanBeDrawnIntoARenderTargetAndReadBack) {
    engine::Camera& camera = addCamera("Main", {0, 0, -3});
    // Yellow has red at full and blue at zero, so swapped channels would show in the first pixel.
    camera.backgroundColor = {1, 1, 0, 1};
    engine::GlRenderTarget target({kWidth, kHeight});
    ASSERT_TRUE(target.complete());
    renderer->drawFrame(runtime->scenes(), target.size(), target.framebuffer());
    const std::vector<std::uint8_t> rgba = target.readPixels();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 255);
    EXPECT_EQ(rgba[2], 0);
    // Leaves the default framebuffer bound before the target goes out of scope, so later drawing
    // does not aim at it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(GfxGl, ParticlesAreSoftDiscsBrightestInTheMiddle) {
    engine::Camera& camera = addCamera("Main", {0, 0, -3});
    camera.backgroundColor = {0, 0, 0, 1};
    engine::ParticleSettings settings;
    // One particle with no speed and no spread stays where it is born, and a life of 100 s keeps
    // it from ageing noticeably before the picture is taken.
    settings.burstCount = 1;
    settings.emissionRate = 0;
    settings.startSpeed = 0;
    settings.shapeRadius = 0;
    settings.startSize = 1.0f;
    settings.startLifetime = 100;
    settings.startColor = {1, 1, 1, 1};
    engine::GameObject& o = scene->createObject("Sparkle");
    auto& effect = o.addComponent<engine::ParticleEffect>(settings);
    effect.Play();
    // A tiny step is enough for the burst to appear; the position is then read from the effect
    // rather than assumed.
    effect.simulate(0.001f);
    ASSERT_EQ(effect.particles().size(), 1u);
    const glm::vec3 p = effect.particles()[0].position;
    draw();
    const int middle = at(camera, p)[0];
    // A size of 1 reaches 0.5 from the centre, so 0.25 is halfway to the rim and 0.6 is past it. A
    // hard-edged disc would be as bright here as in the middle and fail the margin of 40 below.
    const int halfway = at(camera, p + glm::vec3(0.25f, 0, 0))[0];
    const int outside = at(camera, p + glm::vec3(0.6f, 0, 0))[0];
    EXPECT_GT(middle, 200);
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, middle - 40);
    EXPECT_EQ(outside, 0);
}

} // namespace
