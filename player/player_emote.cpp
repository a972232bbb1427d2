#include "actors/light.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr uint8_t kHouseSpotEmote = 46;

// A transformation whose NPC record carries byte 47 = 1 never takes the spot.
bool TransformBarsHouseSpot(uint16_t npcId) {
  return npcId != 0 && NpcTable && NpcTable->RecordOf(npcId).U8(47) == 1;
}

}  // namespace

bool TPlayer::IsNearPiece39126(int32_t x, int32_t y) const {
  return links::Ask(PlayerLinks().IsNearPiece39126, false, x, y);
}

void TPlayer::EmoteStarting(uint8_t code) {
  if (this != LocalPlayer) return;
  HouseSpotEmote = 0;
  if (code != kHouseSpotEmote || !IsHouseMap(MapNo) || !IsKind0156(FloorKind)) return;
  if (TransformBarsHouseSpot(TransformNpcId)) return;
  if (IsNearPiece39126(PosX, PosY)) HouseSpotEmote = 1;
}

void TPlayer::EmoteStarted() {
  if (this != LocalPlayer) {
    THuman::EmoteStarted();
    return;
  }
  StopWalk(StopCode);
  // The report carries the new frame set (its builder reads FrameSet).
  if (FConnect) FConnect->Send(32, 2, 0);
}

void TPlayer::CancelEmote() {
  if (this == LocalPlayer && EmotePlaying != 0 && EmoteLightsOn != 0) {
    EmoteLightsOn = 0;
    EmoteLightA.reset();
    EmoteLightB.reset();
  }
  THuman::CancelEmote();
}
