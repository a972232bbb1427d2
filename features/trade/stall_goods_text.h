#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TFItem;

// The goods of another player's item stall as reply 23/33 carries them, and
// the two texts the buyer's list shows for each: the name suffix with the
// upgrade marks and the condensed description.
namespace stall_goods {

inline constexpr size_t kRecordBytes = 32;
inline constexpr size_t kHeaderBytes = 16;
inline constexpr size_t kMaxText = 66;

// One goods record: a copy of the seller's bag item with price, tag and mode.
struct GoodsRecord {
  uint8_t Slot = 0;
  uint16_t ItemId = 0;
  uint8_t Stock = 0;
  uint8_t Wear = 0;
  int32_t Price = 0;
  uint8_t ItemByte5 = 0;
  uint8_t EnhanceLevel = 0;
  uint16_t InsertedStone = 0;
  double StartTime = 0;
  uint8_t UpgradeLevel = 0;
  uint8_t BonusAdjust = 0;
  uint16_t LookItem = 0;
  int32_t Tag = 0;
  uint16_t SecondItem = 0;
  uint8_t Mode = 0;  // 1 unit price, 2 lot price, else none
};

// Reads the 32 bytes at the front of `bytes`; nullopt when fewer remain.
std::optional<GoodsRecord> ReadGoodsRecord(std::string_view bytes);

// "+" upgrade and "+ " enhancement behind the item's name, as they apply.
std::string NameSuffix(const GoodsRecord& goods, const TFItem& items);

// The description column's text (uncut). Nullopt when the goods need the
// enhancement share of a level the share table does not hold (above 10):
// the list ends at such goods.
std::optional<std::string> GoodsDescription(const GoodsRecord& goods, const TFItem& items,
                                            double serverNow);

// The chat line of a sale from an own stall: "Sold Apple 2pcs".
std::string SoldLine(std::string_view name, int32_t count);

}  // namespace stall_goods
