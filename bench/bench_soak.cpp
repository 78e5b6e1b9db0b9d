// The soak: the autoplay player, shopping as well, plays 300 levels in a row through the real screens of a
// headless run in this process, and the process's resident memory is read as each level's line comes out.
// Memory that grows from level 30 (everything made once is made by then) to level 300 is a leak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/GameApp.h"

namespace {

constexpr int kLevels = 300;
constexpr int kSampledLevels[] = {30, 100, 300};

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory's parts from /proc/self/status (kB): anonymous, file-backed and shared.
std::string residentParts() {
    std::ifstream status("/proc/self/status");
    std::string line, parts;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0 || line.rfind("RssFile:", 0) == 0 ||
            line.rfind("RssShmem:", 0) == 0) {
            std::istringstream fields(line);
            std::string name, kb;
            fields >> name >> kb;
            parts += (parts.empty() ? "" : ", ") + name.substr(3, name.size() - 4) + " " + kb + " kB";
        }
    return parts;
}

// What the allocator has handed out and not had back: finer than the resident pages, which a freed block
// does not always give back.
double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The run's standard output: each level's result line ("level 12 complete: ...") is counted, and the memory
// is read when the count reaches a sampled level. Nothing is kept but the counts.
class LevelLines : public std::streambuf {
  public:
    std::map<int, double> resident;
    std::map<int, double> heap;
    std::map<int, std::string> parts;
    int levels = 0;

  protected:
    int overflow(int c) override {
        if (c == '\n') {
            if (line_.rfind("level ", 0) == 0 && line_.find(": ") != std::string::npos) {
                ++levels;
                for (int sampled : kSampledLevels)
                    if (levels == sampled) {
                        resident[sampled] = residentMiB();
                        heap[sampled] = heapMiB();
                        parts[sampled] = residentParts();
                    }
            }
            line_.clear();
        } else if (c != traits_type::eof() && line_.size() < 200) {
            line_.push_back(static_cast<char>(c));
        }
        return c;
    }

  private:
    std::string line_;
};

void BM_Soak300Levels(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("smile-soak-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameOptions options;
        options.headless = true;
        options.autoplayLevels = kLevels;
        options.shopper = true;
        options.seed = 300;
        options.savePath = (dir / "save.db").string();
        LevelLines lines;
        std::ostream out(&lines);
        std::ostringstream err;
        const int code = RunGame(options, out, err);
        if (code != kExitOk || lines.levels != kLevels ||
            lines.resident.size() != std::size(kSampledLevels)) {
            state.SkipWithError(("the run ended with " + std::to_string(code) + " after " +
                                 std::to_string(lines.levels) + " levels: " + err.str())
                                    .c_str());
            break;
        }
        const double at30 = lines.resident[30], at100 = lines.resident[100], at300 = lines.resident[300];
        const double growth = 100.0 * (at300 - at30) / at30;
        state.counters["rss30_MiB"] = at30;
        state.counters["rss100_MiB"] = at100;
        state.counters["rss300_MiB"] = at300;
        state.counters["growth_pct"] = growth;
        state.counters["heap_growth_KiB"] = 1024.0 * (lines.heap[300] - lines.heap[30]);
        std::printf("resident memory: %.1f MiB at level 30, %.1f MiB at level 100, %.1f MiB at level 300; "
                    "growth from 30 to 300: %+.2f %%\n",
                    at30, at100, at300, growth);
        std::printf("heap in use: %.2f MiB at level 30, %.2f MiB at level 100, %.2f MiB at level 300\n",
                    lines.heap[30], lines.heap[100], lines.heap[300]);
        for (int sampled : kSampledLevels)
            std::printf("level %d: %s\n", sampled, lines.parts[sampled].c_str());
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_Soak300Levels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
