// One frame of the world map's signs as the map frame paints them: 100 map
// NPCs with signs and 30 doors leading to named scenes, all in view.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/map_npc.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/events/event_manage.h"
#include "features/travel/small_map.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_map_signs.h"
#include "fixtures/scene_city_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "text/draw_font.h"

namespace {

// Building one fills the program's globals with work buffers, a picture cache, a font, a scene
// table, event tables and map NPCs. The destructor takes them down again, so only one may be alive
// at a time. All of that setup stays outside the timed loop.
class SignedMap {
 public:
  static constexpr int32_t kNpcs = 100;
  static constexpr int32_t kDoors = 30;

  SignedMap() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (const fixtures::NamedPicture& p : fixtures::SampleMapSignPictures())
      PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    fixtures::TableFileWriter scenes = fixtures::SampleSceneTable();
    for (int32_t d = 1; d <= kDoors; ++d)
      scenes.Add()
          .U16(tables::scene_field::Id, uint16_t(10100 + d))
          .Str(tables::scene_field::Name, tables::scene_field::NameCapacity,
               "Scene " + std::to_string(d));
    tables::ListNoticeSink notices;
    scenes_.ReadBytes(scenes.Write(), {}, notices);
    SceneTable = &scenes_;

    // A 2560 x 2176 map: 160 x 136 at divisor 16, the whole map in view.
    frame_.Left = 640;
    frame_.Top = 20;
    frame_.ViewWidth = 160;
    frame_.ViewHeight = 136;
    small_.SetSize(2560, 2176);
    // Roles and doors are numbered from 1, so each table gets one entry more than its count and
    // entry 0 stays unfilled.
    events_.Tables.Roles.resize(kNpcs + 1);
    for (int32_t i = 1; i <= kNpcs; ++i) {
      MapNpcs[size_t(i)] = std::make_unique<TMapNpc>(1500 + i);
      TMapNpc& n = *MapNpcs[size_t(i)];
      // The grid keeps all 100 inside the 2560 x 2176 map: NPC 57 stands at 1740, 1050 and NPC 100
      // at 200, 1900.
      n.PosX = 200 + (i % 10) * 220;
      n.PosY = 200 + (i / 10) * 170;
      n.ShowState = 1;
      n.SignNumber = uint8_t(1 + i % fixtures::kSampleSignCount);
    }
    events_.Tables.Doors.resize(kDoors + 1);
    for (int32_t d = 1; d <= kDoors; ++d) {
      TDoor& door = events_.Tables.Doors[size_t(d)];
      door.X = 300 + (d % 6) * 350;
      door.Y = 300 + (d / 6) * 320;
      // Every third door, ten of the 30, carries sign 2; the rest carry 0.
      door.SignNumber = uint8_t(d % 3 == 0 ? 2 : 0);
      // Must equal an Id written to the scene table above: door 7 gets 10107, the row named "Scene
      // 7".
      door.DoorWord = int16_t(10100 + d);
    }
    EventManage = &events_;
  }
  ~SignedMap() {
    // The globals that point at members are cleared here, while those members still exist.
    EventManage = nullptr;
    SceneTable = nullptr;
    ClearMapNpcs();
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  void Frame() { small_.DrawSigns(); }

 private:
  fixtures::TempDir dir_;
  TFSceneData scenes_;
  TEventManage events_;
  TSmallMapFrameInfo frame_;
  // Takes the address of frame_, which must stay declared above it so that it is constructed first
  // and destroyed last.
  TFq_SmallMap small_{&frame_};
};

void BM_SmallMapSignsFrame(benchmark::State& state) {
  SignedMap map;
  for (auto _ : state)
    map.Frame();
  // Shows the frames drew what they should, not nothing.
  int64_t drawn = 0;
  for (size_t i = 0; i < size_t(800) * 600; ++i)
    drawn += FrameBuffer[i] != 0;
  state.counters["drawn_pixels"] = double(drawn);
}
BENCHMARK(BM_SmallMapSignsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
