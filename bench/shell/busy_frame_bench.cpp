// A busy world frame, part by part, against the goal of 1 ms of one core:
// the sample map's ground (its large picture in tiles), 300 players each
// with a pet walking their paths (update, depth sort and the draw pass), a
// figure layer painted for each of the 600 on screen, the 300 players' names,
// 20 open windows among the 483 the loading routine registers, 2,000 glyphs
// of cached text, 50 lights and the present. Each part's mean time per frame
// is a counter (microseconds of this thread's processor time), so the one
// that dominates shows.
//
// The pass decides the layers through a counting drawer; the painting is then
// one real 100 x 120 figure layer per visible walker, so pets cost as much as
// their owners here (an upper bound). Either every walker draws the same
// look, direction and frame, or, as a real crowd does, each its own: 10
// looks of 8 directions of 8 frames, the frame moving on each frame; the
// figure cache's hit rate is a counter.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/light.h"
#include "actors/players_array.h"
#include "actors/role_show.h"
#include "app/links.h"
#include "bench/actors/bench_figure.h"
#include "bench/gui/bench_pictures.h"
#include "bench/gui/bench_windows.h"
#include "bench/support/instructions.h"
#include "bench/text/frame_lines.h"
#include "bench/world/layer_counter.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/jma_writers.h"
#include "fixtures/map_writers.h"
#include "graphics/figure_cache.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/components/component.h"
#include "gui/components/skin_cache.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "player/player.h"
#include "shell/main_form.h"
#include "sound/archive.h"
#include "text/draw_font.h"
#include "text/draw_font_runs.h"
#include "world/actor_set.h"
#include "world/map.h"
#include "world/scene_pass.h"

namespace {

constexpr int32_t kPlayers = 300;
constexpr int32_t kWalkers = 2 * kPlayers;  // each player and its pet
constexpr int kLights = 50;

class BusyFrame {
 public:
  enum Part { Ground, Pass, Figures, Names, Windows, Text, Lights, Present, PartCount };
  static constexpr const char* kPartNames[PartCount] = {"ground_us", "pass_us",    "figures_us",
                                                        "names_us",  "windows_us", "text_us",
                                                        "lights_us", "present_us"};

  explicit BusyFrame(bool crowd) : crowd_(crowd) {
    fixtures::WriteSampleGround(dir_.Path());
    fixtures::FontFolderOptions fontOptions;
    fontOptions.SimplifiedCopies = false;
    fixtures::WriteFontFolder(dir_, fontOptions);
    if (crowd_)
      WriteBenchCrowd(dir_);
    else
      WriteBenchFigure(dir_);
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::ForgetDirectoryCache();
    platform::SetThreadLocale(0x0404);
    platform::SetClock(&clock_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    form_.DXDraw1 = &display_;
    Form1 = &form_;
    FrameTime = clock_.TickCount();

    PicDB = new TFq_CachePicDB();
    PicDB->SetDXDraw(&display_);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetSurfaceBudget(&display_, 1'638'400);
    PicDB->OpenPack(ExeDir + "pic\\map.Jmg");
    PicDB->OpenPack(ExeDir + "pic\\images_2.Bmg");
    PicDB->AddPicture(fixtures::MakeBmp(Striped(30, 60)), "Skin", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Striped(160, 120)), "Plate", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Striped(24, 24)), "Icon", "", 0, true);
    PicDB->AddPicture(fixtures::MakeBmp(Glow(64, 512, 180)), "L7001", "", 0, true);

    GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
    map_ = std::make_unique<TMap>(&display_, "");
    map_->LoadMap("100.Map", false);
    map_->SetViewOrigin(200, 150);
    ExpansionNoticeShown = true;

    SceneMap = map_.get();
    LocalPlayer = &local_;
    WireActorsLinks();
    local_.PosX = 600;
    local_.PosY = 450;
    set_.SceneReady = 1;
    for (int32_t s = 1; s <= kWalkers; ++s) {
      PlayersArray[size_t(s)] = std::make_unique<TPlayers>(s);
      TPlayers& p = *PlayersArray[size_t(s)];
      p.CharId = uint32_t(900'000 + s);
      p.PlaceAt(Coordinate(1'100), Coordinate(800));
      NewEnd(p);
      set_.HighestSlot = s;
    }

    figures_ = std::make_unique<Trole_show>("003a", true);
    figures_->LoadActionFrames(1000, 0, 0);
    savedMouse_ = MouseInfo;
    mouse_.x = 400;
    mouse_.y = 300;
    MouseInfo = &mouse_;
    painter_.Kind = 3;
    painter_.PattDigits.fill(5);

    font_ = std::make_unique<TDrawFont>(platform::InstallRoot() + "Font");
    font_->SetTarget(800, 600, FrameBuffer);
    TDrawFont::ResetGlyphCaches();
    lines_ = FrameLines();
    for (int32_t s = 1; s <= kPlayers; ++s)
      names_.push_back("Player" + std::to_string(s));

    handler_ = new TFq_UIHandler(&device_);
    MakeWindows();

    for (int i = 0; i < kLights; ++i) {
      lights_.push_back(std::make_unique<TLight>());
      StartLight(*lights_.back(), i);
    }
  }

  ~BusyFrame() {
    lights_.clear();
    delete handler_;
    font_.reset();
    figures_.reset();
    MouseInfo = savedMouse_;
    ResetScenePassLinks();
    FreePlayersArray();
    LocalPlayer = nullptr;
    SceneMap = nullptr;
    map_.reset();
    ExpansionNoticeShown = false;
    delete GroundPack;
    GroundPack = nullptr;
    delete PicDB;
    PicDB = nullptr;
    Form1 = nullptr;
    FrameTime = 0;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
    ExeDir.clear();
  }
  BusyFrame(const BusyFrame&) = delete;
  BusyFrame& operator=(const BusyFrame&) = delete;

  void Frame() {
    double last = CpuMicroseconds();
    const auto lap = [&](Part part) {
      const double now = CpuMicroseconds();
      spent_[part] += now - last;
      last = now;
    };
    clock_.Advance(30);
    FrameTime = clock_.TickCount();

    map_->DrawGround();
    lap(Ground);

    set_.UpdateActors();
    for (int32_t s = 1; s <= set_.HighestSlot; ++s) {
      TPlayers& p = *PlayersArray[size_t(s)];
      // A walker takes a new end only once it stands at the last one; a
      // two-point path has used up its points after the first step.
      if (p.PathIndex >= p.PathCount && p.PosX == p.DestX && p.PosY == p.DestY) NewEnd(p);
    }
    GatherDepthList(set_);
    DrawActorsByDepth(set_);
    lap(Pass);

    for (int32_t s = 1; s <= set_.HighestSlot; ++s) {
      const TPlayers& p = *PlayersArray[size_t(s)];
      painter_.ScreenX = p.PosX - map_->ViewX;
      painter_.ScreenY = p.PosY - map_->ViewY;
      if (painter_.ScreenX < -100 || painter_.ScreenX > 900 || painter_.ScreenY < -120 ||
          painter_.ScreenY > 720) {
        continue;
      }
      int32_t id = 1000;
      if (crowd_) {
        // Walker s: look s mod 10, direction (s / 10) mod 8, frame moving on.
        id = 1000 + s % 10;
        figures_->LoadActionFrames(id, uint8_t((s / 80 + frame_) % 8), uint8_t((s / 10) % 8));
      }
      benchmark::DoNotOptimize(figures_->DrawLayer(id, painter_, 1, 1, 255, 0, 0, 0, 0));
    }
    lap(Figures);

    for (int32_t s = 1; s <= kPlayers; ++s) {
      const TPlayers& p = *PlayersArray[size_t(2 * s - 1)];
      const int32_t x = p.PosX - map_->ViewX - 24, y = p.PosY - map_->ViewY - 110;
      if (x < -60 || x > 800 || y < -12 || y > 600) continue;
      font_->TextOut16(x, y, names_[size_t(s - 1)], 120, 16, 0xFFFFFF, 0x202020, 1);
    }
    lap(Names);

    device_.SetMousePos(100 + frame_ % 400, 100 + frame_ % 300);
    device_.ClearStopObject();
    handler_->UpdateWindows();
    handler_->DrawWindows();
    lap(Windows);

    for (size_t i = 0; i < lines_.size(); ++i)
      font_->TextOut16(8, int32_t(4 + 12 * i), lines_[i], 780, 16, 0xFFFFFF, 0x202020, 1);
    lap(Text);

    for (int i = 0; i < kLights; ++i) {
      TLight& light = *lights_[size_t(i)];
      if (light.Number == 0) StartLight(light, i);
      light.UpdateAndDraw(true);
    }
    lap(Lights);

    // As the world frame presents: the next frame's ground settles the clear.
    form_.PresentBufferClearDue();
    lap(Present);
    ++frame_;
  }

  void Report(benchmark::State& state) const {
    const double frames = double(std::max<int64_t>(frame_, 1));
    double total = 0;
    for (int part = 0; part < PartCount; ++part) {
      state.counters[kPartNames[part]] = spent_[part] / frames;
      total += spent_[part];
    }
    state.counters["frame_us"] = total / frames;
    // What the figure cache holds once the frame has run (bytes), and the
    // share of the figures drawn from it.
    state.counters["figure_cache_bytes"] = double(FigureCache().BytesHeld());
    const double hits = double(FigureCache().Hits() - hits_);
    const double lookups = hits + double(FigureCache().Misses() - misses_);
    state.counters["figure_hit_rate"] = lookups > 0 ? hits / lookups : 0;
    // And the windows' composed skins.
    state.counters["skin_cache_bytes"] = double(SkinBlocks().BytesHeld());
    // And the names' and lines' drawn runs.
    state.counters["text_run_bytes"] = double(textruns::BytesHeld());
  }

  void ResetTimes() {
    std::fill(std::begin(spent_), std::end(spent_), 0.0);
    frame_ = 0;
    hits_ = FigureCache().Hits();
    misses_ = FigureCache().Misses();
  }

 private:
  // The thread's own processor time, so that a loaded machine does not
  // charge other processes' time to a part.
  static double CpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
  }

  int32_t Coordinate(int32_t span) { return 50 + int32_t(rng_() % uint32_t(span)); }

  void NewEnd(TPlayers& p) {
    p.DestX = std::clamp(p.PosX + int32_t(rng_() % 400) - 200, 40, 1'160);
    p.DestY = std::clamp(p.PosY + int32_t(rng_() % 400) - 200, 40, 860);
    p.Idle = 0;
    p.BuildRemotePath();
  }

  static int32_t Spread(int i, int32_t range) {
    return int32_t((uint32_t(i) * 2654435761u) >> 8) % range;
  }

  static void StartLight(TLight& light, int i) {
    const bool flying = i % 2 == 1;
    light.StartNumbered(7001, 60, 1, 8, 8, flying ? 3 : 0, 40 + Spread(i, 720),
                        80 + Spread(i + 7, 500), flying ? 255 : 120, true, 0,
                        40 + Spread(i + 3, 720), 80 + Spread(i + 11, 500), 0.3);
  }

  void MakeWindows() { AddBenchWindows(*handler_); }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullDisplay display_{800, 600, 16};
  TForm1 form_;
  std::unique_ptr<TMap> map_;
  THumManage set_;
  TPlayer local_{0};
  std::mt19937 rng_{5};
  LayerCounter layers_;
  std::unique_ptr<Trole_show> figures_;
  THuman painter_{5};
  TMouseInfo mouse_;
  TMouseInfo* savedMouse_ = nullptr;
  std::unique_ptr<TDrawFont> font_;
  std::vector<std::string> lines_;
  std::vector<std::string> names_;
  TFq_HInputDevice device_;
  TFq_UIHandler* handler_ = nullptr;
  std::vector<std::unique_ptr<TLight>> lights_;
  double spent_[PartCount] = {};
  int64_t frame_ = 0;
  bool crowd_ = false;
  uint64_t hits_ = 0, misses_ = 0;
};

void RunBusyFrame(benchmark::State& state, bool crowd) {
  FigureCache().Clear();
  SkinBlocks().Clear();
  textruns::Clear();
  BusyFrame frame(crowd);
  frame.Frame();  // decode the tiles and glyphs once, as a running client has
  frame.ResetTimes();
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    frame.Frame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  count.Report(state);
  frame.Report(state);
}

void BM_BusyWorldFrame(benchmark::State& state) {
  RunBusyFrame(state, false);
}
BENCHMARK(BM_BusyWorldFrame)->Unit(benchmark::kMicrosecond);

// The goal: the whole busy frame inside 1 ms of one core (frame_us against
// goal_ms), with one look for all (6 million instructions) and with a crowd
// of looks (6.5 million).
void BM_Goal_BusyWorldFrame(benchmark::State& state) {
  RunBusyFrame(state, false);
  state.counters["goal_ms"] = 1.0;
  state.counters["goal_instructions"] = 6.0e6;
}
BENCHMARK(BM_Goal_BusyWorldFrame)->Unit(benchmark::kMicrosecond);

void BM_Goal_BusyWorldFrameCrowd(benchmark::State& state) {
  RunBusyFrame(state, true);
  state.counters["goal_ms"] = 1.0;
  state.counters["goal_instructions"] = 6.5e6;
}
BENCHMARK(BM_Goal_BusyWorldFrameCrowd)->Unit(benchmark::kMicrosecond);

// The crowd's first frame, with the figure copies, the text runs and the
// windows' skins all cold (emptied before each frame, outside the time):
// within 2 ms.
void BM_Goal_BusyWorldFrameCrowdCold(benchmark::State& state) {
  FigureCache().Clear();
  SkinBlocks().Clear();
  textruns::Clear();
  BusyFrame frame(true);
  frame.Frame();  // the tiles and glyphs decoded once: the start did that
  frame.ResetTimes();
  benchsupport::InstructionCounter count;
  for (auto _ : state) {
    state.PauseTiming();
    FigureCache().Clear();
    SkinBlocks().Clear();
    textruns::Clear();
    state.ResumeTiming();
    frame.Frame();
    benchmark::DoNotOptimize(FrameBuffer[0]);
  }
  count.Report(state);
  frame.Report(state);
  state.counters["goal_ms"] = 2.0;
}
BENCHMARK(BM_Goal_BusyWorldFrameCrowdCold)->Unit(benchmark::kMicrosecond);

}  // namespace
