// The catalogue's command-line actions, for the executable's flags: checking a file and dealing positions.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

inline constexpr int kCommandOk = 0;
inline constexpr int kCommandFailed = 2;

// --check-content FILE: loads the catalogue and writes each fault to `err` as "FILE: json.path: what",
// then one summary line. Returns kCommandOk when the file is valid, else kCommandFailed.
int CheckContentFile(const std::string& path, std::ostream& err);

// Runs AssignTeethRef over the catalogue file with engine::Random(seed) and rewrites the file (via a
// temporary file renamed over it). The file stays byte-identical when it cannot be read or a level is
// refused (kCommandFailed). Teeth positions may be anything beforehand, so the content rules are checked
// after the deal; faults they still find are reported but do not stop the write.
int RunAssignTeethRefCommand(const std::string& path, std::uint64_t seed, std::ostream& err);
