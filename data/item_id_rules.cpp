// The item rules that single out fixed ids: id sets, id-to-number maps and
// the composite rules built on the item record.
#include <algorithm>
#include <initializer_list>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/robot_style.h"
#include "platform/hook_calls.h"

namespace f = tables::item_field;

namespace {

// Plain linear search, so the ids in a list may stand in any order. The braces also guard the
// type: a constant above 65535 would not compile as uint16_t.
bool OneOf(uint16_t id, std::initializer_list<uint16_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One entry of a small map. Value is 16 bits wide, and callers that answer uint8_t narrow it
// themselves, so their entries must stay at 255 or below.
struct IdValue {
  uint16_t Id;
  uint16_t Value;
};

// The first matching entry wins. 0 is the answer for an id without an entry, so no map may use 0
// as a real value.
uint16_t MapOf(uint16_t id, std::initializer_list<IdValue> map) {
  for (const IdValue& e : map)
    if (e.Id == id) return e.Value;
  return 0;
}

}  // namespace

// ---- table-free sets ----

bool TFItem::IsItemSet34237(uint16_t id) {
  // Both ends of the range count, so it covers ten ids. No index lookup is made, and the answer is
  // the same before the table is loaded.
  return id == 34237 || id == 34253 || (id >= 34356 && id <= 34365);
}

bool TFItem::IsItemSet39116(uint16_t id) {
  return OneOf(id, {39116, 39133, 39158, 39159, 39161, 39171, 39239, 39268, 39269, 39271, 39395,
                    39404, 39457, 39464, 39479, 39480, 39482, 39511, 39568});
}

bool TFItem::IsRobotSwitchKind(uint16_t id) {
  // Rows and columns of RobotStyleItems are counted from 1 here; row 0 and column 0 are not
  // searched.
  for (int row = 1; row <= 5; ++row)
    for (int col = 1; col <= 6; ++col)
      if (RobotStyleItems[row][col] == id) return true;
  return false;
}

// ---- sets of known ids ----

#define KNOWN_IS(name, ...)                              \
  bool TFItem::name(uint16_t id) const {                 \
    return IndexOf(id) != 0 && OneOf(id, {__VA_ARGS__}); \
  }

// Each line defines one member that is true only when the id is listed and also present in the
// loaded table, so before a load all of them answer false. GetPlaceLimit is one of them and
// answers a bool, not a number.
KNOWN_IS(IsItem39008, 39008)
KNOWN_IS(IsItem39051, 39051)
KNOWN_IS(IsItem39113, 39113)
KNOWN_IS(IsItem39054, 39054)
KNOWN_IS(IsItem39020, 39020)
KNOWN_IS(IsItem39060, 39060)
KNOWN_IS(IsItem39046, 39046)
KNOWN_IS(IsPiano, 39110)
KNOWN_IS(IsItem39056Or39488, 39056, 39488)
KNOWN_IS(IsItem39190Or39427, 39190, 39427)
KNOWN_IS(IsItem34031, 34031)
KNOWN_IS(IsItem34018, 34018)
KNOWN_IS(IsItem25221, 25221)
KNOWN_IS(IsItem34026Or34029, 34026, 34029)
KNOWN_IS(IsItem20044Or20045, 20044, 20045)
KNOWN_IS(IsItem34207, 34207)
KNOWN_IS(IsItem34208, 34208)
KNOWN_IS(IsItem34276, 34276)
KNOWN_IS(IsItemSet30045, 30045, 30046, 30047, 30048, 30049, 30050, 30051, 30052, 30064, 30065,
         30066, 30067, 34075)
KNOWN_IS(IsItem39071, 39071)
KNOWN_IS(IsItem39094, 39094)
KNOWN_IS(IsItem39115, 39115)
KNOWN_IS(IsItem39114, 39114)
KNOWN_IS(IsItem39105, 39105)
KNOWN_IS(IsItem39100, 39100)
KNOWN_IS(IsItem34397, 34397)
KNOWN_IS(IsItem39074Or39097, 39074, 39097)
KNOWN_IS(IsBattleOnly, 34164, 34464)
KNOWN_IS(IsItem34152, 34152)
KNOWN_IS(IsItem34017, 34017)
KNOWN_IS(IsItem34155, 34155)
KNOWN_IS(IsItem34022, 34022)
KNOWN_IS(IsItem34163, 34163)
KNOWN_IS(IsItem34168, 34168)
KNOWN_IS(IsItem34169, 34169)
KNOWN_IS(GetPlaceLimit, 34006, 34195)
KNOWN_IS(IsItem34278Set, 34278, 34279, 34280, 34281, 34282, 34283, 34405)
KNOWN_IS(IsItemSet34206, 34206, 34220, 34237, 34253)
KNOWN_IS(IsItemSet39224, 39224, 39237, 39238, 39312, 39313, 39314, 39494)
KNOWN_IS(IsItemSet39218, 39218, 39227, 39232, 39233, 39234, 39235, 39236, 39405, 39420, 39465,
         39562)
KNOWN_IS(IsItemSet39166, 39166, 39167, 39276, 39277, 39416, 39419, 39431, 39432, 39472, 39473,
         39474, 39475, 39537, 39546, 39556)
KNOWN_IS(IsItemSet39052, 39052, 39079, 39080, 39083, 39128, 39129, 39340, 39341, 39451, 39467,
         39481, 39483, 39504, 39535, 39560)

#undef KNOWN_IS

// ---- id-to-number maps ----

uint8_t TFItem::GetUsesKind(uint16_t id) {
  // Three ids share kind 3. Like the other maps that call MapOf directly, this one does not ask
  // whether the table knows the id.
  return uint8_t(MapOf(id, {{39070, 1}, {34076, 2}, {34132, 3}, {34230, 3}, {34266, 3}}));
}

// Answers a number, not a truth value: 58001 for item 34004 and 0 for the rest.
uint16_t TFItem::IsWorldMapItem(uint16_t id) {
  return id == 34004 ? 58001 : 0;
}

uint8_t TFItem::GetBottleKind(uint16_t id) {
  return uint8_t(MapOf(id, {{34284, 1}, {34286, 2}}));
}

// Works from type to id, the reverse of the maps around it. Item 39111, which GetReleaseItem
// accepts, has no type here.
uint16_t TFItem::ItemOfType39107(int32_t type) {
  return type == 1 ? 39107 : type == 2 ? 39108 : type == 3 ? 39127 : 0;
}

// Hands back the id itself as the positive answer. The conditional binds last, so both tests must
// hold before id is chosen.
uint16_t TFItem::GetReleaseItem(uint16_t id) const {
  return IndexOf(id) != 0 && OneOf(id, {39107, 39108, 39111, 39127}) ? id : 0;
}

// Here 0 has two meanings the caller cannot tell apart: the id is not in the table, or it has no
// entry in the map. The cast to the result type cuts silently, which is why maps with values such
// as 301 or 48001 are declared uint16_t.
#define KNOWN_MAP(type, name, ...)                           \
  type TFItem::name(uint16_t id) const {                     \
    return IndexOf(id) ? type(MapOf(id, {__VA_ARGS__})) : 0; \
  }

// Numbers follow their own order, not that of the ids: 39437 gives 9 while the higher 39438 gives
// 12. The values of GetFlag39053 are 1, 2, 4 and 8, one bit each, so they can be combined in a
// mask. Several ids may share a value, as 30050 and 30066 do with 48007.
KNOWN_MAP(uint8_t, GetListNumber39096, {39096, 1}, {39302, 2}, {39117, 3}, {39118, 4}, {39119, 5},
          {39434, 6}, {39301, 7}, {39303, 8}, {39437, 9}, {39439, 10}, {39440, 11}, {39438, 12})
KNOWN_MAP(uint8_t, GetFlag39053, {39053, 1}, {39007, 2}, {39045, 4}, {37202, 8})
KNOWN_MAP(uint16_t, MapItem30045, {30046, 48001}, {30047, 48002}, {30045, 48003}, {30048, 48004},
          {30049, 48006}, {30050, 48007}, {30066, 48007}, {30051, 48009}, {30065, 48009},
          {30052, 48010}, {34075, 48010}, {30067, 48012}, {30064, 48013})
KNOWN_MAP(uint8_t, GetKind48013, {48013, 1}, {48017, 2}, {48018, 3})
KNOWN_MAP(uint8_t, GetKind34089, {34089, 1}, {34122, 1}, {34137, 101}, {34139, 101})
KNOWN_MAP(uint8_t, GetNumber34494, {34511, 1}, {34503, 2}, {34505, 3}, {34509, 4}, {34508, 5},
          {34494, 6}, {34507, 10}, {34504, 11}, {34506, 12}, {34510, 13}, {34513, 14}, {34537, 15},
          {34547, 16}, {39491, 17}, {34638, 18})
KNOWN_MAP(uint8_t, GetKind30275, {30276, 1}, {30275, 2}, {34254, 3})
KNOWN_MAP(uint16_t, GetValue34327, {34327, 301}, {34518, 301}, {34328, 401}, {34519, 401},
          {34329, 501}, {34520, 501}, {34330, 601}, {34521, 601}, {34331, 701}, {34522, 701})
KNOWN_MAP(uint8_t, GetKind34408, {34408, 1}, {34414, 2}, {34421, 3})
KNOWN_MAP(uint8_t, GetUsePlaceKind, {34245, 1}, {34460, 2}, {34517, 3})
KNOWN_MAP(uint8_t, GetKind34104, {34104, 1}, {34293, 1}, {34251, 2}, {34424, 2}, {34288, 3},
          {34289, 3}, {34434, 3})
KNOWN_MAP(uint8_t, GetNumber30562, {34473, 1}, {34474, 2}, {30562, 4}, {30577, 5})

#undef KNOWN_MAP

uint8_t TFItem::GetWeaponClass(uint16_t id) {
  // Two ids lead to each class, for instance 25027 and 25133 to class 3. Classes 2 and 7 are not
  // given out.
  return uint8_t(MapOf(
      id, {{25025, 1},  {25131, 1},  {25027, 3},  {25133, 3},  {25028, 4},  {25134, 4}, {25026, 5},
           {25132, 5},  {25029, 6},  {25135, 6},  {25047, 8},  {25136, 8},  {25048, 9}, {25137, 9},
           {25049, 10}, {25138, 10}, {25050, 11}, {25139, 11}, {25051, 12}, {25140, 12}}));
}

// Joins three separate runs of five ids into one numbering from 1 to 15. Id 25100 lies in the
// second run and gives 25100 - 25098 + 6 = 8.
uint8_t TFItem::GetIndex25075(uint16_t id) {
  if (id >= 25075 && id <= 25079) return uint8_t(id - 25075 + 1);
  if (id >= 25098 && id <= 25102) return uint8_t(id - 25098 + 6);
  if (id >= 25125 && id <= 25129) return uint8_t(id - 25125 + 11);
  return 0;
}

uint8_t TFItem::GetSameItemKind(uint16_t id) {
  return uint8_t(MapOf(id, {{25175, 1}, {25178, 2}, {25179, 3}}));
}

uint8_t TFItem::GetBagSize(uint16_t id) {
  return uint8_t(MapOf(id, {{25154, 5}, {25193, 5}, {25155, 3}}));
}

uint8_t TFItem::GetNumber34594(uint16_t id) {
  return uint8_t(MapOf(id, {{34594, 1}, {34602, 2}, {34622, 3}, {34644, 4}}));
}

namespace {

// First is the lowest of six consecutive ids that belong to Companion.
struct CompanionBlock {
  uint16_t First;
  uint16_t Companion;
};

// Six item ids per companion, in order.
constexpr CompanionBlock kCompanionBlocks[] = {
    {36100, 12002}, {36106, 12004}, {36112, 12007}, {36118, 12009}, {36124, 12015},
    {36130, 12017}, {36196, 12052}, {36202, 12053}, {36208, 14108}, {36214, 12057},
    {36220, 14276}, {36226, 14272}, {36232, 12065}, {36238, 12061}, {36244, 12066},
};

// The blocks do not overlap, so at most one can match. They are not contiguous either: 36130
// covers up to 36135 and the next block starts at 36196, so ids between them find nothing. The
// pointer refers to the constant array and stays valid.
const CompanionBlock* BlockOf(uint16_t id) {
  for (const CompanionBlock& b : kCompanionBlocks)
    if (id >= b.First && id < b.First + 6) return &b;
  return nullptr;
}

}  // namespace

// Id 36203 falls in the block starting at 36202 and gives 12053.
uint16_t TFItem::CompanionOfItem36100(uint16_t id) {
  const CompanionBlock* b = BlockOf(id);
  return b ? b->Companion : 0;
}

// Position within the block, 1 to 6; 36203 gives 2. It is 0 exactly when BlockOf finds no block.
uint8_t TFItem::BlockIndex36100(uint16_t id) {
  const CompanionBlock* b = BlockOf(id);
  return b ? uint8_t(id - b->First + 1) : 0;
}

// ---- composite rules ----

bool TFItem::IsStackable(uint16_t id) const {
  // Stackable is what remains after all exclusions, so a new item kind stacks unless a test here
  // rejects it. Both AddItems methods use the answer to choose between a counted stack and a
  // single piece with full attributes.
  const tables::RecordView r = Known(id);
  if (!r.Data) return false;
  const uint8_t pos = r.U8(f::EquipPos);
  const uint8_t sub = r.U8(f::SubKind);
  if ((pos >= 1 && pos <= 6) || IsVehicle(id) || IsMultiCell(id)) return false;
  if (GetPos9Variant(id) != 0) return false;
  if (OneOf(id, {39074, 39097, 34106})) return false;
  if (GetTimeLimit(id) != 0) return false;
  if (GetBonus25Kind(id) != 0) return false;
  if (sub == 130 || sub == 135 || sub == 151) return false;
  if (OneOf(id, {34152, 34155, 34022, 34017, 34160, 34163, 34164, 34464, 34168})) return false;
  if (pos == 18) return false;
  if (OneOf(id, {34209, 34215, 34232, 34253, 34291, 34414, 34525})) return false;
  // Together with the test for 18 above, this shuts out positions 11 to 18. Positions 0 and 7 to
  // 10 pass, among them the 8 that CorrectRecord gives to items 30064 to 30067.
  if ((pos >= 11 && pos <= 17) || id == 34207) return false;
  return true;
}

uint8_t TFItem::GetFurniturePlaceKind(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 255;
  const uint8_t kind = r.U8(f::Kind);
  const bool single = !IsMultiCell(id);
  // Kinds other than 28, 29 and 30 leave with 1 before any placing data is read.
  if (kind != 28 && kind != 29 && kind != 30) return 1;
  if (kind == 30) {
    const uint8_t sub = r.U8(f::SubKind);
    if (sub == 153 || sub == 152) return 255;
  } else if (kind == 29) {
    // Code 2 needs a single-cell item with both words zero. If either word is set, the item goes
    // on to the three-byte test below.
    if (single && r.U16(f::PlaceWord1) == 0 && r.U16(f::PlaceWord2) == 0) return 2;
  } else if (single) {
    return 3;
  }
  // Reached by kind 30 outside sub-kinds 152 and 153, by kind 29 items that missed code 2 and by
  // multi-cell items of kind 28. One zero byte among the three is enough for 255.
  const bool placed =
      r.U8(f::PlaceByte1) != 0 && r.U8(f::PlaceByte2) != 0 && r.U8(f::PlaceByte3) != 0;
  return placed ? 0 : 255;
}

uint8_t TFItem::GetCompoundState(uint16_t id) const {
  const tables::RecordView r = Known(id);
  // The first rule that matches decides, so the order is part of the result: a vehicle that also
  // covers several cells answers 2, not 3.
  if (!r.Data || r.U8(f::HeldBack) == 1) return 255;
  // Tests a single bit. Flags of 28 (16 + 8 + 4) contain it, while flags of 8 do not.
  if (r.U16(f::RestrictFlags) & 4) return 1;
  if (IsMultiCell(id)) return 2;
  if (IsVehicle(id)) return 3;
  if (r.U16(f::Material) != 0 || r.U8(f::SubKind) == 142) return 0;
  return 4;
}

bool TFItem::CheckSwitchItem(uint16_t id) const {
  // The sub-kind is tried before the fixed ids, and flag tells the two routes apart: 0 for a
  // sub-kind, 1 for an id.
  const uint8_t sub = GetSubKind(id);
  int32_t mode = 0;
  uint8_t flag = 0;
  if (sub == 56 || sub == 57 || sub == 102) {
    mode = sub == 56 ? 1 : sub == 57 ? 2 : 3;
  } else if (id == 34258 || id == 34259 || id == 34257) {
    // The ids are not in numeric order: 34257, the lowest, is mode 3.
    mode = id == 34258 ? 1 : id == 34259 ? 2 : 3;
    flag = 1;
  } else {
    return false;
  }
  // The question has a side effect: a match reports the choice through the link before true is
  // returned, so asking twice reports twice.
  links::Call(ItemTableLinks().SwitchItemChosen, mode, flag);
  return true;
}

bool TFItem::IsGemId22154(uint16_t id) const {
  TItemRecord record;
  GetRecord(id, record);
  if (record[f::HeldBack] == 1) return false;
  // Ids 22164 and 22165 lie between the two ranges and are left out.
  return (id >= 22154 && id <= 22163) || (id >= 22166 && id <= 22179);
}

bool TFItem::GetCompanionItemKind(uint16_t id) const {
  // Each of the four ids is tied to one job and answers true for every other job. A job of 0
  // equals none of them, so all four then answer true.
  const int32_t job = links::Ask(ItemTableLinks().LocalJob, 0);
  switch (id) {
    case 21191:
      return job != 8;
    case 21192:
      return job != 7;
    case 21193:
      return job != 9;
    case 21194:
      return job != 10;
    default:
      return false;
  }
}
