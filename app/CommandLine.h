// The executable's options: how a run is asked for on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GameOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    std::string savePath;    // empty: the store's default location
    std::string contentPath; // empty: the shipped catalogue
    std::string checkContent;
    std::string assignTeeth;
    std::string inputScript;
    std::string screenshot; // a PNG of the frame at screenshotAt seconds of game time, then exit
    std::optional<double> screenshotAt;
    std::string recordAudio; // the run's sound mixed without the speakers and written to this WAV file
    std::optional<std::pair<int, int>> windowSize; // the window (or the screenshot) in place of the default
    bool realTime = false;
    bool play = false;                     // straight into the game scene, starting the saved level
    std::optional<int> autoplayLevels;     // the autoplay player plays this many levels, then the run ends
    bool badPlay = false;                  // the autoplay player ignores the pain meter
    bool shopper = false;                  // the autoplay player also shops in the menu
    std::optional<int> startLevel;         // from 1: written as the saved level before the run
    std::optional<long long> monkeyEvents; // the monkey sends this many random events, then the run ends
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    GameOptions options;
    std::string error; // set when the arguments are bad: the message for standard error
    bool ok() const { return error.empty(); }
};

ParsedOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();
