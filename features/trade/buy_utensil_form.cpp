/*
 * Lets the buyer pick from up to three pieces of furniture in another player's stall, as far as
 * the bag has room for them. RevStallContents fills the pieces from the reply and then calls Show,
 * which drops old selections and rebuilds Grid, a map of occupied bag cells, from the player's
 * inventory. Clicking a piece reserves or frees cells in that map, so two selected pieces don't
 * claim the same room. Buy packs the selected pieces into BuyRecords, sends the request and hides
 * the window, which empties the pieces again.
 */
#include "features/trade/buy_utensil_form.h"

#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"

TZi_BuyUtensilForm* BuyUtensilForm = nullptr;

namespace {
namespace utensil_buyer {

constexpr int32_t kLeft = 171;
constexpr int32_t kTop = 92;
constexpr int32_t kHeight = 416;
constexpr int32_t kButtonsY = 388;
// Byte 0 is the minor and bytes 1..4 are the seller id; bytes 5..16 are not read, and the first
// record starts here.
constexpr int32_t kRecordStart = 17;
constexpr int32_t kRecordBytes = 15;
constexpr uint32_t kSelectGreen = 0x0000FF00;  // RGB(0, 255, 0) as $00BBGGRR

struct Layout {
  const char* Picture;
  int32_t Width, Buy, Close, SmallClose, Total;
};
// Indexed by the number of pieces. Entry 0 repeats the one-piece look, and ApplyLayout turns
// counts outside 1..3 into 1, so it is not picked there.
constexpr Layout kLayouts[4] = {
    {"Form_Buy1Utensil_1", 211, 39, 111, 189, 124},
    {"Form_Buy1Utensil_1", 211, 39, 111, 189, 124},
    {"Form_Buy2Utensil_1", 392, 124, 205, 370, 212},
    {"Form_Buy3Utensil_1", 572, 214, 295, 550, 302},
};

// Fields of 23/133 read inside the body only; past its end they read 0.
uint32_t FieldAt(std::string_view p, size_t at, size_t bytes) {
  if (at + bytes > p.size()) return 0;
  uint32_t v = 0;
  for (size_t i = 0; i < bytes; ++i)
    v |= uint32_t(uint8_t(p[at + i])) << (8 * i);
  return v;
}

// The item's footprint in bag cells; 0 x 0 for an unknown item.
void Footprint(uint16_t id, int32_t& w, int32_t& h) {
  w = h = 0;
  if (!ItemTable || id == 0) return;
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return;
  const tables::RecordView r = ItemTable->Record(record);
  w = r.U8(tables::item_field::Width);
  h = r.U8(tables::item_field::Height);
}

std::string DescriptionText(uint16_t id) {
  if (!ItemTable || id == 0) return {};
  const uint32_t record = ItemTable->IndexOf(id);
  if (record == 0) return {};
  return ItemTable->Record(record).Str(tables::item_field::Description,
                                       tables::item_field::DescriptionCapacity);
}

// Centres at x = 109, 290 and 471. SetPiece places pictures of different sizes around them.
int32_t PieceCentreX(int32_t k) {
  return 109 + 181 * (k - 1);
}
constexpr int32_t kPieceCentreY = 137;

}  // namespace utensil_buyer
}  // namespace

// Builds all three pieces with their texts in the widest look; ApplyLayout narrows the window
// later. Everything made here lives on between stalls, and only the contents change.
TZi_BuyUtensilForm::TZi_BuyUtensilForm() {
  using namespace utensil_buyer;
  ClassTag = "TZi_BuyUtensilForm";
  const Layout& l = kLayouts[3];
  SetPicture(l.Picture, kLeft, kTop, l.Width, kHeight, true, 0, 0, l.Width, kHeight);
  BuyButton = NewPictureButton(this, "Btn_ok_2", l.Buy, kButtonsY, 67, 25);
  BuyButton->OnLeftUp = [this] { Buy(); };
  CloseButton = NewPictureButton(this, "Btn_CLose_2", l.Close, kButtonsY, 67, 25);
  SmallCloseButton = NewPictureButton(this, "btn_close_s_1", l.SmallClose, 23, 17, 17);
  for (TFq_FixedButton* close : {CloseButton, SmallCloseButton}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseStall(); };
  }
  for (int32_t k = 1; k <= kPieces; ++k) {
    auto* cell = new TStallUtensil(this);
    cell->ClassTag = "BeStallUtenSil";
    cell->SetPicture("", 204 * k - 84, 162, 32, 32, true, 0, 0, 32, 32);
    cell->Draggable = 0;
    // The tag carries the piece's number, from 1, to the shared mouse handlers.
    cell->Tag = k;
    cell->OnLeftDownTag = [this](int32_t tag) { PieceMouseDown(tag); };
    cell->OnLeftUpTag = [this](int32_t tag) { PieceClick(tag); };
    Pieces[size_t(k)] = cell;
    TFq_Editor* price = NewTextField(this, 181 * k - 125, 337, 70, 15, 0xFFFF);
    price->ReadOnly = true;
    price->SetAlignment(2);
    price->SetInputFilter(1);
    price->SetMaxLength(9);
    price->SetText("0");
    PriceBoxes[size_t(k)] = price;
    auto* panel = new TFq_panel(this);
    panel->SetPicture("UtensilStalllPanel", 181 * k - 158, 229, 180, 110, true, 0, 0, 180, 110);
    Panels[size_t(k)] = panel;
    // The memo is a child of the panel, not of the window. ApplyLayout switches only the panel and
    // relies on the memo going with it.
    auto* memo = new TFq_Memo(panel);
    memo->ClassTag = "UtensilStallMemo";
    memo->KindName = "UtensilStallMemo";
    memo->SetColor(0xFFFFFF);
    memo->SetBounds(5, 5, 170, 100);
    memo->ReadOnly = true;
    Memos[size_t(k)] = memo;
  }
  TotalBox = NewTextField(this, l.Total, 362, 75, 15);
  TotalBox->ReadOnly = true;
  TotalBox->SetAlignment(2);
  TotalBox->SetInputFilter(1);
  TotalBox->SetMaxLength(9);
  TotalBox->SetText("0");
  Visible = false;
}

TZi_BuyUtensilForm::~TZi_BuyUtensilForm() {
  if (BuyUtensilForm == this) BuyUtensilForm = nullptr;
}

// Fits the window to the number of pieces. A count outside the range, such as 0 for an empty
// stall, takes the one-piece look.
void TZi_BuyUtensilForm::ApplyLayout(int32_t Records) {
  using namespace utensil_buyer;
  int32_t n = Records >= 1 && Records <= kPieces ? Records : 1;
  // Without the picture of that many pieces the one-piece look is used.
  if (PicDB && PicDB->IndexOfName(kLayouts[n].Picture) < 0) n = 1;
  const Layout& l = kLayouts[n];
  SetPicture(l.Picture, kLeft, kTop, l.Width, kHeight, true, 0, 0, l.Width, kHeight);
  BuyButton->SetPosition(l.Buy, kButtonsY);
  CloseButton->SetPosition(l.Close, kButtonsY);
  SmallCloseButton->SetPosition(l.SmallClose, 23);
  TotalBox->SetPosition(l.Total, 362);
  TotalBox->Relayout();
  ShownRecords = n;
  // The texts of pieces the narrower picture has no room for stay hidden.
  for (int32_t k = 1; k <= kPieces; ++k) {
    PriceBoxes[size_t(k)]->Visible = k <= n;
    Panels[size_t(k)]->Visible = k <= n;
  }
}

// Fills the pieces from the reply; a field that lies past the end of the body becomes 0. Show must
// come last, because it clears the selections and reservations that belonged to the earlier
// contents.
void TZi_BuyUtensilForm::RevStallContents(std::string_view Payload) {
  using namespace utensil_buyer;
  SellerId = FieldAt(Payload, 1, 4);
  const int64_t length = int64_t(Payload.size());
  // Dividing by 14 although records are 15 bytes apart lets a record one byte short count: 14
  // bytes give 1, and its final two-byte field then reads 0. Three full records give 45 / 14 = 3.
  const int64_t records = length > kRecordStart ? (length - kRecordStart) / 14 : 0;
  // A fourth record and beyond has no piece to show.
  const int32_t n = int32_t(records > kPieces ? kPieces : records);
  ApplyLayout(n);
  for (int32_t k = 1; k <= kPieces; ++k) {
    PriceBoxes[size_t(k)]->SetText("");
    Pieces[size_t(k)]->SourceSlot = 0;
    Prices[size_t(k)] = 0;
    if (k > n) {
      // A piece of an earlier, longer reply must not stay buyable.
      SetPiece(0, 0, 0, 0, 0, k);
      continue;
    }
    // Offsets inside a record: slot 0, item id 1, count 3, wear 4, price 5, Value1 9, Content 13.
    // The second record starts at 17 + 15 = 32.
    const size_t at = size_t(kRecordStart + kRecordBytes * (k - 1));
    Pieces[size_t(k)]->SourceSlot = FieldAt(Payload, at, 1);
    Prices[size_t(k)] = FieldAt(Payload, at + 5, 4);
    PriceBoxes[size_t(k)]->SetText(std::to_string(Prices[size_t(k)]));
    SetPiece(uint16_t(FieldAt(Payload, at + 1, 2)), int32_t(FieldAt(Payload, at + 3, 1)),
             uint8_t(FieldAt(Payload, at + 4, 1)), uint16_t(FieldAt(Payload, at + 13, 2)),
             FieldAt(Payload, at + 9, 4), k);
  }
  Show();
}

// Sets the item, picture and texts of piece K; an ItemId of 0 empties it. Selection, SourceSlot
// and price are not touched, so callers that replace a piece have to set those themselves.
void TZi_BuyUtensilForm::SetPiece(uint16_t ItemId, int32_t Count, uint8_t Wear, uint16_t Counter16,
                                  uint32_t Counter32, int32_t K) {
  using namespace utensil_buyer;
  if (K < 1 || K > kPieces) return;
  TStallUtensil& cell = *Pieces[size_t(K)];
  cell.PictureIndex = ItemId != 0 && ItemTable ? ItemTable->GetPictureIndex(ItemId) : -1;
  cell.PictureName.clear();
  cell.Count = Count;
  cell.ItemId = ItemId;
  cell.Wear = Wear;
  cell.Value1 = Counter32;
  cell.Content = Counter16;
  cell.Attribute1 = 0;
  cell.ForgeLevel = 0;
  // 32 by 32 stands in when there is no picture to measure.
  int32_t w = 32, h = 32;
  if (PicDB && cell.PictureIndex >= 0) {
    w = PicDB->PicWidth(cell.PictureIndex);
    h = PicDB->PicHeight(cell.PictureIndex);
  }
  // Half the size is taken off the centre, so a picture of 64 by 40 in piece 2 starts at 290 - 32
  // = 258 and 137 - 20 = 117.
  cell.SetPicture("", PieceCentreX(K) - w / 2, kPieceCentreY - h / 2, w, h, true, 0, 0, 32, 32);
  // Assigned again after SetPicture, so the item's picture is in force whatever that call did to
  // the index.
  cell.PictureIndex = ItemId != 0 && ItemTable ? ItemTable->GetPictureIndex(ItemId) : -1;
  TFq_Memo& memo = *Memos[size_t(K)];
  // Cleared before the check for an empty piece, so the texts of the previous item don't stay
  // behind.
  memo.Clear(false);
  if (ItemId == 0) return;
  memo.AddLine(ItemTable ? ItemTable->GetName(ItemId) : std::string());
  memo.AddLine(DescriptionText(ItemId));
}

// Takes a new picture of the bag each time the window opens. The clearing has to come before the
// build, or cells reserved by earlier selections would still count as taken.
void TZi_BuyUtensilForm::Show() {
  TFq_FixedForm::Show();
  ClearSlots();
  BuildInventoryGrid();
}

void TZi_BuyUtensilForm::ClearSlots() {
  for (int32_t k = 1; k <= kPieces; ++k)
    Pieces[size_t(k)]->Selected = false;
  GridSlots = {};
  Grid = {};
  PressArmed = false;
}

void TZi_BuyUtensilForm::BuildInventoryGrid() {
  if (!LocalPlayer) return;
  for (int32_t slot = 1; slot <= kColumns * kRows; ++slot) {
    const uint16_t id = LocalPlayer->Inventory[size_t(slot)].ItemId;
    if (id != 0) MarkGrid(id, slot, true);
  }
}

// Marks or frees the cells an item covers from its top-left slot. Slots run along the rows from 1,
// so slot kColumns + 2 is column 2 of row 2. Parts beyond the right or bottom edge are cut off,
// and slot 0 does nothing.
void TZi_BuyUtensilForm::MarkGrid(uint16_t ItemId, int32_t Slot, bool Set) {
  if (Slot < 1 || Slot > kColumns * kRows) return;
  int32_t w = 0, h = 0;
  utensil_buyer::Footprint(ItemId, w, h);
  const int32_t c0 = (Slot - 1) % kColumns + 1, r0 = (Slot - 1) / kColumns + 1;
  for (int32_t r = r0; r < r0 + h && r <= kRows; ++r)
    for (int32_t c = c0; c < c0 + w && c <= kColumns; ++c)
      Grid[size_t(kColumns * (r - 1) + c - 1)] = Set;
}

// Returns the first slot, row by row, where the whole footprint is free, or 0 if there is none. An
// item missing from the table is 0 by 0, so it gets slot 1 and later marks no cells.
int32_t TZi_BuyUtensilForm::FindFreePlace(uint16_t ItemId) const {
  int32_t w = 0, h = 0;
  utensil_buyer::Footprint(ItemId, w, h);
  for (int32_t slot = 1; slot <= kColumns * kRows; ++slot) {
    const int32_t c0 = (slot - 1) % kColumns + 1, r0 = (slot - 1) / kColumns + 1;
    // The edges are checked before any cell is read, which keeps the index inside Grid. An item
    // two columns wide fails at the last column.
    bool fits = c0 + w - 1 <= kColumns && r0 + h - 1 <= kRows;
    for (int32_t r = r0; fits && r < r0 + h; ++r)
      for (int32_t c = c0; fits && c < c0 + w; ++c)
        if (Grid[size_t(kColumns * (r - 1) + c - 1)]) fits = false;
    if (fits) return slot;
  }
  return 0;
}

// Arms the next release; which piece was pressed is not kept. PieceClick disarms it, so one press
// allows one toggle.
void TZi_BuyUtensilForm::PieceMouseDown(int32_t) {
  PressArmed = true;
}

void TZi_BuyUtensilForm::PieceClick(int32_t K) {
  if (!PressArmed) return;
  PressArmed = false;
  if (K < 1 || K > kPieces) return;
  TStallUtensil& cell = *Pieces[size_t(K)];
  if (cell.Selected) {
    cell.Selected = false;
    // Frees exactly the cells reserved on selection, using the slot remembered then. FindFreePlace
    // hands out only free cells, so no other item's cells are cleared here.
    MarkGrid(uint16_t(cell.ItemId), GridSlots[size_t(K)], false);
    GridSlots[size_t(K)] = 0;
    return;
  }
  if (cell.ItemId == 0) return;
  const int32_t slot = FindFreePlace(uint16_t(cell.ItemId));
  if (slot == 0) return ShowTimedMessage("Inv. is full", 1200);
  cell.Selected = true;
  MarkGrid(uint16_t(cell.ItemId), slot, true);
  GridSlots[size_t(K)] = slot;
}

int64_t TZi_BuyUtensilForm::ShownTotal() const {
  // Summed in 64 bits, since three four-byte prices can pass 32 bits.
  int64_t total = 0;
  for (int32_t k = 1; k <= kPieces; ++k)
    if (Pieces[size_t(k)]->Selected) total += Prices[size_t(k)];
  return total;
}

// Gathers the selected pieces, checks them, then sends. BuyRecords is cleared first and filled
// only after the last check, so a refused purchase leaves it empty.
void TZi_BuyUtensilForm::Buy() {
  BuyRecords.clear();
  if (links::Ask(MoneyMenuLinks().MiniGameRunning, false))
    return ShowTimedMessage("Disabled for now", 1200);
  int64_t total = 0;
  std::string records;
  for (int32_t k = 1; k <= kPieces; ++k) {
    const TStallUtensil& cell = *Pieces[size_t(k)];
    if (!cell.Selected) continue;
    // Widened before the multiplication: a price of 20,000,000 with a count of 255 makes
    // 5,100,000,000, which 32 bits cannot hold.
    total += int64_t(Prices[size_t(k)]) * cell.Count;
    records += char(uint8_t(cell.SourceSlot));
    records += char(uint8_t(cell.Count));
  }
  if (records.empty()) return ShowTimedMessage("Select furniture", 1500);
  if (!LocalPlayer || LocalPlayer->Gold < total) return ShowTimedMessage("Not enough gold", 1200);
  // The body is 23, 68, the seller id with its low byte first, then a slot and a count for each
  // selected piece. Two pieces make 10 bytes.
  BuyRecords.push_back(char(23));
  BuyRecords.push_back(char(68));
  for (int i = 0; i < 4; ++i)
    BuyRecords.push_back(char(uint8_t(SellerId >> (8 * i))));
  BuyRecords += records;
  if (FConnect) FConnect->Send(23, 68, 0);
  // Hiding empties the pieces through ResetView but leaves BuyRecords alone, so it must follow the
  // gathering above.
  Hide();
}

// Empties all pieces, prices and reservations, so nothing of this stall can be selected or bought
// later. PressArmed is left to ClearSlots, which runs at the next Show.
void TZi_BuyUtensilForm::ResetView() {
  for (int32_t k = 1; k <= kPieces; ++k) {
    SetPiece(0, 0, 0, 0, 0, k);
    PriceBoxes[size_t(k)]->SetText("");
    Pieces[size_t(k)]->Selected = false;
  }
  GridSlots = {};
  Grid = {};
}

void TZi_BuyUtensilForm::Hide() {
  TFq_FixedForm::Hide();
  ResetView();
}

void TZi_BuyUtensilForm::CloseStall() {
  ResetView();
  Hide();
}

void TZi_BuyUtensilForm::Paint() {
  // Set before the base class paints, so the same frame already shows the total of the current
  // selection.
  TotalBox->SetText(std::to_string(ShownTotal()));
  TFq_FixedForm::Paint();
}

// The selection's green goes over the pieces and their texts.
void TZi_BuyUtensilForm::PaintTree(TFq_HInputDevice& Device) {
  TFq_FixedForm::PaintTree(Device);
  if (!Visible || !FrameBuffer) return;
  const TPoint at = AbsolutePos();
  for (int32_t k = 1; k <= kPieces; ++k) {
    if (!Pieces[size_t(k)]->Selected) continue;
    // A box of 176 by 280 per piece in screen coordinates, 182 apart: piece 2 covers x 201..377
    // from the window's left edge.
    TRect r{at.X + 19 + 182 * (k - 1), at.Y + 49, at.X + 19 + 182 * (k - 1) + 176, at.Y + 49 + 280};
    BlendRect50(int32_t(ScreenWidth), int32_t(ScreenHeight), FrameBuffer, r,
                utensil_buyer::kSelectGreen);
  }
}

// Registers the class under its name together with the address of BuyUtensilForm; the destructor
// resets that global only if it still points to the dying window.
void RegisterWindowClasses_buyUtensil(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_BuyUtensilForm", registration::WindowClass<TZi_BuyUtensilForm>(
                                                "features/trade", {&BuyUtensilForm}));
}
