#include "game/core/Ingame_menu.h"

#include <utility>

#include "engine/core/engine.h"
#include "game/interaction/Door.h"

namespace hh {

namespace {
constexpr int kHouseScene = 1;
}

void Ingame_menu::Awake() {
    if (!player_TR) player_TR = scene().find_with_tag("Player");
    if (!grandfather_TR) grandfather_TR = scene().find("Grandfather");
}

void Ingame_menu::Save_ALL() {
    SaveStore& s = store();
    s.SetInt("last_loaded_level", engine().active_scene_index());
    if (engine().active_scene_index() == kHouseScene) {
        const std::pair<const char*, Door*> doors[] = {
            {"Door_basement", _Door_basement},
            {"Door_computer_1", _Door_computer_1},
            {"Door_computer_3", _Door_computer_3},
            {"Door_children", _Door_children},
            {"Door_bedroom_2", _Door_bedroom_2},
            {"Door_bedroom_2_TV_cabinet", _Door_bedroom_2_TV_cabinet}};
        // A door this house does not have keeps whatever was saved for it.
        for (const auto& [key, door] : doors)
            if (door) s.SetInt(key, door->canBeOpenedNow ? 1 : 0);
        if (grandfather_TR) {
            const Vec3 g = grandfather_TR->position();
            s.SetFloat("Grandfather_pos_X", g.x);
            s.SetFloat("Grandfather_pos_Y", g.y);
            s.SetFloat("Grandfather_pos_Z", g.z);
        }
    }
    if (player_TR) {
        const Vec3 p = player_TR->position();
        s.SetFloat("Player_pos_X", p.x);
        s.SetFloat("Player_pos_Y", p.y);
        s.SetFloat("Player_pos_Z", p.z);
        s.SetFloat("Player_rot_Y", player_TR->euler_angles().y);
    }
    s.Save();
}

}  // namespace hh
