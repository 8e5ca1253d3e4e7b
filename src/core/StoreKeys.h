#pragma once
// Every key the game keeps in the settings store, and the prefixes of the key families.
// A family key is its prefix followed by a decimal number: familyKey(kDayLevelPrefix, 4) is "MMLD4".
#include <string>
#include <string_view>

namespace hunt::keys {

// ---- wallets ----
inline constexpr std::string_view kCoins = "coins";              ///< int, the `currency` balance
inline constexpr std::string_view kPlayerCoins = "PlayerCoins";  ///< int, the showroom balance

// ---- the hunt being started ----
inline constexpr std::string_view kMode = "mode";    ///< str, one of the mode values below
inline constexpr std::string_view kScene = "scene";  ///< str, hunting scene loaded after the weapon screen

// Values of kMode.
inline constexpr std::string_view kModeModernDay = "modernDay";
inline constexpr std::string_view kModeModernNight = "modernNight";
inline constexpr std::string_view kModeAncient = "ancient";
inline constexpr std::string_view kModeNotModern = "notModern";

// ---- level unlocks: prefix + level number, int 1 = unlocked (level 1 never has a key) ----
inline constexpr std::string_view kDayLevelPrefix = "MMLD";
inline constexpr std::string_view kNightLevelPrefix = "MMLN";
inline constexpr std::string_view kAncientLevelPrefix = "AL";
inline constexpr std::string_view kMountainLevelPrefix = "ML";
inline constexpr std::string_view kDesertLevelPrefix = "L";   // nothing writes this family
inline constexpr std::string_view kJungleLevelPrefix = "JL";  // nothing writes this family

// ---- weapons ----
/// int, the weapon carried into the next hunt. Not the same key as the family of the same prefix.
inline constexpr std::string_view kCurrentWeapon = "currentWeapon";
/// Presence of prefix + n means weapon n is owned.
inline constexpr std::string_view kOwnedWeaponPrefix = "currentWeapon";

// ---- ownership families: presence of the key means owned; the value is never read ----
inline constexpr std::string_view kOwnedModePrefix = "OwnedModeIndex";
inline constexpr std::string_view kOwnedCarPrefix = "OwnedCarIndex";

// ---- driving scenes ----
inline constexpr std::string_view kCarIndex = "CarIndex";                    ///< int, vehicle to spawn
inline constexpr std::string_view kSceneIndex = "SceneIndex";                ///< str, driving scene chosen
inline constexpr std::string_view kFreeRoamPlays = "FreeRoamPlays";          ///< int
inline constexpr std::string_view kTotalHighwayPlays = "TotalHighwayPlays";  ///< int
inline constexpr std::string_view kTotalArenaPlays = "TotalArenaPlays";      ///< int

// ---- options ----
inline constexpr std::string_view kPlayerVolume = "PlayerVolume";      ///< int 1/0: master volume
inline constexpr std::string_view kMusicOn = "MusicOn";                ///< str "True"/"False"
inline constexpr std::string_view kSoundOn = "SoundOn";                ///< str "True"/"False"
inline constexpr std::string_view kLensFlares = "LensFlares";          ///< int 1/0
inline constexpr std::string_view kControllerType = "ControllerType";  ///< int 0 keypad, 1 tilt

// ---- front end ----
inline constexpr std::string_view kCrossEnable = "CrossEnable";    ///< int, cross-promotion panel on show
inline constexpr std::string_view kDay = "day";                    ///< int, day of the 7-day reward cycle
inline constexpr std::string_view kLastRewarded = "LastRewarded";  ///< str, ticks of the last daily reward
inline constexpr std::string_view kOnce = "Once";                  ///< str "True"/"False"
inline constexpr std::string_view kArcher = "ARCHER";              ///< int, page the scroll view shows first

// The string encoding of stored switches (kMusicOn, kSoundOn, kOnce).
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";

}  // namespace hunt::keys

namespace hunt {

/// `prefix` followed by `n` in decimal without leading zeros: familyKey("MMLD", 4) == "MMLD4".
/// n is a level, weapon, car or mode number (>= 0); the short keys stay within the small-string buffer.
std::string familyKey(std::string_view prefix, int n);

}  // namespace hunt
