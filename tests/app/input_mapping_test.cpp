#include <gtest/gtest.h>

#include <SDL.h>

#include "app/input_mapping.h"
#include "engine/input/input.h"
#include "support/test_engine.h"

namespace hh {
namespace {

TEST(WindowGeometry, SdlTopLeftPointsBecomeBottomLeftPixels) {
    struct Case {
        const char* what;
        WindowGeometry g;
        Vec2 point, pixels;
    } cases[] = {
        {"top-left corner", {{800, 600}, {800, 600}}, {0, 0}, {0, 600}},
        {"bottom-right corner", {{800, 600}, {800, 600}}, {800, 600}, {800, 0}},
        {"a point", {{800, 600}, {800, 600}}, {100, 150}, {100, 450}},
        {"twice as dense", {{800, 600}, {1600, 1200}}, {100, 150}, {200, 900}},
    };
    for (const auto& c : cases) {
        const Vec2 p = c.g.from_window_point(c.point.x, c.point.y);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.pixels.y) << c.what;
    }
    const WindowGeometry g{{800, 600}, {1600, 1200}};
    // SDL gives touches as fractions of the window from its top left, so x is 0.25 * 1600 = 400
    // and y is (1 - 0.25) * 1200 = 900.
    const Vec2 t = g.from_touch(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.x, 400);
    EXPECT_FLOAT_EQ(t.y, 900);
}

struct PlatformInputTest : ::testing::Test {
    std::unique_ptr<Engine> e = testing::engine_with_scene([](Scene&) {});
    PlatformInput in{e->input()};
    // The window is as dense as its points here, so in the tests below only the flip changes a
    // coordinate.
    void SetUp() override { in.set_geometry({{800, 600}, {800, 600}}); }
    const Touch* touch(int id) { return e->input().touch_by_id(id); }

    // Motion and button events live in different members of SDL's event union, so the type decides
    // which one is filled in. The last argument names the source device; SDL_TOUCH_MOUSEID marks a
    // mouse event that SDL made from a touch.
    SDL_Event mouse_event(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.which = which;
        } else {
            ev.button.x = x;
            ev.button.y = y;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.which = which;
        }
        return ev;
    }
};

TEST_F(PlatformInputTest, TheLeftMouseButtonIsTheFirstFingerAndDraggingUpIsPositive) {
    in.handle(mouse_event(SDL_MOUSEBUTTONDOWN, 100, 500));
    e->tick(testing::kFrame);
    ASSERT_NE(touch(0), nullptr);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(touch(0)->position, (Vec2{100, 100}));
    EXPECT_TRUE(e->input().GetMouseButtonDown(0));

    in.handle(mouse_event(SDL_MOUSEMOTION, 130, 460));  // right and up on the screen
    e->tick(testing::kFrame);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Moved);
    // Window y went from 500 to 460, which is 100 to 140 counted from the bottom, so an upward
    // drag gives a positive 40.
    EXPECT_EQ(touch(0)->delta, (Vec2{30, 40}));
    EXPECT_EQ(e->input().mouse_delta(), (Vec2{30, 40}));

    in.handle(mouse_event(SDL_MOUSEBUTTONUP, 130, 460));
    e->tick(testing::kFrame);
    EXPECT_EQ(touch(0)->phase, TouchPhase::Ended);
    // An ended touch is still listed for the one frame that reports it, and is gone after the next
    // tick.
    e->tick(testing::kFrame);
    EXPECT_EQ(e->input().touch_count(), 0);

    // Moving the mouse with no button down is no finger.
    in.handle(mouse_event(SDL_MOUSEMOTION, 10, 10));
    e->tick(testing::kFrame);
    EXPECT_EQ(e->input().touch_count(), 0);
}

TEST_F(PlatformInputTest, FingersGetTheLowestFreeIdsAndTheMouseCopyOfATouchIsIgnored) {
    in.finger_down(1001, {10, 10});
    in.finger_down(1002, {20, 20});
    // This click is SDL's copy of a touch. Counting it would make three touches out of two
    // fingers.
    in.handle(mouse_event(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    e->tick(testing::kFrame);
    EXPECT_EQ(in.touch_id(1001), 0);
    EXPECT_EQ(in.touch_id(1002), 1);
    EXPECT_EQ(e->input().touch_count(), 2);

    // The id is free as soon as the finger lifts, without waiting for a tick, so the mouse can
    // take 0 while the second finger keeps 1.
    in.finger_up(1001);
    in.handle(mouse_event(SDL_MOUSEBUTTONDOWN, 400, 300));
    EXPECT_EQ(in.touch_id(PlatformInput::kMouseFinger), 0) << "the freed first id";
    in.finger_move(1002, {25, 30});
    e->tick(testing::kFrame);
    EXPECT_EQ(touch(1)->delta, (Vec2{5, 10}));

    // Losing the window's focus lifts every finger.
    in.release_all();
    e->tick(testing::kFrame);
    // The lifted touches stay listed for this frame so the game can see them end, though their
    // fingers no longer have an id.
    for (const Touch& t : e->input().touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch_id(1002), -1);
}

TEST_F(PlatformInputTest, TouchEventsArriveInPixels) {
    SDL_Event ev{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.fingerId = 7;
    ev.tfinger.x = 0.5f;
    ev.tfinger.y = 0.25f;
    EXPECT_TRUE(in.handle(ev));
    e->tick(testing::kFrame);
    ASSERT_NE(touch(0), nullptr);
    // 0.5 * 800 = 400 across and (1 - 0.25) * 600 = 450 up.
    EXPECT_EQ(touch(0)->position, (Vec2{400, 450}));
}

TEST(KeyMapping, PhysicalKeysReachTheEngine) {
    // Scancodes stand for a key's place on the keyboard, not its letter, so movement keys stay put
    // on other layouts. The back key acts as Escape, and a key the engine has no use for gives an
    // empty optional.
    struct Case {
        int scancode;
        std::optional<Key> key;
    } cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_F5, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformInput::key_for_scancode(c.scancode), c.key) << c.scancode;
    // SDL numbers the buttons left, middle, right, while the engine puts right before middle, so
    // the last two trade places.
    EXPECT_EQ(PlatformInput::engine_mouse_button(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(PlatformInput::engine_mouse_button(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(PlatformInput::engine_mouse_button(SDL_BUTTON_MIDDLE), 2);
}

TEST_F(PlatformInputTest, AHeldKeyIsPressedOnceWhateverItsRepeats) {
    in.key(SDL_SCANCODE_W, true, false);
    e->tick(testing::kFrame);
    EXPECT_TRUE(e->input().GetKeyDown(Key::W));
    // The last argument marks the system's auto-repeat. It must not count as a new press, though
    // the key still reads as held.
    in.key(SDL_SCANCODE_W, true, true);
    e->tick(testing::kFrame);
    EXPECT_FALSE(e->input().GetKeyDown(Key::W));
    EXPECT_TRUE(e->input().GetKey(Key::W));
    in.key(SDL_SCANCODE_W, false, false);
    e->tick(testing::kFrame);
    EXPECT_TRUE(e->input().GetKeyUp(Key::W));
    EXPECT_FALSE(e->input().GetKey(Key::W));
}

}  // namespace
}  // namespace hh
