#pragma once

namespace registration {
class StartupRegistry;
}

// The start-up and free rows of the instance list, the place table and the
// talk, skill menu, building, robot, scene and recipe tables.
void RegisterStartup_sceneAndCityTables(registration::StartupRegistry& tables);
