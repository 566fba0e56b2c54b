#pragma once

namespace hh {

class Engine;

// The whole-store operations: first launch, the start-up upgrade, and the run resets.
class Global {
  public:
    // Writes every key with its first-launch value. No flush.
    static void FirstLoad(Engine& engine);
    // Creates the keys of the upgrade list that are missing; touches nothing else. No flush.
    static void Load(Engine& engine);
    // The run reset: every run key back to its first value, a new puzzle shape; flushes.
    static void Game_over(Engine& engine);
    // "last_loaded_level" = 1, then the run reset.
    static void SaveNull(Engine& engine);

    // A ghost run plays the house beside the story run, and what it picks up, uses or solves
    // is written as it goes. Before one starts, the story run's keys are kept aside in the store
    // (once: a second ghost run keeps the first copy); Continue puts them back and a new game
    // forgets them. The mark alone, without copies, counts as nothing kept. Each flushes.
    static void Keep_story_run(Engine& engine);
    static void Restore_story_run(Engine& engine);
    static void Forget_story_run(Engine& engine);
};

// The start-up decision of the start menu: a first launch when "game_was_started" is missing
// or 0, otherwise the upgrade step.
void prepare_saved_state(Engine& engine);

}  // namespace hh
