/*
 * Builds the display name and the one-line description of a goods item from its table record and
 * the raw bytes of its own data. Both entry points first decode the bytes into level texts and
 * bonuses; the name appends the texts, the description spreads the bonuses over the attributes.
 * The description then fills numbered parts, each with its own condition, and joins those that
 * have text. An item without a table record gives an empty string, and the helpers count on that
 * check having been made. No state is kept, and the current time comes from the caller.
 */
#include "features/housing/goods_description.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/attribute_labels.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/item_icon.h"

namespace {
namespace goods_text {

namespace f = tables::item_field;

// The wear scale's divisor (single precision of 250, as the uses count it).
constexpr double kWearScale = 250.00048828125;
constexpr size_t kDescriptionCut = 66;

struct TLevels {
  std::string Plus;
  std::string Second;
  int32_t PlusBonus = 0;
  int32_t SecondBonus = 0;
  int32_t StoneBonus = 0;
  std::array<int32_t, 2> Adjust{};
};

// Low byte first: 0x34 followed by 0x12 reads as 0x1234.
uint16_t U16(const TGoodsRecord& d, size_t at) {
  return uint16_t(d[at] | d[at + 1] << 8);
}

goods_marks::TBonusSlots BonusSlots(uint16_t id) {
  return goods_marks::TBonusSlots::Of(ItemTable->Record(ItemTable->IndexOf(id)));
}

TLevels Levels(uint16_t id, const TGoodsRecord& d) {
  namespace m = goods_marks;
  TLevels out;
  const TFItem& t = *ItemTable;
  const uint8_t plus = d[36], second = d[11], wear = d[4];
  const uint8_t pos = t.GetEquipPos(id);
  const m::TBonusSlots slots = BonusSlots(id);
  const int32_t raisable = slots.Raisable();
  // A plus of 3 shows "+3" and shares out a bonus of 2 * 3 = 6.
  if (pos >= 1 && pos <= 5 && plus != 0) {
    out.Plus = "+" + std::to_string(plus);
    out.PlusBonus = m::SlotShare(raisable, 2 * plus);
  }
  if (pos >= 1 && pos <= 6 && second != 0 && wear < 250) {
    out.Second = "+ " + std::to_string(second);
    // The bound protects the kForgeBonus lookup: a second level of 12 still shows "+ 12" but adds
    // no bonus.
    out.SecondBonus = second <= 10 ? m::SlotShare(raisable, m::kForgeBonus[second]) : 0;
  }
  const uint16_t stone = U16(d, 26);
  if (t.IsEquipment(id) && stone != 0 && t.IsSocketStone(stone)) {
    const int32_t rank = ItemTable->Record(ItemTable->IndexOf(stone)).U8(f::Rank);
    // The stone's bonus is shared by Raised(), not by the Raisable() count used above; a rank of 4
    // gives 8 to share.
    out.StoneBonus = m::SlotShare(slots.Raised(), 2 * rank);
  }
  out.Adjust = {m::HighNibble(d[37]), m::LowNibble(d[37])};
  return out;
}

std::string AttributesPart(uint16_t id, const TLevels& lv) {
  const auto name = [](uint16_t attribute) -> const char* {
    return attribute == 250 ? nullptr : AttributeLabel(attribute, AttrLabels::Hint);
  };
  return goods_marks::BonusText(BonusSlots(id), lv.Adjust,
                                {lv.StoneBonus, lv.PlusBonus, lv.SecondBonus}, name);
}

std::string DescriptionText(uint16_t id) {
  std::string text = ItemTable->Record(ItemTable->IndexOf(id)).Str(f::Description, 254);
  if (text.size() > kDescriptionCut) text.resize(kDescriptionCut);
  return text;
}

}  // namespace goods_text
}  // namespace

std::string GoodsNameText(uint16_t ItemId, const TGoodsRecord& Data) {
  if (!ItemTable || ItemTable->IndexOf(ItemId) == 0) return {};
  const goods_text::TLevels lv = goods_text::Levels(ItemId, Data);
  return ItemTable->GetName(ItemId) + lv.Plus + lv.Second;
}

std::string GoodsDescription(uint16_t ItemId, const TGoodsRecord& Data, double ServerNow) {
  namespace g = goods_text;
  namespace f = tables::item_field;
  if (!ItemTable || ItemTable->IndexOf(ItemId) == 0) return {};
  const TFItem& t = *ItemTable;
  const tables::RecordView r = t.Record(t.IndexOf(ItemId));
  const g::TLevels lv = g::Levels(ItemId, Data);
  const uint8_t wear = Data[4];
  const uint16_t stone = g::U16(Data, 26), held = g::U16(Data, 21);
  bool on[11] = {};
  std::string part[11];
  on[1] = t.GetBonus25Kind(ItemId) == 0;
  on[2] = on[3] = true;
  on[4] = t.TestWord423(ItemId);
  // Equipment counted in uses shows those instead of a state, so parts 4 and 5 never appear
  // together.
  on[5] = t.IsEquipment(ItemId) && !on[4];
  on[6] = t.IsEquipment(ItemId);
  on[7] = t.GetTimeLimit(ItemId) != 0;
  on[8] = r.U8(f::SubKind) == 145;
  on[9] = t.GetPos9Variant(ItemId) == 2 && held != 0;
  on[10] = t.IsSubKind138Equipment(ItemId) != 0 || on[4] || on[7];
  if (on[1]) part[1] = g::AttributesPart(ItemId, lv);
  if (const uint8_t level = r.U8(f::RequiredLevel); level != 0)
    part[3] = "limit " + std::to_string(level);
  if (on[4]) {
    const uint16_t uses = r.U16(f::UseCount);
    const int64_t k = goods_marks::UsesLeft(wear, uses, g::kWearScale);
    part[4] = r.U8(f::Kind) == 11 && uses != 0 ? "Bullets: " + std::to_string(k) + "use"
                                               : "(Uses:" + std::to_string(k) + "use)";
  }
  if (on[5]) {
    // Rounding up keeps a nearly worn item above zero: wear 249 leaves 1 of 250, about 0.4, shown
    // as 1/100. Wear 0 gives 99.9998 and so 100, and wear 250 gives 0.
    const auto state = int64_t(std::ceil((250 - int32_t(wear)) / g::kWearScale * 100));
    part[5] = "State: " + std::to_string(state) + "/100";
    if (on[6] && stone != 0 && t.IsSocketStone(stone)) part[6] = "Inserted:" + t.GetName(stone);
  }
  if (on[7]) {
    double start = 0;
    // The start time is a double in bytes 28 to 35. It is copied out because a byte record need
    // not be aligned for a double.
    std::memcpy(&start, Data.data() + 28, sizeof start);
    part[7] = LimitTimeText(t.GetTimeLimit(ItemId), start, ServerNow, true);
  }
  if (on[8]) part[8] = "(Anti-seal:" + std::to_string(r.U8(f::AntiSeal)) + "%)";
  if (on[9]) part[9] = "Item: " + t.GetName(held);
  part[10] = g::DescriptionText(ItemId);
  std::string text;
  bool first = true;
  // Uses and time limit go in front of the text so far, the rest behind it. Parts 1, 4, 7 and 10
  // holding A, B, C and D grow from "A" to "B A", "C B A" and then "C B A D".
  for (int32_t i = 1; i <= 10; ++i) {
    if (!on[i] || part[i].empty()) continue;
    if (first)
      text = part[i];
    else if (i == 4 || i == 7)
      text = part[i] + " " + text;
    else
      text += " " + part[i];
    first = false;
  }
  const uint8_t kind = r.U8(f::Kind);
  // These kinds drop the joined parts and show the table description alone, as does an item for
  // which no part had text.
  if (text.empty() || (kind >= 20 && kind <= 22) || kind == 37 || kind == 38)
    return g::DescriptionText(ItemId);
  return text;
}
