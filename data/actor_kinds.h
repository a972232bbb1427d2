#pragma once
#include <cstdint>

// The kind byte of an actor or a fighter: who it is in the world or in a
// battle.
namespace actor_kind {

inline constexpr uint8_t kLocalPlayer = 1;
inline constexpr uint8_t kOtherPlayer = 2;
inline constexpr uint8_t kMapNpc = 3;
inline constexpr uint8_t kPet = 4;
// A pet or partner of a third kind, read like the other two everywhere.
inline constexpr uint8_t kCompanion14 = 14;
inline constexpr uint8_t kPartner = 24;
inline constexpr uint8_t kClone = 32;  // a battle copy of a fighter

constexpr bool IsPlayer(uint8_t kind) {
  return kind == kLocalPlayer || kind == kOtherPlayer;
}

// Pets and partners.
constexpr bool IsCompanion(uint8_t kind) {
  return kind == kPet || kind == kCompanion14 || kind == kPartner;
}

}  // namespace actor_kind
