#include "features/city/model/gd_struct.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/building_table.h"
#include "data/npc_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "graphics/pic_db.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/map.h"

TGdStruct::TGdStruct(int32_t index) : Index(index) {
  for (auto& l : FireLights)
    l.ResetWithSound();
}

TGdStruct::~TGdStruct() = default;

void TGdStruct::Reset() {
  Kind = 0;
  Index = 0;
  Target = 0;
  DrawX = DrawY = 0;
  Slot = 0;
  GrabX = GrabY = 0;
  PickX = PickY = 0;
  ShownFlag = 1;
  Hovered = false;
}

const TStructRec* TGdStruct::Record() const {
  const TArchitectureMng* grid = CityGrid();
  if (!grid || Slot < 1 || Slot > TStructManage::kSlots) return nullptr;
  return &grid->Buildings[Slot];
}

bool TGdStruct::IsUnit() const {
  return BuildingTable && BuildingTable->GetByte333(Kind);
}

int32_t TGdStruct::CurrentFrame() const {
  const TStructRec* rec = Record();
  if (!rec) return -1;
  switch (rec->State) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 10:
      return Element.PicIndex;
    case 2:
      return Element.FootprintPicture(StructManage ? StructManage->TaskPercentOf(Kind, Slot) : 0);
    case 4:
      return Element.BasePic;
    case 7:
    case 9:
      return UnitBasePic;
    default:
      return -1;
  }
}

void TGdStruct::DrawUnitBase(int32_t x, int32_t y) {
  if (!PicDB) return;
  if (UnitBasePic < 0) {
    UnitBasePic = PicDB->IndexOfName("RobotBase");
    if (UnitBasePic < 0) {
      PicDB->LoadFromPacks("RobotBase", 0, 0, false);
      UnitBasePic = PicDB->IndexOfName("RobotBase");
    }
  }
  if (UnitBasePic >= 0) PicDB->Draw(UnitBasePic, x, y, true, 0);
}

void TGdStruct::DrawStruct(int32_t x, int32_t y, int32_t part) {
  const TStructRec* rec = Record();
  if (!rec || !BuildingTable) return;
  const int32_t maximum = BuildingTable->GetLevelValue(Kind, rec->Level);
  const int32_t damage = std::max(0, maximum - int32_t(rec->Hp));
  if (!ShownFlag) return;
  DrawX = x;
  DrawY = y;
  Element.Damage = uint16_t(damage);
  Element.DamageGate = uint16_t(damage);
  Element.Durability = uint16_t(maximum);
  TPlayer* p = LocalPlayer;
  // The base goes under the unit once a frame, with its first strip (a
  // counter of draws would show it only now and then).
  if (IsUnit() && part == 1 && !(p && p->BattleState == 5) && SceneMap) {
    const TCityPoint at = CityCellPoint(rec->X, rec->Y);
    DrawUnitBase(at.X - SceneMap->ViewX - 50, at.Y - SceneMap->ViewY - 2);
  }
  Element.Highlight = Hovered ? 1 : 0;
  if (StructManage) {
    const uint8_t mode = StructManage->CommandMode;
    if ((mode == 3 || mode == 5 || mode == 7) && StructManage->MovingSlot == Slot)
      Element.Translucent = 1;
  }
  switch (rec->State) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 10:
      if (Kind == 122)
        Element.DrawRoad(x, y, part);
      else if (Kind == 117)
        Element.DrawDoor(x, y, part, Element.Translucent ? 130 : 0);
      else if (Element.Translucent)
        Element.DrawFrameAlpha(x, y, part, 130);
      else
        Element.DrawFrame(x, y, part);
      break;
    case 2: {
      const int32_t percent = StructManage ? StructManage->TaskPercentOf(Kind, Slot) : 0;
      int32_t dx = x, dy = y;
      if (Kind == 142) {
        if (rec->Variant == 1)
          dy -= 25;
        else
          dx += 50;
      }
      TPoint at{};
      Element.DrawFootprintSlice(dx, dy, part, percent, at);
      DrawY = at.Y;
      break;
    }
    case 4: {
      TPoint at{};
      Element.DrawBaseSlice(x, y, part, at);
      DrawY = at.Y;
      break;
    }
    case 7:
    case 9:
      DrawY = y + 50;
      break;
    default:
      break;
  }
  if (++FrameCounter >= std::max<uint16_t>(1, Element.FrameInterval / 30)) {
    StepFireLights();
    FrameCounter = 0;
    if (Kind == TStudentManage::kSchool && StudentManage) StudentManage->StepStudents();
  }
}

void TGdStruct::DrawCaption(int32_t x, int32_t y) {
  const TStructRec* rec = Record();
  if (!Hovered || Kind == 0 || !rec) return;
  std::string text = CityBuildingName(Kind);
  if (rec->Level > 1) text += "Lv" + std::to_string(rec->Level);
  const int32_t cx = x + (Element.PicW - 8 * int32_t(text.size())) / 2;
  const int32_t cy = rec->State == 7 || rec->State == 9 ? y + 50 : y;
  Tju_Chinese::DrawText(cx, cy, 0, 0xFF00, 0, 200, 0, text);
}

void TGdStruct::DrawStatusBar(int32_t x, int32_t y) {
  const TStructRec* rec = Record();
  if (!rec) return;
  int32_t by = y - Element.PicH + 18;
  if (rec->State == 7 || rec->State == 9) by += 50;
  if (IsUnit()) {
    RefreshUnitStrength();
    const int32_t current = rec->AuxWord != 0 ? rec->AuxWord : UnitCurrent;
    Element.DrawDurabilityBar(x, by, UnitMaximum, current, true, Slot);
    return;
  }
  Element.DrawDurabilityBar(x, by, 0, 0, false, 0);
}

void TGdStruct::RefreshUnitStrength() {
  const TStructRec* rec = Record();
  if (!rec || !BuildingTable || BuildingTable->IndexOf(Kind) == 0 || !IsUnit()) return;
  if (rec->Hp == CachedHp && rec->Level == CachedLevel) return;
  TFBuilding::TBuildingRecord b{};
  BuildingTable->GetRecord(Kind, b);
  const uint16_t npc = uint16_t(b[73] | b[74] << 8);
  if (!NpcTable || NpcTable->IndexOf(npc) == 0) return;
  CachedHp = rec->Hp;
  CachedLevel = rec->Level;
  TStructManage::UnitStrength(Kind, rec->Level, rec->Hp, UnitCurrent, UnitMaximum);
}

void TGdStruct::PlaceFireLights() {
  const TStructRec* rec = Record();
  if (!rec || rec->FireState == 0) return;
  for (auto& l : FireLights)
    l.ResetWithSound();
  const auto place = [](TcalamityLight& l, int32_t cx, int32_t cy) {
    const TCityPoint at = CityCellPoint(cx, cy);
    l.MapX = at.X + 18;
    l.MapY = at.Y + 18;
  };
  place(FireLights[0], rec->X, rec->Y);
  if (FootDepth >= 2) place(FireLights[1], rec->X + FootWidth - 1, rec->Y - FootDepth + 1);
  if (FootWidth >= 2) place(FireLights[2], rec->X + FootWidth - 1, rec->Y);
}

void TGdStruct::StepFireLights() {
  const TStructRec* rec = Record();
  if (!rec || rec->FireState == 0) return;
  for (auto& l : FireLights) {
    if (l.CurrentFrame >= l.FrameCount) l.CurrentFrame = 1;
    l.AdvanceFrame();
  }
}

void TGdStruct::DrawFireLights(int32_t, int32_t) {
  const TStructRec* rec = Record();
  if (!rec || rec->FireState == 0) return;
  for (auto& l : FireLights)
    l.DrawOnMap();
}

void TStructManage::UnitStrength(int32_t kind, int32_t level, int32_t hp, int32_t& current,
                                 int32_t& maximum) {
  current = 0;
  maximum = 0;
  if (!BuildingTable || BuildingTable->IndexOf(kind) == 0 || !BuildingTable->GetByte333(kind))
    return;
  TFBuilding::TBuildingRecord b{};
  BuildingTable->GetRecord(kind, b);
  const uint16_t npc = uint16_t(b[73] | b[74] << 8);
  if (!NpcTable || NpcTable->IndexOf(npc) == 0) return;
  const int32_t baseLevel = NpcTable->GetByte37(npc);
  const int32_t baseStrength = NpcTable->RecordOf(npc).I32(38);
  int32_t unitLevel = baseLevel;
  switch (level) {
    case 1:
      unitLevel = std::max(1, baseLevel - 5);
      break;
    case 3:
      unitLevel = std::min(100, baseLevel + 5);
      break;
    case 4:
      unitLevel = 20;
      break;
    case 5:
      unitLevel = 25;
      break;
    default:
      break;
  }
  maximum = baseStrength;
  const bool special = kind == 137 || kind == 141 || kind == 142;
  if (unitLevel != baseLevel) {
    double factor = 1.0;
    if (level == 1) factor = 0.5;
    if (level == 3) factor = 1.5;
    if (level == 4 && special) factor = 2.0;
    if (level == 5 && special) factor = 2.5;
    maximum = int32_t(std::nearbyint(maximum * factor));
    if (kind != 145 && baseLevel != 0)
      maximum = int32_t(std::nearbyint(double(unitLevel) / baseLevel * baseStrength));
  }
  int32_t maxHp = BuildingTable->GetLevelValue(kind, level);
  if (maxHp == 0) maxHp = 1;
  int32_t percent = hp * 100 / maxHp + 5;
  if (special && level > 4) percent += 5;
  percent = std::min(percent, 100);
  if (percent == 0) percent = 1;
  current = int32_t(int64_t(maximum) * percent / 100);
  if (current == 0) current = 1;
}
