#include "world/enter_world_messages.h"

#include "actors/pattern.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "gui/lists/select_text.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/map.h"
#include "world/map_enter_messages.h"
#include "world/world_players.h"

namespace {

constexpr const char* kEntryOwner = "world entry";
constexpr uint8_t kMajor = 3;
constexpr uint32_t kEntryPauseMs = 50;
constexpr int32_t kSecondTextBytes = 14;
constexpr uint8_t kHighestEquipPos = 6;
constexpr uint8_t kHighestLookSlot = 12;
constexpr uint16_t kGmFigure1 = 84;
constexpr uint16_t kGmFigure3 = 206;
constexpr uint8_t kAllGroups = 255;

bool IsGameMaster(uint32_t id) {
  const uint8_t kind = AccountKind(int32_t(id));
  return kind == 105 || kind == 106 || kind == 107;
}

void Log(const std::string& line) {
  platform::DeveloperLogLine(line);
}

// The slot of a worn record: the item's own equipment position. Unknown
// items and positions outside 0..6 are refused.
bool WornSlotOf(uint16_t item, uint8_t& pos) {
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return false;
  pos = ItemTable->GetEquipPos(item);
  return pos <= kHighestEquipPos;
}

// Item, slot number and picture of one look slot.
void Wear(TEquip& slot, uint16_t item, uint8_t slotNumber) {
  slot.ItemId = item;
  slot.Slot = slotNumber;
  slot.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(item) : -1;
}

void ReadWornEquipment(net::Reader& r, TPlayer& player) {
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint16_t item = r.u16();
    r.u16();  // not used
    uint8_t pos = 0;
    if (!WornSlotOf(item, pos)) {
      Log("worn item " + std::to_string(item) + " skipped");
      continue;
    }
    Wear(player.EquipLooks[pos], item, pos);
  }
}

// A look slot above 12 is skipped like a bad worn record: the record keeps
// its alignment and the world entry goes on.
void ReadLookSlots(net::Reader& r, TPlayer& player) {
  const uint8_t count = r.u8();
  for (uint8_t i = 0; i < count; ++i) {
    const uint16_t item = r.u16();
    const uint8_t slot = r.u8();
    if (slot > kHighestLookSlot) {
      Log("look slot " + std::to_string(slot) + " skipped");
      continue;
    }
    Wear(player.CostumeLooks[slot], item, ItemTable ? ItemTable->GetEquipPos(item) : 0);
  }
}

void ReadOwnCharacter(net::Reader& r, uint32_t id) {
  TPlayer& player = *LocalPlayer;
  TOwnCharacterData& own = OwnCharacter();
  player.Id = id;
  player.AccountNumber = id;
  own.Present = 1;

  // The byte after the id sits where the world list reads another player's
  // body type, and the character list's game-master rule clears the same
  // body type; figure 3 is the body picture, as the world list gives it.
  player.BodyType = r.u8();
  player.SceneNumber = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  player.X = x;
  player.Y = y;
  own.Figure1 = r.u8();
  own.Figure2 = r.u8();
  own.Figure3 = r.u8();
  if (IsGameMaster(id)) {
    player.BodyType = 0;
    own.Figure3 = kGmFigure3;
    own.Figure1 = kGmFigure1;
  }
  player.BodyPicture = own.Figure3;
  OwnWorldEntry().BodyType = player.BodyType;
  OwnWorldEntry().Figure3 = own.Figure3;

  // Look numbers are nine digits; a value above the signed range splits as
  // the negative number it reads as (digits up to the first negative one).
  SeparatePatt(player.PattDigits, int32_t(r.u32()), 1, kAllGroups);
  SeparatePatt(player.PattDigits, int32_t(r.u32()), 5, kAllGroups);

  ReadWornEquipment(r, player);
  ReadLookSlots(r, player);

  own.Value = r.u16();
  own.B1 = r.u8();
  own.B2 = r.u8();
  player.Name = CutBig5Text(r.pstr(), kNameBytes);
  own.SecondText = CutBig5Text(r.pstr(), kSecondTextBytes);
  links::Call(EnterWorldLinks().ShowSocialText, own.SecondText);
  own.B3 = r.u8();
  own.BirthYear = r.u8();
  own.BirthMonth = r.u8();
  own.BirthDay = r.u8();
  own.B4 = r.u8();
  links::Call(EnterWorldLinks().ShowBirthDate, own.BirthYear, own.BirthMonth, own.BirthDay);

  player.PlaceAt(x, y);
  player.ResetSpeed();
  links::Call(EnterWorldLinks().EnterWorld);
  if (SceneMap) SceneMap->CenterView(x, y);
  player.PlaceAt(x, y);
  own.StateByte = 0;
  player.ScatterPetsAt(int32_t(x), int32_t(y));
}

void OtherCharacter(std::string_view payload, uint32_t id) {
  if (WHumManage) WHumManage->AddWorldPlayer(payload);
  links::Call(EnterWorldLinks().RefreshSocialLists, id);
  PlayerEntersMap(payload, true);
}

}  // namespace

TOwnCharacterData& OwnCharacter() {
  static TOwnCharacterData data;
  return data;
}

TWorldEntryLook& OwnWorldEntry() {
  static TWorldEntryLook entry;
  return entry;
}

void ResetOwnCharacter() {
  OwnCharacter() = {};
  OwnWorldEntry() = {};
}

TEnterWorldLinks& EnterWorldLinks() {
  static TEnterWorldLinks links;
  return links;
}

void RevCharacterData(std::string_view payload) {
  if (!LocalPlayer) return;
  if (!links::Ask(EnterWorldLinks().LoggedIn, true)) {
    LocalPlayer->Id = LocalPlayer->AccountNumber;
    links::Call(EnterWorldLinks().BeginSession);
  }
  // The record has no minor: the id is the first field.
  net::Reader r(payload, 1);
  const uint32_t id = r.u32();
  // Compared folded on both sides, so a second record for an id above
  // 4,500,000 is still the own character's.
  const bool own = FoldAccountNumber(int32_t(id)) == FoldAccountNumber(int32_t(LocalPlayer->Id));
  if (!own) {
    OtherCharacter(payload, id);
    return;
  }
  // Only the own record pauses the frame: other players' records arrive in
  // bursts.
  Sleep(kEntryPauseMs);
  ReadOwnCharacter(r, id);
}

void RegisterEnterWorldMessages(net::Dispatcher& handlers, net::Composer&) {
  handlers.onMajor(kMajor, RevCharacterData, kEntryOwner);
}
