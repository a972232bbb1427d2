// The city's own replies of major 92 (and 89): tasks, times, resources,
// counters, training, army, flags, the city view and the texts they show.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/events/event_manage.h"
#include "features/travel/map_frame.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "hud/chat_log.h"
#include "hud/main_buttons.h"
#include "items/equip_form.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/map.h"

namespace {

constexpr uint16_t kCityPropItem = 34210;

void CityTimed(const std::string& text, int32_t ms) {
  CityTimedBox(text, ms);
}
void CityTimed2(const std::string& text, int32_t ms) {
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, ms, false, false);
}
void CityChat(const std::string& text) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
}
void CityLayoutMainBar(uint8_t mode) {
  if (MainBtnForm) MainBtnForm->LayoutButtons(mode);
}
// Pads on the right with blanks and never shortens: 250 at width 10 becomes "250" and seven
// blanks.
std::string CityPadded(uint32_t value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

// Sends each message to its handler by the minor number. The number is read through a temporary
// reader, so the handler gets the whole payload and starts its own reader. Some numbers share a
// handler (8 and 201, 37 and 41), some go to the road, card or player objects if these exist, and
// a number without a case is ignored.
void TStructManage::RecvCityMessage(std::string_view payload) {
  const uint8_t minor = net::Reader(payload).minor();
  switch (minor) {
    case 1:
      return RecvCityLayout(payload);
    case 2:
      return RecvPlaceBuilding(payload);
    case 3:
      return RecvTaskQueue(payload);
    case 4:
      return RecvTaskEntry(payload);
    case 5:
      return RecvTaskTimes(payload);
    case 6:
      return RecvTaskState(payload);
    case 7:
      return RecvTaskDone(payload);
    case 8:
    case 201:
      return RecvAreaKind(payload);
    case 9:
      return RecvRemoveBuilding(payload);
    case 10:
      return RecvResources(payload);
    case 11:
      return RecvFortFlag(payload);
    case 12:
    case 13:
    case 14:
    case 15:
      if (RoadManage) RoadManage->RecvRoadMessage(payload);
      return;
    case 16:
      return RecvRemoveMany(payload);
    case 17:
      return RecvBuildingLost(payload);
    case 18:
      return RecvPictureParam(payload);
    case 19:
      return RecvDisaster(payload);
    case 20:
      return RecvRefusal(payload);
    case 21:
      return RecvCityCounters(payload);
    case 22:
      return RecvTrainingBlock(payload);
    case 23:
      return RecvArmy(payload);
    case 24:
      return RecvSubKind24(payload);
    case 25:
      return RecvStockValues(payload);
    case 26:
      return RecvAvailability(payload);
    case 27:
      return RecvSearchEmpty(payload);
    case 28:
      return RecvBonusText(payload);
    case 31:
      if (LocalPlayer) LocalPlayer->RevCityAttack(payload);
      return;
    case 32: {
      const uint8_t level = net::Reader(payload).u8();
      // Level 0 is stored as 1, so this message cannot set BuildLevel to 0.
      BuildLevel = level == 0 ? 1 : level;
      return;
    }
    case 33:
      return RecvTimedEffect(payload);
    case 34:
      return RecvSetState(payload);
    case 35:
      return RecvViewStart(payload);
    case 36:
      return RecvViewEnd(payload);
    case 37:
    case 41:
      return RecvMoveTo(payload);
    case 38:
      return RecvFightingFlag(payload);
    case 39:
      return RecvDestroyGain(payload);
    case 40:
      return RecvAttackingFlag(payload);
    case 42:
      return CityTimed("Enter City to join fight", 1000);
    case 51:
      return RecvTax(payload);
    case 52:
      return RecvGrowth(payload);
    case 53:
      if (MainBtnForm) {
        MainBtnForm->LayoutButtons(1);
        MainBtnForm->SetFirstButtonFlash(false);
      }
      return;
    case 54:
      return RecvHadesRaid(payload);
    case 55:
      return RecvBuildingValue(payload);
    case 56:
    case 57:
    case 58:
      if (VillageCardManage) VillageCardManage->RecvCardReply(payload);
      return;
    case 61:
      return RecvCityEvent(payload);
    case 71:
      return RecvAuxWord(payload);
    case 199:
      if (EquipForm) EquipForm->Hide();
      return;
    case 200:
      return RecvClearCity(payload);
    default:
      return;
  }
}

void TStructManage::RecvMajor89(std::string_view payload) {
  net::Reader r(payload, 1);
  r.u8();
}

// Replaces the whole task list: it is emptied first, so a task the message leaves out is gone
// afterwards. The task times are not touched here; RecvTaskTimes brings them.
void TStructManage::RecvTaskQueue(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t n = r.u8();
  for (auto& t : Tasks)
    t = TStructTaskRec{};
  for (uint32_t k = 0; k < n; ++k) {
    // Checks an entry's 12 bytes at once: index, kind, slot and the kept bytes.
    r.need(12);
    const uint8_t index = r.u8();
    TStructTaskRec rec;
    rec.Kind = r.u16();
    rec.Slot = r.u8();
    for (auto& b : rec.Kept)
      b = r.u8();
    // The index is tested only after the entry was read in full, so a bad one loses that entry and
    // the next still starts at the right byte.
    if (index >= 1 && index <= kTasks) Tasks[index] = rec;
  }
}

// Sets one task and leaves the others alone. Its time starts at 0 minutes as of this frame and
// holds until the next RecvTaskTimes.
void TStructManage::RecvTaskEntry(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  const uint8_t index = r.u8();
  r.need(11);
  TStructTaskRec rec;
  rec.Kind = r.u16();
  rec.Slot = r.u8();
  for (auto& b : rec.Kept)
    b = r.u8();
  if (index < 1 || index > kTasks) return;
  Tasks[index] = rec;
  TaskTimes[index] = TStructTaskTime{0, FrameNow};
  // The task detail window opens for the building the panel has selected.
  if (SelectedStructForm && StructChgInfo && SelectedStructForm->SelectedObject != 0 &&
      rec.Slot >= 1 && rec.Slot <= kSlots &&
      ObjectOfSlotTable[rec.Slot] == SelectedStructForm->SelectedObject)
    StructChgInfo->ShowFor(SelectedStructForm->SelectedObject);
}

// Replaces all task times, with 5 bytes per entry: index and minutes. The minutes are kept
// together with the frame time of their arrival, because the count holds for that moment.
void TStructManage::RecvTaskTimes(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t n = r.u8();
  for (auto& t : TaskTimes)
    t = TStructTaskTime{};
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t index = r.u8();
    const int32_t minutes = r.i32();
    if (index >= 1 && index <= kTasks) TaskTimes[index] = TStructTaskTime{minutes, FrameNow};
  }
}

// Announces a finished task and empties its entry. The message carries no kind, so the kind must
// be taken from Tasks before the entry is cleared. The entry is emptied for every result and in
// every city; text and sound are for the player's own.
void TStructManage::RecvTaskDone(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t result = r.u8();
  const uint8_t index = r.u8();
  if (index < 1 || index > kTasks) return;
  const int32_t kind = Tasks[index].Kind;
  if (IsOwnCity()) {
    const char* tail = result == 1   ? " complete"
                       : result == 2 ? " upgraded"
                       : result == 3 ? " repaired"
                       : result == 5 ? " searched"
                                     : nullptr;
    if (tail) CityTimed(CityBuildingName(kind) + tail, 1000);
    // Result 5 shows its text without the sound.
    if (result >= 1 && result <= 3) PlayTaskDoneSound();
  }
  Tasks[index] = TStructTaskRec{};
}

void TStructManage::RecvResources(std::string_view payload) {
  if (ViewMode) return;
  net::Reader r(payload);
  // All 16 bytes are checked before the first value is set, so a short message changes none of the
  // four.
  r.need(16);
  // Copies the four bytes unchanged into a float, which a plain conversion of the number would not
  // do: 0x3F800000 becomes 1.0.
  const auto f32 = [&r] {
    const uint32_t bits = r.u32();
    float f;
    static_assert(sizeof f == sizeof bits);
    __builtin_memcpy(&f, &bits, sizeof f);
    return f;
  };
  Gold = f32();
  Ore = f32();
  Food = f32();
  People = f32();
  // An open building form checks the new amounts at once instead of keeping its old answer.
  if (StructChgForm && StructChgForm->Visible) StructChgForm->CheckResources();
}

void TStructManage::RecvFortFlag(std::string_view payload) {
  FortLv2 = net::Reader(payload).boolean();
}

void TStructManage::RecvBuildingLost(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t kind = r.u16();
  const uint8_t cause = r.u8();
  const std::string name = CityBuildingName(kind);
  std::string text;
  // Kind 122 is tested first, so with cause 3 it still reads "broken" and not "depleted".
  if (kind == 122 || cause == 2)
    text = name + "broken";
  else if (cause == 3)
    text = name + " depleted and destoyed";
  CityTimed2(text, 1500);
  CityChat(text);
  if (kind == 100) CityLayoutMainBar(0);
}

// Tells the player why the server refused; no city state changes, and an unknown reason shows
// nothing.
void TStructManage::RecvRefusal(std::string_view payload) {
  switch (net::Reader(payload).u8()) {
    case 1:
      return CityTimed("Go to branch 1 for Guild War", 1000);
    case 2:
      return CityTimed("Can't do while in battle", 2000);
    case 3:
      return CityTimed("Can't enter in team", 2000);
    case 4:
      return CityTimed("Can't switch" + CityItemName(kCityPropItem) + "Status", 1500);
    case 5:
      return CityTimed("Go to branch 1 for ", 1000);
    default:
      return;
  }
}

void TStructManage::RecvCityCounters(std::string_view payload) {
  net::Reader r(payload);
  // Checked before the loop, so a short message leaves the old counters whole.
  r.need(16);
  for (auto& c : Counters)
    c = r.u16();
}

void TStructManage::RecvTrainingBlock(std::string_view payload) {
  net::Reader r(payload);
  // The 9 bytes are the block and a 4-byte time; the time is stored with the frame in which it
  // arrived, like the task times.
  r.need(9);
  for (auto& b : TrainingBlock)
    b = r.u8();
  TrainingTime = TStructTaskTime{r.i32(), FrameNow};
}

void TStructManage::RecvArmy(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t army = r.u8();
  const bool announce = r.u8() == 1;
  // Worked out before Army is overwritten. From 9 to 12 the growth is 3; from 12 to 9 it is 0, so
  // a smaller army never shows a negative number.
  const int32_t grown = army > Army ? army - Army : 0;
  Army = army;
  if (announce) CityTimed("Army increased" + std::to_string(grown), 1500);
}

void TStructManage::RecvSubKind24(std::string_view payload) {
  SubKind24 = net::Reader(payload).u8();
}

void TStructManage::RecvAvailability(std::string_view payload) {
  net::Reader r(payload);
  // One byte for each of the entries 1..100, in order and without a count. Only 0 and 1 are
  // stored; another value leaves the flag as it was.
  for (size_t i = 1; i <= 100; ++i) {
    const uint8_t flag = r.u8();
    if (!BuildingTable) continue;
    if (flag == 0) BuildingTable->Flags[i] = 0;
    if (flag == 1) BuildingTable->Flags[i] = 1;
  }
}

void TStructManage::RecvSearchEmpty(std::string_view payload) {
  const uint8_t kind = net::Reader(payload).u8();
  // "Nothing was found".
  CityTimed2(CityBuildingName(kind) + "\xA4\xB0\xBB\xF2\xA4\x5D\xA8\x53\xA6\xB3\xA7\xE4\xA8\xEC",
             2000);
}

void TStructManage::RecvBonusText(std::string_view payload) {
  // The empty first entry lets the result serve as the index; the range test below keeps 0 and
  // numbers above 5 away from the table.
  static const char* const kTexts[] = {nullptr,
                                       "Added 1000 gold",
                                       "Added 500 ore",
                                       "Received 500 grain",
                                       "Population growth:10",
                                       "Low resources"};
  const uint8_t result = net::Reader(payload).u8();
  if (result >= 1 && result <= 5) CityTimed(kTexts[result], 1500);
}

// The first byte picks the topic: 1 is the timed effect of the city item, 2 and 3 are shop results
// handed on whole, 4 and 5 are switches of the building panel.
void TStructManage::RecvTimedEffect(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t sub = r.u8();
  TPlayer* p = LocalPlayer;
  switch (sub) {
    case 1: {
      const uint8_t result = r.u8();
      if (result == 2) return CityTimed("Fort hasn't reached LV2", 2000);
      if (result == 3) return CityTimed("Max time reached", 2000);
      if (result == 4) {
        r.seek(8);
        const uint8_t flags = r.u8();
        // Bit 0 is stored inverted: flags 0 or 2 give 1, flags 1 or 3 give 0.
        if (p) p->CityTimedEffect2 = (flags & 1) == 0 ? 1 : 0;
        return;
      }
      if (result != 1) return;
      const uint16_t minutes = r.u16();
      const uint8_t flags = r.u8();
      const bool announce = r.u8() == 1;
      // No minutes left means the effect has ended. This is shown whatever the announce byte says,
      // and CityTimedEffect2 keeps its value.
      if (minutes == 0) {
        if (p) p->CityTimedEffect = 0;
        return CityTimed(CityItemName(kCityPropItem) + " expired", 2000);
      }
      if (p) {
        p->CityTimedEffect = 1;
        p->CityTimedEffect2 = (flags & 1) == 0 ? 1 : 0;
      }
      std::string duration;
      // Splits the minutes into days of 1440, hours and the rest, leaving out zero parts: 1530
      // gives "1Day 1hr30min" and 1440 only "1Day ".
      if (minutes / 1440) duration += std::to_string(minutes / 1440) + "Day ";
      if (minutes % 1440 / 60) duration += std::to_string(minutes % 1440 / 60) + "hr";
      if (minutes % 60) duration += std::to_string(minutes % 60) + "min";
      if (announce) CityTimed(CityItemName(kCityPropItem) + "Remains:" + " " + duration, 2000);
      return;
    }
    case 2:
      if (ShopInfoForm) ShopInfoForm->RevBuyResult(payload);
      return;
    case 3:
      if (ShopSaleForm) ShopSaleForm->RevSaleResult(payload);
      return;
    case 4:
    case 5: {
      r.seek(7);
      const uint8_t flags = r.u8();
      if (!SelectedStructForm) return;
      if (sub == 4)
        SelectedStructForm->SetAutoRepairState(flags);
      else
        SelectedStructForm->SetProtectState(flags);
      return;
    }
    default:
      return;
  }
}

// Puts the player at a map position at once. The walk path is dropped first, so no remaining steps
// lead away from the new place; then view, player and pets get the same point.
void TStructManage::MovePlayerTo(int32_t x, int32_t y) {
  TPlayer* p = LocalPlayer;
  if (!p) return;
  p->PathCount = 0;
  p->PathIndex = 0;
  if (SceneMap) SceneMap->CenterView(x, y);
  p->PlaceAt(x, y);
  p->ScatterPetsAt(x, y);
}

// Starts the city view. ViewMode stays on until RecvViewEnd, and meanwhile handlers such as
// RecvPlaceBuilding, RecvTaskState, RecvResources and RecvAreaKind ignore their messages. The
// strategic map is hidden even if there is no player.
void TStructManage::RecvViewStart(std::string_view) {
  ViewMode = true;
  if (VillageStrategicMap) VillageStrategicMap->Hide();
  TPlayer* p = LocalPlayer;
  if (!p) return;
  // Must be saved before MovePlayerTo changes the position, as RecvViewEnd brings the player back
  // to it.
  SavedPlayerX = p->PosX;
  SavedPlayerY = p->PosY;
  const uint8_t kind = EventManage ? EventManage->CityStage : 0;
  // Each of the city kinds 1..3 has its own viewing point. For another kind the player stays in
  // place, though the walk path still ends.
  int32_t x = p->PosX, y = p->PosY;
  if (kind == 1) x = 1650, y = 1020;
  if (kind == 2) x = 1930, y = 1180;
  if (kind == 3) x = 2350, y = 1380;
  MovePlayerTo(x, y);
}

// Relies on the position RecvViewStart saved, so it has to come after one.
void TStructManage::RecvViewEnd(std::string_view) {
  ViewMode = false;
  MovePlayerTo(SavedPlayerX, SavedPlayerY);
}

void TStructManage::RecvFightingFlag(std::string_view payload) {
  Fighting = net::Reader(payload).boolean();
}

void TStructManage::RecvAttackingFlag(std::string_view payload) {
  Attacking = net::Reader(payload).boolean();
}

// Lists the nonzero amounts one below the other, "\r" ending the food and ore lines; with all
// three at 0 no box appears.
void TStructManage::RecvDestroyGain(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t food = r.u32();
  const uint32_t ore = r.u32();
  const uint32_t gold = r.u32();
  if (food == 0 && ore == 0 && gold == 0) return;
  std::string text = "Destroy to get resources:";
  if (food != 0) text += "food" + CityPadded(food, 10) + "\r";
  if (ore != 0) text += "  Ore" + CityPadded(ore, 10) + "\r";
  if (gold != 0) text += "gold" + CityPadded(gold, 10);
  CityTimed(text, 2000);
}

void TStructManage::RecvTax(std::string_view payload) {
  const uint32_t gold = net::Reader(payload).u32();
  // A tax of 0 is neither logged nor marked as a new message.
  if (gold == 0 || !TownRecordForm) return;
  TownRecordForm->AddMessage("Received tax" + std::to_string(gold) + "gold", FrameNow);
  TownRecordForm->NotifyNewMessage();
}

void TStructManage::RecvGrowth(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t people = r.u32();
  const uint32_t food = r.u32();
  // The number of people decides alone: with 0 nothing is logged, whatever the food.
  if (people == 0 || !TownRecordForm) return;
  // "Increased" ... "Decreased".
  TownRecordForm->AddMessage("\xBC\x57\xA5\x5B" + std::to_string(people) + "people" + "," +
                                 "\xB4\xEE\xA4\xD6" + std::to_string(food) + "food",
                             FrameNow);
}

// Shows the headline in any case and then one more box call for each amount that is not 0.
void TStructManage::RecvHadesRaid(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t gold = r.u16();
  const uint16_t ore = r.u16();
  const uint16_t people = r.u16();
  CityTimed("City fought off Hades. Lost ", 3000);
  if (gold != 0) CityTimed("gold" + std::to_string(gold) + "pcs ", 3000);
  if (ore != 0) CityTimed("Ore" + std::to_string(ore) + "pcs ", 3000);
  if (people != 0) CityTimed("people" + std::to_string(people) + "pcs ", 3000);
}

// The log entry carries the time from the message, not the current frame time as tax and growth
// entries do. The 15 bytes are taken raw, and CityEventText makes the line from them.
void TStructManage::RecvCityEvent(std::string_view payload) {
  net::Reader r(payload);
  const double time = r.f64();
  r.need(15);
  const std::string record = r.bytes(15);
  const std::string name = r.pstr();
  if (TownRecordForm) TownRecordForm->AddMessage(CityEventText(record, name), time);
}

// Switches the city to another kind. Stage and area are set before the picture is looked for, so
// they hold even when it cannot be found and the function returns early.
void TStructManage::RecvAreaKind(std::string_view payload) {
  if (ViewMode) return;
  const uint8_t kind = net::Reader(payload).u8();
  if (EventManage) EventManage->CityStage = kind;
  SetCityArea(kind);
  // Kinds 1..3 give the picture names 59250..59252; another kind asks for "0".
  const int32_t number = kind >= 1 && kind <= 3 ? 59249 + kind : 0;
  if (!PicDB) return;
  const std::string name = std::to_string(number);
  PicDB->LoadFromPacks(name, 0, 0, false);
  const int32_t jpg = PicDB->IndexOfJpg(name);
  if (jpg < 0) return;
  // The map takes its size from the new picture, so both must change together.
  if (SceneMap) {
    SceneMap->LayerPictures[2] = jpg;
    SceneMap->Width = PicDB->JpgWidth(jpg);
    SceneMap->Height = PicDB->JpgHeight(jpg);
  }
  // The frame lets go of the old map and hides before SetMap hands it the changed one.
  if (MainMapFrame) {
    MainMapFrame->ReleaseMap();
    MainMapFrame->Hide();
    if (SceneMap) MainMapFrame->SetMap(SceneMap);
  }
}

// Empties the city with the same two calls, in the same order, that begin RecvCityLayout, but puts
// nothing in its place.
void TStructManage::RecvClearCity(std::string_view) {
  ResetCity();
  ClearGrid();
}
