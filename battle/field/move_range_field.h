#pragma once
#include <array>
#include <cstdint>

class TFightField;
class TFightHum;

// The field's movement search as the fighters' move range and walk reach it.
// Each answers neutrally here until the field's search and camera work joins
// it (see move_range_field.cpp).
namespace move_range_field {

using TMoveMap = std::array<uint8_t, 51 * 101>;

void BuildPassMap(TFightField& field, const TFightHum& f, TMoveMap& map);
void RelaxMoveCost(TFightField& field, TMoveMap& map, int32_t x, int32_t y, int32_t height,
                   const TFightHum& f);
void TracePathStep(TFightField& field, TFightHum& f, int32_t& x, int32_t& y, int32_t level,
                   const TMoveMap& map, int32_t& count);
bool CanStandAt(TFightField& field, const TFightHum& f, int32_t x, int32_t y, bool free,
                const TMoveMap& map);
void MarkBuildingCells(TFightField& field, const TFightHum& f, TMoveMap& map, uint8_t value);
void MarkGateCells(TFightField& field, const TFightHum& f, TMoveMap& map, uint8_t value);
void FollowWalkingFighter(TFightField& field, int32_t slot);

}  // namespace move_range_field
