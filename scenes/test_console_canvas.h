#pragma once

namespace hh {

class GameObject;
class Scene;
class Test_console;

// "Canvas_Test_console", built only in a developer run (--dev): three invisible buttons in the
// top corners and the top middle ("Button_Console_enabler_0".."2", tapped 2, 0, 1 to open), the
// console panel with its six buttons, the frame-rate counter, and the frame-rate unlock.
// PLAYER_1_FLOOR_POINT is the scene's teleport target; null when the scene has none.
Test_console* build_test_console_canvas(Scene& scene, GameObject* player_1_floor_point);

}  // namespace hh
