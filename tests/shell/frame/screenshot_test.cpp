// Screenshots: the stamped BMP and its scrambled check record, read back the
// way the verifying tool reads them; the JPEG variant; names and stamps.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "graphics/jpg_decoder.h"
#include "net/game_sockets.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "player/player.h"
#include "shell/frame/check_bmp.h"
#include "shell/frame/screenshot.h"
#include "shell/main_form.h"
#include "tests/support/screenshot_reader.h"
#include "tests/support/timed_msg_box.h"
#include "text/draw_font.h"
#include "world/actor_set.h"

namespace {

using screenshots::ReadBmp;
using screenshots::ReadBmpFile;
using screenshots::ReadEntry;
using screenshots::ReadRecord;
using screenshots::ReadRecordFile;

// 2026-12-14 (a Monday) 21:05:07.250.
constexpr double kMonday = 46'370;
// The whole part counts days and the fraction is the time of day: 21:05:07.25 is 75907.25 seconds
// out of 86400. The quarter second is there so that the JPEG name has milliseconds to show, while
// the BMP name has to drop them.
constexpr double kWhen = kMonday + (21 * 3600 + 5 * 60 + 7.25) / 86'400;

// The check values recomputed from the documented rule.
void RecomputeChecks(const ReadBmp& bmp, uint32_t sums[3], uint32_t checks[3]) {
  // Both outputs are added to, not set, so the caller passes zeroed arrays. Entry k of this list
  // feeds checks[k].
  const std::array<int32_t, 16>* tables[3] = {&kCheckRows1, &kCheckRows2, &kCheckRows3};
  for (int32_t y = 0; y < bmp.Height; ++y)
    for (int32_t x = 0; x < bmp.Width; ++x) {
      // Pixels are stored blue, green, red, while the sums run red, green, blue, hence the
      // reversed indices.
      const uint8_t* px = bmp.At(x, y);
      sums[0] += px[2];
      sums[1] += px[1];
      sums[2] += px[0];
      // The low bit of each colour byte is replaced by a checkerboard bit before folding, so the
      // check value does not depend on what that bit was. White F8 FC F8 at (3, 4) has parity 1
      // and gives 0xF9FDF9.
      const uint32_t parity = uint32_t(x + y) % 2;
      uint32_t value = 0;
      for (int c = 0; c < 3; ++c)
        value |= ((px[c] & ~1u) | parity) << (8 * c);
      // Rotating before the XOR makes the result depend on pixel order, so the walk must stay top
      // to bottom and left to right. A row listed twice in a table would be folded in twice for
      // each pixel.
      for (int k = 0; k < 3; ++k)
        for (int32_t row : *tables[k])
          if (row == y) checks[k] = std::rotl(checks[k], 5) ^ value;
    }
}

// Varies along both axes, so a shifted, flipped or wrongly strided copy shows up as a mismatch.
// The cast keeps the low 16 bits: (0, 30) gives 2730 ^ 61440 = 0xFAAA.
uint16_t TestPattern565(int32_t x, int32_t y) {
  return uint16_t((x * 37 + y * 91) ^ (x << 7) ^ (y << 11));
}

// Sets up a frozen clock, a temporary install folder, a patterned back surface and a local player
// with known values, so that names, pixels and record fields can be compared exactly. Much of this
// is reached through globals, which TearDown has to put back.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    clock_.SetNow(kWhen);
    // The start-up makes "Photo"; screenshots write to "photo\".
    dir_.Write("Photo/readme.txt", std::string("x"));
    fixtures::WriteFontFolder(dir_);
    platform::SetInstallRoot(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    platform::ClientSettings().Set("screenshot.key", "0x77");
    platform::SurfaceLock lock;
    // Rows are stepped by Pitch, which is in bytes and need not equal two bytes times the width.
    // If the lock fails the surface stays unpainted, and the bitmap test then fails on its pixels.
    if (display_.LockBackSurface(lock))
      for (int32_t y = 0; y < lock.Height; ++y)
        for (int32_t x = 0; x < lock.Width; ++x)
          reinterpret_cast<uint16_t*>(lock.Bits + size_t(y) * size_t(lock.Pitch))[x] =
              TestPattern565(x, y);
    form_.DXDraw1 = &display_;
    player_.Id = 4711;
    player_.SceneNumber = 10001;
    player_.X = 1000;
    player_.Y = -800;
    LocalPlayer = &player_;
    hum_ = std::make_unique<THumManage>();
    form_.StepCheckBmp();
    net::GetIP(ip_);
  }
  // The globals point at members of this fixture, so they are reset before those members are
  // destroyed. Players sit in a global array and are cleared while their manager still exists, or
  // they would leak into the next test.
  void TearDown() override {
    form_.FreeCheckBmp();
    hum_->ClearPlayers();
    hum_.reset();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    platform::ClientSettings().Set("screenshot.key", platform::Settings::Default("screenshot.key"));
    platform::SetInstallRoot(".");
    platform::SetClock(nullptr);
  }
  // Replaces whatever the slot held. HighestSlot is only ever raised, so slots may be filled in
  // any order and with gaps; slot must be a valid index of PlayersArray.
  void AddPlayer(int32_t slot, uint32_t id, int32_t x, int32_t y) {
    auto& p = PlayersArray[size_t(slot)];
    p = std::make_unique<TPlayers>(slot);
    p->CharId = id;
    p->PosX = x;
    p->PosY = y;
    hum_->HighestSlot = std::max(hum_->HighestSlot, slot);
  }
  std::vector<std::string> Shown(const char* pattern) {
    return platform::ListFiles(std::string("photo\\") + pattern);
  }

  // Declared first and therefore destroyed last, after the members that may still refer to files
  // in it.
  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  platform::NullDisplay display_;
  TForm1 form_;
  TPlayer player_;
  std::unique_ptr<THumManage> hum_;
  std::string ip_;
};

TEST_F(ScreenshotTest, TheRecordReadsBackWithWhoWhereWhenTheSumsAndThePlayersInView) {
  // The slots have gaps on purpose: the record must pack the players into consecutive entries, in
  // slot order.
  AddPlayer(2, 501, 10, 20);
  AddPlayer(5, 502, -30, 40);
  AddPlayer(9, 503, 50, 60);
  std::vector<std::pair<std::string, int32_t>> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t ms) {
    shown.push_back({t, ms});
  });

  form_.GetPicAndSave2();

  EXPECT_EQ(Shown("*.bmp"), std::vector<std::string>{"1214210507.bmp"});
  EXPECT_EQ(Shown("*.bft"), std::vector<std::string>{"1214210507.bft"});
  const ReadRecord r = ReadRecordFile("photo\\1214210507.bft", 0x77);
  EXPECT_EQ(r.PlayerId, 4711);
  EXPECT_EQ(r.MapNo, 10001);
  EXPECT_EQ(r.X, 1000);
  EXPECT_EQ(r.Y, -800);
  EXPECT_EQ(r.IP, ip_.substr(0, 20));
  EXPECT_EQ(r.Stamp, "1214210507");
  ASSERT_EQ(r.N, 3);
  const ReadEntry want[] = {{501, 10, 20}, {502, -30, 40}, {503, 50, 60}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Entries[i].Id, want[i].Id) << i;
    EXPECT_EQ(r.Entries[i].X, want[i].X) << i;
    EXPECT_EQ(r.Entries[i].Y, want[i].Y) << i;
  }
  // Entries are 12 bytes each from offset 84. Entry 0 stays empty and the players start at entry
  // 1, offset 96, so with three of them everything from 96 + 36 = 132 on must be zero.
  for (size_t at = 84; at < 96; ++at)
    EXPECT_EQ(r.Plain[at], 0) << "entry 0 at " << at;
  for (size_t at = 96 + 3 * 12; at < r.Plain.size(); ++at)
    ASSERT_EQ(r.Plain[at], 0) << "entry above N at " << at;

  const ReadBmp bmp = ReadBmpFile("photo\\1214210507.bmp");
  ASSERT_EQ(bmp.Width, 800);
  ASSERT_EQ(bmp.Height, 600);
  uint32_t sums[3] = {}, checks[3] = {};
  RecomputeChecks(bmp, sums, checks);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r.Sums[k], sums[k]) << "colour " << k;
    EXPECT_EQ(r.Checks[k], checks[k]) << "check value " << k + 1;
    // If no listed row fell inside the picture, both sides would be 0 and the comparison above
    // would prove nothing.
    EXPECT_NE(checks[k], 0u);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first,
            "Saved to " + platform::ResolvePath("photo\\1214210507.bmp").value_or("?"));
  EXPECT_EQ(shown[0].first.find('\\'), std::string::npos);
  EXPECT_EQ(shown[0].second, 2'000);
}

TEST_F(ScreenshotTest, TheBitmapIsTheBackSurfaceUnderTheDateAndAddressStamps) {
  form_.GetPicAndSave2();
  const ReadBmp bmp = ReadBmpFile("photo\\1214210507.bmp");
  ASSERT_EQ(bmp.Width, 800);
  ASSERT_EQ(bmp.Height, 600);
  const std::string date = ScreenshotDateText(kWhen, true);
  ASSERT_EQ(date, "Monday, December 14\xA4\xE9, 2026, 09:05:07 PM");
  // The stamps: black text on white boxes of 8 px a byte, 15 rows each.
  const int32_t dateRight = int32_t(date.size()) * 8, ipRight = int32_t(ip_.size()) * 8;
  int black = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint8_t* px = bmp.At(x, y);
      const bool stamped = (y < 15 && x < dateRight) || (y >= 15 && y < 30 && x < ipRight);
      if (stamped) {
        // White is F8 FC F8 rather than FF because 5 and 6 bit channels are widened by a plain
        // shift: 31 << 3 = 248 and 63 << 2 = 252.
        const bool white = px[0] == 0xF8 && px[1] == 0xFC && px[2] == 0xF8;
        const bool dark = px[0] == 0 && px[1] == 0 && px[2] == 0;
        ASSERT_TRUE(white || dark) << x << "," << y;
        black += dark;
        continue;
      }
      const uint16_t p = TestPattern565(x, y);
      // At (0, 30), just below the stamps, 0xFAAA splits into blue 10, green 21 and red 31, stored
      // as 80, 84 and 248.
      ASSERT_EQ(px[0], uint8_t((p & 0x1F) << 3)) << x << "," << y;
      ASSERT_EQ(px[1], uint8_t(((p >> 5) & 0x3F) << 2)) << x << "," << y;
      ASSERT_EQ(px[2], uint8_t((p >> 11) << 3)) << x << "," << y;
    }
  // An entirely white box would pass the loop above, so some text must have been found.
  EXPECT_GT(black, 0) << "the date is drawn";
}

TEST_F(ScreenshotTest, ASecondShotInTheSameSecondTakesTheNextAndListsNoStalePlayers) {
  AddPlayer(1, 601, 1, 2);
  AddPlayer(7, 602, 3, 4);
  form_.GetPicAndSave2();
  hum_->ClearPlayers();
  form_.GetPicAndSave2();  // the clock has not moved

  EXPECT_EQ(Shown("*.bmp"), (std::vector<std::string>{"1214210507.bmp", "1214210508.bmp"}));
  EXPECT_EQ(ReadRecordFile("photo\\1214210507.bft", 0x77).N, 2);
  const ReadRecord second = ReadRecordFile("photo\\1214210508.bft", 0x77);
  // The stamp inside the record follows the bumped file name, not the clock, which still reads 07.
  EXPECT_EQ(second.Stamp, "1214210508");
  EXPECT_EQ(second.N, 0);
  // Starts at entry 0, since with no players the whole entry area must be zero.
  for (size_t at = 84; at < second.Plain.size(); ++at)
    ASSERT_EQ(second.Plain[at], 0) << "no entry of the first shot at " << at;
  EXPECT_EQ(CheckBmp->ScreenshotRecord.Count, 0);
}

TEST_F(ScreenshotTest, WithoutAPhotoFolderNothingIsWrittenAndTheCallerHearsOfIt) {
  fixtures::TempDir empty;
  platform::SetInstallRoot(empty.Path());
  EXPECT_THROW(form_.GetPicAndSave2(), std::runtime_error);
  EXPECT_THROW(form_.GetPicAndSave(), std::runtime_error);
  // The failed calls must not create the folder either.
  EXPECT_FALSE(platform::DirExists("photo"));
}

TEST_F(ScreenshotTest, TheJpegVariantDecodesToTheScreenAndHasAMillisecondName) {
  platform::SurfaceLock lock;
  ASSERT_TRUE(display_.LockBackSurface(lock));
  // JPEG is lossy, so one flat colour (red 8, green 40, blue 24) replaces the pattern; it can be
  // compared within a small tolerance.
  const uint16_t flat = uint16_t(8 << 11 | 40 << 5 | 24);
  for (int32_t y = 0; y < lock.Height; ++y)
    for (int32_t x = 0; x < lock.Width; ++x)
      reinterpret_cast<uint16_t*>(lock.Bits + size_t(y) * size_t(lock.Pitch))[x] = flat;
  std::vector<std::string> shown;
  fixtures::RecordingTimedMsgBox box([&](const std::string& t, int32_t) { shown.push_back(t); });

  form_.GetPicAndSave();

  // The name is month, day, hour, minute and milliseconds, 12 14 21 05 250; the seconds do not
  // appear in it.
  EXPECT_EQ(Shown("*.jpeg"), std::vector<std::string>{"12142105250.jpeg"});
  EXPECT_TRUE(Shown("*.bft").empty());
  EXPECT_EQ(shown,
            std::vector<std::string>{
                "Saved to " + platform::ResolvePath("photo\\12142105250.jpeg").value_or("?")});
  TIJL_JpgToBmp jpeg;
  ASSERT_TRUE(jpeg.OpenFile("photo\\12142105250.jpeg"));
  EXPECT_EQ(jpeg.Width, 800);
  EXPECT_EQ(jpeg.Height, 600);
  EXPECT_EQ(jpeg.Channels, 3);
  uint16_t centre = 0;
  // Right and bottom are exclusive, so this decodes the single pixel (400, 300), well away from
  // the stamps at the top.
  jpeg.DecodeRectTo16(&centre, TRect{400, 300, 401, 301}, 0, nullptr);
  EXPECT_NEAR(centre >> 11, 8, 1);
  // Green has 6 bits against 5 for the others, so a tolerance of 2 here is the same brightness
  // step as 1 there.
  EXPECT_NEAR((centre >> 5) & 0x3F, 40, 2);
  EXPECT_NEAR(centre & 0x1F, 24, 1);
}

TEST(ScreenshotStampTest, NamesAndDatesReadTheClockInEnglish) {
  struct Case {
    double When;
    const char* Name;
    const char* JpegName;
    const char* Date;  // with seconds
    const char* JpegDate;
  } cases[] = {
      {kWhen, "1214210507", "12142105250", "Monday, December 14\xA4\xE9, 2026, 09:05:07 PM",
       "Monday, December 14\xA4\xE9, 2026, 09:05 PM"},
      {kMonday, "1214000000", "12140000000", "Monday, December 14\xA4\xE9, 2026, 12:00:00 AM",
       "Monday, December 14\xA4\xE9, 2026, 12:00 AM"},
      {kMonday + 0.5, "1214120000", "12141200000", "Monday, December 14\xA4\xE9, 2026, 12:00:00 PM",
       "Monday, December 14\xA4\xE9, 2026, 12:00 PM"},
      // A leap day, a millisecond before ten.
      {36'585 + (10 * 3600 - 0.001) / 86'400, "0229095959", "02290959999",
       "Tuesday, February 29\xA4\xE9, 2000, 09:59:59 AM",
       "Tuesday, February 29\xA4\xE9, 2000, 09:59 AM"},
  };
  // Midnight and noon must both read as 12, with AM and PM. The leap day case at 09:59:59.999
  // shows that time is cut off, not rounded: rounding up would give 10:00:00.
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenshotFileStamp(c.When, false), c.Name);
    EXPECT_EQ(ScreenshotFileStamp(c.When, true), c.JpegName);
    EXPECT_EQ(ScreenshotDateText(c.When, true), c.Date);
    EXPECT_EQ(ScreenshotDateText(c.When, false), c.JpegDate);
  }
}

}  // namespace
