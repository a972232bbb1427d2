/*
 * Runs the window that sends a partner out to search for up to three chosen items, one request at
 * a time. OpenForDogbone takes a bag slot, a partner and the saved ids; StartClick saves the
 * choice and StartSearch sends 23/88 for the first suitable cell. Reply 146 empties that cell and
 * starts the next search, while 147 ends the run. ForageRunning blocks changes to the cells
 * meanwhile, and Reset brings everything back to idle. The 23/88 body is built from the window's
 * fields, so they must be set before Send.
 */
#include "features/mall/forage_form.h"

#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/portrait_draw.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/mall/forage_file.h"
#include "features/trade/express_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/helpers.h"

TForageForm* ForageForm = nullptr;

namespace {

constexpr int32_t kBagSlots = 50;
constexpr int32_t kCellSize = 30;
constexpr int32_t kCellPicture = 20;
constexpr uint8_t kPoseWaiting = 11;
constexpr uint8_t kPoseOut = 3;
constexpr uint16_t kRestrictNoTrade = 2;
constexpr uint8_t kLockForage = 4;  // the lock byte this window owns
// Big5: "not in your team", "partner goes out to search", "brought back".
constexpr const char* kNotInTeam = "\xA4\xA3\xA6\x62\xA7\x41\xB6\xA4\xA5\xEE\xA4\xA4";
constexpr const char* kGoesOut = "\xB9\xD9\xA6\xF1\xA5\x58\xA5\x68\xA7\xE4\xB4\x4D";
constexpr const char* kBroughtBack = "\xA7\xE4\xA6\x5E";
constexpr const char* kForageOwner = "forage window";

bool InBag(int32_t slot) {
  return slot >= 1 && slot <= kBagSlots;
}

std::string Cut(std::string s, size_t bytes) {
  if (s.size() > bytes) s.resize(bytes);
  return s;
}

std::string ItemNameOf(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// Without the item table an item counts as neither stackable nor tradable, so nothing can be
// dropped or sent.
bool Stackable(uint16_t id) {
  return ItemTable && id != 0 && ItemTable->IsStackable(id);
}

bool Tradable(uint16_t id) {
  return ItemTable && (ItemTable->GetRestrictFlags(id) & kRestrictNoTrade) == 0;
}

TFollowNpc* PetInSlot(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

uint32_t Courier() {
  return ExpressForm ? ExpressForm->RunningCourier() : 0;
}

// A pet that may go: a partner (NPC kind 1) neither ridden, on a stall,
// delivering an express item nor shown beside the player.
bool MayGo(const TFollowNpc& pet, uint8_t slot) {
  // The kind can only be looked up in the NPC table, so no pet may go while that table is missing.
  if (pet.CharId == 0 || !NpcTable || NpcTable->GetKind(uint16_t(pet.CharId)) != 1) return false;
  if (pet.Carried != 0 || pet.InPetStall != 0) return false;
  const uint32_t courier = Courier();
  if (courier != 0 && courier == pet.CharId) return false;
  return !LocalPlayer || LocalPlayer->CurrentPetSlot != slot;
}

// The busy mark is shared with other uses of the icon, so it is lifted only when it is this
// window's own kind. The lock flag has its own index and is cleared in any case.
void ClearForageMarks(uint8_t slot) {
  if (!InBag(slot)) return;
  if (TWk_EquipImage* icon = BagMarkIcon(slot)) {
    if (icon->BusyKind == TForageForm::kForageBusy) icon->BusyKind = 0;
    icon->LockFlags[kLockForage] = 0;
  }
}

void Say(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

}  // namespace

// --- Slots ------------------------------------------------------------------------------

TForageImg::TForageImg(TForageForm* Owner) : TComImage(Owner), owner_(Owner) {}

void TForageImg::RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TComImage::RightButtonUp(Shift, X, Y);
  // The form finds the cell from the mouse position and not from X and Y, so a right click on a
  // cell and one on the form itself share one path.
  owner_->RemoveItemAtMouse();
}

// --- The window -------------------------------------------------------------------------

TForageForm::TForageForm() : Partner(std::make_unique<THuman>(-2)) {
  ClassTag = "TForageForm";
  SetPicture("Form_pickup", 200, 30, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  NewPictureButton(this, "Btn_OK_2", 35, 172, 39, 20)->OnLeftUp = [this] { StartClick(); };
  NewPictureButton(this, "Btn_Cancel_3", 75, 172, 39, 20)->OnLeftUp = [this] { CancelClick(); };
  NewPictureButton(this, "Btn_Close_2", 115, 172, 39, 20)->OnLeftUp = [this] { CloseClick(); };
  // Cells are numbered 1 to 3, matching records 1 to 3 of Saved and Selected; index 0 holds no
  // cell.
  for (int32_t n = 1; n <= 3; ++n) {
    auto* cell = new TForageImg(this);
    cell->ClassTag = "SelectUitem";
    cell->Tag = n;
    cell->Draggable = 0;
    cell->SetPicture("", 39 * n, 124, kCellSize, kCellSize, true, 0, 0, kCellSize, kCellSize);
    Cells[size_t(n)] = cell;
  }
  Visible = false;
}

TForageForm::~TForageForm() {
  if (ForageForm == this) ForageForm = nullptr;
}

// Window coordinates with open bounds: cell 1 answers to X 41..69, cell 2 to 81..109 and cell 3 to
// 121..149, each for Y 121..149. So (85, 130) gives 2, and (75, 130) falls in a gap and gives 0.
int32_t TForageForm::SlotAt(int32_t X, int32_t Y) {
  if (Y <= 120 || Y >= 150) return 0;
  for (int32_t n = 1; n <= 3; ++n)
    if (X > 40 * n && X < 40 * n + 30) return n;
  return 0;
}

int32_t TForageForm::SlotAtMouse() const {
  if (!InputDevice) return 0;
  const TPoint mouse = InputDevice->GetMousePos();
  const TPoint at = AbsolutePos();
  return SlotAt(mouse.X - at.X, mouse.Y - at.Y);
}

// Clears only what the cell shows and holds. Selected is left alone, so a caller that drops the
// choice must zero its entry too.
void TForageForm::EmptyCell(int32_t n) {
  TForageImg& cell = *Cells[size_t(n)];
  cell.PictureIndex = -1;
  cell.ItemId = 0;
  cell.Count = 0;
  if (!cell.Hint.empty()) cell.SetHint("");
}

// Takes the first pet in display order that is free to go. CharId is zeroed first, so after a
// failure Paint draws no figure. PetRow receives the pet slot, not the display position, and keeps
// its old value on failure.
bool TForageForm::FindPartner() {
  Partner->CharId = 0;
  if (!LocalPlayer) return false;
  for (uint8_t n = 1; n <= kMaxPetSlot; ++n) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(n);
    const TFollowNpc* pet = PetInSlot(slot);
    if (!pet || pet->Foraging != 0 || !MayGo(*pet, slot)) continue;
    PetRow = slot;
    Partner->SetupFromNpcRecord(pet->CharId);
    // The record is that of the NPC kind; the id and the name are then taken from the pet itself.
    Partner->CharId = pet->CharId;
    Partner->Name = pet->Name;
    return true;
  }
  return false;
}

// Fills the cells and Selected together so that they agree. Without the tables the picture stays
// -1, but the id is still chosen.
void TForageForm::FillFromSaved() {
  for (int32_t n = 1; n <= 3; ++n) {
    TForageImg& cell = *Cells[size_t(n)];
    const uint16_t id = Saved[size_t(n)];
    cell.ItemId = id;
    Selected[size_t(n)] = id;
    cell.Count = 0;
    cell.PictureIndex = -1;
    if (id != 0 && ItemTable && PicDB)
      cell.PictureIndex =
          PicDB->IndexOfName(std::to_string(ItemPictureNumber(ItemTable->IndexOf(id), 0)));
    const std::string hint = id != 0 ? ItemNameOf(id) : std::string();
    if (cell.Hint != hint) cell.SetHint(hint);
    cell.Width = cell.Height = kCellPicture;
  }
}

void TForageForm::OpenForDogbone(uint8_t Slot) {
  if (ForageRunning) return Say("Can't add duplicate", 2000);
  if (DogboneSelected) return Say("Dogbone selected", 2000);
  if (!InBag(Slot)) return;
  if (TWk_EquipImage* icon = BagMarkIcon(Slot)) icon->BusyKind = kForageBusy;
  if (EquipForm) {
    Top = EquipForm->Top;
    Left = EquipForm->Left - Width;
    // The window stands to the left of the equipment window, or to its right when that would put
    // it past the screen's left edge.
    if (Left < 0) Left = EquipForm->Left + EquipForm->Width;
  }
  Show();
  // Set before the partner is looked for: if none is found, Reset needs this slot to free the icon
  // marked above.
  DogboneSlot = Slot;
  DogboneSelected = true;
  if (!FindPartner()) {
    Reset();
    Say("No partner to send", 2000);
  }
  SelectedCount = 0;
  // StartSearch raises the number before each request, so the first request after opening carries
  // 1.
  SearchNumber = 0;
  // A missing file keeps the ids read last.
  if (LocalPlayer)
    if (const std::optional<forage_file::TChoice> read = forage_file::Read(LocalPlayer->CharId))
      Saved = *read;
  FillFromSaved();
}

// Only chooses an item to look for; the bag is not changed. ItemId must be somewhere in the bag,
// and the item in Slot must be stackable. The target cell is worked out last, so an unsuitable
// item is refused with a message even when it was dropped beside the cells.
void TForageForm::DropItem(uint8_t Slot, int32_t ItemId) {
  if (ForageRunning) return Say("Item selected for search", 2000);
  if (!LocalPlayer) return;
  bool held = false;
  for (int32_t s = 1; s <= kBagSlots && !held; ++s)
    held = ItemId != 0 && LocalPlayer->Inventory[size_t(s)].ItemId == ItemId;
  if (!held) return;
  const uint16_t there = InBag(Slot) ? LocalPlayer->Inventory[Slot].ItemId : 0;
  if (!Stackable(there)) return Say("Can't place this", 2000);
  const uint16_t id = uint16_t(ItemId);
  // The id was just cut to 16 bits, so the full value is checked too; 65537 would otherwise pass
  // as item 1.
  if (ItemId < 0 || ItemId > 0xFFFF || !ItemTable || ItemTable->IndexOf(id) == 0 || Slot == 0)
    return Say("Can't place", 1000);
  if (ThingManage && ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if ((ThingManage && !ThingManage->CanUseSlot(Slot)) || !Tradable(id))
    return Say("Can't place", 1000);
  LastDropSlot = Slot;
  const int32_t n = SlotAtMouse();
  if (n == 0) return;
  TForageImg& cell = *Cells[size_t(n)];
  // The cell copies the look of the bag icon; without one, the count and the name come from the
  // inventory and the item table.
  const TWk_EquipImage* from = BagMarkIcon(Slot);
  cell.ItemId = id;
  cell.PictureIndex = from ? from->PictureIndex : -1;
  cell.Count = from ? from->Count : LocalPlayer->Inventory[Slot].Count;
  const std::string hint = from ? from->Hint : ItemNameOf(id);
  if (cell.Hint != hint) cell.SetHint(hint);
  cell.Width = from ? from->Width : kCellPicture;
  cell.Height = from ? from->Height : kCellPicture;
  Selected[size_t(n)] = id;
}

void TForageForm::RemoveItemAtMouse() {
  if (ForageRunning) return;
  const int32_t n = SlotAtMouse();
  if (n == 0) return;
  EmptyCell(n);
  Selected[size_t(n)] = 0;
}

void TForageForm::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::RightButtonDown(Shift, X, Y);
  RemoveItemAtMouse();
}

void TForageForm::StartClick() {
  // During a search this button only hides the window; the search goes on.
  if (ForageRunning) return Hide();
  if (DogboneSlot == 0 || PetRow == 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(DogboneSlot)) return CloseClick();
  const TFollowNpc* pet = PetInSlot(PetRow);
  // The pet in this slot may have changed since the window opened, so its id is compared with the
  // partner shown.
  if (!pet || pet->CharId != Partner->CharId) {
    Hide();
    Reset();
    return Say("No partner to send", 1000);
  }
  // Chosen afresh, since the partner may have been mounted, put on a stall or made a courier in
  // the meantime. This can settle on a different pet.
  if (!FindPartner()) {
    Hide();
    Reset();
    return Say("No partner to send", 2000);
  }
  if (LocalPlayer) {
    // Saved before StartSearch, which zeroes the Selected entry of each item it sends; saving
    // afterwards would lose that item from the file.
    forage_file::TChoice choice = Selected;
    choice[0] = 0;
    forage_file::Write(LocalPlayer->CharId, choice);
  }
  StartSearch();
  Hide();
}

void TForageForm::StartSearch() {
  // Stays 0 unless a request goes out below; RevItemFound relies on this to tell that the run is
  // over.
  SearchedItem = 0;
  TFollowNpc* found = nullptr;
  for (uint8_t n = 0; LocalPlayer && n <= kMaxPetSlot && Partner->CharId != 0; ++n) {
    const uint8_t slot = LocalPlayer->PetSlotByOrder(n);
    TFollowNpc* pet = PetInSlot(slot);
    // Unlike FindPartner, this does not pass over a pet marked as foraging, because on the second
    // and third item the partner already carries that mark.
    if (!pet || pet->CharId != Partner->CharId || !MayGo(*pet, slot)) continue;
    found = pet;
    PetRow = slot;
    Partner->SetupFromNpcRecord(pet->CharId);
    Partner->CharId = pet->CharId;
    Partner->Name = pet->Name;
    break;
  }
  if (!found) {
    Say(Cut(Partner->Name + kNotInTeam, 29), 1000);
    // Must come before Reset: it sends 23/91 only while ForageRunning is still set.
    CancelClick();
    Reset();
    Hide();
    return;
  }
  int32_t chosen = 0;
  for (int32_t n = 1; n <= 3; ++n)
    chosen += Cells[size_t(n)]->ItemId != 0 ? 1 : 0;
  if (chosen == 0) Reset();
  // Sends the first suitable cell and returns; the rest wait for the reply. With cells 1 and 3
  // filled, the first request has count 2 and number 1, and after its reply cell 3 goes out with
  // count 1 and number 2. A cell that is not stackable or tradable is skipped but still counted.
  for (int32_t n = 1; n <= 3 && chosen != 0; ++n) {
    const uint16_t id = Cells[size_t(n)]->ItemId;
    if (!Stackable(id) || !Tradable(id)) continue;
    if (TWk_EquipImage* icon = InBag(DogboneSlot) ? BagMarkIcon(DogboneSlot) : nullptr)
      icon->BusyKind = kForageBusy;
    found->Foraging = 1;
    SearchedItem = id;
    // Points at the window's own figure and does not own it.
    SentPartner = Partner.get();
    SelectedCount = uint8_t(chosen);
    ++SearchNumber;
    if (FConnect) FConnect->Send(23, 88, 0);
    ForageRunning = true;
    PlaySoundByName("sound\\wav0152.wav");
    Say(Cut(kGoesOut + ItemNameOf(id), 26), 1000);
    // Remembered so that the reply can empty this cell. Until then the cell still shows the item,
    // though its Selected entry is already cleared.
    SearchSlot = uint8_t(n);
    Selected[size_t(n)] = 0;
    return;
  }
}

void TForageForm::CancelClick() {
  if (ForageRunning && FConnect) FConnect->Send(23, 91, 0);
  Reset();
  Hide();
}

// Closing leaves a running search alone; otherwise Reset drops the choice and hides the window
// itself.
void TForageForm::CloseClick() {
  if (ForageRunning) return Hide();
  Reset();
}

void TForageForm::Reset() {
  Selected.fill(0);
  ForageRunning = false;
  DogboneSelected = false;
  for (int32_t n = 1; n <= 3; ++n)
    EmptyCell(n);
  // The icon and the pet are released before DogboneSlot and PetRow are zeroed, as these fields
  // are what finds them. Saved is kept for the next opening.
  ClearForageMarks(DogboneSlot);
  if (TFollowNpc* pet = PetInSlot(PetRow)) pet->Foraging = 0;
  LastDropSlot = 0;
  DogboneSlot = 0;
  PetRow = 0;
  SearchedItem = 0;
  Partner->CharId = 0;
  Hide();
}

bool TForageForm::PartnerIsForaging(uint32_t PartnerId) const {
  return ForageRunning && SentPartner && PartnerId != 0 && SentPartner->CharId == PartnerId;
}

// --- Replies ----------------------------------------------------------------------------

void TForageForm::RevItemFound(std::string_view Body) {
  net::Reader in(Body);
  in.need(3);
  const uint16_t item = in.u16();
  const uint8_t count = in.u8();
  Say(JoinWords(
          {Cut(Partner->Name + kBroughtBack, 21), std::to_string(count) + "pcs", ItemNameOf(item)}),
      2000);
  // Emptied before the next search, which would otherwise pick the same cell again.
  if (SearchSlot >= 1 && SearchSlot <= 3) EmptyCell(SearchSlot);
  StartSearch();
  // No further request went out, so the run ends and the icon and the partner are freed.
  if (SearchedItem == 0) Reset();
}

void TForageForm::RevSearchEnded(std::string_view Body) {
  net::Reader in(Body);
  in.need(3);
  const uint8_t slot = in.u8();
  const uint8_t petSlot = in.u8();
  const uint8_t reason = in.u8();
  // Frees the slots named by the server; Reset then frees those the window holds, in case they
  // differ.
  ClearForageMarks(slot);
  if (TFollowNpc* pet = PetInSlot(petSlot)) pet->Foraging = 0;
  Reset();
  Hide();
  Say(reason == 1 ? "No partner" : "Canceled", 2000);
}

void TForageForm::RevLockDogbone(std::string_view Body) {
  net::Reader in(Body);
  const uint8_t slot = in.u8();
  if (!InBag(slot)) return;
  // Set only on the server's word; ClearForageMarks takes it off again.
  if (TWk_EquipImage* icon = BagMarkIcon(slot)) icon->LockFlags[kLockForage] = 1;
}

// --- Drawing ----------------------------------------------------------------------------

void TForageForm::Paint() {
  TFq_Form::Paint();
  // A CharId of 0 means no partner is chosen, so there is no figure or name to draw.
  if (!Visible || Partner->CharId == 0) return;
  const TPoint at = AbsolutePos();
  Partner->ScreenX = at.X + 100;
  Partner->ScreenY = at.Y + 100;
  // The pose as it is: a frame set taken relative to the last one would turn
  // the figure a little further each frame.
  Partner->FrameSet = ForageRunning ? kPoseOut : kPoseWaiting;
  DrawHumanAltFigure(*Partner);
  Tju_Chinese::DrawText(at.X + 70, at.Y + 40, 0, 0xFFFFFF, 0, 160, 16, Partner->Name);
}

// --- Registration -----------------------------------------------------------------------

void RegisterWindowClasses_forageForm(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TForageForm",
                      registration::WindowClass<TForageForm>("features/mall", {&ForageForm}));
}

void RegisterForageEntry(registration::StepRegistry& Entry) {
  Entry.Register("ForageForm", [] {
    // Entering the world drops any search or selection left from before.
    if (ForageForm) ForageForm->Reset();
  });
}

void RegisterForageMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  using Reply = void (TForageForm::*)(std::string_view);
  const auto reply = [&](uint8_t minor, Reply handler) {
    Handlers.on(
        23, minor,
        [handler](std::string_view payload) {
          if (ForageForm) (ForageForm->*handler)(payload);
        },
        kForageOwner);
  };
  reply(146, &TForageForm::RevItemFound);
  reply(147, &TForageForm::RevSearchEnded);
  reply(152, &TForageForm::RevLockDogbone);
  Builders.on(
      23, 88,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TForageForm* f = ForageForm;
        net::Body body(23, 88);
        // Six bytes: bag slot, pet slot, item id in two bytes, count of chosen cells and search
        // number. Without the window they are all zero.
        body.u8(f ? f->DogboneSlot : 0).u8(f ? f->PetRow : 0);
        body.u16(f ? f->SearchedItem : 0).u8(f ? f->SelectedCount : 0);
        body.u8(f ? f->SearchNumber : 0);
        out.add(body.take());
      },
      kForageOwner);
  Builders.on(
      23, 91, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 91).take()); },
      kForageOwner);
}
