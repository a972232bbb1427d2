// The sample installation's faces of the player bodies ("004f", "005f"),
// read from the files it writes and drawn by the real role drawing: the
// pictures and frame sets the portraits and map markers ask for, and where
// a portrait lands on a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/portrait_draw.h"
#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "actors/scratch_humans.h"
#include "app/sample_install.h"
#include "features/social/friend_list.h"
#include "features/social/friends_page.h"
#include "features/social/mail_windows.h"
#include "fixtures/sample_faces.h"
#include "gui/forms/fixed_form.h"
#include "tests/support/golden_image.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/sample/sample_copy.h"

namespace sample_faces_test {
namespace {

using FS = fixtures::FaceFrameSize;
using MS = fixtures::FaceMarkerSize;

struct Box {
  int32_t Left = -1, Top = -1, Right = -1, Bottom = -1;  // inclusive; -1 when empty
  bool operator==(const Box&) const = default;
};

uint16_t To565(fixtures::Rgb c) {
  return P565(c.R, c.G, c.B);
}

class SampleFacesTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleFaceSets(dir_.Path());
    platform::ForgetDirectoryCache();
    SetRoleDrawer(nullptr);
    FigureLinks() = TFigureLinks{};
    ResetRoleDrawLinks();
    // As the loading makes them: the files read when first drawn.
    for (const auto& [name, base] : {std::pair{"004f", 4601}, {"005f", 5601}}) {
      Trole_show*& set = RoleShowSet(name);
      set = new Trole_show(name, true);
      set->IdBase = base;
    }
    Clear();
  }
  void TearDown() override {
    for (const char* name : {"004f", "005f"}) {
      delete RoleShowSet(name);
      RoleShowSet(name) = nullptr;
    }
    PicDbTest::TearDown();
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0)); }
  static uint16_t At(int32_t x, int32_t y) { return FrameBuffer[y * 800 + x]; }
  static Box Drawn() {
    Box b;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        if (At(x, y) == 0) continue;
        if (b.Left < 0 || x < b.Left) b.Left = x;
        if (b.Top < 0) b.Top = y;
        b.Right = std::max(b.Right, x);
        b.Bottom = y;
      }
    return b;
  }
  static int32_t CountIn(const Box& b, uint16_t colour) {
    int32_t n = 0;
    for (int32_t y = b.Top; y <= b.Bottom; ++y)
      for (int32_t x = b.Left; x <= b.Right; ++x)
        n += At(x, y) == colour;
    return n;
  }
  // A player's figure of the body type and look at (x, y), as a window's
  // display figure is.
  static void Place(THuman& h, uint8_t body, uint8_t look, int32_t x, int32_t y) {
    h.Kind = 2;
    h.BodyType = body;
    h.LookVariant = look;
    h.PattDigits.fill(4);
    h.ScreenX = x;
    h.ScreenY = y;
  }
};

// Every face picture the windows name, in the frame sets they name: the
// portraits (4601 and 5601 on), the alternative heads (4621 and 5621 on),
// the last picture of each set, and the markers' small head in frame set 4.
TEST_F(SampleFacesTest, TheFaceSetsHoldThePicturesAndFrameSetsTheWindowsAskFor) {
  struct Case {
    const char* Set;
    int32_t Picture;
    uint8_t FrameSet;
    int32_t Height;
  };
  std::vector<Case> cases;
  for (int32_t look = 0; look <= 9; ++look)
    for (const uint8_t frameSet : {0, 3, 7, 12, 37})
      for (const auto& [set, first] : {std::pair{"004f", 4601}, {"005f", 5601}}) {
        cases.push_back({set, first + look, frameSet, FS::Height});
        cases.push_back({set, first + 20 + look, frameSet, FS::Height});
      }
  for (const auto& [set, first] : {std::pair{"004f", 4601}, {"005f", 5601}})
    for (int32_t look = 0; look <= 9; ++look)
      cases.push_back({set, first + look, fixtures::kFaceMarkerSet, MS::Height});
  cases.push_back({"004f", 4663, 87, FS::Height});
  cases.push_back({"005f", 5667, 0, FS::Height});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Set) + " " + std::to_string(c.Picture) + " frame set " +
                 std::to_string(c.FrameSet));
    TRoleFrameMetrics m;
    ASSERT_TRUE(LoadRoleFrameMetrics(RoleShowSet(c.Set), c.Picture, c.FrameSet, m));
    EXPECT_EQ(m.Height, c.Height);
    EXPECT_EQ(m.TopRows, 0);
  }
  EXPECT_EQ(RoleShowSet("004f")->PictureCount(), 4664 - 4601);
  EXPECT_EQ(RoleShowSet("005f")->PictureCount(), 5668 - 5601);
}

// A portrait is centred on its figure's point, whichever way the figure
// faces but down (the marker's frame set); the look picks the hair and the
// body the hair's length.
TEST_F(SampleFacesTest, APortraitIsAFaceCentredOnTheFigurePoint) {
  struct Case {
    uint8_t Body;
    uint8_t Look;
    uint8_t FrameSet;
    bool LongHair;
  };
  for (const Case c :
       {Case{3, 0, 0, false}, Case{3, 7, 10, false}, Case{4, 2, 0, true}, Case{4, 9, 15, true}}) {
    SCOPED_TRACE(int(c.Body) * 100 + c.Look);
    Clear();
    THuman h(-2);
    Place(h, c.Body, c.Look, 300, 200);
    h.FrameSet = c.FrameSet;
    DrawHumanPortrait(h, 0, false);
    const Box b = Drawn();
    EXPECT_GE(b.Left, 300 - FS::Width / 2);
    EXPECT_LE(b.Right, 300 + FS::Width / 2 - 1);
    EXPECT_GE(b.Top, 200 - FS::Height / 2);
    EXPECT_EQ(b.Bottom, 200 + FS::Height / 2 - 1);  // the shoulders reach the bottom
    EXPECT_EQ(At(296, 198), To565(fixtures::kSampleFaceSkin)) << "the cheek";
    const uint16_t hair = To565(fixtures::SampleFaceHair(c.Look));
    EXPECT_EQ(At(298, 183), hair) << "the crown";
    // Long hair falls beside the cheeks.
    EXPECT_EQ(At(288, 204) != 0 && At(288, 204) != To565(fixtures::kSampleFaceSkin), c.LongHair);
    // The same face as facing up.
    const std::vector<uint16_t> shown(FrameBuffer, FrameBuffer + 800 * 600);
    Clear();
    h.FrameSet = 0;
    DrawHumanPortrait(h, 0, false);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), FrameBuffer));
  }
}

// The small and world maps draw frame set 4: a 9 x 10 head in the box the
// small map keeps it in, from 4 left to 4 right of the point and from 8
// above it to 1 below.
TEST_F(SampleFacesTest, TheMarkerHeadFillsTheSmallMapsBox) {
  for (const auto& [set, picture] : {std::pair{"004f", 4603}, {"005f", 5608}}) {
    SCOPED_TRACE(set);
    Clear();
    THuman h(-2);
    Place(h, 3, 0, 100, 100);
    RoleDrawer().DrawRole(set, picture, fixtures::kFaceMarkerSet, h.FrameCount, h.FrameIndex, h, 0,
                          0, 1, 255, 0, 0, 0);
    EXPECT_EQ(Drawn(), (Box{96, 92, 104, 101}));
    EXPECT_EQ(At(100, 94), To565(fixtures::kSampleFaceSkin));
  }
}

// The friends page on its window: each friend's face in its row, left of
// the name, in the friend's hair; the game masters' row has none.
TEST_F(SampleFacesTest, TheFriendsPageShowsEachFriendsFaceInItsRow) {
  ClearFriendTable();
  WriteGmCentreEntry();
  FriendCount = 2;
  FriendTable[1] = {};
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  FriendTable[1].BodyType = 4;
  FriendTable[1].Head = 2;
  // Colour digits of 4 leave the colours as drawn.
  FriendTable[1].Look1 = FriendTable[1].Look5 = 444'444'444;
  FriendTable[2] = {};
  FriendTable[2].Id = 1002;
  FriendTable[2].Name = "Bob";
  FriendTable[2].BodyType = 3;
  FriendTable[2].Head = 6;
  FriendTable[2].Look1 = FriendTable[2].Look5 = 444'444'444;
  TFq_FixedForm host;
  host.SetPicture("", 100, 20, 340, 510, false, 0, 0, 0, 0);
  TSocialFriendsPage page(host);
  host.Show();
  page.Open();
  Clear();
  page.PaintFriendRows();
  // Row k's point: (50, 114 + 65 k) on the window.
  const Box gm{100 + 30, 20 + 114 + 65 - 20, 100 + 69, 20 + 114 + 65 + 19};
  EXPECT_EQ(CountIn(gm, To565(fixtures::kSampleFaceSkin)), 0);
  for (const auto& [row, look] : {std::pair{2, 2}, {3, 6}}) {
    SCOPED_TRACE(row);
    const int32_t x = 100 + 50, y = 20 + 114 + 65 * row;
    const Box face{x - 20, y - 20, x + 19, y + 19};
    EXPECT_GT(CountIn(face, To565(fixtures::kSampleFaceSkin)), 150);
    EXPECT_GT(CountIn(face, To565(fixtures::SampleFaceHair(look))), 40);
  }
  ClearFriendTable();
}

// The reading window shows its sender's face, a friend out of the world
// as the friend list keeps him; a stranger's letter shows none.
TEST_F(SampleFacesTest, TheReadingWindowShowsTheSendersFace) {
  ClearFriendTable();
  FriendCount = 1;
  FriendTable[1] = {};
  FriendTable[1].Id = 1001;
  FriendTable[1].Name = "Ann";
  FriendTable[1].BodyType = 4;
  FriendTable[1].Head = 7;
  FriendTable[1].Look1 = FriendTable[1].Look5 = 444'444'444;
  THuman scratch(-2);
  THuman* const saved = ScratchHuman;
  ScratchHuman = &scratch;
  TFq_ReadMailForm reader;
  reader.Left = 100;
  reader.Top = 20;
  reader.Show();
  const int32_t x = 100 + 199, y = 20 + 241;
  const Box face{x - 20, y - 20, x + 19, y + 19};
  for (const auto& [sender, shows] : {std::pair{1001u, true}, {4242u, false}}) {
    SCOPED_TRACE(sender);
    reader.SenderId = int32_t(sender);
    Clear();
    reader.Paint();
    EXPECT_EQ(CountIn(face, To565(fixtures::kSampleFaceSkin)) > 150, shows);
    EXPECT_EQ(CountIn(face, To565(fixtures::SampleFaceHair(7))) > 40, shows);
  }
  ScratchHuman = saved;
  ClearFriendTable();
}

// The faces of both bodies in every look, and their marker heads.
TEST_F(SampleFacesTest, GoldenFaces) {
  constexpr int32_t kW = 10 * FS::Width, kH = 2 * FS::Height + 14;
  for (int32_t look = 0; look < 10; ++look)
    for (const uint8_t body : {3, 4}) {
      THuman h(-2);
      const int32_t row = body - 3;
      Place(h, body, uint8_t(look), FS::Width * look + FS::Width / 2,
            FS::Height * row + FS::Height / 2);
      DrawHumanPortrait(h, 0, false);
      Place(h, body, uint8_t(look), FS::Width * look + 10 + 20 * row, 2 * FS::Height + 8);
      RoleDrawer().DrawRole(body == 3 ? "004f" : "005f", (body == 3 ? 4601 : 5601) + look,
                            fixtures::kFaceMarkerSet, h.FrameCount, h.FrameIndex, h, 0, 0, 1, 255,
                            0, 0, 0);
    }
  std::vector<uint16_t> shot;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      shot.push_back(At(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/app/golden/sample_faces.png", shot, kW, kH), "");
}

// An installation written before the faces came gains them.
TEST(SampleFacesInstallTest, AnOlderSampleGainsTheFaces) {
  fixtures::TempDir dir;
  CopySampleInstallation(dir.Path());
  const std::filesystem::path jma = std::filesystem::path(dir.Path()) / "jma";
  for (const char* name : {"004f.jma", "004f.jxa", "005f.jma", "005f.jxa"})
    std::filesystem::remove(jma / name);
  WriteSampleInstallation(dir.Path());
  for (const char* name : {"004f.jma", "004f.jxa", "005f.jma", "005f.jxa"})
    EXPECT_TRUE(std::filesystem::exists(jma / name)) << name;
}

}  // namespace
}  // namespace sample_faces_test
