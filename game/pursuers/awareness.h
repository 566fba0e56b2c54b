#pragma once

// How much a pursuer knows of the player, the value of the grandfather's sees_player_ID and the
// robot's robot_sees_player_ID. The numbers are the ones those fields hold and show.

namespace hh::awareness {

inline constexpr int kUnaware = 0;        // patrols or stands: nothing noticed
inline constexpr int kInvestigating = 1;  // heard the player, or goes where he was last seen
inline constexpr int kSeesPlayer = 2;     // sees the player: the grandfather chases, a robot shoots

}  // namespace hh::awareness
