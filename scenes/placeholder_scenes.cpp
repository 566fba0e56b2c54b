// The second level is still bare: a room to stand in and an in-game canvas, so that every
// scene load of the menus can be played through.

#include "engine/core/engine.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

void build_room(Scene& scene, const std::string& title) {
    GameObject& room = scene.create("Room");
    for (const char* part :
         {"Floor", "Ceiling", "Wall_north", "Wall_south", "Wall_east", "Wall_west"})
        scene.create(part, &room);
    build_ingame_menu_canvas(scene, build_shop_canvas(scene));
    GameObject& title_canvas = build::canvas(scene, "Canvas_Scene_title", 1);
    build::text(title_canvas, "Scene_title", title, {{0.5f, 0.8f}, {1400, 100}}, 48);
}

}  // namespace

void build_second_level_scene(Scene& scene) {
    build_room(scene, "Second level");
}

}  // namespace hh
