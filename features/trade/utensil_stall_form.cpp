/*
 * Runs the seller's side of the furniture stall: pieces are stepped through in a preview, put on
 * one of three slots at a price, and offered to the server in one request. Bag slot numbers tie
 * this together: CurrentSlot feeds the preview, SlotSources remembers where each placed piece
 * lies, and a lock mark on the bag icon is set and released along with it. Opening checks the
 * player's state, packs the records and sends 23/65. From then on StallOpen blocks changes to the
 * slots until the stall is stopped or cleared.
 */
#include "features/trade/utensil_stall_form.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/scene_table.h"
#include "features/trade/money_menu.h"
#include "features/trade/stall_cells.h"
#include "features/trade/stall_goods_text.h"
#include "features/trade/stall_name_file.h"
#include "features/trade/stall_windows.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/components/panel.h"
#include "gui/lists/editor.h"
#include "gui/lists/memo.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "text/chinese.h"

TZi_UtensilStallForm* UtensilStallForm = nullptr;

namespace {
namespace utensil_seller {

constexpr int32_t kMs = 2000;
constexpr int32_t kBagSlots = 50;
constexpr uint8_t kNoStallSceneBit = 0x4;
constexpr uint16_t kNoSaleMaps[2] = {12064, 100};
constexpr int32_t kPreviewX = 109;
constexpr int32_t kCentreY = 135;
constexpr int32_t kSlotCentreY = 136;
constexpr const char* kWhileOpen = " Can't do. Stall is open";

void Say(const char* text, int32_t ms = kMs) {
  ShowTimedMessage(text, ms);
}

// Bag slots count from 1 to 50, so 0 can mean "no piece" everywhere in this window and comes back
// as null here. A slot in range may hold a null icon as well, which is why callers test the
// result.
TWk_EquipImage* BagIcon(int32_t slot) {
  if (!EquipForm || slot < 1 || slot > kBagSlots) return nullptr;
  return EquipForm->Icons[size_t(slot)];
}

// The item's description text from its record; empty for an unknown item.
std::string DescriptionOf(uint16_t id) {
  if (!ItemTable || id == 0) return {};
  const uint32_t record = ItemTable->IndexOf(id);
  // Record 0 is the table's answer for an id it does not list, so it must not be read as an item.
  if (record == 0) return {};
  return ItemTable->Record(record).Str(tables::item_field::Description,
                                       tables::item_field::DescriptionCapacity);
}

// Clears the memo before looking at the id, so id 0 serves as the way to blank a description.
// Otherwise the hint comes first and the table's text second.
void Describe(TFq_Memo* memo, const std::string& hint, uint16_t id) {
  if (!memo) return;
  memo->Clear(false);
  if (id == 0) return;
  memo->AddLine(hint);
  memo->AddLine(DescriptionOf(id));
}

// Takes the cell back to "no item" field by field and shrinks it to nothing. Any item field added
// to CopyBagCell needs its reset here, or an emptied cell keeps a value of the last piece.
void EmptyCell(TStallUtensil& cell) {
  cell.PictureIndex = -1;
  cell.PictureName.clear();
  cell.ItemId = 0;
  if (!cell.Hint.empty()) cell.SetHint("");
  cell.Count = 0;
  cell.LookItemId = 0;
  cell.InsertedItemId = 0;
  cell.Wear = 0;
  cell.Attribute1 = 0;
  cell.ForgeLevel = 0;
  cell.Value1 = 0;
  cell.Content = 0;
  cell.SetSize(0, 0);
}

// The bag icon's item copied, the cell centred on (cx, cy).
void CopyBagCell(TStallUtensil& cell, const TWk_EquipImage& icon, const TThing* thing, int32_t cx,
                 int32_t cy) {
  cell.PictureIndex = icon.PictureIndex;
  cell.PictureName = icon.PictureName;
  cell.Count = icon.Count;
  cell.SetHint(icon.Hint);
  cell.ItemId = icon.ItemId;
  cell.LookItemId = icon.LookItemId;
  cell.InsertedItemId = icon.InsertedItemId;
  cell.Wear = icon.Wear;
  cell.Attribute1 = icon.Attribute1;
  cell.ForgeLevel = icon.ForgeLevel;
  // These two values come from the inventory record, not from the icon, and fall back to 0 when
  // there is no record.
  cell.Value1 = thing ? thing->Value1 : 0;
  cell.Content = thing ? thing->Content : 0;
  // Half the icon's size is taken off the centre to get the corner: a 64 wide icon centred on 315
  // starts at 283. Pieces of different sizes thus stay centred in their frame.
  cell.SetPicture("", cx - icon.Width / 2, cy - icon.Height / 2, icon.Width, icon.Height, true, 0,
                  0, 32, 32);
  // SetPicture was given an empty name, so the icon's picture is put in place once more after it.
  cell.PictureIndex = icon.PictureIndex;
  cell.PictureName = icon.PictureName;
}

// Same range rule as BagIcon, so one slot number can be used for the icon and for the inventory
// record behind it.
const TThing* BagThing(int32_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kBagSlots) return nullptr;
  return &LocalPlayer->Inventory[size_t(slot)];
}

// Reads the leading digits and ignores what follows, so "12a" counts 12. Empty text leaves the
// starting 0, which the callers treat as "no price".
int64_t PriceOf(const TFq_Editor* box) {
  if (!box) return 0;
  int64_t v = 0;
  std::from_chars(box->Text.data(), box->Text.data() + box->Text.size(), v);
  return v;
}

// The tag is handed to the cell's click callback, which is how SlotClick learns the stall slot
// number.
TStallUtensil* NewCell(TFq_GrBasic* parent, const char* name, int32_t left, int32_t top,
                       int32_t tag) {
  auto* cell = new TStallUtensil(parent);
  cell->ClassTag = name;
  cell->SetPicture("", left, top, 32, 32, true, 0, 0, 32, 32);
  cell->Draggable = 0;
  cell->Tag = tag;
  return cell;
}

// The memo is a child of its panel, so its position of 5, 5 is an inset of the 180 by 110 panel
// and not a place in the window.
TFq_Memo* NewDescription(TFq_GrBasic* parent, const char* panelPicture, int32_t left, int32_t top) {
  auto* panel = new TFq_panel(parent);
  panel->SetPicture(panelPicture, left, top, 180, 110, true, 0, 0, 180, 110);
  auto* memo = new TFq_Memo(panel);
  memo->ClassTag = "UtensilStallMemo";
  memo->KindName = "UtensilStallMemo";
  memo->SetColor(0xFFFFFF);
  memo->SetBounds(5, 5, 170, 100);
  memo->ReadOnly = true;
  return memo;
}

TFq_Editor* NewPriceBox(TFq_GrBasic* parent, int32_t left, int32_t top, int32_t width,
                        int32_t height, uint32_t colour, bool readOnly) {
  TFq_Editor* box = NewTextField(parent, left, top, width, height, colour);
  box->ReadOnly = readOnly;
  box->SetAlignment(2);
  box->SetInputFilter(1);
  // Eight digits reach 99999999 at most, which fits the four price bytes of a stall record.
  box->SetMaxLength(8);
  box->SetText("0");
  return box;
}

}  // namespace utensil_seller
}  // namespace

namespace {

// A greyed button is one look only, shown where its button is hidden.
TFq_Component* GreyPicture(TFq_GrBasic* Parent, const char* Name, int32_t X, int32_t Y, int32_t W,
                           int32_t H) {
  auto* c = new TFq_Component(Parent);
  c->SetPicture(Name, X, Y, W, H, true, 0, 0, W, H);
  return c;
}

}  // namespace

// Builds all controls once and leaves the window hidden. Buttons and their grey pictures share the
// same place in pairs, and Paint decides which of the two is seen.
TZi_UtensilStallForm::TZi_UtensilStallForm() {
  using namespace utensil_seller;
  ClassTag = "TZi_UtensilStallForm";
  SetPicture("Form_KeepUtensilStall", 15, 75, 781, 461, true, 0, 0, 781, 461);
  OpenGray = GreyPicture(this, "Btn_ok_gray", 323, 388, 67, 25);
  StopGray = GreyPicture(this, "btn_stop_gray", 404, 388, 67, 25);
  OpenButton = NewPictureButton(this, "btn_ok_2", 323, 388, 67, 25);
  OpenButton->OnLeftUp = [this] { OpenStall(); };
  StopButton = NewPictureButton(this, "btn_stop_2", 404, 388, 67, 25);
  StopButton->OnLeftUp = [this] { StopStall(); };
  // The wide button and the small corner button do the same, so both get one handler.
  for (TFq_FixedButton* close : {NewPictureButton(this, "Btn_close_2", 485, 388, 67, 25),
                                 NewPictureButton(this, "btn_close_s_1", 758, 22, 17, 17)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { CloseWindow(); };
  }
  NameBox = NewTextField(this, 262, 12, 140, 20);
  NameBox->SetMaxLength(28);
  NameBox->SetText(stall_names::kDefaultName);
  ConfirmGray = GreyPicture(this, "btn_ConfirmSell_Gray", 109, 349, 88, 25);
  CancelGray = GreyPicture(this, "btn_CancelSell_Gray", 226, 358, 88, 25);
  ConfirmButton = NewPictureButton(this, "btn_ConfirmSell", 109, 349, 88, 25);
  ConfirmButton->OnLeftUp = [this] { ConfirmSell(); };
  CancelButton = NewPictureButton(this, "btn_CancelSell", 226, 358, 88, 25);
  CancelButton->OnLeftUp = [this] { CancelSell(); };
  PrevButton = NewPictureButton(this, "Btn_PrevThing", 39, 388, 67, 25);
  PrevButton->OnLeftUp = [this] { PrevPiece(); };
  NextButton = NewPictureButton(this, "Btn_NextThing", 111, 389, 67, 25);
  NextButton->OnLeftUp = [this] { NextPiece(); };
  Preview = NewCell(this, "SelectUitem", 35, 100, 0);
  Preview->PopupRole = TPopupRole::None;
  // Index 0 of the arrays stays null, since stall slots count from 1. The 181 pixel step puts the
  // price boxes at 260, 441 and 622.
  for (int32_t k = 1; k <= kStallSlots; ++k) {
    Slots[size_t(k)] = NewCell(this, "StallUtenSil", 182 * k + 53, 117, k);
    Slots[size_t(k)]->OnLeftUpTag = [this](int32_t tag) { SlotClick(tag); };
    // The price box of a slot is read-only: its text is copied from PriceInput when a piece is
    // confirmed, so a price cannot be edited once the piece is placed.
    PriceBoxes[size_t(k)] = NewPriceBox(this, 181 * k + 79, 337, 70, 20, 0xFFFF, true);
    SlotMemos[size_t(k)] = NewDescription(this, "UtensilStalllPanel", 181 * k + 49, 229);
  }
  PriceInput = NewPriceBox(this, 30, 364, 66, 11, 0xFFFFFF, false);
  PreviewMemo = NewDescription(this, "", 24, 229);
  Visible = false;
}

TZi_UtensilStallForm::~TZi_UtensilStallForm() {
  // The message handlers test this global before use, so it must not outlive the window. The
  // comparison keeps a different window's pointer untouched.
  if (UtensilStallForm == this) UtensilStallForm = nullptr;
}

// Starts with an empty preview but redraws the slots from SlotSources, since placed pieces stay
// while an open stall's window is hidden.
void TZi_UtensilStallForm::Show() {
  TFq_FixedForm::Show();
  CurrentSlot = 0;
  ShowCurrentPiece();
  for (int32_t k = 1; k <= kStallSlots; ++k)
    ShowSlot(SlotSources[size_t(k)], k);
  NameBox->SetText(stall_names::kDefaultName);
  // The name last opened or stopped with wins over the file's line 3.
  const std::string cached =
      LocalPlayer ? LocalPlayer->StallNames[size_t(stall_names::kFurnitureStall)] : std::string();
  if (!cached.empty())
    NameBox->SetText(cached);
  else if (auto saved = stall_names::Load(stall_names::kFurnitureStall))
    NameBox->SetText(*saved);
  // Checked last, after the window has been filled, so on an interserver it is hidden again with
  // its message.
  if (PlayingOnInterserver()) {
    utensil_seller::Say("Doesn't work on Interserver");
    Hide();
  }
}

// Must be called after each change of CurrentSlot, as nothing else refreshes the preview. Slot 0
// or a slot without an icon blanks both the cell and its description.
void TZi_UtensilStallForm::ShowCurrentPiece() {
  using namespace utensil_seller;
  const TWk_EquipImage* icon = BagIcon(CurrentSlot);
  if (!icon) {
    EmptyCell(*Preview);
    Describe(PreviewMemo, "", 0);
    return;
  }
  CopyBagCell(*Preview, *icon, BagThing(CurrentSlot), kPreviewX, kCentreY);
  Describe(PreviewMemo, Preview->Hint, uint16_t(Preview->ItemId));
}

// Only draws: SlotSources and the lock marks are left to the callers, which have to set them to
// match.
void TZi_UtensilStallForm::ShowSlot(int32_t BagSlot, int32_t K) {
  using namespace utensil_seller;
  if (K < 1 || K > kStallSlots) return;
  TStallUtensil& cell = *Slots[size_t(K)];
  const TWk_EquipImage* icon = BagSlot == 0 ? nullptr : BagIcon(BagSlot);
  if (!icon) {
    EmptyCell(cell);
    // EmptyCell shrank the cell to zero, so an empty slot gets its 32 by 32 area back around the
    // same centre. For slot 1 the centre is 181 + 134 = 315 and the left edge 299.
    cell.SetPicture("", 181 * K + 134 - 16, kSlotCentreY - 16, 32, 32, true, 0, 0, 32, 32);
    cell.ItemId = 0;
  } else {
    CopyBagCell(cell, *icon, BagThing(BagSlot), 181 * K + 134, kSlotCentreY);
  }
  Describe(SlotMemos[size_t(K)], cell.Hint, uint16_t(cell.ItemId));
}

// Takes the lowest free slot, so a gap left by a piece taken off is filled before later slots.
int32_t TZi_UtensilStallForm::FirstFreeSlot() const {
  for (int32_t k = 1; k <= kStallSlots; ++k)
    if (SlotSources[size_t(k)] == 0) return k;
  return 0;
}

// Tells the player and returns true while the stall is open. Handlers that would change the offer
// call it first, because the server already has the records that were sent.
bool TZi_UtensilStallForm::RefusedWhileOpen() const {
  if (!StallOpen) return false;
  utensil_seller::Say(utensil_seller::kWhileOpen);
  return true;
}

void TZi_UtensilStallForm::NextPiece() {
  if (RefusedWhileOpen()) return;
  // The walk over the bag belongs to EquipForm. Without it CurrentSlot stays as it is and the
  // preview is merely drawn again.
  if (EquipForm) CurrentSlot = EquipForm->NextLargeItem(uint8_t(CurrentSlot));
  ShowCurrentPiece();
}

void TZi_UtensilStallForm::PrevPiece() {
  if (RefusedWhileOpen()) return;
  if (EquipForm) CurrentSlot = EquipForm->PreviousLargeItem(uint8_t(CurrentSlot));
  ShowCurrentPiece();
}

// Puts the previewed piece on the first free slot. All refusals come before the first change, so a
// refused press leaves the count, slots and marks as they were.
void TZi_UtensilStallForm::ConfirmSell() {
  using namespace utensil_seller;
  TWk_EquipImage* icon = BagIcon(CurrentSlot);
  if (!icon || icon->ItemId == 0) return;
  if (RefusedWhileOpen()) return;
  if (PlacedCount >= kStallSlots) return Say("Can't drop this much");
  if (PriceOf(PriceInput) == 0) return Say("Can't be 0");
  // A set mark means the piece already stands on a stall slot. This keeps one piece from being
  // placed twice.
  if (icon->LockFlags[kStallLock] != 0) return;
  if (ThingManage && ThingManage->SlotBusyState(CurrentSlot, false, 1) != 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(CurrentSlot)) return Say("Locked, can't use item");
  const int32_t k = FirstFreeSlot();
  if (k == 0) return;
  // Count, source slot, price and lock mark change together here. OpenRefused, the record packing
  // and ReleaseSlot each rely on one or more of them agreeing.
  ++PlacedCount;
  SlotSources[size_t(k)] = CurrentSlot;
  PriceBoxes[size_t(k)]->SetText(PriceInput->Text);
  icon->LockFlags[kStallLock] = 1;
  ShowCurrentPiece();
  ShowSlot(CurrentSlot, k);
  // On to the next piece, else the one before, else none.
  const int32_t placed = CurrentSlot;
  if (EquipForm) {
    // Getting the same slot back is read as "no further piece that way". With pieces in slots 4
    // and 9 and 9 just placed, a next of 9 leads to the search backwards, which may give 4; if
    // that also gives 9, the preview is emptied.
    int32_t next = EquipForm->NextLargeItem(uint8_t(placed));
    if (next == placed) next = EquipForm->PreviousLargeItem(uint8_t(placed));
    CurrentSlot = next == placed ? 0 : next;
  } else {
    CurrentSlot = 0;
  }
  ShowCurrentPiece();
}

// At most one slot is selected: a second click on it deselects it, and a click on another moves
// the selection there. CancelSell acts on this choice.
void TZi_UtensilStallForm::SlotClick(int32_t K) {
  if (RefusedWhileOpen() || K < 1 || K > kStallSlots) return;
  if (SelectedSlot == K) {
    Slots[size_t(K)]->Selected = false;
    SelectedSlot = 0;
    return;
  }
  if (SelectedSlot != 0) Slots[size_t(SelectedSlot)]->Selected = false;
  Slots[size_t(K)]->Selected = true;
  SelectedSlot = K;
}

// Takes the selected piece off its slot and brings it back into the preview, so it can be
// confirmed again at another price.
void TZi_UtensilStallForm::CancelSell() {
  if (RefusedWhileOpen() || SelectedSlot == 0) return;
  const int32_t k = SelectedSlot;
  const int32_t bagSlot = SlotSources[size_t(k)];
  // The mark is released through the bag slot, so this has to happen while that number is still
  // known.
  if (TWk_EquipImage* icon = utensil_seller::BagIcon(bagSlot)) icon->LockFlags[kStallLock] = 0;
  Slots[size_t(k)]->Selected = false;
  --PlacedCount;
  CurrentSlot = bagSlot;
  SlotSources[size_t(k)] = 0;
  ShowCurrentPiece();
  ShowSlot(0, k);
  SelectedSlot = 0;
}

// Slot k deselected, its piece's mark released, emptied, priced 0.
void TZi_UtensilStallForm::ReleaseSlot(int32_t K) {
  Slots[size_t(K)]->Selected = false;
  // The mark must go before SlotSources is set to 0, since the source slot is the only way back to
  // the icon. An empty slot has source 0, gets a null icon and passes through unharmed.
  if (TWk_EquipImage* icon = utensil_seller::BagIcon(SlotSources[size_t(K)]))
    icon->LockFlags[kStallLock] = 0;
  SlotSources[size_t(K)] = 0;
  ShowSlot(0, K);
  PriceBoxes[size_t(K)]->SetText("0");
}

// Brings the window back to its state before any piece was placed. It sends nothing to the server,
// so StopStall sends its request separately. The stall's name is left alone.
void TZi_UtensilStallForm::ClearSlots() {
  CurrentSlot = 0;
  PlacedCount = 0;
  SelectedSlot = 0;
  TotalEarned = 0;
  ShowCurrentPiece();
  // Runs over all three slots, empty ones included, so leftover prices are set to 0 too.
  for (int32_t k = 1; k <= kStallSlots; ++k)
    ReleaseSlot(k);
  StallOpen = false;
  PriceInput->SetText("0");
  PriceInput->Visible = true;
}

// Returns true when the stall may not open, in most cases after a message. The comma form shows
// the text and then yields true. Past this check LocalPlayer is known to exist, which OpenStall
// depends on.
bool TZi_UtensilStallForm::OpenRefused() {
  using namespace utensil_seller;
  if (!LocalPlayer) return true;
  const TPlayer& p = *LocalPlayer;
  const uint16_t map = p.MapNo;
  if (SceneTable && (SceneTable->GetRestrictFlags(map) & kNoStallSceneBit) != 0)
    return Say("Can't use stall"), true;
  if (map == kNoSaleMaps[0] || map == kNoSaleMaps[1]) return Say("Can't sell here"), true;
  if (links::Ask(MoneyMenuLinks().CheckStallBan, false, map)) return true;
  if (p.Bathing != 0) return Say("Can?t set stall here"), true;
  if (p.Fishing != 0) return Say("Fishing. Can't use"), true;
  if (p.ToolAction != 0) return Say("Can't set stall now"), true;
  if (p.RidingPet != 0) return Say("Cant do while riding"), true;
  if (p.VehicleState != 0) return Say("Collect vehicle before set stall"), true;
  // One stall of whatever kind at a time; SecondStallOpen is the one StopStall tests for this
  // window.
  if (p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0)
    return Say("Can't set two stalls at once"), true;
  if (NameBox->Text.empty()) return Say("Enter a name", 1200), true;
  if (!StallNameAccepted(NameBox->Text)) return Say("Don't swear!"), true;
  for (int32_t k = 1; k <= kStallSlots; ++k) {
    const bool occupied = SlotSources[size_t(k)] != 0;
    const int64_t price = PriceOf(PriceBoxes[size_t(k)]);
    // A price of 0 is refused again here, although ConfirmSell checks it, so that no record goes
    // out unpriced.
    if (occupied && price == 0) return Say("Can't be 0"), true;
    // A price left behind by a piece taken off is reset, and the press ends.
    if (!occupied && price != 0) {
      PriceBoxes[size_t(k)]->SetText("0");
      return true;
    }
  }
  if (PlacedCount <= 0) return Say("Sell at least 1 item"), true;
  return false;
}

// Packs the offer, sends it and switches the window to its open state without waiting for a reply.
// The slots keep their pieces, because RevPieceSold later looks them up.
void TZi_UtensilStallForm::OpenStall() {
  if (OpenRefused()) return;
  TPlayer& p = *LocalPlayer;
  // A vehicle of the stall that stands out is put away first.
  for (int32_t k = 1; k <= kStallSlots; ++k) {
    const int32_t slot = SlotSources[size_t(k)];
    if (slot == 0) continue;
    const TThing& thing = p.Inventory[size_t(slot)];
    // Only a vehicle whose state is 1 counts as standing out; other pieces need no request of
    // their own.
    if (!ItemTable || !ItemTable->IsVehicle(thing.ItemId) || thing.VehicleState != 1) continue;
    if (TrafficManage) {
      TrafficManage->PendingSlot = uint8_t(slot);
      TrafficManage->PendingItemId = thing.ItemId;
    }
    if (FConnect) FConnect->Send(15, 10, 0);
  }
  // The records must be complete before the send, as the builder of 23/65 takes them from this
  // string. Clearing first keeps records of an earlier opening out.
  StallRecords.clear();
  for (int32_t k = 1; k <= kStallSlots; ++k) {
    const int32_t slot = SlotSources[size_t(k)];
    if (slot == 0) continue;
    const auto price = uint32_t(utensil_seller::PriceOf(PriceBoxes[size_t(k)]));
    // One byte of bag slot, then the price with its low byte first. Slot 7 at 1000 becomes 07 E8
    // 03 00 00, because 1000 is 0x3E8.
    StallRecords += char(uint8_t(slot));
    for (int i = 0; i < 4; ++i)
      StallRecords += char(uint8_t(price >> (8 * i)));
  }
  if (FConnect) FConnect->Send(23, 65, 0);
  StallOpen = true;
  Hide();
  PriceInput->Visible = false;
  // Show prefers this copy the next time the window opens; the saved file serves when the player's
  // copy is empty.
  if (LocalPlayer) LocalPlayer->StallNames[size_t(stall_names::kFurnitureStall)] = NameBox->Text;
  stall_names::Save(stall_names::kFurnitureStall, NameBox->Text);
}

// Goes by the player's SecondStallOpen and not by StallOpen, so nothing is sent or cleared while
// the player has no such stall.
void TZi_UtensilStallForm::StopStall() {
  if (!LocalPlayer || LocalPlayer->SecondStallOpen == 0) return;
  if (FConnect) FConnect->Send(23, 66, 0);
  Hide();
  StallOpen = false;
  ClearSlots();
  LocalPlayer->StallNames[size_t(stall_names::kFurnitureStall)] = NameBox->Text;
}

// With the stall open the window is just put away and the offer stays. Otherwise closing drops
// what was placed and frees the marked bag icons.
void TZi_UtensilStallForm::CloseWindow() {
  if (!StallOpen) ClearSlots();
  Hide();
}

// Reads the fields in their fixed order, tells the player, adds the gold to the total and frees
// the slot the piece stood on.
void TZi_UtensilStallForm::RevPieceSold(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  const uint16_t id = r.u16();
  const uint8_t count = r.u8();
  const int32_t gold = r.i32();
  const uint8_t bagSlot = r.u8();
  std::string line;
  if (kind == 1)
    line = stall_goods::SoldLine(ItemTable ? ItemTable->GetName(id) : std::string(), count);
  else if (kind == 2)
    line = "Sold a points card";
  if (TalkMsgForm && LocalPlayer) TalkMsgForm->AddMessage(LocalPlayer->CharId, line, 0, 255, 10);
  TotalEarned = platform::AddAmount(TotalEarned, gold);
  // Item id and bag slot must both match, so another piece of the same kind on a second slot
  // stays. Slot 0 is excluded because it is also the source of an empty slot.
  for (int32_t k = 1; k <= kStallSlots; ++k)
    if (Slots[size_t(k)]->ItemId == id && SlotSources[size_t(k)] == bagSlot && bagSlot != 0)
      ReleaseSlot(k);
}

// Button states are worked out from SelectedSlot and StallOpen at each paint, so the handlers need
// only change those two. It happens before the base paint so that the same frame shows them.
void TZi_UtensilStallForm::Paint() {
  const bool selected = SelectedSlot != 0;
  CancelButton->Visible = selected;
  CancelGray->Visible = !selected;
  OpenButton->Visible = !StallOpen;
  ConfirmButton->Visible = !StallOpen;
  StopButton->Visible = StallOpen;
  ConfirmGray->Visible = StallOpen;
  OpenGray->Visible = StallOpen;
  StopGray->Visible = !StallOpen;
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 656, at.Y + 365, 0, 0xFFFFFF, 0, 16, 16,
                        std::to_string(TotalEarned));
}

void RegisterWindowClasses_utensilStall(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_UtensilStallForm", registration::WindowClass<TZi_UtensilStallForm>(
                                                  "features/trade", {&UtensilStallForm}));
}

void RegisterUtensilStallEntry(registration::StepRegistry& Entry) {
  // The window may not exist when the step runs, hence the test.
  Entry.Register("StallSlots", [] {
    if (UtensilStallForm) UtensilStallForm->ClearSlots();
  });
}
