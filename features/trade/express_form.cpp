// The express delivery window: picking the bag items, the receiver and its
// name panel, the start and stop requests and the last receiver's file.
#include "features/trade/express_form.h"

#include <algorithm>
#include <string_view>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "actors/portrait_draw.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/social/friend_list.h"
#include "features/trade/name_list_panel.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_grid.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

TZi_ExpressForm* ExpressForm = nullptr;

namespace {

constexpr int32_t kExpressWidth = 291;
constexpr int32_t kExpressHeight = 457;
constexpr int32_t kExpressScreenEdge = 800;
constexpr int32_t kCourierX = 240;
constexpr int32_t kCourierY = 127;
constexpr uint8_t kCourierStanding = 11;
constexpr uint8_t kCourierWalking = 3;
constexpr uint16_t kRestrictNoSend = 2;
constexpr uint16_t kStyledPass = 34194;
constexpr uint16_t kFilledTicket = 34232;
constexpr uint16_t kUnsendable = 34021;
constexpr size_t kCourierNameBytes = 17;
constexpr size_t kLastReceiverLimit = 4096;
constexpr const char* kExpressOwner = "express window";

// This is the bag's own mark for the slot, shared with the rest of the client, so a mark set here
// must also be taken off here. It may be null, and the callers check for that.
TWk_EquipImage* ExpressMark(int32_t slot) {
  return BagMarkIcon(slot);
}

// Writes both fields together: busy and lock when sending starts, two zeros to free the item. A
// slot without a mark is skipped.
void SetExpressMark(int32_t slot, uint8_t busy, uint8_t lock) {
  if (TWk_EquipImage* mark = ExpressMark(slot)) {
    mark->BusyKind = busy;
    mark->BusyAux = lock;
  }
}

// Resets each field that SyncDeliveryIcons copies from an item, so nothing of the last item
// lingers in an emptied place. The size returns to 32 x 32 because a filled icon takes its size
// from the item's cells.
void EmptyDeliveryIcon(TComImage& icon) {
  icon.PictureIndex = -1;
  icon.Count = 0;
  if (!icon.Hint.empty()) icon.SetHint("");
  icon.ItemId = 0;
  icon.Wear = icon.Attribute1 = icon.ForgeLevel = icon.PlusLevel = icon.Attribute3 = 0;
  icon.Value1 = 0;
  icon.Content = icon.InsertedItemId = icon.LookItemId = 0;
  icon.AmmoItemId = 0;
  icon.TimeValue = 0;
  icon.Width = icon.Height = 32;
}

// The limit counts bytes, not characters; shorter names pass unchanged.
std::string ExpressCut(std::string s, size_t bytes) {
  if (s.size() > bytes) s.resize(bytes);
  return s;
}

}  // namespace

TExpressLinks& ExpressLinks() {
  // Built on the first call and shared from then on, so callers don't depend on the order in which
  // globals are set up.
  static TExpressLinks links;
  return links;
}

// The running state lives in the equipment window, not here; without that window no delivery
// counts as running.
bool ExpressRunning() {
  return EquipForm && EquipForm->Delivering == 1;
}

// --- The last receiver's file ----------------------------------------------------------

std::string LastReceiverFileName(uint32_t CharId) {
  // The id is written as a signed number, so 4000000000 becomes "SN-294967296". Reading and
  // writing both take the name from here and must agree on it.
  return "User\\SN" + std::to_string(int32_t(CharId)) + "SendName.txt";
}

std::string ReadLastReceiver(uint32_t CharId) {
  std::vector<uint8_t> bytes;
  // A file that can't be read within the limit counts as no last receiver.
  if (!platform::ReadWholeFile(LastReceiverFileName(CharId), bytes, kLastReceiverLimit)) return {};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<std::string_view> lines = platform::TextLines(text);
  // Only a file of exactly one line is accepted; an empty one or one with several lines gives no
  // name.
  return lines.size() == 1 ? std::string(lines[0]) : std::string();
}

void WriteLastReceiver(uint32_t CharId, const std::string& Name) {
  const std::string name = LastReceiverFileName(CharId);
  const std::string text = Name + "\r\n";
  // The folder has to exist before the file can be written. A failure is only logged, since the
  // remembered name is a convenience and the delivery goes on without it.
  if (!platform::CreateDir("User") || !platform::WriteFileAtomic(name, text.data(), text.size()))
    platform::DeveloperLogLine("last receiver not written: " + name);
}

// --- The window ---------------------------------------------------------------------------

TZi_ExpressForm::TZi_ExpressForm() {
  ClassTag = "TZi_ExpressForm";
  SetPicture("Form_Express_1", (ScreenWidth - kExpressWidth) / 2,
             (ScreenHeight - kExpressHeight) / 2, kExpressWidth, kExpressHeight, true, 0, 0,
             kExpressWidth, kExpressHeight);
  // The icons are laid out before the loop below dereferences and hooks them.
  LayoutIcons(23, 76);
  for (int32_t i = 1; i <= kSlots; ++i) {
    TWk_EquipImage& icon = *Icons[size_t(i)];
    // The press records the slot and the release picks it. PickForDelivery compares the two, so a
    // press on one icon released on another picks nothing.
    icon.OnLeftDownTag = [this](int32_t slot) { CurrentSlot = slot; };
    icon.OnLeftUpTag = [this](int32_t slot) { PickForDelivery(slot); };
    icon.OnRightDownTag = [this](int32_t slot) { UnpickSlot(slot); };
  }
  NewPictureButton(this, "Btn_Close_S_1", 269, 23, 17, 17)->OnLeftUp = [this] { CloseClick(); };
  NewPictureButton(this, "Btn_Close_1", 105, 428, 88, 25)->OnLeftUp = [this] { CloseClick(); };
  for (int32_t j = 1; j <= kPlaces; ++j) {
    auto* icon = new TComImage(this);
    icon->ClassTag = "Express";
    icon->Tag = j;
    icon->Draggable = 0;
    // Places run down the right side 44 pixels apart, the first at 163 + 44 = 207, which leaves 12
    // pixels between the 32-pixel icons. The tag is the place number from 1, as UnpickDeliveryIcon
    // expects it.
    icon->SetPicture("", 205, 163 + 44 * j, 32, 32, true, 0, 0, 32, 32);
    icon->OnRightDownTag = [this](int32_t place) { UnpickDeliveryIcon(place); };
    DeliveryIcons[size_t(j)] = icon;
  }
  NewPictureButton(this, "Btn_SendOut_1", 205, 147, 67, 25)->OnLeftUp = [this] { SendClick(); };
  NewPictureButton(this, "Btn_Stop_1", 205, 174, 67, 25)->OnLeftUp = [this] { StopDelivery(); };
  NewPictureButton(this, "Btn_nameList_1", 140, 46, 67, 25)->OnLeftUp = [this] {
    ToggleNameList();
  };
  ReceiverEdit = NewTextField(this, 46, 49, 89, 17, 0xFFFFFF);
  ReceiverEdit->SetMaxLength(14);
  ReceiverEdit->AllowPaste = true;

  NamePanel = new TNameListPanel(this, kExpressWidth, 72);
  // A second pointer to the panel's own list, not another list.
  NameList = NamePanel->List;
  NamePanel->OnPick = [this](int32_t line) { PickName(line); };

  Courier = std::make_unique<THuman>(-2);
  Visible = false;
}

TZi_ExpressForm::~TZi_ExpressForm() {
  // The delivery must not outlive the window.
  StopDelivery();
  if (ExpressForm == this) ExpressForm = nullptr;
}

// Gives 0 while nothing is being delivered, even if a courier is already chosen.
uint32_t TZi_ExpressForm::RunningCourier() const {
  return ExpressRunning() ? Courier->CharId : 0;
}

void TZi_ExpressForm::Show() {
  TGy_ItemGridForm::Show();
  // The field is emptied first, so a character without a remembered receiver doesn't see the
  // previous text.
  ReceiverEdit->SetText("");
  if (LocalPlayer) {
    const std::string last = ReadLastReceiver(LocalPlayer->CharId);
    if (!last.empty()) ReceiverEdit->SetText(last);
  }
  // The current pet is only the default figure; without one the courier stays as it was.
  if (const TFollowNpc* follower = LocalPlayer ? LocalPlayer->CurrentPet() : nullptr) {
    Courier->SetupFromNpcRecord(follower->CharId);
    Courier->Name = ExpressCut(follower->Name, kCourierNameBytes);
  }
  PlaceCourier();
  RebuildNameList();
  // Checked after the window has been set up, so on the interserver it is shown and hidden again
  // within the same call.
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 2000);
    Hide();
  }
}

void TZi_ExpressForm::PlaceCourier() {
  const TPoint at = AbsolutePos();
  Courier->ScreenX = at.X + kCourierX;
  Courier->ScreenY = at.Y + kCourierY;
  Courier->TargetId = -2;
  Courier->SetAction(kCourierStanding);
}

void TZi_ExpressForm::OpenFor(const TFollowNpc& Partner) {
  // Show comes first because it may put the current pet in as courier; the given partner then
  // replaces it.
  Show();
  SetCourierFigure(Partner);
}

void TZi_ExpressForm::SetCourierFigure(const TFollowNpc& Partner) {
  PlaceCourier();
  Courier->SetupFromNpcRecord(Partner.CharId);
  // A record the table lacks leaves the figure as it was: the id still names
  // the partner, which the requests carry.
  Courier->CharId = Partner.CharId;
  Courier->Name = ExpressCut(Partner.Name, kCourierNameBytes);
  // Looks left over from an earlier courier would otherwise be drawn on this one.
  for (size_t k = 1; k <= 6; ++k)
    Courier->EquipLooks[k].ItemId = 0;
}

// --- Picking ------------------------------------------------------------------------------

void TZi_ExpressForm::PickForDelivery(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || !LocalPlayer || !ItemTable) return;
  const TThing& thing = LocalPlayer->Inventory[size_t(Slot)];
  const uint16_t id = thing.ItemId;
  if (id == 0) return;
  const auto say = [](const char* text) { ShowTimedMessage(text, 2000); };
  // Tested before the running check, so this message appears during a delivery too, while the
  // later refusals stay silent then.
  if ((ItemTable->GetRestrictFlags(id) & kRestrictNoSend) != 0) return say("Can't send this");
  if (ExpressRunning()) return;
  if (ItemTable->IsMultiCell(id)) return say("Can't deliver, item is too big");
  // A nonzero AmmoItemId exempts the item from both the forge and the gem check.
  if (thing.ForgeLevel != 0 && thing.AmmoItemId == 0) return say("Can't send forged item");
  if (thing.InsertedItemId != 0 && thing.AmmoItemId == 0) return say("Can't deliver with gem");
  // A look equal to the item's own id counts as unstyled.
  if (thing.LookItemId != 0 && thing.LookItemId != id && id != kStyledPass)
    return say("Can't send styled eq");
  // An item held by something else is passed over without a message.
  if (ThingManage && ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (!ThingManage || !ThingManage->CanUseSlot(Slot)) return say("Locked, can't use item");
  if (id == kFilledTicket && thing.Content != 0) return say("Can't trade this");
  if (TFItem::IsBagItem(id) && thing.ContentFlag != 0) {
    if (MsgBox)
      MsgBox->ShowMessage("Clear and close " + ItemTable->GetName(id), 1500, false, false);
    return;
  }
  if (id == kUnsendable) return say("Can't send this");
  TWk_EquipImage* mark = ExpressMark(Slot);
  // The busy test also keeps duplicates out: a slot already picked carries kExpressBusy and can't
  // take a second place.
  if (Slot != CurrentSlot || !mark || mark->BusyKind != 0) return;
  for (int32_t j = 1; j <= kPlaces; ++j) {
    if (DeliverySlots[size_t(j)] != 0) continue;
    DeliverySlots[size_t(j)] = uint8_t(Slot);
    mark->BusyKind = kExpressBusy;
    Picked[size_t(Slot)] = 1;
    return;
  }
  // Reached only when no place was free; nothing has been changed by then.
  say("Can't deliver too many items");
}

// Undoes a pick from the bag side. Only a mark this window set is taken off, so an item held busy
// for another reason keeps its mark.
void TZi_ExpressForm::UnpickSlot(int32_t Slot) {
  if (Slot < 1 || Slot > kSlots || !ThingManage || !ThingManage->CanUseSlot(Slot)) return;
  TWk_EquipImage* mark = ExpressMark(Slot);
  if (!mark || mark->BusyKind != kExpressBusy) return;
  for (int32_t j = 1; j <= kPlaces; ++j)
    if (DeliverySlots[size_t(j)] == Slot) DeliverySlots[size_t(j)] = 0;
  mark->BusyKind = 0;
  Picked[size_t(Slot)] = 0;
}

// The same undo from the delivery side, where the place leads to the slot. It is refused while a
// delivery runs, as the places then describe what is under way.
void TZi_ExpressForm::UnpickDeliveryIcon(int32_t Place) {
  if (ExpressRunning() || Place < 1 || Place > kPlaces) return;
  const uint8_t slot = DeliverySlots[size_t(Place)];
  if (slot == 0) return;
  if (TWk_EquipImage* mark = ExpressMark(slot)) mark->BusyKind = 0;
  Picked[slot] = 0;
  DeliverySlots[size_t(Place)] = 0;
}

// --- Sending and stopping ------------------------------------------------------------------

void TZi_ExpressForm::SendClick() {
  if (!LocalPlayer) return;
  const std::string& name = ReceiverEdit->Text;
  if (name == LocalPlayer->Name) return ShowTimedMessage("Can't send to self", 2000);
  const TFollowNpc* fighter = LocalPlayer->CurrentPet();
  // The courier must not be the partner that is out with the player.
  if (fighter && fighter->CharId == Courier->CharId)
    return ShowTimedMessage("Partner in battle", 1200);
  if (ExpressRunning()) return;
  if (name.empty()) return ShowTimedMessage("Enter target's name", 2000);
  // The request carries an id and not a name, so the receiver has to be among the known world
  // players.
  const TWorldPlayer* receiver = WHumManage ? WHumManage->WorldPlayerByName(name) : nullptr;
  if (!receiver) return ShowTimedMessage("Can't deliver. Player offine or not exist", 2000);
  std::string fields;
  // Appends the lowest byte first: 258 goes out as 2, 1, 0, 0.
  const auto u32 = [&fields](uint32_t v) {
    for (int k = 0; k < 4; ++k)
      fields.push_back(char(uint8_t(v >> (8 * k))));
  };
  u32(Courier->CharId);
  u32(receiver->Id);
  // After the two ids, 8 bytes, each filled place adds its slot and count as one byte each, so two
  // items make a body of 12 bytes. Empty places are skipped and leave no gap.
  for (int32_t j = 1; j <= kPlaces; ++j) {
    const uint8_t slot = DeliverySlots[size_t(j)];
    if (slot == 0) continue;
    fields.push_back(char(slot));
    fields.push_back(char(LocalPlayer->Inventory[slot].Count));
  }
  // The 25/20 builder reads this field from the window, so it must be filled before the send.
  DeliveryBody = fields;
  if (FConnect) FConnect->Send(25, 20, 0);
  WriteLastReceiver(LocalPlayer->CharId, name);
}

// Only asks for the stop. The marks and places stay until StateChanged releases them, so a caller
// can't count on free items right after this.
void TZi_ExpressForm::StopDelivery() {
  if (EquipForm) EquipForm->ExpressStopRequested = 1;
  if (FConnect) FConnect->Send(25, 21, 0);
}

void TZi_ExpressForm::CloseClick() {
  // A running delivery keeps its items and courier and goes on behind the hidden window. Otherwise
  // the picks are given back, and courier id 0 keeps the figure from being drawn.
  if (!ExpressRunning()) {
    ReleaseItems();
    Courier->CharId = 0;
  }
  Hide();
}

// State 1 locks the items and the receiver field, and state 2 undoes both. State 3 frees only the
// items and leaves the field as it is; the "DeliveryEditor" step makes it writable again.
void TZi_ExpressForm::StateChanged(uint8_t State) {
  switch (State) {
    case 1:
      MarkSendingItems();
      ReceiverEdit->ReadOnly = true;
      break;
    case 2:
      ReleaseItems();
      ReceiverEdit->ReadOnly = false;
      break;
    case 3:
      ReleaseItems();
      break;
    default:
      break;
  }
}

void TZi_ExpressForm::MarkSendingItems() {
  for (int32_t j = 1; j <= kPlaces; ++j) {
    const uint8_t slot = DeliverySlots[size_t(j)];
    // The slots are already busy from the pick; this adds the delivery lock. A place whose slot is
    // no longer picked is left alone.
    if (slot != 0 && Picked[slot] != 0) SetExpressMark(slot, kExpressBusy, kDeliveryLock);
  }
}

// The slot number is needed to find the mark and the pick, so the place is zeroed last. Calling it
// again with empty places changes nothing.
void TZi_ExpressForm::ReleaseItems() {
  for (int32_t j = 1; j <= kPlaces; ++j) {
    const uint8_t slot = DeliverySlots[size_t(j)];
    if (slot != 0) {
      SetExpressMark(slot, 0, 0);
      Picked[slot] = 0;
    }
    DeliverySlots[size_t(j)] = 0;
  }
}

// The entries go, and with them the slot's marks: a mark left without an
// entry would hold the item until the next world entry.
void TZi_ExpressForm::DropSlot(uint8_t Slot) {
  if (Slot < 1 || Slot > kSlots) return;
  for (int32_t j = 1; j <= kPlaces; ++j)
    if (DeliverySlots[size_t(j)] == Slot) DeliverySlots[size_t(j)] = 0;
  // Done even if no place held the slot, so a leftover mark goes as well.
  SetExpressMark(Slot, 0, 0);
  Picked[Slot] = 0;
}

// Goes further than ReleaseItems: it clears the picks of all slots, including those without a
// place, and withdraws a pending stop request. It sends nothing.
void TZi_ExpressForm::Reset() {
  Picked.fill(0);
  for (int32_t j = 1; j <= kPlaces; ++j) {
    const uint8_t slot = DeliverySlots[size_t(j)];
    if (slot != 0) SetExpressMark(slot, 0, 0);
    DeliverySlots[size_t(j)] = 0;
  }
  if (EquipForm) EquipForm->ExpressStopRequested = 0;
}

// --- The bag and the delivery icons --------------------------------------------------------

void TZi_ExpressForm::SyncFromInventory() {
  // The bag icons are refreshed first, then the delivery icons from the same inventory.
  TGy_ItemGridForm::SyncFromInventory();
  SyncDeliveryIcons();
}

void TZi_ExpressForm::SyncDeliveryIcons() {
  for (int32_t j = 1; j <= kPlaces; ++j) {
    TComImage& icon = *DeliveryIcons[size_t(j)];
    const uint8_t slot = DeliverySlots[size_t(j)];
    const TThing* thing = slot != 0 && LocalPlayer ? &LocalPlayer->Inventory[slot] : nullptr;
    // The picked item has left its slot, so the pick is dropped here. Otherwise the place would
    // silently take over whatever item lands in that slot next.
    if (thing && thing->ItemId == 0) {
      if (TWk_EquipImage* mark = ExpressMark(slot)) mark->BusyKind = 0;
      Picked[slot] = 0;
      DeliverySlots[size_t(j)] = 0;
      thing = nullptr;
    }
    if (!thing) {
      EmptyDeliveryIcon(icon);
      continue;
    }
    const TWk_EquipImage* from = ExpressMark(slot);
    icon.PictureIndex = from ? from->PictureIndex : -1;
    if (Grid) {
      // The icon covers the item's cells less 2 pixels, as wide and as high as its footprint in
      // the grid.
      const TGY_ItemGrid::TSize cells = Grid->ItemSize(thing->ItemId);
      icon.Width = cells.W * kPitch - 2;
      icon.Height = cells.H * kPitch - 2;
    }
    icon.Count = thing->Count;
    const std::string hint = thing->ItemName();
    // The hint is set only when the text differs, as this runs on each sync.
    if (icon.Hint != hint) icon.SetHint(hint);
    icon.ItemId = thing->ItemId;
    icon.Wear = thing->Wear;
    icon.Attribute1 = thing->Attribute1;
    icon.ForgeLevel = thing->ForgeLevel;
    icon.Value1 = thing->Value1;
    icon.Content = thing->Content;
    icon.InsertedItemId = thing->InsertedItemId;
    icon.TimeValue = thing->TimeValue;
    icon.PlusLevel = thing->PlusLevel;
    icon.Attribute3 = thing->Attribute3;
    icon.LookItemId = thing->LookItemId;
    icon.AmmoItemId = int16_t(thing->AmmoItemId);
  }
}

// --- The name panel ----------------------------------------------------------------------

void TZi_ExpressForm::ToggleNameList() {
  NamePanel->Toggle();
}

void TZi_ExpressForm::HideNamePanel() {
  NamePanel->ShowPanel(false);
}

void TZi_ExpressForm::RebuildNameList() {
  NamePanel->Rebuild();
}

void TZi_ExpressForm::ToggleSource(int32_t Source) {
  NamePanel->ToggleSource(Source);
}

void TZi_ExpressForm::PickName(int32_t Line) {
  // The receiver is fixed once a delivery runs.
  if (ExpressRunning()) return ShowTimedMessage("Can't use for delivery", 1200);
  std::string name;
  // A line that holds no name leaves the field and the open panel as they are.
  if (!NamePanel->NameAt(Line, name)) return;
  ReceiverEdit->SetText(name);
  HideNamePanel();
}

// --- Drawing ------------------------------------------------------------------------------

void TZi_ExpressForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The panel opens on the side that keeps it on the screen.
  NamePanel->PlaceBeside(Left, Width, kExpressScreenEdge);
  TGy_ItemGridForm::PaintTree(Device);
  // Drawn after the window and its children, so the figure lies on top of them.
  DrawCourier();
}

void TZi_ExpressForm::DrawCourier() {
  if (Courier->CharId == 0) return;
  const TPoint at = AbsolutePos();
  // Taken anew at each paint, so the figure follows the window when it moves.
  Courier->ScreenX = at.X + kCourierX;
  Courier->ScreenY = at.Y + kCourierY;
  if (NpcTable && NpcTable->IsNpcSet17252(uint16_t(Courier->CharId))) {
    // Figures of this set have their pictures 2000 higher: body 15 uses picture 2015. If no part
    // set is found, "002" is used. They are drawn standing even during a delivery.
    const int32_t picture = int32_t(Courier->BodyPicture) + 2000;
    std::string_view set = RoleDrawer().SelectRoleShowPart(picture, "002");
    if (set.empty()) set = "002";
    RoleDrawer().DrawRole(set, picture, Courier->FrameSetForAction(kCourierStanding),
                          Courier->FrameCount, Courier->FrameIndex, *Courier, 0, 255, 1, 255, 0, 0,
                          0);
    return;
  }
  // The figure itself shows the state: it walks while a delivery runs and stands otherwise.
  const uint8_t action = ExpressRunning() ? kCourierWalking : kCourierStanding;
  Courier->FrameSet = Courier->FrameSetForAction(action);
  DrawHumanAltFigure(*Courier);
}

// --- Registration -----------------------------------------------------------------------

void RegisterWindowClasses_express(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TZi_ExpressForm",
                      registration::WindowClass<TZi_ExpressForm>("features/trade", {&ExpressForm}));
}

// The window is looked up when the step runs, not when it is registered, so registering before the
// window exists is fine.
void RegisterExpressReset(registration::StepRegistry& WindowReset) {
  WindowReset.Register("ExpressForm", [] {
    if (ExpressForm) ExpressForm->Reset();
  });
}

// Makes the receiver field writable again, which matters after state 1 made it read-only and no
// state 2 followed.
void RegisterExpressReturn(registration::StepRegistry& Return) {
  Return.Register("DeliveryEditor", [] {
    if (ExpressForm) ExpressForm->ReceiverEdit->ReadOnly = false;
  });
}

void RegisterExpressMessages(net::Dispatcher&, net::Composer& Builders) {
  Builders.on(
      25, 20,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // Without the window there are no picked items, and no body is added.
        if (!ExpressForm) return;
        net::Body body(25, 20);
        out.add(body.bytes(ExpressForm->DeliveryBody));
      },
      kExpressOwner);
  Builders.on(
      25, 21,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The stop request has no fields; its two numbers say everything.
        net::Body body(25, 21);
        out.add(body);
      },
      kExpressOwner);
}
