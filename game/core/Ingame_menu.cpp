#include "game/core/Ingame_menu.h"

#include <utility>

#include "engine/core/engine.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"

namespace hh {

void Ingame_menu::Awake() {
    if (!player_TR) player_TR = scene().find_with_tag("Player");
    if (!grandfather_TR) grandfather_TR = scene().find("Grandfather");
}

void Ingame_menu::Save_ALL() {
    SaveStore& s = store();
    s.SetInt(keys::last_loaded_level, engine().active_scene_index());
    if (engine().active_scene_index() == kHouseScene) {
        const std::pair<const char*, Door*> doors[] = {
            {keys::Door_basement, _Door_basement},
            {keys::Door_computer_1, _Door_computer_1},
            {keys::Door_computer_3, _Door_computer_3},
            {keys::Door_children, _Door_children},
            {keys::Door_bedroom_2, _Door_bedroom_2},
            {keys::Door_bedroom_2_TV_cabinet, _Door_bedroom_2_TV_cabinet}};
        // A door this house does not have keeps whatever was saved for it.
        for (const auto& [key, door] : doors)
            if (door) s.SetInt(key, door->canBeOpenedNow ? 1 : 0);
        if (grandfather_TR) {
            const Vec3 g = grandfather_TR->position();
            s.SetFloat(keys::Grandfather_pos_X, g.x);
            s.SetFloat(keys::Grandfather_pos_Y, g.y);
            s.SetFloat(keys::Grandfather_pos_Z, g.z);
        }
    }
    if (player_TR) {
        const Vec3 p = player_TR->position();
        s.SetFloat(keys::Player_pos_X, p.x);
        s.SetFloat(keys::Player_pos_Y, p.y);
        s.SetFloat(keys::Player_pos_Z, p.z);
        s.SetFloat(keys::Player_rot_Y, player_TR->euler_angles().y);
    }
    s.Save();
}

}  // namespace hh
