#pragma once

namespace hh {

class ADS_and_IAP;
class Engine;
class Scene;

// Registers the game's four scenes by build index: 0 start menu, 1 house, 2 second level,
// 3 challenge rooms.
void register_game_scenes(Engine& engine);

void build_start_menu_scene(Scene& scene);
void build_house_scene(Scene& scene);
void build_second_level_scene(Scene& scene);
void build_challenge_scene(Scene& scene);

// "Canvas_ADS_and_IAP", present in every scene: the shop panel, its hint line, the balance.
ADS_and_IAP& build_shop_canvas(Scene& scene);

}  // namespace hh
