// The production panel.
#include "features/city/windows/struct_produce_form.h"

#include <string>
#include <utility>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/windows/city_window_helpers.h"
#include "features/city/windows/picture_in_cell.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_bottom_form.h"
#include "features/city/world/send_soldier_menu.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// Offers the buildings that can be put up, with a few orders, on pages of four cells, and turns a
// click into a command mode of StructManage. Build gathers and sorts the entries and opens the
// panel; Paint draws the current page, and LeftButtonUp leads through CellAt to EntryClick.
// Entries are numbered from 1 to Count, and drawing, hovering and clicking must agree that cell c
// of a page is entry (Page - 1) * 4 + c. A chosen building is also handed to StructBottomForm.
TStructProduceForm* StructProduceForm = nullptr;

namespace {

bool ProduceKnown(int32_t kind) {
  return BuildingTable && kind != 0 && BuildingTable->IndexOf(kind) != 0;
}

bool ProduceInCity() {
  return LocalPlayer && IsCityMap(LocalPlayer->SceneNumber);
}

}  // namespace

TStructProduceForm::TStructProduceForm() {
  ClassTag = "TStructProduceForm";
  SetPicture("Form_StructProduce", ScreenWidth - kWidth, 190, kWidth, kHeight, true, 0, 0, kWidth,
             kHeight);
  Visible = false;
  Movable = false;
  ArrowLeft = NewActionButton(this, "Btn_ArrowL_1", 35, 158, 17, 27, [this] { PreviousPage(); });
  ArrowRight = NewActionButton(this, "Btn_ArrowR_1", 93, 158, 17, 27, [this] { NextPage(); });
  ClearEntries();
}

TStructProduceForm::~TStructProduceForm() {
  if (StructProduceForm == this) StructProduceForm = nullptr;
}

// The bottom panel is emptied too, since its entry came from the list that goes away here. Page
// and Pages restart at 1, so paging also holds for an empty list.
void TStructProduceForm::ClearEntries() {
  Entries.fill(TProduceEntry{});
  Count = 0;
  Page = 1;
  Pages = 1;
  if (StructBottomForm) StructBottomForm->Clear();
}

// Index 0 is never filled, and entries beyond kEntries are silently dropped. Kind is stored for
// type 0 alone; orders keep the default.
void TStructProduceForm::AddEntry(uint16_t Kind, uint8_t Order, uint8_t Type) {
  if (Count + 1 > kEntries) return;
  TProduceEntry& e = Entries[size_t(++Count)];
  e = TProduceEntry{};
  e.Type = Type;
  e.Order = Order;
  if (Type == 0) e.Kind = Kind;
  // Kinds 114 and 131 show each other's picture. Only the look is exchanged; the entry keeps its
  // real kind.
  const int32_t look = Kind == 114 ? 131 : Kind == 131 ? 114 : Kind;
  const int32_t box = Kind == 141 ? 50 : Kind == 142 ? 75 : 60;
  if (StructManage)
    e.Picture =
        StructManage->FitStructPicture(look, 0, box, box, Kind == 118 ? 0 : 1, e.Source, e.Dest);
  const char* order = Type == 1   ? "Icon_DelRoad"
                      : Type == 3 ? "Btn_1"
                      : Type == 4 ? "Btn_MoveSoldier"
                                  : nullptr;
  // An order's own picture replaces the building picture fitted above. Without PicDB it becomes
  // -1, which DrawEntry skips.
  if (order) e.Picture = PicDB ? PicDB->IndexOfName(order) : -1;
}

void TStructProduceForm::Build(std::span<const uint16_t> Kinds, int32_t KindCount, uint8_t Slot) {
  namespace f = tables::building_field;
  ClearEntries();
  if (SelectedStructForm) SelectedStructForm->ClearMissing();
  // Kinds is read from index 1 up to KindCount, so three kinds need a span of at least four
  // elements.
  if (!BuildingTable || KindCount < 1 || size_t(KindCount) >= Kinds.size()) {
    Hide();
    return;
  }
  const TFBuilding& table = *BuildingTable;
  bool something = false;
  // Looks first whether any of the kinds leads to a building at all. If none does, the last kind
  // decides: its byte 333 must be set for the attack and move orders, otherwise the panel closes.
  for (int32_t i = 1; i <= KindCount && !something; ++i)
    something = table.FindByWord35(Kinds[size_t(i)], 1) != 0;
  if (!something) {
    const uint16_t last = Kinds[size_t(KindCount)];
    if (!table.GetByte333(last)) {
      Hide();
      return;
    }
    AddEntry(122, 0, 3);
    AddEntry(122, 0, 4);
  }
  int32_t candidates = 0;
  for (int32_t i = 1; i <= KindCount; ++i) {
    const uint16_t c = Kinds[size_t(i)];
    // A kind listed twice is handled once: of 5, 7, 5 the third is skipped, or its buildings would
    // appear double.
    bool repeated = false;
    for (int32_t j = 1; j < i; ++j)
      repeated = repeated || Kinds[size_t(j)] == c;
    if (repeated) continue;
    // An unknown kind ends the list where it stands, unsorted.
    if (!ProduceKnown(c)) return;
    // Walks through the records matching c: each search resumes one past the last hit, and 0 ends
    // it.
    for (uint16_t d = table.FindByWord35(c, 1); d != 0; d = table.FindByWord35(c, d + 1)) {
      const tables::RecordView r = table.Record(d);
      const uint16_t k = r.U16(f::Id);
      if (!ProduceKnown(k) || table.Record(table.IndexOf(k)).U8(f::NotOffered) == 1) continue;
      if (StructManage && StructManage->CheckPrerequisites(k, false, Slot)) {
        if (++candidates == kEntries) break;
        AddEntry(k, r.U8(f::Byte334), 0);
        // The demolish order comes along with kind 122 and is added nowhere else.
        if (k == 122) AddEntry(122, table.GetByte334(122), 1);
      } else if (SelectedStructForm) {
        // Kinds that fail the check are collected in the selected-building panel, whose list was
        // cleared at the start of this build.
        SelectedStructForm->AddMissing(k);
      }
      if (d >= table.Count()) break;
    }
  }
  // A bubble sort on Order over entries 1..Count. Swapping only on strictly greater keeps entries
  // of equal order as they were added; 3, 1, 2 becomes 1, 2, 3.
  for (int32_t pass = 1; pass < Count; ++pass)
    for (int32_t n = 1; n < Count; ++n)
      if (Entries[size_t(n)].Order > Entries[size_t(n + 1)].Order)
        std::swap(Entries[size_t(n)], Entries[size_t(n + 1)]);
  if (Count == 0) {
    Hide();
    return;
  }
  // Rounds up: 4 entries make one page, 5 make two.
  Pages = (Count + 3) / 4;
  Show();
}

// Takes screen coordinates and gives cell 1..4, or 0 outside. Right and bottom edges are excluded,
// so cells that touch never both match.
int32_t TStructProduceForm::CellAt(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  for (int32_t c = 0; c < 4; ++c) {
    const TRect& r = kCells[size_t(c)];
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return c + 1;
  }
  return 0;
}

// On page 2, cell 3 is entry 7. Orders and empty cells give 0.
uint16_t TStructProduceForm::HoverKind() const {
  if (!InputDevice) return 0;
  const TPoint m = InputDevice->GetMousePos();
  const int32_t cell = CellAt(m.X, m.Y);
  if (cell == 0) return 0;
  const int32_t n = (Page - 1) * 4 + cell;
  if (n < 1 || n > Count) return 0;
  return Entries[size_t(n)].Type == 0 ? Entries[size_t(n)].Kind : 0;
}

// Together with PreviousPage this keeps Page within 1..Pages; at either end the click has no
// effect.
void TStructProduceForm::NextPage() {
  if (Pages >= Page + 1) ++Page;
}

void TStructProduceForm::PreviousPage() {
  if (Page - 1 >= 1) --Page;
}

void TStructProduceForm::Show() {
  if (OverhaulMsgBox && OverhaulMsgBox->Visible) OverhaulMsgBox->Hide();
  TFq_FixedForm::Show();
  if (VillageStrategicMap) VillageStrategicMap->ActivateIfShown();
}

// The check comes before the base call, so a panel that is no longer wanted is not drawn even once
// more.
void TStructProduceForm::PaintTree(TFq_HInputDevice& Device) {
  if (Visible && !CityWindowsWanted()) {
    Hide();
    return;
  }
  TFq_FixedForm::PaintTree(Device);
}

void TStructProduceForm::DrawEntry(int32_t N, int32_t X, int32_t Y) {
  const TProduceEntry& e = Entries[size_t(N)];
  if (e.Type == 3 || e.Type == 4) {
    if (PicDB && e.Picture >= 0)
      PicDB->DrawRect(e.Picture, X + 11, Y + 18, TRect{0, 0, 41, 35}, true, 0);
  } else if (e.Picture != -1) {
    DrawPictureInCell(e.Picture, X, Y, 2, e.Source, e.Dest);
  }
  std::string label = e.Type == 1   ? "Demolish"
                      : e.Type == 3 ? "Attack"
                      : e.Type == 4 ? "Move "
                                    : CityBuildingName(e.Kind);
  // Centres the label on X + 30 at 6 pixels a byte: "Demolish" has 8 bytes, 48 pixels, and starts
  // at X + 6.
  Tju_Chinese::DrawText12(X + 30 - int32_t(label.size()) * 6 / 2, Y + 60, 0, 0xFFFFFF, 0,
                          Tju_Chinese::kOneLine, 12, label);
}

void TStructProduceForm::Paint() {
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  // Page 2 covers entries 5 to 8, and with Count 6 the loop ends after 6. Entry 8 gives remainder
  // 0, which stands for cell 4.
  for (int32_t n = 4 * Page - 3; n <= 4 * Page && n <= Count; ++n) {
    const int32_t cell = n % 4 == 0 ? 4 : n % 4;
    const TRect& r = kCells[size_t(cell - 1)];
    DrawEntry(n, at.X + r.Left, at.Y + r.Top);
  }
  DrawMainInfoPair(at.X + 59, at.Y + 164, Page, Pages);
}

void TStructProduceForm::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_FixedForm::LeftButtonUp(Shift, X, Y);
  EntryClick(CellAt(X, Y));
}

// Orders act on the selected building and return early; type 0 goes on to placing a new one. Cell
// 0, a click beside the cells, ends here.
void TStructProduceForm::EntryClick(int32_t Cell) {
  if (Cell < 1 || Cell > 4 || !StructManage) return;
  const int32_t n = (Page - 1) * 4 + Cell;
  if (n < 1 || n > kEntries || n > Count || !ProduceInCity()) return;
  TStructManage& city = *StructManage;
  // A copy, so the entry stays intact even if a call below refills the list.
  const TProduceEntry e = Entries[size_t(n)];
  if (e.Type != 0) {
    if (StructBottomForm) StructBottomForm->Clear();
    // The old mode is cancelled before the branches set a new CommandMode, so the new one is not
    // undone.
    city.CancelMode();
    PlayClickSound();
    const uint16_t k = SelectedStructForm ? SelectedStructForm->SelectedKind() : 0;
    if (e.Type == 1) {
      city.CommandMode = 2;
    } else if (e.Type == 3) {
      // Without a ready unit of the selected kind the player gets a notice for 1.5 seconds and the
      // map stays closed.
      if (city.CountReadyUnits(k) < 1) {
        CityTimedBox(CityBuildingName(k) +
                         "\xA8\x53\xA6\xB3\xA5\x69\xA5\x58\xC0\xBB\xAA\xBA\xBC\xC6\xB6\x71",
                     1500);
        return;
      }
      if (SendSoldierMenu) SendSoldierMenu->SetPresetKind(k);
      if (VillageStrategicMap) {
        VillageStrategicMap->SallyMode = true;
        VillageStrategicMap->Show();
      }
    } else if (e.Type == 4) {
      const int32_t slot =
          SelectedStructForm ? StructSlotOfObject(SelectedStructForm->SelectedObject) : 0;
      const TArchitectureMng* grid = CityGrid();
      const TStructRec* rec = grid && slot != 0 ? grid->Building(slot) : nullptr;
      if (!rec || !ProduceKnown(k)) return;
      // The ghost takes the building's present variant, so it starts out facing as the building
      // does. Mode and slot are set only once it has loaded.
      if (!city.LoadGhost(k, 0, rec->Variant)) return;
      city.CommandMode = 3;
      city.MovingSlot = uint8_t(slot);
    }
    return;
  }
  const uint16_t k = e.Kind;
  // Checked again at the click, since the city may have changed after the list was built.
  if (!ProduceKnown(k) || !city.CheckPrerequisites(k, true, 0)) return;
  // Must match the variant AddEntry used for the picture, so that the ghost looks like the entry
  // clicked.
  const uint8_t variant = k == 118 ? 0 : 1;
  city.GhostKind = k;
  city.GhostVariant = variant;
  // A missing template ends the click before the sound, the bottom panel and the mode change.
  if (!CityElementTemplate(k, 0, variant)) return;
  PlayClickSound();
  city.LoadGhost(k, 0, variant);
  if (StructBottomForm) {
    StructBottomForm->Entry = e;
    StructBottomForm->Variant = variant;
    StructBottomForm->Show();
  }
  // Set last, after ghost and bottom panel are ready. Mode 1 places a new building, 2 demolishes
  // and 3 moves one.
  city.CommandMode = 1;
}

void RegisterWindowClasses_structProduce(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TStructProduceForm", registration::WindowClass<TStructProduceForm>(
                                                "features/city", {&StructProduceForm}));
}
