#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

namespace fs = std::filesystem;
using testing::kFrame;
using testing::quiet_config;

// The device's language for one test; the machine running it decides nothing.
class SystemLanguage {
  public:
    explicit SystemLanguage(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // Copied into a string because the pointer from getenv may not outlive a change to the
            // environment. nullopt marks a variable that was not set, which the destructor unsets
            // again instead of leaving it empty.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            // LC_ALL and LC_MESSAGES outrank LANG, so they must go for the value set below to
            // count.
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    ~SystemLanguage() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // A copy would put the old environment back a second time, at the wrong moment.
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct Language {
    const char* lang;
    const char* cannot_save_start;
    const char* damaged_start;
};
const Language kLanguages[] = {
    {"en_US.UTF-8", "Progress cannot be saved", "The saved game was damaged"},
    {"ru_RU.UTF-8", "Прогресс не удаётся сохранить", "Сохранение было повреждено"},
};

// The start menu on a store in a real directory of its own.
struct StoreNoticeTest : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Engine> e;

    void SetUp() override {
        // The process id and a random number keep runs at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("hh_store_notice_" + std::to_string(getpid()) + "_" +
                                           std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The engine goes first, so that nothing is using the store's files when they are removed.
        // The calls below report errors through ec, so clean-up does not throw.
        e.reset();
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    void open_menu(const std::string& store_path) {
        EngineConfig config = quiet_config();
        config.store_path = store_path;
        e = std::make_unique<Engine>(config);
        register_game_scenes(*e);
        e->load_scene_now(0);
        // One frame runs the menu's start, after which a notice about the store is expected to be
        // visible.
        e->tick(kFrame);
    }
    // Empty when the line is missing or hidden as well as when it has no text: in all these cases
    // the player sees nothing.
    std::string down_text() {
        GameObject* line = e->scene().find_any("Shop_down_text");
        return line && line->active_in_hierarchy() ? line->get<Text>()->text : "";
    }
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    bool down_text_starts(const char* start) { return down_text().rfind(start, 0) == 0; }
    void tap(const std::string& name) {
        Button* b = e->ui().find_button(e->scene(), name);
        ASSERT_NE(b, nullptr) << name;
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    // The menu opened again in the same run: a notice once given is not repeated.
    void reopen_menu() {
        testing::run_seconds(*e, 7);
        e->load_scene_now(0);
        // One frame is enough for the first notice; the second gives a repeated one a further
        // chance to appear.
        e->run_frames(2);
    }
};

// A directory nobody may write into. Permissions do not stop root, so then a directory of the
// process file system stands in: no one can create a file there.
std::string read_only_store_path(const fs::path& dir) {
    const fs::path locked = dir / "locked";
    // Called once for each language on the same directory; it is no error that the directory
    // already exists.
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // access() asks the system and does not just read the mode bits, so for root it answers that
    // writing is still possible.
    if (access(locked.c_str(), W_OK) != 0) return (locked / "store.db").string();
    return "/proc/self/hollowhouse/store.db";
}

TEST_F(StoreNoticeTest, AReadOnlyDirectoryIsToldOncePerRunInThePlayersLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        SystemLanguage system(language.lang);
        open_menu(read_only_store_path(dir));
        // Stops here if the store can be written after all, since no notice would then be due.
        ASSERT_TRUE(e->store().cannot_write());
        EXPECT_TRUE(down_text_starts(language.cannot_save_start)) << down_text();
        reopen_menu();
        EXPECT_EQ(down_text(), "");
    }
}

TEST_F(StoreNoticeTest, AGarbageFileIsMovedAsideAndToldOnce) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.lang);
        SystemLanguage system(language.lang);
        // A directory for each language, so the file moved aside in the first round stays out of
        // the second.
        const fs::path path = dir / language.lang / "store.db";
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the words are on disk before
        // the engine opens the file.
        std::ofstream(path) << "not a saved game at all, just some words in a file\n";
        open_menu(path.string());
        ASSERT_NE(e->store().moved_aside_to(), "");
        EXPECT_TRUE(down_text_starts(language.damaged_start)) << down_text();
        EXPECT_EQ(e->store().GetInt("Money"), 15) << "a first launch";
        reopen_menu();
        EXPECT_EQ(down_text(), "");
    }
}

// A saved game whose header was scribbled over cannot be read again: it is damage, told as such,
// and the fresh store in its place saves again.
TEST_F(StoreNoticeTest, AStoreWithAScribbledHeaderIsToldAsDamage) {
    SystemLanguage system("en_US.UTF-8");
    const std::string path = (dir / "store.db").string();
    open_menu(path);
    e->store().SetInt("Money", 80);
    ASSERT_TRUE(e->store().Save());
    e.reset();
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        file << "\x9c\x1f\xe3\x07\x55\xa0\x3b\xd2\x71\x0e\xc8\x4a\xf6\x19\x8d\x62";
    }
    open_menu(path);
    ASSERT_NE(e->store().moved_aside_to(), "");
    EXPECT_FALSE(e->store().cannot_write());
    EXPECT_TRUE(down_text_starts("The saved game was damaged")) << down_text();
    EXPECT_EQ(e->store().GetInt("Money"), 15) << "a first launch";
}

TEST_F(StoreNoticeTest, ASaveThatFailsInTheMenuIsToldAtOnce) {
    SystemLanguage system("en_US.UTF-8");
    const std::string path = (dir / "store.db").string();
    open_menu(path);
    EXPECT_EQ(down_text(), "");
    // A directory where the journal must go makes every write fail, even for root.
    fs::create_directory(path + "-journal");
    tap("Button_Options");
    tap("LanguageChange_1");  // saves
    e->tick(kFrame);
    // Russian although the system is English: the tap has already switched the language by the
    // time its failed save is told.
    EXPECT_TRUE(down_text_starts(kLanguages[1].cannot_save_start)) << down_text();
}

}  // namespace
}  // namespace hh
