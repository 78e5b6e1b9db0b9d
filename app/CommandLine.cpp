/*
 * Turns the argument list into a GameOptions, or into one error message for standard error, and
 * holds the help and version texts. Parsing goes in two stages: a loop takes the arguments from
 * left to right, checking each value by itself, and then a row of tests refuses combinations that
 * contradict each other. The first problem found ends the parse, so a user sees one message at a
 * time. Nothing here touches a file or prints: paths are kept as typed, and whether they can be
 * read or written is found out by the run that uses them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only when the whole of it is one number that fits T. from_chars stops at the
// first character it cannot use, so "60s" leaves ptr at the "s" and is refused by the comparison
// with end. An empty text, a leading space or plus sign and a number too large for T are refused
// through ec. The locale plays no part, so a decimal point is a point everywhere.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

// Wrapped by hand: the literals join into one string and only the written \n breaks a line, so a
// literal without one runs on into the next. The parser does not read this text; an option or
// default that changes has to be changed here as well.
std::string UsageText() {
    return "usage: smileclinic [options]\n"
           "Opens the game in a portrait window (falls back to a run without a window when no display "
           "opens).\n"
           "\n"
           "Runs:\n"
           "  --headless             run without a window, from the game scene (no splash scenes); no sound\n"
           "                         device opens (--record-audio and --monkey mix the sound in memory)\n"
           "  --frames N             stop after N frames (a headless or a window run)\n"
           "  --seconds S            stop after S seconds of game time (a headless run: default 10; a "
           "window\n"
           "                         run: no limit unless given)\n"
           "  --seed N               seed of the game's random numbers (default 0)\n"
           "  --real-time            pace a headless run by the real clock instead of fixed 1/60 s frames\n"
           "  --window-size WxH      the window's size in window units (default 450x800); with --screenshot\n"
           "                         the picture's size in pixels (default 720x1280). The game keeps its\n"
           "                         portrait shape inside, with bars at the sides or top and bottom\n"
           "  --frame-times FILE     write one line per frame: its end on the system's steady clock and the\n"
           "                         real milliseconds its work took (update, drawing, swap), and the scene\n"
           "  --play                 skip the splash scenes and tap play as soon as the menu is up: the\n"
           "                         saved level through the loading screen (developer path; also key P)\n"
           "Files:\n"
           "  --save PATH            the saved-progress file (default: $SMILECLINIC_SAVE, else\n"
           "                         $XDG_DATA_HOME/smileclinic/save.db, else "
           "~/.local/share/smileclinic/save.db)\n"
           "  --content PATH         the level catalogue (default: levels.json of the game's data folder)\n"
           "  --input-script FILE    replay touches, pointer and keys from FILE (in a window or a "
           "screenshot\n"
           "                         run too, in place of the window's own input)\n"
           "  --screenshot FILE      write a PNG of the frame at --at seconds of game time and exit (needs\n"
           "                         no display)\n"
           "  --at SECONDS           the game time of the screenshot\n"
           "  --record-audio FILE    mix the run's sound in memory instead of the speakers and write it to "
           "a\n"
           "                         16-bit stereo WAV file (also --record-mix)\n"
           "Autoplay:\n"
           "  --autoplay N           let the autoplay player play N levels from the saved level through\n"
           "                         the screens (PLAY, the level, a reward choice, NEXT), one line each;\n"
           "                         --seed decides its choices\n"
           "  --bad-play             the autoplay player holds on whatever it hurts (reaches the failed\n"
           "                         panel) and now and then pauses mid-level\n"
           "  --shopper              the autoplay player also shops before each level: coin purchases when\n"
           "                         the wallet can pay, video unlocks now and then, patients too; checked\n"
           "                         at the end\n"
           "  --start-level L        save level L (from 1) as the one to play before starting\n"
           "  --monkey N             send N random taps, drags, keys, resizes and focus losses through the\n"
           "                         screens (--seed decides them); exit 1 with the seed on a stuck screen "
           "or\n"
           "                         a broken invariant\n"
           "Other:\n"
           "  --verbose              print the debug log to standard error\n"
           "  --check-content FILE   check a level catalogue and exit (0: valid, 2: faults listed)\n"
           "  --assign-teeth FILE    deal random teeth positions into a catalogue file (uses --seed) and\n"
           "                         exit\n"
           "  --version              print the version and exit\n"
           "  --help, -h             show this text and exit\n"
           "\n"
           "Keys (the mouse plays as a finger):\n"
           "  Escape                 back: opens the exit dialog in the menu, closes a dialog, the settings\n"
           "                         or the shop, pauses a level and resumes it from the pause panel\n"
           "  P                      in the menu: tap PLAY\n"
           "  N                      debug builds, during a level: finish the next tooth of the task\n"
           "  R                      place the screen-anchored objects again (after a resize)\n"
           "\n"
           "Environment:\n"
           "  SMILECLINIC_SAVE       the saved-progress file, when --save is not given\n"
           "  SMILECLINIC_DATA       the folder holding the game's data (levels.json), looked in alone;\n"
           "                         otherwise: ../share/smileclinic beside the executable,\n"
           "                         $XDG_DATA_HOME/smileclinic (~/.local/share/smileclinic),\n"
           "                         each of $XDG_DATA_DIRS/smileclinic (/usr/local/share:/usr/share), then\n"
           "                         the source tree of a developer build\n"
           "  SMILECLINIC_FONT       a regular .ttf (or .otf) for the interface text; a Name-Bold file\n"
           "                         beside it is the bold face. Otherwise fontconfig's DejaVu Sans, with\n"
           "                         other installed fonts for characters it lacks\n"
           "  SMILECLINIC_ADS        the stand-in ad service: local (default), fail, novideo or fast\n"
           "  XDG_DATA_HOME, HOME, XDG_DATA_DIRS   as above\n"
           "  SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY, ALSOFT_DRIVERS and the like are read by SDL and\n"
           "  OpenAL for the window and the speakers\n"
           "\n"
           "Exit codes:\n"
           "  0  a normal run (the window closed, a limit reached, the autoplay levels played), --help,\n"
           "     --version, a valid catalogue\n"
           "  1  a run that could not do what was asked: no picture for --screenshot, a WAV file for\n"
           "     --record-audio that cannot be written, or a --monkey run that found a fault\n"
           "  2  bad arguments, a catalogue or input script that is not valid, or no levels.json found\n";
}

// Starting from a std::string makes each + a join of text.
std::string VersionText() { return std::string("smileclinic ") + SMILE_VERSION + "\n"; }

// Expects the arguments without the program's name, which would be refused as unknown. An option
// given twice keeps its last value, as each round simply writes over the field.
ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    GameOptions& o = parsed.options;
    // Returns a copy of parsed with the message in it, so a caller can write "return fail(...)".
    // The options read so far stay in that copy; ok() is what tells whether they may be used.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as this option's value and moves i onto it, so the loop's own
        // ++i then steps past it. For "--frames 60" at i = 0 it reads args[1], leaves i at 1, and
        // the next round starts at 2. Text beginning with "--" counts as the next option, so
        // "--save --play" is a missing path; a file really named that way can be given as
        // "./--name". On failure neither out nor i changes.
        auto value = [&](std::string& out) {
            // An empty value (--save "") would quietly mean the default.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Only noted here: the loop goes on, so a bad argument after --help still makes the
            // parse fail.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--real-time") {
            o.realTime = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--frames") {
            long long n = 0;
            // The order matters: value fills v, parseNumber fills n, and only then is n compared.
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--frames needs a whole number of 1 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            // from_chars also reads "inf" and "nan" as doubles. Infinity is above 0 and every
            // comparison with a NaN is false, so s <= 0 would let both through without isfinite.
            if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                return fail("--seconds needs a number of seconds above 0");
            o.seconds = s;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            // An unsigned type makes from_chars refuse a minus sign, so "-1" fails instead of
            // wrapping round to a huge seed; no range test is needed.
            if (!value(v) || !parseNumber(v, n)) return fail("--seed needs a whole number of 0 or more");
            o.seed = n;
        } else if (a == "--save") {
            if (!value(o.savePath)) return fail("--save needs a file path");
        } else if (a == "--content") {
            if (!value(o.contentPath)) return fail("--content needs a file path");
        } else if (a == "--check-content") {
            if (!value(o.checkContent)) return fail("--check-content needs a file path");
        } else if (a == "--assign-teeth") {
            if (!value(o.assignTeeth)) return fail("--assign-teeth needs a file path");
        } else if (a == "--record-audio" || a == "--record-mix") {
            // Two spellings share this branch, so the message repeats the one that was typed.
            if (!value(o.recordAudio)) return fail(a + " needs a file path");
        } else if (a == "--window-size") {
            int w = 0, h = 0;
            // A missing value and a value without an "x" both end as npos, which must be tested
            // first: npos + 1 is 0, so the second substr would start at the beginning again.
            // "720x1280" splits at 3 into 720 and 1280; "720x1280x2" is refused because "1280x2"
            // is not wholly a number.
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 90 || h < 90 || w > 16384 || h > 16384)
                return fail("--window-size needs WIDTHxHEIGHT, each from 90 to 16384");
            o.windowSize = std::pair{w, h};
        } else if (a == "--frame-times") {
            if (!value(o.frameTimes)) return fail("--frame-times needs a file path");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file path");
        } else if (a == "--at") {
            double s = 0;
            // Unlike --seconds, 0 is allowed here.
            if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s < 0)
                return fail("--at needs a number of seconds of 0 or more");
            o.screenshotAt = s;
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--autoplay needs a whole number of levels of 1 or more");
            o.autoplayLevels = n;
        } else if (a == "--bad-play") {
            o.badPlay = true;
        } else if (a == "--shopper") {
            o.shopper = true;
        } else if (a == "--start-level") {
            int n = 0;
            // Only the lower bound can be tested here. RunGame compares the number with the
            // catalogue's level count once that is loaded, and saves it less one, as saved levels
            // count from 0.
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--start-level needs a level number of 1 or more");
            o.startLevel = n;
        } else if (a == "--monkey") {
            long long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--monkey needs a whole number of events of 1 or more");
            o.monkeyEvents = n;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return fail("--input-script needs a file path");
        } else {
            // Options are matched whole, so "--frames=60" ends here, as does a stray word such as
            // the "3" in "--play 3".
            return fail("unknown argument '" + a + "'");
        }
    }
    // These tests wait until the loop is done so that the order of the arguments does not matter:
    // --bad-play may come before its --autoplay.
    if (o.badPlay && !o.autoplayLevels) return fail("--bad-play is a way of autoplaying: add --autoplay N");
    if (o.shopper && !o.autoplayLevels) return fail("--shopper is a way of autoplaying: add --autoplay N");
    // In a window RunGame hands the run one player, and the autoplay one is chosen ahead of the
    // script.
    if (o.autoplayLevels && !o.inputScript.empty())
        return fail("--autoplay plays by itself, so it cannot replay an --input-script");
    if (o.monkeyEvents && (o.autoplayLevels || !o.inputScript.empty() || !o.screenshot.empty()))
        return fail("--monkey plays by itself: it cannot go with --autoplay, --input-script or --screenshot");
    // Tests of an optional ask whether the option was given, not what its value is.
    if (o.monkeyEvents && (o.frames || o.seconds))
        return fail("--monkey runs until its events are sent: leave out --frames and --seconds");
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
    // True when exactly one of the two was given. With --screenshot alone the sides are false and
    // true; with both they are false and false. "--at 0" counts as given, since the optional holds
    // a value.
    if (o.screenshot.empty() != !o.screenshotAt)
        return fail("--screenshot FILE and --at SECONDS go together");
    // RunGame opens no window for a headless run, so there would be nothing to draw the picture
    // with.
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot draws frames, so it cannot be --headless");
    // Each of them ends the run in RunGame, so the second would never be reached.
    if (!o.checkContent.empty() && !o.assignTeeth.empty())
        return fail("--check-content and --assign-teeth cannot be used together");
    return parsed;
}
