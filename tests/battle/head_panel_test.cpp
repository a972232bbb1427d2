// The head panel over a fighter: its frame kind, where the framed figure
// window goes and when it is drawn at all, the bars (a maximum of 0 draws
// the rail only), the effect icons' places, the small SP bar and the face an
// NPC fighter is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "actors/pattern.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/presentation/battle_ground.h"
#include "battle/ui/battle_head_form.h"
#include "data/companion_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/font_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "net/queues.h"
#include "platform/random.h"
#include "player/player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace {

namespace NF = tables::npc_field;

// The colours are the 565 form of the bitmaps SetUp writes, so a drawn pixel can be compared
// directly. Grey 128,128,128 becomes 16,32,16, packed as 0x8410; the icon green 200 becomes 50 <<
// 5 = 0x0640. Changing a bitmap colour means changing its constant too.
constexpr uint16_t kRail = 0x8410;  // grey
constexpr uint16_t kHp = 0xF800;    // red
constexpr uint16_t kSp = 0x001F;    // blue
constexpr uint16_t kIcon = 0x0640;  // green (pure green is see-through)
constexpr uint16_t kDie = 0xCE40;   // yellow

// NPC records: id, portrait word, face mode, NPC kind.
struct NpcRow {
  uint16_t Id;
  uint16_t Portrait;
  // Written to the Dword132 column of the table, which ChooseNpcFace is tested against.
  int32_t FaceMode;
  uint8_t Kind;
};
// The records that must yield no face in spite of their mode or kind, 7007 and 7008, still carry a
// portrait. A face of 0 for them therefore shows that the portrait was refused, not that it was
// absent.
constexpr NpcRow kNpcs[] = {
    {7001, 0, 0, 0}, {7002, 8100, 0, 0}, {7003, 8100, 0, 2},  {7004, 8200, 2, 0}, {7005, 0, 4, 0},
    {7006, 0, 1, 0}, {7007, 8300, 6, 0}, {7008, 8400, 0, 23}, {7100, 8500, 0, 0},  // a look NPC
    {7200, 0, 0, 0},  // a pet without portrait
};

class HeadPanelTest : public PicDbTest {
 protected:
  // The base SetUp has to run first, since the bitmaps and PicDB used below come from it. The
  // globals then point at members of this fixture, so each one set here must be taken back in
  // TearDown before the members die.
  void SetUp() override {
    PicDbTest::SetUp();
    SendQueue = new StringQueue();
    MouseInfo = &mouse_;
    LocalPlayer = &player_;
    player_.Id = 900;
    player_.BattleRole = 1;
    platform::SetRng(&rng_);
    NewBattleGround(nullptr);
    // The rail is 44 x 4 and the fills are 40 x 3. That leaves one rail row uncovered under a full
    // fill, which is the row the bar tests sample for the rail.
    WriteBmp("Menu/Skins/Default/icon_rail2.bmp", Solid(44, 4, {128, 128, 128}));
    WriteBmp("Menu/Skins/Default/icon_HP2.bmp", Solid(40, 3, {255, 0, 0}));
    WriteBmp("Menu/Skins/Default/icon_SP2.bmp", Solid(40, 3, {0, 0, 255}));

    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // The companion's record is looked up by the id derived from index 1, the same index that
    // later selects its entry in CompanionColours.
    npcs.Add().U16(NF::Id, CompanionIdOfIndex(1)).U16(NF::Portrait, 8600).U8(NF::Kind, 0);
    for (const NpcRow& n : kNpcs)
      npcs.Add()
          .U16(NF::Id, n.Id)
          .U16(NF::Portrait, n.Portrait)
          .I32(NF::Dword132, n.FaceMode)
          .U8(NF::Kind, n.Kind);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    form_ = new THv_BattleHeadForm;
    BattleHeadForm = form_;
    // The hook captures this and reads mapFrame_ on each call, so a test can hide or show the map
    // frame midway by changing the member. TearDown has to clear it, or it would outlive the
    // fixture it reads.
    FightHumLinks().SecondMapFrameShown = [this] { return mapFrame_; };
    // The stretched icons come from memory, as packed pictures do.
    PicDB->AddPicture(Bmp(26, 26, {0, 200, 0}), "Icon_sk0s", "", 0, true);
    PicDB->AddPicture(Bmp(32, 32, {200, 200, 0}), "Icon_DieOverTime", "", 0, true);
  }
  void TearDown() override {
    FightHumLinks().SecondMapFrameShown = nullptr;
    delete form_;
    CloseFightField();
    FreeBattleGround();
    NpcTable = nullptr;
    platform::SetRng(nullptr);
    LocalPlayer = nullptr;
    MouseInfo = nullptr;
    delete SendQueue;
    SendQueue = nullptr;
    PicDbTest::TearDown();
  }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  // The columns of a row that hold the colour: first and last, -1 none.
  static std::pair<int32_t, int32_t> Span(int32_t y, uint16_t colour) {
    // Only the outermost matches are kept, so a gap between two icons goes unnoticed. The width is
    // last - first + 1, and callers must test first for -1 before using it, because an absent
    // colour would otherwise count as 1 px wide.
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < 800; ++x) {
      if (Fb(x, y) != colour) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }

  TMouseInfo mouse_;
  TPlayer player_;
  TFNpc npcs_;
  platform::ScriptedRng rng_;
  THv_BattleHeadForm* form_ = nullptr;
  bool mapFrame_ = true;
};

// The fighting rows set firstSide against the side byte: side 2 expects kind 1, so a kind copied
// from the side fails. In the watched rows the city flag turns the result round: side 1 gives 5 in
// a city battle and 4 elsewhere.
TEST_F(HeadPanelTest, FrameKindFollowsTheWatcherAndTheBattle) {
  const struct {
    const char* what;
    bool city;
    uint8_t role;
    bool firstSide;
    uint8_t side;
    int32_t kind;
  } cases[] = {
      {"fighting, first side", false, 1, true, 2, 1},
      {"fighting, other side", true, 1, false, 1, 2},
      {"watched city battle, side 1", true, 4, false, 1, 5},
      {"watched city battle, side 2", true, 4, true, 2, 4},
      {"watched battle, side 1", false, 4, true, 1, 4},
      {"watched battle, side 2", false, 4, false, 2, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFightHum::HeadFrameKind(c.city, c.role, c.firstSide, c.side), c.kind) << c.what;
}

// A fill is its share of 40 px: 50 of 100 gives 20, 30 of 40 gives 30, and 150 of 100 is held at
// 40. An SP of 0 with a valid maximum leaves no fill either.
TEST_F(HeadPanelTest, BarsFillByTheirShareAndAZeroMaximumShowsTheRail) {
  const struct {
    const char* what;
    int32_t hp, maxHp, sp, maxSp;
    int32_t hpWidth, spWidth;  // -1: no fill
  } cases[] = {
      {"half HP on a 40 px fill", 50, 100, 30, 40, 20, 30},
      {"a maximum of 0: rails only", 10, 0, 5, 0, -1, -1},
      {"HP above the maximum: the whole fill", 150, 100, 0, 40, 40, -1},
  };
  fixtures::FightFieldBuilder b;
  TFightHum& f = b.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  form_->Left = 100;
  form_->Top = 100;
  for (const auto& c : cases) {
    // All rows draw into one buffer with one fighter, so the 20 px fill of the first row would
    // still be found in the second, which expects none.
    Clear();
    // The attributes work in pairs 180 apart: 25 and 26 are the current HP and SP, 205 and 206
    // their maximums.
    f.StoreAttribute(25, c.hp);
    f.StoreAttribute(205, c.maxHp);
    f.StoreAttribute(26, c.sp);
    f.StoreAttribute(206, c.maxSp);
    f.DrawPanelBars();
    // The rails show a row below their 3 px fills.
    EXPECT_EQ(Span(212, kRail).first, 162) << c.what << ": HP rail at left + 62";
    EXPECT_EQ(Span(217, kRail).first, 162) << c.what << ": SP rail";
    // Row 209 is top + 109 and lies in the HP fill; the SP fill is sampled 5 rows lower, as its
    // rail is.
    const auto hp = Span(209, kHp);
    const auto sp = Span(214, kSp);
    EXPECT_EQ(hp.first < 0 ? -1 : hp.second - hp.first + 1, c.hpWidth) << c.what;
    EXPECT_EQ(sp.first < 0 ? -1 : sp.second - sp.first + 1, c.spWidth) << c.what;
  }
}

// Each icon is a 26 px picture stretched to 15 px. Two extras cover 3..17 and 18..32; five at 5 px
// steps start at 3, 8, 13, 18 and 23, so the last ends at 23 + 14 = 37. The resurrect limit moves
// the shown effects 15 px left.
TEST_F(HeadPanelTest, EffectIconsSitInTheirBoxes) {
  const struct {
    const char* what;
    uint8_t extras;
    bool resurrect;
    bool shown;
    std::pair<int32_t, int32_t> icons;  // drawn columns, less the left
  } cases[] = {
      {"two extra effects 15 px apart", 2, false, false, {3, 32}},
      {"five extra effects 5 px apart", 5, false, false, {3, 37}},
      {"two shown effects at 88 and 73", 0, false, true, {73, 102}},
      {"with the resurrect limit at 73 and 58", 0, true, true, {58, 87}},
  };
  fixtures::FightFieldBuilder b;
  TFightHum& f = b.Place({.Slot = 3, .Id = 5003, .Kind = 3, .Side = 1, .X = 4, .Y = 4});
  form_->Left = 200;
  form_->Top = 100;
  for (const auto& c : cases) {
    Clear();
    // The fighter is shared by the rows, so its marks must be emptied first. Extras left from the
    // second row would be found at left + 3 in the third, where the first icon is expected at 73.
    f.FShownEffects = {};
    for (uint8_t i = 1; i <= c.extras; ++i)
      f.AddSkillMark(uint16_t(11000 + i), 0);
    // The second argument of AddSkillMark separates the groups: 0 adds to the extras, while 1 and
    // 2 fill the two shown places.
    if (c.shown) {
      f.AddSkillMark(12001, 1);
      f.AddSkillMark(12002, 2);
    }
    f.FResurrectLimit = c.resurrect ? 1 : 0;
    f.DrawPanelEffects();
    const auto icons = Span(110, kIcon);
    EXPECT_EQ(icons.first - 200, c.icons.first) << c.what;
    EXPECT_EQ(icons.second - 200, c.icons.second) << c.what;
    EXPECT_GE(Span(109, kIcon).first, 0) << c.what << ": boxes from top + 9";
    EXPECT_EQ(Span(124, kIcon).first, -1) << c.what << ": 15 px high";
    // The resurrect mark is drawn in its own colour at left + 4, so it can be told from the effect
    // icons on the same row.
    EXPECT_EQ(Span(110, kDie).first, c.resurrect ? 204 : -1) << c.what;
  }
}

// The window hangs 50 px left of the given x and 257 px above the given y, so (300, 400) gives
// (250, 143). For the commanded fighter it rises another 35 px, to 108.
TEST_F(HeadPanelTest, ThePanelGoesAboveTheFighterOnlyWhileTheMapFrameShows) {
  fixtures::FightFieldBuilder b;
  TFightHum& f = b.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  f.BodyType = 3;
  f.LookVariant = 7;
  f.Name = "Hero";
  const struct {
    const char* what;
    bool mapFrame;
    uint8_t role;
    int32_t commanded;
    int32_t figure, kind, top;  // figure 0: nothing set
  } cases[] = {
      {"map frame hidden: nothing", false, 1, 0, 0, 0, 0},
      {"fighting: friend frame", true, 1, 0, 4608, 1, 400 - 257},
      {"commanded: higher", true, 1, 1, 4608, 1, 400 - 292},
      {"outside the battle: second friend frame", true, 0, 0, 4608, 4, 400 - 257},
  };
  for (const auto& c : cases) {
    // A fresh form for each row makes FFigureId 0 mean that this call set nothing. The global has
    // to follow the new form, because DrawHeadPanel is given no form and the old one is gone.
    delete form_;
    form_ = new THv_BattleHeadForm;
    BattleHeadForm = form_;
    mapFrame_ = c.mapFrame;
    player_.BattleRole = c.role;
    // The fighter stands in slot 1, so 1 makes it the commanded one and 0 matches no slot used
    // here.
    FightField()->CommandedSlot = c.commanded;
    f.DrawHeadPanel(300, 400);
    EXPECT_EQ(form_->FFigureId, c.figure) << c.what;
    if (c.figure == 0) continue;
    EXPECT_EQ(form_->FFrameKind, c.kind) << c.what;
    EXPECT_TRUE(form_->FUseRoleSet) << c.what;
    EXPECT_EQ(form_->Left, 250) << c.what;
    EXPECT_EQ(form_->Top, c.top) << c.what;
  }
}

TEST_F(HeadPanelTest, APetWithoutPortraitShowsNoPanel) {
  fixtures::FightFieldBuilder b;
  b.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  TFightHum& pet = b.Place({.Slot = 2, .Id = 7200, .Kind = 4, .Side = 1, .X = 6, .Y = 4});
  pet.FOwnerId = 900;
  pet.DrawHeadPanel(300, 400);
  EXPECT_EQ(form_->FFigureId, 0);
  // Checking the pixels as well as the form catches a panel that skips the figure but still paints
  // bars or icons.
  EXPECT_EQ(CountDrawn(), 0);
  // With a portrait the pet's own figure goes up, framed for its side.
  TFightHum& other = b.Place({.Slot = 3, .Id = 7100, .Kind = 4, .Side = 2, .X = 8, .Y = 4});
  other.FOwnerId = 901;
  other.DrawHeadPanel(300, 400);
  EXPECT_EQ(form_->FFigureId, 8500);
  // The local player is fighting here, with role 1. A player fighter on side 2 gets kind 2 in that
  // role, as the army name test shows, while this pet gets 5.
  EXPECT_EQ(form_->FFrameKind, 5) << "another's pet on the other side";
}

// A companion shows in the colours its owner gave that companion.
TEST_F(HeadPanelTest, ACompanionWearsItsOwnersColours) {
  fixtures::FightFieldBuilder b;
  b.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  TFightHum& pet = b.Place(
      {.Slot = 2, .Id = CompanionIdOfIndex(1), .Kind = 4, .Side = 1, .X = 6, .Y = 4, .Owner = 900});
  pet.FOwnerId = 900;
  // Index 1 matches the id the pet was placed with; the colours are taken from the owner, who is
  // the local player with id 900.
  player_.CompanionColours[1] = 123456789;
  pet.DrawHeadPanel(300, 400);
  EXPECT_EQ(form_->FFigureId, 8600);
  EXPECT_EQ(form_->FFrameKind, 1) << "the own pet on the first side";
  TPattDigits expected{};
  SeparatePetPatt(expected, 123456789, 1, 255);
  // The three colour triplets: 13, 1 and 2.
  for (const size_t i : {39, 40, 41, 3, 4, 5, 6, 7, 8})
    EXPECT_EQ(form_->FLookRecord[i], expected[i]) << i;
  // Guards the comparison above: if the colour number unpacked to zeros, a look record that was
  // never filled would match it.
  EXPECT_NE(expected[39] + expected[40] + expected[41], 0);
}

// A watcher reads whose army a fighter is: "<name>軍" over the window.
TEST_F(HeadPanelTest, AWatcherSeesTheArmyNameOverTheWindow) {
  fixtures::FightFieldBuilder b;
  // Neither fighter has the local player's id 900, so the role alone decides between the two
  // passes.
  b.Place({.Slot = 1, .Id = 901, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  TFightHum& f = b.Place({.Slot = 2, .Id = 902, .Kind = 1, .Side = 2, .X = 6, .Y = 4});
  f.BodyType = 4;
  f.Name = "Bob";
  fixtures::WriteFontFolder(dir_);
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  // Counts white pixels in rows 135 to 146, a band around the window's top edge at 400 - 257 =
  // 143. Only text is expected to be pure white there.
  const auto whiteAbove = [] {
    int n = 0;
    for (int32_t y = 400 - 257 - 8; y < 400 - 257 + 4; ++y)
      for (int32_t x = 230; x < 400; ++x)
        n += Fb(x, y) == 0xFFFF;
    return n;
  };
  for (const uint8_t role : {uint8_t(4), uint8_t(1)}) {
    // The watcher's pass comes first and leaves white text behind, which the second pass would
    // otherwise count.
    Clear();
    player_.BattleRole = role;
    f.DrawHeadPanel(300, 400);
    EXPECT_EQ(form_->FFrameKind, role == 4 ? 5 : 2);
    EXPECT_EQ(whiteAbove() > 0, role == 4) << int(role);
  }
  delete DrawFont;
  DrawFont = nullptr;
  // The glyph caches are static and survive the deleted font, so glyphs read from this test's
  // folder would otherwise reach later tests.
  TDrawFont::ResetGlyphCaches();
}

// Row 244 is 300 - 60 + 4 and column 282 is 300 - 18. The rail is sampled at 247, its fourth row,
// which the 3 px fill leaves bare.
TEST_F(HeadPanelTest, TheSmallSpBarFillsRoundedToForty) {
  fixtures::FightFieldBuilder b;
  TFightHum& f = b.Place({.Slot = 3, .Id = 5003, .Kind = 3, .Side = 1, .X = 4, .Y = 4});
  f.ScreenX = 300;
  f.ScreenY = 300;
  f.HeadOffset = 60;
  const struct {
    const char* what;
    int32_t sp, maxSp;
    uint8_t state;
    int32_t width;  // -1: no fill
    bool rail;
  } cases[] = {
      {"half", 50, 100, 0, 20, true},
      {"SP above the maximum: full", 90, 80, 0, 40, true},
      {"no SP: the rail", 0, 100, 0, -1, true},
      {"a maximum of 0: the rail", 0, 0, 0, -1, true},
      {"animation state 9: nothing", 50, 100, 9, -1, false},
  };
  for (const auto& c : cases) {
    Clear();
    f.StoreAttribute(26, c.sp);
    f.StoreAttribute(206, c.maxSp);
    f.FAnimState = c.state;
    f.DrawSpBar(0, 0);
    // At (x - 18, head line + 4): the head line is 300 - 60.
    const auto fill = Span(244, kSp);
    EXPECT_EQ(fill.first < 0 ? -1 : fill.second - fill.first + 1, c.width) << c.what;
    if (fill.first >= 0) {
      EXPECT_EQ(fill.first, 282) << c.what;
    }
    // Without a rail Span gives -1, which is not 282, so one comparison covers both the drawn and
    // the hidden case.
    EXPECT_EQ(Span(247, kRail).first == 282, c.rail) << c.what;
  }
}

// In mode 0 the portrait is used, with face kind 1 on the local player's side and 2 across; NPC
// kind 2 keeps 1 even across. Modes 1 and 4 fall back to fixed picture ranges when there is no
// look NPC, and mode 4 otherwise takes the look NPC's portrait, 8500 from record 7100.
TEST_F(HeadPanelTest, NpcFightersAreGivenTheirFaceByTheFaceMode) {
  const struct {
    const char* what;
    uint32_t id;
    uint8_t kind;
    uint8_t side;  // slot 1 stands on side 1
    uint16_t lookNpc;
    int32_t pic, faceKind;  // faceKind -1: not checked
  } cases[] = {
      {"mode 0 without portrait", 7001, 3, 1, 0, 0, -1},
      {"mode 0 on the first side", 7002, 3, 1, 0, 8100, 1},
      {"mode 0 across", 7002, 3, 2, 0, 8100, 2},
      {"mode 0 across, NPC kind 2", 7003, 3, 2, 0, 8100, 1},
      {"mode 2", 7004, 3, 1, 0, 8200, 2},
      {"mode 4 without look NPC", 7005, 3, 2, 0, 8053, 2},
      {"mode 4 with a look NPC", 7005, 3, 2, 7100, 8500, 2},
      {"mode 1 without look NPC: 8065 + a draw", 7006, 3, 2, 0, 8065 + 13, 2},
      {"mode above 5", 7007, 3, 2, 0, 0, -1},
      {"NPC of kind 23", 7008, 3, 2, 0, 0, -1},
      {"a pet", 7002, 4, 1, 0, 0, -1},
      {"a player", 7002, 1, 1, 0, 0, -1},
  };
  fixtures::FightFieldBuilder b;
  b.Place({.Slot = 1, .Id = 900, .Kind = 1, .Side = 1, .X = 4, .Y = 4});
  // One scripted draw is enough, as the mode 1 row is the one that expects a random face: 8065 +
  // 13 = 8078.
  rng_.Set({13});
  for (const auto& c : cases) {
    TFightHum& f = b.Place({.Slot = 5, .Id = c.id, .Kind = c.kind, .Side = c.side, .X = 9, .Y = 9});
    // Both start at values no row expects, so an expected picture of 0 proves that ChooseNpcFace
    // wrote it and did not just return early.
    f.FNpcFacePic = 1;
    f.FNpcFaceKind = 0;
    f.FLookNpcId = c.lookNpc;
    f.ChooseNpcFace();
    EXPECT_EQ(f.FNpcFacePic, c.pic) << c.what;
    if (c.faceKind >= 0) {
      EXPECT_EQ(f.FNpcFaceKind, c.faceKind) << c.what;
    }
  }
}

}  // namespace
