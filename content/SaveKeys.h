// The one table of every saved-progress key, with its type and the default each read uses.
#pragma once

#include <string>
#include <string_view>

// The strings are the saved file's format: never rename one, misspellings included.
namespace SaveKeys {

inline constexpr std::string_view level = "level"; // int, 0: level index from 0, shown + 1
inline constexpr std::string_view coins = "coins"; // int, 0: coin balance
inline constexpr std::string_view SelectedPlayer =
    "SelectedPlayer";                                      // int, SelectedPlayerDefault: patient from 1
inline constexpr std::string_view character = "character"; // int, 0: scene's patient from 0
inline constexpr std::string_view CharacterPrefix =
    "Character_"; // + n, int 0/1, 0: patient n (from 1) unlocked
inline constexpr std::string_view Buy2Character = "Buy2Character"; // int 0/1, 0: a patient was ever bought
inline constexpr std::string_view TeethDesign = "TeethDesign";     // int, 0: selected tooth design from 0
inline constexpr std::string_view TeethUnlockPrefix =
    "TeethUnlock";                                             // + n (n >= 1), int 0/1, 0: design unlocked
inline constexpr std::string_view ChairDesign = "ChairDesign"; // int, 0: selected chair design from 0
inline constexpr std::string_view ChairUnlockPrefix =
    "ChairUnlock";                                           // + n (n >= 1), int 0/1, 0: design unlocked
inline constexpr std::string_view TeethPrice = "TeethPrice"; // int, 0: tooth designs bought with coins
inline constexpr std::string_view ChairPrice = "ChairPrice"; // int, 0: chairs bought with coins
inline constexpr std::string_view RewarProgressText =
    "RewarProgressText"; // int, 0: reward bar percent, +10 a level
inline constexpr std::string_view RewarProgressBar =
    "RewarProgressBar";                                          // float, 0.0: reward bar fill, +0.1f a level
inline constexpr std::string_view studioReward = "studioReward"; // int, 0: studio rewards reached
inline constexpr std::string_view RewardClaim =
    "RewardClaim";                                         // int, never read: studioReward - 1 at last claim
inline constexpr std::string_view Music = "Music";         // int 0/1, MusicDefault: music on
inline constexpr std::string_view Sound = "Sound";         // int 0/1, SoundDefault: sound effects on
inline constexpr std::string_view Vibration = "Vibration"; // int 0/1, VibrationDefault: vibration on
inline constexpr std::string_view Notification = "Notification"; // int 0/1, NotificationDefault: the bell
inline constexpr std::string_view username = "username";         // string, presence test: player's name
inline constexpr std::string_view malefemale = "malefemale";     // int, 0: nonzero male, 0 female
inline constexpr std::string_view Screenshot =
    "Screenshot"; // int, ScreenshotDefault: authoring tool's next file number

inline constexpr int SelectedPlayerDefault = 1;
inline constexpr int MusicDefault = 1;
inline constexpr int SoundDefault = 1;
inline constexpr int VibrationDefault = 1;
// Read only to show the bell switch as saved; the authored bell shows on.
inline constexpr int NotificationDefault = 1;
inline constexpr int ScreenshotDefault = 1;
// The reward bar when full: 100 percent, and ten tenths added in 32 bits. Stored values are read within
// 0 and these.
inline constexpr int RewarProgressTextFull = 100;
inline constexpr float RewarProgressBarFull = 1.0000001f;
// What the profile shows while "username" is missing; never stored.
inline constexpr std::string_view UnnamedPlayerLabel = "Player_1";

// A numbered key: the prefix and n in decimal digits, no separator ("TeethUnlock" + 3 is "TeethUnlock3").
std::string numbered(std::string_view prefix, int n);

} // namespace SaveKeys
