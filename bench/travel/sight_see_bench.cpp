// The sightseeing window's frame: its six place cards, the detail panels and
// the companion's six bars with their numbers.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/companion_rules.h"
#include "features/travel/sight_see_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_craft_sightsee.h"
#include "graphics/pic_db.h"
#include "gui/input/input_device.h"
#include "hud/main_status.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

// Prepares the sightseeing window with its pictures, font, player and status window, so that Paint
// can be repeated with nothing left to set up.
class SightSeeFrame {
 public:
  SightSeeFrame() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    fixtures::MakeSkinTree(dir_);
    fixtures::WriteSampleCraftSightSeePictures(dir_.Path());
    dir_.Write("menu/skins/default/Main_Hp.bmp",
               fixtures::MakeBmp(fixtures::Picture(98, 6, {200, 40, 40})));
    dir_.Write("menu/skins/default/Main_Empty.bmp",
               fixtures::MakeBmp(fixtures::Picture(100, 8, {20, 20, 24})));
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    // Comes after the skin pictures are written and before the picture database is made, so that
    // no directory listing from earlier hides the new files.
    platform::ForgetDirectoryCache();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    PicDB->SkinFolder1 = ExeDir + "menu\\skins\\default\\";
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    // Gives the six values 7, 22, 37, 52, 67 and 82, so each bar has its own length and number.
    // Row 1 belongs with the companion of index 1 chosen below; the two must change together.
    for (size_t i = 0; i < 6; ++i)
      player_.PartnerTable[1][i] = uint8_t(15 * i + 7);
    LocalPlayer = &player_;
    status_ = std::make_unique<TFq_MainStatus>();
    MainStatus = status_.get();
    form_ = std::make_unique<TSightSeeForm>();
    form_->CompanionId = CompanionIdOfIndex(1);
    // Set directly on the form, without going through a window manager; Paint likewise calls the
    // form itself.
    form_->Visible = true;
  }
  // The form goes before the status window, and MainStatus is cleared before its object is freed,
  // so the global does not outlive what it points to.
  ~SightSeeFrame() {
    form_.reset();
    MainStatus = nullptr;
    status_.reset();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  SightSeeFrame(const SightSeeFrame&) = delete;
  SightSeeFrame& operator=(const SightSeeFrame&) = delete;

  void Paint() { form_->PaintTree(device_); }

 private:
  fixtures::TempDir dir_;
  TPlayer player_;
  TFq_HInputDevice device_;
  std::unique_ptr<TFq_MainStatus> status_;
  std::unique_ptr<TSightSeeForm> form_;
};

void BM_SightSeeFrame(benchmark::State& state) {
  SightSeeFrame frame;
  for (auto _ : state) {
    frame.Paint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SightSeeFrame);

}  // namespace
