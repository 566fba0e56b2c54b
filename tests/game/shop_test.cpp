#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/ads/ad_overlay.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Translator.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;
using testing::run_seconds;

// Seconds to run after a direct scene load before a test looks for buttons or reads the screen.
constexpr double kPastLoadingCover = 3.1;
// Where the capture menu may have stopped game time, tests turn this into frames: 5.2 * 60 = 312.
constexpr double kWholeVideo = 5.2;  // unscaled: runs the same with the game frozen

// The real scenes: the start menu (no player) or the house (in play).
struct ShopTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    // Replaces the engine, so objects and keys from an earlier open() are gone and pointers to
    // them must not be used again. The ad mode and screen size go into the config because the
    // engine is constructed from it. The saved state is prepared before the load, so the scene
    // already starts with it.
    void open(int scene, AdsMode ads = AdsMode::Ready, Vec2 screen = {1280, 720}) {
        EngineConfig config = quiet_config();
        config.ads.mode = ads;
        config.screen_size = screen;
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        prepare_saved_state(*e);
        // A later test reads 0 under this key as the sign that the run was reset, so it has to
        // start from another value.
        store().SetInt("Start_hint_in_house", 1);
        e->load_scene_now(scene);
        run_seconds(*e, kPastLoadingCover);
    }
    SaveStore& store() { return e->store(); }
    // Looked up on each call, not cached, because a scene load replaces the object.
    ADS_and_IAP& shop() { return *e->scene().find("Canvas_ADS_and_IAP")->get<ADS_and_IAP>(); }
    Button* shown_button(const std::string& name) { return e->ui().find_button(e->scene(), name); }
    // The click is only queued, and the tick delivers it, so its effects can be checked as soon as
    // this returns. ASSERT_NE leaves just this helper: after a missing button the calling test
    // carries on.
    void tap(const std::string& name) {
        Button* b = shown_button(name);
        ASSERT_NE(b, nullptr) << name << " is not shown";
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    // A missing object or Text gives a marker string, so the comparison fails with the name in its
    // message instead of dereferencing null.
    std::string text_of(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        return o && o->get<Text>() ? o->get<Text>()->text : "<no text " + name + ">";
    }
    // A missing object counts as not shown, just like one that is switched off itself or sits
    // under a switched-off parent.
    bool shown(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        return o && o->active_in_hierarchy();
    }
    // The panel is switched on directly, which works alike in both scenes. This has to come first,
    // since tap() accepts only a button that is shown.
    void open_product(int id) {
        shop().shop_prefab->SetActive(true);
        tap("Button_Show_description_" + std::to_string(id));
    }
    void capture() {
        shop().Capture_menu_ON();
        e->tick(kFrame);
    }
};

// ---- purchases ----

struct PurchaseCase {
    int product;
    const char* buy_button;
    int price;
    const char* key;  // the key the purchase raises
    // Ammunition comes three to a purchase, so its value goes from 0 to 3; the other products go
    // from 0 to 1.
    int after;        // its value after one purchase
};

// The description window test also walks this table to check which buy buttons are hidden, so a
// product without a row here is covered by neither test.
const PurchaseCase kPurchases[] = {
    {ADS_and_IAP::kNoAds, "Button_No_ads_buy", 450, "No_ads", 1},
    {ADS_and_IAP::kElectroneutralizer, "Button_Electroneutralizer_buy", 12,
     "Electroneutralizer_counter", 1},
    {ADS_and_IAP::kWaterPistol, "Button_Water_pistol_buy", 250, "Water_pistol", 1},
    {ADS_and_IAP::kWaterPistolAmmo, "Button_Water_pistol_ammo_buy", 10, "Water_pistol_ammo", 3},
    {ADS_and_IAP::kMeshCutter, "Button_Mesh_cutter_buy", 12, "Mesh_cutter_counter", 1},
    {ADS_and_IAP::kBeans, "Button_Beans_buy", 20, "Beans_counter", 1},
    {ADS_and_IAP::kAdrenalin, "Button_Adrenalin_buy", 20, "Adrenalin_counter", 1},
};

// Tests both sides of the price limit. For the ad-free mode, 449 coins leave the balance and the
// key untouched, while 450 buy it and leave 0.
TEST_F(ShopTest, TheExactPriceBuysAndOneCoinLessIsRefusedOnTheHintLine) {
    for (const PurchaseCase& c : kPurchases) {
        SCOPED_TRACE(c.buy_button);
        open(0);
        store().SetInt(c.key, 0);
        store().SetInt("Money", c.price - 1);
        open_product(c.product);
        tap(c.buy_button);
        EXPECT_EQ(store().GetInt("Money"), c.price - 1);
        EXPECT_EQ(store().GetInt(c.key), 0);
        EXPECT_TRUE(shown("Shop_down_text_prefab"));
        EXPECT_EQ(text_of("Shop_down_text"), "Not enough money.");

        // The refusal must leave the description window open, because the second tap uses the same
        // button without opening the product again.
        store().SetInt("Money", c.price);
        tap(c.buy_button);
        EXPECT_EQ(store().GetInt("Money"), 0);
        EXPECT_EQ(store().GetInt(c.key), c.after);
        EXPECT_EQ(text_of("Shop_coins_text"), "0");
        EXPECT_EQ(text_of("Button_Shop_coins"), "0");
        // The hint from the refusal has to disappear by itself within this time.
        run_seconds(*e, 3.1);
        EXPECT_FALSE(shown("Shop_down_text_prefab"));
    }
}

// 1000 - 450 leaves 550, enough for a second purchase, so only the sold state can prevent one.
TEST_F(ShopTest, TheAdFreeModeIsSoldOnceAndShowsAsSoldFromThenOn) {
    open(0);
    store().SetInt("Money", 1000);
    open_product(ADS_and_IAP::kNoAds);
    tap("Button_No_ads_buy");
    EXPECT_EQ(store().GetInt("Money"), 550);
    Button* buy = shown_button("Button_No_ads_buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->interactable);
    EXPECT_EQ(buy->object().get<Image>()->color, ADS_and_IAP::kSoldColor);
    // The button is already disabled, so the call goes past it: the method itself must refuse, or
    // the balance would drop to 100.
    shop().Button_No_ads_buy();  // a second purchase, however it is reached
    EXPECT_EQ(store().GetInt("Money"), 550);

    // The store survives this reload but the button objects do not, so the sold look has to be
    // rebuilt from the saved key.
    e->load_scene_now(0);
    run_seconds(*e, kPastLoadingCover);
    EXPECT_FALSE(shop().no_ads_button_image->object().get<Button>()->interactable);
    EXPECT_EQ(shop().no_ads_button_image->color, ADS_and_IAP::kSoldColor);
}

TEST_F(ShopTest, TheDescriptionWindowShowsTheProductInTheCurrentLanguageWithOnlyItsBuyButton) {
    open(0);
    // The language is chosen before the window opens, so the texts are expected in it from the
    // start.
    Translator::SelectLanguage(*e, 1);
    open_product(ADS_and_IAP::kBeans);
    EXPECT_EQ(text_of("Product_name_text"), "-Бобы-");
    EXPECT_EQ(text_of("Product_description_text"),
              "Подходит для создания газового облака, временно нейтрализующего деда.");
    // The window is shared by all products: with beans open, the buy buttons of the other six must
    // not be found.
    for (const PurchaseCase& c : kPurchases)
        EXPECT_EQ(shown_button(c.buy_button) != nullptr, c.product == ADS_and_IAP::kBeans)
            << c.buy_button;
    // The window closes first and leaves the shop panel up; only then does the back button close
    // the panel.
    tap("Button_Close_description");
    EXPECT_FALSE(shown("Bay_window_prefab"));
    tap("Button_BACK");
    EXPECT_FALSE(shown("Shop_panel"));
}

TEST_F(ShopTest, ADescriptionOfNoProductIsRefusedAndShowsNothing) {
    for (int id : {-1, static_cast<int>(ADS_and_IAP::kProducts), 1000}) {
        SCOPED_TRACE(id);
        open(0);
        shop().shop_prefab->SetActive(true);
        const std::string name = text_of("Product_name_text");
        e->log().clear();
        shop().Button_Show_description(id);
        e->tick(kFrame);
        EXPECT_FALSE(shown("Bay_window_prefab"));
        EXPECT_EQ(text_of("Product_name_text"), name);
        EXPECT_TRUE(
            e->log().has_line(Log::Level::Warning, "No product with id " + std::to_string(id)));
    }
}

// No player exists in this scene, so the purchase has to work with a null _PLAYER. The key goes
// from 2 to 2 + 3 = 5 and the money from 25 to 15.
TEST_F(ShopTest, AmmunitionBoughtInTheStartMenuOnlyChangesTheSavedKey) {
    open(0);
    store().SetInt("Money", 25);
    store().SetInt("Water_pistol_ammo", 2);
    open_product(ADS_and_IAP::kWaterPistolAmmo);
    tap("Button_Water_pistol_ammo_buy");
    EXPECT_EQ(store().GetInt("Water_pistol_ammo"), 5);
    EXPECT_EQ(store().GetInt("Money"), 15);
    EXPECT_EQ(shop()._PLAYER, nullptr);
}

TEST_F(ShopTest, InPlayTheFirstBeansGoIntoTheInventoryAndTheSecondOnlyCount) {
    open(1);
    // Exactly two purchases at 20 each.
    store().SetInt("Money", 40);
    Inventory& inventory = *e->scene().find_with_tag("Player")->get<Inventory>();
    auto beans_carried = [&] {
        int n = 0;
        for (GameObject* item : inventory.items_in_inventory_LIST)
            if (item->name == "Beans") ++n;
        return n;
    };
    // Beans already carried at the start would make the counts below meaningless, so the test
    // stops here.
    ASSERT_EQ(beans_carried(), 0);
    open_product(ADS_and_IAP::kBeans);
    tap("Button_Beans_buy");
    EXPECT_EQ(beans_carried(), 1);
    EXPECT_EQ(store().GetInt("Beans"), 1);
    // The saved counter rises to 2 while the inventory keeps its single item, so the two numbers
    // differ on purpose.
    tap("Button_Beans_buy");
    EXPECT_EQ(beans_carried(), 1);
    EXPECT_EQ(store().GetInt("Beans_counter"), 2);
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(text_of("Coin_text"), "0") << "the hub's counter follows every change";
}

// Signed overflow is undefined in C++, so the sum is clamped at both ends of int: INT_MAX plus the
// reward stays INT_MAX, and INT_MIN - 1 stays INT_MIN. Sums within range are exact, as 5 - 7 = -2
// shows.
TEST_F(ShopTest, CoinsSaturateAtTheLargestBalance) {
    open(0);
    store().SetInt("Money", INT_MAX);
    shop().Add_coins(shop().finish_challenge_reward);
    EXPECT_EQ(store().GetInt("Money"), INT_MAX);
    EXPECT_EQ(text_of("Button_Shop_coins"), "2147483647");
    EXPECT_EQ(ADS_and_IAP::Saturating_add(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(ADS_and_IAP::Saturating_add(5, -7), -2);
}

// The skipped video leaves the 3 coins alone; the complete one adds 10, giving 13.
TEST_F(ShopTest, TheMoneyAdPaysOnlyWhenWatchedToTheEnd) {
    open(0);
    store().SetInt("Money", 3);
    tap("Button_Shop");
    tap("Button_Show_ads_and_add_money");
    tap(AdOverlay::kSkipButtonName);
    EXPECT_EQ(store().GetInt("Money"), 3);
    // The skipped video is used up, and the next one needs this time to load before the button can
    // show it.
    run_seconds(*e, 1.1);
    tap("Button_Show_ads_and_add_money");
    run_seconds(*e, kWholeVideo);
    EXPECT_EQ(store().GetInt("Money"), 13);
    EXPECT_EQ(text_of("Shop_coins_text"), "13");
}

// Coins earned are kept the moment they are paid: a kill right after takes none away.
TEST_F(ShopTest, CoinsFromAVideoOrARewardAreSavedTheMomentTheyArePaid) {
    struct Case {
        const char* name;
        std::function<void(ShopTest&)> earn;
        int paid;
    };
    const Case cases[] = {
        {"a watched video",
         [](ShopTest& t) {
             t.tap("Button_Shop");
             t.tap("Button_Show_ads_and_add_money");
             run_seconds(*t.e, kWholeVideo);
         },
         10},
        {"the challenge's reward",
         [](ShopTest& t) { t.shop().Add_coins(t.shop().finish_challenge_reward); }, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(0);
        store().SetInt("Money", 3);
        store().Save();
        int committed = -1;
        store().set_commit_listener([&](const SaveStore& s) { committed = s.GetInt("Money"); });
        c.earn(*this);
        EXPECT_EQ(committed, 3 + c.paid);
        EXPECT_FALSE(store().HasUnsavedChanges());
    }
}

TEST_F(ShopTest, AMoneyAdThatIsNotReadySaysSoOnTheShopsHintLine) {
    open(0, AdsMode::NeverReady);
    tap("Button_Shop");
    tap("Button_Show_ads_and_add_money");
    EXPECT_EQ(text_of("Shop_down_text"), "Ads is not ready.");
    EXPECT_FALSE(shown(AdOverlay::kCanvasName));
}

// ---- the capture menu ----

TEST_F(ShopTest, OneMoreTryWithExactlyItsPriceLeavesNothingAndEveryCounterShowsIt) {
    open(1);
    store().SetInt("Money", 10);
    capture();
    EXPECT_EQ(e->time_scale(), 0);
    // One more try costs 10, so the balance reaches 0, and both the hub's and the menu's counters
    // must follow.
    tap("Button_Buy_one_more_try");
    EXPECT_EQ(store().GetInt("Money"), 0);
    EXPECT_EQ(e->time_scale(), 1);
    EXPECT_FALSE(shown("Capture_menu"));
    EXPECT_EQ(store().GetInt("Cage_open"), 0);
    EXPECT_EQ(text_of("Coin_text"), "0");
    EXPECT_EQ(text_of("Capture_coins_text"), "0");
}

TEST_F(ShopTest, AWatchedAdGivesOneMoreTryAndASkippedOneLeavesTheMenuAndTheFreeze) {
    open(1);
    // Starts at 1 so that the reset to 0 can be seen: a skipped ad must keep the 1, a watched one
    // must clear it.
    store().SetInt("Cage_open", 1);
    capture();
    tap("Button_View_ad_to_one_more_try");
    EXPECT_TRUE(shown(AdOverlay::kCanvasName));
    tap(AdOverlay::kSkipButtonName);
    EXPECT_TRUE(shown("Capture_menu"));
    EXPECT_EQ(e->time_scale(), 0);
    EXPECT_EQ(store().GetInt("Cage_open"), 1);

    run_seconds(*e, 1.1);  // the next video loads
    tap("Button_View_ad_to_one_more_try");
    // Counted in frames because the menu holds the time scale at 0 while the video plays.
    e->run_frames(static_cast<int>(kWholeVideo * 60));
    EXPECT_FALSE(shown("Capture_menu"));
    EXPECT_EQ(e->time_scale(), 1);
    EXPECT_EQ(store().GetInt("Cage_open"), 0);
}

TEST_F(ShopTest, RefusalsInTheCaptureMenuShowOnTheHubsHintLine) {
    struct Case {
        AdsMode ads;
        const char* button;
        const char* hint;
    };
    const Case cases[] = {
        {AdsMode::Ready, "Button_Buy_one_more_try", "Not enough money."},
        {AdsMode::NeverReady, "Button_View_ad_to_one_more_try", "Ads is not ready."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open(1, c.ads);
        // One coin below the price of 10. In the other case the money plays no part, as the
        // missing ad is the reason for refusal.
        store().SetInt("Money", 9);
        capture();
        tap(c.button);
        EXPECT_EQ(text_of("down_text"), c.hint);
        EXPECT_TRUE(shown("Capture_menu"));
        EXPECT_EQ(e->time_scale(), 0);
    }
}

// The purchased mode removes the ad from the start over button only; the reload after a death goes
// through Show_ads_and_reload_scene, which still shows one.
TEST_F(ShopTest, StartingOverWithTheAdFreeModeShowsNoAdButADeathStillDoes) {
    open(1);
    store().SetInt("No_ads", 1);
    capture();
    tap("Button_Start_over");
    EXPECT_FALSE(shown(AdOverlay::kCanvasName));
    EXPECT_TRUE(shown("Game_over_prefab"));

    // The first half ended the run, so the second needs a new engine, and with it the key set
    // again.
    open(1);
    store().SetInt("No_ads", 1);
    // Comparing load counts shows the order: no reload while the ad is up, exactly one after it
    // ends.
    const int loads = e->scene_loads();
    shop().Show_ads_and_reload_scene();
    e->tick(kFrame);
    EXPECT_TRUE(shown(AdOverlay::kCanvasName));
    EXPECT_EQ(e->scene_loads(), loads);
    e->run_frames(static_cast<int>(kWholeVideo * 60));
    EXPECT_EQ(e->scene_loads(), loads + 1);
    EXPECT_EQ(e->active_scene_index(), 1);
    EXPECT_EQ(e->time_scale(), 1);
}

TEST_F(ShopTest, StartingOverWithoutTheAdFreeModeEndsTheRunOnlyAfterAWatchedAd) {
    open(1);
    capture();
    tap("Button_Start_over");
    EXPECT_TRUE(shown(AdOverlay::kCanvasName));
    EXPECT_FALSE(shown("Game_over_prefab"));
    e->run_frames(static_cast<int>(kWholeVideo * 60));
    EXPECT_TRUE(shown("Game_over_prefab"));
    EXPECT_FALSE(shown("Capture_menu"));
    // open() stored 1 here, so 0 can only come from the reset at the end of the run.
    EXPECT_EQ(store().GetInt("Start_hint_in_house"), 0) << "the run was reset at once";
    EXPECT_EQ(e->time_scale(), 1);
}

// However the run ends from the capture menu, the menu gives way to the game-over panel, and a
// video that fails to play counts as none: the player is never left in the menu with no way on.
TEST_F(ShopTest, EveryWayOfStartingOverLeadsFromTheMenuToTheGameOverPanel) {
    struct Case {
        const char* name;
        AdsMode ads;
        int no_ads;
        double video;  // the longest the video runs before its result
    };
    const Case cases[] = {
        {"ad-free", AdsMode::Ready, 1, 0},
        {"no video ready", AdsMode::NeverReady, 0, 0},
        {"a watched video", AdsMode::Ready, 0, kWholeVideo},
        {"a video that fails", AdsMode::Fail, 0, kWholeVideo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(1, c.ads);
        store().SetInt("Money", 4);  // too few for one more try
        store().SetInt("No_ads", c.no_ads);
        capture();
        tap("Button_Start_over");
        EXPECT_TRUE(testing::run_until(
            *e, [&] { return shown("Game_over_prefab"); }, c.video + 0.1));
        EXPECT_FALSE(shown("Capture_menu"));
        EXPECT_EQ(e->time_scale(), 1);
        run_seconds(*e, 5.1);
        EXPECT_EQ(e->active_scene_index(), 0);
    }
}

TEST_F(ShopTest, AVideoThatFailsForOneMoreTrySaysSoAndTheMenuStays) {
    open(1, AdsMode::Fail);
    store().SetInt("Money", 4);
    capture();
    tap("Button_View_ad_to_one_more_try");
    e->run_frames(static_cast<int>(kWholeVideo * 60));
    EXPECT_EQ(text_of("down_text"), "Ads is not ready.");
    EXPECT_TRUE(shown("Capture_menu"));
    EXPECT_EQ(e->time_scale(), 0);
}

// The menu covers the game: the hub's controls and the pause button are gone while it is up,
// also when control is not blocked (a capture restored at start), and come back after it.
TEST_F(ShopTest, TheCaptureMenuTakesTheHubsControlsAndThePauseButtonWhileItIsUp) {
    open(1);
    store().SetInt("Money", 10);
    PLAYER& hub = *e->scene().find_with_tag("Player")->get<PLAYER>();
    ASSERT_FALSE(hub.all_UI_objets_AR.empty());
    auto controls_shown = [&] {
        int n = 0;
        for (GameObject* o : hub.all_UI_objets_AR) n += o->active_in_hierarchy() ? 1 : 0;
        return n;
    };
    const int all = controls_shown();
    ASSERT_GT(all, 0);
    ASSERT_NE(shown_button("BUTTON_Pause"), nullptr);
    capture();
    EXPECT_EQ(controls_shown(), 0);
    EXPECT_EQ(shown_button("BUTTON_Pause"), nullptr);
    // Control handed back behind the menu (the end of the capture's look) brings nothing back.
    hub.Unblock_all_control();
    e->tick(kFrame);
    EXPECT_EQ(controls_shown(), 0);
    tap("Button_Buy_one_more_try");
    EXPECT_EQ(controls_shown(), all);
    EXPECT_NE(shown_button("BUTTON_Pause"), nullptr);
}

// With no ad to wait for, the reload must happen within a single frame, or the player would be
// stuck after a death.
TEST_F(ShopTest, ADeathWithoutAReadyAdReloadsAtOnce) {
    open(1, AdsMode::NeverReady);
    const int loads = e->scene_loads();
    shop().Show_ads_and_reload_scene();
    e->tick(kFrame);
    EXPECT_EQ(e->scene_loads(), loads + 1);
}

// ---- layout ----

bool overlap(const Rect& a, const Rect& b) {
    // Rectangles must cross on both axes, with half a unit of slack for rounding and touching
    // edges. With a ending at 10, b starting at 9.6 does not count (9.6 < 9.5 is false), but b
    // starting at 9.4 does.
    return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}

// Every pair of texts shown on the shop's canvas.
std::vector<std::string> overlapping_texts(Engine& e) {
    std::vector<GameObject*> texts;
    // Empty texts are left out because their rectangles draw nothing, and other canvases because
    // they may lie under this one.
    for (GameObject* o : e.ui().drawing_order(e.scene()))
        if (o->get<Text>() && !o->get<Text>()->text.empty() && o->active_in_hierarchy() &&
            Ui::root_canvas(*o)->object().name == "Canvas_ADS_and_IAP")
            texts.push_back(o);
    std::vector<std::string> out;
    // Starting j after i visits each pair once and keeps a text from being compared with itself.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(e.ui().rect_of(*texts[i]), e.ui().rect_of(*texts[j])))
                out.push_back(texts[i]->name + " / " + texts[j]->name);
    return out;
}

TEST_F(ShopTest, NoTwoTextsOverlapInEitherLanguageOnPhoneShapes) {
    const Vec2 screens[] = {{2400, 1080}, {1080, 2400}, {1280, 720}};
    for (const Vec2 screen : screens) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)) + " language " +
                         std::to_string(language));
            open(1, AdsMode::Ready, screen);
            Translator::SelectLanguage(*e, language);
            capture();
            EXPECT_EQ(overlapping_texts(*e), std::vector<std::string>{}) << "capture menu";
            // Only one panel may be on while measuring, or texts of the menu and the shop would be
            // reported against each other.
            shop().capture_menu->SetActive(false);
            shop().shop_prefab->SetActive(true);
            e->tick(kFrame);
            EXPECT_EQ(overlapping_texts(*e), std::vector<std::string>{}) << "shop";
            tap("Button_Show_description_" + std::to_string(ADS_and_IAP::kElectroneutralizer));
            // The window covers the grid; only its own texts must keep apart.
            shop().shop_prefab->SetActive(false);
            shop().shop_prefab->SetActive(true);
            shop().Button_Show_description(ADS_and_IAP::kElectroneutralizer);
            // Pairs naming a product button of the grid or a coin counter are dropped, since the
            // window lies over them; whatever remains is a real collision.
            std::vector<std::string> in_window;
            for (const std::string& pair : overlapping_texts(*e))
                if (pair.find("Button_Show_description") == std::string::npos &&
                    pair.find("Shop_coins") == std::string::npos)
                    in_window.push_back(pair);
            EXPECT_EQ(in_window, std::vector<std::string>{}) << "description window";
        }
    }
}

TEST_F(ShopTest, TheShopsHintLineIsDrawnOverTheCaptureMenu) {
    open(1);
    capture();
    shop().Show_shop_down_text(ADS_and_IAP::kNotEnoughMoneyText, 3);
    const auto shown_order = e->ui().drawing_order(e->scene());
    // Later in the drawing order means on top. An object that is not drawn keeps -1, which fails
    // the checks below for the menu and the hint alike.
    int hint = -1, menu = -1;
    for (size_t i = 0; i < shown_order.size(); ++i) {
        if (shown_order[i]->name == "Shop_down_text_prefab") hint = static_cast<int>(i);
        if (shown_order[i]->name == "Capture_menu") menu = static_cast<int>(i);
    }
    ASSERT_GE(menu, 0);
    EXPECT_GT(hint, menu);
    // And the hub's hint line, on a canvas below, sits in the strip the menu leaves clear.
    shop().Button_Buy_one_more_try();
    GameObject* hub_line = e->scene().find_any("down_text_prefab");
    ASSERT_NE(hub_line, nullptr);
    EXPECT_FALSE(overlap(e->ui().rect_of(*hub_line), e->ui().rect_of(*shop().capture_menu)));
}

}  // namespace
}  // namespace hh
