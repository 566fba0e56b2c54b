#include "game/core/Start_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Addendum_texts.h"
#include "game/core/Global.h"
#include "game/core/Social_links.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/core/text_ids.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {
constexpr int kNotEnoughMoneyText = text_ids::kNotEnoughMoney;
constexpr int kFindChallengeRoomText = text_ids::kFindChallengeRoom;
constexpr float kStoreNoticeTime = 6;

// Each notice is given once per run of the game, however often the menu is opened.
struct StoreNoticesGiven {
    bool cannot_save = false;
    bool damaged = false;
};

// Used when no shop is wired in; the shop's own defaults.
constexpr int kDefaultGhostModePrice = 125;
constexpr int kDefaultChallengePrice = 35;
}  // namespace

void Start_menu::Start() {
    start_routine("Start_COR", Start_COR());
}

Routine Start_menu::Start_COR() {
    prepare_saved_state(engine());
    engine().audio().listener_volume = store().GetFloat(keys::sound);
    Translator::SelectLanguage(engine(), Translator::Saved_language(engine()));
    buttons_sound = object().get<AudioSource>();
    Show(options_prefab, false);
    // A scene we came from may have left the game frozen.
    engine().set_time_scale(1);
    co_await wait(1);
    log().info("Ghost mode (ghost_mode_ON): " +
               std::to_string(store().GetInt(keys::ghost_mode_ON)));
}

void Start_menu::Update() {
    Tell_about_the_store();
    if (input().GetKeyDown(Key::Escape)) Button_Back();
    if (input().GetKeyDown(Key::K)) {
        // Wiping the store is a testing shortcut; a stray key press must not erase a
        // player's progress and purchases, so it works only in a developer run.
        if (!engine().dev_mode()) {
            log().info("The K key deletes the saved state only in a developer run (--dev)");
            return;
        }
        store().DeleteAll();
        log().info("Deleted every saved key");
    }
}

// Checked every frame: a save may fail while the menu is open, not only at start.
void Start_menu::Tell_about_the_store() {
    auto& given = engine().class_wide<StoreNoticesGiven>();
    std::string message;
    // The player reads the notice in their language; the log keeps it in English.
    auto add = [&](int notice) {
        if (!message.empty()) message += " ";
        message += Translator::GetText(engine(), notice);
        log().warning(std::string("Told the player: ") + Addendum_texts::In(0, notice));
    };
    if (!given.damaged && !store().moved_aside_to().empty()) {
        given.damaged = true;
        add(Addendum_texts::kDamagedStoreNotice);
    }
    if (!given.cannot_save && store().cannot_write()) {
        given.cannot_save = true;
        add(Addendum_texts::kCannotSaveNotice);
    }
    if (message.empty()) return;
    if (_ADS_and_IAP) _ADS_and_IAP->Show_shop_down_message(message, kStoreNoticeTime);
}

void Start_menu::Click() {
    if (buttons_sound) buttons_sound->Play();
}

void Start_menu::Show(GameObject* panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

int Start_menu::ghost_mode_price() const {
    return _ADS_and_IAP ? _ADS_and_IAP->ghost_mode_price : kDefaultGhostModePrice;
}

int Start_menu::challenge_room_enter_price() const {
    return _ADS_and_IAP ? _ADS_and_IAP->challenge_room_enter_price : kDefaultChallengePrice;
}

void Start_menu::Not_enough_money(const char* what) {
    if (_ADS_and_IAP) _ADS_and_IAP->Show_shop_down_text(kNotEnoughMoneyText, 3);
    log().info(std::string("Not enough money for ") + what);
}

void Start_menu::Button_New_Game() {
    Show(game_mode_prefab, true);
    Click();
}

void Start_menu::Button_Normal_mode() {
    Show(new_game_prefab, true);
    Click();
}

void Start_menu::Button_New_game_RUN() {
    Global::Forget_story_run(engine());
    Global::Game_over(engine());
    store().SetInt(keys::ghost_mode_ON, 0);
    store().Save();
    Show(loading_prefab, true);
    engine().load_scene(kHouseScene);
    Click();
}

void Start_menu::Button_Ghost_mode() {
    if (store().GetInt(keys::Money) < ghost_mode_price()) {
        Not_enough_money("the ghost mode");
    } else {
        add_to_counter(store(), keys::Money, -ghost_mode_price());
        Global::Keep_story_run(engine());
        store().SetInt(keys::ghost_mode_ON, 1);
        store().Save();
        Show(loading_prefab, true);
        engine().load_scene(kHouseScene);
    }
    Click();
}

void Start_menu::Button_Continue() {
    Show(loading_prefab, true);
    store().SetInt(keys::ghost_mode_ON, 0);
    Global::Restore_story_run(engine());
    const int level = Level_to_continue();
    engine().load_scene(level);
    log().info("Continuing the game in scene " + std::to_string(level));
    store().Save();
    Click();
}

int Start_menu::Level_to_continue() {
    const int level = store().GetInt(keys::last_loaded_level);
    if (is_scene(level)) return level;
    // A hand-edited store: start the run where a fresh store would, rather than leave
    // Continue broken until a new game.
    log().warning("The saved scene " + std::to_string(level) +
                  " is not one of the game's; continuing in the house");
    store().SetInt(keys::last_loaded_level, kHouseScene);
    return kHouseScene;
}

void Start_menu::Button_Challenge() {
    if (store().GetInt(keys::Challenge_room_unlocked) == 0) {
        if (challenge_button_find_room_text)
            challenge_button_find_room_text->text =
                Translator::GetText(engine(), kFindChallengeRoomText);
    } else if (store().GetInt(keys::Money) < challenge_room_enter_price()) {
        Not_enough_money("the challenge room");
    } else {
        add_to_counter(store(), keys::Money, -challenge_room_enter_price());
        store().Save();
        engine().load_scene(kChallengeScene);
    }
    Click();
}

void Start_menu::Button_Options() {
    Show(options_prefab, true);
    Show(shop_prefab, false);
    Click();
}

void Start_menu::Button_Shop() {
    Show(shop_prefab, true);
    Click();
}

void Start_menu::Button_Back() {
    Click();
    Show(options_prefab, false);
    Show(new_game_prefab, false);
    Show(shop_prefab, false);
    Show(game_mode_prefab, false);
    store().Save();
}

void Start_menu::Button_Exit() {
    Click();
    store().Save();
    device().Quit();
}

void Start_menu::LanguageChange(int languageID) {
    store().SetInt(keys::Language, languageID);
    Translator::SelectLanguage(engine(), store().GetInt(keys::Language));
    store().Save();
    Button_Back();
}

void Start_menu::Button_TikTok() {
    Click();
    device().OpenURL(social_links::kTikTok);
}

void Start_menu::Button_VKONTAKTE() {
    Click();
    device().OpenURL(social_links::kVKONTAKTE);
}

void Start_menu::Button_YouTube() {
    Click();
    device().OpenURL(social_links::kYouTube);
}

void Start_menu::Button_Instagram() {
    Click();
    device().OpenURL(social_links::kInstagram);
}

}  // namespace hh
