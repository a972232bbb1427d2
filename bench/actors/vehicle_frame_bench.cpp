// One frame of a busy harbour's vehicles: 50 parked vehicles, 20 drivers of
// four-seat vehicles, each with three passengers drawn in its seats and an
// equipment glow, and the vehicle manager's 5 wrecks, all through the real
// vehicle, figure and role drawing of the sample sled and bodies; reported
// as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/base_player.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "actors/traffic_tool.h"
#include "app/links.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_figures.h"
#include "fixtures/sample_vehicles.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "world/actor_set.h"
#include "world/map.h"

namespace {

constexpr int32_t kParked = 50;
constexpr int32_t kDrivers = 20;
constexpr int32_t kPassengers = 3;
constexpr uint16_t kFourSeats = 48011;

struct Harbour {
  fixtures::TempDir dir;
  platform::SteppedClock clock;
  TMap map;
  THumManage set;
  TPlayer local{0};
  TFq_CachePicDB db;
  Pv_TTrafficManage traffic;
  std::vector<uint16_t> screen = std::vector<uint16_t>(size_t(800) * 600);
  std::vector<std::unique_ptr<Pv_TTrafficTool>> parked;
  std::vector<TPlayers*> drivers;
  Trole_show* savedSets[2] = {nullptr, nullptr};
  uint16_t* savedBuffer = nullptr;

  Harbour() {
    fixtures::WriteSampleVehicles(dir.Path());
    fixtures::WriteSampleFigureSets(dir.Path());
    platform::SetInstallRoot(dir.Path());
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock);
    savedBuffer = FrameBuffer;
    FrameBuffer = screen.data();
    ScreenWidth = 800;
    ScreenHeight = 600;
    db.SetBuffer(FrameBuffer);
    db.SetPixelBudget(15'728'640);
    db.OpenPack("pic\\images_c03.Bmg");
    // A wreck picture: three stacked frames, the last one shown after the
    // wreck's light.
    db.AddPicture(fixtures::MakeBmp(fixtures::Picture(90, 150, {120, 90, 60})), "48001_B", "", 0,
                  true);
    PicDB = &db;
    int i = 0;
    for (const char* name : {"006", "004"}) {
      Trole_show*& slot = RoleShowSet(name);
      savedSets[i] = slot;
      slot = new Trole_show(name, true);
      slot->IdBase = i == 0 ? fixtures::kVehicleSetBase : 4000;
      ++i;
    }
    SceneMap = &map;
    LocalPlayer = &local;
    HumManage = &set;
    WireActorsLinks();
    set.SceneReady = 1;
    local.CharId = 1;
    local.NormalSpeed = 1;  // figures at their natural width

    for (int32_t v = 1; v <= kParked; ++v) {
      auto vehicle = std::make_unique<Pv_TTrafficTool>(3399 + v);
      vehicle->SetupFromItem(int32_t(900 + v), fixtures::kSampleVehicleItem);
      vehicle->PictureNumber = fixtures::kSampleVehiclePicture;
      vehicle->Index = uint8_t(v);
      vehicle->Deployed = 1;
      vehicle->VehicleState = 1;
      vehicle->MapX = 40 + (v % 10) * 76;
      vehicle->MapY = 80 + (v / 10) * 100;
      parked.push_back(std::move(vehicle));
    }
    // Drivers in slots 1..20, their passengers in the slots after them.
    int32_t slot = kDrivers;
    for (int32_t d = 1; d <= kDrivers; ++d) {
      TPlayers& driver = Player(d, uint32_t(800'000 + d));
      driver.ScreenX = 60 + (d % 10) * 72;
      driver.ScreenY = 160 + (d / 10) * 220;
      driver.FrameSet = uint8_t(46 + d % 8);
      driver.GlowLevel = 3;
      driver.TeamRole = 1;
      driver.TeamLeaderId = driver.CharId;
      driver.TeamSize = kPassengers;
      for (int32_t n = 1; n <= kPassengers; ++n) {
        ++slot;
        TPlayers& passenger = Player(slot, uint32_t(810'000 + slot));
        passenger.TeamRole = 2;
        passenger.TeamLeaderId = driver.CharId;
        driver.TeamMembers[size_t(n)] = {passenger.CharId, slot};
      }
      auto vehicle = std::make_unique<Pv_TTrafficTool>(0);
      vehicle->SetupFromItem(int32_t(driver.CharId), kFourSeats);
      vehicle->PictureNumber = fixtures::kSampleVehiclePicture;
      Pv_TTrafficTool& ref = *vehicle;
      driver.Vehicle = std::move(vehicle);
      driver.VehicleItemId = kFourSeats;
      ref.Mount(driver);
      drivers.push_back(&driver);
    }
    StartWrecks();
  }

  TPlayers& Player(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    TPlayers& p = *PlayersArray[size_t(slot)];
    p.CharId = id;
    p.Kind = 2;
    p.BodyType = 3;
    p.BodyPicture = uint8_t(slot % 7);
    p.PosX = p.PosY = 500;
    p.AppearLightDone = 1;
    set.HighestSlot = std::max(set.HighestSlot, slot);
    return p;
  }

  ~Harbour() {
    FreePlayersArray();
    HumManage = nullptr;
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    PicDB = nullptr;
    int i = 0;
    for (const char* name : {"006", "004"}) {
      Trole_show*& slot = RoleShowSet(name);
      delete slot;
      slot = savedSets[i++];
    }
    FrameBuffer = savedBuffer;
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }

  void Frame() {
    for (const auto& vehicle : parked)
      vehicle->DrawParked(300);
    for (TPlayers* driver : drivers)
      figure::Draw(*driver, 1, 1, 255, 0);
    DrawWrecks();
  }

  // Five wrecks whose lights have ended: their pictures stand on the map.
  void StartWrecks() {
    for (int32_t w = 1; w <= Pv_TTrafficManage::kWreckSlots; ++w) {
      Pv_TTrafficManage::TWreck& wreck = traffic.Wrecks[size_t(w)];
      wreck.Active = 1;
      wreck.Start = GetTickCount();
      wreck.PictureId = fixtures::kSampleVehicleItem;
      wreck.MapX = 100 + w * 120;
      wreck.MapY = 540;
      wreck.Light->Finished = true;
    }
  }
  void DrawWrecks() { traffic.DrawWrecks(); }
};

void BM_VehicleFrame(benchmark::State& state) {
  Harbour harbour;
  int32_t frames = 0;
  for (auto _ : state) {
    // The wrecks stay 60 s: they are set again before they end.
    if (++frames % 1000 == 0) harbour.StartWrecks();
    harbour.clock.Advance(30);
    harbour.Frame();
    benchmark::DoNotOptimize(harbour.screen.data());
  }
  state.counters["vehicles"] = kParked + kDrivers + Pv_TTrafficManage::kWreckSlots;
  // What the frames left on the screen: proof that they drew.
  state.counters["pixels_drawn"] = double(
      std::count_if(harbour.screen.begin(), harbour.screen.end(), [](uint16_t c) { return c; }));
  // Seconds per frame over a 60 Hz frame: 1.0 uses the whole frame.
  state.counters["share_of_16.7ms"] =
      benchmark::Counter(double(state.iterations()) * 0.0167,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VehicleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
