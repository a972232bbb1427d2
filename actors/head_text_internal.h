#pragma once
// Shared answers of the head-text files.
#include <cstdint>

#include "actors/head_text.h"

class TBasePlayer;

namespace headtext {

const TBasePlayer* Local();
uint16_t LocalMap();
bool LocalRobot();
uint8_t LocalBattle();
// The player is a foe in the battle royale or the castle war.
bool IsGuildFoe(uint32_t playerId);
bool IsCastleWarEnemy(uint32_t playerId);
bool MiniGameRunning();
THeadBattleView BattleView();
bool Option(int32_t n);
bool OnInterserver();
uint8_t NameTagSwitch();
THeadNpcRecord NpcRecord(uint32_t npcId);
bool IsClass4000(const THeadNpcRecord& record);
// The frame values, false on any failure (an exception included).
bool FrameValues(const char* set, int32_t picture, uint8_t frameSet, THeadFrameValues& values);
void WeaponOffset(uint8_t bodyType, uint8_t frameSet, uint8_t seatKind, uint8_t vehicleKind,
                  int32_t& x, int32_t& y);
bool BattleEntryFlag();
// The figure of the pet a player-type rider rides; nullptr when none.
const THuman* RiddenPet(const THuman* rider);
// The driver of a passenger in seats 2..4; nullptr when none.
const THuman* PassengerDriver(const THuman& actor);

}  // namespace headtext
