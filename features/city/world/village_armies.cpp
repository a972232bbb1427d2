/*
 * Holds a fixed pool of armies for cities and NPC bases and drives them over the strategic map.
 * The start and resume methods look up block corners in WorldVillageManage, fetch an army through
 * CityArmy or BaseArmy and start it. That fetch also enters the army in the sorted awake list, the
 * one thing Tick walks, so an army started straight from the public arrays would not move. Tick
 * drops an army from the list once it is idle. The resets clear armies but leave the list for the
 * next Tick to shorten.
 */
#include "features/city/world/village_armies.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "features/city/model/struct_manage.h"
#include "features/city/world/village_attacker.h"
#include "features/city/world/world_village_manage.h"
#include "features/city/world/world_village_reach.h"
#include "graphics/mouse_info.h"
#include "net/field_codec.h"
#include "platform/bytes.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

bool ArmiesOwnedByLocal(int32_t city) {
  if (!WorldVillageManage || !LocalPlayer) return false;
  // An owner of 0 means the city has none, so it must not match a CharId that is 0 too.
  const int32_t owner = WorldVillageManage->OwnerOf(city);
  return owner != 0 && owner == int32_t(LocalPlayer->CharId);
}

}  // namespace

TVillageArmies::TVillageArmies() {
  // Index 0 is filled as well although the checked access refuses it; this lets ids and slots
  // index the arrays directly. The true passed for bases selects their look when the figure is
  // made.
  for (int32_t c = 0; c <= kCities; ++c)
    for (int32_t s = 0; s <= kSlots; ++s)
      CityAttackers[size_t(c)][size_t(s)] = TVillageAttacker(c, uint16_t(s));
  for (int32_t b = 0; b <= kBases; ++b)
    for (int32_t s = 0; s <= kSlots; ++s)
      BaseAttackers[size_t(b)][size_t(s)] = TVillageAttacker(b, uint16_t(s), true);
}

TVillageArmies& VillageArmies() {
  static TVillageArmies armies;
  return armies;
}

TVillageAttacker& TVillageArmies::CityArmy(int32_t city, int32_t slot) {
  if (city < 1 || city > kCities || slot < 1 || slot > kSlots)
    throw net::RangeError("city army " + std::to_string(city) + "," + std::to_string(slot));
  // One number holds source and slot: city 5, slot 2 is 5 * 4 + 2 = 22. The range check above
  // keeps bad keys out of the list.
  Wake(city * (kSlots + 1) + slot);
  return CityAttackers[size_t(city)][size_t(slot)];
}

TVillageAttacker& TVillageArmies::BaseArmy(int32_t base, int32_t slot) {
  if (base < 1 || base > kBases || slot < 1 || slot > kSlots)
    throw net::RangeError("base army " + std::to_string(base) + "," + std::to_string(slot));
  // Bases follow the last city: base 1, slot 1 is 2002 * 4 + 1 = 8009, above the highest city key,
  // 8003.
  Wake((kCities + 1 + base) * (kSlots + 1) + slot);
  return BaseAttackers[size_t(base)][size_t(slot)];
}

// The binary search needs awake_ sorted, and inserting at the found place keeps it so. A key
// already present is not added twice.
void TVillageArmies::Wake(int32_t key) {
  const auto at = std::lower_bound(awake_.begin(), awake_.end(), key);
  if (at == awake_.end() || *at != key) awake_.insert(at, key);
}

// Blocks count from 1 and measure 80 by 64 pixels, so X = 3 gives 160. Without the registry it
// returns false and leaves x and y untouched; an id out of range throws instead.
bool TVillageArmies::CityCorner(int32_t city, int32_t& x, int32_t& y) {
  if (!WorldVillageManage) return false;
  if (city < 1 || city > kCities) throw net::RangeError("city " + std::to_string(city));
  const TVillageRec& v = WorldVillageManage->Villages[size_t(city)];
  x = (int32_t(v.X) - 1) * 80;
  y = (int32_t(v.Y) - 1) * 64;
  return true;
}

bool TVillageArmies::BaseCorner(int32_t base, int32_t& x, int32_t& y) {
  if (!WorldVillageManage) return false;
  if (base < 1 || base > kBases) throw net::RangeError("NPC base " + std::to_string(base));
  const TNpcBaseRec& b = WorldVillageManage->NpcBases[size_t(base)];
  x = (int32_t(b.X()) - 1) * 80;
  y = (int32_t(b.Y()) - 1) * 64;
  return true;
}

void TVillageArmies::StartCityArmy(int32_t source, int32_t target, int32_t slot, uint8_t kind,
                                   bool toBase) {
  // Only a pair of zeros is ignored quietly. A source of 0 with a real target goes on to CityArmy,
  // which throws.
  if (source == 0 && target == 0) return;
  TVillageAttacker& army = CityArmy(source, slot);
  // Kind 26 is not treated as an attack on the own city, so it is started with Shown at 0 and may
  // be started again.
  const bool onOwnCity = !toBase && ArmiesOwnedByLocal(target) && kind != 26;
  // An army already listed against the own city is not started again.
  if (onOwnCity && army.Shown == 1) return;
  int32_t fx = 0, fy = 0, tx = 0, ty = 0;
  if (!CityCorner(source, fx, fy)) return;
  if (!(toBase ? BaseCorner(target, tx, ty) : CityCorner(target, tx, ty))) return;
  army.ToBase = toBase ? 1 : 0;
  army.Start(fx, fy, tx, ty, target, onOwnCity ? 1 : 0, false);
  // Start does not touch Kind or ToBase, while Reset clears both.
  army.Kind = kind;
}

void TVillageArmies::StartBaseArmy(int32_t base, int32_t city) {
  if (base == 0 && city == 0) return;
  TVillageAttacker& army = BaseArmy(base, 1);
  int32_t fx = 0, fy = 0, tx = 0, ty = 0;
  if (!BaseCorner(base, fx, fy) || !CityCorner(city, tx, ty)) return;
  army.Start(fx, fy, tx, ty, city, 0, false);
  // Set after Start, which writes the 0 it was passed into Shown.
  army.Shown = 1;
}

void TVillageArmies::ResumeCityArmy(int32_t source, int32_t target, int32_t x, int32_t y,
                                    int32_t slot, uint8_t forces, bool toBase) {
  if (source == 0 && target == 0) return;
  // The server's place, held where the figure's offsets cannot overflow.
  x = platform::ClampCoord(x);
  y = platform::ClampCoord(y);
  TVillageAttacker& army = CityArmy(source, slot);
  army.ToBase = toBase ? 1 : 0;
  int32_t tx = 0, ty = 0;
  if (!(toBase ? BaseCorner(target, tx, ty) : CityCorner(target, tx, ty))) return;
  // A base is never the player's: only a city target can be his.
  if (!toBase && ArmiesOwnedByLocal(target)) {
    CityTimedBox("Attack incoming", 2000);
    // The reported place is the middle of a block, but Start expects a corner and adds 40 and 32
    // back. An army reported at x = 500 is passed as 460 and stands at 500 again.
    army.Start(x - 40, y - 32, tx, ty, target, 1, true);
    return;
  }
  // The player's own march fills his march slot instead of an army.
  if (ArmiesOwnedByLocal(source)) {
    // CityArmy has already refused slots outside 1..3, so the cast to a byte loses nothing.
    WorldMapResumeMarch(uint8_t(slot), source, target, x, y, forces, toBase);
    return;
  }
  army.Start(x - 40, y - 32, tx, ty, target, 0, true);
}

void TVillageArmies::ResumeBaseArmy(int32_t base, int32_t city, int32_t x, int32_t y,
                                    int32_t slot) {
  if (base == 0 && city == 0) return;
  // The server's place, held where the figure's offsets cannot overflow.
  x = platform::ClampCoord(x);
  y = platform::ClampCoord(y);
  TVillageAttacker& army = BaseArmy(base, slot);
  int32_t tx = 0, ty = 0;
  if (!CityCorner(city, tx, ty)) return;
  army.Start(x - 40, y - 32, tx, ty, city, 0, true);
  army.Shown = 1;
}

namespace {

// The shadowed label of an army standing at its target, at the mouse.
void ArrivedArmyLabel(const std::string& source) {
  if (!MouseInfo) return;
  const std::string text = "Atacker:" + source;
  const int32_t x = MouseInfo->x, y = MouseInfo->y;
  Tju_Chinese::DrawText12(x - 39, y - 12, 0, 0xFF0000, 0, 200, 20, text);
  Tju_Chinese::DrawText12(x - 40, y - 13, 0, 0xFFFFFF, 0, 200, 20, text);
}

}  // namespace

void TVillageArmies::Tick(bool mapVisible) {
  const TWorldVillageManage* w = WorldVillageManage;
  // Kept keys are moved to the front of the same vector and the rest is cut off at the end. An
  // army must not be woken from inside this loop, because the insert would shift entries under
  // both indices.
  size_t kept = 0;
  for (size_t i = 0; i < awake_.size(); ++i) {
    const int32_t key = awake_[i];
    const int32_t owner = key / (kSlots + 1);
    const size_t s = size_t(key % (kSlots + 1));
    // Undoes the key: 8009 / 4 = 2002 with slot 1, and 2002 - 2000 - 1 = 1 is the base.
    const bool base = owner > kCities;
    TVillageAttacker& a =
        base ? BaseAttackers[size_t(owner - kCities - 1)][s] : CityAttackers[size_t(owner)][s];
    if (a.HasFigure()) {
      if (!base) {
        const bool alarm =
            a.Done == 0 && (a.ToBase ? WorldMapBaseAlarm(a.Target) : WorldMapCityAlarm(a.Target));
        // The army's tick stands left of the registry test so that it runs even when there is no
        // name to draw.
        if (a.Tick(mapVisible, alarm) && w) ArrivedArmyLabel(w->Names[size_t(owner)]);
      } else if (a.Tick(mapVisible, a.Done == 0 && WorldMapCityAlarm(a.Target)) && w) {
        // A base's army is named by its base's NPC, not by the city of that
        // number.
        ArrivedArmyLabel(w->BaseNpcName(owner - kCities - 1));
      }
    }
    // Neither fighting nor marching: its tick would do nothing until it
    // is started again, which wakes it.
    if (a.HasFigure() && !(a.Done != 0 && a.Finished != 0)) awake_[kept++] = key;
  }
  awake_.resize(kept);
}

// The awake list is not touched: a reset army has Done and Finished set, and the next Tick drops
// it.
void TVillageArmies::ResetAttackers() {
  for (auto& city : CityAttackers)
    for (TVillageAttacker& a : city)
      a.Reset();
  for (auto& base : BaseAttackers)
    for (TVillageAttacker& a : base)
      a.Reset();
}

void TVillageArmies::ResetCity(int32_t city) {
  if (city < 1 || city > kCities) return;
  for (int32_t s = 1; s <= kSlots; ++s)
    CityAttackers[size_t(city)][size_t(s)].Reset();
}

void TVillageArmies::ResetBase(int32_t base) {
  if (base < 1 || base > kBases) return;
  for (int32_t s = 1; s <= kSlots; ++s)
    BaseAttackers[size_t(base)][size_t(s)].Reset();
}
