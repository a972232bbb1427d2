// The registry's city requests of major 90 and the two questions that lead
// to them. Each request empties RequestPayload, fills it and sends; the
// composer appends it unchanged.
#include <cstdint>
#include <string>

#include "data/item_records.h"
#include "features/city/model/architecture_mng.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/struct_rec.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"

namespace {

// The building slot of the city's fort that is not being built; 0 when none.
uint8_t WorldFortSlot() {
  // The scan runs from slot 1 to slot 100 and the lowest match wins: with matching forts in slots
  // 7 and 12 the answer is 7. A missing grid gives 0 as well, which FoundCityChecks and
  // AskBuildHere both take as having no fort to found with.
  const TArchitectureMng* grid = CityGrid();
  if (!grid) return 0;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TStructRec* rec = grid->Building(slot);
    if (rec && rec->Kind == 100 && rec->State != 2) return uint8_t(slot);
  }
  return 0;
}

// The item id RequestMoveCityByItem must find in the chosen inventory slot before it sends.
constexpr uint16_t kCityMoveItem = 34349;

}  // namespace

// RequestPayload must be complete before this call. With no connection nothing goes out, yet the
// callers still return true: their result means the checks passed, not that the server received or
// accepted anything.
void TWorldVillageManage::SendRequest(uint8_t minor) {
  if (FConnect) FConnect->Send(90, minor, 0);
}

// Shared by the free and the paid founding, which differ only in the obstacle test: the free one
// needs an unblocked cell, the paid one a blocked cell. Some refusals show a timed message and
// others only return false.
bool TWorldVillageManage::FoundCityChecks(int32_t x, int32_t y, int32_t kind, int32_t fortSlot,
                                          bool paid) {
  // A zero coordinate or slot ends without a message. The only kind accepted is 100, the same one
  // WorldFortSlot searches for.
  if (x == 0 || y == 0 || fortSlot == 0 || kind != 100) return false;
  if (!StructManage || StructManage->FortLevel() == 0) {
    CityTimedBox("Can't add City, Fort LV low", 2000);
    return false;
  }
  if (OwnCityOnMap()) CityTimedBox("City already established", 2000);
  const bool blocked = WorldMapIsBlocked(x, y);
  // Paying on open ground is refused silently. A paid request on a blocked cell goes on to the
  // CellTaken test like a free one on open ground.
  if (paid && !blocked) return false;
  if (!paid && blocked) {
    CityTimedBox("Can't build on obstacle", 2000);
    return false;
  }
  if (CellTaken(x, y)) {
    CityTimedBox("Taken by another City", 2000);
    return false;
  }
  return true;
}

// The payload is x, y and kind as words, the fort slot as one byte and the character id as a
// double word, 11 bytes in that order. Without a local player the id goes out as 0.
bool TWorldVillageManage::RequestFoundCity(int32_t x, int32_t y, int32_t kind, int32_t fortSlot) {
  if (!FoundCityChecks(x, y, kind, fortSlot, false)) return false;
  RequestPayload = TBasicConnect::EncodeWord(uint16_t(x)) + TBasicConnect::EncodeWord(uint16_t(y)) +
                   TBasicConnect::EncodeWord(uint16_t(kind)) +
                   TBasicConnect::EncodeInt(uint32_t(fortSlot), 1) +
                   TBasicConnect::EncodeDWord(LocalPlayer ? LocalPlayer->CharId : 0);
  SendRequest(5);
  // The add-city mode ends as soon as the request is handed over, without waiting for the reply. A
  // failed check returns earlier and leaves the mode on.
  WorldMapEndAddCityMode();
  return true;
}

// Carries the same fields in the same order as RequestFoundCity; minor 35 instead of 5 marks the
// paid founding.
bool TWorldVillageManage::RequestFoundCityPaid(int32_t x, int32_t y, int32_t kind,
                                               int32_t fortSlot) {
  if (!FoundCityChecks(x, y, kind, fortSlot, true)) return false;
  RequestPayload = TBasicConnect::EncodeWord(uint16_t(x)) + TBasicConnect::EncodeWord(uint16_t(y)) +
                   TBasicConnect::EncodeWord(uint16_t(kind)) +
                   TBasicConnect::EncodeInt(uint32_t(fortSlot), 1) +
                   TBasicConnect::EncodeDWord(LocalPlayer ? LocalPlayer->CharId : 0);
  SendRequest(35);
  WorldMapEndAddCityMode();
  return true;
}

namespace {
// The refusals of a city move that the registry and the city state know;
// the fort's level-2 check is the caller's rule check.
bool WorldMoveRefused() {
  if (StructManage && StructManage->Fighting) {
    CityTimedBox("Can't do while in battle", 2000);
    return true;
  }
  if (StructManage && StructManage->Attacking) {
    CityTimedBox("First cancel attack", 2000);
    return true;
  }
  if (WorldMapOwnCityUnderAttack()) {
    CityTimedBox("City is about to be attacked", 2000);
    return true;
  }
  return false;
}
}  // namespace

// Order here is x, y, id. Neither the coordinates nor the id is checked, so the caller must pass
// values that fit a word.
bool TWorldVillageManage::RequestMoveCity(int32_t x, int32_t y, int32_t id) {
  if (WorldMoveRefused()) return false;
  RequestPayload = TBasicConnect::EncodeWord(uint16_t(x)) + TBasicConnect::EncodeWord(uint16_t(y)) +
                   TBasicConnect::EncodeWord(uint16_t(id));
  SendRequest(34);
  return true;
}

// The id comes before the coordinates here, unlike in minor 34, and the inventory slot follows as
// a single byte.
bool TWorldVillageManage::RequestMoveCityByItem(int32_t x, int32_t y, int32_t id, int32_t invSlot) {
  if (WorldMoveRefused()) return false;
  const TPlayerItems* items = LocalPlayerItems();
  // The range and null tests stand before the lookup because the condition stops at its first true
  // part; moved behind it, a slot such as 0 or 51 would be read from the inventory first.
  if (invSlot < 1 || invSlot > 50 || !items ||
      items->Inventory[size_t(invSlot)].ItemId != kCityMoveItem)
    return false;
  RequestPayload = TBasicConnect::EncodeWord(uint16_t(id)) +
                   TBasicConnect::EncodeWord(uint16_t(x)) + TBasicConnect::EncodeWord(uint16_t(y)) +
                   TBasicConnect::EncodeInt(uint32_t(invSlot), 1);
  SendRequest(36);
  return true;
}

bool TWorldVillageManage::RequestDeleteCity(int32_t id) {
  // ValidCityId comes first so that the id is known to be in range before it indexes Villages
  // below.
  if (!ValidCityId(id) || OwnerOf(id) == 0) return false;
  const TVillageRec& v = Villages[size_t(id)];
  // The city's stored position must lie in the world and be marked as taken; a city without a
  // place on the map can't be deleted this way.
  if (CellTaken(v.X, v.Y) == 0 || !CellInWorld(v.X, v.Y)) return false;
  RequestPayload = TBasicConnect::EncodeWord(uint16_t(id));
  SendRequest(3);
  return true;
}

// Takes a city id but sends the id of its owner, as a double word. A city without an owner gives
// false.
bool TWorldVillageManage::RequestVisit(int32_t id) {
  const int32_t owner = OwnerOf(id);
  if (owner == 0) return false;
  RequestPayload = TBasicConnect::EncodeDWord(uint32_t(owner));
  SendRequest(32);
  return true;
}

// Works on the cell AskColonize stored. Both conditions are tested again because this runs when
// the player presses OK, some time after the question was put.
bool TWorldVillageManage::SendColonize() {
  if (!CellInWorld(ColonizeX, ColonizeY) || !OwnCityOnMap()) return false;
  // One byte per coordinate, where the founding and moving requests use words.
  RequestPayload = TBasicConnect::EncodeInt(ColonizeX, 1) + TBasicConnect::EncodeInt(ColonizeY, 1);
  SendRequest(17);
  return true;
}

void TWorldVillageManage::AskBuildHere(int32_t x, int32_t y) {
  if (!CellInWorld(x, y)) return;
  // A result of 0 doesn't stop here: the pick is still stored and the place still checked, and
  // only then does the missing fort end the call without a question.
  const uint8_t fort = WorldFortSlot();
  // The pick comes first: the obstacle question's OK founds on this block.
  WorldMapSetFoundPick(uint8_t(x), uint8_t(y), 100, fort);
  if (!WorldMapCheckFoundPlace(x, y)) return;
  if (fort == 0) return;
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "At coord (" + std::to_string(x) + "," + std::to_string(y) + ") " + "Build city?", true,
        [] { WorldMapConfirmFoundCity(); }, [] { WorldMapCloseMenuCallback(); }, false);
  // Runs once the question has been put, whatever the answer will be, and also when there is no
  // MsgBox.
  CityWindowsPointAtFort(fort);
}

// The cell is kept in ColonizeX and ColonizeY because the OK handler passes no arguments.
// CellInWorld must pass before the coordinates are narrowed to a byte. The handler holds this
// object's pointer, so the object has to outlive the open box.
void TWorldVillageManage::AskColonize(int32_t x, int32_t y) {
  if (!CellInWorld(x, y) || !OwnCityOnMap()) return;
  ColonizeX = uint8_t(x);
  ColonizeY = uint8_t(y);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Take this place (" + std::to_string(x) + "," + std::to_string(y) + ") " + "Colonize?",
        true, [this] { SendColonize(); }, [] {}, false);
}
