// A game ended by SIGTERM, SIGINT or SIGHUP saves as one whose window was closed: the real
// executable, driven through a pipe, is signalled mid-play and its store is read back from disk.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "support/test_engine.h"

#ifndef HH_GAME_EXECUTABLE
#error "HH_GAME_EXECUTABLE must name the game's executable"
#endif

namespace hh {
namespace {

struct Child {
    pid_t pid = -1;
    int to_child = -1, from_child = -1;
};

// HANG_UP is how the game inherits SIGHUP: SIG_DFL as from a terminal, SIG_IGN as under nohup.
Child start_game(const std::string& data_dir, void (*hang_up)(int) = SIG_DFL) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        signal(SIGHUP, hang_up);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        execl(HH_GAME_EXECUTABLE, HH_GAME_EXECUTABLE, "--headless", "--scene", "1", "--data-dir",
              data_dir.c_str(), "--seed", "5", "--script", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    c.to_child = in[1];
    c.from_child = out[0];
    return c;
}

void send(const Child& c, const std::string& commands) {
    ASSERT_EQ(write(c.to_child, commands.data(), commands.size()),
              static_cast<ssize_t>(commands.size()));
}

constexpr int kPatienceMs = 20000;  // a sanitised build on a loaded machine is slow

// Reads the child's output until WORD shows up, or until the pipe closes when WORD is empty.
// False when neither happens in time.
bool read_until(const Child& c, const std::string& word) {
    std::string seen;
    char buffer[4096];
    while (word.empty() || seen.find(word) == std::string::npos) {
        pollfd p{c.from_child, POLLIN, 0};
        if (poll(&p, 1, kPatienceMs) <= 0) return false;
        const ssize_t n = read(c.from_child, buffer, sizeof buffer);
        if (n <= 0) return word.empty();
        seen.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

struct Stopped {
    bool ended = false;
    int status = 0;
};

// Waits for the game to end by itself, killing it when it does not.
Stopped wait_for_end(const Child& c) {
    Stopped s;
    s.ended = read_until(c, "");
    if (!s.ended) kill(c.pid, SIGKILL);
    waitpid(c.pid, &s.status, 0);
    close(c.to_child);
    close(c.from_child);
    return s;
}

std::filesystem::path fresh_dir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hh_quit_signal_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

void expect_saved_in_the_cellar(const std::filesystem::path& dir) {
    Engine reader(testing::quiet_config());
    SaveStore stored((dir / "store.db").string(), reader.log());
    EXPECT_NEAR(stored.GetFloat("Player_pos_X"), -11, 0.1);
    EXPECT_NEAR(stored.GetFloat("Player_pos_Z"), -10, 0.1);
    EXPECT_EQ(stored.GetInt("last_loaded_level"), 1);
}

constexpr const char* kWalkToTheCellar =
    "frames 2\nteleport -11 -1.2 -10\nframes 2\nlist buttons\n";

TEST(QuitSignal, SigtermSigintAndSighupWhilePlayingSaveThePosition) {
    const std::pair<int, const char*> signals[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [signal_number, name] : signals) {
        SCOPED_TRACE(name);
        const auto dir = fresh_dir(name);
        Child c = start_game(dir.string());
        ASSERT_GT(c.pid, 0);
        // The script stays open: the game is still playing when the signal comes.
        send(c, kWalkToTheCellar);
        ASSERT_TRUE(read_until(c, "BUTTON_Pause"));
        kill(c.pid, signal_number);
        const Stopped s = wait_for_end(c);
        EXPECT_TRUE(s.ended) << "the game did not end on the signal";
        ASSERT_TRUE(WIFEXITED(s.status));
        EXPECT_EQ(WEXITSTATUS(s.status), 0);
        expect_saved_in_the_cellar(dir);
        std::filesystem::remove_all(dir);
    }
}

TEST(QuitSignal, AHangUpIgnoredByTheLauncherLeavesTheGamePlaying) {
    const auto dir = fresh_dir("nohup");
    Child c = start_game(dir.string(), SIG_IGN);
    ASSERT_GT(c.pid, 0);
    send(c, kWalkToTheCellar);
    ASSERT_TRUE(read_until(c, "BUTTON_Pause"));
    kill(c.pid, SIGHUP);
    send(c, "frames 2\nprint key game_was_started\n");
    EXPECT_TRUE(read_until(c, "game_was_started = "));
    kill(c.pid, SIGTERM);
    const Stopped s = wait_for_end(c);
    ASSERT_TRUE(WIFEXITED(s.status));
    EXPECT_EQ(WEXITSTATUS(s.status), 0);
    expect_saved_in_the_cellar(dir);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hh
