// The save's crash test: runs the real game headless with a write storm (the autoplay player completing
// levels and shopping), kills it with SIGKILL at random moments, start-up included, and checks the file it
// leaves after every kill. --full-disk instead runs the game on a store it may not grow, and checks that it
// plays on, says once that progress cannot be saved and keeps what was stored.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SaveInvariants.h"
#include "content/CatalogueJson.h"
#include "scenes/art/ClinicArt.h"

namespace fs = std::filesystem;
using reliability::RunReport;
using reliability::SaveShape;
using reliability::Snapshot;

namespace {

struct Options {
    int kills = 1000;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string game = SMILE_GAME_PATH;
    std::string content = SMILE_DEFAULT_CONTENT;
    std::string dir;
    bool keep = false;
    bool fullDisk = false;
    // The longest wait before a kill; the game completes a level in about 0.1 s of real time headless.
    int maxDelayMs = 700;
};

const char* kUsage =
    "usage: smile_kill_loop [--kills N] [--seed S] [--max-delay MS] [--dir DIR] [--keep] [--game PATH]\n"
    "                       [--content PATH]\n"
    "       smile_kill_loop --full-disk [--dir DIR] [--keep] [--game PATH] [--content PATH]\n";

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        try {
            if (arg == "--help") {
                std::cout << kUsage;
                std::exit(0);
            } else if (arg == "--keep")
                options.keep = true;
            else if (arg == "--full-disk")
                options.fullDisk = true;
            else if ((arg == "--kills" || arg == "--seed" || arg == "--max-delay" || arg == "--dir" ||
                      arg == "--game" || arg == "--content") &&
                     (v = value())) {
                if (arg == "--kills") options.kills = std::stoi(*v);
                if (arg == "--seed") options.seed = std::stoull(*v), options.seedGiven = true;
                if (arg == "--max-delay") options.maxDelayMs = std::stoi(*v);
                if (arg == "--dir") options.dir = *v;
                if (arg == "--game") options.game = *v;
                if (arg == "--content") options.content = *v;
            } else {
                std::cerr << "smile_kill_loop: bad argument " << arg << "\n" << kUsage;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            std::cerr << "smile_kill_loop: " << arg << " needs a number\n" << kUsage;
            return std::nullopt;
        }
    }
    if (options.kills < 1 || options.maxDelayMs < 1) {
        std::cerr << "smile_kill_loop: --kills and --max-delay must be positive\n";
        return std::nullopt;
    }
    return options;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int countOf(const std::string& text, const std::string& needle) {
    int count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

// Starts the game with its output in files; `fileLimit` (bytes) caps the size of every file it writes, with
// SIGXFSZ ignored so a write past the cap fails as on a full disk instead of killing the game.
pid_t spawn(const Options& options, const std::vector<std::string>& args, const fs::path& out,
            const fs::path& err, std::optional<rlim_t> fileLimit = std::nullopt) {
    std::vector<std::string> all = {options.game};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0) _exit(126);
    dup2(outFd, 1);
    dup2(errFd, 2);
    if (fileLimit) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{*fileLimit, *fileLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    execv(argv[0], argv.data());
    _exit(127);
}

std::string describeStatus(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// Files the store's corruption handling would have made: a damaged store moved aside.
std::vector<std::string> movedAside(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

void removeStore(const fs::path& dir) {
    for (const char* name : {"save.db", "save.db-wal", "save.db-shm", "save.db-journal", "analytics.db",
                             "analytics.db-wal", "analytics.db-shm", "analytics.db-journal"})
        fs::remove(dir / name);
}

void copyStore(const fs::path& dir, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* name : {"save.db", "save.db-wal", "save.db-shm"})
        if (fs::exists(dir / name)) fs::copy_file(dir / name, to / name);
}

struct Checked {
    Snapshot values;
    std::vector<std::string> faults;
};

// Everything a run may not leave behind: a store moved aside, a file that fails its check, a value the game
// would not have written, and (from the store before the run) anything lost.
Checked checkStore(const fs::path& dir, const SaveShape& shape, const std::string& runErr,
                   const std::optional<Snapshot>& before, const RunReport& run) {
    Checked checked;
    for (const std::string& name : movedAside(dir))
        checked.faults.push_back("the store was moved aside: " + name);
    if (runErr.find("damaged") != std::string::npos)
        checked.faults.push_back("the game called the store damaged: " + runErr);
    if (!fs::exists(dir / "save.db")) {
        // Killed before the game made it; a store that was there must still be.
        if (before && !before->empty()) checked.faults.push_back("save.db is gone");
        return checked;
    }
    reliability::ReadResult read = reliability::ReadSave((dir / "save.db").string());
    if (!read.error.empty()) {
        checked.faults.push_back("save.db: " + read.error);
        return checked;
    }
    if (fs::exists(dir / "analytics.db"))
        if (std::string error = reliability::CheckIntegrity((dir / "analytics.db").string()); !error.empty())
            checked.faults.push_back("analytics.db: " + error);
    for (std::string& f : reliability::CheckSnapshot(read.values, shape))
        checked.faults.push_back(std::move(f));
    if (before)
        for (std::string& f : reliability::CheckProgress(*before, read.values, shape, run))
            checked.faults.push_back(std::move(f));
    checked.values = std::move(read.values);
    return checked;
}

void printFaults(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) std::cerr << "  " << fault << "\n";
}

int killLoop(const Options& options, const SaveShape& shape, const fs::path& dir) {
    std::mt19937_64 random(options.seed);
    std::optional<Snapshot> before;
    int atStartUp = 0, levels = 0, unlocks = 0, fresh = 0, quit = 0;
    const auto began = std::chrono::steady_clock::now();
    // --kills counts the SIGKILLs; the runs that quit before theirs come on top.
    int runs = 0;
    for (int killed = 0; killed < options.kills;) {
        ++runs;
        // Now and then a first start again: the name popup, the table created, the first writes.
        if (runs == 1 || random() % 25 == 0) {
            removeStore(dir);
            before.reset();
            ++fresh;
        }
        copyStore(dir, dir / "before-last-run");
        // A quarter of the kills land in the first 60 ms: the store opening, its table, the first scene.
        const int delayMs = random() % 4 == 0
                                ? static_cast<int>(random() % 60)
                                : 60 + static_cast<int>(random() % static_cast<unsigned>(
                                                                       std::max(1, options.maxDelayMs - 60)));
        const std::string runSeed = std::to_string(random() % 1000000);
        // One run in five plays only a level or three and quits, so some kills fall in the store's closing
        // (the log folded into the file) and some runs end before their kill.
        const bool shortRun = random() % 5 == 0;
        bool killedThisRun = false;
        const std::string runLevels = shortRun ? std::to_string(1 + random() % 3) : "100000";
        // A kill before the child opened its output must not find the last run's lines there.
        fs::remove(dir / "run.out");
        fs::remove(dir / "run.err");
        const pid_t pid = spawn(options,
                                {"--headless", "--autoplay", runLevels, "--shopper", "--seed", runSeed,
                                 "--save", (dir / "save.db").string()},
                                dir / "run.out", dir / "run.err");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        int status = 0;
        pid_t ended = 0;
        while (std::chrono::steady_clock::now() < deadline && (ended = waitpid(pid, &status, WNOHANG)) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::vector<std::string> faults;
        if (ended == pid && shortRun && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++quit;
        } else if (ended == pid) {
            faults.push_back("the game ended by itself before the kill: " + describeStatus(status) + "; " +
                             readFile(dir / "run.err"));
        } else {
            ::kill(pid, SIGKILL);
            ++killed;
            killedThisRun = true;
            waitpid(pid, &status, 0);
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
                faults.push_back("the game ended with " + describeStatus(status) + " instead of the kill");
        }
        const std::string out = readFile(dir / "run.out");
        const RunReport run = RunReport::parse(out);
        if (out.find("\nsave: ") == std::string::npos) ++atStartUp;
        levels += run.levelsComplete;
        unlocks += static_cast<int>(run.unlockKeys.size());
        Checked checked = checkStore(dir, shape, readFile(dir / "run.err"), before, run);
        for (std::string& f : checked.faults) faults.push_back(std::move(f));
        if (!faults.empty()) {
            std::cerr << "smile_kill_loop: FAILED after run " << runs << " (" << killed << " of "
                      << options.kills << " kills; seed " << options.seed << ", the game's seed " << runSeed
                      << (killedThisRun ? ", killed after " + std::to_string(delayMs) + " ms"
                                        : std::string(", not killed"))
                      << "):\n";
            printFaults(faults);
            std::cerr
                << "the store, the store before the run (before-last-run/) and the run's output (run.out, "
                   "run.err) are kept in "
                << dir.string() << "\n";
            return 1;
        }
        before = std::move(checked.values);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "smile_kill_loop: %d kills in %d runs (%d quit before theirs), 0 failures (seed %llu): %d during "
        "start-up (before the game printed its first lines), %d from no store; the runs printed %d levels "
        "completed and %d unlocks; %.1f s\n",
        options.kills, runs, quit, static_cast<unsigned long long>(options.seed), atStartUp, fresh, levels,
        unlocks, seconds);
    return 0;
}

// One run to the end under a file-size cap; its store before and after are held against each other.
// `someStored`: whether the cap leaves room for the run's first commits (else the file must stay as it was).
bool fullDiskRun(const Options& options, const SaveShape& shape, const fs::path& dir, const char* what,
                 int levels, rlim_t cap, bool someStored, const Snapshot& before) {
    const pid_t pid = spawn(options,
                            {"--headless", "--autoplay", std::to_string(levels), "--shopper", "--seed", "7",
                             "--save", (dir / "save.db").string()},
                            dir / "full.out", dir / "full.err", cap);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string out = readFile(dir / "full.out");
    const std::string err = readFile(dir / "full.err");
    std::vector<std::string> faults;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        faults.push_back("the game ended with " + describeStatus(status));
    const std::string played = std::to_string(levels) + " of " + std::to_string(levels) + " levels played";
    if (out.find("autoplay: " + played) == std::string::npos)
        faults.push_back("the game did not play its levels");
    // The run goes on from the stored progress, also when it cannot write any of its own.
    const auto stored = [&](const char* key) {
        const auto it = before.find(key);
        return it == before.end() ? 0LL : it->second.number;
    };
    const std::string resumed = "save: " + (dir / "save.db").string();
    const std::string from = ": level " + std::to_string(stored("level") + 1) + ", " +
                             std::to_string(stored("coins")) + " coins\n";
    if (out.find(resumed) == std::string::npos || out.find(from) == std::string::npos)
        faults.push_back("the run did not start from the stored level " +
                         std::to_string(stored("level") + 1) + " and " + std::to_string(stored("coins")) +
                         " coins");
    const int said = countOf(err, "progress cannot be saved") + countOf(err, "progress cannot be kept");
    if (said != 1)
        faults.push_back("the game said " + std::to_string(said) + " times that progress cannot be saved");
    RunReport run = RunReport::parse(out);
    run.everyWriteStored = false;
    Checked checked = checkStore(dir, shape, err, before, run);
    for (std::string& f : checked.faults) faults.push_back(std::move(f));
    const bool unchanged = std::equal(before.begin(), before.end(), checked.values.begin(),
                                      checked.values.end(), [](const auto& a, const auto& b) {
                                          return a.first == b.first && a.second.kind == b.second.kind &&
                                                 a.second.number == b.second.number &&
                                                 a.second.real == b.second.real &&
                                                 a.second.text == b.second.text;
                                      });
    if (unchanged == someStored)
        faults.push_back(someStored ? "nothing of the run reached the file before the disk filled"
                                    : "the file changed though nothing could be written");
    if (!faults.empty()) {
        std::fflush(stdout);
        std::cerr << "smile_kill_loop: FAILED on " << what << ":\n";
        printFaults(faults);
        std::cerr << "the run's output (full.out, full.err) is kept in " << dir.string() << "\n" << err;
        return false;
    }
    std::printf("smile_kill_loop: %s: %s, said once: %s", what, played.c_str(),
                err.substr(err.find("smileclinic:")).c_str());
    return true;
}

int fullDisk(const Options& options, const SaveShape& shape, const fs::path& dir) {
    removeStore(dir);
    // Progress to keep: a few levels stored the ordinary way.
    const pid_t pid = spawn(
        options,
        {"--headless", "--autoplay", "3", "--shopper", "--seed", "3", "--save", (dir / "save.db").string()},
        dir / "setup.out", dir / "setup.err");
    int status = 0;
    waitpid(pid, &status, 0);
    Checked stored = checkStore(dir, shape, "", std::nullopt, RunReport{});
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !stored.faults.empty() || stored.values.empty()) {
        std::cerr << "smile_kill_loop: the store to fill could not be made: " << describeStatus(status)
                  << "\n";
        printFaults(stored.faults);
        return 1;
    }
    // The shared-memory index beside a store in WAL mode takes 32 KiB: a cap under it stops the store at
    // its opening; a cap of 32 KiB lets the log take the run's first few commits and then refuses it.
    const rlim_t opening = static_cast<rlim_t>(fs::file_size(dir / "save.db"));
    if (!fullDiskRun(options, shape, dir, "a disk full from the start", 2, opening, false, stored.values))
        return 1;
    Checked kept = checkStore(dir, shape, "", std::nullopt, RunReport{});
    if (!fullDiskRun(options, shape, dir, "a disk that fills during the run", 4,
                     std::max<rlim_t>(opening, 32768), true, kept.values))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse(argc, argv);
    if (!options) return 2;
    if (!options->seedGiven) options->seed = std::random_device{}();
    CatalogueLoadResult content = LoadCatalogue(options->content);
    if (!content.ok()) {
        std::cerr << "smile_kill_loop: " << options->content << " is not a valid catalogue\n";
        return 2;
    }
    const SaveShape shape = SaveShape::of(*content.catalogue, art::kChairDesignCount);

    fs::path dir = options->dir;
    bool made = false;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "smile-kill-loop-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("smile_kill_loop: mkdtemp");
            return 2;
        }
        dir = pattern;
        made = true;
    }
    fs::create_directories(dir);
    const int code = options->fullDisk ? fullDisk(*options, shape, dir) : killLoop(*options, shape, dir);
    if (code == 0 && made && !options->keep) fs::remove_all(dir);
    return code;
}
