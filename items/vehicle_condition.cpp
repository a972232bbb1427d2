/*
 * Works out how worn a vehicle is and draws it as two text lines with a gauge beneath. The limit
 * comes from the item's rank in the item table, and the gauge shows the share of it still unused.
 * A limit of 0, as for an unknown item, is drawn as broken.
 */
#include "items/vehicle_condition.h"

#include <algorithm>
#include <string>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "graphics/primitives.h"
#include "platform/display_globals.h"
#include "text/chinese.h"

namespace vc = vehicle_condition;

uint32_t VehicleDamageLimit(uint16_t ItemId) {
  if (!ItemTable) return 0;
  const uint32_t index = ItemTable->IndexOf(ItemId);
  if (index == 0) return 0;
  const uint8_t rank = ItemTable->Record(index).U8(tables::item_field::Rank);
  return VehicleWearLimit(rank);
}

// Pixels left whole, rounded down: width 100, damage 25 and limit 200 give 100 * 175 / 200 = 87.
// The 64-bit product cannot overflow.
int32_t VehicleGaugeFill(int32_t Width, int32_t Damage, uint32_t Limit) {
  if (Limit == 0 || Width <= 0) return 0;
  const int64_t used = std::max<int64_t>(Damage, 0);
  if (used >= int64_t(Limit)) return 0;
  return int32_t(int64_t(Width) * (int64_t(Limit) - used) / int64_t(Limit));
}

void DrawVehicleCondition(int32_t X, int32_t Y, uint16_t ItemId, uint32_t Damage,
                          uint16_t Counter) {
  const uint32_t limit = VehicleDamageLimit(ItemId);
  // Read as signed, so values from 0x80000000 up turn negative and are shown as 0.
  const int32_t signedDamage = int32_t(Damage);
  const int64_t shown = std::max<int64_t>(signedDamage, 0);
  Tju_Chinese::DrawText(X + vc::kTextLeft, Y + vc::kTextTop, 0, vc::kText, 0, Tju_Chinese::kOneLine,
                        vc::kLineStep,
                        "Damage: " + std::to_string(shown) + "/" + std::to_string(limit));
  Tju_Chinese::DrawText(X + vc::kTextLeft, Y + vc::kTextTop + vc::kLineStep, 0, vc::kText, 0,
                        Tju_Chinese::kOneLine, vc::kLineStep,
                        "Counter: " + std::to_string(Counter));
  if (!FrameBuffer) return;
  const auto fill = [&](int32_t width, uint32_t colour) {
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2,
                   X + vc::kGaugeLeft, Y + vc::kGaugeTop, width, vc::kGaugeHeight,
                   ColorToARGB(255, colour));
  };
  const bool damaged = limit == 0 || shown >= int64_t(limit);
  if (damaged) {
    fill(vc::kGaugeWidth, vc::kBroken);
    return;
  }
  // The background covers the full width first; the whole part is then painted over its left end.
  fill(vc::kGaugeWidth, vc::kBack);
  const int32_t whole = VehicleGaugeFill(vc::kGaugeWidth, signedDamage, limit);
  if (whole > 0) fill(whole, vc::kWhole);
}
