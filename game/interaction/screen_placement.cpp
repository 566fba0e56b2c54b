#include "game/interaction/screen_placement.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace hh {

void Move_to_screen_point(GameObject& element, Vec2 pixel) {
    auto* rt = element.get<RectTransform>();
    const Canvas* canvas = Ui::root_canvas(element);
    if (!rt || !canvas || !element.parent()) return;
    Ui& ui = element.engine().ui();
    const float scale = canvas->scale_for(ui.screen_size);
    if (scale <= 0) return;
    const Rect parent = ui.rect_of(*element.parent());
    // The element's own size, before the scale it may be popping in with.
    const Rect now = ui.rect_of(element);
    const Vec3 k = element.local_scale;
    // Dividing by both scales recovers the unscaled size: 100 pixels at canvas scale 2 and local
    // scale 0.5 give 100 / 2 / 0.5 = 100 units. A local scale of 0 would divide by zero, so the
    // offsets supply the size then.
    const Vec2 size{k.x != 0 ? now.width() / scale / k.x : rt->offset_max.x - rt->offset_min.x,
                    k.y != 0 ? now.height() / scale / k.y : rt->offset_max.y - rt->offset_min.y};
    const Vec2 from_corner{(pixel.x - parent.x0) / scale, (pixel.y - parent.y0) / scale};
    rt->place({0, 0}, size, from_corner);
}

}  // namespace hh
