// The command line of the `storybook` command: every option, its default, and the checks that stop
// the command with a message naming the option before anything starts.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace player {

struct Options {
    std::string assets;  // the resource root, ends in "/"
    bool assetsGiven = false;
    std::string data;  // the writable folder, ends in "/"
    bool dataGiven = false;
    engine::Size frame{1920, 1080};  // pixels
    double until = 3600;             // the clock time the run stops at, unless the book ends first
    bool untilGiven = false;
    double step = 1.0 / 60;
    std::string script;             // a file of events, or "" for none
    std::string scene;              // a scene to open instead of the launch, or ""
    std::string story;              // the story mode the book starts in: "auto", "read" or ""
    std::vector<double> snapshots;  // clock times, ascending, each once
    std::string snapshotFolder;     // "" for the current folder
    // Host settings the player sets before the launch, each only when given: the cross-promotion
    // server base, the more-apps catalogue base, the maker's social page and the sticker shop's base.
    std::string server;
    std::string catalogue;
    std::string socialPage;
    std::string stickerShop;
    bool allowHttp = false;
    bool noHost = false;
    uint32_t seed = engine::Random::kDefaultSeed;
    bool seedGiven = false;
    bool help = false;
};

// The largest frame side the player draws, the shortest and longest frame step it takes, and the
// longest run (over eleven days of the clock, which then still counts frames exactly).
inline constexpr int kMaxFrameSide = 8192;
inline constexpr double kMinStep = 0.0001;
inline constexpr double kMaxStep = 60;
inline constexpr double kMaxUntil = 1000000;

// False, with a message naming the option and what is wrong, when the command line is not right.
// defaultAssets is the build's demo assets; the data folder defaults from the environment.
bool parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets, Options& options,
                  std::string& error);

// The writable folder when --data is not given: $XDG_DATA_HOME/storybook/, else
// ~/.local/share/storybook/; "" when neither is known.
std::string defaultDataFolder();

std::string usage();

// "t0009.400.png": the snapshot file of a clock time.
std::string snapshotName(double time);

}  // namespace player
