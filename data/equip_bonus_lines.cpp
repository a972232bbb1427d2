/*
 * Builds the texts and totals that describe an item's two bonus attributes. EquipBonusLines clears
 * the record first, so an unknown item leaves it blank. It then works out the shares of bonus
 * byte, forge level and socket stone once for the whole item, because they depend on how many
 * attributes are strong, and last adds them to each attribute in turn.
 */
#include "data/equip_bonus_lines.h"

#include "data/attribute_labels.h"

#include <cstdlib>

#include "data/equip_recalc_parts.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/text_helpers.h"
#include "platform/arith_errors.h"

namespace {

namespace f = tables::item_field;

const char* BonusLineName(int32_t attribute) {
  return AttributeLabel(attribute, AttrLabels::Equip);
}

bool IsBonusLineStrong(int32_t attribute, int32_t stored) {
  return stored > 100 && goods_marks::RaisableAttribute(attribute, true);
}

std::string BonusLinePlus(int32_t v) {
  std::string text("+");
  text += std::to_string(v);
  return text;
}

}  // namespace

void EquipBonusLines(uint16_t itemId, uint8_t bonusByte, uint8_t forgeLevel, uint16_t socketItemId,
                     uint8_t tuningByte, rStrItemAttr& record) {
  record = rStrItemAttr{};
  const equip_recalc::TItemFacts item = equip_recalc::FactsOf(itemId);
  if (!item.Known) return;
  const std::array<int32_t, 2>& attr = item.Attr;
  const std::array<int32_t, 2>& stored = item.Stored;
  const uint8_t pos = item.EquipPos;
  // The lines count more attributes as strong than the recomputation does.
  const int32_t strong = int32_t(IsBonusLineStrong(attr[0], stored[0])) +
                         int32_t(IsBonusLineStrong(attr[1], stored[1]));

  const int32_t byteShare =
      pos >= 1 && pos <= 5 ? equip_recalc::BonusByteShare(bonusByte, strong) : 0;
  const int32_t forge = pos >= 1 && pos <= 6 ? equip_recalc::ForgeShare(forgeLevel, strong) : 0;
  // Both socket stone kinds count here, and the doubled power is not bounded.
  int32_t stone = 0;
  // The stone's power is split by the number of strong attributes, counted with the item's own
  // test and leaving out 250: a stone of rank 4 gives 8 to a single one, 4 to each of two, and
  // nothing when there is none.
  if (ItemTable->IsEquipment(itemId) && socketItemId != 0 &&
      ItemTable->IsSocketStone(socketItemId)) {
    int32_t c = 0;
    for (int32_t k = 0; k < 2; ++k)
      if (item.Strong(k) && attr[size_t(k)] != 250) ++c;
    const int32_t power = ItemTable->Record(ItemTable->IndexOf(socketItemId)).U8(f::Rank);
    stone = c == 1 ? 2 * power : c == 2 ? power : 0;
  }
  if (tuningByte > 0) record.Tuning = {PackedNibble(tuningByte, 1), PackedNibble(tuningByte, 2)};

  std::string& s = record.Summary;
  for (size_t k = 0; k < 2; ++k) {
    // Stored values are offset by 100, so 112 means +12 and 95 means -5.
    const int32_t bonus = CheckedSub32(stored[k], 100);
    record.Bonuses[k] = bonus;
    record.Attributes[k] = attr[k];
    if (attr[k] == 73 || attr[k] == 250) continue;
    const std::string name = BonusLineName(attr[k]);
    if (!name.empty()) {
      if (!s.empty() && k != 0) s += ", ";
      if (k == 0) s.clear();
      s += name;
    }
    if (stored[k] == 0 || stored[k] == 100) continue;
    const int32_t n = CheckedAdd32(bonus, record.Tuning[k]);
    s += n < 0 ? ":-" : ":+";
    // Widening before the negation keeps the lowest 32-bit value from overflowing.
    s += std::to_string(n < 0 ? -int64_t(n) : int64_t(n));
    if (n != 0) record.Lines[k] += BonusLinePlus(n);
    record.Totals[k] = n;
    if (attr[k] == 100) s += "%";
    // Only an attribute with a positive stored bonus receives the shares. With stored 112, tuning
    // 3, a stone share of 8 and no others, the summary shows the name and ":+15+8", the line
    // "+15+8", and the total is 23.
    if (stored[k] <= 100) continue;
    std::string parts;
    if (stone > 0) {
      record.Totals[k] = CheckedAdd32(record.Totals[k], stone);
      parts += BonusLinePlus(stone);
    }
    if (byteShare > 0) {
      record.Totals[k] = CheckedAdd32(record.Totals[k], byteShare);
      parts += BonusLinePlus(byteShare);
    }
    if (forge > 0) {
      record.Totals[k] = CheckedAdd32(record.Totals[k], forge);
      parts += BonusLinePlus(forge);
    }
    // The line lists the bonus byte before the stone; the summary the
    // stone first.
    if (byteShare > 0) record.Lines[k] += BonusLinePlus(byteShare);
    if (stone > 0) record.Lines[k] += BonusLinePlus(stone);
    s += parts;
  }
  record.BonusBytePart = byteShare;
  record.SocketPart = stone;
  record.ForgePart = forge;
}
