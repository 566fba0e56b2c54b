#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace hh {

// Blends the two ratios as logarithms, so doubling one side and halving the other cancel out. At
// 3840x1080 against 1920x1080 with a match of 0.5, the logs 1 and 0 give 2^0.5, about 1.41. Sizes
// below one pixel count as 1 to keep the logarithm finite.
float Canvas::scale_for(Vec2 screen) const {
    const float lw = std::log2(std::max(screen.x, 1.0f) / reference_resolution.x);
    const float lh = std::log2(std::max(screen.y, 1.0f) / reference_resolution.y);
    return std::exp2(lw + (lh - lw) * match_width_or_height);
}

void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchor_min = anchor_max = anchor;
    offset_min = offset - size * 0.5f;
    offset_max = offset + size * 0.5f;
}

void RectTransform::stretch(float inset) {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    offset_min = {inset, inset};
    // Negative because the maximum offset is measured from the parent's top right corner, so a
    // positive inset moves inward.
    offset_max = {-inset, -inset};
}

void Button::click() {
    if (interactable && on_click) on_click();
}

void Slider::set_value(float v) {
    v = math::clamp(v, min_value, max_value);
    if (whole_numbers) v = std::round(v);
    // A held finger sets the value every frame; this keeps the callback to real changes.
    if (v == value) return;
    value = v;
    if (on_value_changed) on_value_changed(value);
}

const Canvas* Ui::root_canvas(const GameObject& o) {
    const Canvas* found = nullptr;
    // Goes on to the top rather than stopping at the first canvas, so a nested canvas yields to
    // the one around it.
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->get<Canvas>()) found = c;
    return found;
}

Rect Ui::rect_of(const GameObject& object) const {
    const Canvas* canvas = root_canvas(object);
    const Rect screen{0, 0, screen_size.x, screen_size.y};
    if (!canvas || &canvas->object() == &object || !object.parent()) return screen;
    const Rect parent = rect_of(*object.parent());
    const auto* rt = object.get<RectTransform>();
    if (!rt) return parent;
    const float s = canvas->scale_for(screen_size);
    Rect r;
    // Anchors scale with the parent, offsets with the canvas: in a parent 1280 wide at scale 2/3,
    // anchors of 0.5 and offsets of -50 and 50 span about 606.7 to 673.3.
    r.x0 = parent.x0 + parent.width() * rt->anchor_min.x + rt->offset_min.x * s;
    r.y0 = parent.y0 + parent.height() * rt->anchor_min.y + rt->offset_min.y * s;
    r.x1 = parent.x0 + parent.width() * rt->anchor_max.x + rt->offset_max.x * s;
    r.y1 = parent.y0 + parent.height() * rt->anchor_max.y + rt->offset_max.y * s;
    // An element's scale grows or shrinks it about its centre (a prompt popping in).
    const Vec3 k = object.local_scale;
    if (k.x != 1 || k.y != 1) {
        const Vec2 c = r.center();
        const float hw = r.width() * 0.5f * k.x, hh = r.height() * 0.5f * k.y;
        r = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
    return r;
}

namespace {
void collect_active(GameObject* o, std::vector<GameObject*>& out) {
    // Returning here drops the whole subtree, so children of an inactive object are neither drawn
    // nor hit.
    if (o->destroyed() || !o->active_self()) return;
    out.push_back(o);
    for (auto* c : o->children()) collect_active(c, out);
}
}  // namespace

bool Ui::order_current(const Scene& scene) const {
    // The version first: a canvas can only have gone when it moved on.
    if (order_.scene != &scene || order_.structure_version != scene.structure_version())
        return false;
    for (size_t i = 0; i < order_.canvases.size(); ++i)
        if (order_.canvases[i]->sort_order != order_.sort_orders[i]) return false;
    return true;
}

const std::vector<GameObject*>& Ui::current_order(const Scene& scene) const {
    if (order_current(scene)) return order_.objects;
    CachedOrder made;
    made.scene = &scene;
    made.structure_version = scene.structure_version();
    for (auto* c : scene.find_objects_of_type<Canvas>())
        if (root_canvas(c->object()) == c) made.canvases.push_back(c);
    std::stable_sort(
        made.canvases.begin(), made.canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    for (const Canvas* c : made.canvases) {
        made.sort_orders.push_back(c->sort_order);
        collect_active(&c->object(), made.objects);
    }
    order_ = std::move(made);
    return order_.objects;
}

std::vector<GameObject*> Ui::drawing_order(const Scene& scene) const {
    return current_order(scene);
}

GameObject* Ui::handler_for(GameObject* hit_object) const {
    for (GameObject* o = hit_object; o; o = o->parent())
        if (o->get<Button>() || o->get<Slider>() || o->get<PointerArea>()) return o;
    return nullptr;
}

bool Ui::is_shown(const GameObject& element) const {
    return !element.destroyed() && element.active_in_hierarchy();
}

GameObject* Ui::hit(const Scene& scene, Vec2 point) const {
    const auto& order = current_order(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        bool takes_pointer = false;
        for (auto* e : o->get_all<UiElement>())
            if (e->enabled && e->raycast_target) takes_pointer = true;
        if (takes_pointer && rect_of(*o).contains(point)) return handler_for(o);
    }
    return nullptr;
}

Button* Ui::find_button(const Scene& scene, const std::string& name) const {
    const auto& order = current_order(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->name == name)
            if (auto* b = (*it)->get<Button>(); b && b->enabled) return b;
    return nullptr;
}

// The stored pointer may outlive its object, so it is only compared, never dereferenced. The id
// check rejects a new object that reuses the old address.
GameObject* Ui::live_target(const Scene& scene, const PointerState& p) const {
    if (!p.target) return nullptr;
    for (const auto& o : scene.objects())
        if (o.get() == p.target && o->id() == p.target_id && !o->destroyed()) return o.get();
    return nullptr;
}

namespace {
void slide_to(Slider& s, const Rect& r, Vec2 p) {
    if (!s.interactable || r.width() <= 0) return;
    // On a slider of 0 to 10 drawn from x 100 to 300, a finger at 150 gives t = 0.25 and the value
    // 2.5, or 3 with whole_numbers.
    const float t = math::clamp01((p.x - r.x0) / r.width());
    s.set_value(s.min_value + (s.max_value - s.min_value) * t);
}
}  // namespace

void Ui::process(Scene& scene, const Input& input) {
    // Taken out before any handler runs, so a click queued by a handler waits for the next call.
    auto clicks = std::move(queued_clicks_);
    queued_clicks_.clear();
    for (auto* b : clicks) b->click();
    for (const Touch& t : input.touches()) {
        const PointerEvent ev{t.id, t.position, t.delta};
        if (t.phase == TouchPhase::Began) {
            GameObject* target = hit(scene, t.position);
            pointers_[t.id] = {target, target ? target->id() : 0};
            if (!target) continue;
            if (auto* b = target->get<Button>()) b->pressed = b->interactable;
            if (auto* a = target->get<PointerArea>(); a && a->on_down) a->on_down(ev);
            if (auto* s = target->get<Slider>()) slide_to(*s, rect_of(*target), t.position);
            continue;
        }
        auto it = pointers_.find(t.id);
        if (it == pointers_.end()) continue;
        GameObject* target = live_target(scene, it->second);
        const bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (target && !ending) {
            if (auto* a = target->get<PointerArea>();
                a && a->on_drag && t.phase == TouchPhase::Moved)
                a->on_drag(ev);
            if (auto* s = target->get<Slider>()) slide_to(*s, rect_of(*target), t.position);
        }
        if (!ending) continue;
        // Erased before on_up and click() run, since a handler that calls reset() would invalidate
        // the iterator.
        pointers_.erase(it);
        if (!target) continue;
        if (auto* a = target->get<PointerArea>(); a && a->on_up) a->on_up(ev);
        if (auto* b = target->get<Button>()) {
            b->pressed = false;
            // A tap clicks only when the finger is lifted over the button it went down on.
            if (t.phase == TouchPhase::Ended && hit(scene, t.position) == target) b->click();
        }
    }
}

}  // namespace hh
