#pragma once
#include <array>
#include <cstdint>
#include <string>

// The texts a vending row shows for a good from its 50-byte goods record
// and the item table: the name with its plus and second levels, and the
// description of its bonuses, wear, uses, time limit and held item.
using TGoodsRecord = std::array<uint8_t, 50>;

// The item's name followed by "+" and the plus level, then "+ " and the
// second level, where the item's equipment position allows them.
std::string GoodsNameText(uint16_t ItemId, const TGoodsRecord& Data);
// The description; the item's own description text when nothing else
// shows and for the kinds that always show it. ServerNow in days.
std::string GoodsDescription(uint16_t ItemId, const TGoodsRecord& Data, double ServerNow);
