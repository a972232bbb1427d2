// The server's state messages that neither open nor close a battle: the
// battle roles of the players in view and the buildings of the field.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "net/field_reader.h"

namespace {

constexpr size_t kRoleRecord = 10;
constexpr size_t kElementEntry = 23;
// After the minor: number, NPC id, cell x and y.
constexpr size_t kElementNpcBody = 4 + 2 + 4 + 4;
// After the minor: slot, number, damage, number mode.
constexpr size_t kElementStateBody = 1 + 4 + 1 + 1;
constexpr uint16_t kMaxBuildings = 200;

// A cell the server sends as 32 bits; a building stands within 16 bits.
int32_t CellWord(net::Reader& r) {
  return std::clamp<int32_t>(r.i32(), INT16_MIN, INT16_MAX);
}

}  // namespace

void TFightManage::RecvFighterRoles(std::string_view payload) {
  net::Reader r(payload);
  const size_t records = payload.empty() ? 0 : (payload.size() - 1) / kRoleRecord;
  for (size_t i = 0; i < records; ++i) {
    const uint8_t kind = r.u8();
    const uint32_t id = r.u32();
    r.skip(2);
    const uint8_t role = r.u8();
    const uint16_t word = r.u16();
    if (kind != 2) continue;
    TPlayers* p = PlayerInSlot(PlayerSlotById(id));
    if (!p) continue;
    p->BattleState = role;
    p->BattleWord = word;
  }
}

void TFightManage::RecvElements(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  // Entries the body does not hold are not read, and never more than the
  // field's 200 building slots.
  const size_t held = payload.size() < 3 ? 0 : (payload.size() - 2) / kElementEntry;
  const uint8_t announced = payload.size() < 2 ? 0 : r.u8();
  const uint16_t count = uint16_t(std::min<size_t>({announced, held, kMaxBuildings}));
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t slot = r.u8();
    const uint32_t number = r.u32();
    const uint16_t npcId = r.u16();
    const int32_t x = CellWord(r);
    const int32_t y = CellWord(r);
    const uint8_t damage = r.u8();
    const uint8_t side = r.u8();
    const uint16_t maxDurability = r.u16();
    const uint16_t buildingId = r.u16();
    const uint8_t sunk = r.u8();
    const uint8_t shown = r.u8();
    field->PlaceBuilding(slot, number, npcId, x, y, damage, side, maxDurability, buildingId, sunk,
                         shown);
  }
  field->ElementCount = count;
  field->RebuildElementCells();
  field->RebuildElementMap();
  // Walls and fences take their joined pieces once all are placed; a joined
  // piece may lie on other cells, so the map is built again.
  field->JoinWalls();
  field->JoinFences();
  field->RebuildElementMap();
}

void TFightManage::RecvElementNpc(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || payload.size() < 1 + kElementNpcBody) return;
  net::Reader r(payload);
  const std::string number = std::to_string(r.u32());
  const uint16_t npcId = r.u16();
  const int32_t x = r.i32();
  const int32_t y = r.i32();
  const uint16_t count = std::min(field->ElementCount, kMaxBuildings);
  for (uint16_t i = 1; i <= count; ++i) {
    TFieldElement* e = field->Elements[i].get();
    if (e && e->Name == number && e->AnchorX == x && e->AnchorY == y) e->NpcId = npcId;
  }
}

void TFightManage::RecvElementState(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || payload.size() < 1 + kElementStateBody) return;
  net::Reader r(payload);
  const uint8_t slot = r.u8();
  const uint32_t number = r.u32();
  const uint8_t damage = r.u8();
  const uint8_t mode = r.u8();
  if (slot < 1 || slot > kMaxBuildings) return;
  if (TFieldElement* e = field->Elements[slot].get()) e->HitNumberMode = mode;
  field->SetBuildingDamage(slot, number, damage);
}
