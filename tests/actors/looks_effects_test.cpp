// Weapon effects, the special NPC's figure, the NPC stat spread and the
// soldier levels.
#include "actors/looks_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "actors/base_player.h"
#include "actors/human.h"
#include "actors/light.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"
#include "tests/actors/actor_fixture.h"
#include "tests/graphics/pixel_canvas.h"

namespace actortest {
namespace {

// A nonzero LookItemId replaces ItemId in slot 4, even when the look has no effect of its own:
// 23,241 shown as 5 gives an empty name. Slot 4 comes before slot 6, so 23,265 with 25,270 gives
// "S10927", while 25,270 alone gives "S10703".
TEST(LooksEffectsTest, WeaponEffectFollowsTheDisplayedItem) {
  struct Case {
    uint16_t Item4, Look4, Item6;
    const char* Effect;
  };
  for (const Case& c :
       {Case{23'216, 0, 0, "S10900"}, Case{1, 23'241, 0, "S10912"}, Case{23'241, 5, 0, ""},
        Case{23'265, 0, 25'270, "S10927"}, Case{0, 0, 25'270, "S10703"}, Case{0, 0, 0, ""}}) {
    THuman h;
    h.EquipLooks[4].ItemId = c.Item4;
    h.EquipLooks[4].LookItemId = c.Look4;
    h.EquipLooks[6].ItemId = c.Item6;
    EXPECT_EQ(WeaponEffectName(h), c.Effect) << c.Item4 << "/" << c.Look4;
  }
}

// The cases sit on the edges of the variant ranges. Type 3 gives 9,061 + variant at 1 and 4; type
// 4 gives 9,066 + variant at 0 and 4, with 9,085 for variant 5. Other pairs fall back to 9,061.
TEST(LooksEffectsTest, SpecialNpcFigureByTypeAndVariant) {
  struct Case {
    uint8_t Type, Variant;
    uint16_t Role;
  };
  for (const Case& c : {Case{3, 1, 9'062}, Case{3, 4, 9'065}, Case{3, 0, 9'061}, Case{3, 5, 9'061},
                        Case{4, 0, 9'066}, Case{4, 4, 9'070}, Case{4, 5, 9'085}, Case{4, 6, 9'061},
                        Case{1, 1, 9'061}})
    EXPECT_EQ(SpecialNpcFigure(c.Type, c.Variant), c.Role) << int(c.Type) << "/" << int(c.Variant);
}

// Kind 1 loses 5 levels but stays at 1 or above (30 gives 25, 3 gives 1). Kind 3 gains 5 and stops
// at 100 (94 gives 99, 97 gives 100). Kind 2 keeps its level.
TEST(LooksEffectsTest, SoldierLevels) {
  struct Case {
    int32_t Kind, Level, Result;
  };
  for (const Case& c :
       {Case{1, 3, 1}, Case{1, 5, 1}, Case{1, 6, 1}, Case{1, 30, 25}, Case{3, 97, 100},
        Case{3, 95, 100}, Case{3, 94, 99}, Case{4, 60, 20}, Case{5, 60, 25}, Case{2, 60, 60}})
    EXPECT_EQ(SoldierLevel(c.Kind, c.Level), c.Result) << c.Kind << "/" << c.Level;
}

class NpcStatsTest : public ::testing::Test {
 protected:
  // NPC id, base level, growth STR, CON, INT, WIS, AGI.
  void Load(uint16_t id, uint8_t base, std::array<uint16_t, 5> growth) {
    namespace f = tables::npc_field;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    w.Add()
        .Str(f::Name, f::NameCapacity, "Npc")
        .U16(f::Id, id)
        .U8(f::Byte37, base)
        .U16(f::Str, growth[0])
        .U16(f::Con, growth[1])
        .U16(f::Int, growth[2])
        .U16(f::Wis, growth[3])
        .U16(f::Agi, growth[4]);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(w.Write(), {}, notices);
    // The global points into this fixture's member, so TearDown must clear it before the fixture
    // goes away.
    NpcTable = &npcs_;
  }
  void TearDown() override { NpcTable = nullptr; }

  // STR, INT, WIS, AGI, CON.
  static std::array<int32_t, 5> Stats(const THuman& h) {
    // This order differs from the growth order Load takes: CON is second there and last here.
    return {h.StoredAttribute(28), h.StoredAttribute(27), h.StoredAttribute(33),
            h.StoredAttribute(30), h.StoredAttribute(29)};
  }

  TFNpc npcs_;
};

// The growth total is 100, and 10 levels above the base add 3 points each, making 130. STR with 10
// of 100 gets 13, WIS with 30 gets 39, and the others get 26.
TEST_F(NpcStatsTest, SpreadsPointsByGrowthShare) {
  Load(5'000, 1, {10, 20, 20, 30, 20});  // STR 10, CON 20, INT 20, WIS 30, AGI 20
  THuman h;
  h.Kind = 3;
  h.CharId = 5'000;
  SetNpcStatsForLevel(h, 11);
  EXPECT_EQ(Stats(h), (std::array<int32_t, 5>{13, 26, 39, 26, 26}));
  // At the base level exactly the growth total is spread; the remainder of
  // the rounding goes to the last of the largest.
  Load(5'000, 7, {1, 1, 1, 0, 0});
  SetNpcStatsForLevel(h, 7);
  // STR, CON and INT tie, each share rounds down to 0, and all 3 points are left over. CON takes
  // them because ties follow the order of Stats, not that of Load. The zeros also show that the
  // earlier values are overwritten, not added to.
  EXPECT_EQ(Stats(h), (std::array<int32_t, 5>{0, 0, 0, 0, 3}));
}

TEST_F(NpcStatsTest, NoGrowthOrNoPointsLeavesStatsAlone) {
  struct Case {
    const char* Name;
    uint32_t Id;
    uint8_t Kind;
    int32_t Level;
    std::array<uint16_t, 5> Growth;
  };
  // Each row stops the spread for its own reason. Level 1 against base 40 gives 5 - 3 * 39 = -112
  // points, whereas kind 4 at level 50 would have 35 points and is held back by its kind alone.
  for (const Case& c : {Case{"no growth", 5'000, 3, 50, {0, 0, 0, 0, 0}},
                        Case{"far below base", 5'000, 3, 1, {1, 1, 1, 1, 1}},
                        Case{"partner kind", 5'000, 4, 50, {1, 1, 1, 1, 1}},
                        Case{"level 0", 5'000, 3, 0, {1, 1, 1, 1, 1}},
                        Case{"no record", 5'001, 3, 50, {1, 1, 1, 1, 1}}}) {
    Load(5'000, 40, c.Growth);
    THuman h;
    h.Kind = c.Kind;
    h.CharId = c.Id;
    // The 7 is a marker: any spread that ran would overwrite it.
    h.StoreAttribute(28, 7);
    SetNpcStatsForLevel(h, c.Level);
    EXPECT_EQ(h.StoredAttribute(28), 7) << c.Name;
  }
}

// All growth is in STR, so it would receive 100 + 3 * 249 = 847 points without the limit.
TEST_F(NpcStatsTest, StatsStopAt590) {
  Load(5'000, 1, {100, 0, 0, 0, 0});
  THuman h;
  h.Kind = 3;
  h.CharId = 5'000;
  SetNpcStatsForLevel(h, 250);
  EXPECT_EQ(h.StoredAttribute(28), 590);
}

// An NPC of figure kind 3 stands on the battle shadow while the local
// player fights: drawn centred on its point, and no other shadow for it.
class BattleShadowTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    namespace f = tables::npc_field;
    fixtures::TableFileWriter w(tables::kNpcLayout);
    w.Add().Str(f::Name, f::NameCapacity, "Beast").U16(f::Id, kBeast).U8(f::Byte109, 3);
    w.Add().Str(f::Name, f::NameCapacity, "Slime").U16(f::Id, kSlime).U8(f::Byte109, 2);
    tables::ListNoticeSink notices;
    npcs_.LoadFromBytes(w.Write(), {}, notices);
    NpcTable = &npcs_;
    // The display globals are saved before they are redirected to the canvas, so that TearDown can
    // put them back.
    savedBuffer_ = FrameBuffer;
    savedWidth_ = ScreenWidth;
    savedHeight_ = ScreenHeight;
    FrameBuffer = canvas_.Data();
    ScreenWidth = 200;
    ScreenHeight = 200;
    // Must follow the FrameBuffer assignment, as it hands over the pointer's current value.
    pics_.SetBuffer(FrameBuffer);
    pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(20, 10, {250, 250, 250})), "shadow3_b", "",
                     0, true);
    PicDB = &pics_;
  }
  void TearDown() override {
    PicDB = nullptr;
    FrameBuffer = savedBuffer_;
    ScreenWidth = savedWidth_;
    ScreenHeight = savedHeight_;
    NpcTable = nullptr;
    ActorTest::TearDown();
  }

  static constexpr uint16_t kBeast = 11'001;
  static constexpr uint16_t kSlime = 11'002;
  // A near-black value that differs from both plain black and the light shadow picture, so drawn
  // pixels stand out from the background.
  static constexpr uint16_t kBack = 0x0001;
  TFNpc npcs_;
  PixelCanvas canvas_{200, 200, kBack};
  ScopedPixelGlobals pixelGlobals_;
  TFq_CachePicDB pics_;
  uint16_t* savedBuffer_ = nullptr;
  uint16_t savedWidth_ = 0;
  uint16_t savedHeight_ = 0;
};

TEST_F(BattleShadowTest, OnlyAFigureOfKind3InBattleStandsOnIt) {
  const int32_t picture = pics_.IndexOfName("shadow3_b");
  struct Case {
    const char* Name;
    uint32_t Npc;
    uint8_t Battle;
    bool Drawn;
  } cases[] = {
      {"figure kind 3 in battle", kBeast, 1, true}, {"figure kind 3 on the map", kBeast, 0, false},
      {"another figure kind", kSlime, 1, false},    {"no NPC record", 11'003, 1, false},
      {"not an NPC id", 70'000, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clears the previous case's drawing; otherwise a case that draws nothing would still report a
    // changed box.
    std::fill(canvas_.px.begin(), canvas_.px.end(), kBack);
    local_->BattleState = c.Battle;
    THuman h;
    h.CharId = c.Npc;
    h.ScreenX = 100;
    h.ScreenY = 100;
    EXPECT_EQ(DrawNpcBattleShadow(h, picture), c.Drawn);
    // Centred: the 20 x 10 picture covers x 90..109 and y 95..104.
    const TRect drawn = canvas_.ChangedBox(kBack);
    // The box edges are inclusive, and an untouched canvas reports -1 on all four sides.
    EXPECT_EQ(std::vector<int32_t>({drawn.Left, drawn.Top, drawn.Right, drawn.Bottom}),
              c.Drawn ? std::vector<int32_t>({90, 95, 109, 104}) : std::vector<int32_t>(4, -1));
  }
  local_->BattleState = 0;
}

using LightEffectsTest = ActorTest;

// The feather light loops over its ten frames for ten seconds by the tick
// count, across a wrap of the tick counter.
TEST_F(LightEffectsTest, GodFeatherLoopsForTenSeconds) {
  // The counter starts 4,096 ticks before it wraps, so an end time of start + 10,000 wraps to
  // 5,904. A plain "now >= end" comparison would therefore end the light on the first draw.
  clock_.SetTicks(0xFFFF'F000u);
  TBasePlayer& p = *local_;
  StartGodFeather(p);
  // 25 steps of 101 ms take 2,525 ms, enough for more than two rounds of ten frames at about 100
  // ms each, while staying well inside the ten seconds.
  for (int32_t step = 0; step < 25; ++step) {
    FrameTime += 101;
    clock_.Advance(101);
    DrawGodFeather(p);
    EXPECT_LT(p.GodFeather->CurrentFrame, 10) << step;
  }
  EXPECT_EQ(p.FeatherShown, 1);
  // Brings the total to exactly 10,000 ms, where the light must already be gone. Only the clock
  // moves here, not FrameTime, so the end depends on the tick count.
  clock_.Advance(10'000 - 25 * 101);
  DrawGodFeather(p);
  EXPECT_EQ(p.FeatherShown, 0);
}

// A counter of 3 plays the guild light twice; a battle holds it.
TEST_F(LightEffectsTest, GuildBonusLightPlaysTwice) {
  TBasePlayer& p = *local_;
  p.Kind = 1;
  p.ExtraLightFlag = 3;
  // The draw during battle must neither use up the counter nor start the light. Had it started the
  // light, the count below would be 28 instead of 29.
  local_->BattleState = 1;
  DrawGuildBonusLight(p);
  EXPECT_EQ(p.ExtraLightFlag, 3);
  local_->BattleState = 0;
  int32_t draws = 0;
  // The limit of 100 draws keeps the test from hanging if the counter never reaches 0.
  while (p.ExtraLightFlag != 0 && draws < 100) {
    // This light advances by FrameTime alone; 66 ms per draw is enough for one step each time.
    FrameTime += 66;
    DrawGuildBonusLight(p);
    ++draws;
  }
  EXPECT_EQ(p.ExtraLightFlag, 0);
  // The first draw starts the light; then two plays of 14 steps each.
  EXPECT_EQ(draws, 29);
}

}  // namespace
}  // namespace actortest
