/*
 * Keeps a store of up to 200 item slots in step with the server's replies and asks for its items
 * to be handed out. The replies write Slots, and the list lines are made from it, each carrying
 * its slot number as text. A press on a line sets SelectedSlot and brings up three buttons at the
 * mouse. The withdraw steps check for room, put the slot into WithdrawText and send it. Sending
 * leaves Slots alone: a slot empties when the removal reply arrives. Rebuild hides the window once
 * nothing is left.
 */
#include "features/mall/obt_item_form.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "data/item_table.h"
#include "features/mall/mall_links.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/lists/img_list_item.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/chat_log.h"
#include "items/item_grid.h"
#include "items/item_grid_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

TObtItemForm* ObtItemForm = nullptr;

namespace {

constexpr int32_t kListX = 22;
constexpr int32_t kListY = 79;
constexpr int32_t kLineHeight = 32;
constexpr int32_t kLineGap = 2;
constexpr int32_t kIconBox = 34;
constexpr int32_t kActionWidth = 88;
constexpr int32_t kActionHeight = 25;
constexpr int32_t kRefusalMs = 1500;
constexpr int32_t kAddedMs = 1300;
constexpr uint16_t kChatToldItem = 35069;
constexpr int32_t kBagCells = 50;
// Line counts are taken modulo 100, so they have at most two digits.
constexpr uint8_t kCountWrap = 100;

// The running mini-games whose prizes the game itself announces: one set
// for single additions, a narrower one for batches.
bool PrizeGameForOne(uint8_t type) {
  return type == 6 || type == 8 || type == 10 || type == 19 || type == 30 || type == 37;
}
// Types 6 and 37 are missing here, so a batch that arrives during them is still told by this
// window.
bool PrizeGameForBatch(uint8_t type) {
  return type == 8 || type == 10 || type == 19 || type == 30;
}

bool InStore(int32_t slot) {
  return slot >= 1 && slot <= TObtItemForm::kSlots;
}

// IndexOf gives 0 for an id the table lacks, so index 0 is never taken for an item.
bool KnownItem(uint16_t id) {
  return ItemTable && id != 0 && ItemTable->IndexOf(id) != 0;
}

const TGY_ItemGrid* BagGrid() {
  return ThingManage ? ThingManage->InventoryGrid : nullptr;
}

// Empty cells among the bag's 50; without a bag there is no room.
int32_t FreeBagCells() {
  const TGY_ItemGrid* bag = BagGrid();
  if (!bag) return 0;
  int32_t n = 0;
  // Cells count from 1. The second bound keeps a bag with fewer than 50 cells from being read past
  // its end.
  for (int32_t c = 1; c <= kBagCells && c <= bag->CellCount(); ++c)
    if (bag->Cell(uint8_t(c)).ItemId == 0) ++n;
  return n;
}

// The icon of a line: a one-cell item as it is, a larger one as its bag
// area shrunk into the 34-pixel box.
void SetLineIcon(TLineItemPicture& p, uint16_t id, uint8_t count) {
  // The picture's name is its number written in decimal.
  p.PictureIndex =
      PicDB ? PicDB->IndexOfName(std::to_string(ItemPictureNumber(ItemTable->IndexOf(id), 0))) : -1;
  p.X = 0;
  p.Y = 0;
  p.BoxWidth = kIconBox;
  p.BoxHeight = kIconBox;
  p.PictureWidth = 32;
  p.PictureHeight = 32;
  p.Number = count;
  p.ShowNumber = 1;
  p.InUse = 1;
  // The 32-pixel size set above stands for one-cell items; the rest works out the size for larger
  // ones.
  if (!ItemTable->IsMultiCell(id)) return;
  const TGY_ItemGrid sizer(ItemTable, 1, 1);
  const TGY_ItemGrid::TSize cells = sizer.ItemSize(id);
  const int32_t w = TGy_ItemGridForm::kPitch * cells.W - 2;
  const int32_t h = TGy_ItemGridForm::kPitch * cells.H - 2;
  if (w <= 0 || h <= 0) return;
  double f = 1.0;
  // The side that is further from 34 sets the scale. An area of 62 x 94 is 28 and 60 away, so the
  // height decides: 34 / 94 gives about 22 x 34. The cap at 1.0 keeps a side shorter than 34 from
  // enlarging the picture.
  if (w > kIconBox || h > kIconBox) {
    f = std::abs(w - kIconBox) < std::abs(h - kIconBox) ? double(kIconBox) / h
                                                        : double(kIconBox) / w;
    f = std::min(f, 1.0);
  }
  const int32_t dw = RoundHalfUp(w * f), dh = RoundHalfUp(h * f);
  p.PictureWidth = dw;
  p.PictureHeight = dh;
  // The source is the full bag area and the target the shrunken one, both from the top left
  // corner.
  p.SrcLeft = 0;
  p.SrcTop = 0;
  p.SrcRight = w;
  p.SrcBottom = h;
  p.DstLeft = 0;
  p.DstTop = 0;
  p.DstRight = dw;
  p.DstBottom = dh;
}

TFq_FixedButton* StoreButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                             int32_t w, int32_t h, TFq_GrBasic::Hook click) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(click);
  return b;
}

// A press with either button on the list picks its line.
class TStoreList : public TGy_ImgListItem {
 public:
  explicit TStoreList(TObtItemForm* w) : TGy_ImgListItem(w), window_(w) {}
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    // Pressed reads the cursor line, so the base class has to take the press first.
    TGy_ImgListItem::LeftButtonDown(Shift, X, Y);
    Pressed(X, Y);
  }
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override {
    TGy_ImgListItem::RightButtonDown(Shift, X, Y);
    Pressed(X, Y);
  }

 private:
  void Pressed(int32_t X, int32_t Y) {
    // An empty list reports -1, which LinePressed turns away.
    window_->LinePressed(Count() > 0 ? CursorIndex() : -1, X, Y);
  }
  TObtItemForm* window_;
};

}  // namespace

TObtItemForm::TObtItemForm() {
  ClassTag = "TObtItemForm";
  SetPicture("Form_MakeThing_1", int32_t(ScreenWidth) - kWidth, 50, kWidth, kHeight, true, 0, 0,
             kWidth, kHeight);
  // The action buttons come up over the list at the mouse: made first, they
  // lie above it and take the clicks there.
  ToGetButton = StoreButton(this, "Btn_ToGet", 0, 0, kActionWidth, kActionHeight,
                            [this] { WithdrawSelected(); });
  ToGetAllButton = StoreButton(this, "Btn_ToGet2", 0, 0, kActionWidth, kActionHeight,
                               [this] { WithdrawAllOfItem(); });
  CancelButton = StoreButton(this, "Btn_Cancel_6", 0, 0, kActionWidth, kActionHeight,
                             [this] { HideActionButtons(); });
  ItemList = new TStoreList(this);
  ItemList->SetBounds(kListX, kListY, 225, 338);
  ItemList->LineHeight = kLineHeight;
  ItemList->LineSpacing = kLineGap;
  ItemList->TextLineStep = kLineHeight;
  ItemList->AltColor = 0xF0CAA6;
  ItemList->HighlightColor = 0xF0CAA6;
  ItemList->SetColor(0xFFFFFF);
  ItemList->SetSelectionPicture("Icon_BlueNet32x32_1");
  ItemList->Focusable = false;
  WithdrawAllButton = StoreButton(this, "Btn_AllToGet", 185, 46, 74, 21, [this] { WithdrawAll(); });
  CloseButton = StoreButton(this, "Btn_Close_1", (kWidth - 88) / 2 + 3, kHeight - 22, 88, 25,
                            [this] { Hide(); });
  CloseCross = StoreButton(this, "Btn_Close_s_1", 265, 24, 17, 17, [this] { Hide(); });
  ScrollUpButton =
      StoreButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17, [this] { ItemList->ScrollUp(); });
  ScrollDownButton =
      StoreButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17, [this] { ItemList->ScrollDown(); });
  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, true, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->SetThumbMargins(7, 16);
  ScrollBar->Focusable = false;
  // The bar has to exist before the list can be tied to it, so this comes after its set-up.
  ItemList->AttachScrollBar(ScrollBar);
  HideActionButtons();
  if (PicDB) {
    ObtainIcon = PicDB->IndexOfName("Icon_ObtainItem");
    HintIcon = PicDB->IndexOfName("Icon_DepotHint");
  }
  Visible = false;
}

TObtItemForm::~TObtItemForm() {
  // The global is cleared only if it still points here, so destroying an old window does not lose
  // a newer one.
  if (ObtItemForm == this) ObtItemForm = nullptr;
}

int32_t TObtItemForm::FreeSlotCount() const {
  int32_t n = 0;
  for (int32_t s = 1; s <= kSlots; ++s)
    if (Slots[size_t(s)].ItemId == 0) ++n;
  return n;
}

void TObtItemForm::Clear() {
  HasItems = false;
  ItemList->Clear();
  Slots = {};
}

void TObtItemForm::AddLine(int32_t Slot, uint16_t ItemId, uint8_t Count) {
  // An unknown item is neither stored nor shown, because this return comes before the slot is
  // written.
  if (!InStore(Slot) || !KnownItem(ItemId)) return;
  Slots[size_t(Slot)] = {ItemId, Count};
  const int32_t before = ItemList->Count();
  // The third text is the slot number, which LinePressed reads back. The line's own index would
  // not do, as empty slots have no line.
  ItemList->AddItemLine(" ", "", std::to_string(Slot));
  // An unchanged count means the list took no line. Going on would put this item's icon and name
  // on the last line, which belongs to another slot.
  if (ItemList->Count() == before) return;
  TLineItem line = DefaultLineItem();
  SetLineIcon(line.Pictures[1], ItemId, Count);
  TLineItemText& name = line.Texts[1];
  name.SetText(ItemTable->GetName(ItemId));
  name.X = 75;
  name.Y = 3;
  name.BoxWidth = 200;
  name.BoxHeight = 30;
  name.InUse = 1;
  // At most 200 slots give indices up to 199, which fit the byte.
  ItemList->SetLineItem(line, uint8_t(ItemList->Count() - 1));
}

// Makes the list anew from Slots, so callers change the slots first. Lines follow slot order, and
// with no filled slot left the window closes.
void TObtItemForm::Rebuild() {
  HasItems = false;
  ItemList->Clear();
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TSlot slot = Slots[size_t(s)];
    if (slot.ItemId == 0 || slot.Count == 0) continue;
    HasItems = true;
    AddLine(s, slot.ItemId, uint8_t(slot.Count % kCountWrap));
  }
  if (!HasItems) Hide();
}

uint8_t TObtItemForm::CanReceive(uint16_t ItemId, uint8_t Count) const {
  if (!ItemTable) return kNoInventoryRoom;
  if (ItemTable->GetFurniturePlaceKind(ItemId) != 0) {
    const TGY_ItemGrid* bag = BagGrid();
    if (!bag) return kNoInventoryRoom;
    // The item is tried on a copy, so AddItem finds out whether the whole count fits without
    // touching the real bag. A part that fits is not enough: 3 placed of 5 counts as no room.
    TGY_ItemGrid copy(ItemTable, bag->MaxStack(), kBagCells);
    bag->CopyCellsTo(&copy);
    uint8_t cell = 0;
    return copy.AddItem(ItemId, Count, cell) < Count ? kNoInventoryRoom : kRoomOk;
  }
  const TGY_FurnitureMng* house = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
  // Items with place kind 0 need a free slot in the player's home layout instead of a bag cell.
  // Without a player or a layout they are refused.
  if (!house) return kNoFurnitureRecord;
  return house->FreeSlot() == 0 ? kNoFurnitureRecord : kRoomOk;
}

// --- Withdrawing ---------------------------------------------------------------------

void TObtItemForm::SetWithdrawText(int32_t Slot) {
  // Four bytes: slot, item id with the low byte first, count. Slot 3 with 5 of item 35069 (0x88FD)
  // gives 03 FD 88 05. The slot fits one byte because it is at most 200, and callers have to pass
  // one within 1..200.
  const TSlot& s = Slots[size_t(Slot)];
  WithdrawText.clear();
  WithdrawText += char(uint8_t(Slot));
  WithdrawText += char(s.ItemId & 0xFF);
  WithdrawText += char(s.ItemId >> 8);
  WithdrawText += char(s.Count);
}

void TObtItemForm::SendWithdraw(int32_t Slot) {
  SetWithdrawText(Slot);
  // The composer copies WithdrawText now, so the next slot may follow.
  if (FConnect) FConnect->Send(80, 21, 0);
}

void TObtItemForm::LinePressed(int32_t Line, int32_t MouseX, int32_t MouseY) {
  // The line data is checked apart from the line count, since the slot number is read from it.
  if (Line < 0 || Line >= ItemList->Count() || size_t(Line) >= ItemList->LineData.size()) return;
  const int32_t slot = std::atoi(ItemList->LineData[size_t(Line)].c_str());
  // The slot may have changed since the line was made, so its present content is checked before it
  // is selected.
  if (!InStore(slot) || !KnownItem(Slots[size_t(slot)].ItemId)) return;
  SelectedSlot = slot;
  SetWithdrawText(slot);
  const TPoint at = AbsolutePos();
  // The mouse position is turned into window coordinates, and the buttons are stacked in steps of
  // their height, 25. A press at (100, 200) inside the window puts them at x 120 and y 150, 175
  // and 200.
  const int32_t x = MouseX - at.X + 20, y = MouseY - at.Y;
  ToGetButton->SetPosition(x, y - 50);
  ToGetAllButton->SetPosition(x, y - 25);
  CancelButton->SetPosition(x, y);
  for (TFq_FixedButton* b : {ToGetButton, ToGetAllButton, CancelButton})
    b->Visible = true;
}

void TObtItemForm::HideActionButtons() {
  for (TFq_FixedButton* b : {ToGetButton, ToGetAllButton, CancelButton})
    b->Visible = false;
}

void TObtItemForm::WithdrawSelected() {
  if (!InStore(SelectedSlot)) return;
  const TSlot& s = Slots[size_t(SelectedSlot)];
  switch (CanReceive(s.ItemId, s.Count)) {
    case kRoomOk:
      // The buttons go only after a request was sent; a refusal leaves them up so the player can
      // try again.
      SendWithdraw(SelectedSlot);
      HideActionButtons();
      return;
    case kNoInventoryRoom:
      return ShowTimedMessage("No inventory space", kRefusalMs);
    default:
      return ShowTimedMessage("Funiture is full", kRefusalMs);
  }
}

void TObtItemForm::WithdrawAllOfItem() {
  if (!InStore(SelectedSlot)) return;
  const uint16_t item = Slots[size_t(SelectedSlot)].ItemId;
  if (item == 0) return;
  // The selection is dropped before the run, then follows the slots as they are sent. If none is
  // sent it stays 0, which InStore rejects at the next click.
  SelectedSlot = 0;
  int32_t free = FreeBagCells();
  if (free == 0) return ShowTimedMessage("No inventory space", kRefusalMs);
  const TGY_ItemGrid* bag = BagGrid();
  const bool stackable = bag && bag->IsStackable(item);
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TSlot slot = Slots[size_t(s)];
    if (slot.ItemId != item || slot.Count == 0) continue;
    // A refusal here ends the run without a word.
    if (CanReceive(slot.ItemId, slot.Count) != kRoomOk || free < 1) break;
    SelectedSlot = s;
    SendWithdraw(s);
    // Nothing here changes the bag, so CanReceive sees the same bag for each slot and free keeps
    // the running tally. A stackable item is not charged a cell, as it may join an existing stack.
    if (!stackable) --free;
  }
  HideActionButtons();
}

void TObtItemForm::WithdrawAll() {
  SelectedSlot = 0;
  int32_t free = FreeBagCells();
  // One free bag cell is needed before anything is requested, even if the store holds only
  // furniture for the home.
  if (free == 0) return ShowTimedMessage("No inventory space", kRefusalMs);
  bool any = false;
  for (int32_t s = 1; s <= kSlots; ++s) {
    const TSlot slot = Slots[size_t(s)];
    if (slot.ItemId == 0 || slot.Count == 0) continue;
    any = true;
    // Requests already sent stand. With 2 free cells and 3 filled slots, two are sent and the
    // third brings the message.
    if (CanReceive(slot.ItemId, slot.Count) != kRoomOk || free <= 0)
      return ShowTimedMessage("No inventory space", kRefusalMs);
    SendWithdraw(s);
    // Unlike WithdrawAllOfItem, this charges a cell for every slot, stackable or not.
    --free;
  }
  if (!any) ShowTimedMessage("Nothing to withdraw", kRefusalMs);
}

// --- Replies -------------------------------------------------------------------------

void TObtItemForm::RevStoreList(std::string_view payload) {
  net::Reader in(payload);
  if (in.remaining() < 1) return;
  const uint8_t n = in.u8();
  // The store has 200 slots; a longer list is no store this client keeps.
  if (n > kSlots) throw net::RangeError("obtained-items list of " + std::to_string(n) + " entries");
  // Cleared only after the length check, so a list that is too long leaves the old store in place.
  Clear();
  for (int32_t i = 0; i < n; ++i) {
    // A list cut short keeps the entries read so far.
    if (in.remaining() < 4) break;
    const uint8_t slot = in.u8();
    const uint16_t item = in.u16();
    const uint8_t count = in.u8();
    // An unusable entry is skipped, but its four bytes are already read, so the next one still
    // lines up.
    if (item == 0 || count == 0 || !InStore(slot)) continue;
    HasItems = true;
    AddLine(slot, item, uint8_t(count % kCountWrap));
  }
}

void TObtItemForm::RevSlotRemoved(std::string_view payload) {
  net::Reader in(payload);
  if (in.remaining() < 4) return;
  // The slot comes last here, while in the full list it comes first.
  const uint16_t item = in.u16();
  const uint8_t count = in.u8();
  const uint8_t slot = in.u8();
  if (!InStore(slot)) return;
  TSlot& s = Slots[size_t(slot)];
  // Item and count both have to match what is kept; a reply about some other content changes
  // nothing.
  if (s.ItemId != item || s.Count != count) return;
  s = {};
  Rebuild();
}

void TObtItemForm::TellAdded(uint16_t ItemId, uint8_t Count, bool InChat) {
  const std::string text = "Added to Extra " + std::to_string(Count) + " pcs " +
                           (ItemTable ? ItemTable->GetName(ItemId) : std::string());
  if (InChat) {
    // An item told in the chat gets neither the timed box nor the sound.
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
    return;
  }
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, kAddedMs, false, false);
  PlaySoundByName("sound\\wav0152.wav");
}

void TObtItemForm::RevItemAdded(std::string_view payload) {
  // Reset before any check, so a reply that is turned away does not leave the mark of an earlier
  // prize.
  FromPrizeGame = false;
  net::Reader in(payload);
  if (in.remaining() < 4) return;
  const uint16_t item = in.u16();
  const uint8_t count = in.u8();
  const uint8_t slot = in.u8();
  // A filled slot is not overwritten by a single addition; a batch may do so for the same item.
  if (!InStore(slot) || Slots[size_t(slot)].ItemId != 0) return;
  FromPrizeGame = PrizeGameForOne(MallMiniGameType());
  Slots[size_t(slot)] = {item, count};
  if (!FromPrizeGame) TellAdded(item, count, item == kChatToldItem);
  Rebuild();
}

// The body is the item, a number of pairs, that many pairs of slot and count, then the count to
// tell. Two slots with 5 each and 10 to tell take 2 + 1 + 4 + 1 = 8 bytes.
void TObtItemForm::RevItemsAdded(std::string_view payload) {
  FromPrizeGame = false;
  net::Reader in(payload);
  if (in.remaining() < 3) return;
  const uint16_t item = in.u16();
  const uint8_t n = in.u8();
  for (int32_t i = 0; i < n; ++i) {
    if (in.remaining() < 2) return;
    const uint8_t slot = in.u8();
    const uint8_t count = in.u8();
    // Pairs stored before a bad one stay; nothing is told or rebuilt.
    if (!InStore(slot)) return;
    TSlot& s = Slots[size_t(slot)];
    if (s.ItemId != 0 && s.ItemId != item) return;
    if (PrizeGameForBatch(MallMiniGameType())) FromPrizeGame = true;
    // The count replaces the one kept; it is not added to it.
    s = {item, count};
  }
  // Without this last byte the pairs stay stored, but the list is not made anew.
  if (in.remaining() < 1) return;
  const uint8_t told = in.u8();
  if (!FromPrizeGame) TellAdded(item, told, false);
  Rebuild();
}

// --- Drawing -------------------------------------------------------------------------

void TObtItemForm::Paint() {
  TFq_Form::Paint();
  if (!Visible || !PicDB) return;
  const TPoint at = AbsolutePos();
  // Drawn after the base class has painted, so the icons lie over the form; -1 is a picture that
  // was not found.
  if (ObtainIcon != -1) PicDB->Draw(ObtainIcon, at.X + 36, at.Y, true, 0);
  if (HintIcon != -1) PicDB->Draw(HintIcon, at.X + 15, at.Y + 45, true, 0);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_obtItemForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TObtItemForm",
                      registration::WindowClass<TObtItemForm>("features/mall", {&ObtItemForm}));
}

void RegisterObtItemEntry(registration::StepRegistry& WindowReset) {
  WindowReset.Register("ObtItemForm", [] {
    // A reset empties the window's slots and lines but keeps the window itself.
    if (ObtItemForm) ObtItemForm->Clear();
  });
}
