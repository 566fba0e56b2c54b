#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "game/core/text_ids.h"

namespace hh {

class ADS_and_IAP;
class AudioSource;
class Camera;
class CamRotation;
class GameObject;
class Image;
class Inventory;
class Objects_inspection;
class PhisController;
class Place_to_hide;
class Robot;
class Text;

// The player hub on the object tagged "Player": places the player when a scene starts, shows
// the hint line, moves the camera to viewpoints and back behind a fade, blocks and unblocks
// all control, runs the turret death, and picks up coins, beans and adrenaline.
class PLAYER : public Behaviour {
    HH_BEHAVIOUR(PLAYER)
  public:
    static constexpr int kOpeningHintText = text_ids::kOpeningHint;
    static constexpr int kNeedCoinsText = text_ids::kNeedCoins;
    static inline const Vec3 kSecondLevelRespawn{16, 0.7f, -8};

    GameObject* player_camera = nullptr;
    std::vector<GameObject*> weapons_AR;
    std::vector<GameObject*> weapon_buttons_AR;
    Text* water_pistol_shot_button_text = nullptr;
    bool player_hid = false;
    bool ghost_mode_ON = false;
    float player_camera_hid_rot_speed = 10;
    GameObject* cam_befor_change_point = nullptr;
    bool block_all_control = false;
    LayerMask layerMask = layers::kDefaultQuery;
    Camera* playerCam = nullptr;
    Image* hit_blood_image = nullptr;
    Image* cameras_change_image = nullptr;
    GameObject* down_text_prefab = nullptr;
    Text* down_text = nullptr;
    float hand_dist = 1.7f;
    float cameras_change_image_time = 0;
    float cameras_change_image_speed = 0.2f;
    float cameras_change_timer = 0.3f;
    bool cameras_change_image_ON = false;
    bool cameras_change_image_OFF = false;
    Color start_cam_change_color{0, 0, 0, 0};
    Color end_cam_change_color{0, 0, 0, 1};
    PhisController* _PhisController = nullptr;
    CamRotation* _CamRotation = nullptr;
    Inventory* _Inventory = nullptr;
    std::vector<GameObject*> all_UI_objets_AR;
    std::vector<GameObject*> objects_for_dis_when_cam_return_AR;
    std::vector<Place_to_hide*> _Place_to_hide_AR;
    GameObject* button_back_from_puzzle = nullptr;
    GameObject* button_Back_from_inspection = nullptr;
    Objects_inspection* _Objects_inspection = nullptr;
    Scene::Recipe beans_farting;  // the gas cloud
    Text* coin_text = nullptr;
    Scene::Recipe coin_prefab;  // a thrown coin
    GameObject* coin_throw_point = nullptr;
    float coin_force = 0;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    GameObject* robot_electro_effect = nullptr;
    GameObject* robot_grid_effect = nullptr;
    GameObject* robot_electro_effect_unblock_buton = nullptr;
    GameObject* robot_grid_effect_unblock_buton = nullptr;
    Robot* _Robot_electro = nullptr;
    Robot* _Robot_grid = nullptr;
    bool player_in_elevator = false;
    AudioSource* hiding_sound = nullptr;
    GameObject* my_transform = nullptr;
    GameObject* death_phis_camera = nullptr;
    bool PC_input_ON = false;
    bool start_on_player_point = false;
    bool startOnSpawnPoint = false;
    int spawnPointNumber = 0;
    std::vector<GameObject*> spawnPoints_AR;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Show_down_text(int text_ID, float off_time);
    void Down_text_OFF();
    // Timed routines; the caller starts them (a hiding place runs the camera move as its own).
    Routine Change_camera_point_COR(GameObject* new_cam_point);
    Routine Return_camera_COR();
    Routine Fade_COR(float delay, float fade_time);
    Routine Death_COR();
    void Button_Return_camera();
    void Button_Back_from_inspection();
    // Puts an inspected object back and hides the way back, leaving control as it is (for a
    // capture, which keeps control for itself).
    void End_inspection();
    // The camera is at a viewpoint (a panel, a puzzle, a hiding place), on its way there or
    // on its way back: prompts are out of play until it is on the body again.
    bool At_viewpoint() const { return at_viewpoint_; }
    // The camera was put back on the body by other means (the end of a forced look).
    void Left_viewpoint() { at_viewpoint_ = false; }
    void Block_all_control();
    void Unblock_all_control();
    // A menu over the whole game (the capture menu) takes the on-screen controls away whatever
    // the blocking says; once it is gone they come back if control is not blocked.
    void Cover_interface(bool covered);
    // A robot's projectile holds the player in its "electro" field or "grid" net; the robot
    // that fired (else the hub's robot of that kind) turns back to its patrol.
    void Robot_effect_block(const std::string& effect_type, Robot* fired_by = nullptr);
    // Ends both effects; control comes back only if the effect was what blocked it.
    void Robot_effect_unblock();
    void Get_coin(GameObject& obj);
    void Get_beans(GameObject& obj);
    void Get_adrenalin(GameObject& obj);
    void Throw_coin_Button();

  private:
    Routine Start_COR();
    void Take_interface();
    void Place_at_start();
    void Fade_toward_end();
    void Fade_back();
    void Fade_done();
    void Update_fade_image();
    void Hidden_look();
    void Show_balance();
    // Counter pickups: the world object is taken, COUNTER_KEY goes up, and the inventory
    // gets ITEM back when ITEM_KEY says it is not carried.
    void Get_counted_item(GameObject& obj, const std::string& counter_key,
                          const std::string& item_key, GameObject* item);
    void Play_take_sound();
    void Keep_look_targets();

    Vec3 scene_start_position_{0, 0, 0};
    // The robots' effect blocked control and nothing has blocked it since.
    bool robot_effect_holds_control_ = false;
    bool interface_covered_ = false;
    bool at_viewpoint_ = false;
    void Show_controls(bool shown);
};

}  // namespace hh
