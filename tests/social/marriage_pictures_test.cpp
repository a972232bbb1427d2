// The lover card and the spouse panel on screen, from the sample
// installation's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/social/marry_card.h"
#include "features/social/spouse_panel.h"
#include "fixtures/font_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/marriage_card_writers.h"
#include "fixtures/sample_friends_page.h"
#include "fixtures/sample_marriage_card.h"
#include "fixtures/sample_module.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_social_frame.h"
#include "graphics/small_pictures.h"
#include "gui/input/input_device.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace marriage_pictures_test {
namespace {

// Paints real widgets into the shared frame buffer from pictures written to a temporary folder.
// Several globals point at members of this class or at objects it allocates, so whatever SetUp
// connects, TearDown must disconnect before the members are destroyed.
class MarriagePictures : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    const std::string root = dir_.Path();
    fixtures::WriteSampleScreenPictures(root);
    fixtures::WriteSampleModulePictures(root);
    fixtures::WriteSampleFriendsPagePictures(root);
    fixtures::WriteSampleSocialFramePictures(root);
    fixtures::WriteSampleMarriageCardPictures(root);
    // Comes after the last picture is written, so that a folder listing remembered from earlier
    // cannot hide the new files.
    platform::ForgetDirectoryCache();
    // A test run before may have left its own database's strip index.
    MainInfoPicture = -1;
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(root + "/Font");
    // Text goes to the same 800 by 600 buffer as the pictures, which is why one shot can hold
    // both.
    DrawFont->SetTarget(800, 600, FrameBuffer);
    me_.CharId = 500;
    LocalPlayer = &me_;
    WHumManage = &worldList_;
    // The buffer outlives a single test, so pixels left by an earlier one are wiped before
    // anything is compared.
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  }
  void TearDown() override {
    WHumManage = nullptr;
    FreeWorldPlayers();
    LocalPlayer = nullptr;
    // The glyph caches are static and survive the font object; they are reset as well so that the
    // next test starts with none of this font's glyphs.
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    // The counters' strip index belongs to this test's picture database.
    MainInfoPicture = -1;
    PicDbTest::TearDown();
  }
  // Copies the top left w by h pixels row by row, so pixel (x, y) sits at y * w + x. Widgets must
  // stand at (0, 0) to be caught whole.
  static std::vector<uint16_t> Shot(int32_t w, int32_t h) {
    std::vector<uint16_t> shot;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        shot.push_back(Fb(x, y));
    return shot;
  }

  // Registers the card's handlers with the session, so that DispatchBody reaches them.
  nettest::NetSession net_{RegisterMarriageCardMessages};
  TPlayer me_;
  TWHumManage worldList_;
};

TEST_F(MarriagePictures, TheLoverCardMatchesGolden) {
  TMarryCard card;
  // The bodies carry no reference to a card, so the global must point at this one before the first
  // is dispatched.
  MarryCard = &card;
  fixtures::SpouseRecord r;
  r.Id = 777;
  r.Type = 2;
  r.Str = 31;
  r.Con = 42;
  r.Int = 53;
  r.Wis = 64;
  r.Agi = 75;
  r.Level = 36;
  r.Job = 9;
  r.Name = "Juliet";
  r.Nickname = "Jules";
  r.Text2 = "Forever";
  r.Branch = 2;
  ASSERT_TRUE(net_.Connect.DispatchBody(fixtures::SpouseRecordBody(r)));
  ASSERT_TRUE(net_.Connect.DispatchBody(fixtures::SpouseStatusBody(0, 1)));
  ASSERT_TRUE(net_.Connect.DispatchBody(fixtures::SpouseLocationBody(2, 63600, 7, "Bob")));
  card.SetPosition(0, 0);
  card.Open();
  card.Paint();  // the element and job icons are chosen while painting
  // The first paint has already drawn into the buffer. Clearing it leaves the picture of the
  // complete PaintTree pass alone in the shot.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  TFq_HInputDevice device;
  // Keeps the mouse left of the screen, so no button is drawn as hovered.
  device.MouseX = -100;
  card.PaintTree(device);
  // CheckGolden returns an empty string on a match; comparing with "" makes any other result
  // appear in the failure message.
  EXPECT_EQ(fixtures::CheckGolden("tests/social/golden/lover_card.png",
                                  Shot(TMarryCard::kWidth, TMarryCard::kHeight), TMarryCard::kWidth,
                                  TMarryCard::kHeight),
            "");
  // The card is a local variable, so the global must let go of it before the test returns.
  MarryCard = nullptr;
}

TEST_F(MarriagePictures, TheSpousePanelShowsTheSpousesStateAndTheAnniversary) {
  // Byte 0 has no name. Bytes 12, 13 and 200 share one, so large values stay on the last name
  // instead of running past the list.
  const std::pair<uint8_t, const char*> names[] = {
      {0, ""},          {1, "Paperage"},  {4, "iv.wed"},    {11, "GoldWed"},
      {12, "Dia. Wed"}, {13, "Dia. Wed"}, {200, "Dia. Wed"}};
  for (const auto& [byte, name] : names)
    EXPECT_STREQ(AnniversaryName(byte), name) << int(byte);

  TGw_partnerInfoForm panel;
  panel.SetPosition(0, 0);
  // Unmarried: the button does nothing.
  panel.SpouseButtonClick();
  EXPECT_FALSE(panel.Visible);

  // With a spouse id set, the click that did nothing before opens the panel and hands the id to
  // its figure.
  me_.SpouseId = 777;
  me_.Anniversary = 0;
  panel.SpouseButtonClick();
  ASSERT_TRUE(panel.Visible);
  EXPECT_EQ(panel.Figure->CharId, 777u);
  TFq_HInputDevice device;
  device.MouseX = -100;
  panel.PaintTree(device);
  // Not in the world list: the offline lamp at (75, 68); no anniversary.
  EXPECT_EQ(Fb(75 + 4, 68 + 7), P565(110, 110, 110));
  // Kept as the baseline: the panel with neither a name nor an anniversary.
  const std::vector<uint16_t> noName = Shot(200, 180);

  // In the world list and away: its name and its lamp.
  if (!WorldPlayers[0]) CreateWorldPlayers();
  // The entry is a reference to the slot itself, so assigning to it puts the new player into the
  // world list where the panel looks up id 777.
  auto& entry = WorldPlayers[size_t(worldList_.FindWorldSlot(777))];
  entry = std::make_unique<TWorldPlayer>();
  entry->Id = 777;
  entry->Name = "Romeo";
  entry->Presence = 1;
  entry->Look[kLookLevel] = 20;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  panel.PaintTree(device);
  // The same pixel as for the offline lamp, (79, 75), now has another colour, so the lamp follows
  // Presence.
  EXPECT_EQ(Fb(75 + 4, 68 + 7), P565(240, 200, 40));
  EXPECT_EQ(panel.Figure->Name, "Romeo");
  EXPECT_EQ(panel.Figure->GetAttribute(35), 20);
  // The name row gained pixels; the anniversary row is the same.
  const std::vector<uint16_t> named = Shot(200, 180);
  // Compares columns 75 to 199 of rows y0 up to but not including y1. The factor 200 is the width
  // of both shots and must change with them.
  auto rowDiffers = [&](int32_t y0, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = 75; x < 200; ++x)
        if (named[size_t(y * 200 + x)] != noName[size_t(y * 200 + x)]) return true;
    return false;
  };
  EXPECT_TRUE(rowDiffers(45, 62));
  EXPECT_FALSE(rowDiffers(110, 130));

  // The anniversary's name appears with the byte.
  me_.Anniversary = 2;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  panel.PaintTree(device);
  const std::vector<uint16_t> wedding = Shot(200, 180);
  // One changed pixel in rows 110 to 129 is enough; the test asks whether something was drawn
  // there, not what it looks like.
  bool drawn = false;
  for (int32_t y = 110; y < 130; ++y)
    for (int32_t x = 100; x < 200; ++x)
      drawn = drawn || wedding[size_t(y * 200 + x)] != named[size_t(y * 200 + x)];
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace marriage_pictures_test
