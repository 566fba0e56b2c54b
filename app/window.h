#pragma once

// The game's window and its OpenGL context: resizable, high-density aware, fullscreen on F11
// or from the start, vsync where the driver offers it.

#include <memory>
#include <string>

#include "app/gl_shader.h"
#include "app/input_mapping.h"

struct SDL_Window;

namespace hh {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool hidden = false;  // screenshots and benchmarks draw off screen
    bool vsync = true;
};

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window with OpenGL 3.3 core, else OpenGL ES 3.0. Null with ERROR when it cannot be
    // had; NO_DISPLAY tells that there is no screen to open it on at all.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error,
                                        bool& no_display);

    GlFlavour flavour() const { return flavour_; }
    WindowGeometry geometry() const;
    void swap();
    bool fullscreen() const;
    void set_fullscreen(bool on);
    bool vsync() const { return vsync_; }
    std::string renderer_name() const;

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavour flavour_ = GlFlavour::Desktop33;
    bool vsync_ = false;
    std::string driver_;  // SDL's video driver: x11, wayland, offscreen...
};

// An off-screen colour and depth buffer, for screenshots and benchmarks.
class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool complete() const { return complete_; }
    void bind() const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_, height_;
    bool complete_ = false;
};

}  // namespace hh
