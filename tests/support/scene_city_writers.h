#pragma once
#include <string>

#include "tests/support/table_writers.h"

// The small sample scene, building, recipe, skill menu, robot and talk tables
// of the sample installation, with the compiled default (identity) keys.
namespace fixtures {

// The three template scenes (house 10000, city 10500, guild base 11197), two
// fields and one instance-mission scene.
TableFileWriter SampleSceneTable();
TableFileWriter SampleBuildingTable();
TableFileWriter SampleSkillMenuTable();
TableFileWriter SampleRobotTable();
TableFileWriter SampleTalkTable();

// Folder/Data/SceneData.Dat, Building.Dat, Compound2.Dat (header only: the
// fixed recipes), SkMenu.Dat, Robot.Dat and Talk.Dat.
void WriteSampleSceneCityTables(const std::string& Folder);

}  // namespace fixtures
