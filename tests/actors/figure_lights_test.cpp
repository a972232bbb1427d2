// The battle stance light over a figure: who shows it, and that another
// pose rewinds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/battle_view.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "platform/display_globals.h"
#include "tests/actors/actor_world.h"
#include "tests/support/pic_db_fixture.h"

namespace {

// Puts the light on a known frame, lets its next frame fall due, draws once and reads the frame
// number to tell what was done to the light.
TEST(StanceLight, DrawnInStanceRewoundElsewhereOnlyForBattleFigures) {
  enum class Seen { Untouched, Stepped, Rewound };
  struct Case {
    const char* name;
    bool field;
    uint8_t kind;
    bool turnReady;
    uint8_t frameSet;
    Seen seen;
  };
  // For players the sets 40 to 43 count as a stance: 40 and 43 step the light, while 39 and 44
  // just outside rewind it. An NPC fighter counts only when it is turn-ready; otherwise its light
  // is left alone rather than rewound, as it is for a player without a battle field.
  const std::vector<Case> cases = {
      {"own player in a stance", true, 1, false, 40, Seen::Stepped},
      {"other player, last stance set", true, 2, false, 43, Seen::Stepped},
      {"player in another pose", true, 1, false, 44, Seen::Rewound},
      {"player below the stance sets", true, 2, false, 39, Seen::Rewound},
      {"turn-ready NPC fighter", true, 3, true, 41, Seen::Stepped},
      {"NPC fighter not ready", true, 3, false, 41, Seen::Untouched},
      {"no battle field", false, 1, false, 40, Seen::Untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBattleViewLinks& view = BattleViewLinks();
    view.FieldExists = [&] { return c.field; };
    view.FighterTurnReady = [&](int64_t) { return c.turnReady; };
    THuman actor(-1);
    actor.Kind = c.kind;
    actor.CharId = 1;
    actor.FighterIndex = 5;
    actor.FrameSet = c.frameSet;
    // Lights read this global as their clock, so it is set before Play and moved on afterwards.
    FrameTime = 1000;
    actor.Light3->Play("S10500", 6, 1, 100);
    // A middle frame keeps the three outcomes apart: 4 when stepped, 1 when rewound, 3 when
    // untouched.
    actor.Light3->CurrentFrame = 3;
    FrameTime = 5000;  // the next frame is due
    figure::DrawBattleStanceLight(actor);
    const uint8_t expected = c.seen == Seen::Stepped ? 4 : c.seen == Seen::Rewound ? 1 : 3;
    EXPECT_EQ(actor.Light3->CurrentFrame, expected);
    // The links refer to this round's data, so they are dropped before it goes away.
    ResetBattleViewLinks();
  }
  // The clock is shared by other tests, so it goes back to 0.
  FrameTime = 0;
}

}  // namespace

// --- The equipment glow and the level aura, on pixels --------------------------------

namespace {

constexpr int32_t kX = 300, kY = 200;

// Draws the lights into the real frame buffer from a pack of tiny solid bitmaps, then compares the
// box of the drawn pixels with the expected one. The bitmap's width shows which light was drawn,
// and the box's place shows with which offsets.
class GlowTest : public PicDbTest {
 protected:
  void SetUp() override {
    world_.Install();
    PicDbTest::SetUp();
    FrameTime = 50'000;
    std::vector<fixtures::PackEntry> entries;
    // A file name is the light's picture name followed by a frame number: the light S10697 takes
    // its first frame from S1069701.
    for (const char* name : {"S1069701", "S1067101", "S10453L01", "S1068501"})
      entries.push_back({std::string(name) + ".bmp", fixtures::MakeBmp(Solid(2, 2, kRed))});
    // The weapon's light is wider, to tell it from the glow.
    entries.push_back({"S1090001.bmp", fixtures::MakeBmp(Solid(4, 2, kRed))});
    Write("Pic/light.Bmg", fixtures::MakePackFirstFormat(entries));
    Db().OpenPack(ExeDir + "pic\\light.Bmg");
  }
  void TearDown() override {
    ResetBattleViewLinks();
    actortest::ActorWorld::Remove();
    FrameTime = 0;
    PicDbTest::TearDown();
  }
  // Has to run before a second drawing in the same test, or pixels left from the first would still
  // count in the box.
  static void ClearFb() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }

  // A 2 x 2 frame drawn with its bottom centre at (x, y).
  static TRect BoxAt(int32_t x, int32_t y) { return {x - 1, y - 2, x, y - 1}; }
  // The edges are inclusive. At (306, 209) the 4 x 2 frame covers columns 304 to 307 and rows 207
  // to 208.
  static TRect WideBoxAt(int32_t x, int32_t y) { return {x - 2, y - 2, x + 1, y - 1}; }
  // The box expected when no pixel was drawn.
  static constexpr TRect kNothing{-1, -1, -1, -1};
  static constexpr fixtures::Rgb kRed{248, 0, 0};

  actortest::ActorWorld world_;
};

// Checks both the place of the light and the GlowLevel left behind, because DrawEquipGlow may
// rewrite that level as it works.
TEST_F(GlowTest, SpecialWeaponLightGlowAndTurnReadyLookLight) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t weapon;  // worn slot 4
    uint8_t forge;    // forge level of each worn slot 1..6
    int32_t glow;     // GlowLevel before the drawing, as 23/235 sets it
    uint8_t attrType;
    bool bathing;
    bool turnReady;
    TRect box;  // where the light lies
    int32_t glowAfter;
  };
  // GlowLevel changes in two of the cases: forge level 5 in the six slots turns 0 into 5, and 66
  // without forge becomes 66 / 6 = 11. In the others the level stays as it was, even where
  // bathing, the sword's own light or the NPC kind keeps the glow itself away.
  const std::vector<Case> cases = {
      {"sword 23216 shows its light in place of the glow", 1, 23216, 0, 5, 1, false, false,
       WideBoxAt(kX + 6, kY + 9), 5},
      {"glow level 5 from the server, type 1", 2, 0, 0, 5, 1, false, false, BoxAt(kX + 6, kY + 9),
       5},
      {"glow level 5, type 2", 4, 0, 0, 5, 2, false, false, BoxAt(kX + 6, kY + 9), 5},
      {"forge level 5 in six slots gives level 5", 24, 0, 5, 0, 1, false, false,
       BoxAt(kX + 6, kY + 9), 5},
      // 66 / 6 = 11 has no row of offsets: started, never drawn.
      {"a level above 10 without forge is divided by 6", 1, 0, 0, 66, 1, false, false, kNothing,
       11},
      {"no glow", 1, 0, 0, 0, 1, false, false, kNothing, 0},
      {"a bathing player shows none", 1, 23216, 0, 5, 1, true, false, kNothing, 5},
      {"a map NPC shows none", 3, 0, 0, 5, 1, false, false, kNothing, 5},
      {"a turn-ready fighter shows its look light", 3, 0, 0, 5, 1, false, true,
       BoxAt(kX + 9, kY + 9), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again in each round because the lambda refers to that round's case; TearDown drops the
    // last one.
    BattleViewLinks().FighterTurnReady = [&](int64_t) { return c.turnReady; };
    THuman actor(-1);
    actor.Kind = c.kind;
    actor.CharId = 7;
    actor.ScreenX = kX;
    actor.ScreenY = kY;
    actor.FighterIndex = 3;
    actor.EquipLooks[4].ItemId = c.weapon;
    // Slot 4, the weapon's, is among the six and gets the same forge level.
    for (size_t s = 1; s <= 6; ++s)
      actor.EquipLooks[s].ForgeLevel = c.forge;
    actor.GlowLevel = c.glow;
    // Attribute 24 chooses between the two glow lights: 1 gives S10697 and 2 gives S10671 at level
    // 5.
    actor.StoreAttribute(24, c.attrType);
    actor.Bathing = c.bathing ? 1 : 0;
    ClearFb();
    figure::DrawEquipGlow(actor);
    EXPECT_EQ(DrawnBox(), c.box);
    EXPECT_EQ(actor.GlowLevel, c.glowAfter);
  }
}

// Runs the glow and the level aura under the same options, so that the two cannot drift apart.
TEST_F(GlowTest, TheInfoWindowsEffectOptionsHideOwnOrOthersLights) {
  struct Case {
    const char* name;
    uint8_t kind;
    bool ownPet;  // a pet of the local player (owner slot 0)
    bool showOwn, showOthers;
    bool drawn;
  };
  // Each option is tried against figures on both sides: turning one off must hide its own group
  // and leave the other visible. A partner, kind 24, is drawn even with both off.
  const std::vector<Case> cases = {
      {"own player, own effects off", 1, false, false, true, false},
      {"own player, others off", 1, false, true, false, true},
      {"other player, others off", 2, false, true, false, false},
      {"other player, own off", 2, false, false, true, true},
      {"own pet, own off", 4, true, false, true, false},
      {"someone's pet, others off", 4, false, true, false, false},
      {"someone's pet, own off", 4, false, false, true, true},
      {"partner: no option", 24, false, false, false, true},
  };
  // Lives on the stack while world_ keeps only its address, so the pointer is cleared at the end
  // of the test, before this object goes.
  actortest::LocalStandIn local;
  local.CharId = 900;
  world_.Local = &local;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FigureLinks().ShowOwnEffects = c.showOwn;
    FigureLinks().ShowOthersEffects = c.showOthers;
    THuman actor(-1);
    actor.Kind = c.kind;
    actor.CharId = 7;
    // Owner 900 is the local player's CharId, which makes the pet his own; 0 matches nobody here.
    actor.OwnerId = c.ownPet ? 900 : 0;
    actor.ScreenX = kX;
    actor.ScreenY = kY;
    // Level 5 with type 1 does draw a glow, so an empty box can be put down to the options.
    actor.GlowLevel = 5;
    actor.StoreAttribute(24, 1);
    ClearFb();
    figure::DrawEquipGlow(actor);
    EXPECT_EQ(DrawnBox() != kNothing, c.drawn) << "glow";
    // The aura below the feet follows the same options.
    ClearFb();
    actor.Potential = 3;
    figure::DrawLevelAura(actor);
    EXPECT_EQ(DrawnBox() != kNothing, c.drawn) << "aura";
  }
  // These options live in the shared links, so they are switched on again for later tests.
  FigureLinks().ShowOwnEffects = true;
  FigureLinks().ShowOthersEffects = true;
  world_.Local = nullptr;
}

// Uses one actor throughout, so the light must be renamed when the type changes and not only when
// it is first played.
TEST_F(GlowTest, GlowLightsAreNamedByLevelAndType) {
  THuman actor(-1);
  actor.Kind = 1;
  actor.GlowLevel = 5;
  actor.StoreAttribute(24, 1);
  figure::DrawEquipGlow(actor);
  EXPECT_EQ(actor.Light4->PictureName, "S10697");
  actor.StoreAttribute(24, 2);
  figure::DrawEquipGlow(actor);
  EXPECT_EQ(actor.Light4->PictureName, "S10671");
  // The special sword plays its light in Light6, apart from the glow in Light4.
  actor.EquipLooks[4].ItemId = 23216;
  figure::DrawEquipGlow(actor);
  EXPECT_EQ(actor.Light6->PictureName, "S10900");
}

// The aura's bottom centre lies 18 pixels below the actor's point: for (300, 200) the 2 x 2 frame
// covers columns 299 to 300 and rows 216 to 217.
TEST_F(GlowTest, AuraBelowTheFeetUnlessASpecialLookLightReplacesIt) {
  THuman actor(-1);
  actor.Kind = 1;
  actor.ScreenX = kX;
  actor.ScreenY = kY;
  actor.Potential = 3;
  actor.StoreAttribute(24, 1);
  figure::DrawLevelAura(actor);
  EXPECT_EQ(actor.Light5->PictureName, "S10685");
  EXPECT_EQ(DrawnBox(), BoxAt(kX, kY + 18));

  // Without this the first aura's pixels would remain and the empty box could not be seen.
  ClearFb();
  // With the sword in slot 4, DrawLevelAura must draw nothing at all, neither the aura nor the
  // sword's light.
  actor.EquipLooks[4].ItemId = 23216;
  figure::DrawLevelAura(actor);
  EXPECT_EQ(DrawnBox(), kNothing);
}

}  // namespace
