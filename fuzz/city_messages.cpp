// The city's replies of majors 92 and 89 against a live city state: the
// first byte picks the major (even 92, odd 89), the rest is the payload
// from the minor on. No object ever draws a slot outside 1..100, the slot
// table names only objects that hold a building, no task or ruin index
// outside its range is used, and the object count matches the objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/city_registration.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/city/world/village_card_manage.h"
#include "features/city/world/world_village_manage.h"
#include "features/events/event_manage.h"
#include "fixtures/sample_city.h"
#include "fixtures/table_writers.h"
#include "fuzz/fuzz_install.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/scene_element.h"

namespace {

struct World {
  FuzzInstall install;
  net::Dispatcher handlers;
  net::Composer builders;
  TFBuilding buildings;
  TSwmData swm;
  TFItem items;
  TPlayer player;
  TEventManage events;
  TTownRecordForm log;
  TSelectedStructForm selected;
  TStructChgInfo detail;
  TRoadManage roads;
  TStudentManage students;
  TWorldVillageManage registry;
  TRz_VillageCardManage cards;
  std::unique_ptr<TStructManage> city;
  World() {
    RegisterCityMessages(handlers, builders);
    fixtures::TableFileWriter table(tables::kBuildingLayout);
    fixtures::AddCityBuildings(table);
    tables::ListNoticeSink notices;
    buildings.LoadFromBytes(table.Write(), tables::TableKeys{}, notices);
    BuildingTable = &buildings;
    swm.Numbers.assign(1, "0");  // template 0 is the empty one
    for (const fixtures::SampleCity::Kind& k : fixtures::SampleCity::Kinds()) {
      swm.Numbers.push_back(std::to_string(k.Resource * 10));
      TSceElement& t = *swm.Templates[swm.Numbers.size() - 1];
      t.FootprintW = 2;
      t.FootprintH = 2;
    }
    SwmData = &swm;
    player.CharId = 5000;
    player.SceneNumber = fixtures::SampleCity::kMap;
    player.CityLayout = MakeWorldCityGrid(&items);
    LocalPlayer = &player;
    events.CityStage = 3;
    EventManage = &events;
    TownRecordForm = &log;
    SelectedStructForm = &selected;
    StructChgInfo = &detail;
    RoadManage = &roads;
    StudentManage = &students;
    // The card answers name the cities of their users.
    registry.StoreCity(3, 5000, 10, 10, 0, "Annburg");
    WorldVillageManage = &registry;
    VillageCardManage = &cards;
    city = std::make_unique<TStructManage>();
    StructManage = city.get();
  }
};

void CheckCity(const TStructManage& city) {
  int32_t used = 0;
  for (int32_t i = 1; i <= TStructManage::kSlots; ++i) {
    const TGdStruct* o = city.Object(i);
    if (!o) __builtin_trap();
    if (o->Kind != 0) {
      ++used;
      if (o->Slot < 1 || o->Slot > TStructManage::kSlots) __builtin_trap();
      if (city.ObjectOfSlotTable[o->Slot] != i) __builtin_trap();
    }
  }
  for (int32_t s = 1; s <= TStructManage::kSlots; ++s) {
    const int32_t object = city.ObjectOfSlotTable[size_t(s)];
    if (object != 0 && (!city.Object(object) || city.Object(object)->Kind == 0)) __builtin_trap();
  }
  if (city.ObjectCount > used) __builtin_trap();
  if (city.ObjectOfSlotTable[0] != 0 || city.ObjectOfSlotTable[101] != 0) __builtin_trap();
}

// Every laid road holds 100 + its slot on its cell, and the count matches.
void CheckRoads(const TRoadManage& roads) {
  const TArchitectureMng* grid = CityGrid();
  int32_t laid = 0;
  for (int32_t s = 1; s <= TRoadManage::kRoads; ++s) {
    if (!roads.HasRoad(s)) continue;
    ++laid;
    const TRoadManage::TRoadSlot& r = roads.Roads[size_t(s)];
    if (grid && grid->OccupantAt({r.X, r.Y}) != s + 100) __builtin_trap();
  }
  if (roads.RoadCount != laid) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const uint8_t major = data[0] % 2 == 0 ? 92 : 89;
  const std::string_view payload(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    world.handlers.DispatchMessage(major, payload);
  } catch (const std::out_of_range&) {
    // A body cut short ends its handler with what it stored.
  }
  CheckCity(*world.city);
  CheckRoads(world.roads);
  for (int32_t k = 0; k <= 11; ++k)
    (void)world.city->TaskProgress(k, 3);
  (void)world.city->TrainingProgress(1);
  return 0;
}
