#include "story_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/driver.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/save/save_store.h"
#include "game/core/scene_ids.h"
#include "scenes/scenes.h"
#include "story_bot.h"
#include "story_invariants.h"

namespace hh::story {

namespace {

// Longer than any sequence takes under the sanitisers: a child still running then is hung.
constexpr unsigned kChildSeconds = 900;
// Long enough for a capture, a ride or an ending under way to finish before the world is judged.
constexpr double kSettleSeconds = 16;
constexpr int kReportLines = 40;

// The video service a sequence plays with: mostly ready, at times skipped, failing or never
// ready, as a player's network gives them.
struct AdsChoice {
    AdsMode mode;
    const char* option;
};
constexpr AdsChoice kAdsChoices[] = {{AdsMode::Ready, "ready"},
                                     {AdsMode::Ready, "ready"},
                                     {AdsMode::Skip, "skip"},
                                     {AdsMode::Fail, "fail"},
                                     {AdsMode::NeverReady, "never"}};

const AdsChoice& ads_choice(std::uint64_t seed) {
    return kAdsChoices[seed % std::size(kAdsChoices)];
}

AdsMode ads_mode(std::uint64_t seed) {
    return ads_choice(seed).mode;
}

// What a child tells its parent, one message a line: an action played ("A"), a failure ("F").
void send(int fd, char kind, const std::string& text) {
    std::string line(1, kind);
    line += ' ';
    for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
    line += '\n';
    for (size_t done = 0; done < line.size();) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Messages {
    Actions played;
    std::vector<std::string> failures;
};

Messages read_messages(int fd) {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, size_t(n));
    Messages m;
    std::istringstream in(all);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2) continue;
        const std::string text = unescaped(line.substr(2));
        if (line[0] == 'A') m.played.push_back(text);
        if (line[0] == 'F') m.failures.push_back(text);
    }
    return m;
}

std::string first_lines(const std::string& path, int count) {
    std::ifstream in(path);
    std::string line, out;
    for (int n = 0; n < count && std::getline(in, line); ++n) out += "\n    " + line;
    return out;
}

// What one child plays: a list given, or random draws until COUNT actions have been played.
struct Segment {
    const Actions* given = nullptr;
    std::uint64_t draw_seed = 0;
    int count = 0;
    bool last = false;  // this child ends the sequence: it runs the checks
};

// The game process, in the child: the same start as the application's, on the same file.
class Game {
  public:
    Game(const std::string& dir, std::uint64_t seed) : engine_(config(dir, seed)) {}
    Engine& engine() { return engine_; }
    Driver& driver() { return driver_; }

    static EngineConfig config(const std::string& dir, std::uint64_t seed) {
        EngineConfig c;
        c.store_path = dir + "/store.db";
        c.seed = seed;
        c.log_to_stderr = false;
        c.ads = ads_config_from_environment(ads_mode(seed));
        return c;
    }

  private:
    Engine engine_;
    std::ostringstream out_;
    Driver driver_{engine_, out_};
};

[[noreturn]] void quit_the_game(Game& game) {
    game.engine().shutdown();
    _exit(0);
}

// "store contradiction WHEN: ...": whether the file held it or only the game's memory.
void report_store(int fd, const SaveStore& store, const std::string& when) {
    const std::string name = "store contradiction";
    for (const std::string& c : store_contradictions(store))
        send(fd, 'F', name + " " + when + c.substr(name.size()));
}

void final_checks(int fd, Game& game) {
    Engine& e = game.engine();
    for (const std::string& f : settled_world_faults(e, kSettleSeconds)) send(fd, 'F', f);
    report_store(fd, e.store(), "at the end of play");
    if (auto failure = finish_the_story(e, game.driver())) send(fd, 'F', *failure);
}

// Plays one step: the lines of a kill go to the parent before they run, as nothing can follow.
// A step after which the game asked to quit is recorded as ending with the quit.
Action play(int fd, Game& game, const Step& step) {
    if (ends_in_kill(step.lines)) send(fd, 'A', step.lines);
    Action played = play_step(step, game.engine(), game.driver());
    if (game.engine().device().quit_requested() && !ends_process(played))
        played += std::string("\n") + kQuit;
    send(fd, 'A', played);
    return played;
}

// One line a played action: where the game is, to compare two runs of the same lines.
void trace(Engine& e, const Action& played) {
    std::ostringstream os;
    os << "trace: scene " << e.active_scene_index() << " t " << e.time().time;
    if (GameObject* p = e.scene().find_with_tag("Player")) {
        const Vec3 at = p->position();
        os << " player " << at.x << " " << at.y << " " << at.z;
    }
    os << " store " << e.store().All().size() << " | " << played.substr(0, played.find('\n'));
    std::printf("%s\n", os.str().c_str());
    std::fflush(stdout);
}

[[noreturn]] void run_child(int fd, const std::string& dir, std::uint64_t seed,
                            const Segment& segment) {
    alarm(kChildSeconds);
    const int err = open((dir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    Game game(dir, seed);
    Engine& e = game.engine();
    report_store(fd, e.store(), "as the game starts");
    register_game_scenes(e);
    e.load_scene_now(kStartMenuScene);
    ActionGenerator generator(segment.draw_seed);
    const int count = segment.given ? static_cast<int>(segment.given->size()) : segment.count;
    for (int i = 0; i < count; ++i) {
        const Step step =
            segment.given ? Step{"", (*segment.given)[size_t(i)], nullptr} : generator.next(e);
        const Action played = play(fd, game, step);
        if (std::getenv("HH_STORY_CHECK_TRACE")) trace(e, played);
        if (ends_process(played)) quit_the_game(game);
    }
    if (segment.last) final_checks(fd, game);
    _exit(0);
}

// A fresh data directory, removed with the sequence.
struct DataDir {
    std::string path;
    DataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hh_story_XXXXXX").string();
        path = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// Runs SEGMENT in a child; what it played and reported, with a crash reported as a failure.
Messages run_segment(const DataDir& dir, std::uint64_t seed, const Segment& segment) {
    int fds[2];
    if (pipe(fds) != 0) return {{}, {"cannot make a pipe"}};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        run_child(fds[1], dir.path, seed, segment);
    }
    close(fds[1]);
    Messages m = read_messages(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const bool killed_on_purpose = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL &&
                                   !m.played.empty() && ends_in_kill(m.played.back());
    if (killed_on_purpose || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return m;
    std::string what =
        WIFSIGNALED(status)
            ? (WTERMSIG(status) == SIGALRM ? "hung: the game did not end"
                                           : "crash: signal " + std::to_string(WTERMSIG(status)))
            : "crash: exit code " + std::to_string(WEXITSTATUS(status));
    m.failures.push_back(what + first_lines(dir.path + "/stderr.txt", kReportLines));
    return m;
}

std::uint64_t draw_seed(std::uint64_t seed, int segment) {
    return seed * 1000003u + static_cast<std::uint64_t>(segment) * 7919u + 17u;
}

Outcome finish(Actions played, const std::vector<std::string>& failures) {
    Outcome o{std::move(played), std::nullopt};
    if (!failures.empty()) o.failure = failures.front();
    return o;
}

}  // namespace

Outcome explore(std::uint64_t seed, int count) {
    DataDir dir;
    Actions played;
    for (int segment = 0;; ++segment) {
        const int left = count - static_cast<int>(played.size());
        Segment s{nullptr, draw_seed(seed, segment), left, true};
        Messages m = run_segment(dir, seed, s);
        played.insert(played.end(), m.played.begin(), m.played.end());
        if (!m.failures.empty()) return finish(played, m.failures);
        const bool process_ended = !m.played.empty() && ends_process(m.played.back());
        // The child that played the last action ran the checks, unless it ended its process:
        // then they run in a fresh one.
        if (!process_ended) return finish(played, {});
        if (static_cast<int>(played.size()) >= count) {
            const Actions none;
            return finish(played, run_segment(dir, seed, Segment{&none, 0, 0, true}).failures);
        }
    }
}

Outcome replay(std::uint64_t seed, const Actions& actions) {
    DataDir dir;
    Actions segment, played;  // played: the lines as they ran, refusals marked
    auto run = [&](bool last) {
        Messages m = run_segment(dir, seed, Segment{&segment, 0, 0, last});
        segment.clear();
        played.insert(played.end(), m.played.begin(), m.played.end());
        return m.failures;
    };
    for (const Action& a : actions) {
        segment.push_back(a);
        if (!ends_process(a)) continue;
        if (auto failures = run(false); !failures.empty()) return finish(played, failures);
    }
    auto failures = run(true);
    return finish(played, failures);
}

std::string kind_of(const std::string& failure) {
    const std::string first = failure.substr(0, failure.find('\n'));
    // A contradiction is told by its keys and the bot by its step; the rest by the fault's
    // name, before the measures and refusals that vary from run to run.
    const bool detailed =
        first.rfind("store contradiction", 0) == 0 || first.rfind("the bot cannot finish", 0) == 0;
    return first.substr(0, first.find(detailed ? " (" : ": "));
}

std::string as_scripts(std::uint64_t seed, const Actions& actions) {
    std::ostringstream out;
    int process = 1;
    out << "  # hollowhouse --headless --data-dir FRESH_DIR --seed " << seed << " --ads "
        << ads_choice(seed).option << " --script partN.hhs, one part after the other:\n";
    out << "  # part" << process << ".hhs\n";
    for (const Action& a : actions) {
        std::istringstream lines(a);
        for (std::string line; std::getline(lines, line);) out << "  " << line << "\n";
        if (ends_process(a)) out << "  # part" << ++process << ".hhs\n";
    }
    out << "  # then the story finished from there by the bot\n";
    return out.str();
}

}  // namespace hh::story
