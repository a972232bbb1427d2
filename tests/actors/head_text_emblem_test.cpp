/*
 * Draws guild emblems into a real 800 x 600 frame buffer and checks single pixels and the count of
 * changed ones. The emblems come from the fixture's ensigns_ map, which gives a null pointer for
 * an index without a picture. The tests go through a player's DrawNameTag, through the pass over
 * the draw list, and through the clipped blit itself. An emblem is 24 x 24 pixels of 4-bit palette
 * indexes, two to a byte, with index 15 left undrawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/ensign.h"
#include "platform/display_globals.h"
#include "tests/actors/head_text_fixture.h"

namespace actortest {
namespace {

constexpr uint16_t kBackground = 0x1234;

// An emblem of palette index 4 (green) with pixel (0, 0) transparent.
TEnsignPixels GreenEmblem() {
  TEnsignPixels pixels;
  pixels.fill(0x44);
  pixels[0] = 0xF4;  // pixel 0 index 15, pixel 1 index 4
  return pixels;
}

// Needs the palette and the buffer before a test draws, and frees both before the base fixture
// ends. Only emblem index 0 is stored, so any other index stands for a guild without a picture.
class EmblemTest : public HeadTextTest {
 protected:
  void SetUp() override {
    HeadTextTest::SetUp();
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    std::fill_n(FrameBuffer, size_t(800) * 600, kBackground);
    InitEnsignPalette();
    ensigns_[0] = GreenEmblem();  // index 1: a guild without an emblem picture
  }
  void TearDown() override {
    EnsignPalette = {};
    FreeWorkBuffers();
    HeadTextTest::TearDown();
  }
  static uint16_t Fb(int32_t x, int32_t y) { return FrameBuffer[size_t(y) * 800 + size_t(x)]; }
  static int Drawn() {
    // Counts pixels that differ from the background, so a pixel painted in exactly that colour
    // would not be seen.
    return int(std::count_if(FrameBuffer, FrameBuffer + 800 * 600,
                             [](uint16_t p) { return p != kBackground; }));
  }
  // The ten-byte guild name sets how far left of the anchor the emblem sits, and EnsignIndex 0
  // selects the one stored picture.
  TPlayers& Member(int32_t slot, uint32_t id) {
    TPlayers& p = AddPlayer(slot, id);
    p.GuildName = "0123456789";
    p.EnsignIndex = 0;
    return p;
  }
  void Clear() { std::fill_n(FrameBuffer, size_t(800) * 600, kBackground); }
};

TEST_F(EmblemTest, SitsLeftOfTheGuildLine) {
  TPlayers& p = Member(1, 5000);
  p.DrawNameTag();
  // 10-byte guild name: 65 px left of the anchor x, 55 px above the head.
  const int32_t x = 400 - 65, y = 300 - 80 - 55;
  EXPECT_EQ(Fb(x, y), kBackground) << "pixel (0, 0) is transparent";
  EXPECT_EQ(Fb(x, y + 1), 0x07E0);
  EXPECT_EQ(Fb(x + 23, y + 23), 0x07E0);
  EXPECT_EQ(Fb(x - 1, y + 1), kBackground);
  EXPECT_EQ(Fb(x + 24, y + 1), kBackground);
  // All 576 pixels but the transparent one; together with the edge checks this shows that nothing
  // is drawn elsewhere.
  EXPECT_EQ(Drawn(), 24 * 24 - 1);
  // Before the speed is set it sits 17 px above the head.
  Clear();
  local_->NormalSpeed = 0;
  p.DrawNameTag();
  EXPECT_EQ(Fb(x, 300 - 80 - 17 + 1), 0x07E0);
}

TEST_F(EmblemTest, WhoShowsAnEmblemBySwitchFour) {
  local_->TeamLeaderId = 6000;
  TPlayers& plain = Member(1, 5000);
  TPlayers& hovered = Member(2, 5001);
  hovered.MouseOver = 1;
  TPlayers& team = Member(3, 5002);
  team.TeamLeaderId = 6000;
  TPlayers& leader = Member(4, 6100);
  // A player whose TeamLeaderId is its own CharId leads a team. This team is not the local
  // player's, so switch 4 hides the emblem and switch 5 shows it.
  leader.TeamLeaderId = 6100;
  TPlayers* all[] = {&plain, &hovered, &team, &leader};
  struct Case {
    uint8_t mode;
    bool shown[4];
  } cases[] = {
      {1, {true, true, true, true}},    {2, {false, true, false, false}},
      {3, {false, true, false, false}}, {4, {false, true, true, false}},
      {5, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    switch4_ = c.mode;
    for (int i = 0; i < 4; ++i) {
      // The four players stand at the same point, so an emblem left from the previous one would be
      // counted for the next.
      Clear();
      all[i]->DrawNameTag();
      EXPECT_EQ(Drawn() != 0, c.shown[i]) << "switch " << int(c.mode) << " player " << i;
    }
  }
}

TEST_F(EmblemTest, NoEmblemWithoutAPictureOrOutsideTheStore) {
  TPlayers& p = Member(1, 5000);
  // The values cover an index just past the stored one, a negative one and a very large one; none
  // may draw, so no clearing is needed in between.
  for (int32_t index : {1, 2, -1, 1'000'000}) {
    p.EnsignIndex = index;
    p.DrawNameTag();
    EXPECT_EQ(Drawn(), 0) << index;
  }
  // Hidden with the guild-line option off, for a foe, while a battle starts.
  p.EnsignIndex = 0;
  options_ = {8};
  p.DrawNameTag();
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(EmblemTest, EmblemPassWalksTheDrawList) {
  local_->Kind = 1;
  local_->ScreenX = 100;
  local_->ScreenY = 300;
  local_->HeadOffset = 80;
  local_->GuildName.assign(1, 'G');
  local_->EnsignIndex = 0;
  Member(1, 5000);
  Member(2, 5001).ScreenX = 600;
  // Slot 2 holds a player but is not listed, and slot 7 is listed but empty. Entry 1503 is no
  // player either, which leaves two emblems.
  const std::vector<TDrawListEntry> list{{0, 1}, {1, 2}, {1503, 3}, {7, 2}};
  DrawGuildEmblems(list);
  EXPECT_EQ(Drawn(), 2 * (24 * 24 - 1)) << "the local player and slot 1 only";
  EXPECT_EQ(Fb(100 - 4 - 25, 300 - 80 - 55 + 1), 0x07E0);
  for (uint16_t map : {61001, 10079}) {  // a city map; a map not available
    Clear();
    world_.Record.MapNo = map;
    DrawGuildEmblems(list);
    EXPECT_EQ(Drawn(), 0) << map;
  }
}

TEST_F(EmblemTest, ClippedAtTheBufferEdges) {
  TEnsignPixels emblem;
  emblem.fill(0x44);
  // The pitch is in bytes, 800 pixels of 2 bytes. At x = -10 and y = 595 the blit must drop 10
  // columns and the 19 rows below the buffer.
  DrawEnsignClipped(800, 600, emblem, FrameBuffer, 1600, -10, 595);
  // Columns 10..23 of rows 0..4 remain.
  EXPECT_EQ(Drawn(), 14 * 5);
  EXPECT_EQ(Fb(0, 595), 0x07E0);
  EXPECT_EQ(Fb(13, 599), 0x07E0);
  EXPECT_EQ(Fb(14, 599), kBackground);
  // Column-major, high half first: pixel 24 is (1, 0).
  emblem.fill(0xFF);
  // Byte 12 holds pixels 24 and 25: index 3 in the high half and the transparent 15 in the low
  // half, so one pixel is drawn.
  emblem[12] = 0x3F;
  Clear();
  DrawEnsignClipped(800, 600, emblem, FrameBuffer, 1600, 100, 100);
  EXPECT_EQ(Drawn(), 1);
  EXPECT_EQ(Fb(101, 100), 0xFFE0);
}

}  // namespace
}  // namespace actortest
