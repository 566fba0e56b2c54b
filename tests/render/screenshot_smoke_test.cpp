// The game drawn for real: the executable renders scenes off screen under a virtual X server
// and the pictures are checked for what a player must see.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/font.h"
#include "engine/ui/ui.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

#ifndef HH_GAME_EXECUTABLE
#error "HH_GAME_EXECUTABLE must name the game's executable"
#endif

namespace hh {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Shot {
    int code = -1;
    std::string output;
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    Vec3 at(int x, int y_from_bottom) const {
        const size_t i = (static_cast<size_t>(height - 1 - y_from_bottom) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    static float luminance(Vec3 c) { return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z; }
};

// Every scene opens behind the shop's loading cover for 3 s.
constexpr int kPastLoadingCover = 190;

bool have(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the game for a screenshot of SCENE; SKIP is set when nothing can draw.
Shot take(int scene, int frames, int server, std::string& skip) {
    Shot s;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hh_shot_" + std::to_string(scene) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "shot.png").string(), log = (dir / "out.txt").string();
    std::ostringstream game;
    game << "env -u LC_ALL -u LC_MESSAGES -u LANG " << HH_GAME_EXECUTABLE << " --screenshot " << png
         << " --frames " << frames << " --scene " << scene << " --data-dir "
         << (dir / "data").string() << " --seed 7 --window " << kWidth << "x" << kHeight;
    // A virtual X server where there is one to start; else the display there is, or SDL's
    // own off-screen drawing.
    const std::string command = have("xvfb-run")
                                    ? "xvfb-run -a -n " + std::to_string(server) +
                                          " -s '-screen 0 1920x1080x24 -nolisten tcp' " + game.str()
                                    : game.str();
    const int status = std::system((command + " >" + log + " 2>&1").c_str());
    s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    s.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (s.output.find("Xvfb failed to start") != std::string::npos || s.code == 3) {
        skip = "no X server could be started and nothing else draws off screen: " + s.output;
        return s;
    }
    int channels = 0;
    if (unsigned char* data = stbi_load(png.c_str(), &s.width, &s.height, &channels, 3)) {
        s.rgb.assign(data, data + static_cast<size_t>(s.width) * s.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(dir);
    return s;
}

// A scene laid out as the game lays it out, for where its interface lies.
std::unique_ptr<Engine> scene_model(int scene) {
    auto e = std::make_unique<Engine>(testing::quiet_config(7));
    e->ui().screen_size = {kWidth, kHeight};
    register_game_scenes(*e);
    e->load_scene_now(scene);
    e->run_frames(kPastLoadingCover);
    return e;
}

// The rectangles where the interface draws something.
std::vector<Rect> interface_rects(Engine& e) {
    std::vector<Rect> out;
    for (GameObject* o : e.ui().drawing_order(e.scene())) {
        const Image* img = o->get<Image>();
        const Text* t = o->get<Text>();
        if ((img && img->enabled && img->color.a > 0.02f) || (t && !t->text.empty()))
            out.push_back(e.ui().rect_of(*o));
    }
    return out;
}

struct RegionStats {
    float mean = 0, bright_share = 0, spread = 0;
};

RegionStats region(const Shot& s, const Rect& r, float bright) {
    RegionStats st;
    float lo = 255, hi = 0, sum = 0;
    int n = 0, lit = 0;
    for (int y = std::max(0, static_cast<int>(r.y0));
         y < std::min(s.height, static_cast<int>(r.y1)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x0));
             x < std::min(s.width, static_cast<int>(r.x1)); ++x) {
            const float l = Shot::luminance(s.at(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            sum += l;
            ++n;
            if (l > bright) ++lit;
        }
    if (n == 0) return st;
    st.mean = sum / static_cast<float>(n);
    st.bright_share = static_cast<float>(lit) / static_cast<float>(n);
    st.spread = hi - lo;
    return st;
}

TEST(ScreenshotSmoke, TheStartMenuShowsItsTitleAndButtonLabels) {
    std::string skip;
    const Shot s = take(0, kPastLoadingCover, 140, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(s.code, 0) << s.output;
    ASSERT_EQ(s.width, kWidth) << s.output;
    ASSERT_EQ(s.height, kHeight);

    auto e = scene_model(0);
    FontAtlas font;
    ASSERT_TRUE(font.load_default());
    for (const char* name : {"Title", "Button_New_Game_text", "Button_Continue_text",
                             "Button_Exit_text", "Button_TikTok_text"}) {
        GameObject* o = e->scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const Text* t = o->get<Text>();
        ASSERT_NE(t, nullptr) << name;
        ASSERT_FALSE(t->text.empty()) << name;
        const Rect box = e->ui().rect_of(*o);
        const float scale =
            e->scene().find("Canvas_Start_menu")->get<Canvas>()->scale_for({kWidth, kHeight});
        const Rect ink = layout_text(font, t->text, box, t->font_size * scale, t->align).bounds;
        // Light letters on a dark ground: some of the ink box lit, most of it not.
        const RegionStats st = region(s, ink, 150);
        EXPECT_GT(st.bright_share, 0.04f) << name << " \"" << t->text << "\" is not drawn";
        EXPECT_LT(st.bright_share, 0.8f) << name << " is a blot, not letters";
        EXPECT_GT(st.spread, 120) << name;
    }
    // The background between the buttons and the edge is the menu's own dark colour.
    const RegionStats corner = region(s, {20, 200, 200, 400}, 60);
    EXPECT_LT(corner.mean, 40);
    // The buttons are the warm red of the menu, not the background.
    const Rect button = e->ui().rect_of(*e->scene().find("Button_Options"));
    const Vec3 c = s.at(static_cast<int>(button.x0 + 12), static_cast<int>(button.center().y));
    EXPECT_GT(c.x, c.z + 20) << "button colour " << c.x << "," << c.y << "," << c.z;
}

TEST(ScreenshotSmoke, TheHouseIsALitRoomSeenThroughTheFog) {
    std::string skip;
    const Shot s = take(1, kPastLoadingCover, 160, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_EQ(s.code, 0) << s.output;
    ASSERT_EQ(s.width, kWidth) << s.output;

    // Only the world: the joystick and the buttons over it are bright whatever the lamps do.
    auto e = scene_model(1);
    const auto covered = interface_rects(*e);
    float lo = 255, hi = 0, sum = 0, lit_r = 0, lit_b = 0;
    int n = 0, lit = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
            if (std::any_of(covered.begin(), covered.end(),
                            [&](const Rect& r) { return r.contains(p); }))
                continue;
            const Vec3 c = s.at(x, y);
            const float l = Shot::luminance(c);
            lo = std::min(lo, l);
            hi = std::max(hi, l);
            sum += l;
            ++n;
            if (l > 45) {
                ++lit;
                lit_r += c.x;
                lit_b += c.z;
            }
        }
    ASSERT_GT(n, s.width * s.height / 2);
    EXPECT_GT(hi - lo, 60) << "a flat picture: nothing was drawn";
    EXPECT_GT(static_cast<float>(lit) / static_cast<float>(n), 0.03f) << "no lamp lights the room";
    EXPECT_GT(lit_r, lit_b) << "the lamps' light is warm";
    EXPECT_LT(sum / static_cast<float>(n), 120) << "too bright for the house";
}

}  // namespace
}  // namespace hh
