// The game executable: parses the command line and runs the game.
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc gives every thread that allocates an arena of its own, and keeps what was freed there resident:
    // the threads that make the content ahead would hold their scratch for the whole run (3 MB here). One
    // arena shares that free space with the rest of the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    const ParsedOptions parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::cerr << "smileclinic: " << parsed.error << "\n" << UsageText();
        return kExitBadInput;
    }
    return RunGame(parsed.options, std::cout, std::cerr);
}
