#include "actors/light.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "net/connect.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

constexpr uint8_t kHouseSpotEmote = 46;
constexpr uint16_t kFireplace = 39126;

// A transformation whose NPC record carries byte 47 = 1 never takes the spot.
bool TransformBarsHouseSpot(uint16_t npcId) {
  return npcId != 0 && NpcTable && NpcTable->RecordOf(npcId).U8(47) == 1;
}

}  // namespace

bool TPlayer::IsNearPiece39126(int32_t x, int32_t y) const {
  if (!HomeLayout) return false;
  const TGY_FurnitureMng& home = *HomeLayout;
  const THouseCell c = home.ScreenToCell(x, y);
  // The fireplace of that facing covering the cell, on the player's floor.
  const auto fireplace = [&](int32_t cx, int32_t cy, uint8_t facing) -> const TFurnitureRec* {
    const uint8_t n = home.GridValueAt(cx, cy, 1, FloorKind);
    const TFurnitureRec* r = home.RecordAt(n);
    return r && r->ItemId == kFireplace && r->Rotation == facing ? r : nullptr;
  };
  // Up to two cells behind the point: along y facing 0, along x facing 1.
  for (int32_t k = 1; k <= 2; ++k) {
    if (const TFurnitureRec* r = fireplace(c.X, c.Y - k, 0); r && r->Y != c.Y) return true;
    if (const TFurnitureRec* r = fireplace(c.X - k, c.Y, 1); r && r->X < c.X) return true;
  }
  return false;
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
