#include "game/core/Leave_scene.h"

#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "game/core/Ingame_menu.h"

namespace hh {

void Leave_scene(Engine& engine, int next_scene) {
    Ingame_menu* menu = nullptr;
    if (GameObject* canvas = engine.scene().find_any("Canvas_InGameMenu"))
        menu = canvas->get<Ingame_menu>();
    if (menu)
        menu->Save_ALL();
    else
        engine.store().Save();
    engine.load_scene(next_scene);
}

}  // namespace hh
