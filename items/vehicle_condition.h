#pragma once
#include <cstdint>

// A vehicle's condition as the repair window's target place shows it: its
// damage against the item's damage limit, and the slot's 16-bit counter.

// ceil(rank^1.3) x 1,800, rank being byte 45 of the item's record; 0 for an
// item the table lacks. At or above it the vehicle counts as damaged.
uint32_t VehicleDamageLimit(uint16_t ItemId);

// The share of the gauge left whole: Width x (limit - damage) / limit, the
// damage taken as signed (0 or less: whole); 0 once damaged or for limit 0.
int32_t VehicleGaugeFill(int32_t Width, int32_t Damage, uint32_t Limit);

// Draws the condition in the 167 x 167 place whose top-left corner is
// (X, Y): "Damage: D/L" and "Counter: C" above a gauge at its bottom, green
// on dark grey, red over its whole width once the vehicle is damaged.
void DrawVehicleCondition(int32_t X, int32_t Y, uint16_t ItemId, uint32_t Damage, uint16_t Counter);

namespace vehicle_condition {
inline constexpr int32_t kGaugeLeft = 10;  // in the place
inline constexpr int32_t kGaugeTop = 152;
inline constexpr int32_t kGaugeWidth = 147;
inline constexpr int32_t kGaugeHeight = 6;
inline constexpr int32_t kTextLeft = 10;
inline constexpr int32_t kTextTop = 114;
inline constexpr int32_t kLineStep = 18;
inline constexpr uint32_t kBack = 0x00404040;    // $00BBGGRR
inline constexpr uint32_t kWhole = 0x0000C000;   // green
inline constexpr uint32_t kBroken = 0x000000FF;  // red
inline constexpr uint32_t kText = 0x00FFFFFF;
}  // namespace vehicle_condition
