/*
 * Prepares a freshly opened battle field from the values in the battle start message.
 * RecvBattleStart first calls ApplyBattleKind for the timing and music, then SetupBattleScene, and
 * places the fighter records only afterwards. SetupBattleScene goes from a key to an enter record,
 * and through its SceneNumber to a chip record; the chip fills the ground and the cells, the enter
 * record the exits. Names of ground pictures collect in two shared lists, and leaving the battle
 * empties BattlePackNames.
 */
#include "battle/flow/battle_scene_setup.h"

#include <algorithm>

#include "battle/field/fight_field.h"
#include "battle/flow/battle_start.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "battle/rules/battle_grid.h"
#include "data/fight_scene_tables.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "world/map.h"

namespace {

constexpr int32_t kEntryBase = 59000;
// The same key that kind 1 yields, 59000 + 1.
constexpr int32_t kFallbackEntry = 59001;

// Kinds 0, 4, 7 and those above 8 block a cell.
bool IsWalkableKind(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 8;
}

void SetGroundLayer(Pv_TBattleGround& ground, const std::string& name, int32_t layer) {
  ground.SetLayer(name, layer);
  // Released with the battle's other pictures when the field goes; the
  // leave of the battle scene frees the large far picture (layer 3).
  BattlePictureNames().push_back(name);
  BattlePackNames().push_back(name);
}

void PrepareGround(Pv_TBattleGround& ground, const TChipRecord& chip, int32_t Scene,
                   bool crossServer) {
  ground.FMode = chip.Mode;
  const std::string map = std::to_string(chip.GroundMap);
  if (chip.Mode == 1) {
    try {
      if (TFightGround* m = ground.Map()) {
        m->LoadMap(ExeDir + "\\DATA\\" + map + ".Map", false);
        m->SetViewOrigin(0, 0);
        if (const auto& show = FightManageLinks().ShowFightMap) show(map);
      }
    } catch (...) {
      // A missing ground map leaves the battle on its layers, and the mini
      // map without its battle layout.
    }
  } else if (chip.Mode == 2) {
    SetGroundLayer(ground, map, 1);
    SetGroundLayer(ground, "0", 2);
    SetGroundLayer(ground, std::to_string(chip.SecondGround), 3);
  } else if (chip.Mode == 3) {
    std::string far = map;
    if (crossServer && map == "59209") {
      if (Scene == 59003) far = "59066";
      if (Scene == 59004) far = "59290";
    }
    // The two "0" names keep the far picture third in BattlePackNames: FreeBattlePacks handles
    // index 2 alone and passes over a "0" there.
    SetGroundLayer(ground, "0", 1);
    SetGroundLayer(ground, "0", 2);
    SetGroundLayer(ground, far, 3);
  }
  ground.FMapOffsetX = chip.GroundValue1;
  ground.FMapOffsetY = chip.GroundValue2;
}

void LayOutCells(TFightField& field, const TChipRecord& chip) {
  // A cell the chip does not list stays blocked.
  field.PassMap.fill(255);
  // Slot 0 of Cells is not read, and the count is capped at the last index of the array.
  const size_t last = std::min<size_t>(chip.CellCount, chip.Cells.size() - 1);
  for (size_t i = 1; i <= last; ++i) {
    const TChipCell& c = chip.Cells[i];
    TFightCell* cell = field.CellAt(c.X, c.Y);
    if (!cell) continue;
    const int32_t at = BattleCellIndex(c.X, c.Y);
    field.PassMap[at] = IsWalkableKind(c.Kind) ? 0 : 255;
    cell->Kind = c.Kind;
    cell->ChipValue = uint8_t(c.Value * 2);
    cell->Height = int8_t(c.Height);
    cell->LinkX = c.LinkX;
    cell->LinkY = c.LinkY;
    // SnapMap runs the link backwards, from the linked cell to the listed one. If two listed cells
    // share a link, the later one wins.
    if (c.Kind != 0 && IsValidBattleCell(c.LinkX, c.LinkY))
      field.SnapMap[BattleCellIndex(c.LinkX, c.LinkY)] = {c.X, c.Y};
    // The box only widens from the bounds the field already holds.
    field.CellMinX = std::min(field.CellMinX, c.X);
    field.CellMinY = std::min(field.CellMinY, c.Y);
    field.CellMaxX = std::max(field.CellMaxX, c.X);
    field.CellMaxY = std::max(field.CellMaxY, c.Y);
    cell->SavedKind = 0;
  }
}

TBattleCell PointCell(const TEnterRecord& entry, uint32_t n) {
  return {entry.Points[n].X, entry.Points[n].Y};
}

// The side's exit: the listed point halfway (side 1) or a quarter of the way
// (side 2) when the list starts with the side's kind, else the last point of
// that kind.
void SetExits(TFightField& field, const TEnterRecord& entry) {
  const uint32_t count = std::min<uint32_t>(entry.PointCount, TEnterRecord::kMaxPoints);
  if (count == 0) return;
  const auto lastOfKind = [&](uint8_t kind, TBattleCell& exit) {
    // The unsigned index stops at 1, so it cannot wrap below zero. With no point of the kind, the
    // exit keeps its earlier value.
    for (uint32_t i = count; i >= 1; --i)
      if (entry.Points[i].Kind == kind) {
        exit = PointCell(entry, i);
        return;
      }
  };
  // Rounding up keeps both indices at 1 or more: ten points give half 5 and quarter 3, a single
  // point gives 1 for both.
  const uint32_t half = (count + 1) / 2;
  if (entry.Points[1].Kind == 3)
    field.LeaveCells[1] = PointCell(entry, (half + 1) / 2);
  else
    lastOfKind(3, field.LeaveCells[1]);
  if (entry.Points[1].Kind == 2)
    field.LeaveCells[0] = PointCell(entry, half);
  else
    lastOfKind(2, field.LeaveCells[0]);
}

// Layout and ground objects are decoration: a failure of either leaves the
// scene playable.
void PlaceSceneParts(TFightField& field, uint16_t chip) {
  try {
    field.ChooseFieldLayout();
  } catch (...) {
    platform::DeveloperLogLine("battle scene: view layout failed");
  }
  // A separate try block, so a failed layout does not keep the objects from loading.
  try {
    field.LoadGroundObjects(chip);
  } catch (...) {
    platform::DeveloperLogLine("battle scene: ground objects failed");
  }
}

}  // namespace

void ApplyBattleKind(TFightField& field, uint8_t Kind, bool LongTime, int32_t Scene,
                     uint16_t MusicNumber) {
  field.BattleKind = Kind;
  switch (Kind) {
    case 2:
    case 4:
    case 7:
    case 9:
    case 14:
    case 15:
      field.CommandSeconds = 50;
      field.BattleMusic = BattleMusicFile(24);
      break;
    case 8:
      field.CommandSeconds = 60;
      field.BattleMusic = BattleMusicFile(24);
      break;
    default:
      // BattleMusic stays as the field had it, unless the lines below replace it.
      field.CommandSeconds = 40;
      break;
  }
  // Later lines win: kind 2 starts at 50, LongTime makes it 60, and scene 99995 brings it back to
  // 50.
  if (LongTime) field.CommandSeconds = 60;
  if (Scene >= 99991 && Scene <= 99997) field.CommandSeconds = 50;
  if (MusicNumber != 0)
    field.BattleMusic = BattleMusicFile(MusicNumber);
  else if (field.IsCityBattle())
    field.BattleMusic = BattleMusicFile(46);
}

void SetupBattleScene(TFightField& field, Pv_TBattleGround* ground, uint8_t Kind, int32_t Scene,
                      bool UseKind, bool crossServer) {
  // RecvBattleStart passes the message's ground byte as Kind, not the battle kind it gives to
  // ApplyBattleKind.
  int32_t key = kEntryBase + Kind;
  field.BattleCode = Scene;
  // Scene 0 leaves the kind's key in place, except in a fixed view, which takes even 0 as the key.
  if ((!UseKind && Scene != 0) || field.FixedView) key = Scene;
  if (!FightEnterTable) return;
  uint16_t e = FightEnterTable->IndexOf(key);
  // Index 0 means not found. The notice depends on Scene alone, so it also appears when the failed
  // key came from Kind, and the set-up still goes on to the fallback.
  if (Scene != 0 && e == 0) ShowTimedMessage("Wrong data", 2000);
  if (e == 0) e = FightEnterTable->IndexOf(kFallbackEntry);
  if (e == 0) return;
  field.EnterIndex = e;
  // The entry's listed cells give the sides their default facing.
  field.ComputeDefaultFacing();
  const TEnterRecord& entry = FightEnterTable->Record(e);
  const uint16_t c = FightSceneTable ? FightSceneTable->IndexOf(entry.SceneNumber) : 0;
  // EnterIndex and the default facing are already set here, but the exits are not, although they
  // need only the entry.
  if (c == 0) return;
  const TChipRecord& chip = FightSceneTable->Record(c);
  if (field.Weather) field.Weather->SetScene(c);
  if (ground) PrepareGround(*ground, chip, Scene, crossServer);
  LayOutCells(field, chip);
  PlaceSceneParts(field, c);
  SetExits(field, entry);
}
