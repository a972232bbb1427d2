/*
 * Decodes the goods records of another player's stall and words them for the buyer's list.
 * ReadGoodsRecord turns 32 bytes into a GoodsRecord; NameSuffix and GoodsDescription then combine
 * that record with the item table. Both texts use the same UpgradeMark and EnhanceMark tests, so a
 * level shown behind the name is also the one counted into the bonuses. GoodsDescription computes
 * its sections first and joins them at the end, where the order of the calls decides the order of
 * the text.
 */
#include "features/trade/stall_goods_text.h"

#include <array>
#include <bit>

#include "data/attribute_labels.h"
#include "data/goods_marks.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "items/item_icon.h"
#include "net/field_reader.h"
#include "text/helpers.h"

namespace stall_goods {
namespace {

constexpr uint16_t kBoxItem = 34194;  // holds a second item
constexpr uint8_t kWornOut = 250;
constexpr uint16_t kAntiSealOffset = 416;
constexpr uint8_t kAntiSealSubKind = 145;
constexpr uint8_t kBulletKind = 11;

// 250.000885 as the single-precision value the rule counts with, so that a
// piece with no wear shows exactly its uses.
const float kWearScale = std::bit_cast<float>(uint32_t(0x437A003A));

// Id 0 and an id the table does not know both give an empty view.
tables::RecordView GoodsItemRecord(const TFItem& items, uint16_t id) {
  const uint16_t index = id != 0 ? items.IndexOf(id) : 0;
  return index != 0 ? items.Record(index) : tables::RecordView{};
}

bool UpgradeMark(const GoodsRecord& g, uint8_t pos) {
  return pos >= 1 && pos <= 5 && g.UpgradeLevel != 0;
}

// Reaches one equip position further than the upgrade mark, to 6, and disappears once wear is 250
// or more.
bool EnhanceMark(const GoodsRecord& g, uint8_t pos) {
  return pos >= 1 && pos <= 6 && g.EnhanceLevel != 0 && g.Wear < kWornOut;
}

// Ids 73 and 250 leave the slot out.
const char* BonusName(uint16_t attr) {
  return attr == 73 || attr == 250 ? nullptr : AttributeLabel(attr, AttrLabels::Stall);
}

int64_t UsesLeft(uint8_t wear, uint16_t uses) {
  return goods_marks::UsesLeft(wear, uses, kWearScale);
}

// Wear counts up from 0 to 250, so the state falls: wear 0 gives 100/100, wear 100 gives 150 * 100
// / 250 = 60/100.
std::string StateText(uint8_t wear) {
  return "State: " + std::to_string((int32_t(kWornOut) - int32_t(wear)) * 100 / 250) + "/100";
}

std::string Cut(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

}  // namespace

std::optional<GoodsRecord> ReadGoodsRecord(std::string_view bytes) {
  if (bytes.size() < kRecordBytes) return std::nullopt;
  // The reads below follow the wire order and add up to exactly kRecordBytes; a field added,
  // dropped or resized shifts all the later ones.
  net::Reader r(bytes, 1);
  GoodsRecord g;
  g.Slot = r.u8();
  g.ItemId = r.u16();
  g.Stock = r.u8();
  g.Wear = r.u8();
  g.Price = r.i32();
  g.ItemByte5 = r.u8();
  g.EnhanceLevel = r.u8();
  g.InsertedStone = r.u16();
  g.StartTime = r.f64();
  g.UpgradeLevel = r.u8();
  g.BonusAdjust = r.u8();
  g.LookItem = r.u16();
  g.Tag = r.i32();
  g.SecondItem = r.u16();
  g.Mode = r.u8();
  return g;
}

// Both marks can apply at once: upgrade 5 with enhancement 3 gives "+5+ 3".
std::string NameSuffix(const GoodsRecord& g, const TFItem& items) {
  const uint8_t pos = items.GetEquipPos(g.ItemId);
  std::string s;
  if (UpgradeMark(g, pos)) s += "+" + std::to_string(g.UpgradeLevel);
  if (EnhanceMark(g, pos)) s += "+ " + std::to_string(g.EnhanceLevel);
  return s;
}

std::optional<std::string> GoodsDescription(const GoodsRecord& g, const TFItem& items,
                                            double serverNow) {
  namespace f = tables::item_field;
  const tables::RecordView rec = GoodsItemRecord(items, g.ItemId);
  // An unknown item gets an empty text, not nullopt, so it does not end the list.
  if (rec.Empty()) return std::string();
  const uint16_t id = g.ItemId;
  const uint8_t pos = items.GetEquipPos(id);
  const bool equipment = items.IsEquipment(id);
  const goods_marks::TBonusSlots slots = goods_marks::TBonusSlots::Of(rec);
  const int32_t qualifying = slots.Raisable(true);
  // Twice the upgrade level is what gets shared out: +3 passes 6 to SlotShare.
  const int32_t upgradeShare =
      UpgradeMark(g, pos) ? goods_marks::SlotShare(qualifying, 2 * g.UpgradeLevel) : 0;
  int32_t enhanceShare = 0;
  const bool part1 = items.GetBonus25Kind(id) == 0;
  if (EnhanceMark(g, pos) && qualifying != 0) {
    // Keeps the level inside kForgeBonus. Only an item whose bonuses are shown ends the list here;
    // for the others the share would not be used, so it stays 0.
    if (g.EnhanceLevel >= std::size(goods_marks::kForgeBonus)) {
      if (part1) return std::nullopt;
    } else {
      enhanceShare = goods_marks::SlotShare(qualifying, goods_marks::kForgeBonus[g.EnhanceLevel]);
    }
  }
  int32_t stoneShare = 0;
  const bool stone = g.InsertedStone != 0 && items.IsSocketStone(g.InsertedStone);
  if (equipment && stone) {
    // The stone's bonus comes from its own record, not the equipment's: rank 2 passes 4 to
    // SlotShare.
    const int32_t bonus = GoodsItemRecord(items, g.InsertedStone).U8(f::Rank);
    stoneShare = goods_marks::SlotShare(slots.Raised(), 2 * bonus);
  }

  // Section 1: the bonuses.
  const std::string bonuses =
      part1 ? goods_marks::BonusText(
                  slots,
                  {goods_marks::HighNibble(g.BonusAdjust), goods_marks::LowNibble(g.BonusAdjust)},
                  {stoneShare, upgradeShare, enhanceShare}, BonusName)
            : std::string();

  // Section 3: the required level.
  const uint8_t level = rec.U8(f::RequiredLevel);
  const std::string levelText = level != 0 ? "Req LV " + std::to_string(level) : "";

  // Section 4: the uses left.
  const bool part4 = items.TestWord423(id);
  const uint8_t kind = rec.U8(f::Kind);
  const uint16_t uses = rec.U16(f::UseCount);
  std::string usesText;
  if (part4) {
    const std::string n = std::to_string(UsesLeft(g.Wear, uses));
    // Ammunition reads "Bullets" and is left out when its record has no use count; other kinds
    // show their uses even then.
    if (kind != kBulletKind)
      usesText = "(Uses:" + n + "use)";
    else if (uses != 0)
      usesText = "(Bullets:" + n + "use)";
  }

  // Parts 5, 6 and 9: the state, the inserted stone and the held item.
  const bool holds = id == kBoxItem && pos == 9 && g.SecondItem != 0;
  // An item that counts uses shows those in place of state and stone; a filled box passes
  // regardless.
  const bool part5 = ((equipment || id == kBoxItem) && !part4) || holds;
  const std::string stateText =
      part5 && (equipment || items.IsMachinePart(id)) ? StateText(g.Wear) : "";
  std::string stoneText;
  if (equipment && part5 && stone) stoneText = "Inserted:" + items.GetName(g.InsertedStone);
  std::string heldText;
  if (holds) {
    heldText = "Item: " + items.GetName(g.SecondItem);
    if (g.EnhanceLevel != 0) heldText += "+ " + std::to_string(g.EnhanceLevel);
    const uint16_t secondUses = items.GetUseCount(g.SecondItem);
    if (items.GetKind(g.SecondItem) == kBulletKind) {
      if (secondUses != 0)
        heldText += " Tries:" + std::to_string(UsesLeft(g.Wear, secondUses)) + "use";
    } else {
      heldText += " " + StateText(g.Wear);
    }
  }

  // Section 7: the time left; section 8: the anti-seal value.
  const uint16_t limit = items.GetTimeLimit(id);
  const std::string timeText = limit != 0 ? LimitTimeText(limit, g.StartTime, serverNow, true) : "";
  const std::string sealText = rec.U8(f::SubKind) == kAntiSealSubKind
                                   ? "(Anti-seal:" + std::to_string(rec.U8(kAntiSealOffset)) + "%)"
                                   : "";

  // Section 10: the item's own description.
  const std::string own = Cut(rec.Str(f::Description, f::DescriptionCapacity));
  // These items carry their own description after the other sections. The rest show it only when
  // no other section produced text.
  const bool part10 = items.IsSubKind138Equipment(id) != 0 || part4 || limit != 0;

  std::string text;
  // Adds a part with one space between; empty parts leave no stray blanks.
  const auto back = [&text](const std::string& part) {
    if (part.empty()) return;
    text = text.empty() ? part : text + " " + part;
  };
  const auto front = [&text](const std::string& part) {
    if (part.empty()) return;
    text = text.empty() ? part : part + " " + text;
  };
  back(bonuses);
  back(levelText);
  // The uses go in front of the bonuses and level, and the time, added later, in front of the
  // uses. A timed item with uses thus reads time, uses, bonuses, level, and so on.
  front(usesText);
  back(stateText);
  back(stoneText);
  front(timeText);
  back(sealText);
  back(heldText);
  if (part10) back(own);

  // These kinds show their own description alone. The choice comes last, so the nullopt above
  // applies to them too.
  switch (kind) {
    case 20:
    case 21:
    case 22:
    case 37:
    case 38:
      return own;
    default:
      return text.empty() ? own : text;
  }
}

std::string SoldLine(std::string_view name, int32_t count) {
  return JoinWords({"Sold", name, std::to_string(count) + "pcs"});
}

}  // namespace stall_goods
