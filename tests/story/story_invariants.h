#pragma once

// What must hold whatever the player did: a store whose keys agree with each other, and a
// world in which the player is never left without control, a camera off the body or an item
// both carried and used.

#include <string>
#include <vector>

namespace hh {
class Engine;
class SaveStore;
}  // namespace hh

namespace hh::story {

// The pairs of keys of the story that contradict each other in STORE ("Key_0_basement is 2
// (used) while Door_basement is 0").
std::vector<std::string> store_contradictions(const SaveStore& store);

// Whether something on screen holds the player's control on purpose: a panel, a close-up view,
// a menu, a ride, a capture under way, an ending.
bool something_holds_control(Engine& e);
// What that is, in a few words; empty when nothing does.
std::string what_holds_control(Engine& e);

// What is wrong with the world now: control blocked with nothing holding it, the camera away
// from the body, a carried item whose key says it was used. Call it once the world has settled.
std::vector<std::string> world_faults(Engine& e);

// Steps frames (at most SECONDS of game time) until the world shows no fault; the faults left.
std::vector<std::string> settled_world_faults(Engine& e, double seconds);

}  // namespace hh::story
