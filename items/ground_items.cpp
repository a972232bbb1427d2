// Items and money on the map: the server's lists and single arrivals, the
// pick-up request, the flights in and out, and the drawing.
#include "items/ground_items.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "actors/actor_context.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/map_npc.h"
#include "actors/two_entry_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "items/inventory_messages.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "text/chinese.h"

TGdThingManage* GdThingManage = nullptr;

TGroundItemLinks& GroundItemLinks() {
  // Built on the first call, so code that fills in the links during start-up does not depend on
  // the order in which globals are initialised.
  static TGroundItemLinks links;
  return links;
}

namespace {

// Kind 1, index 2, value 4, x 2, y 2 and ground value 4 bytes make 15; RevGroundList must read
// exactly these fields per record.
constexpr size_t kRecordSize = 15;
constexpr double kFlightSpeed = 0.24;  // pixels per millisecond
constexpr int32_t kFlightFrameMs = 100;
constexpr int32_t kTooFarMs = 1'500;
constexpr int32_t kNoRoomMs = 1'200;
constexpr uint8_t kBlinkLevel = 255;
// Items on slanted-view maps whose top is above this line are not drawn.
constexpr int32_t kSlantedTopLimit = 100;

// The pouch picture of the bribe effect by the item it reveals.
uint8_t PouchKindOf(int32_t id) {
  switch (id) {
    case 34'082:
    case 34'260:
    case 34'303:
      return 2;
    case 34'304:
      return 3;
    case 34'611:
      return 4;
    default:
      return 1;
  }
}

bool NeverBlinks(int32_t id) {
  return id == 10'037 || id == 18'776 || id == 19'738 || id == 20'741 || id == 21'737 ||
         id == 22'737;
}

bool SlantedView() {
  return LocalPlayer && IsInTwoEntryTable(LocalPlayer->SceneNumber, false, false);
}

// The scale of a picture whose top is at y on a slanted-view map.
uint16_t SlantedPercent(int32_t top) {
  // Equals (top + 299) * 100 / 841: a top of 542 gives 100 percent, a top of 100 gives 47. The
  // clamp keeps a far negative top from wrapping in the unsigned result.
  const double p = (double(top) + 299.0) / 29.0 * 100.0 / 29.0;
  return uint16_t(std::clamp<long>(std::lround(p), 1, 1000));
}

void SendPickUp() {
  if (FConnect) FConnect->Send(23, 2, 0);
}

void SendDropArrived() {
  if (FConnect) FConnect->Send(23, 1, 0);
}

int32_t PlayerHeight() {
  return LocalPlayer ? figure::FrameHeight(*LocalPlayer) : 0;
}

}  // namespace

std::string MoneyPictureName(int32_t amount) {
  if (amount >= 1 && amount <= 99) return "GdMoney1";
  if (amount >= 100 && amount <= 999) return "GdMoney2";
  if (amount >= 1'000 && amount <= 9'999) return "GdMoney3";
  if (amount >= 10'000 && amount <= 99'999) return "GdMoney4";
  // Takes 100'000 and above, but also zero and negative amounts, which none of the ranges match.
  return "GdMoney5";
}

// --- TGdThing ---------------------------------------------------------------------

TGdThing::TGdThing() {
  ClassTag = "TGdThing";
  ObjectRole = TObjectRole::GroundItem;
}

TGdThing::~TGdThing() {
  // The input device keeps a bare pointer to the focused object, which would dangle once this one
  // is gone.
  if (InputDevice && InputDevice->FFocusedObject == this) InputDevice->FFocusedObject = nullptr;
}

void TGdThing::PlaceItem(int32_t id, int32_t mapX, int32_t mapY, uint32_t value) {
  uint16_t pictureNumber = 0;
  uint8_t wide = 0, high = 0;
  // An id outside 16 bits or without a footprint returns before any member is written, so the
  // object keeps the state it had.
  if (id < 0 || id > 0xFFFF || !ItemIconFootprint(uint16_t(id), pictureNumber, wide, high)) return;
  const TViewFrame view = CurrentViewFrame();
  MapX = mapX;
  MapY = mapY;
  GroundValue = value;
  // Screen position is map position less the view's origin: map x 1200 with the view at 900 gives
  // 300. UpdateAll repeats this as the view moves.
  ScreenX = mapX - view.ViewX;
  ScreenY = mapY - view.ViewY;
  Kind = kItem;
  ItemId = id;
  const std::string name = std::to_string(pictureNumber);
  const int32_t picture = PicDB ? PicDB->IndexOfName(name) : -1;
  TRect icon;
  // An item of several cells takes its size and source corner from its icon rectangle; a single
  // cell, a missing picture or a missing rectangle falls back to 32 x 32.
  if ((wide > 1 || high > 1) && picture >= 0 && ItemIconRect(uint16_t(id), icon, picture)) {
    Setup(name, ScreenX, ScreenY, icon.Width(), icon.Height(), true, icon.Left, icon.Top);
  } else {
    Setup(name, ScreenX, ScreenY, 32, 32, false, 0, 0);
  }
  // Half sizes are kept in bytes, hence the clamp. PaintTree subtracts them to get from the item's
  // point to its top left corner.
  HalfWidth = uint8_t(std::clamp(Width / 2, 0, 255));
  HalfHeight = uint8_t(std::clamp(Height / 2, 0, 255));
  // Paint takes -1 as no sparkle.
  if (!Blinks()) BlinkPicture = -1;
}

void TGdThing::PlaceMoney(int32_t amount, int32_t mapX, int32_t mapY, uint32_t value) {
  const TViewFrame view = CurrentViewFrame();
  MapX = mapX;
  MapY = mapY;
  GroundValue = value;
  ScreenX = mapX - view.ViewX;
  ScreenY = mapY - view.ViewY;
  Kind = kMoney;
  // Money keeps its sum in Amount and leaves ItemId alone, so readers must look at Kind first, as
  // LabelText and PickUp do.
  Amount = amount;
  Setup(MoneyPictureName(amount), ScreenX, ScreenY, 32, 32, false, 0, 0);
  HalfWidth = 16;
  HalfHeight = 16;
}

bool TGdThing::Blinks() const {
  if (Kind == kMoney) return true;
  if (Kind != kItem || NeverBlinks(ItemId) || !ItemTable) return false;
  const uint16_t n = ItemTable->IndexOf(uint16_t(ItemId));
  // Index 0 means the table does not know the item, so its record must not be read.
  if (n == 0) return false;
  const uint8_t kind = ItemTable->Record(n).U8(tables::item_field::Kind);
  return kind >= 1 && kind <= 14;
}

void TGdThing::PaintTree(TFq_HInputDevice& Device) {
  if (!Shown) return;
  if (SlantedView()) {
    // The same centre is passed twice, once as the answer to use when the link gives none and once
    // as the point to convert. The result is written back to ScreenX and ScreenY, so UpdateAll has
    // to restore them from the map position before the next paint, or the conversion would be
    // applied on top of itself.
    const TPoint centre =
        links::Ask(MapNpcLinks().SlantedViewPoint, TPoint{ScreenX + SrcW / 2, ScreenY + SrcH / 2},
                   TPoint{ScreenX + SrcW / 2, ScreenY + SrcH / 2});
    ScreenX = centre.X - SrcW / 2;
    ScreenY = centre.Y - SrcH / 2;
  }
  Left = ScreenX - HalfWidth;
  Top = ScreenY - HalfHeight;
  TFq_itemObject::PaintTree(Device);
}

void TGdThing::Paint() {
  if (!Shown) return;
  try {
    const bool slanted = SlantedView();
    if (slanted && Top < kSlantedTopLimit) return;
    const uint16_t percent = slanted ? SlantedPercent(Top) : 100;
    if (ResolvePicture()) {
      const TRect src = Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH);
      // Full size uses the plain draw even on a slanted map. In both branches the hover glow is a
      // second, additive pass over the same rectangle, so its position and scale must match the
      // first.
      if (percent == 100) {
        PicDB->DrawRectToBuffer(PictureIndex, Left, Top, src, nullptr);
        if (Hovered) PicDB->DrawAddRectFast(PictureIndex, Left, Top, src, kHoverLevel);
      } else {
        PicDB->DrawScaledToBuffer(PictureIndex, Left, Top, src, percent);
        if (Hovered) PicDB->DrawAddScaled(PictureIndex, Left, Top, src, kHoverLevel, percent);
      }
    }
    // The sparkle is light added over the ground, whatever lies under it.
    if (PicDB && BlinkPicture != -1 && BlinkPhase <= kBlinkLastFrame) {
      // The sparkle's frames lie below one another in a single picture, so frame n starts n cells
      // down.
      const int32_t y = kBlinkCell * BlinkPhase;
      PicDB->DrawAddRectFast(BlinkPicture, Left, Top, Rect(0, y, kBlinkCell, y + kBlinkCell),
                             kBlinkLevel);
    }
    // The phase moves one step per painted frame, not by time, and wraps at kBlinkPeriod. Phases
    // after kBlinkLastFrame draw nothing, which makes the pause between two sparkles. An item that
    // is hidden or above the slanted limit does not advance.
    BlinkPhase = BlinkPhase + 1 >= kBlinkPeriod ? 0 : uint8_t(BlinkPhase + 1);
  } catch (const std::exception&) {
    // A picture that fails to draw skips this item for the frame.
  }
}

void TGdThing::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonDown(Shift, X, Y);
  // The item's point jumps to the mouse; the next UpdateAll sets it back from the map position.
  ScreenX = X;
  ScreenY = Y;
  Grabbed = true;
}

void TGdThing::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_itemObject::LeftButtonUp(Shift, X, Y);
  Grabbed = false;
  PickUp();
}

void TGdThing::PickUp() {
  if (!LocalPlayer || !GdThingManage) return;
  // Game master accounts send no pick-up request, and no message tells them so.
  if (IsGameMasterKind(AccountKind(int32_t(LocalPlayer->CharId)))) return;
  // Each axis is tested by itself, so the reach is a square, and a distance of exactly kReach
  // still counts as near. The 64-bit difference cannot overflow.
  if (std::abs(int64_t(MapX) - LocalPlayer->PosX) > kReach ||
      std::abs(int64_t(MapY) - LocalPlayer->PosY) > kReach) {
    ShowTimedMessage("Too far away", kTooFarMs);
    return;
  }
  // Money takes no bag space and skips the room test. For items the slot found only answers
  // whether there is room; it is not sent. A stackable item tries a slot already holding it, then
  // a free place. Without a ThingManage the slot stays 0 and the request is refused.
  if (Kind != kMoney) {
    uint8_t slot = 0;
    const uint16_t id = uint16_t(ItemId);
    if (ThingManage) {
      if (ItemTable && ItemTable->IsStackable(id)) slot = ThingManage->FindItemSlot(id, true, 0);
      if (slot == 0) slot = ThingManage->FindFreeGridSlot(id);
    }
    if (slot == 0) {
      ShowTimedMessage("Not enough space", kNoRoomMs);
      return;
    }
  }
  // The 23/2 builder reads PickIndex when it composes the body, so it is set before the send. The
  // item stays on the ground until the server's own 23/2 removes it.
  GdThingManage->PickIndex = uint8_t(GroundIndex);
  SendPickUp();
}

std::string TGdThing::LabelText() const {
  if (Kind == kMoney) return std::to_string(Amount) + " gold";
  return ItemTable ? ItemTable->GetName(uint16_t(ItemId)) : std::string();
}

void TGdThing::DrawLabel(int32_t mouseX, int32_t mouseY) {
  if (links::Ask(GroundItemLinks().StarSkyShowing, false)) return;
  const std::string text = LabelText();
  // The width allows 8 pixels for each byte of the text: "120 gold" has 8 bytes and gets 64.
  Tju_Chinese::DrawText(mouseX + 15, mouseY, 0, 0xFFFFFF, 0, 8 * int32_t(text.size()), 16, text);
}

// --- TGdThingManage ----------------------------------------------------------------

TGdThingManage::TGdThingManage() {
  // Entry 0 is filled with a placeholder and stays out of use: ground indexes start at 1, and 0
  // serves as "none" in FirstFreeIndex.
  GroundItems[0] = std::make_unique<TGdThing>();
}

TGdThingManage::~TGdThingManage() = default;

TGdThing* TGdThingManage::At(int32_t index) const {
  // Answers null both for an index out of range and for an empty entry, so indexes from messages
  // can be passed in unchecked.
  if (index < 1 || index > kEntries) return nullptr;
  return GroundItems[size_t(index)].get();
}

void TGdThingManage::ClearAll() {
  // Starts at 1 to keep the placeholder. Lights still in flight are not touched; they refer to
  // items by index, not by pointer.
  for (int32_t i = 1; i <= kEntries; ++i)
    GroundItems[size_t(i)].reset();
  Count = 0;
}

void TGdThingManage::UpdateAll() {
  const TViewFrame view = CurrentViewFrame();
  for (int32_t i = 1; i <= kEntries; ++i) {
    TGdThing* item = GroundItems[size_t(i)].get();
    if (!item) continue;
    item->ScreenX = item->MapX - view.ViewX;
    item->ScreenY = item->MapY - view.ViewY;
  }
}

void TGdThingManage::UpdateLights() {
  // During a battle the lights are neither moved nor drawn, so an item waiting for its light stays
  // hidden until the battle is over.
  if (LocalPlayer && LocalPlayer->InBattle()) return;
  // Walking from the back lets a finished light be erased without shifting the ones still to be
  // visited. A Number of 0 after Update marks the end of the flight.
  for (size_t i = FlyingLights.size(); i-- > 0;) {
    TLight& light = *FlyingLights[i];
    light.Update();
    light.Draw(true);
    if (light.Number == 0) FlyingLights.erase(FlyingLights.begin() + ptrdiff_t(i));
  }
  for (size_t i = LandingLights.size(); i-- > 0;) {
    TLight& light = *LandingLights[i].Light;
    light.Update();
    light.Draw(true);
    if (light.Number != 0) continue;
    // The item appears as its light ends. This must come before the erase, which destroys the
    // element holding the index.
    ShowItem(LandingLights[i].GroundIndex);
    LandingLights.erase(LandingLights.begin() + ptrdiff_t(i));
  }
}

void TGdThingManage::ShowItem(int32_t index) {
  // An item removed while its light was in the air leaves an empty entry, and the landing then
  // does nothing.
  if (TGdThing* item = At(index)) item->Shown = true;
}

void TGdThingManage::DrawHoverLabel() {
  if (!InputDevice) return;
  for (int32_t i = 1; i <= kEntries; ++i) {
    TGdThing* item = GroundItems[size_t(i)].get();
    if (item && InputDevice->FStopObject == item) {
      item->DrawLabel(InputDevice->MouseX, InputDevice->MouseY);
      return;
    }
  }
}

int32_t TGdThingManage::FirstFreeIndex() const {
  for (int32_t i = 1; i <= kEntries; ++i)
    if (!GroundItems[size_t(i)]) return i;
  return 0;
}

bool TGdThingManage::DepthEntry(int32_t index, int32_t& key) const {
  const TGdThing* item = At(index);
  // Hidden items and objects never placed, whose Kind is 0, are left out, and the caller's key is
  // not written for them.
  if (!item || !item->Shown || item->Kind == 0) return false;
  key = item->ScreenY;
  return true;
}

void TGdThingManage::DrawItem(int32_t index) {
  TGdThing* item = At(index);
  if (item && InputDevice) item->PaintTree(*InputDevice);
}

std::unique_ptr<TLight> TGdThingManage::StartFlight(const TGdThing& item, int32_t fromX,
                                                    int32_t fromY, int32_t toX, int32_t toY) {
  auto light = std::make_unique<TLight>();
  const std::string name =
      item.Kind == TGdThing::kMoney ? MoneyPictureName(item.Amount) : item.PictureName;
  // When the picture name is unknown or there is no picture store, the light flies with picture
  // "1000" instead.
  light->Start(PicDB && PicDB->IndexOfName(name) >= 0 ? name : "1000", kFlightFrameMs, 1, 1, 1, 4,
               fromX, fromY, 255, true, 0, toX, toY, kFlightSpeed);
  return light;
}

void TGdThingManage::FlyFromPlayer(const TGdThing& item) {
  if (!LocalPlayer) return;
  // Kept in LandingLights with the ground index, as the item must be revealed at the end. The
  // start is half the figure's height above the player's point: a height of 80 starts the light 40
  // pixels up.
  LandingLights.push_back(
      {StartFlight(item, LocalPlayer->ScreenX, LocalPlayer->ScreenY - PlayerHeight() / 2,
                   item.ScreenX, item.ScreenY),
       item.GroundIndex});
}

void TGdThingManage::FlyFromNpc(const TGdThing& item) {
  int32_t x = 0, y = 0;
  if (!links::Ask(GroundItemLinks().TalkNpcPoint, false, x, y)) {
    // Nobody to fly from: the item lies there at once.
    ShowItem(item.GroundIndex);
    return;
  }
  LandingLights.push_back({StartFlight(item, x, y, item.ScreenX, item.ScreenY), item.GroundIndex});
}

void TGdThingManage::FlyPickup(const TGdThing& item) {
  if (!LocalPlayer) return;
  // Goes to FlyingLights, which carries no index: the item is already on its way out and nothing
  // is revealed at the end.
  FlyingLights.push_back(StartFlight(item, item.ScreenX, item.ScreenY, LocalPlayer->ScreenX,
                                     LocalPlayer->ScreenY - PlayerHeight() / 5));
}

void TGdThingManage::StartPouch(TGdThing& item, int32_t id, int32_t x, int32_t y) {
  item.Shown = false;
  bool started = false;
  // An exception from the link counts as a pouch that did not start, so the item is shown and the
  // rest of the list is still read.
  try {
    started =
        links::Ask(GroundItemLinks().StartPouch, false, item.GroundIndex, x, y, PouchKindOf(id));
  } catch (const std::exception&) {
    started = false;
  }
  // Without a pouch to reveal it the item would never show.
  if (!started) item.Shown = true;
}

// A record's ground index names the entry: outside 1..255 the list ends
// there (what came before stays), and an object already in the entry is
// replaced.
void TGdThingManage::RevGroundList(std::string_view payload) {
  Count = 0;
  // The first payload byte is not part of the records: 46 bytes hold 3 of them, and a partial
  // record at the end is ignored. The test for empty keeps size() - 1 from wrapping round to a
  // huge number.
  const size_t records = payload.empty() ? 0 : (payload.size() - 1) / kRecordSize;
  net::Reader r(payload);
  for (size_t n = 0; n < records; ++n) {
    const uint8_t kind = r.u8();
    const uint16_t index = r.u16();
    const int32_t value = r.i32();
    const uint16_t x = r.u16();
    const uint16_t y = r.u16();
    const uint32_t groundValue = r.u32();
    if (index < 1 || index > kEntries) throw net::RangeError("ground index outside 1..255");
    ++Count;
    auto& entry = GroundItems[index];
    entry = std::make_unique<TGdThing>();
    entry->GroundIndex = index;
    switch (kind) {
      case 1:
      case 3:
        entry->PlaceItem(value, x, y, groundValue);
        break;
      case 2:
        entry->PlaceMoney(value, x, y, groundValue);
        break;
      case 4:
        entry->PlaceItem(value, x, y, groundValue);
        StartPouch(*entry, value, x, y);
        break;
      // A record of another kind still takes its entry and is counted, but it is not placed.
      default:
        break;
    }
  }
}

void TGdThingManage::RevGroundItem(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  const uint32_t value = r.u32();
  if (value > 0xFFFF) throw net::RangeError("ground item value above 65535");
  // The kind byte is optional. The leading byte and the four fields make 1 + 2 + 2 + 2 + 4 = 11,
  // so only a longer payload has one; otherwise 0 places the item without a flight.
  const uint8_t kind = payload.size() > 11 ? r.u8() : 0;
  AddOne(id, x, y, value, kind);
}

void TGdThingManage::AddOne(int32_t id, int32_t x, int32_t y, uint32_t value, uint8_t kind) {
  const int32_t index = FirstFreeIndex();
  // With all entries taken the arrival is dropped before anything is counted, and no 23/1 is sent
  // for it.
  if (index == 0) return;
  ++Count;
  auto& entry = GroundItems[size_t(index)];
  entry = std::make_unique<TGdThing>();
  entry->GroundIndex = index;
  entry->PlaceItem(id, x, y, value);
  // These kinds are numbered differently from those of the list: the pouch is 3 here and 4 in
  // RevGroundList.
  switch (kind) {
    case 1:
      entry->Shown = false;
      FlyFromPlayer(*entry);
      // The player's own drop lands: the oldest queued drop of this item
      // loses a piece; anything else is reported as it is.
      if (LocalPlayer && LocalPlayer->DropQueue[1].Count != 0 &&
          LocalPlayer->DropQueue[1].ItemId == id) {
        LocalPlayer->PopDropQueue();
      } else {
        SendDropArrived();
      }
      break;
    case 2:
      entry->Shown = false;
      FlyFromNpc(*entry);
      break;
    case 3:
      StartPouch(*entry, id, x, y);
      break;
    default:
      break;
  }
}

void TGdThingManage::RevGroundMoney(std::string_view payload) {
  net::Reader r(payload);
  const int32_t amount = r.i32();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  // The leading byte, amount, x and y make 1 + 4 + 2 + 2 = 9. A payload of just that size lays the
  // money down at once; a longer one lets it fly from the player.
  AddMoney(amount, x, y, payload.size() != 9);
}

void TGdThingManage::AddMoney(int32_t amount, int32_t x, int32_t y, bool flight) {
  const int32_t index = FirstFreeIndex();
  if (index == 0) return;
  ++Count;
  auto& entry = GroundItems[size_t(index)];
  entry = std::make_unique<TGdThing>();
  entry->GroundIndex = index;
  entry->PlaceMoney(amount, x, y, 0);
  if (flight) {
    entry->Shown = false;
    FlyFromPlayer(*entry);
  }
}

void TGdThingManage::RevGroundRemove(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t index = r.u16();
  // A payload of 3 bytes, the leading one and the index, removes the item silently; any longer one
  // adds the flight to the player.
  Remove(index, payload.size() != 3);
}

void TGdThingManage::Remove(int32_t index, bool flight) {
  TGdThing* item = At(index);
  if (!item) return;
  // The flight reads the item's position and picture, so it has to start before the entry is reset
  // below.
  if (flight && (item->Kind == TGdThing::kItem || item->Kind == TGdThing::kMoney)) FlyPickup(*item);
  // Drops the input device's pointer to the item under the mouse before the object is destroyed.
  if (InputDevice && InputDevice->FStopObject == item) InputDevice->FStopObject = nullptr;
  GroundItems[size_t(index)].reset();
  if (Count > 0) --Count;
}

// --- Registration --------------------------------------------------------------------

void RegisterGroundItemMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // Turns a member function into a message handler. The manager is looked up when the message
  // arrives, not at registration, so handlers can be registered before it exists and messages
  // without one are ignored.
  const auto route = [](void (TGdThingManage::*handler)(std::string_view)) {
    return [handler](std::string_view payload) {
      if (GdThingManage) (GdThingManage->*handler)(payload);
    };
  };
  handlers.on(23, 2, route(&TGdThingManage::RevGroundRemove), kItemsOwner);
  handlers.on(23, 3, route(&TGdThingManage::RevGroundItem), kItemsOwner);
  handlers.on(23, 4, route(&TGdThingManage::RevGroundList), kItemsOwner);
  handlers.on(23, 18, route(&TGdThingManage::RevGroundMoney), kItemsOwner);
  builders.on(
      23, 1, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(23, 1).take()); },
      kItemsOwner);
  builders.on(
      23, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!GdThingManage) return;
        net::Body body(23, 2);
        // The index is held as a byte but travels as 16 bits.
        out.add(body.u16(GdThingManage->PickIndex));
      },
      kItemsOwner);
}

void RegisterStartup_groundItems(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TGdThingManage", [] {
    if (!GdThingManage) GdThingManage = new TGdThingManage();
  });
  registration::RegisterDeleteOnFree(tables, "TGdThingManage", GdThingManage);
}

void RegisterGroundItemReturn(registration::StepRegistry& Return) {
  Return.Register("GroundItems", [] {
    // Empties the ground but keeps the manager, so the registered handlers go on working.
    if (GdThingManage) GdThingManage->ClearAll();
  });
}
