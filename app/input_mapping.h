#pragma once

// Turns the window's events into the engine's raw input. SDL counts window points from the
// top-left and touch positions from 0 to 1; the engine wants drawable pixels from the
// bottom-left with y up. The left mouse button is the first finger, so a person with a mouse
// can do everything a phone player does: tap buttons, drag on the look zone.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/input.h"

union SDL_Event;

namespace hh {

struct WindowGeometry {
    Vec2 points{1280, 720};  // the window's size as SDL reports mouse positions
    Vec2 pixels{1280, 720};  // its drawable size (larger on high-density screens)

    Vec2 from_window_point(float x, float y) const;
    Vec2 from_touch(float nx, float ny) const;  // SDL's 0..1 finger positions
};

class PlatformInput {
  public:
    explicit PlatformInput(Input& input) : input_(input) {}

    void set_geometry(const WindowGeometry& g) { geometry_ = g; }
    const WindowGeometry& geometry() const { return geometry_; }

    // One window event; false when it is not an input event.
    bool handle(const SDL_Event& event);

    // The same, in plain values (positions already in engine pixels).
    void finger_down(std::int64_t finger, Vec2 pixels);
    void finger_move(std::int64_t finger, Vec2 pixels);
    void finger_up(std::int64_t finger);
    void mouse_button(int sdl_button, bool down, Vec2 pixels);
    void mouse_motion(Vec2 pixels);
    void key(int sdl_scancode, bool down, bool repeat);
    // Fingers still down when the window loses focus would stay down for ever: lift them.
    void release_all();

    // By physical key position, so W A S D stay where they are on any keyboard layout.
    static std::optional<Key> key_for_scancode(int sdl_scancode);
    // SDL's buttons (1 left, 2 middle, 3 right) as the engine counts them (0 left, 1 right,
    // 2 middle).
    static int engine_mouse_button(int sdl_button);

    // The engine's id for a finger that is down, or -1.
    int touch_id(std::int64_t finger) const;
    static constexpr std::int64_t kMouseFinger = -1;

  private:
    int free_id() const;

    Input& input_;
    WindowGeometry geometry_;
    std::map<std::int64_t, int> ids_;  // SDL finger (or the mouse) -> engine touch id
};

}  // namespace hh
