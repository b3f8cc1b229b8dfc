/*
 * Turns the words of the command line into Options, or into one message about the first word that
 * is wrong. parseOptions starts from the defaults, reads the arguments from left to right, and
 * only afterwards sorts and checks the snapshot times, since these depend on the run length
 * whatever the order of the options. Nothing here touches the disk: folders and the script are
 * kept as names for the caller to open or create. The caller also asks for defaultDataFolder
 * itself when dataGiven is false. snapshotName serves both the check for duplicate times here and
 * the player that writes the files.
 */
#include "Options.h"

#include "Decimal.h"

#include "engine/base/OneLine.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace player {

namespace {

// Digits only, so a sign, a space or an empty text fails. The limit is tested after each digit,
// which keeps the value from overflowing with limits as small as the ones used here: with 8192,
// "8193" passes 819 and fails at 8193. Leading zeros count towards the 20 characters. On failure
// value may hold a partial number.
bool parseWhole(const std::string& text, unsigned long long limit, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
        if (value > limit) return false;
    }
    return true;
}

// An empty folder stays empty: a slash added to it would name the root of the file system.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Only the scheme, in any case as the settings take it: the settings judge the rest of the address,
// each refusal a log line.
bool isWebAddress(const std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        std::size_t length = std::strlen(scheme);
        if (text.size() > length && strncasecmp(text.c_str(), scheme, length) == 0) return true;
    }
    return false;
}

}  // namespace

// A variable that is unset, empty or a relative path is passed over, so a relative XDG_DATA_HOME
// falls back to HOME.
std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "storybook/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/storybook/";
    return "";
}

// The time is rounded to milliseconds and padded with zeros to eight characters, so 9.4 gives
// "t0009.400.png". From 10000 seconds on the name simply grows longer; the longest time allowed
// still fits the buffer.
std::string snapshotName(double time) {
    char name[64];
    std::snprintf(name, sizeof name, "t%08.3f.png", time);
    return name;
}

// Earlier contents of options are dropped, and after a failure it is left partly filled. An option
// given twice keeps its last value, except --snapshot, which adds to its list.
bool parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets, Options& options,
                  std::string& error) {
    options = Options();
    options.assets = withSlash(defaultAssets);
    // Returns false so that a check can report and leave in one statement.
    auto bad = [&error](const std::string& option, const std::string& what) {
        error = engine::excerpt(option, "") + ": " + what;
        return false;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool hasValue = false;
        // Both "--until 5" and "--until=5".
        if (std::size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            hasValue = true;
        }
        // Moves i past the word it takes, so the loop does not read it again as an option. The
        // word is taken whatever it looks like: "--until -5" reaches the range check, and "--scene
        // --seed" asks for a scene named "--seed".
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        auto flag = [&](bool& target) {
            if (hasValue) return bad(option, "takes no value");
            target = true;
            return true;
        };

        if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so a bad option later in the line still ends in an error
            // instead of the help.
            if (!flag(options.help)) return false;
            continue;
        }
        if (option == "--allow-http") {
            if (!flag(options.allowHttp)) return false;
            continue;
        }
        if (option == "--no-host") {
            if (!flag(options.noHost)) return false;
            continue;
        }

        // An option with a value must stand both in this table and in the chain of branches below.
        // Missing here, it is refused as unknown; missing there, its value would be taken and
        // silently ignored.
        static const char* const valued[] = {"--assets",      "--data",         "--frame",  "--until",
                                             "--step",        "--script",       "--scene",  "--story",
                                             "--snapshot",    "--snapshots",    "--server", "--catalogue",
                                             "--social-page", "--sticker-shop", "--seed"};
        // Tested before the value is taken, so that a misspelt last option is reported as unknown
        // and not as lacking a value.
        if (std::find_if(std::begin(valued), std::end(valued), [&](const char* o) { return option == o; }) ==
            std::end(valued)) {
            if (option.rfind("-", 0) == 0) return bad(option, "unknown option (see --help)");
            return bad(option, "unexpected argument (options start with --; see --help)");
        }
        // "--until=" passes here with an empty value; each branch below judges that for itself.
        if (!takeValue()) return bad(option, "needs a value");

        if (option == "--assets" || option == "--data" || option == "--snapshots" || option == "--script") {
            // An empty script or snapshot folder would otherwise read as one that was not given.
            if (value.empty()) return bad(option, "needs a folder or file name, got an empty one");
            if (option == "--assets") {
                options.assets = withSlash(value);
                options.assetsGiven = true;
            }
            if (option == "--data") {
                options.data = withSlash(value);
                options.dataGiven = true;
            }
            if (option == "--snapshots") options.snapshotFolder = value;
            if (option == "--script") options.script = value;
        } else if (option == "--frame") {
            // The split is at the first "x": "1920x1080x2" leaves "1080x2" as the height, which
            // parseWhole refuses. Zero is tested apart, since parseWhole has only an upper limit.
            std::size_t x = value.find('x');
            unsigned long long width = 0, height = 0;
            if (x == std::string::npos || !parseWhole(value.substr(0, x), kMaxFrameSide, width) ||
                !parseWhole(value.substr(x + 1), kMaxFrameSide, height) || width == 0 || height == 0)
                return bad(option, "expected WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxFrameSide) +
                                       " (like 1920x1080), got " + engine::excerpt(value));
            options.frame = engine::Size(float(width), float(height));
        } else if (option == "--until") {
            if (!parseDecimal(value, options.until) || options.until < 0 || options.until > kMaxUntil)
                return bad(option, "expected seconds from 0 to " + std::to_string(long(kMaxUntil)) + ", got " +
                                       engine::excerpt(value));
            options.untilGiven = true;
        } else if (option == "--step") {
            // Below a ten-thousandth of a second a run would take practically for ever.
            if (!parseDecimal(value, options.step) || !(options.step >= kMinStep) || options.step > kMaxStep)
                return bad(option, "expected seconds from 0.0001 to " + std::to_string(long(kMaxStep)) + ", got " +
                                       engine::excerpt(value));
        } else if (option == "--scene") {
            // An empty name means the normal launch, so it cannot be asked for as a scene.
            if (value.empty()) return bad(option, "needs a scene name");
            options.scene = value;
        } else if (option == "--story") {
            if (value != "auto" && value != "read")
                return bad(option, "expected auto or read, got " + engine::excerpt(value));
            options.story = value;
        } else if (option == "--snapshot") {
            // For "1,2.5" the first item is "1", from moves to 2, and the second item runs to the
            // end and stops the loop. A doubled or trailing comma yields an empty item, which is
            // refused as no number.
            std::size_t from = 0;
            while (true) {
                std::size_t comma = value.find(',', from);
                std::string item = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                double time = 0;
                // No later than the longest run, so every time prints in a few digits.
                if (!parseDecimal(item, time) || time < 0 || time > kMaxUntil)
                    return bad(option, "expected clock times in seconds from 0 to " + std::to_string(long(kMaxUntil)) +
                                           ", separated by commas, got " + engine::excerpt(item) + " in " +
                                           engine::excerpt(value));
                options.snapshots.push_back(time);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (option == "--server" || option == "--catalogue" || option == "--social-page" ||
                   option == "--sticker-shop") {
            if (!isWebAddress(value))
                return bad(option, "expected an http:// or https:// address, got " + engine::excerpt(value));
            (option == "--server"        ? options.server
             : option == "--catalogue"   ? options.catalogue
             : option == "--social-page" ? options.socialPage
                                         : options.stickerShop) = value;
        } else if (option == "--seed") {
            unsigned long long seed = 0;
            if (!parseWhole(value, 0xffffffffull, seed))
                return bad(option, "expected a whole number from 0 to 4294967295, got " + engine::excerpt(value));
            // The cast loses nothing, as parseWhole has refused anything above 32 bits.
            options.seed = uint32_t(seed);
            options.seedGiven = true;
        }
    }

    // The order matters three times: unique only drops neighbours, the check below looks at the
    // last time alone, and the player walks the list forward once. Times 1.0001 and 1.0004 both
    // name t0001.000.png, and the earlier one stays.
    std::sort(options.snapshots.begin(), options.snapshots.end());
    // Times that name the same file are one snapshot.
    options.snapshots.erase(std::unique(options.snapshots.begin(), options.snapshots.end(),
                                        [](double a, double b) { return snapshotName(a) == snapshotName(b); }),
                            options.snapshots.end());
    // This applies to the default length too: "--snapshot 4000" without --until is refused,
    // because the run stops at 3600.
    if (!options.snapshots.empty() && options.snapshots.back() > options.until + 1e-9) {
        // Both times are at most kMaxUntil, so the message fits.
        char text[128];
        std::snprintf(text, sizeof text, "a snapshot at %.3f s comes after --until %.3f s%s", options.snapshots.back(),
                      options.until, options.untilGiven ? "" : " (its default)");
        return bad("--snapshot", text);
    }
    return true;
}

// The defaults and limits in this text are written by hand, so a change to those in Options has to
// be repeated here.
std::string usage() {
    return "usage: storybook [options]\n"
           "Plays the book headless on the frame clock and prints its timeline.\n"
           "\n"
           "  --assets DIR        the package's assets (default: the demo assets of the build)\n"
           "  --data DIR          the writable folder (default: storybook under the user's data folder)\n"
           "  --frame WxH         the screen in pixels (default 1920x1080)\n"
           "  --until SECONDS     stop when the frame clock reaches this time\n"
           "                      (default: when the application ends itself, at most 3600)\n"
           "  --step SECONDS      the frame step (default 1/60)\n"
           "  --script FILE       events to play, one a line: TIME EVENT\n"
           "                      (tap X Y, drag X1 Y1 X2 Y2 SECONDS, key back, key-down back,\n"
           "                      key-up back, background, foreground, follow URL, fail-web)\n"
           "  --scene NAME        open this scene instead of the normal launch\n"
           "  --story auto|read   start the story pages in automatic or read mode\n"
           "  --snapshot T[,T...] draw the window at these clock times\n"
           "  --snapshots DIR     where the PNG snapshots go (default: the current folder)\n"
           "  --server URL        the cross-promotion server base\n"
           "  --catalogue URL     the more-apps catalogue page base\n"
           "  --social-page URL   the maker's social page\n"
           "  --sticker-shop URL  the sticker shop's base\n"
           "  --allow-http        allow plain http, for servers on 127.0.0.1\n"
           "  --no-host           run without the JVM\n"
           "  --seed N            seed of the shared random engine\n"
           "\n"
           "Exit status: 0 when the run ended as asked, 2 on a bad option or script, 1 when the\n"
           "application crashed or the host could not start.\n";
}

}  // namespace player
