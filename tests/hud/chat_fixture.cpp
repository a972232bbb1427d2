/*
 * Builds the screen that the chat tests run on and takes it down again. SetUp fills the globals
 * before a derived fixture creates its widgets, and TearDown empties them and frees what was
 * allocated. Fonts stay out until a test calls UseFonts, whose flag tells TearDown to free them.
 * The picture database and the font draw into FrameBuffer, and Fb reads pixels back from it.
 */
#include "tests/hud/chat_fixture.h"

#include <algorithm>

#include "fixtures/font_writers.h"
#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "gui/base/gui_links.h"
#include "hud/chat_links.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "text/draw_font.h"

void ChatTest::SetUp() {
  platform::SetInstallRoot(dir_.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  platform::SetClock(&clock_);
  platform::SetAppMinimised(false);
  ScreenWidth = 800;
  ScreenHeight = 600;
  AllocateWorkBuffers();
  ClearFrameBuffer();
  PictureMemoryTotal = 0;
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  InitTextColors();  // as the start-up sets them before any window exists
  player_ = new TPlayer();
  player_->Id = kOwnId;
  player_->Name = "Me";
  LocalPlayer = player_;
  ResetChatLinks();
}

void ChatTest::TearDown() {
  TextColors = {};
  ResetChatLinks();
  ResetGuiLinks();
  LocalPlayer = nullptr;
  delete player_;
  player_ = nullptr;
  if (fonts_) {
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
  }
  delete PicDB;
  PicDB = nullptr;
  PictureMemoryTotal = 0;
  FreeWorkBuffers();
  platform::SetClock(nullptr);
  platform::ForgetDirectoryCache();
}

const std::vector<std::string>& ChatTest::Archived() const {
  return player_->ChatArchiveLines;
}

int32_t ChatTest::AddPicture(const std::string& name, const fixtures::Picture& picture) {
  PicDB->AddPicture(fixtures::MakeBmp(picture), name, "", 0, true);
  return PicDB->IndexOfName(name);
}

void ChatTest::AddEmoticon(int32_t n, fixtures::Rgb frame0, fixtures::Rgb frame1) {
  // Rows 0 to 15 keep frame0; the loop below repaints rows 16 to 31 with frame1.
  fixtures::Picture strip(16, 32, frame0);
  for (int32_t y = 16; y < 32; ++y)
    for (int32_t x = 0; x < 16; ++x)
      strip.At(x, y) = frame1;
  AddPicture("icon_expre_" + std::to_string(n), strip);
}

void ChatTest::UseFonts() {
  fixtures::WriteFontFolder(dir_);
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  fonts_ = true;
}

uint16_t ChatTest::Fb(int32_t x, int32_t y) {
  // The row stride is the width set in SetUp, so Fb(3, 2) reads index 2 * 800 + 3 = 1603.
  return FrameBuffer[size_t(y) * 800 + size_t(x)];
}

void ChatTest::ClearFrameBuffer() {
  // The constant counts bytes, and a pixel takes two, hence the half.
  std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t{0});
}
