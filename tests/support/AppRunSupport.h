// The executable's whole run in-process: its command line parsed as main does, its exit code and output.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace app_test {

struct AppRun {
    int code;
    std::string out, err;
};

inline AppRun run(std::vector<std::string> args) {
    const ParsedOptions parsed = ParseCommandLine(args);
    if (!parsed.ok()) return {kExitBadInput, "", parsed.error};
    std::ostringstream out, err;
    const int code = RunGame(parsed.options, out, err);
    return {code, out.str(), err.str()};
}

} // namespace app_test
