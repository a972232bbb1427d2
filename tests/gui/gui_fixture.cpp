/*
 * Builds a whole toolkit around each test on the program's own globals and takes it down again.
 * SetUp creates the picture database, the work buffers and the window manager, then StartSound
 * creates the sound player; TearDown frees them and clears the global pointers. The other helpers
 * fill the database, open windows and play the user's part: a mouse move, one drawn frame, then a
 * press or release, because the frame is what tells the router which object lies under the mouse.
 */
#include "tests/gui/gui_fixture.h"

#include <algorithm>

#include "fixtures/sound_writers.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "graphics/primitives.h"
#include "gui/base/gui_links.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"

void GuiTest::SetUp() {
  platform::SetInstallRoot(dir_.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  platform::SetClock(&clock_);
  platform::SetAppMinimised(false);
  ScreenWidth = 800;
  ScreenHeight = 600;
  // Has to come before SetBuffer below, which hands FrameBuffer to the picture database.
  AllocateWorkBuffers();
  PictureMemoryTotal = 0;
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  MouseInfo = &mouse_;
  handler_ = new TFq_UIHandler(&device_);
  StartSound();
}

// The toolkit plays through the sound player on the null device. The
// effects switch, asked as an effect would start, notes the effect and keeps
// it silent, so every effect takes the first effect stream.
void GuiTest::StartSound() {
  for (const char* name : {"wav0151.wav", "wav0154.wav"})
    WriteWave(std::string("sound/") + name);
  // The cache was last dropped before these files existed, so it is dropped again for lookups to
  // find them.
  platform::ForgetDirectoryCache();
  SoundDevice = &audio_;
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  SoundLinks().SettingsEffectsOn = [this] {
    const std::string& file = SoundPlayer->Streams[kFirstEffectStream]->FileName();
    // Cuts the program folder off by length; a name shorter than ExeDir would make substr throw.
    sounds_.push_back({file.substr(ExeDir.size()), GetTickCount()});
    return false;
  };
}

void GuiTest::WriteWave(const std::string& path) {
  dir_.Write(path, fixtures::MakePcmWav(22'050, 1, 16, fixtures::Bytes(441 * 2, 0)));
}

void GuiTest::TearDown() {
  delete handler_;
  handler_ = nullptr;
  ResetGuiLinks();
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
  // The effects hook captures this fixture's pointer, so it must not outlive the test.
  SoundLinks() = {};
  MouseInfo = nullptr;
  delete PicDB;
  PicDB = nullptr;
  PictureMemoryTotal = 0;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
  platform::ForgetDirectoryCache();
}

uint16_t GuiTest::Fb(int32_t x, int32_t y) {
  // Rows are 800 pixels wide, matching the screen width set in SetUp: (215, 207) is element 207 *
  // 800 + 215 = 165815.
  return FrameBuffer[size_t(y) * 800 + size_t(x)];
}

void GuiTest::ClearFrameBuffer() {
  std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t{0});
}

int32_t GuiTest::AddPicture(const std::string& name, const fixtures::Picture& picture) {
  PicDB->AddPicture(fixtures::MakeBmp(picture), name, "", 0, true);
  return PicDB->IndexOfName(name);
}

int32_t GuiTest::AddSolid(const std::string& name, int32_t w, int32_t h, fixtures::Rgb colour) {
  return AddPicture(name, fixtures::Picture(w, h, colour));
}

TFq_FixedForm* GuiTest::NewWindow(const std::string& picture, int32_t left, int32_t top, int32_t w,
                                  int32_t h, bool show) {
  auto* window = new TFq_FixedForm();
  window->SetPicture(picture, left, top, w, h, false, 0, 0, 0, 0);
  handler_->AddWindow(window);
  if (show) window->Show();
  return window;
}

void GuiTest::Frame() {
  device_.ClearStopObject();
  handler_->DrawWindows();
}

bool GuiTest::PressAt(int32_t x, int32_t y, TMouseButton button) {
  MoveMouse(x, y);
  Frame();
  return device_.InputMouseDown(button, 0, x, y);
}

void GuiTest::ReleaseAt(int32_t x, int32_t y, TMouseButton button) {
  MoveMouse(x, y);
  Frame();
  device_.InputMouseUp(button, 0, x, y);
}
