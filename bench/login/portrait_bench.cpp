// A portrait (DrawHumanPortrait) and a dressed preview figure
// (TCw_RoleImage::Paint) drawn through real animation sets on the headless
// frame buffer: microseconds per call, and the allocations per call once the
// sets are warm, which must stay at 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/human.h"
#include "actors/portrait_draw.h"
#include "actors/role_show.h"
#include "bench/support/alloc_counter.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/jma_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "login/role_image.h"
#include "platform/display_globals.h"
#include "platform/files.h"

namespace {

constexpr uint16_t kClothes = 801, kLayer2 = 802, kWeapon = 803, kLayer4 = 804, kLayer5 = 805;

// The sets a dressed body type 3 figure and its face draw from, each with
// a 40 x 60 frame for the pictures it serves (picture mod 1000).
struct SetPictures {
  const char* Name;
  std::initializer_list<int> Pictures;
};
constexpr SetPictures kSets[] = {
    {"004", {0}},    {"004h", {100, 101, 102}}, {"004c", {232}}, {"004e", {300}},
    {"004a", {400}}, {"004s", {500}},           {"004w", {49}},  {"004f", {601, 602, 603}},
};

class PortraitScene {
 public:
  PortraitScene() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    MouseInfo = &mouse_;
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    WriteItems();
    Dress(*image_.Body);
    image_.SetPosition(300, 200);
    image_.SetSize(100, 120);
    image_.ShowFace = true;
    image_.Face->BodyType = 3;
    image_.Face->LookVariant = 1;
    image_.Face->ScreenX = 342;
    image_.Face->ScreenY = 261;
    portrait_.BodyType = 3;
    portrait_.LookVariant = 2;
    portrait_.ScreenX = 100;
    portrait_.ScreenY = 100;
    // Every frame set the draws ask for holds one frame.
    const std::vector<uint8_t> actions = {portrait_.FrameSetForAction(0),
                                          image_.Body->FrameSetForAction(8), image_.Face->FrameSet};
    for (const SetPictures& s : kSets) {
      WriteSet(s, int32_t(&s - kSets), actions);
      RoleShowSet(s.Name) = new Trole_show(s.Name, true);
    }
    portrait_.ScreenY = 100;
  }
  ~PortraitScene() {
    for (const SetPictures& s : kSets) {
      delete RoleShowSet(s.Name);
      RoleShowSet(s.Name) = nullptr;
    }
    ItemTable = nullptr;
    MouseInfo = nullptr;
    FreeWorkBuffers();
    platform::SetInstallRoot(".");
    platform::ForgetDirectoryCache();
  }

  THuman& Portrait() { return portrait_; }
  TCw_RoleImage& Image() { return image_; }

 private:
  void WriteItems() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    const auto item = [&](uint16_t id, uint16_t look3) {
      items.Add().U16(f::Id, id).U16(26, look3).U16(28, uint16_t(look3 + 1000));
    };
    item(kClothes, 4232);
    item(kLayer2, 4300);
    item(kWeapon, 4050);
    item(kLayer4, 4400);
    item(kLayer5, 4500);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
  }
  // Each set's pictures sit at their own place on a wide canvas, so the
  // pixels drawn count the layers.
  void WriteSet(const SetPictures& s, int32_t layer, const std::vector<uint8_t>& actions) {
    int last = 0;
    for (const int p : s.Pictures)
      last = std::max(last, p);
    std::vector<fixtures::JmaEntry> entries(size_t(last) + 1);
    std::vector<fixtures::JxaRecord> records(entries.size());
    for (fixtures::JmaEntry& e : entries)
      e.Name.clear();
    for (const int p : s.Pictures) {
      fixtures::JmaEntry& e = entries[size_t(p)];
      e.Name = std::string(s.Name) + "_" + std::to_string(p);
      fixtures::JxaRecord& r = records[size_t(p)];
      for (const uint8_t a : actions)
        r.Counts[a] = 1;
      for (uint8_t a = 0; a < 88; ++a)
        if (r.Counts[a]) {
          fixtures::JmaFrame f = fixtures::SolidJmaFrame(40, 60, uint8_t(20 + p % 200));
          f.CanvasWidth = 400;
          f.PictureX = uint16_t(45 * layer);
          e.Frames.push_back(f);
        }
      for (int c = 0; c < 256; ++c)
        e.Palette.push_back({uint8_t(c), uint8_t(c / 2), uint8_t(255 - c)});
      r.Highest = 87;
    }
    fixtures::WriteJmaSet(dir_, s.Name, entries, records);
    platform::ForgetDirectoryCache();
  }
  static void Dress(THuman& h) {
    h.BodyType = 3;
    h.LookVariant = 1;
    h.FrameSet = 11;
    h.EquipLooks[1].ItemId = kClothes;
    h.EquipLooks[2].ItemId = kLayer2;
    h.EquipLooks[3].ItemId = kWeapon;
    h.EquipLooks[4].ItemId = kLayer4;
    h.EquipLooks[5].ItemId = kLayer5;
  }

  fixtures::TempDir dir_;
  TMouseInfo mouse_;
  TFItem items_;
  THuman portrait_{-2};
  TCw_RoleImage image_;
};

// One call per iteration; the first calls fill the sets' part slots and the
// dye caches, so they run before counting.
template <class Draw>
void RunCounted(benchmark::State& state, Draw draw) {
  std::fill_n(FrameBuffer, size_t(ScreenWidth) * ScreenHeight, uint16_t{0});
  for (int i = 0; i < 3; ++i)
    draw();
  // The pixels one paint covers, so a paint that draws nothing shows.
  state.counters["pixels"] =
      double(std::count_if(FrameBuffer, FrameBuffer + size_t(ScreenWidth) * ScreenHeight,
                           [](uint16_t p) { return p != 0; }));
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = benchsupport::BenchAllocations();
    draw();
    allocations += benchsupport::BenchAllocations() - before;
  }
  state.counters["allocs_per_call"] =
      benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
  if (allocations != 0) state.SkipWithError("a warm paint allocates");
}

void BM_DrawHumanPortrait(benchmark::State& state) {
  PortraitScene scene;
  RunCounted(state, [&] { DrawHumanPortrait(scene.Portrait(), 0, false); });
}
BENCHMARK(BM_DrawHumanPortrait)->Unit(benchmark::kMicrosecond);

// The body, hair, five worn layers and the face.
void BM_RoleImagePaint(benchmark::State& state) {
  PortraitScene scene;
  RunCounted(state, [&] { scene.Image().Paint(); });
}
BENCHMARK(BM_RoleImagePaint)->Unit(benchmark::kMicrosecond);

}  // namespace
