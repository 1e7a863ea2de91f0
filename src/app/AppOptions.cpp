/*
 * Turns the argument list into an AppOptions in one pass from left to right. Flags that take a
 * value pull it from the list through shared helpers, which move the loop's own index. A bad flag
 * or value adds a line to errors and parsing goes on, so one run reports every problem; acting on
 * them is left to the caller.
 */
#include "app/AppOptions.h"

#include "game/UserSO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {
// A whole number that an int holds: 4294967298 is refused, not wrapped round to 2.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // Empty text needs its own test: strtoll stops at once on the terminator, which would pass as
    // 0. For "12x" the end pointer stops at the x, so the text is refused. On failure out keeps
    // its value.
    if (!text[0] || *end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps the loop past the value so that it is not read as a flag. It takes whatever comes
        // next, even another flag: "--report --headless" names the report "--headless". At the end
        // of the list it gives null and does not move.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto intFlag = [&](int& out) {
            const char* v = next();
            // No range is checked here, so "--frames -1" is accepted and means the same as the
            // default.
            if (!v || !ParseInt(v, out)) o.errors.push_back(std::string(a) + " needs a whole number");
        };
        auto textFlag = [&](std::string& out) {
            const char* v = next();
            if (!v)
                o.errors.push_back(std::string(a) + " needs a value");
            else
                out = v;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--stepped-clock")
            o.steppedClock = true;
        else if (a == "--frames")
            intFlag(o.frames);
        else if (a == "--seed")
            intFlag(o.seed);
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--save-chores")
            o.saveChores = true;
        else if (a == "--level") {
            // Parsed into a local first, so an id outside the range is reported and o.level keeps
            // its -1.
            int level = 0;
            const char* v = next();
            if (v && ParseInt(v, level) && level >= UserSO::MIN_LEVEL_ID && level <= UserSO::MAX_LEVEL_ID)
                o.level = level;
            else
                o.errors.push_back("--level needs a level id from 1 to " +
                                   std::to_string(UserSO::MAX_LEVEL_ID));
        } else if (a == "--levels")
            intFlag(o.levels);
        else if (a == "--bot") {
            const char* v = next();
            // A missing value becomes an empty string, which matches neither name and ends in the
            // same error as a wrong one.
            const std::string bot = v ? v : "";
            if (bot == "novice" || bot == "expert")
                o.noviceBot = bot == "novice";
            else
                o.errors.push_back("--bot needs novice or expert");
        } else if (a == "--level-input")
            o.levelInput = true;
        else if (a == "--visit-screens")
            o.visitScreens = true;
        else if (a == "--survival")
            o.survival = true;
        else if (a == "--report")
            textFlag(o.report);
        else if (a == "--screenshot")
            textFlag(o.screenshot);
        else if (a == "--audio-capture")
            textFlag(o.audioCapture);
        else if (a == "--data-dir")
            textFlag(o.dataDir);
        else if (a == "--content-dir")
            textFlag(o.contentDir);
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--sandbox")
            o.sandbox = true;
        else if (a == "--ui-sample")
            o.uiSample = true;
        else if (a == "--gallery")
            o.gallery = true;
        else if (a == "--show-fps")
            o.showFps = true;
        else if (a == "--ad-test-overlay")
            o.adTestOverlay = true;
        else if (a == "--play-sound")
            textFlag(o.playSound);
        else if (a == "--record")
            textFlag(o.record);
        else if (a == "--replay")
            textFlag(o.replay);
        else if (a == "--width")
            intFlag(o.width);
        else if (a == "--height")
            intFlag(o.height);
        else
            o.errors.push_back("unknown flag " + std::string(a));
    }
    return o;
}

const char* AppOptions::Usage() {
    // Adjacent literals join into one string. The list is kept by hand, so a flag added to Parse
    // has to be added here too.
    return "usage: zapwell [--headless] [--stepped-clock] [--frames N] [--autoplay] [--level N] [--levels K] "
           "[--visit-screens]\n"
           "               [--bot novice|expert]\n"
           "               [--survival] [--report FILE] [--screenshot FILE] [--data-dir DIR] [--content-dir DIR]\n"
           "               [--check-content] [--sandbox] [--ui-sample] [--gallery] [--show-fps]\n"
           "               [--ad-test-overlay] [--play-sound NAME] [--width W] [--height H]\n"
           "               [--save-chores] [--seed N] [--level-input] [--record FILE] [--replay FILE]\n"
           "               [--audio-capture FILE.wav]\n";
}
