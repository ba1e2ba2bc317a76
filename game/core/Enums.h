/*
 * Defines the enumerations and one name table for each, with conversions both ways between value
 * and name. The PT_ENUM_NAMES lines fill EnumNames, and ToString, ParseEnum and EnumCount work
 * from that table alone, using a member's value as its index. Values must therefore run from 0
 * without gaps, and names must stand in the same order as the members. Content files hold names
 * rather than numbers, so changing a string in a table also changes what those files may say.
 */
#pragma once
// The game's enumerations. Stored and compared by value: never reorder or renumber members.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A new panel goes at the end with the next number, and its name at the end of the matching table;
// nothing checks at compile time that the two agree.
enum class TypePanelUI : int32_t {
  PanelStart = 0,
  PanelGameOver = 1,
  PanelGameWin = 2,
  PanelInGame = 3,
  PanelPause = 4,
  PanelSetting = 5,
  PanelAllGame = 6,
  PanelTools = 7,
  PanelProduct = 8,
  PanelMascots = 9,
  PanelSpecialLevel = 10,
  PanelTutorial = 11,
  PanelUnlockChapter = 12,
  PanelOfflineEarning = 13,
  PanelDailyReward = 14,
  PanelNoAds = 15,
  PanelMissionComplete = 16,
  PanelUnlockRareTool = 17,
  PanelRating = 18,
};

enum class TypeStateGame : int32_t { None = 0, Lobby = 1, Playing = 2, GameOver = 3, GameWin = 4, Pause = 5 };

// The economy tables must hold an entry for Bad, Good and Perfect; None needs none.
enum class TypeCombo : int32_t { None = 0, Bad = 1, Good = 2, Perfect = 3 };

enum class TypeToolDrill : int32_t { RobotArm = 0, Tuvit = 1, DrillMachine = 2 };

enum class TypeTool : int32_t { Common = 0, Rare = 1, Super = 2 };

enum class TypeGameOver : int32_t { ScrewTooMuch = 0, BadManyTimes = 1 };

// A type used by a level needs a difficulty profile of the same type, or the levels file is
// refused.
enum class TypeLevelDifficult : int32_t { Easy = 0, Medium = 1, Hard = 2 };

enum class TypeEffect : int32_t { Eff_Screw = 0, Eff_Circle_Glow = 1, Eff_Circle_Glow_End = 2, Eff_Win = 3 };

enum class CategorySound : int32_t { Fx_Click = 0, Fx_Win = 1 };

enum class TypeWatchReward : int32_t { Others = 0, Upgrade = 1 };

/// Member names by value, for every enumeration above.
template <class E>
struct EnumNames;

// Builds the specialisation of EnumNames for E. The array length is taken from the argument list,
// so adding a name needs no count to be changed. The primary template is only declared, so using
// the helpers on an enumeration without a table fails to compile.
#define PT_ENUM_NAMES(E, ...)                                              \
  template <>                                                              \
  struct EnumNames<E> {                                                    \
    static constexpr std::array<std::string_view, std::initializer_list<std::string_view>{__VA_ARGS__}.size()> names{ \
        __VA_ARGS__};                                                      \
  };

PT_ENUM_NAMES(TypePanelUI, "PanelStart", "PanelGameOver", "PanelGameWin", "PanelInGame", "PanelPause",
              "PanelSetting", "PanelAllGame", "PanelTools", "PanelProduct", "PanelMascots",
              "PanelSpecialLevel", "PanelTutorial", "PanelUnlockChapter", "PanelOfflineEarning",
              "PanelDailyReward", "PanelNoAds", "PanelMissionComplete", "PanelUnlockRareTool",
              "PanelRating")
PT_ENUM_NAMES(TypeStateGame, "None", "Lobby", "Playing", "GameOver", "GameWin", "Pause")
PT_ENUM_NAMES(TypeCombo, "None", "Bad", "Good", "Perfect")
PT_ENUM_NAMES(TypeToolDrill, "RobotArm", "Tuvit", "DrillMachine")
PT_ENUM_NAMES(TypeTool, "Common", "Rare", "Super")
PT_ENUM_NAMES(TypeGameOver, "ScrewTooMuch", "BadManyTimes")
PT_ENUM_NAMES(TypeLevelDifficult, "Easy", "Medium", "Hard")
PT_ENUM_NAMES(TypeEffect, "Eff_Screw", "Eff_Circle_Glow", "Eff_Circle_Glow_End", "Eff_Win")
PT_ENUM_NAMES(CategorySound, "Fx_Click", "Fx_Win")
PT_ENUM_NAMES(TypeWatchReward, "Others", "Upgrade")
#undef PT_ENUM_NAMES

/// The member name; a value outside the enumeration gives its number as text.
template <class E>
std::string ToString(E value) {
  // Works on the signed value, so a negative one is caught before it is used as an index: -1 gives
  // "-1", and 7 as a TypeTool gives "7".
  auto i = static_cast<int32_t>(value);
  const auto& n = EnumNames<E>::names;
  if (i >= 0 && static_cast<size_t>(i) < n.size()) return std::string(n[static_cast<size_t>(i)]);
  return std::to_string(i);
}

/// The member of that exact name, or nothing.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto& n = EnumNames<E>::names;
  // The position found is the value. The match is case-sensitive: "Rare" gives TypeTool 1, "rare"
  // gives nothing.
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<E>(static_cast<int32_t>(i));
  return std::nullopt;
}

// The number of names in the table, which is one more than the highest value while the values run
// from 0 without gaps.
template <class E>
constexpr int EnumCount() {
  return static_cast<int>(EnumNames<E>::names.size());
}

}  // namespace game
