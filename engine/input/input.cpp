/*
 * Collects raw input events between frames and turns them into one stable picture per frame. The
 * event methods write only to fingers_ and the pending members; begin_frame compares those with
 * what was held before, works out the edges (down, up, moved) and empties the pending sets. The
 * queries for touches, held keys and buttons therefore give the same answer throughout a frame.
 */
#include "engine/input/input.h"

#include <utility>

namespace hh {

namespace {
// One table serves both directions, so a key left out of it has no name to look up and prints as
// "?".
const std::pair<Key, const char*> kKeyNames[] = {
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Enter, "Enter"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Backquote, "Backquote"},
    {Key::LeftShift, "LeftShift"},
    {Key::LeftCtrl, "LeftCtrl"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::F1, "F1"},
    {Key::F11, "F11"},
};
}  // namespace

std::optional<Key> key_from_name(const std::string& name) {
    for (const auto& [key, text] : kKeyNames)
        if (name == text) return key;
    return std::nullopt;
}

std::string key_name(Key key) {
    for (const auto& [k, text] : kKeyNames)
        if (k == key) return text;
    return "?";
}

void Input::touch_down(int id, Vec2 position) {
    // A fresh Finger has began set, so reusing an id replaces the old record and starts a new
    // touch.
    Finger f;
    f.position = f.last_reported = position;
    fingers_[id] = f;
}

void Input::touch_move(int id, Vec2 position) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) it->second.position = position;
}

void Input::touch_up(int id) {
    auto it = fingers_.find(id);
    // The finger is only flagged here; begin_frame removes it after its Ended phase has been
    // reported.
    if (it != fingers_.end()) it->second.released = true;
}

void Input::key_down(Key key) {
    pending_down_.insert(key);
}
void Input::key_up(Key key) {
    pending_up_.insert(key);
}
void Input::key_tap(Key key) {
    pending_taps_.insert(key);
}

void Input::mouse_move(Vec2 position) {
    pending_mouse_position_ = position;
    mouse_moved_ = true;
}

void Input::mouse_button(int button, bool down) {
    (down ? pending_mouse_down_ : pending_mouse_up_).insert(button);
}

void Input::begin_frame() {
    // Fingers: a finger seen for the first time begins; one released last frame is gone now.
    touches_.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        Touch t;
        t.id = it->first;
        t.position = f.position;
        // Moves between frames merge: from x 10 through 14 to 20 gives one delta of 10. A new
        // finger reports zero even if it has moved since touching down.
        t.delta = f.began ? Vec2{0, 0} : f.position - f.last_reported;
        // The order of these tests matters: Began hides a release or a move, and Ended hides a
        // move, though its delta may still be non-zero.
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.released)
            t.phase = TouchPhase::Ended;
        else if (t.delta != Vec2{0, 0})
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
        f.last_reported = f.position;
        // A finger that both began and ended between two frames still shows its Began first.
        const bool gone = f.released && !f.began;
        // Cleared only after gone is computed. A finger that goes down and up between two frames
        // gives Began, then Ended, and is absent from the third frame.
        f.began = false;
        it = gone ? fingers_.erase(it) : std::next(it);
    }

    // Keys: a tapped key is down this frame and up the next.
    down_.clear();
    up_.clear();
    // Last frame's taps are released before new events are applied, so a key tapped again now
    // reports both up and down in this frame.
    for (Key k : taps_in_flight_) {
        held_.erase(k);
        up_.insert(k);
    }
    taps_in_flight_.clear();
    // Only a key not yet held counts as pressed, so repeated key_down events while it is held give
    // no further press.
    for (Key k : pending_down_)
        if (held_.insert(k).second) down_.insert(k);
    // Releases follow presses: a key pressed and released between two frames reports both edges
    // and is not left held.
    for (Key k : pending_up_)
        if (held_.erase(k)) up_.insert(k);
    // A tap on a key already held is dropped, so it does not release that key a frame later.
    for (Key k : pending_taps_)
        if (held_.insert(k).second) {
            down_.insert(k);
            taps_in_flight_.insert(k);
        }
    pending_down_.clear();
    pending_up_.clear();
    pending_taps_.clear();

    mouse_down_.clear();
    mouse_up_.clear();
    // Buttons follow the same rules as keys: edges come only from a real change, presses before
    // releases.
    for (int b : pending_mouse_down_)
        if (mouse_held_.insert(b).second) mouse_down_.insert(b);
    for (int b : pending_mouse_up_)
        if (mouse_held_.erase(b)) mouse_up_.insert(b);
    pending_mouse_down_.clear();
    pending_mouse_up_.clear();
    // Measured from the last frame's position to the latest event, so it must be computed before
    // mouse_position_ is updated.
    mouse_delta_ = mouse_moved_ ? pending_mouse_position_ - mouse_position_ : Vec2{0, 0};
    if (mouse_moved_) mouse_position_ = pending_mouse_position_;
    mouse_moved_ = false;
    // Scroll events add up between frames: 1 and then 2 give 3 for one frame, then 0.
    scroll_ = pending_scroll_;
    pending_scroll_ = 0;
}

// The pointer refers into touches_, which begin_frame rebuilds, so it must not be kept beyond the
// frame.
const Touch* Input::touch_by_id(int id) const {
    for (const auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace hh
