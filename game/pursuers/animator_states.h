#pragma once

#include <string>

namespace hh {

// The grandfather's animator states and triggers that the code names. The chase state's first
// letter is the Cyrillic capital Es (U+0421), not a Latin C: the controller was made that way
// and its name must match byte for byte.
inline const std::string kChaseState = "\u0421hase";

// The robots' controller: each trigger enters the state of its name.
inline const std::string kRobotWalk = "Walk";
inline const std::string kRobotIdle = "Idle";
inline const std::string kRobotShoot = "Shoot";
inline const std::string kRobotOff = "Off";
inline const std::string kRobotOn = "On";

}  // namespace hh
