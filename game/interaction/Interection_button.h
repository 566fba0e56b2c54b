#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class Camera;
class GameObject;
class Image;
class Objects_inspection;
class PLAYER;
class RectTransform;

// One prompt of the interaction pool: follows the object it serves on the screen, pops in,
// shows its image only while a short ray from the camera reaches that object, and passes a
// tap on to the object's interactive behaviours.
class Interection_button : public Behaviour {
    HH_BEHAVIOUR(Interection_button)
  public:
    static constexpr float kVisibleCheckPeriod = 0.05f;
    static constexpr float kVisibleRayLength = 5;
    static constexpr float kPopInDone = 0.95f;

    Camera* player_camera = nullptr;
    Image* button_image = nullptr;
    GameObject* run_function_obj = nullptr;
    RectTransform* cur_button = nullptr;
    float scale_speed = 0.2f;
    float scale_ON_time = 0;
    bool scale_ON = false;
    std::optional<RaycastHit> hit;
    LayerMask layer_mask = layers::kDefaultQuery;
    Objects_inspection* _Objects_inspection = nullptr;  // the player's, found when needed
    PLAYER* _PLAYER = nullptr;                          // likewise

    void describe(FieldList& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The prompt's tap.
    void Button_function();
    void Visible_check();
    // Whether the image, the only tappable part, is showing.
    bool Image_shown() const;
    // While the player holds an object up to look at it, every prompt is out of play.
    bool Inspection_running();
    // The same while the camera is at a viewpoint: a prompt drawn over a panel would take the
    // taps meant for the panel's own buttons.
    bool Close_up_running();

  private:
    Routine Visible_check_COR();
    void Find_camera();
    void Follow_object();
    void Pop_in();
    void Hide_during_close_up();

    bool hidden_by_close_up_ = false;
};

}  // namespace hh
