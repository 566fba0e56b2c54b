#include "game/player/PLAYER.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Direct_start.h"
#include "game/core/Story_step.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/Objects_inspection.h"
#include "game/interaction/Place_to_hide.h"
#include "game/player/CamRotation.h"
#include "game/player/PhisController.h"
#include "game/pursuers/Robot.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {
constexpr float kOpeningHintDelay = 3;
constexpr float kOpeningHintTime = 7;
constexpr float kNeedCoinsTime = 2;
constexpr float kDeathTime = 3;

void show(GameObject* o, bool shown) {
    // Many of the objects handled here are optional, so a null is passed over in one place.
    if (o) o->SetActive(shown);
}
Color lerp(const Color& a, const Color& b, float t) {
    // The fade's time runs on past 1 until its routine resets it; the clamp makes the colour rest
    // at its goal meanwhile.
    t = math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
template <class T>
T* component_on(Scene& scene, const std::string& name) {
    GameObject* o = scene.find_any(name);
    return o ? o->get<T>() : nullptr;
}
}  // namespace

void PLAYER::describe(FieldList& f) {
    f("player_hid", player_hid);
    f("ghost_mode_ON", ghost_mode_ON);
    f("player_camera_hid_rot_speed", player_camera_hid_rot_speed);
    f("block_all_control", block_all_control);
    f("hand_dist", hand_dist);
    f("cameras_change_image_time", cameras_change_image_time);
    f("cameras_change_image_speed", cameras_change_image_speed);
    f("cameras_change_timer", cameras_change_timer);
    f("cameras_change_image_ON", cameras_change_image_ON);
    f("cameras_change_image_OFF", cameras_change_image_OFF);
    f("coin_force", coin_force);
    f("player_in_elevator", player_in_elevator);
    f("PC_input_ON", PC_input_ON);
    f("start_on_player_point", start_on_player_point);
    f("startOnSpawnPoint", startOnSpawnPoint);
    f("spawnPointNumber", spawnPointNumber);
}

void PLAYER::Awake() {
    // Show_down_text schedules and cancels the call by this name, so the strings must match.
    register_call("Down_text_OFF", [this] { Down_text_OFF(); });
    // The saved yaw comes back when the body is made, in every mode.
    Vec3 angles = object().euler_angles();
    // Only the yaw is replaced; the other two angles stay as the scene has them.
    angles.y = store().GetFloat(keys::Player_rot_Y);
    object().set_euler_angles(angles);
}

void PLAYER::Start() {
    start_routine("Start_COR", Start_COR());
}

Routine PLAYER::Start_COR() {
    PC_input_ON = false;
    my_transform = &object();
    _Objects_inspection = object().get<Objects_inspection>();
    // Kept for Button_Return_camera, which gives these places their colliders back.
    _Place_to_hide_AR = scene().find_objects_of_type<Place_to_hide>(true);
    Take_interface();
    if (player_camera) playerCam = player_camera->get<Camera>();
    // Needed before Place_at_start, whose last step hands the new facing to the look behaviour.
    _CamRotation = object().get<CamRotation>();
    _PhisController = object().get<PhisController>();
    _Inventory = object().get<Inventory>();
    Show_balance();
    _ADS_and_IAP = component_on<ADS_and_IAP>(scene(), "Canvas_ADS_and_IAP");
    // Has to be read before Place_at_start moves the body, since start_on_player_point returns it
    // to this spot.
    scene_start_position_ = object().position();
    // As a child of the body, the remembered viewpoint moves along if the body is moved while the
    // camera is away.
    cam_befor_change_point = &scene().create("cam_befor_change_point", &object());
    Place_at_start();
    co_await wait(kOpeningHintDelay);
    if (store().GetInt(keys::Start_hint_in_house) == 0) {
        Show_down_text(kOpeningHintText, kOpeningHintTime);
        store().SetInt(keys::Start_hint_in_house, 1);
    }
}

void PLAYER::Take_interface() {
    hit_blood_image = component_on<Image>(scene(), "Hit_blood_image");
    cameras_change_image = component_on<Image>(scene(), "Cameras_change_image");
    down_text = component_on<Text>(scene(), "down_text");
    if (down_text) down_text->text.clear();
    down_text_prefab = scene().find_any("down_text_prefab");
    show(down_text_prefab, false);
    if (down_text_prefab)
        if (auto* image = down_text_prefab->get<Image>()) image->enabled = true;
    coin_text = component_on<Text>(scene(), "Coin_text");
}

void PLAYER::Place_at_start() {
    SaveStore& s = store();
    if (s.GetInt(keys::ghost_mode_ON) == 0) {
        if (s.GetInt(keys::Death_ON) != 0) {
            // After a turret death only the second level has a respawn point; elsewhere
            // the scene's own start is kept.
            if (scene().build_index() == kSecondLevelScene)
                object().set_position(kSecondLevelRespawn);
            s.SetInt(keys::Death_ON, 0);
        } else if (!Direct_start::This_scene(engine())) {
            object().set_position({s.GetFloat(keys::Player_pos_X), s.GetFloat(keys::Player_pos_Y),
                                   s.GetFloat(keys::Player_pos_Z)});
        }
    }
    PC_input_ON = s.GetString(keys::Input_type) == keys::kPcInput;
    if (start_on_player_point) {
        object().set_position(scene_start_position_);
        object().set_rotation(Quat{1, 0, 0, 0});
    } else if (startOnSpawnPoint && spawnPointNumber >= 0 &&
               spawnPointNumber < static_cast<int>(spawnPoints_AR.size()) &&
               spawnPoints_AR[spawnPointNumber]) {
        const GameObject& spawn = *spawnPoints_AR[spawnPointNumber];
        object().set_position(spawn.position());
        object().set_rotation(spawn.rotation());
    }
    Keep_look_targets();
}

void PLAYER::Keep_look_targets() {
    // The look behaviour turns the body toward its own target; a body put down facing a new
    // way must keep facing it.
    if (_CamRotation) _CamRotation->transformTargetRot = object().local_rotation;
}

void PLAYER::Update() {
    Update_fade_image();
    Hidden_look();
}

void PLAYER::Update_fade_image() {
    if (!cameras_change_image) return;
    if (cameras_change_image_ON) {
        // The time is a share of the whole fade and cameras_change_image_speed is its length in
        // seconds: at 2, half a second adds 0.25. A larger value therefore means a slower fade.
        cameras_change_image_time += delta_time() / cameras_change_image_speed;
        cameras_change_image->color =
            lerp(start_cam_change_color, end_cam_change_color, cameras_change_image_time);
    } else if (cameras_change_image_OFF) {
        cameras_change_image_time += delta_time() / cameras_change_image_speed;
        cameras_change_image->color =
            lerp(end_cam_change_color, start_cam_change_color, cameras_change_image_time);
    }
}

void PLAYER::Hidden_look() {
    // With a second finger down the view holds still, as the first in the list need not be the one
    // meant for looking.
    if (!player_hid || !player_camera || input().touch_count() != 1) return;
    const Touch& touch = input().touches().front();
    if (touch.phase != TouchPhase::Moved) return;
    const float degrees = touch.delta.x * delta_time() * player_camera_hid_rot_speed;
    // Multiplying on the right turns the camera about its own up axis, not the world's.
    player_camera->local_rotation =
        glm::normalize(player_camera->local_rotation * math::angle_axis(degrees, math::up()));
}

void PLAYER::Show_down_text(int text_ID, float off_time) {
    show(down_text_prefab, true);
    if (down_text) down_text->text = Translator::GetText(engine(), text_ID);
    // Only the newest hint decides when the line goes.
    cancel_invoke("Down_text_OFF");
    invoke("Down_text_OFF", off_time);
}

void PLAYER::Down_text_OFF() {
    if (down_text) down_text->text.clear();
    show(down_text_prefab, false);
}

// ---- fades and viewpoints ----

void PLAYER::Fade_toward_end() {
    // Each fade restarts its share at 0 and leaves just one flag set, because Update_fade_image
    // tests the ON flag first and would ignore the other.
    cameras_change_image_time = 0;
    cameras_change_image_ON = true;
    cameras_change_image_OFF = false;
}

void PLAYER::Fade_back() {
    cameras_change_image_time = 0;
    cameras_change_image_ON = false;
    cameras_change_image_OFF = true;
}

void PLAYER::Fade_done() {
    // Fade_back has already cleared the ON flag, so clearing this one makes Update_fade_image
    // leave the colour as it is.
    cameras_change_image_time = 0;
    cameras_change_image_OFF = false;
}

Routine PLAYER::Change_camera_point_COR(GameObject* new_cam_point) {
    Block_all_control();
    // Only the camera's place on the body is remembered: a viewpoint taken from another one
    // (a second tap that reached a prompt) must still lead back to the body.
    if (!at_viewpoint_ && player_camera && cam_befor_change_point) {
        cam_befor_change_point->set_position(player_camera->position());
        cam_befor_change_point->set_rotation(player_camera->rotation());
    }
    at_viewpoint_ = true;
    Fade_toward_end();
    co_await wait(cameras_change_timer);
    if (player_camera && new_cam_point) {
        player_camera->set_position(new_cam_point->position());
        player_camera->set_rotation(new_cam_point->rotation());
    }
    Fade_back();
    co_await wait(cameras_change_timer);
    Fade_done();
}

Routine PLAYER::Return_camera_COR() {
    Fade_toward_end();
    co_await wait(cameras_change_timer);
    Unblock_all_control();
    if (player_camera && cam_befor_change_point) {
        player_camera->set_position(cam_befor_change_point->position());
        player_camera->set_rotation(cam_befor_change_point->rotation());
    }
    at_viewpoint_ = false;
    Fade_back();
    co_await wait(cameras_change_timer);
    Fade_done();
}

void PLAYER::Button_Return_camera() {
    show(button_back_from_puzzle, false);
    // The routine spreads the camera's return over time, while the lines below act at once: the
    // player stops counting as hidden before the picture has changed.
    start_routine("Return_camera_COR", Return_camera_COR());
    if (player_hid) {
        if (hiding_sound) hiding_sound->Play();
        player_hid = false;
    }
    for (GameObject* o : objects_for_dis_when_cam_return_AR) show(o, false);
    // Hiding places found at start that are still in the scene take their entry back.
    const auto present = scene().find_objects_of_type<Place_to_hide>(true);
    // A place may have been destroyed since the start, so its pointer is looked for among the
    // present ones before it is followed.
    for (Place_to_hide* place : _Place_to_hide_AR)
        if (std::find(present.begin(), present.end(), place) != present.end() &&
            place->place_collider)
            place->place_collider->set_enabled(true);
}

void PLAYER::Button_Back_from_inspection() {
    End_inspection();
    Unblock_all_control();
}

void PLAYER::End_inspection() {
    show(button_Back_from_inspection, false);
    if (_Objects_inspection) _Objects_inspection->Inspection_OFF();
}

void PLAYER::Block_all_control() {
    block_all_control = true;
    robot_effect_holds_control_ = false;
    if (_PhisController) _PhisController->BlockMoveAndLook();
    Show_controls(false);
    // The inventory goes with the controls that open and close it: left open under a close-up
    // view, its panel would take the taps meant for the puzzle with no button to shut it.
    if (_Inventory) _Inventory->Inventory_CLOSE();
}

void PLAYER::Unblock_all_control() {
    block_all_control = false;
    robot_effect_holds_control_ = false;
    if (_PhisController) _PhisController->UnBlockMoveAndLook();
    Show_controls(!interface_covered_);
}

void PLAYER::Cover_interface(bool covered) {
    interface_covered_ = covered;
    Show_controls(!covered && !block_all_control);
}

void PLAYER::Show_controls(bool shown) {
    for (GameObject* o : all_UI_objets_AR) show(o, shown);
}

void PLAYER::Robot_effect_block(const std::string& effect_type, Robot* fired_by) {
    const bool electro = effect_type == "electro";
    if (!electro && effect_type != "grid") return;
    // The robot that fired is preferred; the hub's own robot of that type stands in when none is
    // given.
    if (Robot* robot = fired_by ? fired_by : (electro ? _Robot_electro : _Robot_grid))
        robot->Continue_patrolling();
    show(electro ? robot_electro_effect : robot_grid_effect, true);
    show(electro ? robot_electro_effect_unblock_buton : robot_grid_effect_unblock_buton, true);
    // A death or a viewpoint that blocked control first keeps it blocked after the release.
    const bool effect_blocks = !block_all_control || robot_effect_holds_control_;
    Block_all_control();
    // Set after Block_all_control, which clears it. A second effect during the first finds control
    // blocked but the flag true, so the flag stays true and the release still works.
    robot_effect_holds_control_ = effect_blocks;
    if (_Inventory) _Inventory->Inventory_CLOSE();
}

void PLAYER::Robot_effect_unblock() {
    // Both effects are cleared whichever one was active, so one button press ends them together.
    for (GameObject* o : {robot_electro_effect, robot_grid_effect,
                          robot_electro_effect_unblock_buton, robot_grid_effect_unblock_buton})
        show(o, false);
    if (robot_effect_holds_control_) Unblock_all_control();
}

// Runs for delay plus twice fade_time: 1 and 2 give 5 seconds. The colour's pace still comes from
// cameras_change_image_speed, so a shorter fade_time turns back before the end colour is reached.
Routine PLAYER::Fade_COR(float delay, float fade_time) {
    co_await wait(delay);
    Fade_toward_end();
    co_await wait(fade_time);
    Fade_back();
    co_await wait(fade_time);
    Fade_done();
}

// Control is not given back here, because the routine ends by handing over to a scene reload.
Routine PLAYER::Death_COR() {
    Block_all_control();
    show(player_camera, false);
    if (death_phis_camera) {
        // Detached before it is switched on, so the falling view no longer follows the body.
        death_phis_camera->set_parent(nullptr);
        death_phis_camera->SetActive(true);
    }
    co_await wait(kDeathTime);
    if (_ADS_and_IAP)
        _ADS_and_IAP->Show_ads_and_reload_scene();
    else
        engine().load_scene(scene().build_index());
}

// ---- pickups and the coin throw ----

void PLAYER::Show_balance() {
    if (coin_text) coin_text->text = std::to_string(store().GetInt(keys::Money));
}

void PLAYER::Play_take_sound() {
    if (_Inventory && _Inventory->take_sound) _Inventory->take_sound->Play();
}

void PLAYER::Get_coin(GameObject& obj) {
    obj.SetActive(false);
    // A coin without a key of its own (a thrown one) is counted but not recorded.
    if (store().HasKey(obj.name)) store().SetInt(obj.name, 0);
    // The counter has to rise before Show_balance, which reads the total back from the store.
    add_to_counter(store(), keys::Money, 1);
    store().Save();
    Show_balance();
    if (_ADS_and_IAP) _ADS_and_IAP->Refresh_money_texts();
    Play_take_sound();
}

void PLAYER::Get_counted_item(GameObject& obj, const std::string& counter_key,
                              const std::string& item_key, GameObject* item) {
    // The can taken, the counter up and the item in the inventory are one step: a kill in
    // between would leave a counted can the inventory does not show.
    Story_step(store(), [&] {
        store().SetInt(obj.name, 0);
        add_to_counter(store(), counter_key, 1);
        if (store().GetInt(item_key) == 0 && _Inventory) {
            if (!item) item = scene().find_any(item_key);
            if (item) _Inventory->Add_to_inventory(*item);
        }
    });
    obj.SetActive(false);
    Play_take_sound();
}

void PLAYER::Get_beans(GameObject& obj) {
    Get_counted_item(obj, keys::Beans_counter, keys::Beans,
                     _ADS_and_IAP ? _ADS_and_IAP->beans : nullptr);
}

void PLAYER::Get_adrenalin(GameObject& obj) {
    Get_counted_item(obj, keys::Adrenalin_counter, keys::Adrenalin,
                     _ADS_and_IAP ? _ADS_and_IAP->adrenalin : nullptr);
}

void PLAYER::Throw_coin_Button() {
    // Ghost mode ignores the button without a hint.
    if (store().GetInt(keys::ghost_mode_ON) != 0) return;
    if (store().GetInt(keys::Money) <= 0) {
        Show_down_text(kNeedCoinsText, kNeedCoinsTime);
        return;
    }
    // Without a coin to throw the money would be gone for nothing.
    if (!coin_prefab || !coin_throw_point) {
        log().warning("No coin to throw: the coin template or the throw point is missing");
        return;
    }
    add_to_counter(store(), keys::Money, -1);
    store().Save();
    if (_ADS_and_IAP) _ADS_and_IAP->Refresh_money_texts();
    Show_balance();
    GameObject& coin = scene().instantiate(coin_prefab, coin_throw_point->position(),
                                           coin_throw_point->rotation());
    // The body may sit on a child of the coin. It is made non-kinematic because a kinematic body
    // ignores forces, and its velocity is zeroed so that coin_force alone decides the throw.
    if (auto* body = coin.get_in_children<Rigidbody>()) {
        body->is_kinematic = false;
        body->set_velocity({0, 0, 0});
        body->add_force(coin_throw_point->forward() * coin_force);
    }
}

}  // namespace hh
