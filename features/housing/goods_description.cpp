#include "features/housing/goods_description.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/attribute_labels.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/item_icon.h"

namespace {
namespace goods_text {

namespace f = tables::item_field;

// The wear scale's divisor (single precision of 250, as the uses count it).
constexpr double kWearScale = 250.00048828125;
constexpr int32_t kSecondBonus[11] = {0, 2, 4, 6, 8, 10, 12, 14, 18, 24, 32};
constexpr size_t kDescriptionCut = 66;

struct TBonusSlot {
  uint16_t Attribute = 0;
  int32_t Value = 0;
};

struct TLevels {
  std::string Plus;
  std::string Second;
  int32_t PlusBonus = 0;
  int32_t SecondBonus = 0;
  int32_t StoneBonus = 0;
  int32_t Adjust[2] = {0, 0};
};

uint16_t U16(const TGoodsRecord& d, size_t at) {
  return uint16_t(d[at] | d[at + 1] << 8);
}

std::array<TBonusSlot, 2> BonusSlots(uint16_t id) {
  const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(id));
  return {{{r.U16(f::BonusAttr1), r.I32(f::BonusValue1)},
           {r.U16(f::BonusAttr2), r.I32(f::BonusValue2)}}};
}

bool Boostable(uint16_t attribute) {
  for (const uint16_t a : {25, 26, 207, 208, 210, 211, 214, 215, 216})
    if (a == attribute) return true;
  return false;
}

TLevels Levels(uint16_t id, const TGoodsRecord& d) {
  TLevels out;
  const TFItem& t = *ItemTable;
  const uint8_t plus = d[36], second = d[11], wear = d[4];
  const uint8_t pos = t.GetEquipPos(id);
  const std::array<TBonusSlot, 2> slots = BonusSlots(id);
  int32_t boosted = 0;
  for (const TBonusSlot& s : slots)
    if (Boostable(s.Attribute) && s.Value >= 101) ++boosted;
  const auto share = [boosted](int32_t whole) {
    return boosted == 1 ? whole : boosted == 2 ? whole / 2 : 0;
  };
  if (pos >= 1 && pos <= 5 && plus != 0) {
    out.Plus = "+" + std::to_string(plus);
    out.PlusBonus = share(2 * plus);
  }
  if (pos >= 1 && pos <= 6 && second != 0 && wear < 250) {
    out.Second = "+ " + std::to_string(second);
    out.SecondBonus = second <= 10 ? share(kSecondBonus[second]) : 0;
  }
  const uint16_t stone = U16(d, 26);
  if (t.IsEquipment(id) && stone != 0 && t.IsSocketStone(stone)) {
    int32_t m = 0;
    for (const TBonusSlot& s : slots)
      if (s.Attribute != 0 && s.Attribute != 250 && s.Value > 100) ++m;
    const int32_t rank = ItemTable->Record(ItemTable->IndexOf(stone)).U8(f::Rank);
    out.StoneBonus = m == 1 ? 2 * rank : m == 2 ? rank : 0;
  }
  if (d[37] != 0) {
    out.Adjust[0] = HighNibbleSigned(d[37]);
    out.Adjust[1] = HighNibbleSigned(uint8_t(d[37] << 4));
  }
  return out;
}

std::string AttributesPart(uint16_t id, const TLevels& lv) {
  std::string part;
  const std::array<TBonusSlot, 2> slots = BonusSlots(id);
  for (size_t i = 0; i < 2; ++i) {
    const TBonusSlot& s = slots[i];
    if (s.Attribute == 250) continue;
    const std::string name = AttributeLabel(s.Attribute, AttrLabels::Hint);
    if (!name.empty()) part += part.empty() ? name : ", " + name;
    if (s.Value == 0 || s.Value == 100) continue;
    const int32_t d = s.Value - 100 + lv.Adjust[i];
    part += d >= 0 ? ":+" + std::to_string(d) : ":-" + std::to_string(-d);
    if (s.Attribute == 100) part += "%";
    if (s.Value - 100 <= 0) continue;
    for (const int32_t bonus : {lv.StoneBonus, lv.PlusBonus, lv.SecondBonus})
      if (bonus > 0) part += "+" + std::to_string(bonus);
  }
  return part;
}

std::string DescriptionText(uint16_t id) {
  std::string text = ItemTable->Record(ItemTable->IndexOf(id)).Str(f::Description, 254);
  if (text.size() > kDescriptionCut) text.resize(kDescriptionCut);
  return text;
}

}  // namespace goods_text
}  // namespace

int32_t HighNibbleSigned(uint8_t Value) {
  const int32_t amount = (Value >> 4) & 7;
  return (Value & 0x80) != 0 ? -amount : amount;
}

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
    const auto k = int64_t(std::ceil((250 - int32_t(wear)) / (g::kWearScale / uses)));
    part[4] = r.U8(f::Kind) == 11 && uses != 0 ? "Bullets: " + std::to_string(k) + "use"
                                               : "(Uses:" + std::to_string(k) + "use)";
  }
  if (on[5]) {
    const auto state = int64_t(std::ceil((250 - int32_t(wear)) / g::kWearScale * 100));
    part[5] = "State: " + std::to_string(state) + "/100";
    if (on[6] && stone != 0 && t.IsSocketStone(stone)) part[6] = "Inserted:" + t.GetName(stone);
  }
  if (on[7]) {
    double start = 0;
    std::memcpy(&start, Data.data() + 28, sizeof start);
    part[7] = LimitTimeText(t.GetTimeLimit(ItemId), start, ServerNow, true);
  }
  if (on[8]) part[8] = "(Anti-seal:" + std::to_string(r.U8(f::AntiSeal)) + "%)";
  if (on[9]) part[9] = "Item: " + t.GetName(held);
  part[10] = g::DescriptionText(ItemId);
  std::string text;
  bool first = true;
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
  if (text.empty() || (kind >= 20 && kind <= 22) || kind == 37 || kind == 38)
    return g::DescriptionText(ItemId);
  return text;
}
