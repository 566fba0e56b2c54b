#pragma once

namespace hh {

// The scenes' build indices, the numbers the store keeps in "last_loaded_level".
inline constexpr int kStartMenuScene = 0;
inline constexpr int kHouseScene = 1;
inline constexpr int kSecondLevelScene = 2;
inline constexpr int kChallengeScene = 3;
inline constexpr int kSceneCount = 4;

// Whether N is one of the scenes above (a hand-edited store may hold anything).
constexpr bool is_scene(int n) {
    return n >= kStartMenuScene && n < kSceneCount;
}

}  // namespace hh
