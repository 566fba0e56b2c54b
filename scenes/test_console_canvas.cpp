/*
 * Puts a developer console on its own canvas when the engine runs in dev mode, and builds nothing
 * otherwise. Test_console on the root receives the clicks from the enabler buttons and the panel,
 * and holds pointers to the panel and the frame counter.
 */
#include "scenes/test_console_canvas.h"

#include <string>

#include "engine/core/engine.h"
#include "game/shop/FPS_unlock.h"
#include "game/shop/Test_console.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

using namespace build;

// Above the menus and the shop, below nothing: a tester must reach it from anywhere.
constexpr int kSortOrder = 20;
// Zero alpha: the enablers take up space on the screen without being drawn.
const Color kInvisible{0, 0, 0, 0};

// Each enabler reports its own number, 0 to 2, captured by value because the loop variable is gone
// when the button is pressed.
void build_enablers(GameObject& root, Test_console& console) {
    const Vec2 spots[] = {{0.03f, 0.97f}, {0.5f, 0.985f}, {0.97f, 0.985f}};
    for (int id = 0; id < 3; ++id)
        button(
            root, "Button_Console_enabler_" + std::to_string(id), {spots[id], {70, 50}},
            [&console, id] { console.Button_Console_enabler(id); }, kInvisible);
}

GameObject& build_panel(GameObject& root, Test_console& console) {
    GameObject& p = panel(root, "Test_console_panel", {{0.5f, 0.5f}, {760, 700}});
    text(p, "Test_console_title", "Developer console", {{0.5f, 0.93f}, {700, 60}}, 40);
    struct Entry {
        const char* name;
        const char* caption;
        void (Test_console::*action)();
    };
    const Entry entries[] = {
        {"Button_Add_money", "9999 coins", &Test_console::Button_Add_money},
        {"Button_Player_on_1_floor", "To the first floor", &Test_console::Button_Player_on_1_floor},
        {"Button_Player_on_elevator", "To the elevator", &Test_console::Button_Player_on_elevator},
        {"Button_Save_delete", "Delete the saved state", &Test_console::Button_Save_delete},
        {"Button_FPS", "Frame rate", &Test_console::Button_FPS},
        {"Button_Console_OFF", "Close", &Test_console::Button_Console_OFF},
    };
    // Six entries run from 0.8 down to 0.15. A step is 0.13 of 700, or 91, against a button height
    // of 80; a seventh entry at 0.02 would hang over the panel's lower edge.
    float y = 0.8f;
    for (const Entry& e : entries) {
        // Copied out of the entry because the table is local and the callback outlives it.
        auto action = e.action;
        caption(
            button(p, e.name, {{0.5f, y}, {640, 80}}, [&console, action] { (console.*action)(); }),
            e.caption, 34);
        y -= 0.13f;
    }
    return p;
}

void build_fps_counter(GameObject& root, Test_console& console) {
    GameObject& counter = area(root, "FPS_prefab", {{0.3f, 0.95f}, {200, 50}});
    console.FPS_text = &text(counter, "FPS_text", "", {{0.5f, 0.5f}, {200, 50}}, 32);
    console.FPS_text->color = {0.4f, 1.0f, 0.4f, 1};
    console.FPS_prefab = &counter;
}

}  // namespace

Test_console* build_test_console_canvas(Scene& scene, GameObject* player_1_floor_point) {
    // The result is null outside dev mode, so a caller has to check it before use.
    if (!scene.engine().dev_mode()) return nullptr;
    GameObject& root = canvas(scene, "Canvas_Test_console", kSortOrder);
    Test_console& console = root.add<Test_console>();
    console.player_1_floor_point = player_1_floor_point;
    build_enablers(root, console);
    console.test_console_prefab = &build_panel(root, console);
    build_fps_counter(root, console);
    root.add<FPS_unlock>();
    return &console;
}

}  // namespace hh
