#pragma once

// Where the lines the behaviours and scenes show by themselves sit in the text table (see
// Translator), named once here so that two places showing the same line cannot drift apart.

namespace hh::text_ids {

inline constexpr int kContinue = 1;
inline constexpr int kOptions = 2;
inline constexpr int kBuyOneMoreTry = 3;
inline constexpr int kExit = 4;
inline constexpr int kClosed = 7;
inline constexpr int kSensitivity = 8;
inline constexpr int kOpeningHint = 9;
inline constexpr int kContentEnd = 10;
inline constexpr int kCouldNotEscape = 11;
inline constexpr int kLoading = 13;
inline constexpr int kRestart = 17;
inline constexpr int kNeedKey = 18;
inline constexpr int kNeedCoins = 19;
inline constexpr int kAdsNotReady = 20;
inline constexpr int kNotEnoughMoney = 21;
inline constexpr int kWatchAdForTry = 22;
inline constexpr int kStartOver = 23;
inline constexpr int kCoins = 24;
inline constexpr int kNeedNeutralizer = 30;
inline constexpr int kGhost = 31;
inline constexpr int kKeyUsed = 37;
inline constexpr int kNeedAmmo = 42;
inline constexpr int kNoEnergy = 43;
inline constexpr int kNeedBattery = 44;
inline constexpr int kNotCharged = 45;
inline constexpr int kNeedWater = 46;
inline constexpr int kNeedMeshCutter = 49;
inline constexpr int kNeedAdrenalin = 56;
inline constexpr int kAdrenalinUsed = 57;
inline constexpr int kCrazy = 58;
inline constexpr int kBothSaved = 59;
inline constexpr int kOneSaved = 60;
inline constexpr int kNoneSaved = 61;
inline constexpr int kFindChallengeRoom = 62;
inline constexpr int kChallengeRoomFound = 63;
inline constexpr int kChallengeReward = 64;
inline constexpr int kEnterChallengeRoom = 65;
inline constexpr int kCancel = 66;
inline constexpr int kChallengeCompleted = 68;

}  // namespace hh::text_ids
