// The battle frame's depth-sorted draw list, the screen shake and the
// buildings' hit shake.
#include "battle/field/draw_list.h"

#include <algorithm>

#include "actors/base_player.h"
#include "actors/light.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "data/attribute_codes.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "world/ground_obj.h"
#include "world/map.h"

void SortDrawEntries(TDrawEntry* entries, int32_t count) {
  if (count < 2) return;
  std::stable_sort(entries, entries + count,
                   [](const TDrawEntry& a, const TDrawEntry& b) { return a.Depth < b.Depth; });
}

namespace {

constexpr int32_t kOnTopDepth = 600;  // one screen height
constexpr int32_t kHeightStep = 50;   // pixels per cell of building height
constexpr uint32_t kHitShakeMs = 500;

// Fighters outside this window are not listed.
bool FighterOnScreen(int32_t x, int32_t y, bool onTop) {
  return y >= -150 && x >= -150 && x <= 950 && (onTop || y <= 750);
}

bool BuildingPartOnScreen(int32_t x, int32_t y) {
  return y >= -600 && y <= 1200 && x >= -600 && x <= 1400;
}

}  // namespace

TPoint TFightField::ShakeNow() const {
  if (!ShakeActive) return {0, 0};
  return {ShakeOffsetX, ShakeOffsetY};
}

TPoint TFightField::FieldPixelToScreen(int32_t px, int32_t py, TPoint shake) const {
  const int64_t originX = BattleGround ? BattleGround->FCameraX : 0;
  const int64_t originY = BattleGround ? BattleGround->FCameraY : 0;
  return {platform::Clamp32(int64_t(px) + Pv_TBattleGround::kStartX - originX - CameraX + shake.X),
          platform::Clamp32(int64_t(py) + Pv_TBattleGround::kStartY - originY - CameraY + shake.Y)};
}

bool TFightField::IsFighterHidden(int32_t slot) const {
  if (slot <= 0 || slot >= kSlots) return false;
  const TFightHum* f = Fighter(slot);
  if (!f) return false;
  if (slot == PendingSummonSlot && f->CharId == PendingSummonNpc) return true;
  // A fighter that fell while its appear light plays leaves with the light.
  if (f->AppearLightOn && f->AppearLight2 &&
      (f->AppearLight2->CurrentFrame > 1 || f->AppearLight2->IsFinished()) &&
      f->GetAttribute(attr::kHp) == 0)
    return true;
  return SpeakerMode && !f->FActing && !f->FReacting;
}

void TFightField::AppendDrawEntry(int32_t index, uint8_t part, uint8_t kind, int64_t depth) {
  if (DrawCount >= kDrawListCapacity) return;
  ++DrawCount;
  DrawEntries[size_t(DrawCount)] = {index, part, kind, platform::Clamp32(depth)};
}

void TFightField::StepBuildingHits() {
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    TFieldElement* e = Elements[size_t(b)].get();
    if (!e) continue;
    // Elapsed times are taken modulo 2^32 so a wrapped frame clock goes on.
    if (e->HitReaction && !e->HitActive && uint32_t(FrameTime - e->HitStart) > e->HitWait) {
      e->HitActive = 1;
      e->HitActiveStart = FrameTime;
      // Once per hit: shown every frame of the shake it would start over.
      ShowBuildingDamage(b);
    }
    if (!e->HitActive) continue;
    e->PlayHitSoundOnce();
    if (uint32_t(FrameTime - e->HitActiveStart) < kHitShakeMs) {
      if (e->ShakesWhenHit) e->HitShakeX = Random(20) - 10;
      continue;
    }
    e->HitReaction = 0;
    e->HitActive = 0;
    e->HitShakeX = 0;
    // The hit ends on the first frame; a hit that left the building at its
    // maximum damage starts its blast, the light's wait mostly spent.
    e->CurrentFrame = 1;
    if (e->Damage >= e->MaxDurability && !e->Destroyed && !e->BlastPending) {
      e->BlastPending = 1;
      ElementLight(b).LastStepTime = double(FrameTime) - kHitShakeMs;
    }
  }
}

void TFightField::BuildDrawList() {
  DrawCount = 0;
  DrawEntries.fill(TDrawEntry{});
  if (!BattleGround) return;
  // One read of the shake for the whole pass.
  const TPoint shake = ShakeNow();

  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f || !f->FShown) continue;
    const TFightCell* cell = CellAt(f->FCellX, f->FCellY);
    int64_t depth = int64_t(cell ? cell->ScreenY : 0) + f->FStepOffsetY + 25;
    if (f->FDrawOnTop) depth += kOnTopDepth;
    if (const uint8_t b = BuildingAt(f->FCellX, f->FCellY, false)) {
      const TFieldElement* e = Elements[b].get();
      if (e && e->BuildingId != kWallBuilding) depth -= int64_t(e->HeightCells) * kHeightStep;
    }
    // Fighters stand at field pixels; the window is the screen's.
    const int64_t x = int64_t(f->ScreenX) - CameraX + shake.X;
    const int64_t y = int64_t(f->ScreenY) - CameraY + shake.Y;
    if (!FighterOnScreen(platform::Clamp32(x), platform::Clamp32(y), f->FDrawOnTop != 0)) continue;
    AppendDrawEntry(slot, 0, TDrawEntry::kFighter, depth);
    // The buildings in front of the player's own fighters turn translucent.
    const bool own = f->Kind == 1 || ((f->Kind == 4 || f->Kind == 24) && LocalPlayer &&
                                      f->FOwnerId == LocalPlayerBase()->CharId);
    if (own) MarkCoveringBuildings({f->FCellX, f->FCellY}, 10);
  }

  StepBuildingHits();
  for (int32_t b = 1; b <= ElementCount && b < kElements; ++b) {
    const TFieldElement* e = Elements[size_t(b)].get();
    if (!e || e->Destroyed || e->BuildingId == kWallBuilding || !e->Shown || e->Sunk) continue;
    const TFieldPixel p = ::BattleCellToScreen(e->AnchorX, e->AnchorY);
    const TPoint at = FieldPixelToScreen(p.X, p.Y, shake);
    if (!BuildingPartOnScreen(at.X, at.Y)) continue;
    const int32_t parts = std::min<int32_t>(e->StripCount, kSwmMaxStrips);
    for (int32_t j = 1; j <= parts; ++j) {
      const int16_t offset = e->Strips[size_t(j)].Depth;
      if (offset == 0) continue;
      AppendDrawEntry(b, uint8_t(j), TDrawEntry::kBuildingPart, int64_t(p.Y) + offset);
    }
  }

  if (FieldItems) {
    for (int32_t r = 1; r < TbattleFieldItemManager::kRecords; ++r) {
      const TbattleFieldItemManager::TFieldItem& item = FieldItems->Items[size_t(r)];
      if (item.ItemId != 0) AppendDrawEntry(r, 0, TDrawEntry::kFieldItem, item.ScreenY);
    }
  }

  if (const TFightGround* map = BattleGround->Map()) {
    const int32_t count =
        std::min<int32_t>(map->GroundObjCount, int32_t(map->GroundObjs.size()) - 1);
    for (int32_t i = 1; i <= count; ++i) {
      const TGroundObj* o = map->GroundObjs[size_t(i)].get();
      if (!o || o->Level != kStandingLevel) continue;
      AppendDrawEntry(i, 0, TDrawEntry::kMapObject,
                      int64_t(o->Y) + o->DepthOffset + BattleGround->FMapOffsetY);
    }
  }

  for (int32_t i = 1; i <= GroundObjectCount && i < kGroundObjects; ++i) {
    const TGroundObj* o = GroundObjects[size_t(i)].get();
    if (!o || o->Level != kStandingLevel) continue;
    AppendDrawEntry(i, 0, TDrawEntry::kGroundObject, int64_t(o->Y) + o->DepthOffset);
  }

  SortDrawEntries(&DrawEntries[1], DrawCount);
}
