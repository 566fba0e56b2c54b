#include "scenes/ingame_menu_canvas.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/Ingame_menu.h"
#include "game/core/text_ids.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

using namespace build;

constexpr Vec2 kMenuButtonSize{560, 92};
// Text ids of the labels.
constexpr int kContinueText = text_ids::kContinue, kOptionsText = text_ids::kOptions,
              kExitText = text_ids::kExit, kSensitivityText = text_ids::kSensitivity,
              kLoadingText = text_ids::kLoading, kRestartText = text_ids::kRestart,
              kCoinsText = text_ids::kCoins, kGhostText = text_ids::kGhost;

// Row 0 sits at 0.7 of the height and each further row 0.12 lower, so row 4, the last one used, is
// at 0.22.
Place menu_slot(int row) {
    return {{0.5f, 0.7f - 0.12f * static_cast<float>(row)}, kMenuButtonSize};
}

// Calls the same handler as the name says even when it stands on the options panel, so that
// handler has to deal with being called from there.
Button& back_button(GameObject& parent, Ingame_menu& menu) {
    Button& b = button(parent, "Button_Back_from_shop", {{0.08f, 0.9f}, {140, 110}},
                       [&menu] { menu.Button_Back_from_shop(); });
    caption(b, "<", 64);
    return b;
}

GameObject& build_pause_panel(GameObject& root, Ingame_menu& menu) {
    GameObject& p = panel(root, "Ingame_menu_panel");
    caption(button(p, "BUTTON_Continue", menu_slot(0), [&menu] { menu.BUTTON_Continue(); }),
            kContinueText);
    caption(button(p, "BUTTON_Options", menu_slot(1), [&menu] { menu.BUTTON_Options(); }),
            kOptionsText);
    caption(button(p, "Button_Shop", menu_slot(2), [&menu] { menu.Button_Shop(); }), kCoinsText);
    caption(button(p, "BUTTON_Restart", menu_slot(3), [&menu] { menu.BUTTON_Restart(); }),
            kRestartText);
    caption(button(p, "BUTTON_ExitInStartMenu", menu_slot(4),
                   [&menu] { menu.BUTTON_ExitInStartMenu(); }),
            kExitText);
    p.SetActive(false);
    return p;
}

GameObject& build_options_panel(GameObject& root, Ingame_menu& menu) {
    GameObject& p = panel(root, "Ingame_options_panel");
    label(p, "Ingame_options_title", kOptionsText, {{0.5f, 0.82f}, {900, 120}}, 80);
    label(p, "Camera_sens_label", kSensitivityText, {{0.5f, 0.6f}, {1000, 90}}, 52);
    GameObject& slider_object = area(p, "Camera_sens_slider", {{0.5f, 0.47f}, {900, 70}});
    Slider& slider = slider_object.add<Slider>();
    slider.min_value = 0.05f;
    slider.max_value = 1.5f;
    slider.value = Ingame_menu::kDefaultCameraSens;
    // Attached after the starting value is set, so filling in the slider here does not call the
    // menu.
    slider.on_value_changed = [&menu](float v) { menu.Camera_sens_slider(v); };
    menu.camera_sens_slider = &slider;
    back_button(p, menu);
    p.SetActive(false);
    return p;
}

}  // namespace

// Returns the menu with its panels, sounds and shop connected but its door fields untouched.
Ingame_menu& build_ingame_menu_canvas(Scene& scene, ADS_and_IAP& shop) {
    GameObject& root = canvas(scene, "Canvas_InGameMenu", 5);
    Ingame_menu& menu = root.add<Ingame_menu>();
    menu.buttons_sound = &root.add<AudioSource>();
    menu.buttons_sound->clip = scene.engine().audio().clip("click");
    menu._ADS_and_IAP = &shop;
    // Copied once, so the shop must already have its panel when this runs.
    menu.shop_prefab = shop.shop_prefab;

    // Top of the screen, left of the balance (placed from the right edge as it is), clear of
    // the joystick and the hand buttons.
    Button& pause = button(root, "BUTTON_Pause", {{1, 0.93f}, {110, 100}, {-300, 0}},
                           [&menu] { menu.BUTTON_Pause(); });
    caption(pause, "II", 52);

    Text& ghost = label(root, "Ghost_mode_icon", kGhostText, {{0.12f, 0.93f}, {360, 80}}, 44);
    ghost.color = {0.7f, 0.85f, 1.0f, 0.8f};
    ghost.object().SetActive(false);
    // The menu keeps the object rather than the text, so that the whole label can be switched on
    // and off.
    menu.ghost_mode_icon = &ghost.object();

    menu.ingame_menu_prefab = &build_pause_panel(root, menu);
    menu.options_prefab = &build_options_panel(root, menu);

    // Fully opaque black, so nothing of the scene shows through while it is up.
    GameObject& loading = panel(root, "Loading_prefab", Color{0, 0, 0, 1});
    label(loading, "Loading_text", kLoadingText, {{0.5f, 0.5f}, {900, 120}}, 64);
    loading.SetActive(false);
    menu.loading_prefab = &loading;
    return menu;
}

}  // namespace hh
