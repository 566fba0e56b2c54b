#include <gtest/gtest.h>

#include <functional>

#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

#include "support/test_engine.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::kFrame;

GameObject& placed(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size) {
    GameObject& o = s.create(name, &parent);
    o.add<RectTransform>().place(anchor, size);
    return o;
}

// The counters are declared ahead of the engine, so they exist before the builder captures them
// and outlive the callbacks that write to them.
struct UiTest : ::testing::Test {
    int below = 0, above = 0;
    std::unique_ptr<Engine> e = engine_with_scene([this](Scene& s) {
        GameObject& c = s.create("Canvas");
        c.add<Canvas>();
        GameObject& low = placed(s, "Button_Below", c, {0.5f, 0.5f}, {400, 400});
        low.add<Image>();
        low.add<Button>().on_click = [this] { ++below; };
        // Drawn later, so on top; only its centre overlaps.
        GameObject& high = placed(s, "Button_Above", c, {0.5f, 0.5f}, {100, 100});
        high.add<Image>();
        high.add<Button>().on_click = [this] { ++above; };
    });

    // Press and release get a tick apiece, so the click has been delivered by the time this
    // returns and finger 0 is free for the next tap.
    void tap(Vec2 p) {
        e->input().touch_down(0, p);
        e->tick(kFrame);
        e->input().touch_up(0);
        e->tick(kFrame);
    }
};

TEST_F(UiTest, ATapHitsTheTopmostActiveElement) {
    const Vec2 centre{640, 360};
    tap(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // At a scale of two thirds the small button reaches about 33 pixels from the centre and the
    // big one about 133, so 80 falls between their edges.
    tap(centre + Vec2{80, 0});  // outside the small one, inside the big one
    EXPECT_EQ(below, 1);

    e->scene().find("Button_Above")->SetActive(false);
    tap(centre);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(e->ui().find_button(e->scene(), "Button_Above"), nullptr);
}

TEST_F(UiTest, LiftingTheFingerElsewhereOrOnADisabledButtonDoesNotClick) {
    // The finger goes down on the top button and moves to a point outside both, so neither may
    // count the release.
    e->input().touch_down(0, {640, 360});
    e->tick(kFrame);
    e->input().touch_move(0, {10, 10});
    e->tick(kFrame);
    e->input().touch_up(0);
    e->tick(kFrame);
    EXPECT_EQ(above + below, 0);

    e->scene().find("Button_Above")->get<Button>()->interactable = false;
    tap({640, 360});
    EXPECT_EQ(above + below, 0);  // the disabled button still takes the tap
}

// A finger that came down on an element is the interface's until it lifts, so what lies behind
// on the screen (a panel in the world) leaves it alone; one on bare screen is nobody's.
TEST_F(UiTest, AFingerOnAnElementIsTheInterfacesUntilItLifts) {
    struct Case {
        const char* name;
        Vec2 at;
        bool owned;
    };
    const Case cases[] = {{"on a button", {640, 360}, true}, {"on bare screen", {10, 10}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->input().touch_down(3, c.at);
        e->tick(kFrame);
        EXPECT_EQ(e->ui().owns_touch(3), c.owned);
        e->input().touch_move(3, c.at + Vec2{5, 5});
        e->tick(kFrame);
        EXPECT_EQ(e->ui().owns_touch(3), c.owned);
        e->input().touch_up(3);
        e->tick(kFrame);
        EXPECT_FALSE(e->ui().owns_touch(3));
    }
}

TEST_F(UiTest, LayoutScalesWithTheScreen) {
    const Rect r = e->ui().rect_of(*e->scene().find("Button_Below"));
    // 1280x720 against a 1920x1080 reference: two thirds.
    EXPECT_NEAR(r.width(), 400.0f * 2 / 3, 0.01f);
    EXPECT_NEAR(r.center().x, 640.0f, 0.01f);
    // No tick follows the change, so rect_of has to work from the new size at once; half of the
    // 1280 height gives 640.
    e->ui().screen_size = {720, 1280};  // a phone held upright
    const Rect p = e->ui().rect_of(*e->scene().find("Button_Below"));
    EXPECT_NEAR(p.center().y, 640.0f, 0.01f);
    EXPECT_GT(p.width(), 0.0f);
}

// The drawing order is kept between hit tests; every change that reorders what is drawn must
// show in the next one. A Ui made afresh works the order out from nothing, as the reference.
TEST_F(UiTest, TheKeptDrawingOrderFollowsEveryChangeOfTheInterface) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}},
        {"a button switched off", [](Scene& s) { s.find("Button_Above")->SetActive(false); }},
        {"and on", [](Scene& s) { s.find_any("Button_Above")->SetActive(true); }},
        {"a button moved under the other",
         [](Scene& s) { s.find("Button_Above")->set_parent(s.find("Button_Below")); }},
        {"a second canvas drawn first",
         [](Scene& s) {
             GameObject& c = s.create("Overlay");
             c.add<Canvas>().sort_order = -1;
             placed(s, "Button_Overlay", c, {0.5f, 0.5f}, {800, 800}).add<Button>();
         }},
        {"its sort order raised over the first",
         [](Scene& s) { s.find("Overlay")->get<Canvas>()->sort_order = 5; }},
        {"the first canvas put under it",
         [](Scene& s) { s.find("Canvas")->set_parent(s.find("Overlay")); }},
        {"the overlay destroyed", [](Scene& s) { s.destroy(*s.find("Overlay")); }},
    };
    const Vec2 centre{640, 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)e->ui().hit(e->scene(), centre);  // the order is kept from here
        c.change(e->scene());
        Ui fresh;
        fresh.screen_size = e->ui().screen_size;
        EXPECT_EQ(e->ui().drawing_order(e->scene()), fresh.drawing_order(e->scene()));
        EXPECT_EQ(e->ui().hit(e->scene(), centre), fresh.hit(e->scene(), centre));
        e->tick(kFrame);
    }
}

TEST(Input, TouchPhasesAndDeltasAcrossFrames) {
    Input in;
    in.touch_down(3, {10, 10});
    in.begin_frame();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    in.touch_move(3, {15, 30});  // dragged up: positive y
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    // The delta is the new position less the one of the frame before: (15, 30) - (10, 10).
    EXPECT_EQ(in.touches()[0].delta, (Vec2{5, 20}));
    in.touch_up(3);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, so its end can be seen, and is dropped by the
    // next.
    in.begin_frame();
    EXPECT_EQ(in.touch_count(), 0);

    // A tap shorter than a frame still begins, then ends.
    in.touch_down(4, {1, 1});
    in.touch_up(4);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    in.begin_frame();
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST(Input, AKeyTapIsDownForOneFrame) {
    Input in;
    in.key_tap(Key::Escape);
    in.begin_frame();
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    in.begin_frame();
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_EQ(key_from_name("Escape"), Key::Escape);
    EXPECT_FALSE(key_from_name("Nope").has_value());
}

TEST(Device, SystemLanguageFromTheEnvironment) {
    struct Case {
        const char *lc_all, *lc_messages, *lang;
        int expected;
    };
    // The first non-empty value decides, in the order LC_ALL, LC_MESSAGES, LANG. Russian gives 1,
    // while English, "C" and nothing set at all give 0.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 1}, {nullptr, nullptr, "en_US.UTF-8", 0},
        {"en_GB.UTF-8", nullptr, "ru_RU", 0},  // LC_ALL decides first
        {"", "ru_UA.UTF-8", "en_US", 1},       // an empty value does not count
        {nullptr, nullptr, nullptr, 0},       {nullptr, nullptr, "C", 0},
        {nullptr, "ru", nullptr, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Device::language_from_environment(c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace hh
