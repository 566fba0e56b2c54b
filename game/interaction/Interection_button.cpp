#include "game/interaction/Interection_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interactive.h"
#include "game/interaction/Objects_inspection.h"
#include "game/interaction/screen_placement.h"
#include "game/player/PLAYER.h"

namespace hh {

void Interection_button::describe(FieldList& f) {
    f("scale_speed", scale_speed);
    f("scale_ON_time", scale_ON_time);
    f("scale_ON", scale_ON);
}

void Interection_button::Awake() {
    cur_button = object().get<RectTransform>();
    if (!button_image) button_image = object().get_in_children<Image>(true);
    Find_camera();
    Inspection_running();
}

void Interection_button::Find_camera() {
    if (GameObject* cam = scene().find_with_tag("MainCamera")) player_camera = cam->get<Camera>();
}

void Interection_button::OnEnable() {
    scale_ON_time = 0;
    object().local_scale = {0, 0, 0};
    scale_ON = true;
    hidden_by_close_up_ = false;  // a prompt serving anew is for its visibility check to show
    start_routine("Visible_check_COR", Visible_check_COR());
}

void Interection_button::Update() {
    Follow_object();
    Pop_in();
    Hide_during_close_up();
}

bool Interection_button::Inspection_running() {
    if (!_Objects_inspection)
        if (GameObject* player = scene().find_with_tag("Player"))
            _Objects_inspection = player->get<Objects_inspection>();
    return _Objects_inspection && _Objects_inspection->inspection_obj_TR;
}

bool Interection_button::Close_up_running() {
    if (!_PLAYER)
        if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    return Inspection_running() || (_PLAYER && _PLAYER->At_viewpoint());
}

// The inspected object hangs in front of the camera, or the camera looks at a panel from its
// viewpoint, and control is blocked: a prompt still taking taps would let the player pick
// things up, open doors, hide or take the viewpoint again from there. The image comes back as
// it was, and the next visibility check takes over from there.
void Interection_button::Hide_during_close_up() {
    if (!button_image) return;
    if (Close_up_running()) {
        if (button_image->enabled) hidden_by_close_up_ = true;
        button_image->enabled = false;
    } else if (hidden_by_close_up_) {
        hidden_by_close_up_ = false;
        button_image->enabled = true;
    }
}

void Interection_button::Follow_object() {
    if (!player_camera) Find_camera();
    if (!run_function_obj || !player_camera || !player_camera->object().active_in_hierarchy())
        return;
    const Vec3 screen = player_camera->WorldToScreenPoint(run_function_obj->position());
    // A point behind the camera has no place on the screen; a prompt drawn at its mirror
    // image would float over empty space and still take taps, so it goes off screen.
    if (screen.z <= player_camera->near_clip) {
        const Vec2 size = engine().ui().screen_size;
        Move_to_screen_point(object(), {-size.x, -size.y});
        return;
    }
    Move_to_screen_point(object(), {screen.x, screen.y});
}

void Interection_button::Pop_in() {
    if (!scale_ON) return;
    if (scale_speed > 0)
        scale_ON_time += delta_time() / scale_speed;
    else
        scale_ON_time = 1;
    const float s = math::clamp01(scale_ON_time);
    object().local_scale = {s, s, 0};
    if (object().local_scale.x > kPopInDone) scale_ON = false;
}

Routine Interection_button::Visible_check_COR() {
    for (;;) {
        Visible_check();
        co_await wait(kVisibleCheckPeriod);
    }
}

void Interection_button::Visible_check() {
    if (!run_function_obj || Close_up_running()) return;
    if (!player_camera) Find_camera();
    if (!player_camera) return;
    const Vec3 from = player_camera->object().position();
    const Vec3 to = run_function_obj->position();
    if (glm::length(to - from) < 1e-6f) return;
    // Trigger volumes are invisible: only solid things hide an object.
    hit = physics().raycast(from, glm::normalize(to - from), kVisibleRayLength, layer_mask,
                            QueryTriggers::Ignore);
    // Beyond the ray's reach the image keeps whatever it showed last.
    if (!hit || !button_image) return;
    // By name, not identity: two objects called alike count as each other.
    button_image->enabled = hit->object().name == run_function_obj->name;
}

bool Interection_button::Image_shown() const {
    const bool close_up = (_Objects_inspection && _Objects_inspection->inspection_obj_TR) ||
                          (_PLAYER && _PLAYER->At_viewpoint());
    return !close_up && object().active_in_hierarchy() && button_image && button_image->enabled &&
           button_image->object().active_in_hierarchy();
}

void Interection_button::Button_function() {
    if (!run_function_obj || Close_up_running()) return;
    for (Behaviour* b : run_function_obj->behaviours())
        if (auto* interactive = dynamic_cast<Interactive*>(b)) interactive->Button_function();
}

}  // namespace hh
