// The city state's per-message and per-frame work: a 92/1 layout of 100
// records end to end (reset, 100 footprint checks and writes, 100 objects),
// the city's frame steps with 100 buildings (the hover pass over the
// area, the see-through marks, ruins, the building strips and the texts),
// and a frame with roads, walkers and students besides.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_table.h"
#include "features/city/model/city_grid_access.h"
#include "features/city/model/gd_struct.h"
#include "features/city/model/road_manage.h"
#include "features/city/model/struct_manage.h"
#include "features/city/model/student_manage.h"
#include "features/city/windows/selected_struct_form.h"
#include "features/city/windows/struct_chg_form.h"
#include "features/city/windows/town_record_form.h"
#include "features/events/event_manage.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_city.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/map.h"
#include "world/scene_element.h"

namespace {

struct CityBenchWorld {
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
  TMouseInfo mouse;
  std::unique_ptr<TStructManage> city;
  std::string layout;

  CityBenchWorld() {
    fixtures::TableFileWriter table(tables::kBuildingLayout);
    fixtures::AddCityBuildings(table);
    tables::ListNoticeSink notices;
    buildings.LoadFromBytes(table.Write(), tables::TableKeys{}, notices);
    BuildingTable = &buildings;
    swm.Numbers.assign(1, "0");  // template 0 is the empty one
    for (const fixtures::SampleCity::Kind& k : fixtures::SampleCity::Kinds()) {
      swm.Numbers.push_back(std::to_string(k.Resource * 10));
      TSceElement& t = *swm.Templates[swm.Numbers.size() - 1];
      t.PicW = 100;
      t.PicH = 50;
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
    mouse.x = 400;
    mouse.y = 300;
    MouseInfo = &mouse;
    city = std::make_unique<TStructManage>();
    StructManage = city.get();
    // 100 one-cell buildings over the area, none of them a unit.
    fixtures::BodyWriter w(92, 1);
    w.u32(5000).u8(100);
    const uint16_t kinds[] = {105, 106, 109, 133, 124};
    for (int i = 0; i < 100; ++i) {
      std::string rec = fixtures::BodyWriter(0)
                            .u16(kinds[i % 5])
                            .u8(uint8_t(24 + i % 25))
                            .u8(uint8_t(33 + i / 25 * 3))
                            .u8(1)
                            .u8(0)
                            .u8(1)
                            .u16(50)
                            .take();
      rec.erase(0, 1);
      rec.resize(41, '\0');
      w.u8(uint8_t(i + 1)).bytes(rec);
    }
    layout = w.take().substr(1);
  }
  ~CityBenchWorld() {
    StructManage = nullptr;
    MouseInfo = nullptr;
    StudentManage = nullptr;
    RoadManage = nullptr;
    StructChgInfo = nullptr;
    SelectedStructForm = nullptr;
    TownRecordForm = nullptr;
    EventManage = nullptr;
    LocalPlayer = nullptr;
    SwmData = nullptr;
    BuildingTable = nullptr;
  }
};

void BM_CityLayout100(benchmark::State& state) {
  CityBenchWorld world;
  for (auto _ : state) {
    world.city->RecvCityMessage(world.layout);
    benchmark::DoNotOptimize(world.city->ObjectCount);
  }
  if (world.city->ObjectCount != 100) state.SkipWithError("not every building was placed");
}
BENCHMARK(BM_CityLayout100);

void BM_CityFrameHooks100(benchmark::State& state) {
  CityBenchWorld world;
  world.city->RecvCityMessage(world.layout);
  for (auto _ : state) {
    world.city->DrawCityStep(1);
    for (int32_t s = 1; s <= 100; ++s)
      world.city->SeeThrough({24 + s % 25, 33 + s / 25}, 10);
    world.city->DrawCityStep(4);
    world.city->CityTextSteps();
    benchmark::DoNotOptimize(world.city->HoveredObject);
  }
}
BENCHMARK(BM_CityFrameHooks100);

// One frame of the own city with 100 buildings (20 of them schools), 100
// roads in four lines between the rows of buildings, the walkers of 250
// people and the six students: the city's steps (roads ticked, drawn and
// walked), the students' step and the texts.
void BM_CityFrameRoadsWalkers(benchmark::State& state) {
  CityBenchWorld world;
  world.city->RecvCityMessage(world.layout);
  fixtures::BodyWriter list(92, 13);
  list.u8(100);
  for (int i = 0; i < 100; ++i)
    list.u8(uint8_t(i + 1)).u8(uint8_t(24 + i % 25)).u8(uint8_t(34 + i / 25 * 3)).u16(100);
  world.roads.RecvRoadMessage(list.take().substr(1));
  world.city->People = 250;
  if (world.roads.RoadCount != 100) state.SkipWithError("not every road was laid");
  FrameTime = 1000;
  world.city->DrawCityStep(1);
  FrameTime += 20'000;  // every walker has started
  for (auto _ : state) {
    FrameTime += 30;
    world.city->DrawCityStep(1);
    world.students.StepStudents();
    world.city->DrawCityStep(4);
    world.city->CityTextSteps();
    benchmark::DoNotOptimize(world.roads.Walker(1)->PosX);
  }
  int32_t out = 0, y = 0;
  for (int32_t i = 1; i <= TRoadManage::kWalkers; ++i)
    if (world.roads.WalkerShown(i, y)) ++out;
  state.counters["walkers"] = out;
  int32_t students = 0;
  for (int32_t i = 1; i <= TStudentManage::kStudents; ++i)
    if (world.students.Student(i)->HomeSlot != 0) ++students;
  state.counters["students"] = students;
  FrameTime = 0;
}
BENCHMARK(BM_CityFrameRoadsWalkers);

}  // namespace
