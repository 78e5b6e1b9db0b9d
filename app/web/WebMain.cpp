// The browser build's entry: the same game as the desktop's, on the page's canvas. The page's URL takes
// ?autoplay=N (the autoplay player plays N levels), ?seed=N and ?verbose=1.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameIdentity.h"
#include "app/HouseAdTexts.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/ScreenReading.h"
#include "app/autoplay/TaskReading.h"
#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/gfx/SceneRenderer.h"
#include "engine/input/Input.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebEventSource.h"
#include "engine/platform/web/WebFrameLoop.h"
#include "engine/platform/web/WebLinkOpener.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/runtime/Runtime.h"
#include "engine/save/CommitListener.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdServiceFactory.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "engine/services/SqliteAnalytics.h"
#include "engine/text/FontSource.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/UIHandler.h"

namespace {

// Where --preload-file puts the assets, and the folder IndexedDB keeps.
constexpr const char* kCatalogue = "/assets/levels.json";
constexpr const char* kStorage = "/storage";
constexpr const char* kSaveFile = "/storage/save.db";

// clang-format off
EM_JS(int, urlNumber, (const char* name, int fallback), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    var number = value === null ? NaN : parseInt(value, 10);
    return isNaN(number) ? fallback : number;
});
// clang-format on

// clang-format off
EM_JS(void, showFailure, (const char* text), {
    if (Module.onFailure) Module.onFailure(UTF8ToString(text));
});
// clang-format on

// What the page can read of the game, for its test: the screen shown, where what a player taps is (CSS
// pixels of the canvas, as [x, y], or null when it is not on screen), the saved level and coins.
// clang-format off
EM_JS(void, publishState, (const char* json), {
    Module.gameState = JSON.parse(UTF8ToString(json));
});
// clang-format on

// Everything the game keeps between frames; the page never ends it.
struct WebGame {
    LevelManager catalogue;
    std::unique_ptr<engine::SaveStore> store;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::WebEventSource> events;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::AdService> ads;
    std::unique_ptr<engine::SqliteAnalytics> analytics;
    std::optional<engine::HouseAds> houseAds;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::optional<autoplay::AutoplayRun> bot;
    engine::WebLinkOpener links;
};

// An object's centre in the canvas's CSS pixels (origin top-left), or null when it is not shown.
nlohmann::json placeOf(const WebGame& game, const engine::GameObject* object) {
    if (!autoplay::visible(object)) return nullptr;
    const glm::vec2 middle = object->getComponent<engine::RectTransform>()->screenRect().center();
    const glm::vec2 css = game.canvas->cssSize();
    const glm::vec2 drawable(game.canvas->drawableSize());
    return {middle.x * css.x / drawable.x, (drawable.y - middle.y) * css.y / drawable.y};
}

void publish(WebGame& game) {
    static long long frames = 0;
    const UIHandler* ui = UIHandler::instance.get();
    const engine::GameObject* namePopup = ui ? ui->InputNamePopup.get() : nullptr;
    const bool asking = autoplay::visible(namePopup);
    const GameManager* gm = GameManager::instance.get();
    const int levels = static_cast<int>(game.catalogue._LevelsData._Levels.size());
    const nlohmann::json state = {
        {"play", placeOf(game, autoplay::PlayButtonOnScreen())},
        {"nameField", placeOf(game, asking ? namePopup->findChild("Card/NameField") : nullptr)},
        {"nameOk", placeOf(game, asking ? namePopup->findChild("Card/OkButton") : nullptr)},
        {"playing", gm && autoplay::LevelRunning(*gm)},
        {"paused", ui && ui->isPausePanelOpen()},
        {"level", ReadClampedIndex(*game.store, SaveKeys::level, 0, levels) + 1},
        {"coins", game.store->GetInt(SaveKeys::coins)},
        {"player", game.store->GetString(SaveKeys::username)},
        {"frames", ++frames}};
    // A stored name is any bytes: what is not UTF-8 shows as U+FFFD rather than throw.
    publishState(state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void start(WebGame& game) {
    if (urlNumber("verbose", 0)) engine::Log::setSink(engine::Log::stderrSink());
    CatalogueLoadResult content = LoadCatalogue(kCatalogue);
    if (!content.ok()) {
        for (const auto& e : content.errors) std::cerr << kCatalogue << ": " << e << "\n";
        showFailure("The level catalogue is not valid, so the game cannot start.");
        return;
    }
    game.catalogue = std::move(*content.catalogue);

    game.store = engine::SaveStore::open(kSaveFile);
    if (!game.store->notice().empty()) std::cerr << "smileclinic: " << game.store->notice() << "\n";
    SavedProgress::use(game.store.get());

    std::string why;
    game.canvas = engine::WebCanvas::open("#canvas", &why);
    if (!game.canvas) {
        showFailure(("The game cannot draw here: " + why + ".").c_str());
        return;
    }
    game.events = std::make_unique<engine::WebEventSource>(*game.canvas);
    engine::SetLinkOpener(&game.links);
    engine::AudioSystem::openOutput();

    const auto seed = static_cast<std::uint64_t>(urlNumber("seed", 0));
    game.runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{{}, seed, GameIdentity()});
    engine::Runtime& runtime = *game.runtime;
    game.ads = engine::CreateAdService(runtime.app().adsVariable);
    game.analytics = engine::SqliteAnalytics::open(engine::SqliteAnalytics::pathBeside(kSaveFile));
    if (auto* local = dynamic_cast<engine::LocalAdProvider*>(game.ads.get()))
        game.houseAds.emplace(*local, runtime.inputCapture(), GameHouseAdTexts());
    engine::Services::setAds(game.ads.get());
    engine::Services::setAnalytics(game.analytics.get());
    // Both files are in memory until copied: after every commit, and once now for fresh files.
    engine::SetCommitListener(engine::SyncWebStorage);
    engine::SyncWebStorage();

    GameScenes::RegisterAll(runtime.registry(), game.catalogue);
    GameManager::ResetStatics();
    UIHandler::ResetStatics();
    engine::Input::setMouseActsAsTouch(true);

    game.renderer =
        std::make_unique<engine::SceneRenderer>(engine::ShaderDialect::Es300, engine::DefaultFontSource());
    if (!game.renderer->ready()) std::cerr << "smileclinic: the renderer could not build its shaders\n";
    if (game.houseAds) {
        engine::HouseAdView* view = &game.houseAds->view();
        game.renderer->setTopOverlay([view] { return view->refresh(); });
    }

    engine::WebFrameLoopOptions loop;
    loop.draw = [&game] {
        game.renderer->drawFrame(game.runtime->scenes(), game.canvas->drawableSize());
        publish(game);
    };
    if (const int levels = urlNumber("autoplay", 0); levels > 0) {
        game.bot.emplace(runtime, game.catalogue, levels, autoplay::PlayStyle::Careful, seed,
                         game.houseAds ? &game.houseAds->view() : nullptr, std::cout);
        game.bot->begin();
        loop.player = &game.bot->player();
        loop.afterFrame = [&game] { return game.bot->afterFrame(); };
    } else {
        runtime.scenes().LoadScene(GameScenes::FirstScene());
    }
    loop.ended = [&game] {
        if (game.bot) game.bot->end();
        std::cout << "smileclinic: the run ended" << std::endl;
        EM_ASM(Module.gameEnded = true; if (Module.onGameEnded) Module.onGameEnded(););
    };
    std::cout << "Smile Clinic, browser run, seed " << seed << "; save: " << kSaveFile << ": level "
              << ReadClampedIndex(*game.store, SaveKeys::level, 0,
                                  static_cast<int>(game.catalogue._LevelsData._Levels.size())) +
                     1
              << ", " << game.store->GetInt(SaveKeys::coins) << " coins" << std::endl;
    engine::StartWebFrameLoop(runtime, *game.canvas, *game.events, std::move(loop));
}

} // namespace

int main() {
    // Lives as long as the page: the frame loop keeps running after main returns.
    auto* game = new WebGame();
    engine::MountWebStorage(kStorage, [game](bool) { start(*game); });
    return 0;
}
