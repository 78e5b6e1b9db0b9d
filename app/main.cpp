// The game executable: parses the command line and runs the game.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "smileclinic: " << parsed.error << "\n" << UsageText();
        return kExitBadInput;
    }
    return RunGame(parsed.options, std::cout, std::cerr);
}
