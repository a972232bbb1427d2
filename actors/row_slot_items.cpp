/*
 * Decides which items in the part row of a figure count, by comparing each one with the other
 * items of the same row. The free functions hold the rules and read the row through CostumeLooks;
 * the THuman and TBasePlayer methods at the end apply them to the figure itself, to one of its
 * pets, or to a follower under the partner rules. Nothing is stored: each answer is worked out
 * from the current row, the item table and the fixed id lists, so it follows a change of equipment
 * at once.
 */
#include "actors/row_slot_items.h"

#include <algorithm>
#include <array>
#include <utility>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "data/item_layout.h"
#include "data/item_table.h"

namespace {

constexpr int32_t kPartRowFirst = 7, kPartRowLast = 11;

// Up to three id ranges; unused ones are {0, 0}.
using TIdRanges = std::pair<uint16_t, uint16_t>[3];

// Id 0 has to be refused first, because the unused {0, 0} ranges would otherwise match an empty
// slot.
bool RowInIdRanges(uint16_t id, const TIdRanges& ranges) {
  return id != 0 && std::any_of(std::begin(ranges), std::end(ranges),
                                [id](const auto& r) { return id >= r.first && id <= r.second; });
}

bool IsRepeatableRowItem(uint16_t id) {
  static constexpr std::pair<uint16_t, uint16_t> kRanges[] = {
      {25070, 25071}, {25088, 25095}, {25112, 25114}, {25120, 25121},
      {25143, 25144}, {25160, 25161}, {25175, 25175}, {25178, 25180},
      {25184, 25184}, {25195, 25208}, {25305, 25305}};
  return std::any_of(std::begin(kRanges), std::end(kRanges),
                     [id](const auto& r) { return id >= r.first && id <= r.second; });
}

// Index 0 of the item table stands for an id that is not there. A true answer also proves that
// ItemTable exists, which later record reads rely on.
bool RowItemKnown(uint16_t id) {
  return id != 0 && ItemTable && ItemTable->IndexOf(id) != 0;
}

// Does no range check; callers pass an index already limited to the part row.
uint16_t RowItem(const THuman& figure, int32_t index) {
  return figure.CostumeLooks[size_t(index)].ItemId;
}

// The outrank groups; Others, when set, limits which members outrank. Only
// the player or only a partner has some; the members of all are disjoint, so
// their order does not matter.
enum class TRowSide : uint8_t { Both, Player, Partner };
// An item is judged by the group whose Members hold it. Others starting with 0 means that the
// members compete among themselves.
struct TRowGroup {
  TRowSide Side;
  TIdRanges Members;
  TIdRanges Others;
};

const std::array<TRowGroup, 8>& RowGroups() {
  static const std::array<TRowGroup, 8> groups{{
      {TRowSide::Partner, {{25064, 25068}, {25081, 25087}, {25213, 25218}}, {}},
      {TRowSide::Both, {{25088, 25095}, {25198, 25205}}, {{25088, 25095}}},
      {TRowSide::Both, {{25112, 25112}, {25195, 25195}}, {}},
      {TRowSide::Both, {{25113, 25113}, {25196, 25196}}, {}},
      {TRowSide::Both, {{25114, 25114}, {25197, 25197}}, {}},
      {TRowSide::Both, {{25120, 25120}, {25160, 25160}, {25207, 25207}}, {}},
      {TRowSide::Both, {{25121, 25121}, {25161, 25161}, {25208, 25208}}, {}},
      {TRowSide::Player, {{25180, 25180}, {25206, 25206}, {25305, 25305}}, {}},
  }};
  return groups;
}

// An unknown item ranks 0, so it cannot outrank anything, yet a known item with a higher rank can
// outrank it.
uint8_t RankOf(uint16_t id) {
  if (!RowItemKnown(id)) return 0;
  return ItemTable->Record(ItemTable->IndexOf(id)).U8(tables::item_field::Rank);
}

}  // namespace

bool IsRepeatedRowItem(const THuman& figure, int32_t index, bool partner) {
  if (index < kPartRowFirst || index > kPartRowLast) return false;
  const uint16_t id = RowItem(figure, index);
  if (!RowItemKnown(id)) return false;
  bool listed = IsRepeatableRowItem(id);
  if (partner) {
    const uint16_t npc = figure.NpcId();
    // Leaving here keeps NPC id 0 from matching items whose partner field is 0.
    if (npc == 0) return false;
    listed =
        listed || id == 25110 ||
        ItemTable->Record(ItemTable->IndexOf(id)).U16(tables::item_field::ExclusivePartner) == npc;
  }
  if (!listed) return false;
  const bool pair = id == 25207 || id == 25208;
  // Only lower slots are searched, so the first copy still counts. With 25207 in slot 7 and 25208
  // in slot 9, slot 9 is repeated and slot 7 is not.
  for (int32_t i = kPartRowFirst; i < index; ++i) {
    const uint16_t lower = RowItem(figure, i);
    if (lower == id || (pair && (lower == 25207 || lower == 25208))) return true;
  }
  return false;
}

bool IsOutrankedRowItem(const THuman& figure, int32_t index, bool partner) {
  if (index < kPartRowFirst || index > kPartRowLast) return false;
  const uint16_t id = RowItem(figure, index);
  if (id == 0) return false;
  const TRowSide excluded = partner ? TRowSide::Player : TRowSide::Partner;
  for (const TRowGroup& g : RowGroups()) {
    if (g.Side == excluded || !RowInIdRanges(id, g.Members)) continue;
    // In the limited group 25198 can be outranked by 25090, but 25090 never by 25198, since only
    // 25088..25095 are accepted as rivals.
    const bool limited = g.Others[0].first != 0;
    for (int32_t i = kPartRowFirst; i <= kPartRowLast; ++i) {
      const uint16_t other = RowItem(figure, i);
      const bool counts =
          limited ? RowInIdRanges(other, g.Others) : RowInIdRanges(other, g.Members);
      // The comparison is strict, so items of equal rank leave each other standing.
      if (i != index && counts && RankOf(other) > RankOf(id)) return true;
    }
    return false;
  }
  return false;
}

// Rank and slot order play no part here; the other item may sit anywhere in the row.
bool IsBarredRowItem(const THuman& figure, int32_t index) {
  if (index < kPartRowFirst || index > kPartRowLast) return false;
  const uint16_t id = RowItem(figure, index);
  const auto rowHolds = [&](uint16_t item) {
    for (int32_t i = kPartRowFirst; i <= kPartRowLast; ++i)
      if (RowItem(figure, i) == item) return true;
    return false;
  };
  if ((id == 25120 || id == 25160) && rowHolds(25208)) return true;
  return (id == 25121 || id == 25161) && rowHolds(25207);
}

bool THuman::IsRepeatedSlotItem(int32_t index) const {
  return IsRepeatedRowItem(*this, index, false);
}

bool THuman::IsOutrankedSlotItem(int32_t index) const {
  return IsOutrankedRowItem(*this, index, false);
}

bool THuman::IsBarredSlotItem(int32_t index) const {
  return IsBarredRowItem(*this, index);
}

// Answers the lowest slot that holds the item. 0 can mean "not worn" because the row starts at 7.
// The size test precedes the narrowing, or 65536 + 25110 would be taken for 25110.
uint8_t THuman::AccessorySlotOf(uint32_t itemId) const {
  if (itemId > 0xFFFF || !RowItemKnown(uint16_t(itemId))) return 0;
  for (int32_t i = kPartRowFirst; i <= kPartRowLast; ++i)
    if (RowItem(*this, i) == itemId) return uint8_t(i);
  return 0;
}

// Pets are numbered from 1 here, and a pet with CharId 0 counts as absent.
uint8_t TBasePlayer::PetAccessorySlotOf(int32_t member, uint32_t itemId) const {
  if (member < 1 || member >= kPetSlots) return 0;
  const TFollowNpc* pet = Pets[size_t(member)].get();
  if (!pet || pet->CharId == 0) return 0;
  return pet->AccessorySlotOf(itemId);
}

// Member 0 is the figure itself; higher numbers reach its pets, which only a TBasePlayer has. The
// answer is that of the barred test.
bool THuman::HasUpgradedAccessory(int32_t member, int32_t slot) const {
  if (member == 0) return IsBarredRowItem(*this, slot);
  const auto* owner = dynamic_cast<const TBasePlayer*>(this);
  if (!owner || member < 1 || member >= kPetSlots) return false;
  const TFollowNpc* pet = owner->Pets[size_t(member)].get();
  return pet && pet->CharId != 0 && IsBarredRowItem(*pet, slot);
}

// The actor's own state picks the rules: a follower owner slot of 0 or more means partner, whereas
// IsRepeatedSlotItem always uses the player's rules.
bool THuman::IsDuplicateCostume(const THuman& actor, int32_t slot) {
  return IsRepeatedRowItem(actor, slot, actor.FollowerOwnerSlot() >= 0);
}

bool THuman::IsOutrankedCostume(const THuman& actor, int32_t slot) {
  return IsOutrankedRowItem(actor, slot, actor.FollowerOwnerSlot() >= 0);
}
