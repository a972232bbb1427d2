// The send-soldiers window and the choice the strategic actions read.
#include "features/city/world/send_soldier_menu.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/world/world_village_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// The window registry gets this pointer's address, and the destructor clears it, so other code
// must expect null while no window exists.
TSendSoldierMenu* SendSoldierMenu = nullptr;

// --- The window ----------------------------------------------------------------------------

namespace {

constexpr int32_t kSoldierFood = 200;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int32_t kTextWidth = 300;
constexpr const char* kUnchecked = "btn_UnCheck_2";
constexpr const char* kChecked = "Btn_Check_1";

bool SoldierMenuOnCityMap() {
  return LocalPlayer && IsCityMap(LocalPlayer->SceneNumber);
}

// Without a StructManage the answer is 0, which callers treat like a city with no unit ready: a
// box cannot be ticked and an editor falls to 0.
int32_t ReadyUnits(uint16_t Kind) {
  return StructManage ? StructManage->CountReadyUnits(Kind) : 0;
}

// The whole text as a number; false for anything else (an empty text too).
bool EditorNumber(const std::string& Text, int32_t& N) {
  // from_chars stops at the first character that does not fit, so the end check is what rejects
  // "12a". N already holds 12 by then, while an empty or overflowing text leaves it unchanged;
  // callers therefore set their own fallback when this returns false.
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), N);
  return ec == std::errc{} && end == Text.data() + Text.size();
}

// N counts bytes, not characters.
std::string CutText(std::string Text, size_t N) {
  if (Text.size() > N) Text.resize(N);
  return Text;
}

void SetCheckPicture(TFq_panel* Box, bool Checked) {
  if (Box) ChangePicture(*Box, Checked ? kChecked : kUnchecked);
}

}  // namespace

TSendSoldierMenu::TSendSoldierMenu() {
  ClassTag = "TSendSoldierMenu";
  static constexpr uint16_t kKinds[] = {137, 141, 142, 143, 145};
  // Groups count from 1 and the table from 0. Groups[0] keeps kind 0, which the counting loop in
  // Show skips.
  for (int32_t g = 1; g <= kGroups; ++g)
    Groups[size_t(g)].Kind = kKinds[g - 1];
  SetPicture("Form_SendSoldier", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;
  CloseButton = NewActionButton(this, "Btn_Close_s_1", 348, 23, 17, 17, [this] { Hide(); });
  CancelButton = NewActionButton(this, "btn_Cancel_s", 194, 447, 67, 25, [this] { Hide(); });
  SallyButton = NewActionButton(this, "Btn_Sally", 113, 447, 67, 25, [this] { SallyClick(); });
  PageRight = NewActionButton(this, "Btn_ArrowR_1", 343, 63, 17, 27, [this] { PageClick(true); });
  PageLeft = NewActionButton(this, "Btn_ArrowL_1", 273, 63, 17, 27, [this] { PageClick(false); });
  InPersonCheck = new TFq_panel(this);
  InPersonCheck->SetPicture(kUnchecked, 33, 422, 16, 16, true, 0, 0, 16, 16);
  InPersonCheck->OnLeftUp = [this] { InPersonClick(); };
  // The row controls are created with a top of 0, because LayoutRow gives them their real height
  // once it is known which groups are on the page. Each handler captures g by value, so it keeps
  // its own group number after the loop ends.
  for (int32_t g = 1; g <= kGroups; ++g) {
    TGroupControls& c = Controls[size_t(g)];
    c.Check = new TFq_panel(this);
    c.Check->SetPicture(kUnchecked, 33, 0, 16, 16, true, 0, 0, 16, 16);
    c.Check->Tag = g;
    c.Check->OnLeftUp = [this, g] { CheckClick(g); };
    c.Editor = new TFq_Editor(this);
    c.Editor->SetPicture("Panel42", 209, 0, 50, 23, true, 0, 0, 50, 23);
    c.Editor->SetAlignment(2);
    c.Editor->SetInputFilter(1);
    c.Editor->SetMaxLength(2);
    c.Editor->SetColor(0);
    c.Editor->SetText("0");
    c.Less = NewActionButton(this, "Btn_ArrowL_2", 190, 0, 18, 17, [this, g] { LessClick(g); });
    c.More = NewActionButton(this, "Btn_ArrowR_2", 260, 0, 18, 17, [this, g] { MoreClick(g); });
    c.Less->Tag = c.More->Tag = g;
  }
  HideGroupControls();
}

TSendSoldierMenu::~TSendSoldierMenu() {
  // The test keeps a pointer to another window intact when this one is destroyed.
  if (SendSoldierMenu == this) SendSoldierMenu = nullptr;
}

std::string TSendSoldierMenu::GroupText(int32_t Group) const {
  if (Group < 1 || Group > kGroups || !Controls[size_t(Group)].Editor) return {};
  return Controls[size_t(Group)].Editor->Text;
}

void TSendSoldierMenu::SetGroupText(int32_t Group, const std::string& Text) {
  if (Group < 1 || Group > kGroups || !Controls[size_t(Group)].Editor) return;
  Controls[size_t(Group)].Editor->SetText(Text);
}

// Paging hides every row with this first, so that LayoutRow can then show just the groups of the
// new page.
void TSendSoldierMenu::HideGroupControls() {
  for (int32_t g = 1; g <= kGroups; ++g) {
    TGroupControls& c = Controls[size_t(g)];
    for (TFq_GrBasic* control :
         {static_cast<TFq_GrBasic*>(c.Check), static_cast<TFq_GrBasic*>(c.Editor),
          static_cast<TFq_GrBasic*>(c.Less), static_cast<TFq_GrBasic*>(c.More)})
      if (control) control->Visible = false;
  }
}

// Clears the choice of the previous opening. BaseMode, PresetKind and Mode stay as they are, and
// FirstRow and the in-person box are set by Show. The "1" written here remains in the editors that
// Show does not fill.
void TSendSoldierMenu::ResetRows() {
  SoldierTotal = 0;
  FoodNeeded = 0;
  InPerson = 0;
  RowCount = 0;
  Page = 1;
  Pages = 1;
  for (int32_t g = 1; g <= kGroups; ++g) {
    TGroup& group = Groups[size_t(g)];
    group.Present = group.Count = group.Chosen = 0;
    SetCheckPicture(Controls[size_t(g)].Check, false);
    SetGroupText(g, "1");
  }
  HideGroupControls();
}

// Row counts from 0 at the top of the page. The box and the other controls have slightly different
// spacing: row 2 puts the box at 2 * 83 + 120 = 286, the editor at 283 and the arrows at 286.
// Nothing is checked here, so Group must be 1..5 with its controls made.
void TSendSoldierMenu::LayoutRow(int32_t Group, int32_t Row) {
  TGroupControls& c = Controls[size_t(Group)];
  c.Check->Top = Row * 83 + 120;
  c.Editor->Top = Row * 84 + 115;
  c.Less->Top = c.More->Top = Row * 84 + 118;
  c.Editor->Relayout();
  c.Check->Visible = c.Editor->Visible = c.Less->Visible = c.More->Visible = true;
}

void TSendSoldierMenu::Show() {
  ResetRows();
  // Slots count from 1, and an object of kind 0 is passed over. Without a StructManage the loop
  // does not run, every group stays absent and Pages becomes 0.
  for (int32_t o = 1; StructManage && o <= TStructManage::kSlots; ++o) {
    const TGdStruct* object = StructManage->Objects[size_t(o)].get();
    if (!object || object->Kind == 0) continue;
    // Present is one byte, so the count stops at 255; wrapping to 0 would make a group with many
    // buildings look absent.
    for (TGroup& group : Groups)
      if (group.Kind != 0 && object->Kind == group.Kind && group.Present < 255) ++group.Present;
  }
  for (int32_t g = 1; g <= kGroups; ++g)
    RowCount += Groups[size_t(g)].Present > 0;
  // Rounds up: with four rows a page, five groups give (5 + 3) / 4 = 2 pages, four give 1 and none
  // gives 0.
  Pages = uint8_t((RowCount + RowsPerPage - 1) / RowsPerPage);
  // In sally mode only the group of the selected unit's kind is filled.
  int32_t selectedKind = -1;
  // -1 means no filter. In sally mode it becomes 0 when no valid unit is selected, and since no
  // group has kind 0, nothing is then filled or ticked.
  if (VillageStrategicMap && VillageStrategicMap->SallyMode) {
    selectedKind = 0;
    if (StructManage && StructManage->SelectedObject >= 1 &&
        StructManage->SelectedObject <= TStructManage::kSlots) {
      const TGdStruct* object = StructManage->Objects[StructManage->SelectedObject].get();
      if (object) selectedKind = object->Kind;
    }
  }
  int32_t row = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    TGroup& group = Groups[size_t(g)];
    if (group.Present == 0) continue;
    if (selectedKind < 0 || group.Kind == selectedKind) {
      const int32_t available = ReadyUnits(group.Kind);
      SetGroupText(g, std::to_string(available));
      group.Chosen = available != 0;
      SetCheckPicture(Controls[size_t(g)].Check, available != 0);
    }
    // The break comes after the fill on purpose of order: with all five groups present, the fifth
    // gets its number and tick before the loop stops, although its controls are laid out on page
    // two.
    if (row == RowsPerPage) break;
    LayoutRow(g, row++);
  }
  FirstRow = 1;
  PageLeft->Visible = PageRight->Visible = Pages != 1;
  InPersonCheck->Visible = true;
  SetCheckPicture(InPersonCheck, false);
  InPerson = 0;
  // With no group present the page counter reads "0/0", and PageClick keeps it there.
  if (Pages == 0) Page = 0;
  TFq_FixedForm::Show();
}

void TSendSoldierMenu::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The window closes itself at the next paint after the city windows are no longer wanted.
  if (!CityWindowsWanted()) {
    Hide();
    return;
  }
  // Refreshed before the base paint, because Paint prints this value and SallyClick compares the
  // grain with it rather than computing its own.
  FoodNeeded = ComputeFoodNeeded();
  TFq_FixedForm::PaintTree(Device);
}

void TSendSoldierMenu::Paint() {
  TFq_FixedForm::Paint();
  const TPoint w = AbsolutePos();
  int32_t row = 0;
  // Absent groups are skipped without using up a row, the same walk that Show and PageClick use
  // for the controls, so each picture lands beside its own editor. The bound of 1 keeps the unused
  // group 0 out.
  for (int32_t g = std::max<int32_t>(FirstRow, 1); g <= kGroups && row < RowsPerPage; ++g) {
    const TGroup& group = Groups[size_t(g)];
    if (group.Present == 0) continue;
    if (StructManage) {
      TRect source, dest;
      const int32_t picture =
          StructManage->FitStructPicture(group.Kind, 1, 120, 120, 0, source, dest);
      if (picture >= 0) DrawPictureInCell(picture, w.X + 88, w.Y + 80 + row * 85, 1, source, dest);
    }
    // The editor never holds more than the ready units, nor less than one.
    const int32_t available = ReadyUnits(group.Kind);
    int32_t n = 0;
    // A text that is not a number is left alone, so an editor may be empty while the player types.
    if (EditorNumber(GroupText(g), n)) {
      // The upper limit is tested first, so with no unit ready a 0 or a 1 becomes "0", not "1".
      // Only groups on the current page are corrected.
      if (n >= available)
        SetGroupText(g, std::to_string(available));
      else if (n <= 1)
        SetGroupText(g, "1");
    }
    ++row;
  }
  Tju_Chinese::DrawText(w.X + 307, w.Y + 70, 0, kWhite, 0, kTextWidth, 16,
                        std::to_string(Page) + "/" + std::to_string(Pages));
  Tju_Chinese::DrawText(w.X + 237, w.Y + 423, 0, kYellow, 0, kTextWidth, 16,
                        std::to_string(FoodNeeded));
  Tju_Chinese::DrawText(w.X + 112, w.Y + 49, 0, kYellow, 0, kTextWidth, 16, TargetName());
}

std::string TSendSoldierMenu::TargetName() const {
  const TVillageStrategicMap* map = VillageStrategicMap;
  const TWorldVillageManage* world = WorldVillageManage;
  // Base mode wins over a selected city, and a selected city wins over the block. An id that fails
  // its check leaves the name empty but keeps the word after it.
  if (BaseMode) {
    const std::string npc = world && map ? world->BaseNpcName(map->SelectedBase) : std::string();
    return CutText(npc + "Base", 16);
  }
  if (map && map->SelectedCity != 0) {
    const std::string name = world && TWorldVillageManage::ValidCityId(map->SelectedCity)
                                 ? world->Names[map->SelectedCity]
                                 : std::string();
    return name + " City ";
  }
  std::string owner;
  // The block must lie in 1..kCells on both axes before it indexes OccupyCells.
  if (map && world && map->BlockX >= 1 && map->BlockX <= TWorldVillageManage::kCells &&
      map->BlockY >= 1 && map->BlockY <= TWorldVillageManage::kCells)
    owner = world->OccupyCells[map->BlockX][map->BlockY].OwnerName;
  return CutText(owner + " Colony ", 25);
}

void TSendSoldierMenu::MoreClick(int32_t Group) {
  if (Group < 1 || Group > kGroups) return;
  int32_t n = 1;
  const std::string text = GroupText(Group);
  // An empty text counts as 1 and steps to 2, while an unreadable one counts as 0 and steps to 1.
  // The result is capped at the ready units, so 3 with three ready stays 3.
  if (!text.empty() && !EditorNumber(text, n)) n = 0;
  SetGroupText(Group, std::to_string(std::min(n + 1, ReadyUnits(Groups[size_t(Group)].Kind))));
}

// The floor is 1 even when no unit is ready; the next paint of that row then brings the text back
// to 0.
void TSendSoldierMenu::LessClick(int32_t Group) {
  if (Group < 1 || Group > kGroups) return;
  int32_t n = 1;
  const std::string text = GroupText(Group);
  if (!text.empty() && !EditorNumber(text, n)) n = 1;
  SetGroupText(Group, std::to_string(std::max(n - 1, 1)));
}

void TSendSoldierMenu::CheckClick(int32_t Group) {
  if (Group < 1 || Group > kGroups) return;
  TGroup& group = Groups[size_t(Group)];
  // The ready units are counted again at the click, since they may have changed after Show. With
  // none left the tick is removed instead of toggled.
  if (ReadyUnits(group.Kind) != 0) {
    group.Chosen = group.Chosen ? 0 : 1;
    SetCheckPicture(Controls[size_t(Group)].Check, group.Chosen != 0);
    return;
  }
  group.Chosen = 0;
  SetCheckPicture(Controls[size_t(Group)].Check, false);
  ShowTimedMessage(CutText("無多餘" + CutText(CityBuildingName(group.Kind), 20) + "可供出擊", 28),
                   2000);
}

void TSendSoldierMenu::InPersonClick() {
  // While marches are busy the in-person choice is forced off, even if it was ticked before.
  if (VillageStrategicMap && VillageStrategicMap->MarchesBusy()) {
    ShowTimedMessage("Can't attack other targets during attack", 2000);
    InPerson = 0;
    SetCheckPicture(InPersonCheck, false);
    return;
  }
  InPerson = InPerson ? 0 : 1;
  SetCheckPicture(InPersonCheck, InPerson != 0);
}

void TSendSoldierMenu::PageClick(bool Forward) {
  if (Pages == 0) {
    Page = 0;
    return;
  }
  if (Forward) {
    // Leaves before the controls are hidden, so pressing forward on the last page keeps its rows
    // in view.
    if (Page + 1 > Pages) {
      Page = Pages;
      return;
    }
    ++Page;
  } else {
    Page = uint8_t(std::max(Page - 1, 1));
  }
  HideGroupControls();
  if (Page == 1) {
    FirstRow = 1;
    while (FirstRow <= kGroups && Groups[FirstRow].Present == 0)
      ++FirstRow;
  } else {
    // Moves FirstRow past one page of present groups, counted from where it stands. With all five
    // present it goes from 1 to 5, and page two shows group 5 alone. This suits a forward step
    // only; five groups at four rows make at most two pages, so a larger kGroups or a smaller
    // RowsPerPage would need a new way to step back to a middle page.
    int32_t counted = 0;
    while (FirstRow <= kGroups && counted < RowsPerPage) {
      if (Groups[FirstRow].Present > 0) ++counted;
      ++FirstRow;
    }
  }
  int32_t row = 0;
  for (int32_t g = FirstRow; g <= kGroups && row < RowsPerPage; ++g)
    if (Groups[size_t(g)].Present > 0) LayoutRow(g, row++);
}

void TSendSoldierMenu::SallyClick() {
  if (!SoldierMenuOnCityMap()) return;
  const int32_t usable = StructManage ? StructManage->UsableGrain() : 0;
  if (usable < FoodNeeded) {
    ShowTimedMessage("Low food, decrease soldiers", 2000);
    return;
  }
  SoldierTotal = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    TGroup& group = Groups[size_t(g)];
    if (!group.Chosen) continue;
    int32_t n = 0;
    if (!EditorNumber(GroupText(g), n)) n = 0;
    // Clamped before the cast because Count is one byte: 300 becomes 255, where a bare cast would
    // give 44. A group that is not chosen keeps its old Count, so readers must test Chosen as
    // well.
    group.Count = uint8_t(std::clamp(n, 0, 255));
    SoldierTotal += group.Count;
  }
  // Called last, once the counts and the total are in place for the strategic map to read.
  if (VillageStrategicMap) VillageStrategicMap->SallyFromSoldierMenu();
}

void RegisterWindowClasses_sendSoldier(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSendSoldierMenu", registration::WindowClass<TSendSoldierMenu>(
                                              "features/city", {&SendSoldierMenu}));
}

std::string TSendSoldierMenu::GroupFields() const {
  std::string groups;
  uint32_t total = 0;
  uint8_t count = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    const TGroup& group = Groups[size_t(g)];
    // A group ticked with a count of 0 is left out of both the list and the number of groups.
    if (group.Chosen == 0 || group.Count == 0) continue;
    // The kind goes low byte first. Twelve units of kind 141 alone give the bytes 0C 01 8D 00 0C:
    // total, number of groups, kind, count.
    groups.push_back(char(group.Kind & 0xFF));
    groups.push_back(char(group.Kind >> 8));
    groups.push_back(char(group.Count));
    total += group.Count;
    ++count;
  }
  // The total goes as its low byte; each group keeps its own count.
  return std::string{char(total & 0xFF), char(count)} + groups;
}

bool TSendSoldierMenu::HasMarchItem() const {
  if (!ThingManage) return false;
  for (uint8_t slot = 1; slot <= 50; ++slot) {
    const uint16_t item = ThingManage->ItemIdOfSlot(slot);
    if (item != kMarchItem && item != kMarchItem2) continue;
    // An item that is unusable or busy does not end the search, as a later slot may hold another
    // one.
    if (ThingManage->CanUseSlot(slot) && ThingManage->SlotBusyState(slot, true, 0) == 0)
      return true;
  }
  return false;
}

int32_t TSendSoldierMenu::ComputeFoodNeeded() const {
  // Summed in 64 bits, since one editor text may be as large as an int32_t and is then multiplied
  // by 200. Ten and five soldiers with the player along need 200 * 16 = 3200.
  int64_t soldiers = 0;
  for (int32_t g = 1; g <= kGroups; ++g) {
    if (Groups[size_t(g)].Chosen == 0) continue;
    int32_t n = 0;
    if (!EditorNumber(GroupText(g), n)) return 0;
    soldiers += n;
  }
  const int64_t food = kSoldierFood * (soldiers + (InPerson ? 1 : 0));
  return int32_t(std::clamp<int64_t>(food, INT32_MIN, INT32_MAX));
}
