// The small house messages that place no furniture: a floor's area (65/12),
// visits allowed or forbidden (65/7), the house music (62/59), rented
// furniture (62/56), wear and house effects (62/53); and the recycling
// question's answer (62/5, 62/12).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/housing/music_center.h"
#include "features/housing/utensil_manage.h"
#include "features/housing/utensil_object_click.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "items/equip_form.h"
#include "items/garage_form.h"
#include "items/item_grid.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "player/layouts.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/house_pass.h"

namespace {
namespace house_notices {

constexpr uint16_t kRecycledOutput = 11031;
constexpr int32_t kMusicGapMs = 1000;
// 30 days in minutes: 30 * 1440 = 43200.
constexpr int32_t kLeaseMinutes = 43'200;

bool InHouse() {
  return LocalPlayer && IsHouseMap(LocalPlayer->MapNo) && IsKind0156(LocalPlayer->FloorKind);
}

std::string NameOf(uint16_t item) {
  return ItemTable ? ItemTable->GetName(item) : std::string();
}

void ChatLine(const std::string& text, uint32_t sender = 0) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, 0, 255, 0);
}

// The stored entry of the play-list file; 1 when the file is missing or
// holds none.
int32_t StoredMusicEntry(uint32_t id) {
  std::vector<uint8_t> bytes;
  // The file is named by player id: id 123 reads 123MC.Txt in the User folder.
  if (!platform::ReadWholeFile("User\\" + std::to_string(id) + "MC.Txt", bytes, 4096)) return 1;
  return ReadHouseMusicEntry(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace house_notices
}  // namespace

void TUtensilManage::RecvFloorRect(std::string_view Payload) {
  net::Reader r(Payload);
  // Read only to step past the minor number; the fields follow it.
  r.minor();
  const uint8_t kind = r.u8();
  const uint8_t floor = r.u8();
  if (!house_notices::InHouse()) return;
  TGY_FurnitureMng* layout = LocalPlayer->HomeLayout.get();
  // The area is kept for floors 0 to 7, also when the player is on another floor; the ground
  // picture further down changes only for the floor underfoot.
  if (layout && floor < 8) layout->SetFloorRect(floor, FloorAreaRect(kind));
  // The floor the player stands on changes its ground picture at once; a
  // picture the packs lack leaves the scene's ground as it was.
  static constexpr uint16_t kGrounds[8] = {0, 10005, 10004, 10000, 10191, 10193, 10196, 10003};
  if (floor != LocalPlayer->FloorKind || kind < 1 || kind > 7) return;
  // GroundPicture changes only when the ground could be chosen, so it keeps its old number
  // otherwise. Kind 3 asks for picture 10000.
  if (ChooseHouseGround(std::to_string(kGrounds[kind]))) GroundPicture = kGrounds[kind];
}

void TUtensilManage::RecvHouseAccess(std::string_view Payload) {
  net::Reader r(Payload);
  r.minor();
  const uint8_t state = r.u8();
  const uint8_t show = r.u8();
  if (!LocalPlayer) return;
  LocalPlayer->HouseAccess = state;
  // The state is stored whatever show says; a state other than 0 or 1 gets no text.
  if (show != 1) return;
  if (state == 0) ShowTimedMessage("House is #Ropen to visit/#R!", 1500);
  if (state == 1) ShowTimedMessage("House is #Rforbidden to enter/#R!", 1500);
}

void TUtensilManage::RecvMusic(net::Reader& r) {
  namespace h = house_notices;
  const uint8_t sub = r.u8();
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  TMusicCenter& centre = MusicCenter();
  if (sub == 2) {
    // Must be set before the send: the 62/61 builder registered below reads the entry from the
    // player.
    p.HouseMusicEntry = h::StoredMusicEntry(p.Id);
    if (FConnect) FConnect->Send(62, 61, 0);
    return;
  }
  if (sub != 1 || !h::InHouse()) return;
  // Stored before the gap test, so a message dropped there still changes the entry.
  p.HouseMusicEntry = int32_t(r.u32());
  std::string name(r.rest());
  if (name.empty()) name = "BGM0011";
  const double now = GetTickCount();
  // Drops a message that comes within a second of the last one accepted. After one at 5000, 5600
  // is dropped and 6100 goes through, as a dropped one doesn't move LastMusicTick. 0 means none so
  // far.
  if (LastMusicTick != 0 && now - LastMusicTick < h::kMusicGapMs) return;
  LastMusicTick = now;
  Sleep(50);
  StopMusic();
  if (p.HouseMusicEntry == 0) {
    centre.Busy = 0;
    centre.Current = 0;
    return;
  }
  // The track plays by the music centre's own name for it, never by the
  // received bytes.
  if (const int32_t index = centre.IndexOfName(name); index != 0) {
    centre.Current = index;
    p.HouseMusicEntry = index;
    const std::string file = "sound\\" + centre.NameOf(index) + ".wav";
    if (platform::FileExists(file)) PlayMusic(file, false);
  } else {
    // An unknown name falls back to BGM0011, and the centre's track and the player's entry are
    // both set to 1 to go with it.
    PlayMusic("sound\\BGM0011.wav", false);
    centre.Current = 1;
    p.HouseMusicEntry = 1;
  }
  centre.SetPlaying(true);
  centre.Busy = 0;
}

void TUtensilManage::RecvRentNotice(net::Reader& r) {
  namespace h = house_notices;
  switch (r.u8()) {
    case 1: {
      const uint16_t item = r.u16();
      PlaySoundByName("sound\\wav0152.wav");
      h::ChatLine("Leased" + h::NameOf(item) + ", valid 30 days");
      h::ChatLine("Furniture in House pickup", LocalPlayer ? LocalPlayer->Id : 0);
      return;
    }
    case 2:
      return h::ChatLine("Furniture has expired: " + h::NameOf(r.u16()));
    case 3:
      return ShowTimedMessage("Funiture is full", 2000);
    case 4:
      return ShowTimedMessage("Same type in use", 2000);
    case 5: {
      const uint8_t type = r.u8();
      const uint32_t used = r.u32();
      const uint16_t item = type == 1 ? 39107 : type == 2 ? 39108 : type == 3 ? 39127 : 0;
      return h::ChatLine(RentTimeText(h::NameOf(item), used));
    }
    default:
      return;
  }
}

std::string TUtensilManage::RentTimeText(const std::string& Name, uint32_t MinutesUsed) {
  // Past the 30 days the parts go negative, as the server's count does; a
  // count that would overflow the difference holds at its bound.
  const int32_t left =
      platform::Clamp32(int64_t(house_notices::kLeaseMinutes) - int32_t(MinutesUsed));
  // With 1500 minutes used, 41700 are left: 28 days, 23 hours, 0 minutes. With 43300 used, -100
  // are left, and as division rounds toward zero that gives 0 days, -1 hour and -40 minutes; the
  // day part is then left out.
  const int32_t days = left / 1440, hours = (left / 60) % 24, minutes = left % 60;
  // "租用傢俱:" in the game's code page.
  std::string line = "\xAF\xB2\xA5\xCE\xB6\xC3\xAD\xD1:" + Name + " time remain ";
  if (days > 0) line += std::to_string(days) + "Day ";
  return line + std::to_string(hours) + "hr " + std::to_string(minutes) + "min";
}

void TUtensilManage::RecvFurnitureWear(net::Reader& r) {
  const uint8_t n = r.u8();
  const uint8_t wear = r.u8();
  // Number 0 and numbers above kSlots name no piece. An item that fails the test below takes no
  // wear state.
  if (n == 0 || n > kSlots || !LocalPlayer || !LocalPlayer->HomeLayout || !ItemTable) return;
  TFurnitureRec* rec = LocalPlayer->HomeLayout->RecordAt(n);
  if (rec && ItemTable->IsItem39074Or39097(rec->ItemId)) SetUtensilState(n, wear);
}

void TUtensilManage::ConfirmRecycle() {
  namespace h = house_notices;
  if (!ItemTable || !LocalPlayer) return;
  const uint8_t slot = uint8_t(PlaceSlot);
  const uint8_t count = uint8_t(RecycleCount);
  const TGY_ItemGrid* grid = nullptr;
  // Source 0 is the bag and 1 the garage; any other value leaves the grid null and ends the call.
  if (RecycleSource == 0) grid = EquipForm ? EquipForm->Grid.get() : nullptr;
  if (RecycleSource == 1) grid = GarageForm ? GarageForm->Grid.get() : nullptr;
  if (!grid) return;
  TGY_ItemGrid trial(ItemTable, uint8_t(50), uint8_t(50));
  // The recycling is tried on a copy, so the real grid stays untouched. The recycled items are
  // taken out first, because the cells they free may be the ones the result needs.
  if (!grid->CopyCellsTo(&trial) || !trial.RemoveItem(slot, count)) return;
  if (RecycleSource == 0 && slot >= 1 && slot < LocalPlayer->Inventory.size()) {
    const auto& thing = LocalPlayer->Inventory[slot];
    // A bag that still holds something can't be recycled. This is checked for source 0 only, where
    // the slot indexes Inventory.
    if (TFItem::IsBagItem(thing.ItemId) && thing.Content != 0) {
      if (MsgBox)
        MsgBox->ShowMessage("Clear and close " + h::NameOf(thing.ItemId), 1500, false, false);
      return;
    }
  }
  if (trial.FindPlace(h::kRecycledOutput) == 0)
    return ShowTimedMessage(
        RecycleSource == 0 ? "Not enough inv space to recycle" : "Not enough store to recycle",
        1500);
  // The call passes no slot or count; the builder registered below picks up PlaceSlot and
  // RecycleCount, so these must still be set.
  if (FConnect) FConnect->Send(62, RecycleSource == 0 ? 5 : 12, 0);
}

void RegisterHouseNoticeMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  constexpr const char* kOwner = "house notices";
  Handlers.on(
      65, 7,
      [](std::string_view payload) {
        // The manager is looked up when a message comes, not at registration, so the handlers can
        // be registered before it exists.
        if (UtensilManage) UtensilManage->RecvHouseAccess(payload);
      },
      kOwner);
  Handlers.on(
      65, 12,
      [](std::string_view payload) {
        if (UtensilManage) UtensilManage->RecvFloorRect(payload);
      },
      kOwner);
  // The same code builds both requests; minor is captured by value because the loop variable is
  // gone when a builder runs.
  for (const uint8_t minor : {5, 12})
    Builders.on(
        62, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (!UtensilManage) return;
          const TUtensilManage& m = *UtensilManage;
          net::Body body(62, minor);
          body.u8(uint8_t(m.PlaceSlot)).u8(uint8_t(m.RecycleCount)).u16(m.RecycleFurniture);
          // Only the garage request names the garage's own furniture number.
          if (minor == 12) body.u16(GarageForm ? GarageForm->FurnitureNumber : uint16_t(0));
          out.add(body.take());
        },
        kOwner);
  // The music entry the house plays and its name.
  Builders.on(
      62, 61,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!LocalPlayer) return;
        const int32_t entry = LocalPlayer->HouseMusicEntry;
        // Entry 0 goes out with an empty name, as no track belongs to it.
        out.add(net::Body(62, 61)
                    .u32(uint32_t(entry))
                    .bytes(entry == 0 ? std::string() : MusicCenter().NameOf(entry))
                    .take());
      },
      kOwner);
}
