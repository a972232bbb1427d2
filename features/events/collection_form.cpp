/*
 * Builds the collection book and draws it: ten name rows, a page number and the details of one
 * chosen entry. Rebuild stores the list, while clicks only change the page or the selection. Paint
 * works from that state each time and fills the widgets again, so the click handlers draw nothing
 * themselves. Entries, rows and pages all count from 1, and 0 stands for none.
 */
#include "features/events/collection_form.h"

#include <algorithm>
#include <string>

#include "actors/human.h"
#include "actors/portrait_draw.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "platform/display_globals.h"
#include "player/player.h"

TZi_CellectionForm* Zi_CellectionForm = nullptr;

namespace {

namespace nf = tables::npc_field;
constexpr uint32_t kBlack = 0;
constexpr uint8_t kFigureFrameSet = 13;
constexpr uint8_t kElementIcons = 4;  // "Icon_Element_0_1" .. "Icon_Element_4_1"
constexpr const char* kDigits = "Num_MainInfo";
// The digit strip holds 0..9 in its first ten cells and the page separator
// in cell 11; a strip too short for a cell draws nothing of it.
constexpr int32_t kDigitCells = 11;
constexpr int32_t kSeparatorCell = 11;

TFq_Editor* BookEditor(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("", x, y, w, h, false, 0, 0, 0, 0);
  e->SetColor(kBlack);
  e->ReadOnly = true;
  // No picture: the whole field answers the mouse (the rows are clicked).
  e->PixelHitTest = false;
  return e;
}

// Draws digit cells left to right from x, one cell width apart; answers the
// x after the last.
struct DigitStrip {
  int32_t Pic = -1;
  int32_t W = 0;
  int32_t H = 0;

  // Looked up anew for each drawing. Without a picture store or the picture, the strip stays at
  // its defaults and Usable answers false, which callers check before drawing.
  static DigitStrip Find() {
    DigitStrip s;
    if (!PicDB) return s;
    s.Pic = PicDB->IndexOfName(kDigits);
    if (s.Pic < 0) return s;
    s.W = PicDB->PicWidth(s.Pic);
    s.H = PicDB->PicHeight(s.Pic) / kDigitCells;
    return s;
  }
  bool Usable() const { return Pic >= 0 && W > 0 && H > 0; }
  int32_t Cell(int32_t cell, int32_t x, int32_t y) const {
    const int32_t pictureHeight = PicDB->PicHeight(Pic);
    // Cells are stacked downwards, so with cells 20 high digit 3 starts at row 60. The source is
    // clipped to the picture's end, and x moves on even when nothing is drawn.
    const int32_t top = cell * H;
    if (top < pictureHeight)
      PicDB->DrawRect(Pic, x, y, TRect{0, top, W, std::min(top + H, pictureHeight)}, true, 0);
    return x + W;
  }
  int32_t Number(int64_t value, int32_t x, int32_t y) const {
    // Only digits have cells here, so any other character, such as a minus sign, is passed over
    // without taking up space.
    for (const char c : std::to_string(value))
      if (c >= '0' && c <= '9') x = Cell(c - '0', x, y);
    return x;
  }
};

}  // namespace

TZi_CellectionForm::TZi_CellectionForm() : Figure(std::make_unique<THuman>(-2)) {
  ClassTag = "TZi_CellectionForm";
  SetPicture("Form_Cellection_1", 150, 100, kWidth, kHeight, false, 0, 0, 0, 0);
  // Rows run from 1 so that Tag can go straight to SelectRow; slot 0 of NameRows stays null. Row 1
  // sits at y 54 and row 10 at y 270.
  for (int32_t i = 1; i <= kRows; ++i) {
    TFq_Editor* row = BookEditor(this, 19, 30 + 24 * i, 190, 22);
    row->Tag = i;
    row->OnLeftUpTag = [this](int32_t tag) { SelectRow(tag); };
    NameRows[size_t(i)] = row;
  }
  DetailName = BookEditor(this, 224, 69, 124, 22);
  ElementIcon = new TGy_ElementIconPanel(this);
  ElementIcon->SetPicture("", 403, 65, 25, 25, false, 0, 0, 0, 0);
  CloseButton = NewPictureButton(this, "Btn_Close_1", 202, 332, 56, 20);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = NewPictureButton(this, "Btn_Close_s_1", 413, 24, 18, 18);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  NextButton = NewPictureButton(this, "Btn_ArrowR_8", 144, 298, 21, 21);
  NextButton->OnLeftUp = [this] { NextPage(); };
  PrevButton = NewPictureButton(this, "Btn_ArrowL_8", 69, 298, 21, 21);
  PrevButton->OnLeftUp = [this] { PrevPage(); };
  Visible = false;
}

TZi_CellectionForm::~TZi_CellectionForm() {
  // Cleared only if it points at this very form, so destroying another instance leaves the global
  // alone and no dangling pointer remains.
  if (Zi_CellectionForm == this) Zi_CellectionForm = nullptr;
}

// Keeps at most 50 records and zeroes the old ones first, so slots past the new count read as 0.
// Up to 50 records the sender's page count is used, raised to 1 if it is lower.
void TZi_CellectionForm::Rebuild(const std::vector<uint16_t>& Records, int32_t Pages) {
  Count = int32_t(std::min<size_t>(Records.size(), kCapacity));
  Entries.fill(0);
  std::copy_n(Records.begin(), Count, Entries.begin() + 1);
  // The sender counts every collected NPC; past the book's room the pages
  // follow what it holds.
  PageCount = Records.size() > size_t(kCapacity) ? Count / kRows + 1 : std::max(Pages, 1);
}

void TZi_CellectionForm::ToggleVisible() {
  Visible ? Hide() : Show();
}

void TZi_CellectionForm::SelectRow(int32_t Row) {
  // Turns a row into an entry number across all pages: row 4 on page 3 is entry 24. Because the
  // entry is stored and not the row, the selection survives paging.
  Selected = (CurrentPage - 1) * kRows + Row;
  if (Row < 1 || Row > kRows || Selected > Count) Selected = 0;
}

// Leaves the page number alone on the last page. The rows are emptied because FillRows stops at
// the last entry: with 23 entries page 3 fills rows 1 to 3, and rows 4 to 10 would keep the names
// of page 2.
void TZi_CellectionForm::NextPage() {
  if (CurrentPage + 1 <= PageCount) ++CurrentPage;
  ClearRows();
}

void TZi_CellectionForm::PrevPage() {
  if (CurrentPage - 1 > 0) --CurrentPage;
  ClearRows();
}

// The range check lets callers pass any number, including a Selected of 0; the answer 0 then means
// no record.
uint16_t TZi_CellectionForm::EntryRecord(int32_t Entry) const {
  return Entry >= 1 && Entry <= Count ? Entries[size_t(Entry)] : 0;
}

int32_t TZi_CellectionForm::RowAt(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  const int32_t x = X - at.X, y = Y - at.Y;
  for (int32_t i = 1; i <= kRows; ++i) {
    // Rows are 24 apart but only 20 high, so row 2 covers y 79 to 98 within the form and the four
    // pixels below it belong to no row.
    const int32_t top = 55 + 24 * (i - 1);
    if (x >= 20 && x < 20 + 188 && y >= top && y < top + 20) return i;
  }
  return 0;
}

void TZi_CellectionForm::ClearRows() {
  for (int32_t i = 1; i <= kRows; ++i)
    NameRows[size_t(i)]->SetText("");
}

void TZi_CellectionForm::FillRows() {
  // Page 2 gives entries 11 to 20, and entry 11 goes to row 1. The last page ends at Count instead
  // of its tenth entry.
  const int32_t first = CurrentPage * kRows - (kRows - 1);
  const int32_t last = CurrentPage == PageCount ? Count : CurrentPage * kRows;
  for (int32_t n = first; n <= last; ++n) {
    TFq_Editor& row = *NameRows[size_t(n - first + 1)];
    const uint16_t record = EntryRecord(n);
    if (record == 0 || !NpcTable || !LocalPlayer) {
      row.SetText("");
      continue;
    }
    const tables::RecordView r = NpcTable->Record(record);
    // The record number finds the row in the NPC table, while the key stored in that row indexes
    // the player's collected flags. The two are not interchangeable, and the key is checked
    // against the list's size first.
    const uint16_t key = r.U16(nf::Key);
    const bool collected =
        key < LocalPlayer->CollectedNpcs.size() && LocalPlayer->CollectedNpcs[key];
    // An entry not collected keeps its row but shows no name.
    row.SetText(collected ? r.Str(nf::Name, nf::NameCapacity) : std::string());
  }
}

void TZi_CellectionForm::Paint() {
  if (!Visible) return;
  // The base form goes first so that the hover band, digits and figure are drawn over it.
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  if (InputDevice && FrameBuffer) {
    const TPoint mouse = InputDevice->GetMousePos();
    // The band repeats the rectangle that RowAt tests, so the two have to change together. The
    // pitch is in bytes, two for each 16-bit pixel.
    if (const int32_t row = RowAt(mouse.X, mouse.Y); row != 0)
      FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, at.X + 20,
                     at.Y + 55 + 24 * (row - 1), 188, 20, ColorToARGB(kHoverAlpha, kHoverColour));
  }
  FillRows();
  DrawPageNumber(at.X, at.Y);
  DrawSelected(at.X, at.Y);
}

void TZi_CellectionForm::DrawPageNumber(int32_t X, int32_t Y) {
  const DigitStrip digits = DigitStrip::Find();
  if (!digits.Usable()) return;
  // A two-digit page starts one digit further left, which keeps the separator in place. With
  // digits 8 wide, page 9 starts at 100 and page 10 at 92, and both end at 108.
  int32_t x = X + kPageX - (CurrentPage >= 10 && CurrentPage <= 99 ? digits.W : 0);
  x = digits.Number(CurrentPage, x, Y + kPageY);
  x = digits.Cell(kSeparatorCell, x, Y + kPageY);
  digits.Number(PageCount, x, Y + kPageY);
}

void TZi_CellectionForm::DrawSelected(int32_t X, int32_t Y) {
  const uint16_t record = EntryRecord(Selected);
  // The name field and icon keep what they were last given, so they have to be blanked when
  // nothing is selected.
  if (Selected == 0 || record == 0 || !NpcTable) {
    DetailName->SetText("");
    ElementIcon->SetPicture("", 403, 65, 25, 25, false, 0, 0, 0, 0);
    return;
  }
  const tables::RecordView r = NpcTable->Record(record);
  DetailName->SetText(r.Str(nf::Name, nf::NameCapacity));
  const uint16_t npc = r.U16(nf::Id);
  // The figure is set up again only when the NPC changes, not at every painting. Its position is
  // set each time because it follows the form's.
  if (npc != FigureNpc) {
    Figure->SetupFromNpcRecord(npc);
    FigureNpc = npc;
  }
  Figure->ScreenX = Figure->PosX = X + 350;
  Figure->ScreenY = Figure->PosY = Y + 220;
  Figure->FrameSet = kFigureFrameSet;
  DrawHumanAltFigure(*Figure);
  // Elements 0 to 4 have an icon; any higher value blanks the panel so the previous icon does not
  // stay.
  const uint8_t element = r.U8(nf::AttributeType);
  if (element <= kElementIcons)
    ElementIcon->SetElement(element, 403, 65, 25, 25, "", 0, false);
  else
    ElementIcon->SetPicture("", 403, 65, 25, 25, false, 0, 0, 0, 0);
  const DigitStrip digits = DigitStrip::Find();
  if (!digits.Usable()) return;
  digits.Number(r.U8(nf::Byte37), X + 368, Y + 68);
  // 38 and 42 are byte offsets in the NPC record, two 32-bit numbers side by side.
  digits.Number(r.I32(38), X + 244, Y + 90);
  digits.Number(r.I32(42), X + 319, Y + 90);
  // The lines are not evenly spaced, hence the table. The values are five 16-bit numbers in a row
  // from nf::Str: k = 3 reads the one 6 bytes on and draws it at Y + 168.
  const int32_t rowsY[] = {109, 128, 148, 168, 186};
  for (int32_t k = 0; k < 5; ++k)
    digits.Number(r.U16(uint32_t(nf::Str + 2 * k)), X + 251, Y + rowsY[k]);
}

void RegisterWindowClasses_collection(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  // Passes the address of the global, since its value may still be null at this point.
  Factories.AddWindow("TZi_CellectionForm",
                      WindowClass<TZi_CellectionForm>("features/events", {&Zi_CellectionForm}));
}
