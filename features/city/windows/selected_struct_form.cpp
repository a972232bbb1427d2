// The selected-building panel.
#include "features/city/windows/selected_struct_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/city_shop_form.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/make_soldier_form.h"
#include "features/city/windows/mill_form.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/windows/soldier_info_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/struct_produce_form.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/scene_element.h"

TSelectedStructForm* SelectedStructForm = nullptr;

namespace {

constexpr uint32_t kSelWhite = 0xFFFFFF;

// Index 0 of the building table stands for "not found". The table pointer is tested first, so a
// true result also tells callers that BuildingTable may be used.
bool SelKnown(int32_t kind) {
  return BuildingTable && kind != 0 && BuildingTable->IndexOf(kind) != 0;
}

// Slots count from 1. A slot out of range, a missing grid and an empty slot all give null, so
// callers need just one test.
const TStructRec* SelRecord(int32_t slot) {
  const TArchitectureMng* grid = CityGrid();
  return grid && slot >= 1 && slot <= TStructManage::kSlots ? grid->Building(slot) : nullptr;
}

int32_t SelMaxLevel(int32_t kind) {
  // An unknown kind has maximum level 0, so no level lies below it and no upgrade is offered.
  if (!SelKnown(kind)) return 0;
  return BuildingTable->Record(BuildingTable->IndexOf(kind)).U8(tables::building_field::MaxLevel);
}

// The availability flags of 92/26 also mark the kinds a finished building
// may search with.
bool SelSearchable(int32_t kind) {
  if (!SelKnown(kind)) return false;
  const uint16_t index = BuildingTable->IndexOf(kind);
  // Flags may be shorter than the table, so the index is checked before it is used.
  return index < BuildingTable->Flags.size() && BuildingTable->Flags[index] == 1;
}

}  // namespace

TSelectedStructForm::TSelectedStructForm() {
  ClassTag = "TSelectedStructForm";
  SetPicture("Form_SelectedStruct", ScreenWidth - kWidth, 0, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Visible = false;
  Movable = false;
  static constexpr const char* kPictures[] = {"Btn_StructUp", "Btn_StructRepair", "Btn_StructShop",
                                              "Btn_Search", "Btn_StructMill"};
  static constexpr const char* kHints[] = {"Upgrade", "Repair", "trade", "Search", "Mill"};
  // The three lists run in the order of Actions, which LayoutActions and the kUpgrade-style
  // indices also use. The tag is a separate code, the one ActionClick tests: index 0, the upgrade,
  // has tag 6.
  static constexpr int32_t kTags[] = {6, 5, 8, 10, 11};
  for (size_t i = 0; i < Actions.size(); ++i) {
    const int32_t tag = kTags[i];
    Actions[i] =
        NewActionButton(this, kPictures[i], 0, 150, 35, 34, [this, tag] { ActionClick(tag); });
    Actions[i]->Tag = tag;
    Actions[i]->SetHint(kHints[i]);
    Actions[i]->Visible = false;
  }
  for (size_t i = 0; i < Shortcuts.size(); ++i) {
    TFq_FixedButton* b = NewActionButton(this, "", 35 + int32_t(i) * 40, 12, 36, 36, nullptr);
    // The handler reads Tag at the click because LayoutShortcuts gives the button another kind on
    // each page. The action buttons above can capture their tag, as it never changes.
    b->OnLeftUp = [this, b] { ShortcutClick(uint16_t(b->Tag)); };
    b->Visible = false;
    Shortcuts[i] = b;
  }
  ArrowLeft =
      NewActionButton(this, "Btn_ArrowL_1", 12, 16, 17, 27, [this] { PreviousShortcutPage(); });
  ArrowRight =
      NewActionButton(this, "Btn_ArrowR_1", 120, 16, 17, 27, [this] { NextShortcutPage(); });
  ArrowLeft->Visible = ArrowRight->Visible = false;
  // The plain and the lit button share one place and one handler, so a click does the same
  // whichever of them receives it.
  AutoRepairBase =
      NewActionButton(this, "btn_AutoRepair", 5, 90, 36, 21, [this] { AutoRepairClick(); });
  AutoRepairLit =
      NewActionButton(this, "btn_AutoRepair1", 5, 90, 36, 21, [this] { AutoRepairClick(); });
  AutoRepairBase->SetHint("Auto repair after battle");
  AutoRepairLit->SetHint("Auto repair after battle");
  ProtectBase = NewActionButton(this, "Btn_Shelter", 100, 90, 36, 21, [this] { ProtectClick(); });
  ProtectLit =
      NewActionButton(this, "btn_AutoRepair1", 100, 90, 36, 21, [this] { ProtectClick(); });
  ProtectBase->SetHint("Security off");
  for (TFq_FixedButton* b : {AutoRepairBase, AutoRepairLit, ProtectBase, ProtectLit})
    b->Visible = false;
  ClearSelection();
  ClearMissing();
}

TSelectedStructForm::~TSelectedStructForm() {
  if (SelectedStructForm == this) SelectedStructForm = nullptr;
}

bool TSelectedStructForm::Wanted() {
  return CityWindowsWanted();
}

// Runs the panel's visibility as well as its drawing: it must be called while the panel is hidden
// too, since this is where the panel shows itself on entering the city.
void TSelectedStructForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Wanted()) {
    if (Visible) Hide();
    return;
  }
  if (!Visible) Show();
  TFq_FixedForm::PaintTree(Device);
  // One answer a frame for the three city windows that name a building
  // under the mouse.
  const TPoint m = Device.GetMousePos();
  // The first match wins: this panel's icon, then the production window, then the bottom window.
  // The last branch passes kind 0, so a hover from an earlier frame does not linger.
  if (IsOverIcon(m.X, m.Y)) {
    ShowCityBuildingHover(SelectedKind(), AbsolutePos().X, AbsolutePos().Y + 40, 0);
  } else if (StructProduceForm && StructProduceForm->Visible &&
             StructProduceForm->HoverKind() != 0) {
    const TPoint at = StructProduceForm->AbsolutePos();
    ShowCityBuildingHover(StructProduceForm->HoverKind(), at.X, at.Y + TStructProduceForm::kHeight,
                          0);
  } else if (StructBottomForm && StructBottomForm->Visible &&
             StructBottomForm->IsOverIcon(m.X, m.Y)) {
    ShowCityBuildingHover(StructBottomForm->Entry.Kind, StructBottomForm->AbsolutePos().X,
                          StructBottomForm->AbsolutePos().Y, 0);
  } else {
    ShowCityBuildingHover(0, 0, 0, 0);
  }
}

void TSelectedStructForm::Show() {
  TFq_FixedForm::Show();
  // These buttons stay hidden until DrawInfo has looked at the selected building and offers them
  // again.
  for (int32_t i : {kUpgrade, kRepair, kShop})
    Actions[size_t(i)]->Visible = false;
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
  ShortcutPage = 1;
}

void TSelectedStructForm::ClearSelection() {
  // 0 means no object is selected and -1 means no picture; both values are tested before use
  // elsewhere in the form.
  SelectedObject = 0;
  IconPicture = -1;
}

uint16_t TSelectedStructForm::SelectedKind() const {
  // SelectedObject is an object number, which has to be turned into a record slot before the
  // record can be read. No selection yields kind 0.
  const TStructRec* rec = SelRecord(StructSlotOfObject(SelectedObject));
  return rec ? rec->Kind : 0;
}

bool TSelectedStructForm::IsOverIcon(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  // The bounds are relative to the panel and exclude the right and bottom edges: with the panel at
  // X 600, screen X 627 to 733 counts as over the icon.
  return x >= 27 && x < 134 && y >= 15 && y < 110;
}

void TSelectedStructForm::OpenProduction() {
  const uint16_t kind = SelectedKind();
  if (kind == 0 || !StructProduceForm) return;
  StructProduceForm->Show();
  // The list counts from 1, so element 0 is a filler and the count passed to Build is 1.
  const std::array<uint16_t, 2> kinds{0, kind};
  StructProduceForm->Build(kinds, 1, uint8_t(StructSlotOfObject(SelectedObject)));
}

void TSelectedStructForm::ClearMissing() {
  MissingCount = 0;
  Missing.fill(0);
}

// Missing is filled from index 1 without gaps, and MissingCount is the last used index. Adding
// 120, 120 and 130 to an empty list stores 120 at 1 and 130 at 2. Once the list is full, further
// kinds are dropped.
void TSelectedStructForm::AddMissing(uint16_t Kind) {
  for (int32_t i = 1; i <= MissingCount && i <= kMissing; ++i)
    if (Missing[size_t(i)] == Kind) return;
  for (int32_t i = 1; i <= kMissing; ++i) {
    if (Missing[size_t(i)] != 0) continue;
    Missing[size_t(i)] = Kind;
    MissingCount = i;
    return;
  }
}

// Tells whether a building of this kind and level is a prerequisite of some kind on the missing
// list. A prerequisite at level 3 matches Level 3 or 4, but not 2.
bool TSelectedStructForm::IsMissingRequirement(int32_t Kind, int32_t Level) const {
  namespace f = tables::building_field;
  // A prerequisite field that holds 0 would otherwise match kind 0.
  if (Kind == 0) return false;
  for (int32_t i = 1; i <= MissingCount && i <= kMissing; ++i) {
    const uint16_t k = Missing[size_t(i)];
    if (!SelKnown(k)) continue;
    const tables::RecordView r = BuildingTable->Record(BuildingTable->IndexOf(k));
    for (const auto& [kw, lv] :
         {std::pair{f::Prereq1, f::Prereq1Level}, std::pair{f::Prereq2, f::Prereq2Level},
          std::pair{f::Prereq3, f::Prereq3Level}})
      if (r.U16(kw) == Kind && r.U8(lv) <= Level) return true;
  }
  return false;
}

// Finds which shortcut kinds the city has. ShortcutPresent is indexed like kShortcutKinds, so the
// shortcuts keep that order whatever slots the buildings stand in.
void TSelectedStructForm::ScanShortcuts() {
  for (TFq_FixedButton* b : Shortcuts) {
    b->PictureIndex = -1;
    b->PictureName.clear();
    b->Tag = 0;
  }
  ShortcutPresent.fill(false);
  ShortcutCount = 0;
  if (const TArchitectureMng* grid = CityGrid()) {
    for (int32_t s = 1; s <= TStructManage::kSlots && ShortcutCount < 5; ++s) {
      const TStructRec* rec = grid->Building(s);
      // State 2 does not count as present; DrawInfo shows such a building as level 0.
      if (!rec || rec->State == 2) continue;
      for (size_t i = 0; i < kShortcutKinds.size(); ++i)
        if (rec->Kind == kShortcutKinds[i] && !ShortcutPresent[i]) {
          ShortcutPresent[i] = true;
          ++ShortcutCount;
        }
    }
  }
  // The old page number may lie beyond the new count, so paging starts again from 1.
  ResetShortcutPage();
  const TGdStruct* o = StructManage ? StructManage->Object(SelectedObject) : nullptr;
  const TStructRec* rec = SelRecord(SelectedObject);
  if (SelectedObject != 0 && (!o || !rec || rec->Kind == 0)) {
    SelectedObject = 0;
    if (StructProduceForm) StructProduceForm->Hide();
  }
}

// A page moves the view by one kind, not by a full row: ShortcutPage is the position, among the
// present kinds, of the first one shown. With A, B and C present, page 2 skips A and puts B and C
// on the buttons.
void TSelectedStructForm::LayoutShortcuts() {
  for (TFq_FixedButton* b : Shortcuts) {
    b->PictureIndex = -1;
    b->PictureName.clear();
    b->Tag = 0;
    b->Visible = false;
  }
  int32_t seen = 0;
  size_t free = 0;
  for (size_t i = 0; i < kShortcutKinds.size() && free < Shortcuts.size(); ++i) {
    if (!ShortcutPresent[i]) continue;
    if (++seen < ShortcutPage) continue;
    TFq_FixedButton* b = Shortcuts[free++];
    ChangePicture(*b, "Icon_B" + std::to_string(kShortcutKinds[i]));
    b->Visible = true;
    b->Tag = kShortcutKinds[i];
  }
}

void TSelectedStructForm::ResetShortcutPage() {
  // Two kinds fit on the buttons at once, so the arrows appear from the third on.
  ArrowLeft->Visible = ArrowRight->Visible = ShortcutCount > 2;
  ShortcutPage = 1;
  LayoutShortcuts();
}

// Makes the row circular. On page 3 of A, B and C the layout leaves just C on the first button, so
// the second one is filled with A, the first present kind.
void TSelectedStructForm::WrapShortcuts() {
  LayoutShortcuts();
  if (ShortcutPage != ShortcutCount || ShortcutCount <= 2 || Shortcuts[1]->Tag != 0) return;
  for (size_t i = 0; i < kShortcutKinds.size(); ++i) {
    if (!ShortcutPresent[i]) continue;
    ChangePicture(*Shortcuts[1], "Icon_B" + std::to_string(kShortcutKinds[i]));
    Shortcuts[1]->Visible = true;
    Shortcuts[1]->Tag = kShortcutKinds[i];
    return;
  }
}

void TSelectedStructForm::NextShortcutPage() {
  // After the last page comes page 1; PreviousShortcutPage goes from page 1 to the last.
  ShortcutPage = uint8_t(ShortcutPage + 1 > ShortcutCount ? 1 : ShortcutPage + 1);
  WrapShortcuts();
}

void TSelectedStructForm::PreviousShortcutPage() {
  ShortcutPage = uint8_t(ShortcutPage == 1 ? ShortcutCount : ShortcutPage - 1);
  WrapShortcuts();
}

void TSelectedStructForm::ShortcutClick(uint16_t Kind) {
  if (!LocalPlayer || !IsCityMap(LocalPlayer->SceneNumber) || !SelKnown(Kind) || !StructManage)
    return;
  TStructManage& city = *StructManage;
  // Selects the first object of the kind. If there is none, the earlier selection stays and the
  // code below goes on with it.
  for (int32_t i = 1; i <= TStructManage::kSlots; ++i) {
    const TGdStruct* o = city.Object(i);
    if (o && o->Kind == Kind) {
      SelectedObject = i;
      break;
    }
  }
  // The selection has already changed by now, so a click refused here still moves the panel to the
  // building.
  if (!city.CheckPrerequisites(Kind, false, 0)) return;
  const uint8_t variant = BuildingTable->IsBuilding118(Kind) ? 0 : 1;
  city.GhostKind = Kind;
  city.GhostVariant = variant;
  if (!CityElementTemplate(Kind, 0, variant)) return;
  const int32_t slot = StructSlotOfObject(SelectedObject);
  // A task found for this kind and slot shows its information window; otherwise the production
  // window opens. Each branch hides the other window, so the two do not stay up together.
  if (city.FindTask(Kind, slot) != 0) {
    if (StructProduceForm) StructProduceForm->Hide();
    if (StructChgInfo) StructChgInfo->ShowFor(SelectedObject);
  } else {
    if (StructProduceForm) {
      StructProduceForm->Show();
      const std::array<uint16_t, 2> kinds{0, Kind};
      StructProduceForm->Build(kinds, 1, uint8_t(slot));
    }
    if (StructChgInfo) StructChgInfo->Hide();
  }
  if (SoldierInfoForm) SoldierInfoForm->Hide();
}

void TSelectedStructForm::SetAutoRepairState(uint8_t Flags) {
  // Bit 2 carries auto repair and bit 4 protection, so flags of 6 switch both on.
  AutoRepairOn = (Flags & 2) != 0;
  if (AutoRepairOn) {
    // The lit button follows the plain one, which DrawInfo shows only for a kind 130 building of
    // level 2 or more; the state alone must not make it appear.
    AutoRepairLit->Visible = AutoRepairBase->Visible;
    AutoRepairLit->SetAnimation("Btn_AutoRepair1", 0, 0, 36, 21, 100, 1, 2);
    AutoRepairLit->StartAnimation();
    AutoRepairBase->SetHint("Repair buildings after battle");
  } else {
    AutoRepairLit->Visible = false;
    AutoRepairLit->StopAnimation();
    AutoRepairBase->SetHint("Auto repair after battle");
  }
}

void TSelectedStructForm::SetProtectState(uint8_t Flags) {
  ProtectOn = (Flags & 4) != 0;
  if (ProtectOn) {
    // Protection follows the same pattern, with its plain button shown from level 3.
    ProtectLit->Visible = ProtectBase->Visible;
    ProtectLit->SetAnimation("Btn_AutoRepair1", 0, 0, 36, 21, 100, 1, 2);
    ProtectLit->StartAnimation();
    ProtectBase->SetHint("Protect");
  } else {
    ProtectLit->Visible = false;
    ProtectLit->StopAnimation();
    ProtectBase->SetHint("Security off");
  }
}

void TSelectedStructForm::AutoRepairClick() {
  // The click only sends the request. AutoRepairOn and the lit button change when
  // SetAutoRepairState is called.
  if (FConnect) FConnect->Send(92, 32, 3);
}

void TSelectedStructForm::ProtectClick() {
  // At least 500 ore is needed before the request goes out; it is the auto repair message with 4
  // in place of 3.
  if (StructManage && StructManage->Ore >= 500) {
    if (FConnect) FConnect->Send(92, 32, 4);
  } else {
    CityTimedBox("Low resource to protect", 2000);
  }
}

// Offered is what LayoutActions counts and Visible is what appears, so both are set here together.
void TSelectedStructForm::Offer(int32_t Which, bool Flag) {
  Offered[size_t(Which)] = Flag;
  Actions[size_t(Which)]->Visible = Flag;
}

void TSelectedStructForm::LayoutActions() {
  int32_t n = int32_t(std::count(Offered.begin(), Offered.end(), true));
  const bool searchUp = n >= 4;
  if (searchUp) n = 3;
  // Centres the row: one button starts at 53, two at 33 and 77, three at 13, 57 and 101. Each
  // further button moves the start 20 to the left, and the buttons stand 44 apart.
  int32_t left = 53 - (n - 1) * 20;
  static constexpr const char* kPictures[] = {"Btn_StructUp", "Btn_StructRepair", "Btn_StructShop",
                                              "Btn_Search", "Btn_StructMill"};
  for (int32_t i = 0; i < 5; ++i) {
    if (!Offered[size_t(i)]) continue;
    TFq_FixedButton& b = *Actions[size_t(i)];
    ChangePicture(b, kPictures[i]);
    if (i == kSearch) {
      if (searchUp)
        b.SetPosition(left - 44, 106);
      else
        b.SetPosition(left, 150);
      continue;
    }
    b.SetPosition(left, 150);
    left += 44;
  }
}

void TSelectedStructForm::ActionClick(int32_t Tag) {
  if (Tag != 5 && Tag != 6 && Tag != 8 && Tag != 10 && Tag != 11) return;
  const int32_t slot = StructSlotOfObject(SelectedObject);
  const TStructRec* rec = SelRecord(slot);
  if (!rec || !StructManage) return;
  // Only a building in state 1 accepts actions, and kind 120 is also busy while its task runs.
  if (rec->State != 1 || (rec->Kind == 120 && StructManage->HasKind120Task())) {
    CityTimedBox("Crafting now", 1000);
    return;
  }
  // The offers were made at the last paint, so the level and the hit points are checked again
  // against the record as it is now.
  if (Tag == 6 && rec->Level + 1 > SelMaxLevel(rec->Kind)) return;
  if (Tag == 5 && BuildingTable && rec->Hp >= BuildingTable->GetLevelValue(rec->Kind, rec->Level))
    return;
  // The shop has its own window, so this action leaves before the change windows are touched.
  if (Tag == 8) {
    if (ShopInfoForm) ShopInfoForm->Open();
    return;
  }
  if (Tag == 11 && MillForm) {
    MillForm->FarmSlot = uint8_t(slot);
    MillForm->ShowForFarm();
  }
  if (StructChgForm) {
    // The building and the action are stored before Show, so the form already knows them when it
    // opens.
    StructChgForm->BuildingObject = SelectedObject;
    StructChgForm->Action = uint8_t(Tag);
    StructChgForm->Show();
  }
  if (StructChgInfo) {
    StructChgInfo->BuildingObject = SelectedObject;
    StructChgInfo->Action = uint8_t(Tag);
  }
  StructManage->CancelMode();
}

// Refreshes the panel from the record on each paint: it drops a selection that no longer has a
// record, draws the picture and texts, and decides which actions are offered.
void TSelectedStructForm::DrawInfo() {
  if (SelectedObject < 0 || SelectedObject > TStructManage::kSlots) ClearSelection();
  const int32_t slot = StructSlotOfObject(SelectedObject);
  const TStructRec* rec = SelRecord(slot);
  if (!rec) {
    ClearSelection();
    for (int32_t i : {kUpgrade, kRepair, kShop, kSearch})
      Offer(i, false);
  }
  const bool fort = rec && rec->Kind == 130;
  const bool repairPair = fort && rec->Level >= 2, protectPair = fort && rec->Level >= 3;
  // These four are set before the return for a missing record, so they disappear when nothing is
  // selected.
  AutoRepairBase->Visible = repairPair;
  AutoRepairLit->Visible = repairPair && AutoRepairOn;
  ProtectBase->Visible = protectPair;
  ProtectLit->Visible = protectPair && ProtectOn;
  if (!rec) return;

  const TPoint at = AbsolutePos();
  TRect source, dest;
  // FitStructPicture fills source and dest for an 80 by 80 area, which matches cell kind 1 in
  // DrawPictureInCell.
  if (StructManage)
    IconPicture =
        StructManage->FitStructPicture(rec->Kind, rec->Level, 80, 80, rec->Variant, source, dest);
  if (IconPicture != -1) DrawPictureInCell(IconPicture, at.X + 27, at.Y + 70, 1, source, dest);
  Tju_Chinese::DrawText12(at.X + 5, at.Y + 62, 2, kSelWhite, 0, Tju_Chinese::kOneLine, 12,
                          CityBuildingName(rec->Kind));
  Tju_Chinese::DrawText12(at.X + 5, at.Y + 72, 2, kSelWhite, 0, Tju_Chinese::kOneLine, 12,
                          "LV:" + std::to_string(rec->State == 2 ? 0 : rec->Level));
  if (rec->Kind == 101 || rec->Kind == 102) {
    // Shows the room left rather than the stock: the capacity is 1000 at level 1 and grows by 500
    // a level. Level 3 with a stock of 250 shows 2000 - 250 = 1750.
    const int32_t ore = int32_t(std::trunc((rec->Level - 1) * 500.0 + 1000.0 - double(rec->Stock)));
    const std::string text = "Ore:" + std::to_string(ore);
    Tju_Chinese::DrawText12(at.X + Width / 2 - int32_t(text.size()) * 12 / 2 + 20, at.Y + 130, 0,
                            kSelWhite, 0, Tju_Chinese::kOneLine, 12, text);
  }
  const bool known = SelKnown(rec->Kind);
  if (!known)
    for (int32_t i : {kUpgrade, kRepair, kShop, kSearch})
      Offer(i, false);
  const int32_t maxLevel = SelMaxLevel(rec->Kind);
  if (rec->State == 6)
    Offer(kUpgrade, false);
  else
    Offer(kUpgrade, rec->Level < maxLevel &&
                        !(rec->Kind == 120 && StructManage && StructManage->HasKind120Task()));
  const int32_t full = BuildingTable ? BuildingTable->GetLevelValue(rec->Kind, rec->Level) : 0;
  // A fire state from 1 to 97 offers the repair even at full hit points.
  Offer(kRepair, rec->Hp < full || (rec->FireState >= 1 && rec->FireState <= 97));
  Offer(kShop, rec->Kind == 108);
  // Search needs the highest level and the upgrade a level below it, so a building is never
  // offered both.
  Offer(kSearch, SelSearchable(rec->Kind) && rec->State != 10 && rec->Level == maxLevel);
  Offer(kMill, rec->Kind == 147);
  // This comes after the offers because the positions depend on how many buttons are offered.
  LayoutActions();
}

void TSelectedStructForm::DrawHpBar() {
  const int32_t slot = StructSlotOfObject(SelectedObject);
  const TStructRec* rec = SelRecord(slot);
  TGdStruct* o = StructManage ? StructManage->Object(SelectedObject) : nullptr;
  if (!rec || !o || !BuildingTable) return;
  int32_t current = rec->Hp, maximum = BuildingTable->GetLevelValue(rec->Kind, rec->Level);
  // For these kinds the bar shows unit strength instead of hit points. The object's two values
  // must be refreshed before they are read.
  if (BuildingTable->GetByte333(rec->Kind)) {
    o->RefreshUnitStrength();
    current = o->UnitCurrent;
    maximum = o->UnitMaximum;
  }
  // The full bar is 40 pixels wide. 150 of 200 gives 6000 / 200.01, rounded to 30. The added 0.01
  // prevents a division by zero when maximum is 0, and the minimum keeps the bar from running past
  // its end.
  const int32_t fill =
      int32_t(std::nearbyint(std::min(current, maximum) * 40 / (double(maximum) + 0.01)));
  const TPoint at = AbsolutePos();
  if (PicDB) {
    if (o->Element.RailPic >= 0) PicDB->Draw(o->Element.RailPic, at.X + 95, at.Y + 65, true, 0);
    if (o->Element.HpBarPic >= 0 && fill > 0)
      PicDB->DrawRect(o->Element.HpBarPic, at.X + 95, at.Y + 65, TRect{0, 0, fill, 4}, true, 0);
    const std::string text = std::to_string(current) + "/" + std::to_string(maximum);
    const int32_t digits = PicDB->IndexOfName("Num_MainInfo");
    if (digits < 0) return;
    // The game's strip holds 8 x 10 cells ('/' in cell 11); the cell is
    // taken from the strip as the other counters take it.
    const int32_t w = PicDB->PicWidth(digits), h = PicDB->PicHeight(digits) / 11;
    int32_t x = 795 - int32_t(text.size()) * w;
    for (const char c : text) {
      const int32_t cell = c == '/' ? 11 : c - '0';
      PicDB->DrawRect(digits, x, at.Y + 76, TRect{0, cell * h, w, cell * h + h}, true, 0);
      x += w;
    }
  }
}

void TSelectedStructForm::Paint() {
  TFq_FixedForm::Paint();
  // DrawInfo may clear the selection, so the bar and the slot below are read after it.
  DrawInfo();
  DrawHpBar();
  const int32_t slot = StructSlotOfObject(SelectedObject);
  const TStructRec* rec = SelRecord(slot);
  const TGdStruct* o = StructManage ? StructManage->Object(SelectedObject) : nullptr;
  if (!rec || !o) return;
  // Opens the training window while this kind of building is selected and training runs.
  // StructManage needs no test here, because o could not have been found without it.
  if (BuildingTable && BuildingTable->IsBuilding133(rec->Kind) &&
      StructManage->TrainingBlock[0] != 0 && MakeSoldierForm && !MakeSoldierForm->Visible)
    MakeSoldierForm->Show();
  if (StructChgHotKey) {
    // The hot keys are placed again on each paint, from the building's current point and picture
    // size.
    const TPoint at = TStructManage::BuildingPoint(*o);
    StructChgHotKey->Layout(at.X, at.Y, uint8_t(slot), o->Element.PicW, o->Element.PicH);
  }
}

void RegisterWindowClasses_selectedStruct(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSelectedStructForm", registration::WindowClass<TSelectedStructForm>(
                                                 "features/city", {&SelectedStructForm}));
}
