// The window runs in a build without a window (the web build's headless driver, for now): they
// report that no window can open, and the game goes on with the headless driver.
#include "app/game_loop.h"

namespace hh {

int run_game_window(Engine&, const WindowOptions&, double, std::string& error) {
    error = "this build has no window";
    return kExitNoDisplay;
}

int take_screenshot(Engine&, const WindowOptions&, const std::string&, int, std::string& error) {
    error = "this build has no window";
    return kExitNoDisplay;
}

}  // namespace hh
