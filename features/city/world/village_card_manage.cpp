/*
 * Plays a city card from the bag onto a city of the strategic map and shows the server's answers.
 * BeginTargeting stores the slot and item and turns targeting on, ApplyToCity checks the picked
 * city and asks the player, and Confirm sends 90/37 and ends the targeting. The request is built
 * from the fields of this object, so they have to stay filled until it is sent. While Targeting is
 * 1, DrawCard turns the card's picture. The replies don't touch that state; they only put up
 * messages.
 */
#include "features/city/world/village_card_manage.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/world_village_manage.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/rect.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"

TRz_VillageCardManage* VillageCardManage = nullptr;

namespace {

constexpr char kCardCr = '\r';

// Empty when the registry is missing or the owner has no city in it; RecvCardUsedOnYou relies on
// this to leave out its first sentence.
std::string CardOwnerCity(int32_t owner) {
  return WorldVillageManage ? WorldVillageManage->CityNameOfOwner(owner) : std::string();
}

std::string CardName(uint8_t kind) {
  return CityItemName(CityCardItem(kind));
}

bool CardUserIsLocal(uint32_t owner) {
  return LocalPlayer && owner == LocalPlayer->Id;
}

std::string CardLossLines(uint16_t gold, uint16_t ore, uint16_t food) {
  return std::string(1, kCardCr) + std::to_string(gold) + "Gold" + kCardCr + std::to_string(ore) +
         "Ore" + kCardCr + std::to_string(food) + "Food";
}

}  // namespace

TRz_VillageCardManage::TRz_VillageCardManage() {
  Reset();
  LastFlip = GetTickCount();
}

uint8_t TRz_VillageCardManage::CardKind() const {
  return CityCardKind(CardItem);
}

// Forgets the card and its target but leaves the slot's mark, the pictures and the flip phase.
// Once CardSlot is 0 the mark can't be found from here, so EndTargeting unmarks first.
void TRz_VillageCardManage::Reset() {
  CardSlot = 0;
  CardItem = 0;
  Targeting = 0;
  TargetOwner = 0;
  TargetName.clear();
  TargetX = 0;
  TargetY = 0;
}

void TRz_VillageCardManage::MarkSlot(uint8_t Slot) {
  if (!ThingManage || !ThingManage->IconState) return;
  if (TSlotState* s = ThingManage->IconState(Slot)) s->BusyKind = kCardBusy;
}

void TRz_VillageCardManage::UnmarkSlot(uint8_t Slot) {
  if (Slot == 0 || !ThingManage || !ThingManage->IconState) return;
  // Another busy kind may have taken the slot since; it is left alone.
  if (TSlotState* s = ThingManage->IconState(Slot); s && s->BusyKind == kCardBusy) s->BusyKind = 0;
}

void TRz_VillageCardManage::EndTargeting() {
  UnmarkSlot(CardSlot);
  Reset();
}

// The tests run in order and the first that fails shows its box; the comma then makes the return
// value false. Without a local player it refuses silently. A true result also means that
// LocalPlayer and StructManage exist, and BeginTargeting uses LocalPlayer on the strength of that.
bool TRz_VillageCardManage::MayPlay() {
  if (!LocalPlayer) return false;
  if (!IsCityMap(LocalPlayer->MapNo)) return CityTimedBox("Use only in City System", 2000), false;
  if (LocalPlayer->BattleRole != 0) return CityTimedBox("Can't use here", 2000), false;
  if (!StructManage || !StructManage->IsOwnCity())
    return CityTimedBox("Use in your own City", 2000), false;
  if (!StructManage->CheckFortLv2(false)) return CityTimedBox("Upgrade Fort to LV2", 2000), false;
  return true;
}

void TRz_VillageCardManage::BeginTargeting(uint8_t Slot) {
  if (!MayPlay()) return;
  // A card chosen earlier gives up its mark before CardSlot is overwritten.
  UnmarkSlot(CardSlot);
  if (Slot < 1 || Slot > 50 || !ItemTable) return;
  const uint16_t item = LocalPlayer->Inventory[Slot].ItemId;
  // Index 0 of the item table stands for an unknown item.
  if (item == 0 || ItemTable->IndexOf(item) == 0) return;
  CardSlot = Slot;
  MarkSlot(Slot);
  CardItem = item;
  // CardKind derives the kind from CardItem, so the item is stored first.
  const uint8_t kind = CardKind();
  if (kind < 1 || kind > 3) return;
  LoadPictures();
  Targeting = 1;
  if (VillageStrategicMap) VillageStrategicMap->Show();
  if (EquipForm) EquipForm->Hide();
  CityTimedBox("Select target", 2000);
}

// Checks the card against the picked city, then asks the player. Kinds 1 and 3 are refused on the
// player's own city, kind 1 also on a city with an alarm, and kind 2 needs an alarm. A refusal
// leaves Targeting at 1, so another city can be picked straight away.
void TRz_VillageCardManage::ApplyToCity(const TMapVillage& Icon) {
  if (!ItemTable || CardItem == 0 || ItemTable->IndexOf(CardItem) == 0) {
    Reset();
    return;
  }
  const std::string name = CityItemName(CardItem);
  const uint8_t kind = CardKind();
  // A base is looked up as the city whose id is the base's index.
  const int32_t city = Icon.CityIndex;
  const int32_t owner = WorldVillageManage ? WorldVillageManage->OwnerOf(city) : 0;
  if (kind == 1 || kind == 3) {
    if (owner != 0 && CardUserIsLocal(uint32_t(owner)))
      return CityTimedBox(name + "Can't use", 1000);
    if (kind == 1 && Icon.Alarm != 0)
      return CityTimedBox("Can't use, City is in battle" + name, 1000);
  }
  if (kind == 2 && Icon.Alarm == 0) return CityTimedBox("Not battle in City", 1000);
  // The target is kept in the object because Confirm runs later, from the message box, and the
  // request reads it from here.
  TargetOwner = owner;
  TargetName = CardOwnerCity(owner);
  if (WorldVillageManage && TWorldVillageManage::ValidCityId(city)) {
    TargetX = WorldVillageManage->Villages[size_t(city)].X;
    TargetY = WorldVillageManage->Villages[size_t(city)].Y;
  }
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "will be" + TargetName + " uses " + name + ", you sure?", true, [this] { Confirm(); },
      [this] { ForgetTarget(); }, false);
}

// Gives the nine bytes after the header: slot 1, x 2, y 2, owner 4. The two leading bytes are cut
// off because the registered builder writes 90 and 37 itself.
std::string TRz_VillageCardManage::Payload() const {
  return net::Body(90, 37)
      .u8(CardSlot)
      .u16(TargetX)
      .u16(TargetY)
      .u32(uint32_t(TargetOwner))
      .take()
      .substr(2);
}

void TRz_VillageCardManage::Confirm() {
  // Sent before EndTargeting, which zeroes the slot and target the request is built from.
  if (FConnect) FConnect->Send(90, 37, 0);
  Targeting = 0;
  EndTargeting();
}

// Runs when the player declines: only the target goes, while the card and Targeting stay for
// another pick.
void TRz_VillageCardManage::ForgetTarget() {
  TargetOwner = 0;
  TargetName.clear();
  TargetX = 0;
  TargetY = 0;
}

void TRz_VillageCardManage::LoadPictures() {
  if (!PicDB) return;
  Pictures[0] = PicDB->IndexOfName("SmallCardBack");
  for (int32_t k = 1; k <= 3; ++k)
    Pictures[size_t(k)] = PicDB->IndexOfName("SmallCityCard_" + std::to_string(k));
  if (Pictures[0] >= 0) {
    // The size of the back serves for the faces too; DrawCard uses it for both.
    CardHeight = PicDB->PicHeight(Pictures[0]);
    CardWidth = PicDB->PicWidth(Pictures[0]);
  }
}

// Draws one of six phases, each at least 200 ms long: 1 shows the whole face, 2 a part of it, 3 a
// part of the back, 4 the whole back, 5 the back in part and 6 the face in part, then 1 again.
// Phase 0 is the state before the first step and draws like 2.
void TRz_VillageCardManage::DrawCard(int32_t MapLeft, int32_t MapTop) {
  const uint8_t kind = CardKind();
  if (Targeting != 1 || kind < 1 || kind > 3) return;
  const int32_t face = Pictures[kind];
  if (face < 0) return;
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps round. A long pause still moves
  // the card by one phase only.
  if (now - LastFlip >= kFlipMs) {
    Phase = Phase >= 6 ? 1 : uint8_t(Phase + 1);
    LastFlip = now;
  }
  if (!PicDB) return;
  const int32_t x = MapLeft + 33, y = MapTop + 65;
  const int32_t w = CardWidth, h = CardHeight;
  // Where the partial picture starts: a width of 62 gives 62 * 15 / 31 = 30, so it is drawn from x
  // + 30.
  const int32_t s = w * 15 / 31;
  const bool back = Phase >= 3 && Phase <= 5;
  const int32_t picture = back ? Pictures[0] : face;
  if (picture < 0) return;
  if (Phase == 1 || Phase == 4)
    PicDB->DrawAlpha(picture, x, y, 210);
  else
    PicDB->DrawAlphaRect(picture, x + s, y, 150, Rect(s, 0, w - s, h));
}

// Reads just the sub-kind; the chosen handler gets the same payload and opens a reader of its own.
void TRz_VillageCardManage::RecvCardReply(std::string_view Payload) {
  switch (net::Reader(Payload).minor()) {
    case 56:
      return RecvCardResult(Payload);
    case 57:
      return RecvCardUsedOnYou(Payload);
    case 58:
      return RecvCardRefused(Payload);
    default:
      return;
  }
}

void TRz_VillageCardManage::RecvCardResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  const uint32_t user = r.u32();
  const std::string card = CardName(kind);
  const std::string city = CardOwnerCity(int32_t(user));
  if (!card.empty())
    CityTimedBox(
        (CardUserIsLocal(user) ? std::string() : "got" + city) + " uses " + card + "Success!",
        2000);
  // The three amounts are read for kind 3 alone, and nothing more is shown when all of them are 0.
  if (kind != 3) return;
  const uint16_t gold = r.u16(), ore = r.u16(), food = r.u16();
  if (gold == 0 && ore == 0 && food == 0) return;
  CityTimedBox("Now " + city + "Resources stolen:" + CardLossLines(gold, ore, food), 2500);
}

// The first byte picks the layout: mode 1 carries the user, then the kind, and for kind 3 the
// losses; mode 2 carries the user and the target. Other modes are ignored.
void TRz_VillageCardManage::RecvCardUsedOnYou(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t mode = r.u8();
  if (mode == 1) {
    const uint32_t user = r.u32();
    const uint8_t kind = r.u8();
    std::string text = CardOwnerCity(int32_t(user));
    if (!text.empty()) text += "Used on you #R " + CardName(kind) + "/#R ";
    if (kind == 3) {
      const uint16_t gold = r.u16(), ore = r.u16(), food = r.u16();
      text += std::string(1, kCardCr) + "Total loss: " + CardLossLines(gold, ore, food);
    }
    if (!text.empty()) CityTimedBox(text, 3500);
  } else if (mode == 2) {
    const uint32_t user = r.u32();
    const uint32_t target = r.u32();
    // Mode 2 reads no kind from the message; the card named is that of kind 2.
    const std::string text = CardOwnerCity(int32_t(user)) + "got" +
                             (CardUserIsLocal(target) ? "You" : CardOwnerCity(int32_t(target))) +
                             "Used" + CardName(2);
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, 0);
    CityTimedBox(text, 2000);
  }
}

void TRz_VillageCardManage::RecvCardRefused(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t reason = r.u8();
  // The kind follows the reason and is read for all of them, though reason 4 doesn't name the
  // card.
  const std::string card = CardName(r.u8());
  switch (reason) {
    case 1:
      return CityTimedBox(card + "Can't use during protection", 2000);
    case 2:
      return CityTimedBox(card + "Can't use in City below LV2", 2000);
    case 3:
      return CityTimedBox(card + "Can't use on City in battle", 2000);
    case 4:
      return CityTimedBox("Not battle in City", 2000);
    default:
      return;
  }
}

void RegisterVillageCardRequests(net::Composer& Builders) {
  Builders.on(
      90, 37,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(net::Body(90, 37)
                    .bytes(VillageCardManage ? VillageCardManage->Payload() : std::string())
                    .take());
      },
      "features/city");
}

void RegisterStartup_villageCardManage(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TRz_VillageCardManage", [] {
    // A second create keeps the existing manager and the targeting it may hold.
    if (!VillageCardManage) VillageCardManage = new TRz_VillageCardManage();
  });
  registration::RegisterDeleteOnFree(Tables, "TRz_VillageCardManage", VillageCardManage);
}
