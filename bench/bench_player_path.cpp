// The player's path timed in the real executable: launch, the splashes, the clinic, PLAY, a level, the
// level-end panel, NEXT and the next level (the autoplay player, two levels), in the window when there is a
// display (run under `xvfb-run -a`) and headless. Each run is a fresh process with a fresh save, so every
// first-time cost is in it; --frame-times gives each frame's work and wait4 the process's peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the game
// inherits the environment, DISPLAY included.
extern char** environ;

namespace {

// One record of the --frame-times file, its fields in the order runGame reads them.
struct Frame {
    long long endNs = 0;
    double workMs = 0.0;
    std::string scene;
};

// When ok is true there is at least one frame, which pathRun and firstFrameMs rely on; when it is
// false, `why` holds the reason.
struct RunResult {
    bool ok = false;
    std::string why;
    long long startNs = 0;
    std::vector<Frame> frames;
    long maxRssKb = 0;
};

// firstFrameMs subtracts this from a time written by the game's process, so both must use the same
// clock. On Linux the steady clock is shared by all processes.
long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the game with `args` (plus a fresh save and --frame-times) and reads what it wrote.
RunResult runGame(const std::vector<std::string>& args) {
    RunResult result;
    // The process id keeps two benchmarks running at once apart. The folder is cleared before each
    // run, so no run finds the save or frame times of the one before.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_player_path_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string times = (dir / "frames.txt").string();
    std::vector<std::string> all = {SMILE_GAME_EXECUTABLE, "--save", (dir / "save.db").string(),
                                    "--frame-times", times};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers go into the strings of `all`, which must not change until the spawn is done.
    // The closing null marks the end of the arguments.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's output and errors are dropped, so they do not mix with the benchmark's table.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Taken just before the spawn, so creating the process and loading the program count towards
    // the first frame.
    result.startNs = nowNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.why = "the game does not start";
        return result;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would give a figure over all
    // children waited for. Linux counts ru_maxrss in kilobytes.
    wait4(pid, &status, 0, &usage);
    result.maxRssKb = usage.ru_maxrss;
    std::ifstream in(times);
    // Fields are split at white space, so a scene's name must be one word. Reading ends at the
    // first field that does not parse, and the frames before it are kept.
    Frame f;
    while (in >> f.endNs >> f.workMs >> f.scene) result.frames.push_back(f);
    std::filesystem::remove_all(dir);
    // A clean exit without any frame times is a failure too, as there would be nothing to measure.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !result.frames.empty();
    if (!result.ok) result.why = "the run failed (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    return result;
}

constexpr double kBudgetMs = 16.7; // a 60 Hz frame

// A DISPLAY that is set but empty counts as no display.
bool hasDisplay() { return std::getenv("DISPLAY") && *std::getenv("DISPLAY"); }

// Lines collected during the runs and printed by main at the end. The map sorts by key, so gOrder
// keeps the order in which the keys first came.
std::map<std::string, std::string> gSummary;
std::vector<std::string> gOrder;

// A key noted again keeps its place and gets the new line.
void note(const std::string& key, const std::string& line) {
    if (!gSummary.count(key)) gOrder.push_back(key);
    gSummary[key] = line;
}

// printf ignores arguments the format does not use, so one format may take one, two or three
// numbers, all as doubles. Text beyond 199 characters is cut.
std::string fmt(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// The figures come from the last run of the loop; the registrations below ask for a single
// iteration.
void pathRun(benchmark::State& state, bool window) {
    if (window && !hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a for the window's path");
        return;
    }
    std::vector<std::string> args = {"--autoplay", "2"};
    if (!window) args.insert(args.begin(), "--headless");
    RunResult run;
    for (auto _ : state) run = runGame(args);
    if (!run.ok) {
        state.SkipWithError(run.why.c_str());
        return;
    }
    std::vector<double> work;
    for (const Frame& f : run.frames) work.push_back(f.workMs);
    // Which frame was the longest, and how many went over a 60 Hz frame.
    const auto worst = std::max_element(run.frames.begin(), run.frames.end(),
                                        [](const Frame& a, const Frame& b) { return a.workMs < b.workMs; });
    const long over = std::count_if(work.begin(), work.end(), [](double ms) { return ms > kBudgetMs; });
    // Sorts the copy only: run.frames stays in playing order, which the number of the longest
    // frame needs.
    std::sort(work.begin(), work.end());
    const double longest = work.back();
    // With 500 frames the index is 495, the 496th shortest; with a single frame it is 0.
    const double p99 = work[std::min(work.size() - 1, work.size() * 99 / 100)];
    state.counters["frames"] = static_cast<double>(work.size());
    state.counters["longest_ms"] = longest;
    state.counters["p99_ms"] = p99;
    state.counters["over_16.7ms"] = static_cast<double>(over);
    state.counters["max_rss_MB"] = static_cast<double>(run.maxRssKb) / 1024.0;
    const std::string where = window ? "window" : "headless";
    // Frames are numbered from 1 here, and the first one is named if several are equally long.
    note(where + " path", where + " path: longest frame " +
                              fmt("%.1f ms, 99th percentile %.1f ms", longest, p99) + " over " +
                              std::to_string(work.size()) + " frames (goal: none over 16.7 ms); " +
                              std::to_string(over) + " over it; the longest is frame " +
                              std::to_string(worst - run.frames.begin() + 1) + " (" + worst->scene + ")");
    // The goals are printed beside the figures; missing one does not fail the run.
    note(where + " memory",
         where + " resident memory: " +
             fmt("%.1f MB at its peak (goal: %.0f MB)", run.maxRssKb / 1024.0, window ? 120.0 : 40.0));
}

void BM_PlayerPathHeadless(benchmark::State& state) { pathRun(state, false); }
void BM_PlayerPathWindow(benchmark::State& state) { pathRun(state, true); }

// From launch to the first frame, the median of a few fresh processes (a shared machine's load moves one).
double firstFrameMs(const std::vector<std::string>& args, std::string& why) {
    // One failed launch ends it with `why` set and 0.0 returned, so callers must look at `why` and
    // not at the number.
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const RunResult run = runGame(args);
        if (!run.ok) {
            why = run.why;
            return 0.0;
        }
        ms.push_back(static_cast<double>(run.frames.front().endNs - run.startNs) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // Index 2 of 5: launches of 90, 92, 95, 110 and 300 ms give 95, and the slow one has no
    // effect.
    return ms[ms.size() / 2];
}

// Launch in the window: the studio splash's first frame.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    if (!hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    std::string why;
    double ms = 0.0;
    // The library's own time covers all five processes from start to end; first_frame_ms is the
    // figure to read.
    for (auto _ : state) ms = firstFrameMs({"--frames", "1"}, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["first_frame_ms"] = ms;
    note("launch", "launch to the first frame (window, median of 5): " + fmt("%.1f ms (goal: 120 ms)", ms));
}

// --play: from launch to its first frame, the game scene's.
void BM_PlayToFirstFrame(benchmark::State& state) {
    std::vector<std::string> args = {"--play", "--frames", "1"};
    // Without a display this one runs headless instead of being skipped, and its summary line says
    // which it was.
    if (!hasDisplay()) args.insert(args.begin(), "--headless");
    std::string why;
    double ms = 0.0;
    for (auto _ : state) ms = firstFrameMs(args, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["first_frame_ms"] = ms;
    note("play", std::string("--play to its first frame") + (hasDisplay() ? " (window" : " (headless") +
                     ", median of 5): " + fmt("%.1f ms (goal: 150 ms)", ms));
}

// One iteration each, since every iteration starts whole game processes; otherwise the library
// would pick the count itself.
BENCHMARK(BM_PlayerPathHeadless)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlayerPathWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlayToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the library's table. A benchmark that was skipped noted nothing, so it has no
    // line here.
    for (const std::string& key : gOrder) std::printf("%s\n", gSummary[key].c_str());
    return 0;
}
