/*
 * Runs the game inside the test process with command-line arguments, then checks the exit code,
 * the captured output and the files left behind: saves, analytics, pictures and recorded sound.
 * Each test that runs the game works in a temporary folder of its own, and runs given the same
 * save path act as successive sessions of one player. Input scripts are timed in frames at 60 a
 * second, so their frame numbers must stay in step with the start-up and scene timings. Tests that
 * need a picture are skipped where no GL context can be had.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "content/SaveKeys.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/services/Services.h"
#include "engine/services/SqliteAnalytics.h"
#include "support/AppRunSupport.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// The folder is emptied before use and deleted with the object, so every SaveStore, run or stream
// that uses it belongs inside the object's lifetime. The process id and the test's name keep test
// processes running side by side apart.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("smile-app-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

using app_test::AppRun;
using app_test::run;

// SMILE_SOURCE_DIR is set by the build, so the catalogue is found whatever the working directory
// is.
std::string shippedCatalogue() { return std::string(SMILE_SOURCE_DIR) + "/assets/levels.json"; }

} // namespace

TEST(CommandLine, BadArgumentsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment that the error must contain, so the wording around it may change
    // freely. The cases cover missing values, values out of range, trailing characters ("12x"), an
    // option standing where a path belongs ("--save --headless") and options that exclude or
    // require one another.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames", "0"}, "--frames needs a whole number of 1 or more"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds above 0"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--save", "--headless"}, "--save needs a file path"},
        {{"--record-mix"}, "--record-mix needs a file path"},
        {{"--frames", "3", "--seconds", "1"}, "cannot be used together"},
        {{"--window-size", "3"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
        {{"--screenshot", "a.png"}, "--screenshot FILE and --at SECONDS go together"},
        {{"--at", "-2"}, "--at needs a number of seconds of 0 or more"},
        {{"--headless", "--screenshot", "a.png", "--at", "1"}, "cannot be --headless"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number of levels of 1 or more"},
        {{"--bad-play"}, "add --autoplay N"},
        {{"--start-level", "0"}, "--start-level needs a level number of 1 or more"},
        {{"--autoplay", "2", "--input-script", "s.txt"}, "cannot replay an --input-script"},
        {{"--save", ""}, "--save needs a file path"},
        {{"--monkey", "0"}, "--monkey needs a whole number of events of 1 or more"},
        {{"--monkey", "1e6"}, "--monkey needs a whole number"},
        {{"--monkey", "10", "--autoplay", "2"}, "--monkey plays by itself"},
        {{"--monkey", "10", "--seconds", "5"}, "--monkey runs until its events are sent"},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = ParseCommandLine(c.args);
        EXPECT_FALSE(parsed.ok()) << c.args[0];
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
    // The counterpart of the table: without one accepted line, a parser that refused everything
    // would pass.
    const ParsedOptions good = ParseCommandLine(
        {"--headless", "--frames", "30", "--seed", "7", "--save", "/tmp/x.db", "--content", "c.json"});
    // This has to be an assertion that stops the test, since the optional frame count is
    // dereferenced below.
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_TRUE(good.options.headless);
    EXPECT_EQ(*good.options.frames, 30);
    EXPECT_EQ(good.options.seed, 7u);
    EXPECT_EQ(good.options.savePath, "/tmp/x.db");
}

TEST(GameApp, HeadlessRunOnTheShippedContentReportsWhatItDid) {
    TempDir dir;
    const AppRun r = run({"--headless", "--frames", "30", "--save", (dir.path / "save.db").string()});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("level 1, 0 coins"), std::string::npos) << r.out;
    // 30 frames at the fixed 60 a second are 0.50 s.
    EXPECT_NE(r.out.find("ran 30 frames, 0.50 s of game time"), std::string::npos) << r.out;
}

TEST(GameApp, TheAnalyticsFileIsKeptBesideTheSaveAndTheServicesLastTheRun) {
    TempDir dir;
    // The "profile" folder does not exist yet, so the run has to create it before it can open
    // either database.
    const fs::path save = dir.path / "profile" / "save.db";
    const AppRun r = run({"--headless", "--frames", "5", "--save", save.string()});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const fs::path beside = dir.path / "profile" / "analytics.db";
    EXPECT_NE(r.out.find("analytics: " + beside.string() + "\n"), std::string::npos) << r.out;
    ASSERT_TRUE(fs::exists(beside));
    auto analytics = engine::SqliteAnalytics::open(beside.string());
    EXPECT_TRUE(analytics->persistent()) << "a real analytics database";
    // The run shares this process, so a service pointer left set would still be visible here and
    // would reach the next test.
    EXPECT_EQ(engine::Services::ads(), nullptr) << "cleared when the run ends";
    EXPECT_EQ(engine::Services::analytics(), nullptr);

    // A save kept in memory keeps its reports in memory too, and leaves no file anywhere.
    const AppRun memory = run({"--headless", "--frames", "1", "--save", ":memory:"});
    EXPECT_NE(memory.out.find("analytics: :memory: (in memory only)"), std::string::npos) << memory.out;
    // The relative name is looked up in the working directory, where a path built from ":memory:"
    // would have put the file.
    EXPECT_FALSE(fs::exists("analytics.db"));
}

TEST(GameApp, ContentCheckAcceptsTheShippedCatalogueAndNamesABadShapeTask) {
    EXPECT_EQ(run({"--check-content", shippedCatalogue()}).code, kExitOk);

    TempDir dir;
    std::ifstream in(shippedCatalogue());
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // Turn the first Shape task's first tooth into tooth 3.
    const size_t shape = json.find("\"type\": \"Shape\"");
    ASSERT_NE(shape, std::string::npos);
    // Searching from the Shape task onwards finds that task's own tooth, as long as "type" comes
    // before the teeth in the catalogue's text. The spacing after the colon is part of the search
    // text too.
    const size_t pos = json.find("\"teethPosition\": ", shape);
    const size_t digits = pos + std::string("\"teethPosition\": ").size();
    // Replaces the whole number and not just one digit: in "12," the index digits points at the 1
    // and the search stops at the comma, which leaves "3,". The text stays valid JSON, so only the
    // check of the contents can refuse it.
    json = json.substr(0, digits) + std::string(1, '3') +
           json.substr(json.find_first_not_of("0123456789", digits));
    const fs::path broken = dir.path / "broken.json";
    std::ofstream(broken) << json;

    const AppRun r = run({"--check-content", broken.string()});
    EXPECT_EQ(r.code, kExitBadInput);
    EXPECT_NE(r.err.find("_gamePlays["), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("teethPosition"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Shape"), std::string::npos) << r.err;

    // The game itself is given the same file, since a refusal by --check-content alone would not
    // prove that a normal start checks the catalogue.
    const AppRun game = run({"--headless", "--frames", "1", "--content", broken.string(), "--save",
                             (dir.path / "s.db").string()});
    EXPECT_EQ(game.code, kExitBadInput) << "the game does not start on an invalid catalogue";
    EXPECT_NE(game.err.find("cannot start"), std::string::npos);
}

// A number beyond a double aborted the checker and the game with an uncaught exception.
TEST(GameApp, ANumberBeyondADoubleIsAFaultOfTheCatalogueNotACrash) {
    TempDir dir;
    std::ifstream in(shippedCatalogue());
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string first = "\"teethPosition\": ";
    // The first tooth in the text belongs to the first task of the first level, which is why every
    // index in the expected path is 0.
    const size_t digits = json.find(first) + first.size();
    // 1e400 is well-formed JSON, but a double ends near 1.8e308. The error must therefore name the
    // value and its place, not call the file malformed.
    json = json.substr(0, digits) + "1e400" + json.substr(json.find_first_not_of("0123456789", digits));
    const fs::path broken = dir.path / "huge.json";
    std::ofstream(broken) << json;

    const AppRun check = run({"--check-content", broken.string()});
    EXPECT_EQ(check.code, kExitBadInput);
    EXPECT_NE(
        check.err.find("_LevelsData._Levels[0]._gamePlays[0]._teeths[0].teethPosition: the number 1e400 "
                       "is out of range"),
        std::string::npos)
        << check.err;
    const AppRun game = run({"--headless", "--frames", "1", "--content", broken.string(), "--save",
                             (dir.path / "s.db").string()});
    EXPECT_EQ(game.code, kExitBadInput);
    EXPECT_NE(game.err.find("1e400"), std::string::npos) << game.err;
}

TEST(GameApp, AGarbageSaveFileIsMovedAsideAndTheGameStartsFresh) {
    TempDir dir;
    const fs::path save = dir.path / "save.db";
    {
        // The block closes the store before the game opens the same file.
        auto store = engine::SaveStore::open(save.string());
        store->SetInt(SaveKeys::level, 4);
        store->SetInt(SaveKeys::coins, 900);
    }
    // Shows that the save is good before it is damaged. Level 4 is stored as an index from 0, so
    // the player sees level 5.
    EXPECT_NE(run({"--headless", "--frames", "1", "--save", save.string()}).out.find("level 5, 900 coins"),
              std::string::npos);
    // Truncating replaces the whole file, so nothing of the database header is left to recognise.
    std::ofstream(save, std::ios::binary | std::ios::trunc) << "this is not a database, just garbage bytes";
    const AppRun r = run({"--headless", "--frames", "1", "--save", save.string()});
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_NE(r.out.find("level 1, 0 coins"), std::string::npos) << r.out;
    std::vector<std::string> movedAside;
    for (auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().find("save.db.corrupt-") == 0)
            movedAside.push_back(entry.path().string());
    // The name is taken from the folder because its ending is not known beforehand. The assertion
    // stops the test here, as the message check below reads the first entry.
    ASSERT_EQ(movedAside.size(), 1u) << "the damaged file is kept beside the new one";
    // Said without --verbose: the player must know where the old progress went.
    EXPECT_NE(r.err.find("smileclinic: the save file " + save.string() + " was damaged; it is kept as " +
                         movedAside[0]),
              std::string::npos)
        << r.err;
}

TEST(GameApp, AStoredLevelBeyondTheCatalogueIsClampedIntoRange) {
    TempDir dir;
    const fs::path save = dir.path / "save.db";
    // The temporary store is gone at the end of this statement, so the file is closed before the
    // run. An index of 500 must be read as the last of the 30 levels.
    engine::SaveStore::open(save.string())->SetInt(SaveKeys::level, 500);
    const AppRun r = run({"--headless", "--frames", "1", "--save", save.string()});
    EXPECT_NE(r.out.find("level 30,"), std::string::npos) << r.out;
}

TEST(GameApp, AScreenshotRunWritesThePictureOfThatGameTime) {
    TempDir dir;
    const fs::path shot = dir.path / "splash.png";
    const AppRun r =
        run({"--screenshot", shot.string(), "--at", "1", "--save", (dir.path / "s.db").string()});
    // Only this particular failure leads to a skip; any other error still fails at the assertion
    // below.
    if (r.code == kExitFailed && r.err.find("no picture can be drawn") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << r.err;
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("screenshot: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ran 60 frames, 1.00 s of game time"), std::string::npos) << r.out;
    std::ifstream png(shot, std::ios::binary);
    // A PNG file starts with the byte 89 hex and then the letters P, N, G, hence the three
    // characters from index 1. The buffer starts as zeros, so a missing or shorter file compares
    // unequal.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A scripted screenshot: the script was accepted with --screenshot and then silently not replayed.
TEST(GameApp, AScreenshotRunReplaysTheInputScript) {
    TempDir dir;
    // --play reaches the first level's close-up about 9.2 s in; right after, a sideways swipe turns the
    // holder, and the scraper with it, away from the teeth.
    std::string script = "560 touch-down 0 360 640\n";
    // 30 moves of 6 pixels right and 8 down: at frame 590 the finger is at 540, 400. It lifts at
    // frame 591, about 9.85 s, just before the picture at 10 s, so the turned holder should still
    // show. If the close-up came later, these frames would have to move with it.
    for (int frame = 561; frame <= 590; ++frame)
        script += std::to_string(frame) + " touch-move 0 " + std::to_string(360 + (frame - 560) * 6) + " " +
                  std::to_string(640 - (frame - 560) * 8) + "\n";
    script += "591 touch-up 0\n";
    const fs::path swipe = dir.path / "swipe.txt";
    std::ofstream(swipe) << script;
    // Makes one picture and returns the run with the file's bytes, which are empty if no file was
    // written. Each picture has its own save, so the second run does not start from the first
    // one's progress and the script is the only difference between them.
    const auto picture = [&](const std::string& name, bool scripted) {
        std::vector<std::string> args{"--play", "--screenshot", (dir.path / name).string(),          "--at",
                                      "10",     "--save",       (dir.path / (name + ".db")).string()};
        if (scripted) args.insert(args.end(), {"--input-script", swipe.string()});
        const AppRun r = run(args);
        std::ifstream in(dir.path / name, std::ios::binary);
        return std::make_pair(r, std::string(std::istreambuf_iterator<char>(in), {}));
    };
    const auto [plain, plainBytes] = picture("plain.png", false);
    if (plain.code == kExitFailed && plain.err.find("no picture can be drawn") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << plain.err;
    ASSERT_EQ(plain.code, kExitOk) << plain.err;
    const auto [swiped, swipedBytes] = picture("swiped.png", true);
    ASSERT_EQ(swiped.code, kExitOk) << swiped.err;
    // Two missing files would be equal and a single missing one would differ, so the comparison
    // below means something only once the plain picture is known to have bytes.
    ASSERT_FALSE(plainBytes.empty());
    // Screenshot runs step fixed frames, so without the script the two pictures would be the same bytes.
    EXPECT_NE(swipedBytes, plainBytes) << "the swipe shows in the picture";
}

TEST(GameApp, TheGamesOwnVariablesAndDataFolderReachTheEngine) {
    TempDir dir;
    const fs::path chosen = dir.path / "chosen.db";
    {
        // The variable is set only inside this block, so the later runs do not see this path.
        ScopedEnv save("SMILECLINIC_SAVE", chosen.string().c_str());
        const AppRun r = run({"--headless", "--frames", "1"});
        EXPECT_NE(r.out.find("save: " + chosen.string() + ":"), std::string::npos) << r.out;
    }
    // Cleared so that a value from the surrounding environment cannot win over the data folder set
    // on the next line.
    ScopedEnv save("SMILECLINIC_SAVE", nullptr);
    ScopedEnv data("XDG_DATA_HOME", dir.path.string().c_str());
    const AppRun r = run({"--headless", "--frames", "1"});
    const fs::path inDataFolder = dir.path / "smileclinic" / "save.db";
    EXPECT_NE(r.out.find("save: " + inDataFolder.string() + ":"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(inDataFolder));

    // The interface text's font: a wrong file named by the game's variable is reported under its name.
    ScopedEnv font("SMILECLINIC_FONT", (dir.path / "missing.ttf").string().c_str());
    // No --save is given: XDG_DATA_HOME still points into the temporary folder, so this run's save
    // stays there too.
    const AppRun shot = run({"--screenshot", (dir.path / "level.png").string(), "--at", "0.1", "--play"});
    if (shot.code == kExitFailed && shot.err.find("no picture can be drawn") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << shot.err;
    EXPECT_NE(shot.err.find("smileclinic: SMILECLINIC_FONT=" + (dir.path / "missing.ttf").string() + ": "),
              std::string::npos)
        << shot.err;
}

namespace {

// A player's first run, frame by frame at 60 a second, once the start-up has shown the menu (about 4.2 s):
// SETTINGS (bottom bar, right), the music switch's ON face (first row), back closes the settings, back
// opens the exit dialog, QUIT. Pixels from the bottom-left of the 720x1280 headless screen.
// A fresh save asks the name at 3.7 s: the field tapped at 4 s, a name typed, OK at 4.5 s.
constexpr const char* kNameTheDoctor = R"(240 touch-down 0 360 740
242 touch-up 0 360 740
250 text Ada
270 touch-down 0 360 520
272 touch-up 0 360 520
)";

// The five steps start at frames 480, 516, 552, 588 and 624, that is from 8 s to 10.4 s with 0.6 s
// between them for each panel to come in. The Escape key serves as back. The text follows
// kNameTheDoctor, whose last event is at frame 272, so the frames keep rising when the two are
// joined.
constexpr const char* kMusicOffThenQuit = R"(480 touch-down 0 500 185
481 touch-up 0
516 touch-down 0 528 980
517 touch-up 0
552 key-down Escape
553 key-up Escape
588 key-down Escape
589 key-up Escape
624 touch-down 0 228 530
625 touch-up 0
)";

// The recorded mix's loudness (root mean square) from a moment of the run on.
double loudnessAfter(const fs::path& wav, double fromSeconds) {
    const auto data = engine::readWavFile(wav.string());
    // The fatal assertions of GoogleTest cannot be used in a function that returns a value, so
    // this records the failure and the next line leaves with -1. The test has failed by then,
    // whatever the caller's comparison says.
    EXPECT_TRUE(data.has_value()) << wav;
    if (!data) return -1.0;
    // The samples of the channels are interleaved, so the start is first cut to a whole frame and
    // then multiplied by the channels. At 48000 Hz in stereo, 1 s starts at sample 96000.
    const std::size_t from = static_cast<std::size_t>(fromSeconds * data->sampleRate) * data->channels;
    EXPECT_LT(from, data->samples.size()) << "the recording is shorter than " << fromSeconds << " s";
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i < data->samples.size(); ++i, ++n) {
        const double s = engine::pcm16ToFloat(data->samples[i]);
        sum += s * s;
    }
    // The average is over the samples of all channels together. With no samples left the result is
    // 0, which would pass for silence; the length check above catches that case.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

} // namespace

TEST(GameApp, MusicSwitchedOffStaysSilentInTheNextRunsRecordedMix) {
    TempDir dir;
    const fs::path save = dir.path / "save.db";
    const fs::path script = dir.path / "music-off-then-quit.txt";
    // The name popup has to be answered first, as a fresh save shows it over the menu.
    std::ofstream(script) << kNameTheDoctor << kMusicOffThenQuit;

    // The 40 s are only an upper limit. The script quits soon after 10.4 s, and "(quit)" in the
    // output shows that the dialog ended the run and not the clock.
    const AppRun first =
        run({"--headless", "--seconds", "40", "--save", save.string(), "--input-script", script.string()});
    ASSERT_EQ(first.code, kExitOk) << first.err;
    EXPECT_NE(first.out.find("(quit)"), std::string::npos) << "QUIT ends the run: " << first.out;
    // The default of -1 tells a switch that was never stored from one stored as off, which is 0.
    EXPECT_EQ(engine::SaveStore::open(save.string())->GetInt(SaveKeys::Music, -1), 0);
    const auto reports =
        engine::SqliteAnalytics::open(engine::SqliteAnalytics::pathBeside(save.string()))->events();
    ASSERT_EQ(reports.size(), 1u) << "the exit dialog's report, and nothing else from the menu";
    EXPECT_EQ(reports[0].event, "MainMenuEvents");
    EXPECT_EQ(reports[0].parameter, "ButtonClicked");
    EXPECT_EQ(reports[0].value, "Exit");

    const fs::path silent = dir.path / "second-run.wav";
    // No input script this time: only the value stored by the first run can keep the music off.
    const AppRun second =
        run({"--headless", "--seconds", "6", "--save", save.string(), "--record-mix", silent.string()});
    ASSERT_EQ(second.code, kExitOk) << second.err;
    EXPECT_NE(second.out.find("sound recorded: "), std::string::npos) << second.out;
    // The first second is left out of the measurement. The limit here is a tenth of the one the
    // fresh run must exceed, so the two results cannot overlap.
    EXPECT_LT(loudnessAfter(silent, 1.0), 1e-4);

    // The same run on a fresh save hears the menu's music, so the silence above is the switch's doing.
    const fs::path heard = dir.path / "fresh-run.wav";
    const AppRun fresh = run({"--headless", "--seconds", "6", "--save", (dir.path / "fresh.db").string(),
                              "--record-mix", heard.string()});
    ASSERT_EQ(fresh.code, kExitOk) << fresh.err;
    EXPECT_GT(loudnessAfter(heard, 1.0), 1e-3);
}

TEST(GameApp, AMixThatCannotBeWrittenEndsTheRunWithAMessage) {
    TempDir dir;
    const AppRun r = run({"--headless", "--frames", "1", "--save", (dir.path / "s.db").string(),
                          "--record-mix", (dir.path / "no-such-folder" / "mix.wav").string()});
    // A recording that cannot be opened is a failed run, not bad input, and it ends the run even
    // though only one frame was asked for.
    EXPECT_EQ(r.code, kExitFailed);
    EXPECT_NE(r.err.find("cannot be recorded"), std::string::npos) << r.err;
}

TEST(GameApp, FromAFreshSaveAPlayTapAtSixSecondsReachesTheLevelAtElevenAndReportsBoth) {
    TempDir dir;
    const fs::path save = dir.path / "save.db";
    // The name given first; then the PLAY button's middle on a 720x1280 screen, pixels from the bottom-left,
    // tapped at 6 s.
    const fs::path script = dir.path / "tap-play.txt";
    // Frame 360 is 6 s, well after the name popup's last event at frame 272. Both parts go into
    // one script because a run takes a single file.
    std::ofstream(script) << kNameTheDoctor << "360 touch-down 0 360 385\n362 touch-up 0 360 385\n";
    struct Case {
        const char* seconds;
        bool closeUp;
    };
    // The two lengths stand on either side of the moment tested: 5 s after the tap at 6 s the
    // close-up is due, so it must be missing at 10.8 s and present at 11.2 s.
    for (const Case& c : {Case{"10.8", false}, Case{"11.2", true}}) {
        SCOPED_TRACE(c.seconds);
        // SQLite may keep recent writes in "-wal" and "-shm" files beside the database. All three
        // go, for the save and the analytics alike, so the second case starts without a stored
        // name and without the first case's reports. Removing a file that is not there is not an
        // error.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::remove(save.string() + suffix);
            fs::remove((dir.path / "analytics.db").string() + suffix);
        }
        // Must exist before the run starts, since it is the log written during the run that shows
        // whether the close-up came.
        engine::LogCapture log;
        const AppRun r = run({"--headless", "--seconds", c.seconds, "--input-script", script.string(),
                              "--save", save.string()});
        ASSERT_EQ(r.code, kExitOk) << r.err;
        EXPECT_EQ(log.contains("UIHandler: the close-up of Level1 is on screen"), c.closeUp) << log.text();

        const auto analytics = engine::SqliteAnalytics::open((dir.path / "analytics.db").string());
        const std::vector<engine::AnalyticsEvent> events = analytics->events();
        // Both runs expect the same two reports, so the level's start is reported by 10.8 s,
        // before its close-up is on screen.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].event + "/" + events[0].parameter + "/" + events[0].value,
                  "MainMenuEvents/ButtonClick/Play");
        EXPECT_EQ(events[1].event + "/" + events[1].parameter + "/" + events[1].value,
                  "LevelProgression/Started/Level1");
    }
}
