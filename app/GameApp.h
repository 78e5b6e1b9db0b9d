// Start-up and the run of the game: content, saved progress, runtime, scenes and the frame loop.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

// Exit codes: 0 a normal run, 2 bad arguments or content.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);
