#include "app/GameApp.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>

#include "app/FrameTimeLog.h"
#include "app/GameIdentity.h"
#include "app/HeadlessLoop.h"
#include "app/HouseAdTexts.h"
#include "app/WindowedRun.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/monkey/Monkey.h"
#include "content/CatalogueCommands.h"
#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/DataFiles.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdServiceFactory.h"
#include "engine/services/HouseAds.h"
#include "engine/services/SdlLinkOpener.h"
#include "engine/services/Services.h"
#include "engine/services/SqliteAnalytics.h"
#include "engine/services/WebLink.h"
#include "flow/DevShortcuts.h"
#include "flow/GameManager.h"
#include "scenes/GameScenes.h"
#include "screens/UIHandler.h"

namespace {

// Formats one double with a printf pattern, which must hold exactly one conversion for a double.
// Text beyond 63 characters is cut off by snprintf.
std::string format(const char* fmt, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, value);
    return buffer;
}

// The run's services, reachable by the game through engine::Services while this lives.
class InstalledServices {
  public:
    // Stores plain pointers and takes no ownership. Both services must outlive this object, which
    // is why it is declared after them in RunGame: locals are destroyed in reverse order, so the
    // globals are cleared before the services go.
    InstalledServices(engine::AdService* ads, engine::AnalyticsService* analytics) {
        engine::Services::setAds(ads);
        engine::Services::setAnalytics(analytics);
    }
    ~InstalledServices() {
        engine::Services::setAds(nullptr);
        engine::Services::setAnalytics(nullptr);
    }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;
};

// The monkey's resize: the window's, or without one the screen the game lays itself out on.
void ResizeForMonkey(engine::PlatformWindow* window, int width, int height) {
    if (window)
        ResizeGameWindow(*window, width, height);
    else
        engine::Screen::set(width, height);
}

} // namespace

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.version) {
        out << VersionText();
        return kExitOk;
    }
    if (options.verbose) engine::Log::setSink(engine::Log::stderrSink());
    if (!options.checkContent.empty()) return CheckContentFile(options.checkContent, err);
    if (!options.assignTeeth.empty()) return RunAssignTeethRefCommand(options.assignTeeth, options.seed, err);

    std::string contentPath = options.contentPath;
    if (contentPath.empty()) {
        const engine::DataFileResult shipped = engine::FindDataFile(GameDataSearch(), kCatalogueFile);
        if (!shipped.file) {
            err << "smileclinic: the level catalogue " << kCatalogueFile << " is not in any of:\n";
            for (const auto& place : shipped.tried) err << "  " << place.string() << "\n";
            err << "smileclinic: set " << GameIdentity().dataVariable << " to the game's data folder\n";
            return kExitBadInput;
        }
        contentPath = shipped.file->string();
    }
    CatalogueLoadResult content = LoadCatalogue(contentPath);
    if (!content.ok()) {
        for (const auto& e : content.errors) err << contentPath << ": " << e << "\n";
        err << "smileclinic: the level catalogue is not valid, so the game cannot start\n";
        return kExitBadInput;
    }
    const LevelManager& catalogue = *content.catalogue;
    // A run plays through one sound device and draws through one renderer, so a clip lets its samples go
    // once OpenAL has them and a picture its pixels once uploaded; a run without a window keeps no pixels at
    // all (below). All of it ends with the run, once the preparing threads are done, for a later run in the
    // same process (the tests): the textures left without pixels are forgotten, to be painted again.
    struct RunMemory {
        RunMemory() {
            engine::AudioClip::releaseAfterUpload(true);
            engine::TextureLibrary::releasePixelsOnUpload(true);
        }
        ~RunMemory() {
            engine::AudioClip::releaseAfterUpload(false);
            engine::TextureLibrary::releasePixelsOnUpload(false);
            engine::TextureLibrary::keepPixels(true);
            engine::TextureLibrary::global().forgetPixelless();
        }
    } runMemory;
    // Every way out of the run waits for the threads that prepare the content.
    struct FinishPrepared {
        ~FinishPrepared() { GameScenes::FinishPreparedContent(); }
    } finishPrepared;

    engine::ScriptedInput script;
    if (!options.inputScript.empty()) {
        auto parsed = script.loadFile(options.inputScript);
        if (!parsed.ok) {
            err << "smileclinic: " << parsed.error << "\n";
            return kExitBadInput;
        }
    }

    const std::string savePath =
        options.savePath.empty() ? engine::SaveStore::defaultPath(GameIdentity()) : options.savePath;
    std::unique_ptr<engine::SaveStore> store = engine::SaveStore::open(savePath);
    // Said whether or not --verbose: the player's progress is at stake.
    if (!store->notice().empty()) err << "smileclinic: " << store->notice() << "\n";
    // A disk that fills during the run is said once too, not at every write it refuses.
    store->onWriteProblem(
        [&err](const std::string& problem) { err << "smileclinic: " << problem << std::endl; });
    SavedProgress::use(store.get());
    const int levelCount = static_cast<int>(catalogue._LevelsData._Levels.size());
    if (options.startLevel) {
        if (*options.startLevel > levelCount) {
            err << "smileclinic: --start-level " << *options.startLevel << ": the catalogue has "
                << levelCount << " levels\n";
            SavedProgress::use(nullptr);
            return kExitBadInput;
        }
        store->SetInt(SaveKeys::level, *options.startLevel - 1);
    }

    // A run that mixes only in memory opens its device before the window, so OpenAL picks its backends
    // before any driver thread runs (docs/audio.md). A recorded run mixes the same sound the speakers would
    // play, frame by frame, into the file.
    // A headless run that records nothing has no listener: it opens no device at all (the game never reads
    // what its sources play, so it runs the same). The monkey still mixes: it is there to shake out faults,
    // the sound path's included.
    const bool inMemoryMix = options.headless || !options.screenshot.empty() || !options.recordAudio.empty();
    if (options.headless && options.recordAudio.empty() && !options.monkeyEvents)
        engine::AudioSystem::openSilent();
    else if (inMemoryMix)
        engine::AudioSystem::openLoopback(options.recordAudio);
    // Read while the window opens.
    const std::shared_ptr<engine::FontSource> fonts = options.headless ? nullptr : GameFonts(err);
    std::unique_ptr<engine::PlatformWindow> window;
    if (!options.headless) {
        std::string why;
        window = OpenGameWindow(options, why);
        if (!window) {
            if (!options.screenshot.empty()) {
                err << "smileclinic: no picture can be drawn for --screenshot: " << why << "\n";
                engine::AudioSystem::close();
                SavedProgress::use(nullptr);
                return kExitFailed;
            }
            out << "No window could be opened (" << why << "); running headless.\n";
        }
    }
    // Nothing is drawn without a window: the painted pictures need only their names and sizes.
    if (!window) engine::TextureLibrary::keepPixels(false);
    // A launch through the splashes has seconds to spare before the game scene: its content is prepared on
    // other threads after the first frame, which that work would only delay on a busy machine. A run that
    // starts in the game scene needs it at once, so it starts now, while the sound device opens.
    const bool fromSplashes = window && (options.autoplayLevels ? !window->offscreen() : !options.play);
    if (!fromSplashes) GameScenes::PrepareContent(catalogue);
    engine::SdlLinkOpener browser;
    // The monkey's taps on a link would open the browser again and again: its links go nowhere.
    if (window && !window->offscreen() && !options.monkeyEvents) engine::SetLinkOpener(&browser);
    if (!inMemoryMix) {
        if (window && !window->offscreen())
            engine::AudioSystem::openOutput();
        else
            engine::AudioSystem::openLoopback();
    }
    if (!options.recordAudio.empty() && !engine::AudioSystem::device().isRecording()) {
        const std::string why = WhyNotWritable(options.recordAudio);
        err << "smileclinic: the sound cannot be recorded to " << options.recordAudio
            << (why.empty() ? "" : ": ") << why << "\n";
        engine::SetLinkOpener(nullptr);
        engine::AudioSystem::close();
        SavedProgress::use(nullptr);
        return kExitFailed;
    }

    std::optional<FrameTimeLog> frameLog;
    if (!options.frameTimes.empty()) {
        frameLog.emplace(options.frameTimes);
        if (!frameLog->open()) {
            err << "smileclinic: the frame times cannot be written to " << options.frameTimes << "\n";
            engine::SetLinkOpener(nullptr);
            engine::AudioSystem::close();
            SavedProgress::use(nullptr);
            return kExitFailed;
        }
    }

    int code = kExitOk;
    std::optional<monkey::Monkey> monkey;
    if (options.monkeyEvents) {
        monkey.emplace(catalogue, *options.monkeyEvents, options.seed, !window, out);
        monkey->setResize([&](int w, int h) { ResizeForMonkey(window.get(), w, h); });
        // Said first, so that a crash's report follows the seed that made it.
        err << "smileclinic: monkey run with seed " << options.seed << ", " << *options.monkeyEvents
            << " events" << std::endl;
    }
    // A monkey that quits the game through its exit dialog opens it again, as a player would.
    for (bool reopen = true, reopened = false; reopen; reopened = true) {
        reopen = false;
        // The game opened again draws through a new renderer: pictures whose pixels went to the last one's
        // GPU are forgotten, so the scene paints them again instead of drawing white.
        if (reopened) engine::TextureLibrary::global().forgetPixelless();
        engine::Runtime runtime(engine::RuntimeOptions{{}, options.seed, GameIdentity()});
        runtime.setInputSource(&script);
        // The ad service counts on the runtime's clock and delayed calls, so it is made after it and goes
        // before it; the reports go to their own file beside the save (in memory with a save that is kept in
        // memory: its path may be a folder or a device).
        std::string adsProblem;
        std::unique_ptr<engine::AdService> ads =
            engine::CreateAdService(runtime.app().adsVariable, &adsProblem);
        if (!adsProblem.empty() && !reopened) err << "smileclinic: " << adsProblem << "\n";
        std::unique_ptr<engine::SqliteAnalytics> analytics = engine::SqliteAnalytics::open(
            engine::SqliteAnalytics::pathBeside(store->persistent() ? savePath : ""));
        std::optional<engine::HouseAds> houseAds;
        if (auto* local = dynamic_cast<engine::LocalAdProvider*>(ads.get()))
            houseAds.emplace(*local, runtime.inputCapture(), GameHouseAdTexts());
        const InstalledServices services(ads.get(), analytics.get());
        GameScenes::RegisterAll(runtime.registry(), catalogue);
        // Every run starts from the program's first state, also a second run in one process (the tests).
        GameManager::ResetStatics();
        UIHandler::ResetStatics();
        std::optional<autoplay::AutoplayRun> bot;
        if (options.autoplayLevels) {
            bot.emplace(runtime, catalogue, *options.autoplayLevels,
                        options.badPlay ? autoplay::PlayStyle::Careless : autoplay::PlayStyle::Careful,
                        options.seed, houseAds ? &houseAds->view() : nullptr, out);
            if (options.shopper) bot->enableShopper();
            // In a window the player's path starts at the splashes, as a launch does.
            bot->begin(fromSplashes);
        } else if (monkey) {
            monkey->opened(houseAds ? &houseAds->view() : nullptr);
            runtime.setInputSource(&*monkey);
            // As in the window: the mouse's left button also touches.
            engine::Input::setMouseActsAsTouch(true);
            runtime.scenes().LoadScene(GameScenes::FirstScene());
        } else {
            DevShortcuts::playOnLoad = options.play;
            // Without a screen the splash scenes would only delay the run: it starts in the game scene.
            runtime.scenes().LoadScene(fromSplashes ? GameScenes::FirstScene() : GameScenes::kGameSceneIndex);
        }

        const int levels = levelCount;
        const int level = ReadClampedIndex(*store, SaveKeys::level, 0, levels);
        out << "Smile Clinic, " << (window ? (window->offscreen() ? "offscreen" : "window") : "headless")
            << " run, seed " << options.seed << "\n";
        out << "content: " << contentPath << ": " << levels << " levels, "
            << catalogue._CharacterData._characters.size() << " patients, "
            << catalogue._teethDesigns.teethDesigns.size() << " tooth designs\n";
        out << "save: " << store->path() << (store->persistent() ? "" : " (in memory only)") << ": level "
            << level + 1 << ", "
            << ReadClampedInt(*store, SaveKeys::coins, 0, 0, std::numeric_limits<int>::max()) << " coins\n";
        out << "analytics: " << analytics->path() << (analytics->persistent() ? "" : " (in memory only)")
            << "\n";

        long long frames = 0;
        double seconds = 0;
        bool quit = false;
        bool prepared = !fromSplashes;
        std::function<void(double)> frameDone = [&](double work) {
            if (frameLog) frameLog->frameDone(runtime, work);
            if (!prepared) GameScenes::PrepareContent(catalogue);
            prepared = true;
        };
        if (window) {
            WindowedBot player;
            if (bot)
                player = {&bot->player(), [&] { return bot->afterFrame(); }};
            else if (monkey)
                player = {&*monkey, [&] { return monkey->afterFrame(); }};
            // A script plays in the window as it does headless: that is how a scripted screenshot is made.
            else if (!options.inputScript.empty())
                player = {&script, {}};
            const WindowedRunResult run =
                RunWindowed(runtime, *window, options, err, player, houseAds ? &houseAds->view() : nullptr,
                            frameDone, fonts);
            frames = run.frames;
            seconds = run.gameSeconds;
            quit = run.quitByPlayer;
            if (!options.screenshot.empty()) {
                if (run.screenshotWritten)
                    out << "screenshot: " << options.screenshot << " at "
                        << format("%.2f", *options.screenshotAt) << " s\n";
                else
                    code = kExitFailed;
            }
        } else {
            HeadlessRunLimits limits{options.frames, options.seconds, options.realTime, {}, frameDone};
            if (bot) limits.afterFrame = [&] { return bot->afterFrame(); };
            if (monkey) limits.afterFrame = [&] { return monkey->afterFrame(); };
            const HeadlessRunResult run = RunHeadless(runtime, limits);
            frames = run.frames;
            seconds = run.gameSeconds;
            quit = run.quitByGame;
        }
        if (bot) bot->end();
        if (!options.recordAudio.empty()) out << "sound recorded: " << options.recordAudio << "\n";
        const engine::Scene* scene = runtime.scenes().activeScene();
        out << "ran " << frames << " frames, " << format("%.2f", seconds) << " s of game time"
            << (quit ? " (quit)" : "") << "; scene '" << (scene ? scene->name() : "none") << "'\n";
        reopen = monkey && runtime.quitRequested() && monkey->reopenAfterQuit();
    }
    if (monkey) {
        engine::Input::setMouseActsAsTouch(false);
        ResizeForMonkey(window.get(), 720, 1280);
        if (monkey->finish() != 0) code = kExitFailed;
    }
    DevShortcuts::playOnLoad = false;
    engine::SetLinkOpener(nullptr);
    engine::AudioSystem::close();
    SavedProgress::use(nullptr);
    return code;
}
