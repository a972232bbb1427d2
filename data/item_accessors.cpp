// The item table's field accessors, class predicates and small-number
// classes. An unknown id reads an empty record: every field is 0.
#include <cstring>

#include "data/item_layout.h"
#include "data/item_table.h"

namespace f = tables::item_field;

namespace {
// The position range shared by the equipment tests below. Position 7 is outside it, although
// GetTimeLimit accepts 7.
bool IsEquipPos(uint8_t pos) {
  return pos >= 1 && pos <= 6;
}
}  // namespace

uint8_t TFItem::GetKind(uint16_t id) const {
  return Known(id).U8(f::Kind);
}
uint8_t TFItem::GetEquipPos(uint16_t id) const {
  return Known(id).U8(f::EquipPos);
}
uint8_t TFItem::GetSubKind(uint16_t id) const {
  return Known(id).U8(f::SubKind);
}
uint8_t TFItem::GetRequiredLevel(uint16_t id) const {
  return Known(id).U8(f::RequiredLevel);
}
uint16_t TFItem::GetRestrictFlags(uint16_t id) const {
  return Known(id).U16(f::RestrictFlags);
}
uint16_t TFItem::GetSkillId(uint16_t id) const {
  return Known(id).U16(f::SkillId);
}

// The type picks one of two look words; any other type answers 0 without a lookup.
uint16_t TFItem::GetLookWord(uint16_t id, int32_t type) const {
  if (type == 1) return Known(id).U16(f::LookWord3);
  if (type == 2) return Known(id).U16(f::LookWord4);
  return 0;
}

// Reads the same field as GetBoxContent, but for every kind of item.
uint16_t TFItem::GetWord425(uint16_t id) const {
  return Known(id).U16(f::Content);
}
uint16_t TFItem::GetWord429(uint16_t id) const {
  return Known(id).U16(f::UnknownLook);
}

// The time limit counts only at positions 1..7; elsewhere the word is ignored and 0 returned.
uint16_t TFItem::GetTimeLimit(uint16_t id) const {
  const tables::RecordView r = Known(id);
  const uint8_t pos = r.U8(f::EquipPos);
  return pos >= 1 && pos <= 7 ? r.U16(f::TimeLimit) : 0;
}

// The content word counts as a box's content only for kind 17, so other kinds answer 0 even when
// the word is set.
uint16_t TFItem::GetBoxContent(uint16_t id) const {
  const tables::RecordView r = Known(id);
  return r.U8(f::Kind) == 17 ? r.U16(f::Content) : 0;
}

// 255 means no variant, which keeps it distinct from a stored variant of 0.
uint8_t TFItem::GetPartVariant(uint16_t id) const {
  const tables::RecordView r = Known(id);
  const uint8_t pos = r.U8(f::EquipPos);
  return r.Data && pos >= 11 && pos <= 18 ? r.U8(f::PartVariant) : 255;
}

// Takes a record number, not an item id. The seven bytes are the attribute (2, low byte first),
// the extra byte, then the value less 100 (4, low byte first).
void TFItem::GetBonusSlot(uint32_t recordNumber, int32_t slot, std::array<uint8_t, 7>& out) const {
  // Cleared before the checks, so a wrong slot or record number leaves seven zeros rather than the
  // caller's old bytes.
  out.fill(0);
  if ((slot != 1 && slot != 2) || recordNumber > file_.RecordCount()) return;
  const tables::RecordView r = file_.Record(recordNumber);
  const uint16_t attr = r.U16(slot == 1 ? f::BonusAttr1 : f::BonusAttr2);
  const uint8_t extra = r.U8(slot == 1 ? f::BonusByte1 : f::BonusByte2);
  // Subtracts in 64 bits because a very low stored value would overflow 32. Stored 150 packs as
  // 50, 0, 0, 0; stored 90 gives -10 and packs as 246, 255, 255, 255.
  const int64_t value = int64_t(r.I32(slot == 1 ? f::BonusValue1 : f::BonusValue2)) - 100;
  const auto packed = uint32_t(int32_t(value));  // wraps like the stored int32
  out[0] = uint8_t(attr);
  out[1] = uint8_t(attr >> 8);
  out[2] = extra;
  for (int i = 0; i < 4; ++i)
    out[size_t(3 + i)] = uint8_t(packed >> (8 * i));
}

// Returns the value as stored, with 100 still included, unlike GetBonusSlot. A slot other than 1
// or 2 gives an empty effect.
TFItem::TEffect TFItem::GetEffect(uint16_t id, int32_t n) const {
  if (n != 1 && n != 2) return {};
  const tables::RecordView r = Known(id);
  return {r.U16(n == 1 ? f::BonusAttr1 : f::BonusAttr2),
          r.I32(n == 1 ? f::BonusValue1 : f::BonusValue2)};
}

uint16_t TFItem::GetUseCount(uint16_t id) const {
  return Known(id).U16(f::UseCount);
}

// Looks at the first bonus slot only, and only for sub kind 154: attribute 25 gives 1, 26 gives 2.
uint8_t TFItem::GetBonus25Kind(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (r.U8(f::SubKind) != 154) return 0;
  const uint16_t attr = r.U16(f::BonusAttr1);
  return attr == 25 ? 1 : attr == 26 ? 2 : 0;
}

int32_t TFItem::GetBonus25Value(uint16_t id) const {
  // Without this test an unknown id would read 0 and answer -100. A stored 100 also answers 0, so
  // only GetBonus25Kind tells the two apart.
  if (GetBonus25Kind(id) == 0) return 0;
  return int32_t(int64_t(Known(id).I32(f::BonusValue1)) - 100);
}

namespace {
// Answers 0 both for another sub kind and for a matching item whose rank is 0; callers cannot tell
// these apart.
uint8_t ParamOfSubKind(const tables::RecordView& r, uint8_t subKind) {
  return r.U8(f::SubKind) == subKind ? r.U8(f::Rank) : 0;
}
}  // namespace

uint8_t TFItem::GetSubKind107Param(uint16_t id) const {
  return ParamOfSubKind(Known(id), 107);
}
uint8_t TFItem::GetParam45OfSubKind141(uint16_t id) const {
  return ParamOfSubKind(Known(id), 141);
}
// Goes by the id alone; the item's sub kind is not looked at.
uint8_t TFItem::GetParam45Of39073(uint16_t id) const {
  return id == 39073 ? Known(id).U8(f::Rank) : 0;
}

// 0 is a real answer here, so 255 marks items outside the group. Id 34237 gets 0 whatever its
// rank, while the ten ids 34356..34365 give their stored rank.
uint8_t TFItem::GetParam45Of34356(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 255;
  if (id == 34237) return 0;
  if (id < 34356 || id > 34365) return 255;
  return r.U8(f::Rank);
}

// Id 39177 answers 1 ahead of the sub kind test. Other items of sub kind 112 answer their rank, so
// the result can be above 1 and should be tested against 0.
uint8_t TFItem::IsSubKind112(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (r.Data && id == 39177) return 1;
  return ParamOfSubKind(r, 112);
}

uint8_t TFItem::IsSubKind111(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (r.Data && id == 39058) return 1;
  return ParamOfSubKind(r, 111);
}

// Two ids have fixed answers that override their records; sub kind 110 otherwise supplies its
// rank.
uint8_t TFItem::IsSaleFurniture(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (r.Data && id == 39059) return 1;
  if (r.Data && id == 39086) return 3;
  return ParamOfSubKind(r, 110);
}

// The listed ids take a fixed class whatever their sub kind or rank; only the remaining ids fall
// through to the rank of sub kind 108.
uint8_t TFItem::IsContainerFurniture(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 0;
  switch (id) {
    case 39009:
      return 1;
    case 39012:
    case 39160:
    case 39174:
    case 39270:
    case 39317:
    case 39366:
    case 39418:
    case 39447:
    case 39478:
      return 2;
    case 39132:
    case 39493:
      return 3;
    case 39509:
      return 4;
    default:
      return ParamOfSubKind(r, 108);
  }
}

uint8_t TFItem::GetSubKind109Param(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 0;
  switch (id) {
    case 39018:
    case 39139:
    case 39155:
    case 39184:
    case 39265:
      return 5;
    // Listed although it answers 0, since the default would return its rank if its sub kind were
    // 109.
    case 39019:
      return 0;
    case 39112:
    case 39146:
    case 39147:
    case 39165:
    case 39169:
    case 39170:
    case 39189:
    case 39198:
    case 39220:
    case 39275:
    case 39280:
    case 39281:
      return 2;
    case 39149:
    case 39150:
    case 39183:
    case 39260:
    case 39261:
      return 3;
    case 39162:
    case 39272:
      return 4;
    default:
      return ParamOfSubKind(r, 109);
  }
}

uint8_t TFItem::GetMallHeldBack(uint16_t id) const {
  return Known(id).U8(f::HeldBack);
}
uint16_t TFItem::GetLargePictureWord(uint16_t id) const {
  return Known(id).U16(f::Word20);
}

// The lowest bit comes last, or first when reversed: 5 gives "00000101", reversed "10100000".
std::string TFItem::ByteToBinText(uint8_t value, bool reversed) {
  std::string text(8, '0');
  for (int bit = 0; bit < 8; ++bit) {
    const char digit = (value >> bit) & 1 ? '1' : '0';
    text[size_t(reversed ? bit : 7 - bit)] = digit;
  }
  return text;
}

// ---- class predicates ----

bool TFItem::IsFirearm(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 11;
}
bool TFItem::IsKind26(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 26;
}
bool TFItem::IsKind27(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 27;
}
bool TFItem::IsKind28(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 28;
}
bool TFItem::IsKind29(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 29;
}
bool TFItem::IsKind30(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 30;
}
bool TFItem::IsKind40(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 40;
}
bool TFItem::IsKind53(uint16_t id) const {
  return Known(id).Data && GetKind(id) == 53;
}

bool TFItem::IsFurniture(uint16_t id) const {
  const uint8_t kind = GetKind(id);
  return kind == 29 || kind == 30;
}

bool TFItem::IsVehicle(uint16_t id) const {
  return GetKind(id) == 39;
}

bool TFItem::IsSocketStone(uint16_t id) const {
  const uint8_t kind = GetKind(id);
  return kind == 52 || kind == 54;
}

// Id 30000 passes whatever its kind, but only when the table lists it.
bool TFItem::IsKind24OrId30000(uint16_t id) const {
  const uint16_t n = IndexOf(id);
  // Index 0 means not found, and the upper bound is checked before the record is read.
  if (n == 0 || n > file_.RecordCount()) return false;
  return id == 30000 || file_.Record(n).U8(f::Kind) == 24;
}

bool TFItem::IsSubKind100(uint16_t id) const {
  return GetSubKind(id) == 100;
}
bool TFItem::IsSubKind101(uint16_t id) const {
  return GetSubKind(id) == 101;
}
bool TFItem::IsSubKind104(uint16_t id) const {
  return GetSubKind(id) == 104;
}
bool TFItem::IsSubKind121(uint16_t id) const {
  return GetSubKind(id) == 121;
}
bool TFItem::IsSubKind136(uint16_t id) const {
  return GetSubKind(id) == 136;
}
bool TFItem::IsSubKind142(uint16_t id) const {
  return GetSubKind(id) == 142;
}
bool TFItem::IsSubKind179(uint16_t id) const {
  return GetSubKind(id) == 179;
}
bool TFItem::IsSubKind180(uint16_t id) const {
  return GetSubKind(id) == 180;
}
bool TFItem::IsDesignItem(uint16_t id) const {
  return GetSubKind(id) == 103;
}
bool TFItem::IsRemoteControl(uint16_t id) const {
  return GetSubKind(id) == 105;
}
bool TFItem::IsCollectingTool(uint16_t id) const {
  return GetSubKind(id) == 117;
}
bool TFItem::IsSubKind152(uint16_t id) const {
  return GetSubKind(id) == 152;
}
bool TFItem::IsSubKind153(uint16_t id) const {
  return GetSubKind(id) == 153;
}
bool TFItem::IsEquipment(uint16_t id) const {
  return IsEquipPos(GetEquipPos(id));
}

bool TFItem::IsMachinePart(uint16_t id) const {
  const uint8_t pos = GetEquipPos(id);
  return pos >= 11 && pos <= 18;
}

bool TFItem::IsEquipPos11To17(uint16_t id) const {
  const uint8_t pos = GetEquipPos(id);
  return pos >= 11 && pos <= 17;
}

bool TFItem::IsEquipPos18(uint16_t id) const {
  return GetEquipPos(id) == 18;
}

// The Data test matters: an unknown id reads a width and height of 0, which differ from 1 and
// would count as multi-cell.
bool TFItem::IsMultiCell(uint16_t id) const {
  const tables::RecordView r = Known(id);
  return r.Data && (r.U8(f::Width) != 1 || r.U8(f::Height) != 1);
}

bool TFItem::TestWord423(uint16_t id) const {
  return file_.Record(IndexOf(id)).U16(f::UseCount) != 0;
}

// All three must hold: a Word20 above 1000, bit 512 among the restriction flags and a position of
// 1..6. An unknown id fails on the first.
bool TFItem::IsFlag512Equipment(uint16_t id) const {
  const tables::RecordView r = Known(id);
  return r.U16(f::Word20) > 1000 && (r.U16(f::RestrictFlags) & 512) != 0 &&
         IsEquipPos(r.U8(f::EquipPos));
}

// ---- small-number classes ----

uint8_t TFItem::IsSubKind161Or127(uint16_t id) const {
  const uint8_t sub = GetSubKind(id);
  return sub == 127 ? 2 : sub == 161 ? 1 : 0;
}

// The answer is 4 rather than 1, and sub kind 138 alone is not enough: the item must also sit at
// position 1..6.
uint8_t TFItem::IsSubKind138Equipment(uint16_t id) const {
  return IsEquipment(id) && GetSubKind(id) == 138 ? 4 : 0;
}

// Three outcomes: 0 for items not at position 9, 1 or 2 for the two known ids, and 255 for any
// other item at position 9.
uint8_t TFItem::GetPos9Variant(uint16_t id) const {
  if (GetEquipPos(id) != 9) return 0;
  return id == 34059 ? 1 : id == 34194 ? 2 : 255;
}

uint8_t TFItem::TestFurnitureBytes(uint16_t id) const {
  const tables::RecordView r = Known(id);
  // The byte must equal 4 exactly; 4 combined with other bits answers 0. An unknown id also stops
  // here.
  if (r.U8(f::FurnitureFlags) != 4) return 0;
  switch (id) {
    case 39003:
    case 39055:
    case 39172:
      return 3;
    case 39030:
    case 39069:
    case 39098:
    case 39107:
    case 39108:
    case 39127:
    case 39342:
      return 1;
    case 39053:
    case 39087:
    case 39088:
      return 4;
    case 39093:
    case 39226:
    case 39257:
    case 39258:
    case 39259:
    case 39344:
      return 2;
    default:
      break;
  }
  // Reached only by ids the switch does not list, and it takes precedence over the place byte.
  if (IsItemSet39218(id)) return 1;
  // Turns the byte around, 1..4 becoming 4..1 (5 less the byte); other values give 0.
  switch (r.U8(f::PlaceByte3)) {
    case 1:
      return 4;
    case 2:
      return 3;
    case 3:
      return 2;
    case 4:
      return 1;
    default:
      return 0;
  }
}

// The flag is tested before the position, so an item that is not equipment still answers 1 when
// bit 16 is set. Without the flag, equipment gives 0 and the rest 255.
uint8_t TFItem::IsFlag16Equipment(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 255;
  if (r.U16(f::RestrictFlags) & 16) return 1;
  return IsEquipPos(r.U8(f::EquipPos)) ? 0 : 255;
}

// Bit 2 gives 1 before the class is considered. Then kinds 39 and 53 give 255 at any size, but
// kinds 28, 29 and 30 only when larger than one cell: a 1 by 1 item of kind 29 gives 0, a 2 by 1
// one 255.
uint8_t TFItem::IsTradeBlocked(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 255;
  if (r.U16(f::RestrictFlags) & 2) return 1;
  const uint8_t kind = r.U8(f::Kind);
  const bool multi = IsMultiCell(id);
  if ((IsFurniture(id) && multi) || (kind == 28 && multi) || kind == 39 || kind == 53) return 255;
  return 0;
}

uint8_t TFItem::IsFlag16Blocked(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data) return 255;
  if (r.U16(f::RestrictFlags) & 16) return 1;
  const uint8_t kind = r.U8(f::Kind);
  const bool multi = IsMultiCell(id);
  if (IsEquipPos(r.U8(f::EquipPos)) || ((IsFurniture(id) || kind == 28) && multi) || kind == 39)
    return 255;
  return 0;
}

// Bits 1 and 128 matter only together with bit 4: flags 4 give 0, 5 and 132 give 255, but 129
// gives 0. A held-back byte of 1 gives 255 before any flag is read.
uint8_t TFItem::GetFlagState(uint16_t id) const {
  const tables::RecordView r = Known(id);
  if (!r.Data || r.U8(f::HeldBack) == 1) return 255;
  const uint16_t flags = r.U16(f::RestrictFlags);
  if (!(flags & 4)) return 0;
  if (flags & 1) return 255;
  return (flags & 128) ? 255 : 0;
}

// The three fixed ids answer true even with no item table; other ids need the table, and without
// one the answer is false.
bool IsLuckyBagItem(uint16_t id) {
  if (id == 35033 || id == 35058 || id == 35067) return true;
  return ItemTable && ItemTable->GetSubKind(id) == 159;
}
