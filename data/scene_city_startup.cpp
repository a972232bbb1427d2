/*
 * One call registers the create and free rows for the scene and city tables, each row working on a
 * global pointer. The create steps written out here make an object only when its pointer is null.
 */
#include "data/scene_city_startup.h"

#include "data/building_table.h"
#include "data/compound_table.h"
#include "data/dup_mis_manage.h"
#include "data/place_manage.h"
#include "data/robot_table.h"
#include "data/scene_table.h"
#include "data/skill_menu_table.h"
#include "data/talk_table.h"
#include "platform/display_globals.h"
#include "platform/registration.h"

void RegisterStartup_sceneAndCityTables(registration::StartupRegistry& tables) {
  tables.RegisterCreate("DupMisList", [] {
    if (!DupMisList) DupMisList = new TDupMisManage();
  });
  registration::RegisterDeleteOnFree(tables, "DupMisList", DupMisList);
  tables.RegisterCreate("TPlaceManage", [] {
    if (!PlaceManage) PlaceManage = new TPlaceManage();
  });
  registration::RegisterDeleteOnFree(tables, "TPlaceManage", PlaceManage);

  registration::RegisterLoadedTable(tables, "TalkTable", TalkTable);
  tables.RegisterCreate("SkillMenuTable", [] {
    if (!SkillMenuTable) SkillMenuTable = new TFSkillMenu();
    // Runs also when the table already exists, so a repeated start refreshes it.
    SkillMenuTable->Reload();
  });
  registration::RegisterDeleteOnFree(tables, "SkillMenuTable", SkillMenuTable);
  registration::RegisterLoadedTable(tables, "BuildingTable", BuildingTable);
  registration::RegisterLoadedTable(tables, "RobotTable", RobotTable);
  // Reading the scenes adds instance scenes to DupMisList and guild bases to PlaceManage, and
  // skips either one that is null. Both therefore have to exist before this step runs.
  tables.RegisterCreate("SceneTable", [] {
    if (!SceneTable) SceneTable = new TFSceneData();
    // The game reads it from the current folder, which on its own platform
    // is always the program folder; here that is the installation folder.
    SceneTable->ReadFile(ExeDir + "Data\\SceneData.Dat");
  });
  registration::RegisterDeleteOnFree(tables, "SceneTable", SceneTable);
  registration::RegisterLoadedTable(tables, "Compound2Table", Compound2Table);
}
