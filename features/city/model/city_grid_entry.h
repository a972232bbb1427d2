#pragma once

namespace registration {
class StepRegistry;
}

// Every world entry gives the local player a fresh city grid.
void RegisterCityGridEntry(registration::StepRegistry& Entry);
