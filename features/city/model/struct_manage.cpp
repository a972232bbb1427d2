/*
 * Sets up the state of the city on screen and answers small questions about it. The constructor
 * creates the drawing objects and looks up the timer pictures, and LoadTimerPictures tries again
 * for those that were not found. Tasks, ruins and placed objects count from 1, which leaves 0 free
 * to mean none. A task's percentage goes from FindTask through TaskProgress to TaskPercent. The
 * free functions at the end give an empty text or do nothing while their table or box does not
 * exist.
 */
#include "features/city/model/struct_manage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/pub_struct.h"
#include "features/city/windows/city_window_helpers.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

TStructManage* StructManage = nullptr;

namespace {

// Gives -1 while PicDB does not exist, so the constructor can run before the picture database.
int32_t CityResolvePicture(const char* name) {
  if (!PicDB) return -1;
  return PicDB->IndexOfName(name);
}

}  // namespace

TStructManage::TStructManage() {
  TimerPanelPic = CityResolvePicture("Panel_makeThingTimeForm_1");
  TimerBarPic = CityResolvePicture("Panel_makeThingTime_1");
  DestroyPic = CityResolvePicture("Btn_Destroy");
  for (int32_t i = 1; i <= kRuins; ++i)
    Ruins[size_t(i)].Picture = -1;
  Objects[0] = std::make_unique<TGdStruct>(-1);
  Shared = std::make_unique<TPubStruct>();
  for (int32_t i = 1; i <= kSlots; ++i)
    Objects[size_t(i)] = std::make_unique<TGdStruct>(i);
  for (auto& b : Blasts)
    b.ResetWithSound();
}

// Defined here because the header only forward-declares TGdStruct and TPubStruct, and unique_ptr
// needs the complete types to delete them.
TStructManage::~TStructManage() = default;

bool TStructManage::IsOwnCity() const {
  return LocalPlayer && OwnerId != 0 && uint32_t(OwnerId) == LocalPlayer->Id;
}

float TStructManage::ShownGold() const {
  // With Counters[3] at 500, a stock of 1200 gold shows as 1000, while 1200 ore shows as 500.
  return std::min(Gold, float(Counters[3]) * 2.0f);
}
float TStructManage::ShownOre() const {
  return std::min(Ore, float(Counters[3]));
}
float TStructManage::ShownFood() const {
  return std::min(Food, float(Counters[3]));
}
float TStructManage::ShownPeople() const {
  return std::min(People, float(Counters[4]));
}

void TStructManage::LoadTimerPictures() {
  if (!PicDB) return;
  if (TimerPanelPic < 0) {
    PicDB->LoadFromPacks("Panel_makeThingTimeForm_1", 0, 0, false);
    TimerPanelPic = PicDB->IndexOfName("Panel_makeThingTimeForm_1");
  }
  if (TimerBarPic < 0) {
    PicDB->LoadFromPacks("Panel_makeThingTime_1", 0, 0, false);
    TimerBarPic = PicDB->IndexOfName("Panel_makeThingTime_1");
  }
}

void TStructManage::ClearRuin(int32_t i) {
  if (i < 1 || i > kRuins) return;
  Ruins[size_t(i)] = TRuinMarkRec{};
  Ruins[size_t(i)].Picture = -1;
}

int32_t TStructManage::FindTask(int32_t kind, int32_t slot) const {
  // Kind 0 marks a free entry, so without this check a search for kind 0 and slot 0 would find an
  // unused one.
  if (kind == 0) return 0;
  for (int32_t i = 1; i <= kTasks; ++i)
    if (Tasks[size_t(i)].Kind == kind && Tasks[size_t(i)].Slot == slot) return i;
  return 0;
}

int32_t TStructManage::TaskPercent(int32_t entry) const {
  // The bar length is taken against 50, in whole numbers: a length of 24 gives 48, the longest bar
  // of 47 gives 94.
  return TaskProgress(entry, 3) * 100 / 50;
}

int32_t TStructManage::TaskPercentOf(int32_t kind, int32_t slot) const {
  const int32_t entry = FindTask(kind, slot);
  return entry == 0 ? 0 : TaskPercent(entry);
}

// Has to be called repeatedly while progress lasts. ProgressStart 0 means no cycle is running: the
// first call starts one, the sound plays once from 1000 on, and at 3000 the cycle ends so that the
// next call starts another.
void TStructManage::TickProgressSound() {
  if (ProgressStart == 0) {
    ProgressStart = FrameTime;
    ProgressLatch = false;
    return;
  }
  // Unsigned subtraction keeps the difference right when the clock wraps around.
  const uint32_t since = FrameTime - ProgressStart;
  if (since >= 1000 && !ProgressLatch) {
    ProgressLatch = true;
    PlayProgressSound();
  }
  if (since >= 3000) {
    ProgressStart = 0;
    ProgressLatch = false;
  }
}

std::string CityBuildingName(int32_t kind) {
  if (!BuildingTable || BuildingTable->IndexOf(kind) == 0) return {};
  TFBuilding::TBuildingRecord rec{};
  BuildingTable->GetRecord(kind, rec);
  const tables::RecordView r{rec.data(), uint16_t(rec.size())};
  return r.Str(tables::building_field::Name, 14);
}

std::string CityItemName(uint16_t item) {
  return ItemTable ? ItemTable->GetName(item) : std::string();
}

void CityTimedBox(const std::string& text, int32_t ms) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, ms, false, false);
}

std::string CityCut(std::string text, size_t n) {
  if (text.size() > n) text.resize(n);
  return text;
}
