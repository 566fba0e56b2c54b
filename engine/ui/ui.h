#pragma once

// The interface model: canvases of rectangles with images, texts, buttons, sliders and pointer
// areas, laid out with anchors and hit-tested without a window. The renderer only draws it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class Input;
class Scene;

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom-left
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Vec2 center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// The root of an interface: laid out over the whole screen at a reference resolution and
// scaled to the window, halfway between matching its width and its height.
class Canvas : public Component {
  public:
    int sort_order = 0;
    Vec2 reference_resolution{1920, 1080};
    float match_width_or_height = 0.5f;
    float scale_for(Vec2 screen) const;
};

// Where an element sits inside its parent: anchors as fractions of the parent's rectangle,
// offsets in reference pixels. Objects without one fill their parent.
class RectTransform : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
    Vec2 offset_min{-50, -50}, offset_max{50, 50};

    // Centred at ANCHOR with SIZE (reference pixels), moved by OFFSET.
    void place(Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
    void stretch(float inset = 0);  // fills the parent
};

class UiElement : public Component {
  public:
    bool enabled = true;
    bool raycast_target = false;
};

class Image : public UiElement {
  public:
    Image() { raycast_target = true; }
    Color color{1, 1, 1, 1};
    std::string sprite;  // name of a procedural picture, empty for a plain colour
};

class Text : public UiElement {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    float font_size = 36;
    Color color{1, 1, 1, 1};
    Align align = Align::Center;
};

struct PointerEvent {
    int pointer_id = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
};

class Button : public UiElement {
  public:
    Button() { raycast_target = true; }
    std::string operation;  // the operation it calls, which is also its object's name
    std::function<void()> on_click;
    bool interactable = true;
    Color normal_color{1, 1, 1, 1};
    Color pressed_color{0.7f, 0.7f, 0.7f, 1};
    Color disabled_color{0.5f, 0.5f, 0.5f, 0.5f};
    bool pressed = false;  // a finger is down on it

    // What a completed tap does. Does nothing when not interactable.
    void click();
};

class Slider : public UiElement {
  public:
    Slider() { raycast_target = true; }
    float min_value = 0, max_value = 1, value = 0;
    bool whole_numbers = false;
    bool interactable = true;
    std::function<void(float)> on_value_changed;
    void set_value(float v);
};

// A screen area that reports pointer down, drag and up: look zones, the joystick, hold buttons.
class PointerArea : public UiElement {
  public:
    PointerArea() { raycast_target = true; }
    std::function<void(const PointerEvent&)> on_down, on_drag, on_up;
};

// Layout and hit tests over a scene's canvases, and the routing of touches to elements.
class Ui {
  public:
    Vec2 screen_size{1280, 720};

    Rect rect_of(const GameObject& object) const;
    // The outermost canvas above OBJECT (itself included), or null.
    static const Canvas* root_canvas(const GameObject& object);
    // Canvases by sort order, then the elements of each in drawing order (parents first).
    std::vector<GameObject*> drawing_order(const Scene& scene) const;
    // The topmost active element under POINT that takes pointer events, or null.
    GameObject* hit(const Scene& scene, Vec2 point) const;
    // The topmost active button called NAME, or null.
    Button* find_button(const Scene& scene, const std::string& name) const;
    bool is_shown(const GameObject& element) const;

    // Whether FINGER came down on an element: from then until it lifts the touch is the
    // interface's, and what lies behind on the screen (the world) does not get it too.
    bool owns_touch(int finger) const {
        const auto it = pointers_.find(finger);
        return it != pointers_.end() && it->second.target;
    }
    // Routes this frame's touches: down, drag and up to what they hit; a tap clicks a button.
    void process(Scene& scene, const Input& input);
    // A tap that the driver or a test asks for: clicks BUTTON at the start of the next frame,
    // where a finger's tap would.
    void queue_click(Button& button) { queued_clicks_.push_back(&button); }
    // Forget pointers that were down on the old scene.
    void reset() {
        pointers_.clear();
        queued_clicks_.clear();
        order_ = {};
    }

  private:
    struct PointerState {
        GameObject* target = nullptr;
        std::uint64_t target_id = 0;
    };
    GameObject* handler_for(GameObject* hit) const;
    GameObject* live_target(const Scene& scene, const PointerState& p) const;
    // The drawing order is made again only when the hierarchy's shape or a canvas's sort
    // order changed since it was made, not for every hit test.
    struct CachedOrder {
        const Scene* scene = nullptr;
        std::uint64_t structure_version = 0;
        std::vector<const Canvas*> canvases;  // the root canvases, by sort order
        std::vector<int> sort_orders;         // theirs when the order was made
        std::vector<GameObject*> objects;
    };
    bool order_current(const Scene& scene) const;
    const std::vector<GameObject*>& current_order(const Scene& scene) const;
    mutable CachedOrder order_;
    std::map<int, PointerState> pointers_;
    std::vector<Button*> queued_clicks_;
};

}  // namespace hh
