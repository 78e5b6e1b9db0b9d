#include "app/GameApp.h"

#include <cstdio>
#include <memory>
#include <ostream>

#include "app/HeadlessLoop.h"
#include "content/CatalogueCommands.h"
#include "content/CatalogueJson.h"
#include "content/SaveKeys.h"
#include "content/SavedIndex.h"
#include "content/SavedProgress.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameScenes.h"

namespace {

std::string format(const char* fmt, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, value);
    return buffer;
}

} // namespace

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err) {
    if (options.help) {
        out << UsageText();
        return kExitOk;
    }
    if (options.verbose) engine::Log::setSink(engine::Log::stderrSink());
    if (!options.checkContent.empty()) return CheckContentFile(options.checkContent, err);
    if (!options.assignTeeth.empty()) return RunAssignTeethRefCommand(options.assignTeeth, options.seed, err);

    const std::string contentPath = options.contentPath.empty() ? SMILE_DEFAULT_CONTENT : options.contentPath;
    CatalogueLoadResult content = LoadCatalogue(contentPath);
    if (!content.ok()) {
        for (const auto& e : content.errors) err << contentPath << ": " << e << "\n";
        err << "smileclinic: the level catalogue is not valid, so the game cannot start\n";
        return kExitBadInput;
    }
    const LevelManager& catalogue = *content.catalogue;

    engine::ScriptedInput script;
    if (!options.inputScript.empty()) {
        auto parsed = script.loadFile(options.inputScript);
        if (!parsed.ok) {
            err << "smileclinic: " << parsed.error << "\n";
            return kExitBadInput;
        }
    }

    std::unique_ptr<engine::SaveStore> store =
        engine::SaveStore::open(options.savePath.empty() ? engine::SaveStore::defaultPath() : options.savePath);
    SavedProgress::use(store.get());

    if (!options.headless) out << "The window is not part of this build yet; running headless.\n";

    {
        engine::Runtime runtime(engine::RuntimeOptions{{}, options.seed});
        runtime.setInputSource(&script);
        GameScenes::RegisterAll(runtime.registry(), catalogue);
        runtime.scenes().LoadScene(GameScenes::FirstScene());

        const int levels = static_cast<int>(catalogue._LevelsData._Levels.size());
        const int level = ReadClampedIndex(*store, SaveKeys::level, 0, levels);
        out << "Smile Clinic, headless run, seed " << options.seed << "\n";
        out << "content: " << contentPath << ": " << levels << " levels, "
            << catalogue._CharacterData._characters.size() << " patients, "
            << catalogue._teethDesigns.teethDesigns.size() << " tooth designs\n";
        out << "save: " << store->path() << (store->persistent() ? "" : " (in memory only)") << ": level "
            << level + 1 << ", " << store->GetInt(SaveKeys::coins) << " coins\n";

        HeadlessRunLimits limits{options.frames, options.seconds, options.realTime};
        const HeadlessRunResult run = RunHeadless(runtime, limits);
        const engine::Scene* scene = runtime.scenes().activeScene();
        out << "ran " << run.frames << " frames, " << format("%.2f", run.gameSeconds) << " s of game time"
            << (run.quitByGame ? " (the game quit)" : "") << "; scene '" << (scene ? scene->name() : "none") << "'\n";
    }
    SavedProgress::use(nullptr);
    return kExitOk;
}
