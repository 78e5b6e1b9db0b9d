#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string UsageText() {
    return "usage: smileclinic [options]\n"
           "  --headless             run without a window, from the game scene (no splash scenes)\n"
           "  --frames N             stop a headless run after N frames\n"
           "  --seconds S            stop a headless run after S seconds of game time (default 10)\n"
           "  --seed N               seed of the game's random numbers (default 0)\n"
           "  --save PATH            the saved-progress file (default: $SMILECLINIC_SAVE or the user's data "
           "folder)\n"
           "  --content PATH         the level catalogue (default: the shipped one)\n"
           "  --input-script FILE    replay touches, pointer and keys from FILE (in a window or a screenshot "
           "run too,\n"
           "                         in place of the window's own input)\n"
           "  --real-time            pace a headless run by the real clock instead of fixed 1/60 s frames\n"
           "  --screenshot FILE      write a PNG of the frame at --at seconds of game time and exit (needs "
           "no display)\n"
           "  --at SECONDS           the game time of the screenshot\n"
           "  --record-mix FILE      write the run's sound to a WAV file instead of the speakers\n"
           "  --frame-times FILE     write one line per frame: its end on the system's steady clock and the\n"
           "                         real milliseconds its work took (update, drawing, swap), and the scene\n"
           "  --play                 skip the splash scenes and tap play as soon as the menu is up: the\n"
           "                         saved level through the loading screen (developer path; also key P)\n"
           "  --autoplay N           let the autoplay player play N levels from the saved level through\n"
           "                         the screens (PLAY, the level, a reward choice, NEXT), one line each;\n"
           "                         --seed decides its choices\n"
           "  --bad-play             the autoplay player holds on whatever it hurts (reaches the failed\n"
           "                         panel) and now and then pauses mid-level\n"
           "  --shopper              the autoplay player also shops before each level: coin purchases when\n"
           "                         the wallet can pay, video unlocks now and then, patients too; checked\n"
           "                         at the end\n"
           "  --start-level L        save level L (from 1) as the one to play before starting\n"
           "  --verbose              print the debug log to standard error\n"
           "  --check-content FILE   check a level catalogue and exit (0: valid, 2: faults listed)\n"
           "  --assign-teeth FILE    deal random teeth positions into a catalogue file (uses --seed) and "
           "exit\n"
           "  --help                 show this text\n";
}

ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    GameOptions& o = parsed.options;
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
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
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--frames needs a whole number of 1 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                return fail("--seconds needs a number of seconds above 0");
            o.seconds = s;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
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
        } else if (a == "--record-mix") {
            if (!value(o.recordMix)) return fail("--record-mix needs a file path");
        } else if (a == "--frame-times") {
            if (!value(o.frameTimes)) return fail("--frame-times needs a file path");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file path");
        } else if (a == "--at") {
            double s = 0;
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
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--start-level needs a level number of 1 or more");
            o.startLevel = n;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return fail("--input-script needs a file path");
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (o.badPlay && !o.autoplayLevels) return fail("--bad-play is a way of autoplaying: add --autoplay N");
    if (o.shopper && !o.autoplayLevels) return fail("--shopper is a way of autoplaying: add --autoplay N");
    if (o.autoplayLevels && !o.inputScript.empty())
        return fail("--autoplay plays by itself, so it cannot replay an --input-script");
    if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
    if (o.screenshot.empty() != !o.screenshotAt)
        return fail("--screenshot FILE and --at SECONDS go together");
    if (!o.screenshot.empty() && o.headless)
        return fail("--screenshot draws frames, so it cannot be --headless");
    if (!o.checkContent.empty() && !o.assignTeeth.empty())
        return fail("--check-content and --assign-teeth cannot be used together");
    return parsed;
}
