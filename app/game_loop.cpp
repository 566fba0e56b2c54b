#include "app/game_loop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "app/audio_device.h"
#include "app/quit_signals.h"
#include "app/screenshot.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace hh {

FrameRenderer::FrameRenderer(Log& log) : world_(log), ui_(log) {}
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::draw(Engine& engine, Vec2 size) {
    world_.render(engine.scene(), size, engine.time().unscaled_time);
    ui_.render(engine.scene(), engine.ui(), size);
}

namespace {

// The counter starts at an arbitrary moment, so only the difference of two readings means
// anything.
double now_seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<Window> open_window(Engine& engine, const WindowOptions& options,
                                    std::string& error, int& code) {
    bool no_display = false;
    auto window = Window::open(options, error, no_display);
    // A null window has two causes, which the caller can tell apart only by this code.
    code = window ? 0 : (no_display ? kExitNoDisplay : kExitNoOpenGl);
    if (window) engine.log().info("Window open: " + window->renderer_name());
    return window;
}

// Events of one frame; false when the window was closed.
bool pump_events(Engine& engine, Window& window, PlatformInput& input) {
    SDL_Event e;
    bool open = !poll_quit_signal(engine);
    // The queue is emptied even after a quit is seen, so a pause waiting behind it still reaches
    // the engine.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        // A phone may end a game in the background without another word: save on the way out.
        if (e.type == SDL_APP_WILLENTERBACKGROUND) engine.application_paused(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) engine.application_paused(false);
        // Once the focus is gone, the lift of a finger or mouse button may never arrive here, and
        // the touch would stay down.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            input.release_all();
        // Without the repeat test, holding F11 would flip the window back and forth.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
            window.set_fullscreen(!window.fullscreen());
        input.handle(e);
    }
    return open;
}

}  // namespace

int run_game_window(Engine& engine, const WindowOptions& options, double since_launch,
                    std::string& error) {
    // Moves the start back to the launch: with the clock at 100 s and 2 s already spent, this is
    // 98, and a first frame shown at 100.5 is logged as 2.5 s.
    const double opened_at = now_seconds() - since_launch;
    int code = 0;
    auto window = open_window(engine, options, error, code);
    if (!window) return code;
    FrameRenderer renderer(engine.log());
    if (!renderer.init(window->flavour())) {
        error = "the shaders did not build (see the log)";
        return kExitNoOpenGl;
    }
    AudioDevice sound;
    sound.open(engine.log());
    PlatformInput input(engine.input());

    // Read after the window, shaders and sound are set up, so that their time does not land in the
    // first tick.
    double last = now_seconds();
    bool first = true;
    while (!engine.device().quit_requested()) {
        // Read anew each frame and before the events, whose positions are converted with it, so a
        // resized window does not shift the clicks.
        const WindowGeometry g = window->geometry();
        input.set_geometry(g);
        if (!pump_events(engine, *window, input)) break;
        engine.ui().screen_size = g.pixels;
        const double t = now_seconds();
        // The time runs from one tick to the next, so drawing, the swap and the delay below are
        // all counted in it.
        engine.tick(t - last);
        last = t;
        // After the tick, to play the mix as this frame left it.
        sound.play(engine.audio().last_mix());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.draw(engine, g.pixels);
        window->swap();
        if (first) {
            first = false;
            char line[96];
            std::snprintf(line, sizeof line, "First frame %.3f s after launch",
                          now_seconds() - opened_at);
            engine.log().info(line);
        }
        // Without vsync (or on a fast screen) the frame rate the game asked for still holds.
        const int fps =
            engine.device().target_frame_rate() > 0 ? engine.device().target_frame_rate() : 60;
        // At 60 frames a second a frame has 16.7 ms; if 10 are used up, 6.7 are spare and the
        // delay is cut to 6 whole ones. A wait in the swap counts as used time. A game asking for
        // more than 240 is held to 240.
        const double spare = 1.0 / std::min(fps, 240) - (now_seconds() - t);
        if (spare > 0.001) SDL_Delay(static_cast<Uint32>(spare * 1000));
    }
    return 0;
}

int take_screenshot(Engine& engine, const WindowOptions& options, const std::string& file,
                    int frames, std::string& error) {
    WindowOptions hidden = options;
    hidden.hidden = true;
    hidden.fullscreen = false;
    hidden.vsync = false;
    int code = 0;
    auto window = open_window(engine, hidden, error, code);
    if (!window) return code;
    FrameRenderer renderer(engine.log());
    if (!renderer.init(window->flavour())) {
        error = "the shaders did not build (see the log)";
        return kExitNoOpenGl;
    }
    OffscreenTarget target(options.width, options.height);
    if (!target.complete()) {
        error = "no off-screen framebuffer of that size";
        return kExitNoOpenGl;
    }
    const Vec2 size{static_cast<float>(options.width), static_cast<float>(options.height)};
    engine.ui().screen_size = size;
    target.bind();
    // With 0 frames the scene is drawn once without a tick; with 90 it is ticked through 1.5 s and
    // only the last picture is kept.
    for (int i = 0; i < std::max(frames, 1); ++i) {
        if (frames > 0) engine.tick(1.0 / 60.0);
        renderer.draw(engine, size);
        // Off screen nothing waits for a swap: without this the driver queues every frame's
        // commands and memory grows with the frame count.
        glFinish();
    }
    // The target must still be bound here, since the pixels come from the bound framebuffer.
    const Picture p = read_framebuffer(options.width, options.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!write_png(file, p)) {
        error = "cannot write " + file;
        return kExitWriteFailed;
    }
    return 0;
}

}  // namespace hh
