// Start-up and the run of the game: content, saved progress, runtime, scenes and the frame loop.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

// Exit codes: 0 a normal run, 1 a run that could not do what was asked (a screenshot), 2 bad arguments or
// content.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadInput = 2;

int RunGame(const GameOptions& options, std::ostream& out, std::ostream& err);
