// The city replies that change the grid's building records: the whole
// layout (92/1), single buildings, their states, moves, removals, stocks and
// fires.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/building_table.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/city_walking.h"
#include "features/city/model/farmer_manage.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/pub_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/world/world_village_manage.h"
#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

// A 41-byte building record as the server sends it; RangeError when the
// body no longer holds it whole.
TStructRec CityReadRecord(net::Reader& r) {
  r.need(41);
  const std::string raw = r.bytes(41);
  return CityRecordFromBytes(raw);
}

// Chat lines are dropped without notice while no chat window exists.
void CityChatLine(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}
// Writes the same text to the town record, stamped with the current frame time, and to the chat.
// The two windows are tested separately, so a missing town record window still leaves the chat
// line.
void CityLogAndChat(const std::string& text) {
  if (TownRecordForm) TownRecordForm->AddMessage(text, FrameNow);
  CityChatLine(text);
}
void CityMainBar(uint8_t mode) {
  if (MainBtnForm) MainBtnForm->LayoutButtons(mode);
}
// Kinds that make the panel scan its shortcuts again, both after a state message and after a
// removal.
bool CityShortcutKind(int32_t kind) {
  return kind == 100 || kind == 105 || kind == 106 || kind == 113;
}
// Kinds whose finished construction (state 2 to 1) or removal makes RoadManage reset its special
// walkers.
bool CitySpecialKind(int32_t kind) {
  return kind == 105 || kind == 108 || kind == 136;
}
// Points into the grid's own array, so a write through it changes the city at once. Slots come
// straight from the message as bytes 0..255; 0, anything above kSlots and a missing grid give
// null, which callers must test. An empty slot within range still gives a record.
TStructRec* CitySlotRecord(int32_t slot) {
  TArchitectureMng* grid = CityGrid();
  if (!grid || slot < 1 || slot > TStructManage::kSlots) return nullptr;
  return &grid->Buildings[size_t(slot)];
}

}  // namespace

uint8_t TStructManage::AreaKind() {
  return CurrentCityKind();
}

// A kind outside 1..3 hands on the rectangle (0, 0, 0, 0), because CityAreaRect knows no other
// kinds.
void TStructManage::SetCityArea(uint8_t kind) {
  TArchitectureMng* grid = CityGrid();
  if (!grid) return;
  grid->SetAreaRect(kind, CityAreaRect(kind));
}

void TStructManage::ClearGrid() {
  if (TArchitectureMng* grid = CityGrid()) grid->Clear();
}

// Rebuilds the city from nothing: old objects and grid records go before the first byte is read,
// so a body that ends early leaves the city empty or partly filled. The body is 4 bytes of owner,
// a count byte and 42 bytes for each building (slot plus record); three buildings take 5 + 3 * 42
// = 131 bytes. Unlike the single-building handlers it also runs in view mode.
void TStructManage::RecvCityLayout(std::string_view payload) {
  ResetCity();
  ClearGrid();
  net::Reader r(payload);
  r.need(5);
  const int32_t owner = r.i32();
  const uint8_t n = r.u8();
  OwnerId = owner;
  if (StudentManage) StudentManage->ClearStudents();
  const bool own = IsOwnCity();
  std::string damaged;
  bool reported = false;
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t slot = r.u8();
    const TStructRec rec = CityReadRecord(r);
    const int32_t object = AddStruct(rec, slot, 0, AreaKind());
    // AddStruct answers 0 when there is no object to use, so Objects may be indexed only after
    // this test.
    if (object != 0 && rec.FireState == 1) Objects[size_t(object)]->PlaceFireLights();
    // The damage list and the attack reports concern the player's own city; for another city the
    // buildings are added and nothing more is done.
    if (!own || !BuildingTable) continue;
    if (BuildingTable->GetByte333(rec.Kind) && (rec.State == 7 || rec.State == 9))
      damaged.push_back(char(slot));
    // The reports go out at most once per layout, even if several buildings pass IsBuilding132.
    if (!reported && BuildingTable->IsBuilding132(rec.Kind)) {
      reported = true;
      if (VillageStrategicMap) {
        VillageStrategicMap->ReportCityAttacks();
        VillageStrategicMap->ReportBaseAttacks();
      }
    }
  }
  // Done once after the loop, when the layout's buildings are all in, instead of after each one.
  RefreshWallJoints();
  if (own && SelectedStructForm) SelectedStructForm->ScanShortcuts();
  if (!damaged.empty()) {
    // The request body is a count byte followed by the slots: damaged slots 4 and 17 give the
    // bytes 2, 4, 17. The count fits a byte because n itself was one. CityRequest has to be filled
    // before Send.
    CityRequest = std::string(1, char(damaged.size())) + damaged;
    if (FConnect) FConnect->Send(92, 33, 0);
  }
  if (RoadManage) RoadManage->RefreshRoads(false);
  if (FarmerManage) FarmerManage->RebuildAll();
  // A one-shot flag: it is cleared here, and the roads are refreshed a second time, now after the
  // farms were rebuilt.
  if (LocalPlayer && LocalPlayer->CityRoadRebuild) {
    LocalPlayer->CityRoadRebuild = 0;
    if (RoadManage) RoadManage->RefreshRoads(false);
  }
  Shared->Place();
}

// Does for one building what the layout loop does for many: slot byte, 41-byte record, object,
// fire lights. What the layout does once at its end happens here only for the kinds concerned:
// wall joints for 120 and 117, a farm for kFarmKind. In view mode the message is ignored.
void TStructManage::RecvPlaceBuilding(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const TStructRec rec = CityReadRecord(r);
  const int32_t object = AddStruct(rec, slot, 0, AreaKind());
  if (rec.Kind == 120 || rec.Kind == 117) RefreshWallJoints();
  if (object != 0 && rec.FireState == 1) Objects[size_t(object)]->PlaceFireLights();
  if (object != 0 && rec.Kind == TFarmerManage::kFarmKind && FarmerManage)
    FarmerManage->AddFarm(object);
  // Kind 100 switches the main bar to mode 1; RecvRemoveBuilding sets it back to 0.
  if (IsOwnCity() && rec.Kind == 100) CityMainBar(1);
}

// Applies a new state to a slot and reacts to the change, not to the state alone: the old state
// decides which text, panel and flags follow. Changes to a state other than 1 update the record
// and, for shortcut kinds, the shortcuts.
void TStructManage::RecvTaskState(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint16_t kind = r.u16();
  const uint8_t state = r.u8();
  const uint16_t hp = r.u16();
  const uint8_t level = r.u8();
  const bool announce = r.u8() == 1;
  TStructRec* rec = CitySlotRecord(slot);
  if (!rec) return;
  // These copies must be taken before UpdateBuilding, which writes into the same record that rec
  // points to; afterwards the old state and level would be lost.
  const uint8_t oldState = rec->State;
  const uint8_t oldLevel = rec->Level;
  const uint8_t variant = rec->Variant;
  CityGrid()->UpdateBuilding(kind, slot, state, hp, level);
  // If the slot does not hold the kind the message names, no text or window may speak of it.
  if (rec->Kind != kind) return;
  const int32_t object = ObjectOfSlot(slot);
  const std::string name = CityCut(CityBuildingName(kind), 24);
  const auto say = [&](const char* head) {
    if (announce) CityTimedBox(head + name, 2000);
  };
  // The production page is opened again when the changed building is the selected one, or when its
  // kind and new level are what the panel reports as a missing requirement. Object 0 means no
  // object and must not match an empty selection.
  const auto reopenProduction = [&] {
    if (!SelectedStructForm) return;
    if ((object != 0 && SelectedStructForm->SelectedObject == object) ||
        SelectedStructForm->IsMissingRequirement(kind, rec->Level))
      SelectedStructForm->OpenProduction();
  };
  // The detail window closes only if it shows this building; one opened for another building
  // stays.
  const auto hideDetail = [&] {
    if (StructChgInfo && StructChgInfo->Shows(object)) StructChgInfo->Hide();
  };
  if (state == 1) {
    if (oldState == 6) {
      reopenProduction();
      hideDetail();
      say("\xA4\x77\xA4\xA4\xA4\xEE\xA4\xC9\xAF\xC5");  // "Upgrade stopped"
      // The object is replaced only when BuildingResourceValue differs between the old and the new
      // level; with equal values it stays as it is.
      if (BuildingResourceValue(kind, oldLevel, variant == 1) !=
          BuildingResourceValue(kind, rec->Level, variant == 1))
        ReplaceStruct(slot, *rec);
      // The value passed on depends on FortLv2, which RecvFortFlag sets, so the last such message
      // before this one decides between 1 and 0.
      if (kind == 100 && rec->Level == 2 && WorldVillageManage && LocalPlayer)
        WorldVillageManage->SetBuiltByOwner(int32_t(LocalPlayer->CharId), FortLv2 ? 1 : 0);
    } else if (oldState == 5) {
      hideDetail();
      say("\xA4\x77\xA4\xA4\xA4\xEE\xAD\xD7\xB4\x5F");  // "Repair stopped"
    } else if (oldState == 2) {
      reopenProduction();
      hideDetail();
      // A finished construction sets city-wide flags for two kinds: TaxFlag for 109, FortBuilt and
      // SharedShown for 100.
      if (kind == 109) TaxFlag = true;
      if (kind == 100) {
        FortBuilt = true;
        SharedShown = true;
      }
      say("\xA4\x77\xA4\xA4\xA4\xEE\xAD\xD7\xB4\x5F");
      if (CitySpecialKind(kind) && RoadManage) RoadManage->ResetSpecialWalkers();
    } else if (oldState == 10) {
      hideDetail();
      say("\xA4\x77\xA4\xA4\xA4\xEE\xB7\x6A\xB4\x4D");  // "Search stopped"
    }
  }
  // Outside the test for state 1, so a shortcut kind causes a new scan on whatever state arrives.
  if (CityShortcutKind(kind) && SelectedStructForm) SelectedStructForm->ScanShortcuts();
}

// The object is removed only while the player stands on a city map. Walkers, students and the main
// bar are handled on other maps too, since they go by the kind in the message and not by the
// record.
void TStructManage::RecvRemoveBuilding(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint16_t kind = r.u16();
  if (LocalPlayer && IsCityMap(LocalPlayer->MapNo)) {
    // The removal comes first so that the wall joints and the shortcut scan below see the city
    // without this building.
    RemoveStruct(slot, true);
    if (kind == 120 || kind == 117) RefreshWallJoints();
    if (CityShortcutKind(kind) && SelectedStructForm) SelectedStructForm->ScanShortcuts();
  }
  if (CitySpecialKind(kind) && RoadManage) RoadManage->ResetSpecialWalkers();
  if (kind == 124 && StudentManage) StudentManage->RemoveStudentsOf(slot);
  if (IsOwnCity() && kind == 100) CityMainBar(0);
}

// Two lists follow each other, each a count byte and its slot bytes: 2, 5, 9, 1, 30 removes
// buildings 5 and 9 and then road 30. A slot outside 1..kSlots is read and skipped, so the rest of
// the list stays in step.
void TStructManage::RecvRemoveMany(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t n = r.u8();
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t slot = r.u8();
    if (slot < 1 || slot > kSlots) continue;
    // The task has to be looked up before RemoveStruct, because FindTask needs the kind from the
    // slot's record. Task 0 means none; otherwise the task and its time are emptied together.
    const TStructRec* rec = CitySlotRecord(slot);
    const int32_t task = rec ? FindTask(rec->Kind, slot) : 0;
    if (task != 0) {
      Tasks[size_t(task)] = TStructTaskRec{};
      TaskTimes[size_t(task)] = TStructTaskTime{};
    }
    RemoveStruct(slot, true);
  }
  const uint8_t m = r.u8();
  for (uint32_t k = 0; k < m; ++k) {
    const uint8_t road = r.u8();
    if (road >= 1 && road <= kSlots && RoadManage) RoadManage->RemoveRoad(road);
  }
  // One refresh of walls and roads serves both lists.
  RefreshWallJoints();
  if (RoadManage) RoadManage->RefreshRoads(false);
}

void TStructManage::RecvPictureParam(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint16_t kind = r.u16();
  const uint8_t value = r.u8();
  TStructRec* rec = CitySlotRecord(slot);
  // The kind must match, so a value meant for another building than the one now in the slot is
  // dropped.
  if (rec && rec->Kind == kind) rec->PictureParam = value;
}

// The body after the owner is a run of 9-byte entries, a slot byte and an 8-byte double, without a
// count. The loop ends when fewer than 9 bytes remain; 20 bytes give two entries and the last 2
// are ignored.
void TStructManage::RecvStockValues(std::string_view payload) {
  net::Reader r(payload);
  const int32_t owner = r.i32();
  if (!LocalPlayer || uint32_t(owner) != LocalPlayer->Id) return;
  while (r.remaining() >= 9) {
    const uint8_t slot = r.u8();
    const double stock = r.f64();
    TStructRec* rec = CitySlotRecord(slot);
    if (rec && (rec->Kind == 101 || rec->Kind == 102)) rec->Stock = float(stock);
  }
}

// Only the record's state changes here; the texts, panels and flags of RecvTaskState are not
// triggered.
void TStructManage::RecvSetState(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t state = r.u8();
  if (TStructRec* rec = CitySlotRecord(slot)) rec->State = state;
}

void TStructManage::RecvMoveTo(std::string_view payload) {
  if (ViewMode || !LocalPlayer || !IsCityMap(LocalPlayer->MapNo)) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  const TStructRec* rec = CitySlotRecord(slot);
  if (!rec) return;
  // The move is made on a copy, so the grid's record still holds the old X and Y when
  // ReplaceStruct is called.
  TStructRec copy = *rec;
  copy.X = x;
  copy.Y = y;
  ReplaceStruct(slot, copy);
}

// Writes a whole number into the same Stock field as RecvStockValues, but for a single slot and
// whatever its kind. The owner is read as signed and compared as unsigned, which keeps the bits of
// ids above the signed range.
void TStructManage::RecvBuildingValue(std::string_view payload) {
  net::Reader r(payload);
  const int32_t owner = r.i32();
  const uint8_t slot = r.u8();
  const int32_t value = r.i32();
  if (!LocalPlayer || uint32_t(owner) != LocalPlayer->Id) return;
  if (TStructRec* rec = CitySlotRecord(slot)) rec->Stock = float(value);
}

void TStructManage::RecvAuxWord(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint16_t kind = r.u16();
  const uint16_t value = r.u16();
  TStructRec* rec = CitySlotRecord(slot);
  if (rec && rec->Kind == kind) rec->AuxWord = value;
}

// The first byte picks the layout of the rest. Fires (1 and 6) share one: owner, slot, kind,
// result and fire state, 9 bytes in all. The other disasters read their own fields in the second
// switch, and an unknown number does nothing.
void TStructManage::RecvDisaster(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t disaster = r.u8();
  TPlayer* p = LocalPlayer;
  if (disaster == 1 || disaster == 6) {
    const int32_t owner = r.i32();
    const uint8_t slot = r.u8();
    const uint16_t kind = r.u16();
    const uint8_t result = r.u8();
    const uint8_t fire = r.u8();
    const std::string name = CityBuildingName(kind);
    const bool mine = p && uint32_t(owner) == p->Id;
    TStructRec* rec = CitySlotRecord(slot);
    const auto lights = [&] {
      const int32_t object = ObjectOfSlot(slot);
      if (object != 0) Objects[size_t(object)]->PlaceFireLights();
    };
    // The fire state is stored whoever owns the city and whatever the result; lights and texts
    // need the player's own city and result 1.
    if (disaster == 6) {
      if (rec) rec->FireState = fire;
      if (mine && result == 1) {
        lights();
        CityLogAndChat(CityCut(CityCut("Mob atks. " + name, 22) + " caught a fire", 34));
      }
      return;
    }
    switch (result) {
      case 0:
        // While CityFireAlarm is set, the state becomes 99 instead of 0 and no text appears.
        if (p && p->CityFireAlarm) {
          if (rec) rec->FireState = 99;
        } else {
          if (rec) rec->FireState = 0;
          CityLogAndChat(CityCut(name + " fire extinguished", 32));
        }
        return;
      case 1:
        if (rec) rec->FireState = fire;
        if (mine) {
          lights();
          CityLogAndChat(CityCut(name + " fire broke out", 26));
        }
        return;
      // Results 2 and 5 store the fire state and go to the chat alone, while 0, 1 and 4 also write
      // to the town record.
      case 2:
        if (rec) rec->FireState = fire;
        CityChatLine(
            CityCut(CityCut(CityCut(name + "No road nearby ", 26) + CityBuildingName(136), 40) +
                        " cant reach",
                    48));
        return;
      case 3:
        if (rec) rec->FireState = fire;
        return;
      case 4:
        return CityLogAndChat(CityCut(name + "Lot burned down", 30));
      case 5:
        if (rec) rec->FireState = fire;
        CityChatLine(CityCut(name + " is on fire..", 32));
        return;
      default:
        return;
    }
  }
  switch (disaster) {
    case 2: {
      // Steps over four bytes so that the next four are read as the tornado's path.
      r.i32();
      const uint8_t a = r.u8(), b = r.u8(), c = r.u8(), d = r.u8();
      Tornado.SetPath(a, b, c, d);
      const uint8_t loss = r.u8();
      CityChatLine(loss == 0 ? std::string("Tornado in City. No damage")
                             : "Tornado in the City " + std::to_string(loss) + "citizen lost");
      return;
    }
    case 3: {
      const uint8_t roads = r.u8();
      CityChatLine("Quake in City " + std::to_string(roads) + "damaged road");
      // The shake starts only if the player is on a city map; the tick records when it began.
      if (p && IsCityMap(p->MapNo)) {
        p->CityQuakeShake = 1;
        p->CityQuakeTick = GetTickCount();
      }
      return;
    }
    case 4:
      CityChatLine("Epidemic in City, lost " + std::to_string(r.u16()) + "ppl");
      return;
    case 5:
      CityChatLine("Riots in your City. Gold lost " + std::to_string(r.u16()) + "\xAD\xD3");
      return;
    default:
      return;
  }
}
