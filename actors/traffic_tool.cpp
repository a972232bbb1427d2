#include "actors/traffic_tool.h"

#include "actors/light.h"

Pv_TTrafficTool::Pv_TTrafficTool(int32_t targetId)
    : TBasePlayer(targetId), DeployLight(std::make_unique<TLight>()) {
  Kind = 19;
}

Pv_TTrafficTool::~Pv_TTrafficTool() = default;

uint8_t RiddenMoveClass(const THuman& actor) {
  const auto* vehicle = dynamic_cast<const Pv_TTrafficTool*>(actor.Vehicle.get());
  if (!vehicle || vehicle->MoveClass > 3) return 0;
  return vehicle->MoveClass;
}
