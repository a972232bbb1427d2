// One frame of the character status window as the window manager draws it:
// its picture, the name, the level and gold digits, twelve text rows with
// their bonuses, the six "+" buttons placed after them, three bars, the rank
// icons, the element and the figure.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/status_info_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

class StatusInfoScreen {
 public:
  StatusInfoScreen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    const auto add = [](const char* name, int32_t w, int32_t h, fixtures::Rgb c) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    };
    add("form_status", 228, 480, {34, 30, 44});
    add("icon_HP1", 80, 8, {200, 40, 40});
    add("icon_SP1", 80, 8, {40, 90, 210});
    add("icon_exp1", 80, 8, {220, 190, 40});
    add("icon_HOR1", 12, 12, {120, 90, 40});
    add("icon_HOR3", 12, 12, {220, 180, 40});
    add("icon_03", 25, 25, {220, 70, 40});
    add("arrow_upBig1", 17, 36, {60, 110, 70});
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.Name = "Traveller";
    player_.CharId = 5'000;  // the figure is drawn (no role sets: its layers find nothing)
    player_.Kind = 1;
    player_.BodyType = 3;
    const int32_t attrs[][2] = {{24, 3},   {25, 1234}, {26, 321}, {27, 88},    {28, 120},
                                {29, 75},  {30, 64},   {33, 51},  {35, 57},    {36, 9'876'543},
                                {38, 4},   {39, 1},    {62, 16},  {207, 2000}, {208, 900},
                                {210, 15}, {211, -3},  {214, 7},  {215, 22}};
    for (const auto& a : attrs)
      player_.SetAttribute(a[0], a[1]);
    player_.Gold = 1234567;
    LocalPlayer = &player_;
    form_.Show();
  }
  ~StatusInfoScreen() {
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  void Frame() { form_.PaintTree(device_); }

 private:
  fixtures::TempDir dir_;
  TFq_HInputDevice device_;
  TPlayer player_;
  TFq_StatusInfoForm form_;
};

void BM_StatusInfoFormFrame(benchmark::State& state) {
  StatusInfoScreen screen;
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_StatusInfoFormFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
