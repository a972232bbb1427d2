/*
 * Builds a complete main window for tests without a real screen: a small installation is written
 * to a temporary folder, and the clock, message box and display are replaced by controllable ones.
 * SetUp() installs these and the start-up tables before the form exists; Create() then runs the
 * set-up, and Start() also waits for loading. Frame() drives single frames after that. TearDown()
 * undoes the globals, since many of them point into the fixture.
 */
#include "tests/shell/main_window/shell_fixture.h"

#include <chrono>
#include <thread>

#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "gui/register_startup.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "shell/frame/shell_links.h"
#include "shell/loading/window_factories.h"

// Keeps the top 5, 6 and 5 bits. kBackColour {0x40, 0x80, 0xC0} gives 0x4000 | 0x0400 | 0x0018 =
// 0x4418.
uint16_t To565(fixtures::Rgb c) {
  return uint16_t((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
}

void WriteShellInstall(const fixtures::TempDir& dir) {
  using fixtures::MakeBmp;
  using fixtures::Picture;
  dir.Write("pic/Anim_load0.bmp", MakeBmp(Picture(800, 600, kBackColour)));
  dir.Write("pic/Anim_load1.bmp", MakeBmp(Picture(800, 600, kBack2Colour)));
  dir.Write("pic/startup.bmp", MakeBmp(Picture(20, 10, {0xF8, 0xF8, 0xF8})));
  dir.Write("pic/LoadingBarB.bmp", MakeBmp(Picture(60, 4, {0x20, 0x20, 0x20})));
  dir.Write("pic/LoadingBarF.bmp", MakeBmp(Picture(60, 4, {0xF8, 0xFC, 0x00})));
  Picture web(kWebWidth, kWebLookHeight * 3);
  // Rows 0 to 29 take the first look, 30 to 59 the second and 60 to 89 the third.
  for (int32_t y = 0; y < web.Height; ++y)
    for (int32_t x = 0; x < web.Width; ++x)
      web.At(x, y) = kWebLooks[y / kWebLookHeight];
  dir.Write("menu/skins/default/Web01.bmp", MakeBmp(web));
  dir.Write("Sinfo.txt", std::string("WindowScreen\r\nTraditional\r\nFullMemory\r\n"));
}

// Tests call this again after TearDown() for a fresh start, but displayBits_ and failDisplay_ keep
// their values.
void ShellTest::SetUp() {
  // A row accepts one owner only, so registering again on used tables would throw.
  tables_ = shell::StartupTables();
  trace_.clear();
  boxes_.Log.clear();
  created_ = destroyed_ = false;
  WriteShellInstall(dir_);
  platform::SetInstallRoot(dir_.Path());
  platform::ForgetDirectoryCache();
  platform::SetClock(&clock_);
  platform::SetMessageBoxService(&boxes_);
  shell::ResetShellLinks();
  RegisterStartup_gui(tables_);
  RegisterStartup_net(tables_, {});
  shell::SetStartupTrace([this](const std::string& line) { trace_.push_back(line); });
  FramesPosted = 0;
  FramesDone = 0;
  FrameTime = 0;  // frames of earlier tests ran on other clocks
  form_ = std::make_unique<TForm1>();
  Form1 = form_.get();
  form_->Tables = &tables_;
  form_->Platform.FrameClock = &frameClock_;
  form_->Platform.CreateDisplay = [this](const platform::DisplayOptions& o) {
    std::unique_ptr<platform::Display> d;
    if (!failDisplay_) d = std::make_unique<platform::NullDisplay>(o.Width, o.Height, o.Bits);
    return d;
  };
  form_->Platform.ScreenMode = [this](int32_t& w, int32_t& h, int32_t& bits) {
    w = 1024;
    h = 768;
    bits = displayBits_;
  };
  form_->Platform.ShowFromWorker = [this] { form_->DXDraw1->Flip(); };
}

// Destroy() comes first, while the form, clock and message box it may need are still in place.
void ShellTest::TearDown() {
  Destroy();
  form_.reset();
  Form1 = nullptr;
  shell::SetStartupTrace(nullptr);
  shell::ResetShellLinks();
  shell::ResetLoadingLinks();  // a test's slots must not outlive it
  // The loading routine makes the cursor; the next test starts without it.
  delete Cursor;
  Cursor = nullptr;
  platform::SetMessageBoxService(nullptr);
  platform::SetClock(nullptr);
  SocketOpenedFlag = 0;
  TFConnect::SetComposer(nullptr);
}

bool ShellTest::Create() {
  // Set before the call, so that a failed set-up is torn down as well.
  created_ = true;
  return form_->FormCreate();
}

void ShellTest::Start() {
  ASSERT_TRUE(Create());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits on real time because clock_ moves only when a test advances it; the 30 seconds keep a
  // stuck loader from hanging the run.
  while (form_->LoadingDone.load() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(form_->LoadingDone.load(), 1);
}

void ShellTest::Destroy() {
  // Makes a test's own Destroy() and the one in TearDown() run FormDestroy() only once.
  if (!created_ || destroyed_ || !form_) return;
  destroyed_ = true;
  form_->FormDestroy();
}

void ShellTest::Frame(uint32_t Ms) {
  clock_.Advance(Ms);
  form_->WMFrame();
}

platform::NullDisplay& ShellTest::Display() const {
  // The cast relies on CreateDisplay making a NullDisplay, and DXDraw1 must not be null, so call
  // it only after a successful set-up.
  return *static_cast<platform::NullDisplay*>(form_->DXDraw1);
}

std::vector<uint16_t> ShellTest::Back() const {
  return form_->DXDraw1->BackSurfaceAs565();
}

uint16_t ShellTest::BackPixel(int32_t x, int32_t y) const {
  return Back()[size_t(y) * size_t(form_->DXDraw1->Width()) + size_t(x)];
}
