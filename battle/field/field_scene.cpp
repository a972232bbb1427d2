/*
 * Prepares what a battle is shown on: it takes over a scene index, picks one of three view layouts
 * and fills the ground objects from a scene table record. Table records and ground objects count
 * from 1, and an index outside the table changes nothing. ChooseFieldLayout tests the layouts
 * against the battle area cells, so those must be in place before it runs.
 */
#include <algorithm>
#include <array>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "data/fight_scene_tables.h"
#include "graphics/pic_db.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "world/ground_obj.h"

namespace {

// A corner cell of a view layout and its two outward directions.
struct TLayoutCorner {
  int32_t X;
  int32_t Y;
  uint8_t Out1;
  uint8_t Out2;
};
using TLayout = std::array<TLayoutCorner, 4>;

// Top, left, bottom and right corners of layouts 1..3.
constexpr std::array<TLayout, 3> kLayouts = {{
    {{{5, 4, GridLT, GridRT},
      {2, 10, GridLT, GridLB},
      {6, 18, GridLB, GridRB},
      {9, 12, GridRT, GridRB}}},
    {{{6, 9, GridLT, GridRT},
      {3, 15, GridLT, GridLB},
      {7, 23, GridLB, GridRB},
      {10, 17, GridRT, GridRB}}},
    {{{8, 13, GridLT, GridRT},
      {5, 19, GridLT, GridLB},
      {9, 27, GridLB, GridRB},
      {12, 21, GridRT, GridRB}}},
}};

// A ground picture of exactly the screen's design size stands still; wider
// grounds scroll and want the middle layout.
constexpr int32_t kStillGroundWidth = 832;
constexpr int32_t kStillGroundHeight = 640;

int32_t GroundObjectPicture(const std::string& name) {
  if (!PicDB) return -1;
  return PicDB->IndexOrLoad(name);
}

}  // namespace

// A record whose SceneNumber is 0 is refused too, and the former SceneIndex stays.
void TRz_FieldWeather::SetScene(int32_t index) {
  if (!FightSceneTable || index < 1 || index > FightSceneTable->Count()) return;
  if (FightSceneTable->Record(static_cast<uint32_t>(index)).SceneNumber != 0) SceneIndex = index;
}

// Fits only if the area ends exactly at the four corners. For layout 1, cell (5, 4) must be in the
// area and its GridLT and GridRT neighbours outside it; a larger area fails on the neighbours.
bool TFightField::LayoutFits(int32_t layout) {
  if (layout < 1 || layout > static_cast<int32_t>(kLayouts.size())) return false;
  for (const TLayoutCorner& c : kLayouts[static_cast<size_t>(layout - 1)]) {
    if (!IsBattleAreaCell(c.X, c.Y)) return false;
    for (const uint8_t out : {c.Out1, c.Out2}) {
      const TBattleCell n = BattleOneStep(c.X, c.Y, out);
      if (IsBattleAreaCell(n.X, n.Y)) return false;
    }
  }
  return true;
}

void TFightField::ChooseFieldLayout() {
  // The first fit wins, so the middle layout goes before the others.
  for (const int32_t layout : {2, 1, 3}) {
    if (LayoutFits(layout)) {
      ViewKind = static_cast<uint8_t>(layout);
      return;
    }
  }
  // With no BattleGround this is false, so a nonzero SideMode then still takes layout 2. In the
  // remaining case ViewKind keeps its value.
  const bool stillGround = BattleGround && BattleGround->FFarWidth == kStillGroundWidth &&
                           BattleGround->FFarHeight == kStillGroundHeight;
  if (SideMode != 0 && !stillGround) ViewKind = 2;
}

void TFightField::LoadGroundObjects(int32_t record) {
  if (record == 0 || !FightSceneTable) return;
  if (record < 1 || record > FightSceneTable->Count()) return;
  const TChipRecord& chip = FightSceneTable->Record(static_cast<uint32_t>(record));
  // Entry 0 of Seconds is unused, so the last usable index is its size less one; the clamp below
  // does the same for GroundObjects.
  const int32_t listed =
      std::min<int32_t>(chip.SecondCount, static_cast<int32_t>(chip.Seconds.size()) - 1);
  GroundObjectCount = static_cast<uint16_t>(std::clamp(listed, 0, kGroundObjects - 1));
  for (int32_t k = 1; k <= GroundObjectCount; ++k) {
    TGroundObj* object = GroundObjects[static_cast<size_t>(k)].get();
    if (!object) continue;
    // Guarded per object, so a failed load costs only that one. It stays counted in
    // GroundObjectCount, with its new position already set.
    try {
      const TChipSecond& entry = chip.Seconds[static_cast<size_t>(k)];
      object->X = static_cast<int16_t>(entry.Word1);
      object->Y = static_cast<int16_t>(entry.Word2);
      // The number names both file and picture: a Value of 123 loads DATA\123.wem and looks up
      // "123".
      const std::string name = std::to_string(entry.Value);
      object->LoadWem(ExeDir + "DATA\\" + name + ".wem", true);
      object->PictureIndex = GroundObjectPicture(name);
    } catch (...) {
      platform::DeveloperLogLine("battle field: ground object " + std::to_string(k) + " skipped");
    }
  }
}
