#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The local player's timed effects (timed_effects.cpp,
// timed_bonus_effects.cpp): potions, bonus items, buffs, protection and the
// castle countdown.
struct TPlayerTimedState {
  uint8_t ExpPotionState = 0;  // 1 while an EXP potion effect runs
  // Timed effects (timed_effects.cpp): state bytes are 0 none, 1 active,
  // 2 ended; the timed-effect bar shows an icon while its state is 1.
  uint8_t SpaState = 0;
  uint8_t CloverActive = 0;
  uint8_t ProtectionActive = 0;
  // The timed entries of 66/1 and 66/2: item and remaining seconds, the
  // date-time of each entry's last update, how many records arrived and the
  // date-time of the last countdown pass (0 = not started).
  struct TTimedEntry {
    uint16_t Item = 0;
    double Seconds = 0;
  };
  static constexpr size_t kTimedEntries = 31;
  std::array<TTimedEntry, kTimedEntries> TimedEntries{};
  std::array<double, kTimedEntries> TimedEntryStamps{};
  uint8_t TimedEntryCount = 0;
  double TimedEntryTick = 0;
  void ClearTimedEntries();
  // World entry: the timed entries and the equipment protection start empty.
  void ResetTimedEffects();
  void RevExpBonusTime(std::string_view payload);
  void RevClover(std::string_view payload);
  void RevSpa(std::string_view payload);
  void RevProtection(std::string_view payload);
  void RevTimedEntries(std::string_view payload);
  // Anti-addiction notices, teleport refusals and the city prop item.
  uint8_t CityPropActive = 0;
  // What the item use rules read besides: the city-under-attack flag, the
  // lantern (1 lit), the minutes left of the time bonus and the training
  // voucher's flag.
  uint8_t CityAttacked = 0;
  // The own city's flags the city messages set: the fire alarm, the road
  // rebuild asked for, the city's timed effect and its second flag, and the
  // quake shake with the tick it started.
  uint8_t CityFireAlarm = 0;
  uint8_t CityRoadRebuild = 0;
  uint8_t CityTimedEffect = 0;
  uint8_t CityTimedEffect2 = 0;
  uint8_t CityQuakeShake = 0;
  uint32_t CityQuakeTick = 0;
  // The strategic war: an attack slot is ready to launch; an NPC base's
  // tribute demand is open.
  uint8_t CityWarReady = 0;
  uint8_t CityTributePending = 0;
  uint8_t LanternFlag = 0;
  uint16_t TimeBonusMinutes = 0;
  uint8_t TrainingVoucherFlag = 0;
  void RevAntiAddiction(std::string_view payload);
  void RevTeleportAndProp(std::string_view payload);
  // Stat bonus levels (ATK, DEF, MATK, MDEF, SPD) and equipment protection
  // (state 0 none, 1 active, 2 expired; the flag is bit 15 of the time word).
  std::array<uint8_t, 5> StatBonusLevels{};
  uint8_t EquipProtectState = 0;
  uint8_t EquipProtectFlag = 0;
  void RevStatBonusLevel(std::string_view payload);
  void RevStatBonusLevels(std::string_view payload);
  void RevEquipProtection(std::string_view payload);
  // The island status of 23/106 (island_status.cpp) and the answer that
  // asks the server for the island teleport.
  uint8_t IslandStatusActive = 0;
  // The hypnotic clock and the memory booster: state and the kind carried in
  // the high part of their time values.
  uint8_t HypnoticClockState = 0;
  uint8_t HypnoticClockKind = 0;
  uint8_t MemoryBoosterState = 0;
  uint8_t MemoryBoosterKind = 0;
  void RevHypnoticClock(std::string_view payload);
  void RevMemoryBooster(std::string_view payload);
  // Five 4-bit stat buff levels (ATK, DEF, MATK, MDEF, SPD are fields 3..7,
  // level 0 off) and the value of each field (row) at levels 1..5.
  uint32_t StatBuffBits = 0;
  static const std::array<std::array<uint16_t, 5>, 7> StatBuffValueTable;
  void RevStatBuffs(std::string_view payload);
  // EXP potions, EXP bonus items and the guild EXP bonus item
  // (timed_bonus_effects.cpp). Potion rate code c means (c - 10) x 10 %.
  uint8_t ExpPotionRate = 0;
  uint8_t PendingPotionRate = 0;  // the potion offered in the replace question
  uint8_t ExpPotionPaused = 0;
  uint8_t ExpBonusItemState = 0;
  // The transformation (rice-ball) state: 0 none, 1 transformed, 2 switched
  // off; and the no-transform value of the map or event (0: allowed).
  uint8_t RiceBallState = 0;
  uint16_t NoTransformValue = 0;
  struct TExpBonusItem {
    uint16_t Item = 0;  // 0: empty
    uint16_t Minutes = 0;
  };
  std::array<TExpBonusItem, 4> ExpBonusItems{};  // slots 1..3
  uint8_t GuildExpBonusState = 0;
  uint8_t GuildExpBonusPaused = 0;
  uint16_t GuildExpBonusMinutes = 0;
  // The hourglass bits (bits 0-4: production slots 1-5 of the house, bit 5:
  // the effect held) and the war flag the timed-effect bar reads.
  uint8_t HourglassBits = 0;
  uint8_t WarFlag = 0;
  void RevSpaNotice(std::string_view payload);      // 5/22
  void RevExpBonusItems(std::string_view payload);  // 5/36
  void ReadExpBonusItems(std::string_view payload);
  // Sum over the filled bonus item slots i of (first bonus value - 100 +
  // (i - 1) x 10).
  int32_t ExpBonusPercent() const;
  // The city message's attack word (payload from the minor on).
  void RevCityAttack(std::string_view payload);
  // The castle battle countdown the castle manager starts: seconds left,
  // running flag and the date-time of the last decrement. It pauses during
  // a battle in a castle scene and does not stop at 0 by itself.
  int32_t CastleCountdown = 0;
  uint8_t CastleCountdownRunning = 0;
  double CastleCountdownStamp = 0;
  uint8_t BonusExpOn = 0;
  uint8_t MemoryBoosterOn = 0;
  int32_t HpBottleStore = 0;  // held in the HP and SP magic bottles
  int32_t SpBottleStore = 0;
  // The lucky-star bet as the server last told it: constellation 1..12 (0 no
  // bet), its ratio, and whether it was changed once already.
  uint8_t BetConstellation = 0;
  uint8_t BetRatio = 0;
  uint8_t BetChanged = 0;
};
