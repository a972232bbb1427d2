/*
 * Lets the local player offer own partners for gold and opens or stops that stall on the server
 * with 23/60 and 23/61. The left panel, index 0, browses the partners; confirming a sale copies
 * the browsed one into the first free slot and marks the live partner as offered. Opening packs
 * the filled slots into StallRecords, and a sale reported by the server frees its slot again. The
 * slot figures, PlacedCount and the marks on the partners describe the same offer, so they have to
 * change together. While StallOpen is set, offers can be neither added nor withdrawn by the
 * player.
 */
#include "features/trade/pet_stall_form.h"

#include <string>

#include "data/attribute_codes.h"
#include "data/item_records.h"
#include "data/npc_table.h"
#include "data/scene_table.h"
#include "features/social/partner_manage.h"
#include "features/trade/money_menu.h"
#include "features/trade/partner_panel.h"
#include "features/trade/stall_name_file.h"
#include "features/trade/stall_windows.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/item_icon.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

// The registration at the end hands out this pointer's address, and the destructor resets it.
TZi_PetStallForm* PetStallForm = nullptr;

namespace {

constexpr uint8_t kPetStallMajor = 23;
constexpr uint8_t kPetStallOpenMinor = 60;
constexpr uint8_t kPetStallStopMinor = 61;
constexpr int32_t kPetStallNameBytes = 16;
constexpr int32_t kPetStallSoldLineBytes = 15;
constexpr uint32_t kPetStallNameColour = 0xFFFF00;
constexpr uint32_t kPetStallBlockedColour = 0x1594FF;
constexpr uint32_t kPetStallPriceColour = 0xFFFF;
constexpr uint32_t kPetStallRedCover = 0x0101FA;     // RGB(250, 1, 1)
constexpr uint32_t kPetStallYellowCover = 0x016C6C;  // RGB(108, 108, 1)
constexpr uint8_t kPetStallCoverAlpha = 80;
// The mercenary refusal, as the system's Big5 text.
constexpr const char* kPetStallMercenaryText =
    "\xB6\xC4\xA7\x4C\xB5\x4C\xAA\x6B\xB6\x69\xA6\xE6\xA5\xE6\xA9\xF6\xC2\xE0\xB2\xBE";
constexpr const char* kPetStallCardSoldText = "Points card sold";

// Each panel's equipment columns: the current partner, then slots 1..3.
constexpr int32_t kPetStallLeftColumn[4] = {27, 232, 415, 598};
constexpr int32_t kPetStallRightColumn[4] = {158, 363, 546, 728};
// Equipment entries 1..6: left or right column, and the row.
constexpr bool kPetStallWornRight[7] = {false, false, true, false, true, false, true};
// Together with the side table this pairs entries 1 and 6 in the top row, 3 and 4 in the middle
// and 5 and 2 at the bottom, left one first.
constexpr int32_t kPetStallWornRow[7] = {0, 98, 202, 150, 150, 202, 98};
constexpr int32_t kPetStallCarriedRow = 251;
constexpr int32_t kPetStallCarriedPitch = 33;

constexpr TPartnerPanelSpots kPetStallCurrentSpots{{110, 205}, {63, 57},  {39, 305}, {115, 290},
                                                   {61, 288},  {160, 58}, {130, 58}, {135, 305}};
constexpr TPartnerPanelSpots kPetStallSlotSpots{{308, 205}, {272, 57}, {249, 305}, {321, 290},
                                                {264, 288}, {363, 58}, {333, 58},  {340, 305}};
// The slot spots above are those of slot 1, and each further slot is drawn this much to the right.
// The editors, icons and cells get their places in the constructor from steps and columns of their
// own, so moving a panel means changing both.
constexpr int32_t kPetStallSlotShift = 183;
constexpr TRect kPetStallCurrentPanel{21, 48, 21 + 176, 48 + 273};

void PetStallSay(const char* text, int32_t ms = 2000) {
  ShowTimedMessage(text, ms);
}

void PetStallDraw(const char* name, int32_t x, int32_t y) {
  if (PicDB) PicDB->Draw(PicDB->IndexOfName(name), x, y, true, 0);
}

TFq_FixedButton* PetStallButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                                int32_t w, int32_t h) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->Focusable = true;
  return b;
}

TFq_Editor* PetStallBox(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t colour) {
  TFq_Editor* e = NewTextField(parent, x, y, w, h, colour);
  e->ReadOnly = true;
  e->Focusable = false;
  return e;
}

TFq_Editor* PetStallPriceBox(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                             uint32_t colour) {
  TFq_Editor* e = NewTextField(parent, x, y, w, h, colour);
  e->SetAlignment(2);
  e->SetInputFilter(1);
  // Eight digits reach 99999999 at most, the same limit PetStallPriceOf applies.
  e->SetMaxLength(8);
  e->SetText("0");
  return e;
}

// The cells only display equipment: they cannot be dragged and stay hidden until an item is filled
// in.
TWk_EquipImage* PetStallCell(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t size, uint8_t kind,
                             uint8_t subKind) {
  auto* cell = new TWk_EquipImage(parent);
  cell->SetPicture("", x, y, size, size, true, 0, 0, size, size);
  cell->Draggable = 0;
  cell->SetSourceKind(kind, subKind);
  cell->Visible = false;
  return cell;
}

// Digits of a price box; an empty or non-numeric text counts 0.
uint32_t PetStallPriceOf(const std::string& text) {
  uint32_t v = 0;
  for (const char c : text) {
    // Reading stops at the first character that is no digit, so "12a4" gives 12 and "-5" gives 0.
    if (c < '0' || c > '9') break;
    v = v * 10 + uint32_t(c - '0');
    // Checked after each digit, so the value never exceeds 99999999 before the next step. The
    // largest result, 99999999 * 10 + 9 = 999999999, still fits in 32 bits.
    if (v > 99'999'999u) return 99'999'999u;
  }
  return v;
}

std::string PetStallCut(std::string text, size_t bytes) {
  if (text.size() > bytes) text.resize(bytes);
  return text;
}

// The three kinds of stall exclude each other, so any one of them being open blocks a new one.
bool PetStallAnyOpen(const TPlayer& p) {
  return p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0;
}

}  // namespace

// Copies what a stall figure needs from a live partner. The NPC record is applied first because it
// sets the figure up from the table, and the partner's own look, equipment and attributes then go
// over it. SourceSlot and Price are not touched here: whoever fills a stall slot sets them
// afterwards.
void TakeStallPartner(TstallPet& Figure, const TFollowNpc& Partner) {
  const uint16_t npc = uint16_t(Partner.CharId);
  Figure.SetupFromNpcRecord(npc);
  Figure.Name = PetStallCut(NpcTable ? NpcTable->GetName(npc) : std::string(), kPetStallNameBytes);
  Figure.LookNpcId = Partner.LookNpcId;
  if (Partner.LookNpcId != 0) TFNpcManage::ApplyLookNpc(Figure, Partner.LookNpcId);
  Figure.Caged = Partner.Caged;
  Figure.Potential = Partner.Potential;
  Figure.FlagByte = Partner.FlagByte;
  // The life shown on the panel is taken from the partner's loyalty attribute, and SaleRefused
  // turns a partner down when it is 0.
  Figure.Lives = uint8_t(Partner.GetAttribute(attr::kLoyalty));
  Figure.EquipLooks = Partner.EquipLooks;
  Figure.CostumeLooks = Partner.CostumeLooks;
  for (const int32_t a :
       {attr::kLevel, attr::kHp, attr::kMaxHp, attr::kSp, attr::kMaxSp, attr::kType})
    Figure.StoreAttribute(a, Partner.GetAttribute(a));
}

TZi_PetStallForm::TZi_PetStallForm() {
  ClassTag = "TZi_PetStallForm";
  SetPicture("Form_KeepPETStall_1", 9, 100, 782, 403, true, 0, 0, 782, 403);
  Visible = false;

  OpenButton = PetStallButton(this, "Btn_ok_2", 323, 374, 67, 25);
  OpenButton->OnLeftUp = [this] { OpenStall(); };
  StopButton = PetStallButton(this, "Btn_stop_2", 404, 374, 67, 25);
  StopButton->OnLeftUp = [this] { StopStall(); };
  StopButton->Visible = false;
  CloseButton = PetStallButton(this, "Btn_close_2", 485, 374, 67, 25);
  CloseButton->OnLeftUp = [this] { CloseWindow(); };
  SmallCloseButton = PetStallButton(this, "btn_close_s_1", 760, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { CloseWindow(); };
  ConfirmSellButton = PetStallButton(this, "btn_ConfirmSell", 110, 336, 88, 25);
  ConfirmSellButton->OnLeftUp = [this] { ConfirmSell(); };
  // Shares its place with the confirm button, so at most one of the two may be visible; Paint
  // decides which.
  CancelSellButton = PetStallButton(this, "btn_CancelSell", 110, 336, 88, 25);
  CancelSellButton->OnLeftUp = [this] { CancelSell(); };
  CancelSellButton->Visible = false;
  PrevButton = PetStallButton(this, "Btn_PrevOne", 40, 374, 67, 25);
  PrevButton->OnLeftUp = [this] { PrevPartner(); };
  NextButton = PetStallButton(this, "Btn_NextOne", 111, 374, 67, 25);
  NextButton->OnLeftUp = [this] { NextPartner(); };

  CurrentName = PetStallBox(this, 73, 74, 225, 17, kPetStallNameColour);
  PriceInput = PetStallPriceBox(this, 29, 349, 68, 13, 0xFFFFFF);
  StallName = NewTextField(this, 264, 13, 140, 15, 0xFFFFFF);
  StallName->SetMaxLength(28);
  StallName->SetText(stall_names::kDefaultName);
  for (int32_t k = 1; k <= kSlots; ++k) {
    SlotNames[size_t(k)] = PetStallBox(this, 94 + 184 * k, 74, 225, 17, kPetStallNameColour);
    TFq_Editor* price = PetStallPriceBox(this, 73 + 187 * k, 328, 76, 14, kPetStallPriceColour);
    price->ReadOnly = true;
    price->Focusable = false;
    SlotPrices[size_t(k)] = price;
  }
  // Index 0 is the browsing panel on the left and 1 to kSlots are the sale slots; Elements,
  // ExpMarks and Cells all follow this numbering.
  for (int32_t k = 0; k <= kSlots; ++k) {
    auto* element = new TGy_ElementIconPanel(this);
    element->SetPosition(k == 0 ? 30 : 52 + 183 * k, 58);
    element->SetSize(25, 25);
    element->Visible = false;
    Elements[size_t(k)] = element;
    TFq_FixedButton* mark =
        NewPictureButton(this, "Icon_RidePetEXPChang", k == 0 ? 172 : 192 + 183 * k, 305, 18, 17);
    mark->SetHint("Convert EXP, only 1 use");
    mark->ShowHint = true;
    mark->Visible = false;
    ExpMarks[size_t(k)] = mark;
    TPartnerCells& cells = Cells[size_t(k)];
    for (int32_t i = 1; i <= 6; ++i) {
      const int32_t x = kPetStallWornRight[i] ? kPetStallRightColumn[k] : kPetStallLeftColumn[k];
      cells.Worn[size_t(i)] = PetStallCell(this, x, kPetStallWornRow[i], 33, 2, uint8_t(i));
    }
    for (int32_t e = 1; e <= 12; ++e) {
      // Entries 7..11 have places; the others are held but never shown.
      const int32_t column = e >= 7 && e <= 11 ? e - 7 : 0;
      // Entry 9 of slot 1, for example, is in column 2 and lands at x = 232 + 33 * 2 = 298.
      cells.Carried[size_t(e)] =
          PetStallCell(this, kPetStallLeftColumn[k] + kPetStallCarriedPitch * column,
                       kPetStallCarriedRow, 32, e <= 6 ? 31 : 32, uint8_t(e));
    }
  }
  // From here on CurrentFigure and the slots from 1 up always hold a figure, and the other methods
  // use them without a null check. An empty slot is a figure with NPC id 0, not a null pointer;
  // Slots[0] stays unused.
  CurrentFigure = std::make_unique<TstallPet>();
  for (int32_t k = 1; k <= kSlots; ++k)
    Slots[size_t(k)] = std::make_unique<TstallPet>();
}

TZi_PetStallForm::~TZi_PetStallForm() {
  // The global is cleared only if it still refers to this window, so a newer one registered there
  // is kept.
  if (PetStallForm == this) PetStallForm = nullptr;
}

int32_t TZi_PetStallForm::SignPicture(int32_t style) {
  return PairedStallSign("Icon_PetStall_", style, 4);
}

void TZi_PetStallForm::ToggleVisible() {
  if (Visible)
    Hide();
  else
    Show();
}

// Returns the browsed partner as a pointer owned by the player, or null when there is no player,
// the slot is outside 1..kMaxPetSlot or the partner's look is not ready.
TFollowNpc* TZi_PetStallForm::CurrentPartner() const {
  if (!LocalPlayer || CurrentSlot < 1 || CurrentSlot > kMaxPetSlot) return nullptr;
  TFollowNpc* p = LocalPlayer->Pets[CurrentSlot].get();
  return p && p->LookReady != 0 ? p : nullptr;
}

// Finds the live partner behind sale slot k through the slot number stored at confirmation. The
// result is null when that number is out of range or the player no longer has a partner there, so
// callers test it. Unlike CurrentPartner, it does not ask for a ready look.
TFollowNpc* TZi_PetStallForm::SourcePartner(int32_t k) const {
  const uint32_t slot = Slots[size_t(k)]->SourceSlot;
  if (!LocalPlayer || slot < 1 || slot > uint32_t(kMaxPetSlot)) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

void TZi_PetStallForm::Show() {
  TFq_FixedForm::Show();
  const uint8_t partners = LocalPlayer ? LocalPlayer->PetCount : 0;
  // A running stall keeps its count and name. Otherwise the name is chosen in three steps: the
  // default text, then the name remembered on the player, and the saved one only if none is
  // remembered.
  if (!StallOpen) {
    if (partners == 0) {
      PetStallSay("Can't set stall, no pets");
      Hide();
      return;
    }
    // The slots a sweep left filled still count.
    PlacedCount = 0;
    for (int32_t k = 1; k <= kSlots; ++k)
      if (Slots[size_t(k)]->NpcId() != 0) ++PlacedCount;
    StallName->SetText(stall_names::kDefaultName);
    const std::string& cached = LocalPlayer->StallNames[stall_names::kPartnerStall];
    if (!cached.empty())
      StallName->SetText(cached);
    else
      LoadStallName();
  }
  if (partners != 0) {
    // Starting from 0 makes the forward step try list position 1 first.
    CurrentOrder = 0;
    NextPartner();
  }
  if (PlayingOnInterserver()) {
    PetStallSay("Doesn't work on Interserver");
    Hide();
  }
}

void TZi_PetStallForm::NextPartner() {
  StepPartner(true);
}

void TZi_PetStallForm::PrevPartner() {
  StepPartner(false);
}

// Moves through the partner list in a circle and skips positions without a ready partner. With
// three partners, forward from 3 gives 1, and backward from 1 or 0 gives 3. If no position has a
// ready partner, order and slot both become 0, which Paint reads as nothing to browse.
void TZi_PetStallForm::StepPartner(bool Forward) {
  const uint8_t count = LocalPlayer ? LocalPlayer->PetCount : 0;
  if (count == 0) return;
  // Each list position is tried once at most.
  for (uint8_t tried = 0; tried < count; ++tried) {
    if (!Forward) {
      CurrentOrder = CurrentOrder <= 1 ? count : uint8_t(CurrentOrder - 1);
    } else if (++CurrentOrder > count) {
      CurrentName->SetText("");
      CurrentOrder = 1;
    }
    // A list position is not a slot number: the player translates it, since occupied slots need
    // not be consecutive.
    CurrentSlot = LocalPlayer->PetSlotByOrder(CurrentOrder);
    if (CurrentPartner()) return TakeCurrent();
  }
  CurrentOrder = 0;
  CurrentSlot = 0;
  CurrentName->SetText("");
  TakeCurrent();
}

void TZi_PetStallForm::TakeCurrent() {
  const TFollowNpc* p = CurrentPartner();
  if (!p) {
    // Slot 0 makes ShowCurrentItems empty the left cells, and the fresh figure drops the look and
    // values of the partner shown before.
    CurrentSlot = 0;
    CurrentFigure = std::make_unique<TstallPet>();
    ShowCurrentItems();
    return;
  }
  TakeStallPartner(*CurrentFigure, *p);
  // The left panel shows the partner's own name.
  CurrentFigure->Name = PetStallCut(p->Name, kPetStallNameBytes);
  const bool blocked = NpcTable && NpcTable->GetByte105(uint16_t(p->CharId)) != 0;
  CurrentName->SetColor(blocked ? kPetStallBlockedColour : kPetStallNameColour);
  CurrentName->SetText(CurrentFigure->Name);
  ShowCurrentItems();
}

void TZi_PetStallForm::ShowCurrentItems() {
  TPartnerCells& cells = Cells[0];
  const TFollowNpc* p = CurrentSlot != 0 ? CurrentPartner() : nullptr;
  for (size_t i = 1; i < cells.Worn.size(); ++i)
    p ? FillPartnerCell(*cells.Worn[i], p->EquipLooks[i], true) : EmptyPartnerCell(*cells.Worn[i]);
  for (size_t e = 1; e < cells.Carried.size(); ++e)
    p ? FillPartnerCell(*cells.Carried[e], p->CostumeLooks[e], e >= 7 && e <= 11)
      : EmptyPartnerCell(*cells.Carried[e]);
}

// Fills the cells of slot k from the live source partner, not from the copy in the slot. Without a
// source the cells are emptied and the copy stays as it was.
void TZi_PetStallForm::ShowSlotItems(int32_t k) {
  TPartnerCells& cells = Cells[size_t(k)];
  const TFollowNpc* p = Slots[size_t(k)]->NpcId() != 0 ? SourcePartner(k) : nullptr;
  for (size_t i = 1; i < cells.Worn.size(); ++i)
    p ? FillPartnerCell(*cells.Worn[i], p->EquipLooks[i], true) : EmptyPartnerCell(*cells.Worn[i]);
  for (size_t e = 1; e < cells.Carried.size(); ++e)
    p ? FillPartnerCell(*cells.Carried[e], p->CostumeLooks[e], e >= 7 && e <= 11)
      : EmptyPartnerCell(*cells.Carried[e]);
  if (!p) return;
  TstallPet& fig = *Slots[size_t(k)];
  // The copy is brought up to date with the live equipment and attributes, because PaintSlot draws
  // from the copy.
  fig.EquipLooks = p->EquipLooks;
  for (const int32_t a : {attr::kLevel, attr::kMaxHp, attr::kHp, attr::kMaxSp, attr::kSp})
    fig.StoreAttribute(a, p->GetAttribute(a));
}

// Resets slot k to a fresh figure, an empty name and price 0. It does not unmark the source
// partner: callers do that first, as SourceSlot goes away with the old figure.
void TZi_PetStallForm::EmptySlot(int32_t k) {
  TstallPet& fig = *Slots[size_t(k)];
  // Read before the figure is replaced, since afterwards the slot looks empty in any case.
  const bool occupied = fig.NpcId() != 0;
  Slots[size_t(k)] = std::make_unique<TstallPet>();
  SlotNames[size_t(k)]->SetText("");
  SlotPrices[size_t(k)]->SetText("0");
  TPartnerCells& cells = Cells[size_t(k)];
  for (size_t i = 1; i < cells.Worn.size(); ++i)
    EmptyPartnerCell(*cells.Worn[i]);
  for (size_t e = 1; e < cells.Carried.size(); ++e)
    EmptyPartnerCell(*cells.Carried[e]);
  // Only an occupied slot counts down, so the count never goes below 0.
  if (occupied && PlacedCount > 0) --PlacedCount;
}

void TZi_PetStallForm::ClearSlots() {
  for (int32_t k = 1; k <= kSlots; ++k) {
    // The partner is unmarked while the slot still knows its source; after EmptySlot it could no
    // longer be found.
    if (Slots[size_t(k)]->NpcId() != 0)
      if (TFollowNpc* p = SourcePartner(k)) p->UnmarkStall();
    EmptySlot(k);
  }
  PlacedCount = 0;
  StallOpen = false;
}

// Checks the browsed partner for sale and stops at the first reason against it, so the order
// decides which message appears. Each refusal uses the comma operator: the message is shown first,
// then true is returned.
bool TZi_PetStallForm::SaleRefused() {
  const TstallPet& fig = *CurrentFigure;
  const uint16_t npc = fig.NpcId();
  const TFollowNpc* p = CurrentPartner();
  if (NpcTable && NpcTable->GetByte105(npc) != 0) return PetStallSay("Can't be sold", 1200), true;
  // A caged partner may be sold with potential or an altered look; the cage lifts just these two
  // refusals.
  if (fig.Caged == 0 && fig.Potential != 0)
    return PetStallSay("Can't sell  w/Potential", 1200), true;
  if (fig.Caged == 0 && fig.LookNpcId != 0)
    return PetStallSay("Use Pet Cage for altered pet", 1200), true;
  if (fig.Lives == 0) return PetStallSay("Partner's life is 0!"), true;
  if (PetStallPriceOf(PriceInput->Text) == 0) return PetStallSay("Can't be 0"), true;
  if (p && p->Foraging != 0) return PetStallSay("This partner can't be sold"), true;
  const TPlayer* me = LocalPlayer;
  // Only the partner being ridden is refused here. Opening the stall is stricter and is refused
  // while riding at all.
  if (me && me->RidingPet != 0 && CurrentSlot != 0 && me->RidePetSlot == CurrentSlot)
    return PetStallSay("Can't sell while riding"), true;
  if (me && CurrentSlot != 0 && me->BattlePetPosition(CurrentSlot) != 0)
    return PetStallSay("Partner in battle mode"), true;
  if (StallOpen) return PetStallSay("Cancel stall first"), true;
  if (CurrentOrder == 0) return PetStallSay("Select partner to sell"), true;
  if (PlacedCount >= kSlots) return PetStallSay("Not enough space to sell!"), true;
  if (NpcTable && NpcTable->GetMercenaryFlag(npc) != 0)
    return PetStallSay(kPetStallMercenaryText), true;
  if (p && npc != 0) {
    // Worn entries 1..6 and carried entries 7..11, those the cells show, are tested with different
    // options. The first blocked item is named to the player and ends the check.
    for (size_t i = 1; i <= 6; ++i) {
      const TEquip& e = p->EquipLooks[i];
      if (e.ItemId != 0 && PartnerItemBlocked(e, true, false))
        return RefuseNonTradeableItem(e.ItemId), true;
    }
    for (size_t i = 7; i <= 11; ++i) {
      const TEquip& e = p->CostumeLooks[i];
      if (e.ItemId != 0 && PartnerItemBlocked(e, false, true))
        return RefuseNonTradeableItem(e.ItemId), true;
    }
  }
  return false;
}

void TZi_PetStallForm::ConfirmSell() {
  if (SaleRefused()) return;
  TFollowNpc* p = CurrentPartner();
  // A partner already on offer is left alone, so one partner cannot fill two slots.
  if (!p || p->InPetStall != 0) return;
  int32_t k = 1;
  while (k <= kSlots && Slots[size_t(k)]->NpcId() != 0)
    ++k;
  // Protects the arrays should PlacedCount and the filled slots disagree, since k would then be
  // one past the last slot.
  if (k > kSlots) return;
  ++PlacedCount;
  p->MarkForStall(PetStallPriceOf(PriceInput->Text));
  TstallPet& fig = *Slots[size_t(k)];
  TakeStallPartner(fig, *p);
  // Must be set before ShowSlotItems, which finds the live partner through this number and would
  // otherwise leave the cells empty.
  fig.SourceSlot = CurrentSlot;
  fig.Price = PetStallPriceOf(PriceInput->Text);
  ShowSlotItems(k);
  // This box, not the figure's Price, is what OpenRefused checks and OpenStall sends.
  SlotPrices[size_t(k)]->SetText(PriceInput->Text.empty() ? "0" : PriceInput->Text);
}

void TZi_PetStallForm::CancelSell() {
  if (StallOpen) return PetStallSay("Cancel stall first");
  TFollowNpc* p = CurrentPartner();
  // Without the stall mark there is nothing to withdraw.
  if (!p || p->InPetStall == 0) return;
  p->UnmarkStall();
  for (int32_t k = 1; k <= kSlots; ++k)
    if (Slots[size_t(k)]->NpcId() != 0 && Slots[size_t(k)]->NpcId() == uint16_t(p->CharId))
      EmptySlot(k);
}

// Decides whether the stall may open and shows the reason if not. It also changes state: it clears
// StallRecords and may put a price box back to 0.
bool TZi_PetStallForm::OpenRefused() {
  // Refused without a message. OpenStall relies on this when it uses LocalPlayer unchecked after
  // the call.
  if (!LocalPlayer) return true;
  const TPlayer& me = *LocalPlayer;
  const uint16_t map = me.MapNo;
  if (map == 12064 || map == 100) return PetStallSay("Can't sell here"), true;
  if (links::Ask(MoneyMenuLinks().CheckStallBan, false, map)) return true;
  // Tests a single bit of the flags: a value of 6 refuses the stall, a value of 5 does not.
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & 2) != 0)
    return PetStallSay("Can't use stall"), true;
  if (me.Bathing != 0) return PetStallSay("Can?t set stall here"), true;
  if (me.RidingPet != 0) return PetStallSay("Cant do while riding"), true;
  if (me.VehicleState != 0) return PetStallSay("Collect vehicle before set stall"), true;
  if (PetStallAnyOpen(me)) return PetStallSay("Can't set two stalls at once"), true;
  // OpenStall appends to this buffer, so records of an earlier opening have to go first.
  StallRecords.clear();
  if (StallName->Text.empty()) return PetStallSay("Enter a name", 1200), true;
  if (!StallNameAccepted(StallName->Text)) return PetStallSay("Don't swear!"), true;
  if (PlacedCount <= 0) return PetStallSay("Use at least 1 partner"), true;
  if (me.Fishing != 0) return PetStallSay("Fishing. Can't use"), true;
  if (me.ToolAction != 0) return PetStallSay("Can't set stall now"), true;
  for (int32_t k = 1; k <= kSlots; ++k) {
    const TstallPet& fig = *Slots[size_t(k)];
    const uint32_t price = PetStallPriceOf(SlotPrices[size_t(k)]->Text);
    // A filled slot needs a price above 0 and no mercenary, while the box of an empty slot must
    // read exactly "0".
    if (fig.NpcId() != 0) {
      if (price == 0) return PetStallSay("Can't be 0"), true;
      if (NpcTable && NpcTable->GetMercenaryFlag(fig.NpcId()) != 0)
        return PetStallSay("Can't trade mercenary"), true;
    } else if (SlotPrices[size_t(k)]->Text != "0") {
      // The player confirms again after the box was put back.
      SlotPrices[size_t(k)]->SetText("0");
      return true;
    }
  }
  return false;
}

void TZi_PetStallForm::OpenStall() {
  if (OpenRefused()) return;
  for (int32_t k = 1; k <= kSlots; ++k) {
    const TstallPet& fig = *Slots[size_t(k)];
    if (fig.NpcId() == 0) continue;
    const uint32_t price = PetStallPriceOf(SlotPrices[size_t(k)]->Text);
    // Each filled slot adds five bytes: the partner's slot number, then the price with its lowest
    // byte first. Slot 3 at 1000 gold (0x3E8) becomes 03 E8 03 00 00. Empty slots add nothing.
    StallRecords.push_back(char(uint8_t(fig.SourceSlot)));
    for (int32_t b = 0; b < 4; ++b)
      StallRecords.push_back(char(uint8_t(price >> (8 * b))));
  }
  if (FConnect) FConnect->Send(kPetStallMajor, kPetStallOpenMinor, 0);
  // Set once the request is out; from now on CloseWindow only hides the window and keeps the
  // slots.
  StallOpen = true;
  LocalPlayer->PetStallOpen = 1;
  Hide();
  // Remembered on the player, where Show looks first, and also saved for when no name is
  // remembered there.
  LocalPlayer->StallNames[stall_names::kPartnerStall] = StallName->Text;
  SaveStallName();
}

void TZi_PetStallForm::StopStall() {
  // Goes by the player's flag, so a second click after the flag is cleared sends nothing.
  if (!LocalPlayer || LocalPlayer->PetStallOpen == 0) return;
  if (FConnect) FConnect->Send(kPetStallMajor, kPetStallStopMinor, 0);
  Hide();
  StallOpen = false;
  // Paint hides the left cells while the stall is open, so they are filled again for browsing.
  ShowCurrentItems();
  // Frees all slots and unmarks their partners, which can then be offered anew.
  ClearSlots();
  LocalPlayer->StallNames[stall_names::kPartnerStall] = StallName->Text;
}

// Closing before the stall is open discards the prepared offers and unmarks their partners. With
// an open stall the window merely disappears and the sale goes on.
void TZi_PetStallForm::CloseWindow() {
  if (!StallOpen) ClearSlots();
  Hide();
}

void TZi_PetStallForm::LoadStallName() {
  // With no saved name the box keeps the default text that Show put there.
  if (std::optional<std::string> name = stall_names::Load(stall_names::kPartnerStall))
    StallName->SetText(*name);
}

void TZi_PetStallForm::SaveStallName() {
  stall_names::Save(stall_names::kPartnerStall, StallName->Text);
}

// Takes the server's notice of a sale: a kind byte, the 16-bit NPC id, one byte passed over and
// the 32-bit gold. The fields are read in this order whatever the kind is.
void TZi_PetStallForm::RevPartnerSold(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  const uint16_t npc = r.u16();
  r.skip(1);
  const uint32_t gold = r.u32();
  for (int32_t k = 1; k <= kSlots; ++k) {
    // Free slots have id 0 and are passed over, so an id of 0 in the notice matches none of them.
    if (Slots[size_t(k)]->NpcId() == 0 || Slots[size_t(k)]->NpcId() != npc) continue;
    // The sold partner may already be gone from the player's list, in which case there is nothing
    // to unmark but the slot is still emptied.
    if (TFollowNpc* p = SourcePartner(k)) p->UnmarkStall();
    EmptySlot(k);
  }
  std::string line;
  if (kind == 1)
    line = PetStallCut("Sell " + (NpcTable ? NpcTable->GetName(npc) : std::string()),
                       kPetStallSoldLineBytes);
  else if (kind == 2)
    line = kPetStallCardSoldText;
  if (TalkMsgForm && LocalPlayer) TalkMsgForm->AddMessage(LocalPlayer->CharId, line, 0, 255, 10);
  TotalEarned = platform::AddAmount(TotalEarned, int32_t(gold));
  // The remaining slots are read again from the live partners, and so is the left panel below.
  for (int32_t k = 1; k <= kSlots; ++k)
    ShowSlotItems(k);
  ShowCurrentItems();
}

// Sets the visibility of the buttons and the left panel anew on each pass from StallOpen,
// CurrentOrder and the partner's mark. A value set elsewhere for these widgets therefore lasts
// only until the next pass.
void TZi_PetStallForm::Paint() {
  TFq_FixedForm::Paint();
  // A battle closes the window; slots not yet opened as a stall are cleared with it.
  if (LocalPlayer && LocalPlayer->BattleRole != 0) {
    CloseWindow();
    return;
  }
  const TPoint o = AbsolutePos();
  // The grey pictures have the same places as the Open and Stop buttons and show where the button
  // is hidden.
  PetStallDraw("btn_ok_gray", o.X + 323, o.Y + 374);
  PetStallDraw("btn_stop_gray", o.X + 404, o.Y + 374);
  OpenButton->Visible = !StallOpen;
  StopButton->Visible = StallOpen;
  const bool browsing = !StallOpen && CurrentOrder != 0;
  PrevButton->Visible = NextButton->Visible = CurrentName->Visible = browsing;
  Elements[0]->Visible = browsing;
  // Both start hidden, and the browsing branch below shows one of them again at most.
  ConfirmSellButton->Visible = CancelSellButton->Visible = false;
  if (StallOpen) {
    for (size_t i = 1; i < Cells[0].Worn.size(); ++i)
      Cells[0].Worn[i]->Visible = false;
    for (size_t e = 1; e < Cells[0].Carried.size(); ++e)
      Cells[0].Carried[e]->Visible = false;
    ExpMarks[0]->Visible = false;
  } else if (browsing) {
    TstallPet& fig = *CurrentFigure;
    const TFollowNpc* p = CurrentPartner();
    const uint16_t npc = fig.NpcId();
    fig.Action = 13;
    DrawPartnerPanel(fig, kPetStallCurrentSpots, o, fig.Lives, fig.Caged != 0, fig.Potential,
                     fig.LookNpcId);
    const TRect panel{o.X + kPetStallCurrentPanel.Left, o.Y + kPetStallCurrentPanel.Top,
                      o.X + kPetStallCurrentPanel.Right, o.Y + kPetStallCurrentPanel.Bottom};
    PetStallDraw("btn_ConfirmSell_gray", o.X + 110, o.Y + 336);
    // The blocked case comes first: such a partner gets the red cover and neither sell button. One
    // already on offer is covered yellow and can be withdrawn, and any other can be confirmed.
    if (NpcTable && NpcTable->GetByte105(npc) != 0) {
      CoverPartnerPanel(panel, kPetStallRedCover, kPetStallCoverAlpha);
    } else if (p && p->InPetStall != 0) {
      CoverPartnerPanel(panel, kPetStallYellowCover, kPetStallCoverAlpha);
      CancelSellButton->Visible = true;
    } else {
      ConfirmSellButton->Visible = true;
    }
    Elements[0]->SetElement(uint8_t(fig.GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);
    // The mark needs the NPC flag and a FlagByte of 0, so it disappears once that byte is set.
    ExpMarks[0]->Visible = NpcTable && NpcTable->IsFlag149(npc) && fig.FlagByte == 0;
  }
  for (int32_t k = 1; k <= kSlots; ++k)
    PaintSlot(k, o);
  Tju_Chinese::DrawText(o.X + 656, o.Y + 350, 0, 0xFFFFFF, 0, 100, 12, std::to_string(TotalEarned));
}

// Draws sale slot k from its stored copy. An empty slot only clears its name and hides its icons,
// as its cells and price were already reset by EmptySlot.
void TZi_PetStallForm::PaintSlot(int32_t k, TPoint O) {
  TstallPet& fig = *Slots[size_t(k)];
  if (fig.NpcId() == 0) {
    SlotNames[size_t(k)]->SetText("");
    Elements[size_t(k)]->Visible = false;
    ExpMarks[size_t(k)]->Visible = false;
    return;
  }
  // Slot 1 stays in place, slot 2 moves by 183 and slot 3 by 366.
  const TPoint shifted{O.X + kPetStallSlotShift * (k - 1), O.Y};
  fig.Action = 11;
  DrawPartnerPanel(fig, kPetStallSlotSpots, shifted, fig.Lives, fig.Caged != 0, fig.Potential,
                   fig.LookNpcId);
  SlotNames[size_t(k)]->SetText(fig.Name);
  Elements[size_t(k)]->SetElement(uint8_t(fig.GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0,
                                  false);
  Elements[size_t(k)]->Visible = true;
  ExpMarks[size_t(k)]->Visible = NpcTable && NpcTable->IsFlag149(fig.NpcId()) && fig.FlagByte == 0;
}

// Registers the window under the same text the constructor stores in ClassTag.
void RegisterWindowClasses_petStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_PetStallForm", registration::WindowClass<TZi_PetStallForm>(
                                              "features/trade", {&PetStallForm}));
}
