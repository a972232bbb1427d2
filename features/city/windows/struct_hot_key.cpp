// The building hot keys.
#include "features/city/windows/struct_hot_key.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/map.h"
#include "world/scene_element.h"

// Shows the column of action keys at the selected building and turns each press into a task
// window, another window or a request of group 92. Layout picks and places the keys from the
// building's slot record, and Paint closes the column once that record is empty. The click methods
// take their slot from SelectedStructForm at the moment of the click, not from ShownSlot. The
// overhaul works in two steps: AskOverhaul adds up the cost and asks, and SendOverhaul sends after
// the player agrees.
TStructChg_HotKey* StructChgHotKey = nullptr;

namespace {

// Gives null without a city grid or for a slot outside 1..kSlots, so callers test one pointer.
// Slot 0, meaning no building, falls out here too.
const TStructRec* HotKeyRecord(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  return grid && slot >= 1 && slot <= TStructManage::kSlots ? grid->Building(slot) : nullptr;
}

bool HotKeyKnown(int32_t kind) {
  return BuildingTable && kind != 0 && BuildingTable->IndexOf(kind) != 0;
}

// Without the table the full value is 0, so no building counts as damaged.
int32_t HotKeyFullHp(const TStructRec& rec) {
  return BuildingTable ? BuildingTable->GetLevelValue(rec.Kind, rec.Level) : 0;
}

bool HotKeyUnderAttack() {
  return LocalPlayer && LocalPlayer->CityAttacked != 0;
}

int32_t HotKeySelectedSlot() {
  return SelectedStructForm ? StructSlotOfObject(SelectedStructForm->SelectedObject) : 0;
}

// [slot][building id, 16-bit little-endian] as 92/9 and 92/10 carry it.
std::string HotKeySlotKind(int32_t slot, uint16_t kind) {
  // Slot 5 with kind 136 (0x88) gives the bytes 05 88 00. The brace list keeps zero bytes, which a
  // C string would end at.
  return std::string{char(uint8_t(slot)), char(kind & 0xFF), char(kind >> 8)};
}

// The payload has to be in CityRequest before the call, because Send is handed only the message
// numbers. Without StructManage nothing goes out.
void HotKeySend(uint8_t minor, const std::string& payload) {
  if (!StructManage) return;
  StructManage->CityRequest = payload;
  if (FConnect) FConnect->Send(92, minor, 0);
}

}  // namespace

TStructChg_HotKey::TStructChg_HotKey() {
  ClassTag = "TStructChg_HotKey";
  SetSize(kKeyWidth, kKeyHeight);
  Visible = false;
  Movable = false;
  ClampToScreen = false;
  // The search and mill keys take their own pictures at the first layout.
  static constexpr const char* kPictures[] = {"Icon_Repair",  "Icon_LvUp",       "Btn_Cancel_s",
                                              "Btn_Trade_2",  "Icon_CancelFire", "Icon_Repair1",
                                              "Icon_Repair1", "Icon_Will",       "Icon_Radar"};
  using T = TStructChg_HotKey;
  // Pictures, clicks and Keys share one index, in the order of the key enum. The null entry sits
  // at kCancel and makes that key hide the column.
  static constexpr void (T::*kClicks[])() = {
      &T::RepairClick,   &T::LevelUpClick, nullptr,       &T::TradeClick, &T::CancelFireClick,
      &T::OverhaulClick, &T::SearchClick,  &T::MillClick, &T::RadarClick};
  for (size_t i = 0; i < Keys.size(); ++i) {
    const auto click = kClicks[i];
    // The lambda keeps its own copy of the method pointer, as the loop variable is gone by the
    // time a key is pressed.
    Keys[i] = NewActionButton(this, kPictures[i], 0, 0, kKeyWidth, kKeyHeight, [this, click] {
      if (click)
        (this->*click)();
      else
        Hide();
    });
    Keys[i]->Visible = false;
  }
}

// Only the instance the global points to clears it, so destroying another one leaves the global
// valid.
TStructChg_HotKey::~TStructChg_HotKey() {
  if (StructChgHotKey == this) StructChgHotKey = nullptr;
}

// Starts with all keys hidden, so a key not placed in this call stays off. An empty slot also
// hides the window itself.
void TStructChg_HotKey::Layout(int32_t X, int32_t Y, uint8_t Slot, int32_t W, int32_t H) {
  for (TFq_FixedButton* k : Keys)
    k->Visible = false;
  const TStructRec* rec = HotKeyRecord(Slot);
  if (!rec || rec->Kind == 0) {
    Hide();
    return;
  }
  // Here the keys vanish but the window stays open and keeps its last ShownSlot and position,
  // ready for the next layout that gets through.
  if ((StructChgForm && StructChgForm->Visible) ||
      (VillageStrategicMap && VillageStrategicMap->Visible) || rec->State != 1 ||
      !HotKeyKnown(rec->Kind))
    return;
  ShownSlot = Slot;
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0, viewY = SceneMap ? SceneMap->ViewY : 0;
  // Map pixels become screen pixels by taking off the view. With X 500, view 300 and W 100, left
  // is 500 - 300 + 50 - 25 = 225.
  const int32_t left = X - viewX + W / 2 - 25, base = Y - viewY + H;
  // The window stands at the top row; the keys are placed downwards from it.
  Left = left;
  Top = base - kRows * kKeyHeight;
  // v counts the free rows down from 8, so the first key placed lands at offset 0, the second at
  // 25, the third at 50. The order of the place calls is therefore the order on screen.
  int32_t v = kRows;
  const auto place = [&](int32_t key, const char* picture, bool visible) {
    TFq_FixedButton& k = *Keys[size_t(key)];
    ChangePicture(k, picture);
    k.SetPosition(0, (kRows - v) * kKeyHeight);
    k.Visible = visible;
    --v;
  };
  const uint16_t kind = rec->Kind;
  const int32_t maxLevel =
      BuildingTable->Record(BuildingTable->IndexOf(kind)).U8(tables::building_field::MaxLevel);
  // While a kind 120 task runs, the key is placed invisible: it still uses up its row, but does
  // not count for the cancel key below.
  if (rec->Level < maxLevel)
    place(kLevelUp, "Icon_LvUp", !(kind == 120 && StructManage && StructManage->HasKind120Task()));
  if ((rec->Hp < HotKeyFullHp(*rec) || (rec->FireState >= 1 && rec->FireState <= 97)) &&
      kind != 130)
    place(kRepair, "Icon_Repair", true);
  if (kind == 108) place(kTrade, "Btn_Trade_2", true);
  if (kind == 136 && StructManage && StructManage->Kind136Flag)
    place(kCancelFire, "Icon_CancelFire", true);
  if (kind == 132) place(kRadar, "Icon_Radar", true);
  if (kind == 130 && RebuildFlag) place(kOverhaul, "Icon_Repair1", true);
  // Follows the search action of the selected-building panel, so that panel must have settled its
  // own actions before it calls Layout.
  if (SelectedStructForm && SelectedStructForm->Actions[TSelectedStructForm::kSearch]->Visible)
    place(kSearch, "Icon_Search", true);
  if (kind == 147) place(kMill, "Icon_Mill", true);
  bool any = false;
  for (const int32_t k :
       {kRepair, kLevelUp, kTrade, kCancelFire, kOverhaul, kSearch, kMill, kRadar})
    any = any || Keys[size_t(k)]->Visible;
  // Placed last so that it stands below the others, and only if one of them can be seen; a lone
  // cancel key never shows.
  if (any && v < kRows) place(kCancel, "Btn_Cancel_s", true);
}

// Catches a building that disappeared after the last Layout.
void TStructChg_HotKey::Paint() {
  TFq_FixedForm::Paint();
  const TStructRec* rec = HotKeyRecord(ShownSlot);
  if (!rec || rec->Kind == 0) Hide();
}

// The keys are switched off as well, so a later Show brings back none of them until Layout places
// them anew.
void TStructChg_HotKey::Hide() {
  TFq_FixedForm::Hide();
  for (TFq_FixedButton* k : Keys)
    k->Visible = false;
}

// Both task windows get the same building and action, but only StructChgForm opens here. The
// fields are set first, so its Show already finds the new building.
void TStructChg_HotKey::OpenTaskWindow(uint8_t Action) {
  const int32_t object = SelectedStructForm ? SelectedStructForm->SelectedObject : 0;
  if (StructChgForm) {
    StructChgForm->BuildingObject = object;
    StructChgForm->Action = Action;
  }
  if (StructChgInfo) {
    StructChgInfo->BuildingObject = object;
    StructChgInfo->Action = Action;
  }
  if (StructChgForm) StructChgForm->Show();
}

void TStructChg_HotKey::LevelUpClick() {
  OpenTaskWindow(6);
}

// Hp is read again at the click, since it may have changed since the key was laid out.
void TStructChg_HotKey::RepairClick() {
  const TStructRec* rec = HotKeyRecord(HotKeySelectedSlot());
  if (!rec || rec->Hp >= HotKeyFullHp(*rec)) return;
  OpenTaskWindow(5);
}

void TStructChg_HotKey::SearchClick() {
  OpenTaskWindow(10);
}

void TStructChg_HotKey::TradeClick() {
  if (StructManage && StructManage->RefuseInCityBattle()) return;
  if (ShopInfoForm) ShopInfoForm->Open();
  Hide();
}

// Clearing the flag right after sending makes a second click do nothing and drops the key at the
// next Layout.
void TStructChg_HotKey::CancelFireClick() {
  if (!StructManage || !StructManage->Kind136Flag) return;
  const int32_t slot = HotKeySelectedSlot();
  const TStructRec* rec = HotKeyRecord(slot);
  HotKeySend(9, HotKeySlotKind(slot, rec ? rec->Kind : 0));
  StructManage->Kind136Flag = false;
  // The fire walker sets out from the road the click found.
  if (LocalPlayer) LocalPlayer->CityFireAlarm = 1;
  if (RoadManage) RoadManage->ResetSpecialWalkers();
}

void TStructChg_HotKey::RadarClick() {
  if (HotKeyUnderAttack()) return CityTimedBox("Can't lure under attack", 2000);
  if (TFq_Component* sally = WindowOfClass("TSimulateForm")) sally->Show();
  Hide();
}

// FarmSlot has to be set before the mill window opens for it. Under attack the click ends early
// and the column stays open.
void TStructChg_HotKey::MillClick() {
  if (HotKeyUnderAttack()) return CityTimedBox("Can't lure under attack", 2000);
  if (MillForm) {
    MillForm->FarmSlot = uint8_t(HotKeySelectedSlot());
    MillForm->ShowForFarm();
  }
  Hide();
}

void TStructChg_HotKey::OverhaulClick() {
  if (HotKeyUnderAttack()) return CityTimedBox("Can't overhaul under attack", 2000);
  AskOverhaul(uint8_t(HotKeySelectedSlot()));
}

// For 120, 30 and 0 the text is "Repair require gold #R120/#Rpcs ,Ore#R30/#Rpcs ,food#R0/#Rpcs
// ,Sure?". Zero totals are listed too.
std::string TStructChg_HotKey::OverhaulQuestion(int32_t Gold, int32_t Ore, int32_t Food) {
  const auto part = [](const std::string& name, int32_t n) {
    return name + "#R" + std::to_string(n) + "/#R" + "pcs " + ",";
  };
  return "Repair require gold #R" + std::to_string(Gold) + "/#R" + "pcs " + "," + part("Ore", Ore) +
         part("food", Food) + "Sure?";
}

// Adds up what repairing the damaged buildings around Slot would cost. The totals serve just the
// question and the resource check; the request later carries only the slot and its kind.
void TStructChg_HotKey::AskOverhaul(uint8_t Slot) {
  const TStructRec* own = HotKeyRecord(Slot);
  if (!StructManage || !own || !BuildingTable) return;
  const TStructManage& city = *StructManage;
  const float gold = city.Gold, ore = city.Ore, food = city.Food;
  const int32_t x0 = own->X, y0 = own->Y;
  OverhaulSlot = Slot;
  // Running tasks mark their slots and count towards the limit of ten. With four tasks running, at
  // most six buildings can still be considered.
  std::array<bool, TStructManage::kSlots + 1> listed{};
  int32_t n = 0;
  for (int32_t e = 1; e <= TStructManage::kTasks; ++e) {
    const TStructTaskRec& t = city.Tasks[size_t(e)];
    if (t.Kind == 0) continue;
    if (t.Slot >= 1 && t.Slot <= TStructManage::kSlots) listed[t.Slot] = true;
    ++n;
  }
  float totalGold = 0, totalOre = 0, totalFood = 0;
  int32_t refused = 0;
  bool found = false;
  // The reach grows from 0 to 4, so nearer buildings claim the resources and the free places
  // first. The listed marks keep a building from being counted again at a wider reach.
  for (int32_t r = 0; r <= 4; ++r)
    for (int32_t s = 1; s <= TStructManage::kSlots; ++s) {
      const TStructRec* rec = HotKeyRecord(s);
      if (!rec || rec->Kind == 0 || rec->State != 1 || listed[size_t(s)] || n >= 10) continue;
      const TSceElement* t = CityElementTemplate(rec->Kind, 0, rec->Variant);
      const int32_t max = HotKeyFullHp(*rec);
      if (!t || rec->Hp >= max) continue;
      // Distance from corner to corner: a footprint 3 wide gives w = 2. A nonzero variant swaps
      // width and depth.
      int32_t w = int32_t(t->FootprintW) - 1, d = int32_t(t->FootprintH) - 1;
      if (rec->Variant != 0) std::swap(w, d);
      bool near = false;
      // One corner inside the square is enough. For x0 = 10, y0 = 20 and r = 1 the square covers x
      // 9..12 and y 18..21.
      for (const int32_t x : {int32_t(rec->X), rec->X + w})
        for (const int32_t y : {int32_t(rec->Y), rec->Y - d})
          near = near || (x >= x0 - r && x <= x0 + r + 1 && y >= y0 - r - 1 && y <= y0 + r);
      if (!near) continue;
      // Costs at most 30% of the level's price, scaled by the damage. At 500 of 1000 Hp the ratio
      // is 0.15, so a price of 2000 becomes 300.
      const double ratio = (1.0 - double(rec->Hp) / double(max)) * 0.3;
      const auto cost = [&](int32_t resource) {
        return float(
            std::nearbyint(BuildingTable->GetCost(resource, rec->Kind, rec->Level, 0) * ratio));
      };
      const float foodCost = cost(3), oreCost = cost(2), goldCost = cost(1);
      // All three totals must stay strictly below the stock: 300 gold needed with 300 in stock is
      // refused. A refused building adds nothing to any total.
      if (totalFood + foodCost < food && totalOre + oreCost < ore && totalGold + goldCost < gold) {
        totalFood += foodCost;
        totalOre += oreCost;
        totalGold += goldCost;
        found = true;
      } else {
        ++refused;
      }
      // Refused buildings are marked and take a place as well, so they are not tried again at a
      // wider reach.
      listed[size_t(s)] = true;
      ++n;
    }
  if (n == refused && n != 0) return CityTimedBox("Not enough resources", 1200);
  if (!found) return CityTimedBox("Nothing to rebuild", 1200);
  // Uses the general message box when the overhaul one is absent. Declining runs an empty
  // callback, so nothing is sent.
  TFq_TalkMsgFormPlus* box = OverhaulMsgBox ? OverhaulMsgBox : MsgBox;
  if (box)
    box->ShowMessageBox(
        OverhaulQuestion(int32_t(totalGold), int32_t(totalOre), int32_t(totalFood)), false,
        [this] { SendOverhaul(); }, [] {}, false);
}

// Uses the slot stored when the question was asked, because the selection may have changed while
// the box was open.
void TStructChg_HotKey::SendOverhaul() {
  const TStructRec* rec = HotKeyRecord(OverhaulSlot);
  if (OverhaulSlot == 0 || !StructManage) return;
  HotKeySend(10, HotKeySlotKind(OverhaulSlot, rec ? rec->Kind : 0));
  StructManage->Kind136Flag = false;
}

void RegisterWindowClasses_structHotKey(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TStructChg_HotKey", registration::WindowClass<TStructChg_HotKey>(
                                               "features/city", {&StructChgHotKey}));
}
