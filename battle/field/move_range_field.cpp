#include "battle/field/move_range_field.h"

// Neutral answers until the field's pass map, cost flood, path trace and
// footprint test (and the camera's follow of a walker) are joined here: the
// map stays as it is, no neighbour is offered a cost, the path ends at its
// target, no cell fits, and the camera stays.
namespace move_range_field {

void BuildPassMap(TFightField&, const TFightHum&, TMoveMap&) {}
void RelaxMoveCost(TFightField&, TMoveMap&, int32_t, int32_t, int32_t, const TFightHum&) {}
void TracePathStep(TFightField&, TFightHum&, int32_t&, int32_t&, int32_t, const TMoveMap&,
                   int32_t&) {}
bool CanStandAt(TFightField&, const TFightHum&, int32_t, int32_t, bool, const TMoveMap&) {
  return false;
}
void MarkBuildingCells(TFightField&, const TFightHum&, TMoveMap&, uint8_t) {}
void MarkGateCells(TFightField&, const TFightHum&, TMoveMap&, uint8_t) {}
void FollowWalkingFighter(TFightField&, int32_t) {}

}  // namespace move_range_field
