// The message log window on screen: ten rows a page, read letters grey,
// the selected row blended, the page numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/social/mail_box.h"
#include "features/social/mail_windows.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_mail.h"
#include "graphics/pic_db.h"
#include "graphics/picture_memory.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "tests/support/golden_image.h"
#include "text/draw_font.h"

namespace {

// Packs 0xRRGGBB into the 16-bit pixel by keeping the top 5, 6 and 5 bits of the channels:
// 0xFF8040 gives 31, 32 and 8, packed as 0xFC08. The low bits are lost, so near colours can pack
// to the same value.
constexpr uint16_t Rgb565(uint32_t rgb) {
  return uint16_t((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                  ((rgb & 0xFF) >> 3));
}

class MailLogScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    platform::ForgetDirectoryCache();
    platform::SetClock(&clock_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    // The buffer holds two bytes a pixel, hence half the byte count. Clearing it keeps earlier
    // pixels out of the counts and the golden crop.
    std::fill_n(FrameBuffer, kFrameBufferBytes / 2, uint16_t{0});
    PictureMemoryTotal = 0;
    PicDB = new TFq_CachePicDB;
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    for (const fixtures::NamedPicture& p : fixtures::SampleMailPictures())
      PicDB->AddPicture(fixtures::MakeBmp(p.Pixels), p.Name, "", 0, true);
    // The small close mark the installation shares with other windows.
    PicDB->AddPicture(fixtures::MakeBmp(fixtures::LabelledButton(17, 17, "x", {140, 50, 40})),
                      "Btn_Close_S_1", "", 0, true);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    // The box is shared by the whole process, so it is emptied here and again in TearDown.
    MailBox().Reset();
  }
  // The font and the picture store were both given FrameBuffer, so they go before the work buffers
  // are freed. The clock is a member of the fixture and must be unhooked before it is destroyed.
  void TearDown() override {
    MailBox().Reset();
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    PictureMemoryTotal = 0;
    FreeWorkBuffers();
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }
  // Counts exact matches in a half-open rectangle, x1 and y1 excluded. Nothing is clipped: the
  // caller keeps it inside the 800 by 600 screen.
  static int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        n += FrameBuffer[size_t(y) * 800 + size_t(x)] == colour;
    return n;
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
};

TEST_F(MailLogScreen, ReadRowsAreGreyAndTheFirstPageMatchesGolden) {
  // Twelve letters: two pages; the newest two are read.
  for (int i = 1; i <= 12; ++i)
    MailBox().AddMessage(i + 200, "Sender" + std::to_string(i),
                         i == 3 ? "a subject longer than twenty bytes\rand more" : "note",
                         45000.5 - i * 0.01, 1);
  // Positions run from the newest letter, and a higher i means an older date, so positions 1 and 2
  // are Sender1 and Sender2.
  MailBox().MarkOpened(1);
  MailBox().MarkOpened(2);
  TMailSaveBoxForm log;
  log.Show();
  // Selects row 2, leaving rows 1 and 3, whose exact colours are counted below, free of the
  // selection's blend.
  MailBox().SelectedPosition = 2;
  TFq_HInputDevice device;
  log.PaintTree(device);
  const int32_t x = log.Left, y = log.Top;

  // Row 1 read: grey text only; row 3 unread: white text only.
  const uint16_t grey = Rgb565(TMailSaveBoxForm::kReadColour);
  const uint16_t white = Rgb565(TMailSaveBoxForm::kUnreadColour);
  // Rows are 20 pixels apart: row 1 starts at y + 80, row 3 at y + 120.
  EXPECT_GT(Count(x + 90, y + 80, x + 260, y + 96, grey), 0);
  EXPECT_EQ(Count(x + 90, y + 80, x + 260, y + 96, white), 0);
  EXPECT_GT(Count(x + 90, y + 120, x + 260, y + 136, white), 0);
  EXPECT_EQ(Count(x + 90, y + 120, x + 260, y + 136, grey), 0);

  // Copies only the window's rectangle, row by row, so the golden doesn't depend on where the
  // window stands.
  std::vector<uint16_t> shot;
  for (int32_t row = y; row < y + TMailSaveBoxForm::kHeight; ++row)
    for (int32_t col = x; col < x + TMailSaveBoxForm::kWidth; ++col)
      shot.push_back(FrameBuffer[size_t(row) * 800 + size_t(col)]);
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/mail_log.png", shot,
                                  TMailSaveBoxForm::kWidth, TMailSaveBoxForm::kHeight),
            "");
}

}  // namespace
