/*
 * Reads an item's two bonus slots, counts those that stones and levels raise, and writes them as
 * text. Stored values are centred on 100, so 100 means no bonus.
 */
#include "data/goods_marks.h"

#include "data/item_layout.h"

namespace goods_marks {

namespace f = tables::item_field;

TBonusSlots TBonusSlots::Of(const tables::RecordView& Record) {
  return {{Record.U16(f::BonusAttr1), Record.U16(f::BonusAttr2)},
          {Record.I32(f::BonusValue1), Record.I32(f::BonusValue2)}};
}

bool RaisableAttribute(int32_t Attribute, bool Shooting) {
  switch (Attribute) {
    case 25:
    case 26:
    case 207:
    case 208:
    case 210:
    case 211:
    case 214:
    case 215:
    case 216:
      return true;
    case 217:
      return Shooting;
    default:
      return false;
  }
}

int32_t TBonusSlots::Raisable(bool Shooting) const {
  int32_t n = 0;
  for (size_t i = 0; i < 2; ++i)
    if (RaisableAttribute(Attr[i], Shooting) && Value[i] >= 101) ++n;
  return n;
}

// Wider than Raisable: any attribute except 0 and 250 counts, not just the listed ones.
int32_t TBonusSlots::Raised() const {
  int32_t n = 0;
  for (size_t i = 0; i < 2; ++i)
    if (Attr[i] != 0 && Attr[i] != 250 && Value[i] > 100) ++n;
  return n;
}

std::string BonusText(const TBonusSlots& Slots, const std::array<int32_t, 2>& Adjust,
                      const std::array<int32_t, 3>& Extras, TAttrName Name) {
  std::string text;
  for (size_t i = 0; i < 2; ++i) {
    const char* name = Name(Slots.Attr[i]);
    if (!name) continue;
    if (*name != '\0') text += text.empty() ? std::string(name) : ", " + std::string(name);
    const int32_t stored = Slots.Value[i];
    // Skips the adjustment and the extras as well, leaving the name alone.
    if (stored == 0 || stored == 100) continue;
    // Widened first so a very low stored value cannot overflow. Stored 112 with adjustment -3
    // gives 9, shown as ":+9".
    const int64_t v = int64_t(stored) - 100 + Adjust[i];
    text += v < 0 ? ":-" + std::to_string(-v) : ":+" + std::to_string(v);
    if (Slots.Attr[i] == 100) text += "%";
    // A slot stored below 100 shows its negative number but takes no extras.
    if (stored < 101) continue;
    for (const int32_t extra : Extras)
      if (extra > 0) text += "+" + std::to_string(extra);
  }
  return text;
}

}  // namespace goods_marks
