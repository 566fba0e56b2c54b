#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace hh {

// The keys grouped as on the keyboard.
// clang-format off
enum class Key {
    Escape, Space, Enter, Tab, Backspace, Backquote, LeftShift, LeftCtrl,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F11,
};
// clang-format on
// "Escape", "K", "F", "Up", "1", ... (names are case-sensitive as written in scripts).
std::optional<Key> key_from_name(const std::string& name);
std::string key_name(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in one frame. Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// What the player did this frame. The platform reports raw events between frames; the engine
// turns them into this frame's touches, keys and mouse state at the start of its tick.
class Input {
  public:
    // Raw events, from the window or the headless driver.
    void touch_down(int id, Vec2 position);
    void touch_move(int id, Vec2 position);
    void touch_up(int id);
    void key_down(Key key);
    void key_up(Key key);
    // A key held for exactly one frame (the driver's "key NAME").
    void key_tap(Key key);
    void mouse_move(Vec2 position);
    void mouse_button(int button, bool down);
    void mouse_scroll(float dy) { pending_scroll_ += dy; }

    // Called by the engine at the start of each frame.
    void begin_frame();

    // This frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch* touch_by_id(int id) const;
    bool GetKeyDown(Key k) const { return down_.count(k) > 0; }
    bool GetKey(Key k) const { return held_.count(k) > 0; }
    bool GetKeyUp(Key k) const { return up_.count(k) > 0; }
    bool GetMouseButtonDown(int b) const { return mouse_down_.count(b) > 0; }
    bool GetMouseButton(int b) const { return mouse_held_.count(b) > 0; }
    bool GetMouseButtonUp(int b) const { return mouse_up_.count(b) > 0; }
    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    float scroll() const { return scroll_; }

  private:
    struct Finger {
        Vec2 position{0, 0};
        Vec2 last_reported{0, 0};
        bool began = true;
        bool released = false;
    };
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    std::set<Key> held_, down_, up_, pending_down_, pending_up_, pending_taps_, taps_in_flight_;
    std::set<int> mouse_held_, mouse_down_, mouse_up_, pending_mouse_down_, pending_mouse_up_;
    Vec2 mouse_position_{0, 0}, mouse_delta_{0, 0}, pending_mouse_position_{0, 0};
    bool mouse_moved_ = false;
    float scroll_ = 0, pending_scroll_ = 0;
};

}  // namespace hh
