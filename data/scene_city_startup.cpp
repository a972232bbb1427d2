#include "data/scene_city_startup.h"

#include <string_view>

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

namespace {

template <typename T>
void RegisterFreeOf(registration::StartupRegistry& tables, std::string_view key, T*& global) {
  tables.RegisterFree(key, [&global] {
    delete global;
    global = nullptr;
  });
}

template <typename T>
void RegisterSceneCityTable(registration::StartupRegistry& tables, std::string_view key,
                            T*& global) {
  tables.RegisterCreate(key, [&global] {
    if (!global) global = new T();
    global->LoadFromFile();
  });
  RegisterFreeOf(tables, key, global);
}

}  // namespace

void RegisterStartup_sceneAndCityTables(registration::StartupRegistry& tables) {
  tables.RegisterCreate("DupMisList", [] {
    if (!DupMisList) DupMisList = new TDupMisManage();
  });
  RegisterFreeOf(tables, "DupMisList", DupMisList);
  tables.RegisterCreate("TPlaceManage", [] {
    if (!PlaceManage) PlaceManage = new TPlaceManage();
  });
  RegisterFreeOf(tables, "TPlaceManage", PlaceManage);

  RegisterSceneCityTable(tables, "TalkTable", TalkTable);
  tables.RegisterCreate("SkillMenuTable", [] {
    if (!SkillMenuTable) SkillMenuTable = new TFSkillMenu();
    SkillMenuTable->Reload();
  });
  RegisterFreeOf(tables, "SkillMenuTable", SkillMenuTable);
  RegisterSceneCityTable(tables, "BuildingTable", BuildingTable);
  RegisterSceneCityTable(tables, "RobotTable", RobotTable);
  tables.RegisterCreate("SceneTable", [] {
    if (!SceneTable) SceneTable = new TFSceneData();
    // The game reads it from the current folder, which on its own platform
    // is always the program folder; here that is the installation folder.
    SceneTable->ReadFile(ExeDir + "Data\\SceneData.Dat");
  });
  RegisterFreeOf(tables, "SceneTable", SceneTable);
  RegisterSceneCityTable(tables, "Compound2Table", Compound2Table);
}
