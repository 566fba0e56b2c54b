#pragma once

// How the advertising service is set up, apart from the service itself, so the engine's
// configuration can hold it without every file that sees the engine seeing the service.

#include <string>

namespace hh {

// How the simulated service behaves, for tests and scripted runs: a normal video, one that
// never loads, one the viewer always skips, one that always fails to play.
enum class AdsMode { Ready, NeverReady, Skip, Fail };

struct AdsConfig {
    AdsMode mode = AdsMode::Ready;
    std::string game_id;  // the game's identifier at the service; a setting, never in the code
    bool test_mode = true;
    double ready_after = 1;    // unscaled seconds from initialisation to the first ready video
    double video_seconds = 5;  // unscaled length of a video that is watched to the end
};

}  // namespace hh
