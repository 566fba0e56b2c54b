#pragma once

namespace hh {

class ADS_and_IAP;
class Ingame_menu;
class Scene;

// "Canvas_InGameMenu" of the playable scenes: the on-screen pause button, the pause panel
// (continue, options, shop, restart, exit), the options panel with the look sensitivity, the
// ghost-mode marker and the loading cover. The scene wires the doors it saves.
Ingame_menu& build_ingame_menu_canvas(Scene& scene, ADS_and_IAP& shop);

}  // namespace hh
