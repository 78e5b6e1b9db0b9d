// Frame time of the renderer at phone resolution offscreen: a synthetic scene (lit meshes, blended objects,
// one render-texture pass and a full interface layer with text), and the real game's busiest view, a level
// in play, drawn the current way beside the old way (no culling, no state sort) in the same run.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/mesh/MeshBuilders.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/PngWriter.h"
#include "engine/platform/ReadPixels.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/UIHandler.h"

// stb's own PNG encoder, which screenshots used before zlib: the yardstick of the PNG case.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Measures how long the renderer takes for one frame of a fixed, crowded scene drawn offscreen.
// BM_RenderFrame opens the window, builds a BenchScene, draws one frame to warm up and then times
// the rest. Each frame's time also goes into gFrameMs, which main sorts after the benchmark to
// print a median beside the library's own mean. The window has to exist before the renderer and
// outlive it, since it provides the GL context.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct BenchScene {
    // The runtime must be declared before the scene, because members are initialized in this order
    // and the scene is a reference into the runtime.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::Scene& scene = runtime->scenes().createScene("Bench");

    BenchScene() {
        auto sphere = std::make_shared<engine::Mesh>(engine::MeshBuilders::uvSphere(0.3f, 32, 16));
        auto box = std::make_shared<engine::Mesh>(engine::MeshBuilders::box(glm::vec3(0.4f)));
        auto quad = std::make_shared<engine::Mesh>(engine::MeshBuilders::quad(1, 1));

        engine::GameObject& cam = scene.createObject("Main");
        cam.transform().setPosition({0, 0, -8});
        cam.addComponent<engine::Camera>();
        engine::GameObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.addComponent<engine::Light>();

        // Forty-eight lit meshes in a grid, teeth-white and tinted.
        for (int i = 0; i < 48; ++i) {
            engine::GameObject& o = scene.createObject("Mesh" + std::to_string(i));
            // Six columns and eight rows, the row coming from integer division. Mesh 47 lands in
            // column 5 and row 7, at x = 2.5, y = 3.1 and z = 1.
            o.transform().setPosition({(i % 6) - 2.5f, (i / 6) * 0.9f - 3.2f, (i % 3) * 0.5f});
            o.addComponent<engine::MeshFilter>(i % 2 ? sphere : box);
            // Green falls by 0.01 per mesh, from 0.9 to 0.43, so no two meshes have the same
            // colour.
            o.addComponent<engine::MeshRenderer>(engine::Material("M", {0.9f, 0.9f - 0.01f * i, 0.85f, 1}));
        }
        // Twelve blended ones in front.
        for (int i = 0; i < 12; ++i) {
            engine::GameObject& o = scene.createObject("Glass" + std::to_string(i));
            // Each one has its own depth, from -1.5 to -2.6, between the camera at -8 and the
            // grid, so their blending order is well defined.
            o.transform().setPosition({(i % 4) - 1.5f, (i / 4) - 1.0f, -1.5f - 0.1f * i});
            o.addComponent<engine::MeshFilter>(sphere);
            o.addComponent<engine::MeshRenderer>(engine::Material("G", {0.3f, 0.6f, 1.0f, 0.4f}));
        }
        // A paint camera far to the side looks at a few meshes; a quad in the main view shows its picture.
        engine::GameObject& paintCam = scene.createObject("PaintCamera");
        paintCam.transform().setPosition({50, 0, -5});
        auto& paint = paintCam.addComponent<engine::Camera>();
        paint.projection = engine::CameraProjection::Orthographic;
        paint.orthographicSize = 1.5f;
        // This name is the link between the camera and the quad's material below, so both strings
        // must stay the same. The quad shows what this camera draws, so its pass has to come
        // first, which is what the negative depth asks for.
        paint.targetTexture = "RT_Bench";
        paint.targetTextureSize = {512, 512};
        paint.depth = -1;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& o = scene.createObject("Painted" + std::to_string(i));
            o.transform().setPosition({49.5f + (i % 2), -0.5f + (i / 2), 0});
            o.addComponent<engine::MeshFilter>(box);
            o.addComponent<engine::MeshRenderer>(engine::Material("P", {1, 0.2f, 0.2f, 1}));
        }
        engine::GameObject& display = scene.createObject("Display");
        display.transform().setPosition({0, 3.5f, -1});
        display.addComponent<engine::MeshFilter>(quad);
        engine::Material shown("Shown");
        shown.renderTexture = "RT_Bench";
        display.addComponent<engine::MeshRenderer>(shown);

        // The interface: forty images (some rounded, some filled) and a dozen labels.
        engine::GameObject& canvasObject = scene.createObject("Canvas");
        canvasObject.addComponent<engine::Canvas>(glm::vec2(720, 1280), 0.5f);
        canvasObject.addComponent<engine::RectTransform>();
        for (int i = 0; i < 40; ++i) {
            engine::GameObject& o = scene.createObject("Image" + std::to_string(i), &canvasObject);
            auto& rect = o.addComponent<engine::RectTransform>();
            rect.setSizeDelta({120, 80});
            // Five columns from -260 to 260 and eight rows from -500 to 480, which leaves gaps of
            // 10 and 60 between the images.
            rect.setAnchoredPosition({(i % 5) * 130.0f - 260.0f, (i / 5) * 140.0f - 500.0f});
            auto& image = o.addComponent<engine::Image>();
            image.setColor({1, 1, 1, 0.8f});
            if (i % 3 == 0) image.setCornerRadius(20);
            // The rounding and fill tests overlap on purpose of variety: image 9 is both rounded
            // and radially filled, image 6 rounded and horizontally filled, and half of the forty
            // have no partial fill.
            if (i % 4 == 1) {
                image.setFillMethod(engine::ImageFillMethod::Radial360);
                image.setFillAmount(0.6f);
            }
            if (i % 4 == 2) {
                image.setFillMethod(engine::ImageFillMethod::Horizontal);
                image.setFillAmount(0.4f);
            }
        }
        for (int i = 0; i < 12; ++i) {
            engine::GameObject& o = scene.createObject("Label" + std::to_string(i), &canvasObject);
            auto& rect = o.addComponent<engine::RectTransform>();
            rect.setSizeDelta({600, 60});
            // The labels run from -500 to 490, across the image grid, so text is drawn where
            // images already are.
            rect.setAnchoredPosition({0, i * 90.0f - 500.0f});
            auto& text = o.addComponent<engine::Text>("Level " + std::to_string(i + 1) + " - Smile bright!");
            text.setFontSize(40);
        }
    }
};

// Frame times by case, in ms, for the summary after the table.
std::map<std::string, std::vector<double>> gFrameMs;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Times renderer.drawFrame with glFinish, so the rasteriser's work is counted, not the queueing of it.
template <typename Draw>
void timeFrames(benchmark::State& state, const std::string& label, Draw draw, bool waitForGl = true) {
    std::vector<double>& out = gFrameMs[label];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        if (waitForGl) glFinish();
        out.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_RenderFrame(benchmark::State& state) {
    std::string error;
    auto window = engine::PlatformWindow::openOffscreen(kWidth, kHeight, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    {
        BenchScene bench;
        engine::SceneRenderer renderer;
        renderer.drawFrame(bench.runtime->scenes(), window->drawableSize()); // first uploads and glyphs
        glFinish();
        timeFrames(state, "synthetic",
                   [&] { renderer.drawFrame(bench.runtime->scenes(), window->drawableSize()); });
        state.counters["cameras"] = renderer.stats().cameras;
        state.counters["mesh_draws"] = renderer.stats().meshDraws + renderer.stats().transparentDraws;
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The game scene in the middle of a level: the close-up face and mouth, the tool, the task bar and the
// interface, with the braces task's twelve teeth (the most objects a level shows at once) and the paint
// camera of a colour task.
class GameplayView {
  public:
    GameplayView() {
        engine::AudioSystem::openLoopback();
        SavedProgress::use(store_.get());
        auto loaded = LoadCatalogue(SMILE_DEFAULT_CONTENT);
        if (!loaded.ok()) return;
        catalogue_ = *loaded.catalogue;
        GamePlays braces;
        braces.type = GPType::Braces;
        for (int p = 0; p < 12; ++p) braces._teeths.push_back(Teeths{p});
        GamePlays colour;
        colour.type = GPType::Color;
        colour._teeths = {Teeths{3}, Teeths{2}};
        catalogue_._LevelsData._Levels[0]._gamePlays = {braces, colour};
        runtime_ = std::make_unique<engine::Runtime>();
        GameScenes::RegisterAll(runtime_->registry(), catalogue_);
        store_->SetInt(SaveKeys::level, 0);
        // A named player: the first launch's name popup would stand over the level.
        store_->SetString(SaveKeys::username, "Bench");
        // As after a level: no splash, the clinic straight in. A splash left standing would be drawn over
        // the whole level and timed with it.
        UIHandler::isRestart = true;
        if (!runtime_->scenes().LoadScene(GameScenes::kGameSceneIndex)) return;
        for (int i = 0; i < 60 && !(UIHandler::instance && UIHandler::instance->clinic->activeInHierarchy());
             ++i)
            runtime_->frame(1.0 / 60.0);
        if (!GameManager::instance || UIHandler::instance->splashimg->activeInHierarchy()) return;
        DevShortcuts::StartLevel();
        // The tool comes up and settles.
        for (int i = 0; i < 120; ++i) runtime_->frame(1.0 / 60.0);
        ready_ = true;
    }
    ~GameplayView() {
        runtime_.reset();
        SavedProgress::use(nullptr);
        engine::AudioSystem::close();
    }
    bool ready() const { return ready_; }
    engine::SceneManager& scenes() { return runtime_->scenes(); }

  private:
    std::unique_ptr<engine::SaveStore> store_ = engine::SaveStore::openInMemory();
    LevelManager catalogue_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool ready_ = false;
};

void gameplayFrame(benchmark::State& state, bool oldWay) {
    std::string error;
    auto window = engine::PlatformWindow::openOffscreen(kWidth, kHeight, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    {
        GameplayView view;
        if (!view.ready()) {
            state.SkipWithError("the game scene does not reach a level");
            return;
        }
        engine::SceneRenderer renderer;
        renderer.setOldWay(oldWay);
        renderer.drawFrame(view.scenes(), window->drawableSize());
        glFinish();
        timeFrames(state, oldWay ? "gameplay, old way" : "gameplay",
                   [&] { renderer.drawFrame(view.scenes(), window->drawableSize()); });
        const engine::RenderStats& s = renderer.stats();
        state.counters["cameras"] = s.cameras;
        state.counters["mesh_draws"] = s.meshDraws + s.transparentDraws;
        state.counters["culled"] = s.culled;
        state.counters["reused_targets"] = s.reusedTargets;
        state.counters["triangles"] = static_cast<double>(s.triangles);
    }
}

void BM_GameplayFrame(benchmark::State& state) { gameplayFrame(state, false); }
void BM_GameplayFrameOldWay(benchmark::State& state) { gameplayFrame(state, true); }
// Side by side and twice each, so a change of load on a shared machine shows in both.
BENCHMARK(BM_GameplayFrameOldWay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameplayFrameOldWay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A screenshot's PNG: the gameplay frame's pixels encoded through zlib, and through stb for comparison.
std::vector<std::uint8_t> gameplayPixels() {
    static std::vector<std::uint8_t> pixels;
    if (!pixels.empty()) return pixels;
    auto window = engine::PlatformWindow::openOffscreen(kWidth, kHeight);
    if (!window) return {};
    GameplayView view;
    if (!view.ready()) return {};
    engine::SceneRenderer renderer;
    renderer.drawFrame(view.scenes(), window->drawableSize());
    pixels = engine::readPixels(kWidth, kHeight);
    return pixels;
}

void stbAppend(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

void pngCase(benchmark::State& state, bool stb) {
    const std::vector<std::uint8_t> pixels = gameplayPixels();
    if (pixels.empty()) {
        state.SkipWithError("no gameplay frame to encode");
        return;
    }
    std::size_t bytes = 0;
    timeFrames(
        state, stb ? "png, stb" : "png",
        [&] {
            if (stb) {
                std::vector<std::uint8_t> out;
                stbi_write_png_to_func(stbAppend, &out, kWidth, kHeight, 4, pixels.data(), kWidth * 4);
                bytes = out.size();
            } else {
                bytes = engine::encodePng(kWidth, kHeight, pixels).size();
            }
        },
        false);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

void BM_EncodePng(benchmark::State& state) { pngCase(state, false); }
void BM_EncodePngStb(benchmark::State& state) { pngCase(state, true); }
BENCHMARK(BM_EncodePngStb)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    // The gameplay frame that is timed, as a picture: what the figures are about.
    if (const char* picture = std::getenv("SMILE_BENCH_PICTURE")) {
        const std::vector<std::uint8_t> pixels = gameplayPixels();
        if (pixels.empty() || !engine::writePng(picture, kWidth, kHeight, pixels))
            std::fprintf(stderr, "bench_render: no picture written to %s\n", picture);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [label, times] : gFrameMs)
        std::printf("%s: median frame %.3f ms over %zu frames (%dx%d offscreen)\n", label.c_str(),
                    median(times), times.size(), kWidth, kHeight);
    const double png = median(gFrameMs["png"]), stbPng = median(gFrameMs["png, stb"]);
    if (png > 0.0 && stbPng > 0.0)
        std::printf("screenshot PNG (720x1280): %.1f ms through zlib, %.2fx stb's %.1f ms\n", png,
                    png / stbPng, stbPng);
    const double now = median(gFrameMs["gameplay"]), before = median(gFrameMs["gameplay, old way"]);
    if (now > 0.0 && before > 0.0)
        std::printf("gameplay frame: %.3f ms, %.2fx the old way's %.3f ms (goals: 8 ms, 0.6x)\n", now,
                    now / before, before);
    return 0;
}
