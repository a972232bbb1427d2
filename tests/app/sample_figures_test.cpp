// The sample installation's character figures and map marks, loaded the way
// the program loads them (content level, animation sets, NPC table, picture
// packs) and drawn by the real actor and role drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "actors/figure_links.h"
#include "actors/head_text.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/map_npc.h"
#include "actors/role_draw.h"
#include "actors/role_show.h"
#include "app/sample_install.h"
#include "data/npc_table.h"
#include "features/social/emotion_page.h"
#include "fixtures/event_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/partner_writers.h"
#include "fixtures/sample_actor_pictures.h"
#include "fixtures/sample_figures.h"
#include "fixtures/sample_font.h"
#include "graphics/digit_pictures.h"
#include "graphics/pic_db.h"
#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/rect.h"
#include "shell/main_form.h"
#include "tests/support/golden_image.h"
#include "tests/support/sample/sample_copy.h"
#include "text/draw_font.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 160;
constexpr uint16_t kGround = 0x2A65;

uint16_t To565(fixtures::Rgb c) {
  return uint16_t((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
}

int32_t Brightness(uint16_t c) {
  return (c >> 11) * 2 + ((c >> 5) & 63) + (c & 31) * 2;
}

struct Box {
  int32_t Left = -1, Top = -1, Right = -1, Bottom = -1;  // inclusive; -1 when empty
};

class SampleFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CopySampleInstallation(dir_.Path());
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    platform::SetAppMinimised(false);
    platform::SetClock(&clock_);
    // The loading routine's order: the content level, then the sets.
    form_.DetectExpansionLevel();
    std::thread([this] { form_.LoadJmaSets(); }).join();
    tables::ListNoticeSink notices;
    npcs_.LoadFromFile({}, notices);
    ASSERT_TRUE(notices.Notices.empty());
    NpcTable = &npcs_;
    SetRoleDrawer(nullptr);
    SetFigurePictures(nullptr);
    FigureLinks() = TFigureLinks{};
    ResetRoleDrawLinks();
    savedBuffer_ = FrameBuffer;
    savedWidth_ = ScreenWidth;
    savedHeight_ = ScreenHeight;
    FrameBuffer = screen_.data();
    ScreenWidth = kWidth;
    ScreenHeight = kHeight;
  }
  void TearDown() override {
    delete PicDB;
    PicDB = nullptr;
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedWidth_;
    ScreenHeight = savedHeight_;
    NpcTable = nullptr;
    form_.FreeJmaSets();
    platform::SetClock(nullptr);
    platform::ForgetDirectoryCache();
  }

  // A figure standing on (x, y) facing down; no shadow, so only the figure
  // reaches the screen.
  static void Place(THuman& h, int32_t x, int32_t y) {
    h.PosX = 500;
    h.PosY = 500;
    h.ScreenX = x;
    h.ScreenY = y;
    h.ShadowOn = 0;
    h.Idle = 1;
    h.Action = 8;
    h.FrameSet = 12;
  }
  static void MakePlayer(THuman& h, uint8_t bodyType, int32_t x, int32_t y) {
    Place(h, x, y);
    h.Kind = 2;
    h.CharId = 7'001;
    h.BodyType = bodyType;
    h.BodyPicture = 5;  // the sample character's third figure byte
  }
  static void MakeNpc(THuman& h, uint32_t id, int32_t x, int32_t y) {
    Place(h, x, y);
    h.Kind = 3;
    h.CharId = id;
  }
  void Clear() { std::fill(screen_.begin(), screen_.end(), kGround); }
  uint16_t At(int32_t x, int32_t y) const { return screen_[size_t(y * kWidth + x)]; }
  Box Changed() const {
    Box b;
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        if (At(x, y) == kGround) continue;
        if (b.Left < 0 || x < b.Left) b.Left = x;
        if (b.Top < 0) b.Top = y;
        b.Right = std::max(b.Right, x);
        b.Bottom = y;
      }
    return b;
  }
  // One frame of an actor alone on the ground.
  std::vector<uint16_t> DrawAlone(THuman& h) {
    Clear();
    figure::Draw(h, 1, 1, 255, 0);
    return screen_;
  }

  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TForm1 form_;
  TFNpc npcs_;
  std::vector<uint16_t> screen_ = std::vector<uint16_t>(size_t(kWidth) * kHeight, kGround);
  uint16_t* savedBuffer_ = nullptr;
  uint32_t savedWidth_ = 0, savedHeight_ = 0;
};

using FF = fixtures::FigureFrameSize;

TEST_F(SampleFiguresTest, StandingFiguresStandOnTheirPointInTheirOwnColours) {
  struct Case {
    const char* What;
    uint8_t BodyType;  // players
    uint32_t NpcId;    // NPCs (0: a player)
    fixtures::Rgb Clothes;
  };
  const Case cases[] = {
      {"body type 3", 3, 0, {60, 110, 200}},
      {"body type 4", 4, 0, {200, 60, 85}},
      {"guard", 0, 10'001, {120, 135, 155}},
      {"merchant", 0, 10'002, {205, 125, 45}},
      {"the partner Mira", 0, fixtures::PartnerScene::kFollowerId, {70, 160, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    THuman h;
    if (c.NpcId)
      MakeNpc(h, c.NpcId, 120, 100);
    else
      MakePlayer(h, c.BodyType, 120, 100);
    DrawAlone(h);
    const Box b = Changed();
    // Within the picture laid with its feet on the point, centred on it.
    EXPECT_EQ(b.Bottom, 100 - 1);
    EXPECT_GE(b.Top, 100 - FF::Height);
    EXPECT_LT(b.Top, 100 - FF::Height + 4);
    EXPECT_GE(b.Left, 120 - FF::Width / 2);
    EXPECT_LE(b.Right, 120 + FF::Width / 2);
    EXPECT_GT(b.Right - b.Left, 16);
    // The body's colour at the middle of the chest, undyed (look digits 4).
    EXPECT_EQ(At(120, 100 - 34), To565(c.Clothes));
    // The outline around the body is darker than the clothes.
    int32_t edge = 0;
    while (At(edge, 100 - 34) == kGround)
      ++edge;
    EXPECT_LT(Brightness(At(edge, 100 - 34)), Brightness(To565(c.Clothes)) / 2);
  }
}

TEST_F(SampleFiguresTest, NpcNamesAnchorJustAboveTheHead) {
  for (const uint32_t id : {10'001u, 10'002u}) {
    SCOPED_TRACE(id);
    TMapNpc npc(-1);
    npc.SetupFromNpcRecord(id);
    Place(npc, 120, 100);
    DrawAlone(npc);
    const int32_t headTop = Changed().Top;
    const int32_t anchor = 100 - npc.HeadOffset;
    EXPECT_LT(anchor, headTop);
    EXPECT_GE(anchor, headTop - 10);
  }
}

// The sample map's town NPCs, set up from their records as the scene
// places them, show their names out of battle (a type that shows texts only
// in battle would hide them), and the head texts take an NPC's height from
// the loaded frame of its figure as the NPC setup does (106 less the empty
// rows above the figure): the name's anchor stands a few pixels over the
// drawn head.
TEST_F(SampleFiguresTest, NpcHeadTextsAnchorAboveTheDrawnFigure) {
  for (const uint32_t id : {10'001u, 10'002u}) {
    SCOPED_TRACE(id);
    THuman npc;
    npc.Kind = 3;
    npc.SetupFromNpcRecord(id);
    MakeNpc(npc, id, 120, 100);
    npc.Lift = 0;
    DrawAlone(npc);
    const int32_t headTop = Changed().Top;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(HeadTextAnchor(npc, 0, 0, x, y));
    EXPECT_LT(y, headTop);
    EXPECT_LE(headTop - y, 12) << "anchor " << y << ", head " << headTop;
    THuman setUp(-1);
    setUp.SetupFromNpcRecord(id);
    EXPECT_EQ(100 - y, setUp.HeadOffset) << "the setup's head offset";
  }
}

TEST_F(SampleFiguresTest, WalkingFiguresAnimateAndTurn) {
  // Walking right (6) and left (2), four clock steps each.
  std::vector<std::vector<uint16_t>> right, left;
  for (const auto& [frameSet, frames] :
       {std::pair<uint8_t, std::vector<std::vector<uint16_t>>*>{6, &right}, {2, &left}}) {
    THuman h;
    MakePlayer(h, 3, 120, 100);
    h.Idle = 0;
    h.Action = 0;
    h.FrameSet = frameSet;
    std::set<uint8_t> indexes;
    for (int step = 0; step < 4; ++step) {
      clock_.Advance(120);  // past the walking frame time
      frames->push_back(DrawAlone(h));
      indexes.insert(h.FrameIndex);
      const Box b = Changed();
      EXPECT_EQ(b.Bottom, 100 - 1);
      EXPECT_LE(std::abs((b.Left + b.Right) / 2 - 120), 4);
    }
    EXPECT_EQ(indexes, (std::set<uint8_t>{0, 1, 2, 3}));
    // Strides differ from each other and from the passing frames.
    EXPECT_EQ(std::set<std::vector<uint16_t>>(frames->begin(), frames->end()).size(), 3u);
  }
  for (size_t i = 0; i < right.size(); ++i)
    EXPECT_NE(right[i], left[i]) << "step " << i;

  // An NPC walking down has its own walking frames too.
  THuman npc;
  MakeNpc(npc, 10'002, 120, 100);
  npc.Idle = 0;
  npc.Action = 0;
  npc.FrameSet = 4;
  std::set<std::vector<uint16_t>> npcFrames;
  for (int step = 0; step < 4; ++step) {
    clock_.Advance(120);
    npcFrames.insert(DrawAlone(npc));
  }
  EXPECT_EQ(npcFrames.size(), 3u);
}

// The pony stands on its point, seen from the side wider than a person; a
// player sitting on a mount (frame sets 18..25) keeps its height with its
// legs hanging short of the ground.
TEST_F(SampleFiguresTest, ThePonyStandsSidewaysAndARiderSitsHigh) {
  THuman pony;
  MakeNpc(pony, fixtures::PartnerScene::kRidePetId, 120, 100);
  pony.FrameSet = 14;  // facing right
  DrawAlone(pony);
  const Box side = Changed();
  EXPECT_EQ(side.Bottom, 100 - 1);
  EXPECT_GT(side.Right - side.Left, FF::Width - 8);
  EXPECT_LE(std::abs((side.Left + side.Right) / 2 - 120), 3);

  THuman rider;
  MakePlayer(rider, 3, 120, 100);
  DrawAlone(rider);
  const Box standing = Changed();
  rider.FrameSet = uint8_t(fixtures::kFigureMountedSet + 4);  // facing down
  DrawAlone(rider);
  const Box sitting = Changed();
  EXPECT_GT(sitting.Right - sitting.Left, 16);
  EXPECT_LE(std::abs(sitting.Top - standing.Top), 4);
  EXPECT_LT(sitting.Bottom, standing.Bottom - 10);
}

TEST_F(SampleFiguresTest, EveryDirectionStandsAndWalks) {
  std::set<std::vector<uint16_t>> stands;
  for (uint8_t direction = 0; direction < 8; ++direction) {
    SCOPED_TRACE(int(direction));
    for (const uint8_t base : {uint8_t(0), uint8_t(8)}) {
      THuman h;
      MakePlayer(h, 4, 120, 100);
      h.FrameSet = uint8_t(base + direction);
      const std::vector<uint16_t> frame = DrawAlone(h);
      EXPECT_EQ(Changed().Bottom, 100 - 1);
      if (base == 8) stands.insert(frame);
    }
  }
  // Each direction looks its own way.
  EXPECT_EQ(stands.size(), 8u);
}

// The actions of the emotions page put the figure into their pose's sets:
// it stays drawn in each, in every direction the pose can face.
TEST_F(SampleFiguresTest, EveryActionPoseKeepsThePlayersFiguresDrawn) {
  std::set<uint8_t> poses(TSocialEmotionPage::kPoseTable.begin(),
                          TSocialEmotionPage::kPoseTable.end());
  for (const uint8_t pose : poses)
    for (const uint8_t body : {uint8_t(3), uint8_t(4)}) {
      const int32_t directions = THuman::IsEightWayAction(pose) ? 8 : 2;
      for (int32_t d = 0; d < directions; ++d) {
        SCOPED_TRACE("pose " + std::to_string(pose + d) + " body " + std::to_string(body));
        THuman h;
        MakePlayer(h, body, 120, 100);
        h.Action = pose;
        h.FrameSet = uint8_t(pose + d);
        h.EmotePlaying = 1;
        DrawAlone(h);
        // Standing, seated or lying: some of the figure is on the ground.
        const Box drawn = Changed();
        EXPECT_GE(drawn.Left, 0);
        EXPECT_LE(drawn.Bottom, 100 + 1);
      }
    }
}

TEST_F(SampleFiguresTest, ClickArrowAndNpcSignAreInThePacks) {
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->OpenPack("pic\\images.Bmg");
  int32_t lowestBefore = 0;
  for (int32_t frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    const int32_t arrow = PicDB->IndexOfName("Arrow" + std::to_string(frame));
    ASSERT_GE(arrow, 0);
    EXPECT_EQ(PicDB->PicWidth(arrow), 64);
    EXPECT_EQ(PicDB->PicHeight(arrow), 64);
    Clear();
    PicDB->DrawRect(arrow, 10, 20, Rect(0, 0, 64, 64), true, 0);
    const Box b = Changed();
    // The key colour around the arrow stays transparent.
    EXPECT_EQ(At(10, 20), kGround);
    EXPECT_EQ(At(10 + 63, 20 + 63), kGround);
    // It points down: narrow at the bottom, wide above.
    EXPECT_NE(At(10 + 32, b.Bottom - 1), kGround);
    EXPECT_EQ(At(10 + 20, b.Bottom - 1), kGround);
    EXPECT_NE(At(10 + 20, b.Bottom - 16), kGround);
    if (frame == 2 || frame == 3) {
      EXPECT_GT(b.Bottom, lowestBefore);
    }
    lowestBefore = b.Bottom;
  }
  const int32_t sign = PicDB->IndexOfName("NpcSign_1");
  ASSERT_GE(sign, 0);
  EXPECT_EQ(PicDB->PicWidth(sign), 20);
}

// The pictures drawn over actors are in their pack (or, with names too long
// for it, in the skin folder) with the sizes their
// drawing reads: the bubble with its rim, faces of two
// 16 x 16 frames, emoticon strips of 32 x 32 frames, six banner frames, the
// waiting strip and the crafting bar; the digit sets 6, 8 and the
// countdown's, and the pink letters, load into the digit and letter tables.
TEST_F(SampleFiguresTest, ActorPicturesAreInTheirPackWithTheSizesTheDrawingReads) {
  PicDB = new TFq_CachePicDB;
  PicDB->SetPixelBudget(15'728'640);
  PicDB->SetBuffer(FrameBuffer);
  PicDB->SkinFolder1 = "menu\\skins\\default\\";
  PicDB->OpenPack("pic\\images_3.Bmg");
  struct Size {
    std::string Name;
    int32_t Width, Height;
  };
  std::vector<Size> sizes = {{"Bubble_Form", 324, 185},
                             {"icon_Fan", 20, 20},
                             {"Banner", 20, 6 * 24},
                             {"Waiteven", 32, 96},
                             {"Panel_makeThingTimeForm_1", 51, 7},
                             {"Panel_makeThingTime_1", 47, 3}};
  for (int32_t code = 1; code <= 30; ++code)
    sizes.push_back({"icon_expre_" + std::to_string(code), 16, 32});
  for (const auto& [n, frames] : {std::pair(1, 1), std::pair(5, 3), std::pair(118, 3)})
    sizes.push_back({"E" + std::to_string(n), 32, 32 * frames});
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.Name);
    const int32_t index = PicDB->IndexOfName(size.Name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(std::pair(PicDB->PicWidth(index), PicDB->PicHeight(index)),
              std::pair(size.Width, size.Height));
  }

  // The bubble's pieces, drawn 1:1 through a 240 x 160 window of the
  // picture: the middle is the pale body, each outer edge a piece carries is
  // the dark rim, the rounded top-left corner lets the ground through and the
  // tail's tip is rim too.
  const int32_t bubble = PicDB->IndexOfName("Bubble_Form");
  const auto pixel = [&](int32_t px, int32_t py) {
    Clear();
    const int32_t left = std::min(px, 324 - kWidth), top = std::min(py, 185 - kHeight);
    PicDB->DrawRect(bubble, 0, 0, Rect(left, top, left + kWidth, top + kHeight), true, 0);
    return At(px - left, py - top);
  };
  const uint16_t body = To565(fixtures::BubbleColours::Body);
  const uint16_t rim = To565(fixtures::BubbleColours::Rim);
  EXPECT_EQ(pixel(150, 80), body);
  EXPECT_EQ(pixel(210, 171), body) << "the tail's top opens into the bubble";
  for (const auto& [px, py] : {std::pair{100, 0},
                               {316, 0},
                               {0, 80},
                               {323, 80},
                               {100, 167},
                               {323, 163},
                               {0, 163},
                               {213, 179}})
    EXPECT_EQ(pixel(px, py), rim) << px << "," << py;
  EXPECT_EQ(pixel(0, 0), kGround);

  ResetDigitPictures();
  LoadNumberPictures();
  LoadLetterPictures();
  for (const int32_t set : {6, 8, 13}) {
    SCOPED_TRACE(set);
    EXPECT_GE(DigitSets[size_t(set)].Index, 0);
    EXPECT_GT(DigitSets[size_t(set)].DigitHeight, 0);
  }
  EXPECT_GE(LetterSets[5].Index, 0);
  EXPECT_EQ(LetterSets[5].LetterHeight, 55);
  EXPECT_EQ(FindLetterSet("Word_Pink_55L"), 5);
  Clear();
  DrawNumberWithSet(10, 10, 45, 8, 11, false, true);
  EXPECT_GE(Changed().Right, 10 + 32);  // two glyphs of 32
  ResetDigitPictures();
}

TEST_F(SampleFiguresTest, GoldenPlayersAndNpcs) {
  Clear();
  THuman man, woman, guard, merchant;
  MakePlayer(man, 3, 40, 110);
  MakePlayer(woman, 4, 90, 110);
  woman.FrameSet = 13;  // facing down right
  MakeNpc(guard, 10'001, 150, 110);
  guard.FrameSet = 11;  // down left
  MakeNpc(merchant, 10'002, 200, 110);
  merchant.FrameSet = 14;  // right
  for (THuman* h : {&man, &woman, &guard, &merchant})
    figure::Draw(*h, 1, 1, 255, 0);
  EXPECT_EQ(fixtures::CheckGolden("tests/app/golden/sample_figures.png", screen_, kWidth, kHeight),
            "");
}

// The sample's half-width font shows letters: "Ann" in the 16-pixel font,
// glyph rows as drawn, and the 24-pixel font twice the size.
TEST(SampleFontTest, NamesShowAsLetters) {
  fixtures::TempDir dir;
  fixtures::WriteSampleFonts(dir.Path());
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  platform::SetAppMinimised(false);
  std::vector<uint16_t> screen(64 * 40, 0);
  TDrawFont font(dir.Path() + "/Font");
  font.SetTarget(64, 40, screen.data());
  font.TextOut16(0, 0, "Ann", 200, 16, 0xFFFFFF, 0, 0);
  TDrawFont::ResetGlyphCaches();
  auto row = [&](int32_t y, int32_t x0, int32_t w) {
    std::string bits;
    for (int32_t x = x0; x < x0 + w; ++x)
      bits += screen[size_t(y * 64 + x)] != 0 ? '#' : '.';
    return bits;
  };
  // "A" in rows 5..11 of its cell, then "n" a cell (8 pixels) further each.
  const std::vector<std::string> a = {".###.", "#...#", "#...#", "#...#",
                                      "#####", "#...#", "#...#"};
  for (int32_t y = 0; y < 7; ++y)
    EXPECT_EQ(row(5 + y, 0, 5), a[size_t(y)]) << "row " << y;
  EXPECT_EQ(row(7, 8, 5), "#.##.");
  EXPECT_EQ(row(7, 16, 5), "#.##.");
  // Nothing above the letters or in the space between them.
  EXPECT_EQ(row(4, 0, 24), std::string(24, '.'));
  EXPECT_EQ(row(8, 5, 3), "...");

  const fixtures::FontFormat& big = fixtures::FontFormatOf(fixtures::FontFile::Half24);
  EXPECT_EQ(fixtures::SampleGlyphPixel(big, 'A' - 32, 1, 6), 0);
  EXPECT_EQ(fixtures::SampleGlyphPixel(big, 'A' - 32, 3, 6), 15);
  EXPECT_EQ(fixtures::SampleGlyphPixel(big, 'A' - 32, 4, 7), 15);
  EXPECT_EQ(fixtures::SampleGlyphPixel(big, 'A' - 32, 1, 8), 15);
  EXPECT_EQ(fixtures::SampleGlyphPixel(big, 127 - 32, 3, 8), 0);  // past the table
}

// The demo's bouquet line reads: each full-width character of it draws in
// its 12- and 16-pixel cell, while one the demo texts never use stays blank.
TEST(SampleFontTest, TheDemoTextsFullWidthCharactersDraw) {
  fixtures::TempDir dir;
  fixtures::WriteSampleFonts(dir.Path());
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  platform::SetAppMinimised(false);
  // "You received" ... "'s bouquet", then a character no text holds.
  const std::string text =
      "\xb1z\xa6\xac\xa8\xec\xb1H\xb0"
      "e\xaa\xba\xaa\xe1\xa7\xf4\xf9\xd5";
  for (const int32_t size : {12, 16}) {
    SCOPED_TRACE(size);
    std::vector<uint16_t> screen(200 * 20, 0);
    TDrawFont font(dir.Path() + "/Font");
    font.SetTarget(200, 20, screen.data());
    if (size == 12) {
      font.TextOut12(0, 0, text, 200, 12, 0xFFFFFF, 0, 0);
    } else {
      font.TextOut16(0, 0, text, 200, 16, 0xFFFFFF, 0, 0);
    }
    TDrawFont::ResetGlyphCaches();
    // A full-width character steps 14 pixels in the small font, 16 in the
    // larger.
    const int32_t step = size == 12 ? 14 : 16;
    const auto inked = [&](int32_t cell) {
      int32_t n = 0;
      for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = cell * step; x < (cell + 1) * step; ++x)
          n += screen[size_t(y * 200 + x)] != 0;
      return n;
    };
    for (int32_t cell = 0; cell < 8; ++cell)
      EXPECT_GE(inked(cell), size) << "character " << cell;
    EXPECT_EQ(inked(8), 0);
  }
}

}  // namespace

// In battle a figure of a set without frame caps falls (frame sets 80..87:
// standing, on its knees, then lying) and lies fallen in 26..29, lower than
// it stands on the same ground: the elder of set "002". The pet Lulu shows
// as a pony.
TEST_F(SampleFiguresTest, TheElderFallsAndLiesInBattle) {
  THuman pet;
  MakeNpc(pet, 12'052, 120, 100);
  pet.Kind = 4;
  pet.FrameSet = 14;
  DrawAlone(pet);
  EXPECT_EQ(Changed().Bottom, 100 - 1);

  THuman npc;
  MakeNpc(npc, fixtures::NpcTalkScene::kNpcId, 120, 100);
  npc.FrameSet = 12;
  DrawAlone(npc);
  const Box standing = Changed();
  ASSERT_GE(standing.Top, 0);
  for (const uint8_t set : {uint8_t(fixtures::kFigureFallSet + 3), uint8_t(27)}) {
    SCOPED_TRACE(int(set));
    npc.FrameSet = set;
    npc.FrameIndex = set == 27 ? 5 : 3;
    DrawAlone(npc);
    const Box lying = Changed();
    ASSERT_GE(lying.Top, 0);
    EXPECT_NEAR(lying.Bottom, standing.Bottom, 4);
    EXPECT_GT(lying.Top, standing.Top + 20);
    EXPECT_GT(lying.Right - lying.Left, standing.Right - standing.Left);
  }
}
