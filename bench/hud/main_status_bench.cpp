// One frame of the status bar as the window manager draws it on the map:
// background, element and job icons, name, the HP, SP and EXP bars, the
// level, rank, digit rows, gold and the power gauge, with the mouse over the
// HP bar so its tip is drawn too.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

// Holds everything one painted frame reads: pictures, fonts, mouse and player. The globals are
// pointed at members of this object, so only one can be in use at a time, and it must outlive
// every call to Frame.
class StatusScreen {
 public:
  StatusScreen() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    // Registers a plain single-colour picture under the given name, so a frame needs no picture
    // files from an installation.
    const auto add = [](const char* name, int32_t w, int32_t h, fixtures::Rgb c) {
      PicDB->AddPicture(fixtures::MakeBmp(fixtures::Picture(w, h, c)), name, "", 0, true);
    };
    add("Main_Status_1", 232, 188, {34, 30, 44});
    add("Main_Empty", 100, 8, {20, 20, 24});
    add("Main_Hp", 98, 6, {200, 40, 40});
    add("Main_Sp", 98, 6, {40, 90, 210});
    add("Main_Exp", 98, 6, {220, 190, 40});
    add("Main_En_100", 24, 60, {200, 160, 40});
    add("Main_En_200", 24, 60, {220, 90, 30});
    add("Num_MainInfo", 10, 99, {250, 240, 120});
    add("Num_White3_1", 9, 110, {250, 250, 250});
    add("Icon_Element_3_1", 25, 25, {220, 70, 40});
    add("Icon_Berserker_1", 22, 22, {170, 50, 40});
    add("Icon_Army_Capt", 16, 16, {110, 80, 50});
    for (const char* label : {"Main_Word_Lv", "Main_Word_Hp", "Main_Word_Sp", "Main_Word_Pow",
                              "Main_Word_Exp", "Main_Word_Gold"})
      add(label, 30, 12, {245, 235, 200});
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    MouseInfo = &mouse_;
    // The mouse never moves, so each frame takes the same hover path and does the same work.
    mouse_.x = 150;
    mouse_.y = 42;
    player_.Name = "Traveller";
    // Each pair is an attribute number and its value, so {25, 1234} becomes SetAttribute(25,
    // 1234).
    const int32_t attrs[][2] = {{24, 3}, {25, 1234}, {205, 2000}, {26, 321}, {206, 900},
                                {31, 7}, {35, 57},   {66, 150},   {67, 9},   {69, 4321}};
    for (const auto& a : attrs)
      player_.SetAttribute(a[0], a[1]);
    player_.Gold = 1234567;
    LocalPlayer = &player_;
    bar_.Show();
  }
  // The globals are cleared before the members they point at are destroyed. The font goes before
  // its glyph caches are reset, and the picture store before the frame buffer it draws into is
  // freed.
  ~StatusScreen() {
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  // Nothing here clears the frame buffer between frames, so each one paints over the last at the
  // same place.
  void Frame() { bar_.PaintTree(device_); }

 private:
  fixtures::TempDir dir_;
  TMouseInfo mouse_;
  TFq_HInputDevice device_;
  TPlayer player_;
  TFq_MainStatus bar_;
};

// The screen is built outside the loop, which leaves picture, font and player setup out of the
// measured time.
void BM_StatusBarFrame(benchmark::State& state) {
  StatusScreen screen;
  for (auto _ : state)
    screen.Frame();
}
BENCHMARK(BM_StatusBarFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
