#pragma once

// The maker's pages that the start menu's four buttons open. Change them here only.
namespace hh::social_links {

inline constexpr const char* kTikTok = "https://www.tiktok.com/@hollowhouse.game";
inline constexpr const char* kVKONTAKTE = "https://vk.com/hollowhouse.game";
inline constexpr const char* kYouTube = "https://www.youtube.com/@hollowhouse.game";
inline constexpr const char* kInstagram = "https://www.instagram.com/hollowhouse.game";

}  // namespace hh::social_links
