#pragma once

// The windowed game: the main loop that polls the window's events, ticks the engine once a
// frame with the real time that passed, plays the mixed sound and draws; and the screenshot run.

#include <string>

#include "app/ui_renderer.h"
#include "app/window.h"
#include "app/world_renderer.h"

namespace hh {

class Engine;

// The world, then the interface over it.
class FrameRenderer {
  public:
    explicit FrameRenderer(Log& log);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    bool init(GlFlavour flavour) { return world_.init(flavour) && ui_.init(flavour); }
    void draw(Engine& engine, Vec2 size);
    WorldRenderer& world() { return world_; }
    UiRenderer& ui() { return ui_; }

  private:
    WorldRenderer world_;
    UiRenderer ui_;
};

// Exit codes of the window runs besides 0.
inline constexpr int kExitNoDisplay = 3;  // no screen to open a window on
inline constexpr int kExitNoOpenGl = 4;   // a window, but no usable OpenGL
inline constexpr int kExitWriteFailed = 5;

// Runs the game in a window until it quits or the window closes. Returns 0, or
// kExitNoDisplay / kExitNoOpenGl (with ERROR) when no window could be had.
int run_game_window(Engine& engine, const WindowOptions& options, double seconds_since_launch,
                    std::string& error);

// Renders FRAMES frames of 1/60 s off screen and writes the last one to FILE as a PNG.
int take_screenshot(Engine& engine, const WindowOptions& options, const std::string& file,
                    int frames, std::string& error);

}  // namespace hh
