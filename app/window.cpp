#include "app/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

// The system's D-Bus library keeps a buffer it never frees; in sanitizer builds the leak
// checker is told so, and keeps watching everything else.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace hh {

namespace {

SDL_Window* try_context(const WindowOptions& o, bool es, void*& context) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow("Hollow House", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     o.width, o.height, flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error, bool& no_display) {
    no_display = false;
    // Fingers come as fingers and the mouse as the mouse: neither pretends to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const auto set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
    if (!o.hidden && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        no_display = true;
        return nullptr;
    }
    // Off screen with no display at all: straight to SDL's own drawing, without asking every
    // windowing system first (they complain on the terminal).
    if (o.hidden && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        no_display = true;
        return nullptr;
    }
    // Without a screen SDL falls back to drawing off screen, which is all a hidden window
    // needs; a window for a player on such a machine would be invisible.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!o.hidden && (driver == "offscreen" || driver == "dummy") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        no_display = true;
        return nullptr;
    }
    // Loaded once for the whole run: unloading the driver with the last window would leave
    // what it allocated looking like leaks, and a later window would load it again.
    static const bool gl_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!gl_loaded) {
        error = std::string("no OpenGL library: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->driver_ = driver;
    // HH_GLES=1 takes the phones' OpenGL ES on a desktop too, to try their shaders here.
    const bool es_first = SDL_getenv("HH_GLES") && std::string(SDL_getenv("HH_GLES")) == "1";
    win->window_ = try_context(o, es_first, win->context_);
    win->flavour_ = es_first ? GlFlavour::Es30 : GlFlavour::Desktop33;
    if (!win->window_) {
        const std::string desktop_error = SDL_GetError();
        win->window_ = try_context(o, !es_first, win->context_);
        win->flavour_ = es_first ? GlFlavour::Desktop33 : GlFlavour::Es30;
        if (!win->window_) {
            error = "OpenGL 3.3 (or OpenGL ES 3.0) is not available: " + desktop_error;
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(win->window_, win->context_);
    win->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!win->vsync_) SDL_GL_SetSwapInterval(0);
    return win;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL stays initialised until the process ends: shutting it down unloads the drivers it
    // opened, which leaves their bookkeeping looking like leaks to the leak checker.
}

WindowGeometry Window::geometry() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    return {{static_cast<float>(w), static_cast<float>(h)},
            {static_cast<float>(pw), static_cast<float>(ph)}};
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string Window::renderer_name() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + ", " + (v ? v : "?") + " (" + driver_ + ")";
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

}  // namespace hh
