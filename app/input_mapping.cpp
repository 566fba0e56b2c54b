#include "app/input_mapping.h"
#include "engine/input/input.h"

#include <SDL.h>

#include <utility>

namespace hh {

// Points can be coarser than pixels, and SDL counts y downward. With 800x600 points on 1600x1200
// pixels, (100, 50) becomes (200, 1100). A side of zero points gets scale 1 instead of a division
// by zero.
Vec2 WindowGeometry::from_window_point(float x, float y) const {
    const float sx = points.x > 0 ? pixels.x / points.x : 1;
    const float sy = points.y > 0 ? pixels.y / points.y : 1;
    return {x * sx, pixels.y - y * sy};
}

// SDL gives touches as fractions of the window: (0.25, 0.25) on 1600x1200 pixels becomes (400,
// 900).
Vec2 WindowGeometry::from_touch(float nx, float ny) const {
    return {nx * pixels.x, (1 - ny) * pixels.y};
}

// The lowest id not in use, so lifted ids come back: with 0 and 2 held, the next finger gets 1.
int PlatformInput::free_id() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [finger, taken] : ids_) used = used || taken == id;
        if (!used) return id;
    }
}

int PlatformInput::touch_id(std::int64_t finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? -1 : it->second;
}

void PlatformInput::finger_down(std::int64_t finger, Vec2 pixels) {
    // A second touch without a lift between would overwrite the old id, and the engine would hold
    // that one down for good.
    if (ids_.count(finger)) finger_up(finger);
    const int id = free_id();
    ids_[finger] = id;
    input_.touch_down(id, pixels);
}

void PlatformInput::finger_move(std::int64_t finger, Vec2 pixels) {
    const int id = touch_id(finger);
    // Mouse motion comes here with no button held too; having no id, it moves no touch.
    if (id >= 0) input_.touch_move(id, pixels);
}

void PlatformInput::finger_up(std::int64_t finger) {
    auto it = ids_.find(finger);
    // A lift can arrive for a finger that release_all() has already let go.
    if (it == ids_.end()) return;
    input_.touch_up(it->second);
    ids_.erase(it);
}

int PlatformInput::engine_mouse_button(int sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // SDL numbers left, middle, right as 1, 2, 3, while the engine has right before
            // middle, so those two need their own cases. From the fourth button on, taking one off
            // is enough: 4 becomes 3.
            return sdl_button - 1;
    }
}

void PlatformInput::mouse_button(int sdl_button, bool down, Vec2 pixels) {
    // The pointer is moved first, so the press counts at the place of the click.
    input_.mouse_move(pixels);
    input_.mouse_button(engine_mouse_button(sdl_button), down);
    if (sdl_button != SDL_BUTTON_LEFT) return;
    if (down)
        finger_down(kMouseFinger, pixels);
    else
        finger_up(kMouseFinger);
}

void PlatformInput::mouse_motion(Vec2 pixels) {
    input_.mouse_move(pixels);
    finger_move(kMouseFinger, pixels);
}

void PlatformInput::key(int sdl_scancode, bool down, bool repeat) {
    if (repeat) return;  // a held key is held, not pressed again
    const auto k = key_for_scancode(sdl_scancode);
    if (!k) return;
    if (down)
        input_.key_down(*k);
    else
        input_.key_up(*k);
}

// Each finger_up() erases its entry, which ends the loop and is why begin() is asked for afresh
// each time.
void PlatformInput::release_all() {
    while (!ids_.empty()) finger_up(ids_.begin()->first);
}

// Scancodes name places on the keyboard, not letters, so W, A, S and D stay together on other
// layouts. The two runs are mapped by offset, C being Key::A + 2, so Key must keep A to Z and Num1
// to Num9 in unbroken order. SDL puts 0 after 9, hence its place in the table.
std::optional<Key> PlatformInput::key_for_scancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    static const std::pair<int, Key> table[] = {
        {SDL_SCANCODE_0, Key::Num0},          {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},  {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},    {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_TAB, Key::Tab},         {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_GRAVE, Key::Backquote}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_LCTRL, Key::LeftCtrl},  {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},       {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},     {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F11, Key::F11},
    };
    for (const auto& [code, key] : table)
        if (code == sc) return key;
    return std::nullopt;
}

// True means the kind of event is dealt with here, even if this one was dropped, as a repeated key
// is.
bool PlatformInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            finger_down(static_cast<std::int64_t>(e.tfinger.fingerId),
                        geometry_.from_touch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            finger_move(static_cast<std::int64_t>(e.tfinger.fingerId),
                        geometry_.from_touch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            finger_up(static_cast<std::int64_t>(e.tfinger.fingerId));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch screen also reports its fingers as a mouse; they came as fingers already.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            mouse_button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                         geometry_.from_window_point(static_cast<float>(e.button.x),
                                                     static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouse_motion(geometry_.from_window_point(static_cast<float>(e.motion.x),
                                                     static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL:
            // Can be a fraction of a notch, as smooth wheels and touchpads report.
            input_.mouse_scroll(e.wheel.preciseY);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            return true;
        default:
            return false;
    }
}

}  // namespace hh
