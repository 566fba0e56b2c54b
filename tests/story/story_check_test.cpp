// The story checker: many seeded sequences of random play (prompts, buttons, panels, captures,
// payments, exits, quits and kills on a real store), each followed by the whole-story bot
// finishing the run from wherever it got. Every distinct failure is printed with its seed and
// the shortest list of actions found that still fails, as driver scripts to replay.
//
// The set is fixed: HH_STORY_CHECK_SEQUENCES sequences (default below) on the seeds from
// HH_STORY_CHECK_SEED on (default 1), HH_STORY_CHECK_ACTIONS actions each;
// HH_STORY_CHECK_SHRINKS failures of each kind are shrunk (default 1), each with at most
// HH_STORY_CHECK_SHRINK_TRIES replays. HH_STORY_CHECK_VERBOSE prints the bot's steps and
// HH_STORY_CHECK_TRACE where each action left the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "story_runner.h"
#include "story_shrink.h"

namespace hh::story {
namespace {

constexpr int kDefaultSequences = 16;
constexpr int kDefaultActions = 24;
constexpr int kDefaultShrinkTries = 40;
constexpr int kDefaultShrinksPerKind = 1;

long long from_environment(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    return *end == '\0' && n >= 0 ? n : fallback;
}

struct Settings {
    std::uint64_t first_seed =
        static_cast<std::uint64_t>(from_environment("HH_STORY_CHECK_SEED", 1));
    int sequences =
        static_cast<int>(from_environment("HH_STORY_CHECK_SEQUENCES", kDefaultSequences));
    int actions = static_cast<int>(from_environment("HH_STORY_CHECK_ACTIONS", kDefaultActions));
    int shrink_tries =
        static_cast<int>(from_environment("HH_STORY_CHECK_SHRINK_TRIES", kDefaultShrinkTries));
    int shrinks_per_kind =
        static_cast<int>(from_environment("HH_STORY_CHECK_SHRINKS", kDefaultShrinksPerKind));
};

// The ways of the game a failing play went through, told by the lines that ran (a refused
// line is kept as a comment and does not count), to tell apart faults that show alike.
std::string route_of(const Actions& actions) {
    const std::pair<const char*, const char*> marks[] = {
        {"approach Grandfather", "a capture"},
        {"one_more_try", "one more try"},
        {"Button_Start_over", "starting over"},
        {"Cage_panel", "the cage panel"},
        {"Button_Enter_to_Challenge_room", "the house's challenge door"},
        {"Elevator_button", "the elevator"},
        {"BUTTON_Restart", "the restart"},
        {"BUTTON_ExitInStartMenu", "the exit to the start menu"},
        {"key Escape", "Escape"},
        {"quit", "a quit"},
        {"kill", "a kill"},
    };
    std::string route;
    for (const auto& [mark, name] : marks) {
        bool used = false;
        for (const Action& a : actions)
            for (const std::string& line : lines_of(a))
                used = used || line.find(mark) != std::string::npos;
        if (used) route += (route.empty() ? "" : ", ") + std::string(name);
    }
    return route.empty() ? "ordinary play" : route;
}

// A failure shrunk to its shortest play, with what that play fails with.
struct Shrunk {
    std::uint64_t seed;
    std::string failure;
    Actions shortest;
};

Shrunk shortest_failing(std::uint64_t seed, const Outcome& outcome, const Settings& settings) {
    const std::string kind = kind_of(*outcome.failure);
    const Actions shortest = shrink(
        outcome.played,
        [&](const Actions& candidate) {
            const Outcome again = replay(seed, candidate);
            return again.failure && kind_of(*again.failure) == kind;
        },
        settings.shrink_tries);
    // Printed as the shortest play ran: a line that the cut made pointless shows as refused.
    const Outcome again = replay(seed, shortest);
    if (again.failure) return {seed, *again.failure, again.played};
    return {seed, *outcome.failure + "\n  (it did not come back on a replay)", outcome.played};
}

// Every sequence that failed one way, and the first few shrunk.
struct Kind {
    std::vector<std::uint64_t> seeds;
    std::vector<Shrunk> shrunk;
};

std::string seeds_text(const std::vector<std::uint64_t>& seeds) {
    std::string text;
    for (std::uint64_t s : seeds) {
        if (!text.empty()) text += ' ';
        text += std::to_string(s);
    }
    return text;
}

// HH_STORY_CHECK_REPLAY=FILE plays the driver lines of FILE (the parts printed for a failure,
// one after the other: a kill or quit line ends a process) on HH_STORY_CHECK_SEED instead.
Actions actions_in(const std::string& path) {
    std::ifstream in(path);
    Actions actions;
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line[start] != '#') actions.push_back(line.substr(start));
    }
    return actions;
}

void report(const std::map<std::string, Kind>& kinds) {
    for (const auto& [kind, k] : kinds) {
        std::map<std::string, const Shrunk*> by_route;
        for (const Shrunk& s : k.shrunk) by_route.emplace(route_of(s.shortest), &s);
        for (const auto& [route, s] : by_route)
            ADD_FAILURE() << s->failure << "\n  failing sequences: " << k.seeds.size() << " (seeds "
                          << seeds_text(k.seeds) << ")\n  by way of " << route << "; seed "
                          << s->seed << ", shortest failing play (" << s->shortest.size()
                          << " actions):\n"
                          << as_scripts(s->seed, s->shortest);
    }
}

TEST(StoryCheck, RandomPlayNeverLeavesTheStoryUnwinnable) {
    const Settings settings;
    if (const char* path = std::getenv("HH_STORY_CHECK_REPLAY")) {
        const Outcome outcome = replay(settings.first_seed, actions_in(path));
        EXPECT_FALSE(outcome.failure) << *outcome.failure;
        return;
    }
    std::map<std::string, Kind> kinds;
    for (int i = 0; i < settings.sequences; ++i) {
        const std::uint64_t seed = settings.first_seed + static_cast<std::uint64_t>(i);
        const Outcome outcome = explore(seed, settings.actions);
        if (!outcome.failure) continue;
        const std::string kind = kind_of(*outcome.failure);
        std::cout << "seed " << seed << ": " << kind << std::endl;
        Kind& k = kinds[kind];
        k.seeds.push_back(seed);
        if (static_cast<int>(k.shrunk.size()) < settings.shrinks_per_kind)
            k.shrunk.push_back(shortest_failing(seed, outcome, settings));
        else if (k.shrunk.empty())  // shrinking is off: the whole play, as it failed
            k.shrunk.push_back({seed, *outcome.failure, outcome.played});
    }
    std::cout << settings.sequences << " sequences of " << settings.actions << " actions on seeds "
              << settings.first_seed << " to "
              << settings.first_seed + std::uint64_t(settings.sequences) - 1 << ": " << kinds.size()
              << " kinds of failure" << std::endl;
    report(kinds);
}

}  // namespace
}  // namespace hh::story
