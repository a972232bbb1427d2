/*
 * Checks which layer of a figure belongs to which position and which pictures then reach the
 * painter. The first tests ask the row and position lookups directly with a bare figure. The
 * fixture tests load small item, NPC and robot tables, dress a figure through its look slots, run
 * a draw function and compare the recorded set and picture pairs. The painter keeps its calls in
 * order, so an expected list fixes the drawing order as well as the pictures. Tables have to be
 * loaded before a draw or an item rule is asked.
 */
#include <gtest/gtest.h>

#include "actors/equip_layers.h"
#include "actors/equip_looks_rules.h"
#include "platform/arith_errors.h"
#include "tests/actors/equip_fixture.h"

namespace actortest {
namespace {

using Names = std::vector<std::string>;

// Layer at positions 1..7 for a key, class byte, body type and frame.
struct RowCase {
  const char* Name;
  int32_t Key;
  uint8_t Class;
  uint8_t BodyType;
  uint8_t FrameSet;
  uint8_t FrameIndex;
  int32_t Row;
};

// Key, class, body type, frame set and frame index all take part in the choice of the row. With
// key 3347, frame set 36 and frame 3, class 0 gets row 17 but class 13 gets row 14. With key 2333,
// class 6 and frame set 12, body type 1 gets row 6 but body type 2 gets row 4. The answer -1 means
// that no row applies.
TEST(EquipLayerOrder, RowsByKeyClassAndFacing) {
  const RowCase cases[] = {
      {"held weapon 4232, facing front", 4232, 0, 3, 4, 0, 4},
      {"held weapon 4232, facing back", 4232, 7, 3, 8, 0, 4},
      {"wide key 2333, class 6, back", 2333, 6, 1, 8, 0, 10},
      {"wide key 2333, class 6, front", 2333, 6, 1, 12, 0, 6},
      {"wide key, class 6 of the other body types", 2333, 6, 2, 12, 0, 4},
      {"wide weapon 3347 in a swing frame", 3347, 0, 3, 33, 3, 17},
      {"wide weapon 3347, 36..37 frame 3 swings for class 0", 3347, 0, 3, 36, 3, 17},
      {"wide weapon 3347, 36..37 frame 3 not for class 13", 3347, 13, 3, 36, 3, 14},
      {"wide weapon 3347 side wide only for class 0", 3347, 13, 3, 56, 0, 14},
      {"lance 4760, class 0, 40..41 frame 0", 4760, 0, 3, 40, 0, 21},
      {"lance 4760, class 0, 40..41 frame 1", 4760, 0, 3, 40, 1, 25},
      {"plain key, class 9 of body type 4", 4000, 9, 4, 3, 0, 1},
      {"plain key, class 10 of body type 4, back", 4000, 10, 4, 1, 0, 0},
      {"plain key, class 10 of body type 4, frame set 9", 4000, 10, 4, 9, 0, 2},
      {"unlisted class answers the head everywhere", 4000, 8, 3, 4, 0, -1},
  };
  for (const RowCase& c : cases) {
    // A new figure for each case keeps a frame or body type from leaking into the next one. The
    // class is passed as an argument and is not set on the figure.
    THuman h(-1);
    h.Kind = 1;
    h.BodyType = c.BodyType;
    h.FrameSet = c.FrameSet;
    h.FrameIndex = c.FrameIndex;
    EXPECT_EQ(LayerRow(h, c.Class, c.Key), c.Row) << c.Name;
  }
}

TEST(EquipLayerOrder, Row4PutsTheWeaponInFront) {
  THuman h(-1);
  h.Kind = 1;
  h.BodyType = 3;
  std::vector<int32_t> layers;
  for (int32_t position = 1; position <= 7; ++position)
    layers.push_back(LayerAtPosition(h, 0, position, 4232));
  // The draw loop runs from position 7 down to 1, so this row is painted as 5, 4, 2, 0, 1, 6, 3.
  // Layer 3, the weapon slot, comes last and therefore lies on top.
  EXPECT_EQ(layers, (std::vector<int32_t>{3, 6, 1, 0, 2, 4, 5}));
  // Class 8 has no row for key 4000, and a position without a row answers layer 0, the head.
  EXPECT_EQ(LayerAtPosition(h, 8, 3, 4000), 0);
}

// The costume row needs neither class nor body type, only the key and the frame. Frame set 37
// gives row 0 for key 3150 but row 1 for key 3300, so the key has to be sorted into its group
// before the frame set is looked at. Key 4000 has no row, which later makes the whole costume draw
// nothing.
TEST(EquipLayerOrder, CostumeRows) {
  struct Case {
    const char* Name;
    int32_t Key;
    uint8_t FrameSet;
    uint8_t FrameIndex;
    int32_t Row;
  } cases[] = {
      {"31xx front", 3150, 4, 0, 0},
      {"31xx frame set 20, frame 4", 3150, 20, 4, 4},
      {"31xx frame set 37", 3150, 37, 0, 0},
      {"31xx frame set 88", 3150, 88, 0, 1},
      {"31xx frame set 66", 3150, 66, 0, 8},
      {"31xx other", 3150, 2, 0, 5},
      {"key 4000", 4000, 4, 0, -1},
      {"other key, frame set 72", 3300, 72, 0, 2},
      {"other key, frame set 37", 3300, 37, 0, 1},
      {"other key, frame set 44", 3300, 44, 0, 3},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.FrameSet = c.FrameSet;
    h.FrameIndex = c.FrameIndex;
    EXPECT_EQ(CostumeRow(h, c.Key), c.Row) << c.Name;
  }
}

// A player of body type 3 fully dressed: slot 6 holds a weapon of pose 1
// (look 4232) whose body-type-1 word is a wide key, so layer 2 is followed by
// the weapon extra.
class EquipLayersTest : public EquipTablesTest {
 protected:
  // Items 21001 to 21006 go into slots 1 to 6, the last digit being both slot and position. The
  // four look words are one per body type, so body type 3 reads the third and body type 4 the
  // fourth. 21007 and 21008 are worn only by the gate cases: one has a look word that counts as no
  // look, the other a class flag.
  void SetUp() override {
    EquipTablesTest::SetUp();
    LoadItems({
        {.Id = 21001, .Pos = 1, .Looks = {0, 0, 4010, 5010}},
        {.Id = 21002, .Pos = 2, .Looks = {0, 0, 4020, 5020}},
        {.Id = 21003, .Pos = 3, .Looks = {0, 0, 4301, 5301}},
        {.Id = 21004, .Pos = 4, .Looks = {0, 0, 4040, 5040}},
        {.Id = 21005, .Pos = 5, .Looks = {0, 0, 4050, 5050}},
        {.Id = 21006, .Kind = 12, .Pos = 6, .Looks = {2347, 0, 4232, 5232}},
        {.Id = 21007, .Pos = 1, .Looks = {0, 0, 1000, 1000}},
        {.Id = 21008, .Pos = 6, .Class = 0x40, .Looks = {0, 0, 4232, 5232}},
    });
    h_.Kind = 1;
    h_.BodyType = 3;
    h_.LookVariant = 2;
    h_.FrameSet = 4;
    for (uint16_t slot = 1; slot <= 6; ++slot)
      Wear(h_.EquipLooks[slot], uint16_t(21000 + slot));
  }
  THuman h_{-1};
  RecordingPainter painter_;
};

TEST_F(EquipLayersTest, DrawsPositionsSevenToOneWithTheCallersParameters) {
  const TLayerDrawParams params{1, 3, 128, 7, 0x123456};
  DrawLayersType3(h_, painter_, params);
  // With key 4232 the figure uses layer row 4, read backwards as 5, 4, 2, 0, 1, 6, 3. The extra
  // picture 4348 follows directly after layer 2 and comes from the wide key 2347 of the item in
  // slot 6. The weapon word 4301 is drawn as picture 4300.
  EXPECT_EQ(painter_.Names(), (Names{"004s:4050", "004a:4040", "004e:4020", "004e:4348",
                                     "004h:4102", "004c:4010", "004e:4232", "004w:4300"}));
  for (const auto& call : painter_.Calls) {
    EXPECT_EQ(call.FrameSet, 4);
    EXPECT_EQ(call.Params.Blend, 3);
    EXPECT_EQ(call.Params.Alpha, 128);
    EXPECT_EQ(call.Params.FrameSelector, 7);
    EXPECT_EQ(call.Params.Tint, 0x123456);
  }
}

TEST_F(EquipLayersTest, GatesOfTheLayerLoop) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough because the lambdas capture nothing; each changes just
    // the figure it is given.
    void (*Change)(THuman&);
    Names Expected;
  } cases[] = {
      {"no layers", [](THuman& h) { h.NoLayers = 1; }, {}},
      {"work pose 2 keeps only the head", [](THuman& h) { h.WorkPose = 2; }, {"004h:4102"}},
      {"bathing draws the head in place of every piece",
       [](THuman& h) { h.Bathing = 1; },
       {"004h:4102", "004h:4102", "004h:4102", "004h:4102", "004h:4102", "004h:4102", "004h:4102"}},
      {"a look item with word 1000 shows the item's own look",
       [](THuman& h) { h.EquipLooks[1].LookItemId = 21007; },
       {"004s:4050", "004a:4040", "004e:4020", "004e:4348", "004h:4102", "004c:4010", "004e:4232",
        "004w:4300"}},
      {"class flag 0x40 of the held item hides the head",
       [](THuman& h) { h.EquipLooks[6].ItemId = 21008; },
       {"004s:4050", "004a:4040", "004e:4020", "004c:4010", "004w:4300"}},
      {"no weapon in a vehicle",
       [](THuman& h) { h.VehicleState = 2; },
       {"004s:4050", "004a:4040", "004e:4020", "004e:4348", "004h:4102", "004c:4010", "004e:4232"}},
  };
  for (const Case& c : cases) {
    // Each case starts from the dressed figure's fields again, so a gate set by one case cannot
    // hide a layer in the next.
    THuman h(-1);
    h.Kind = h_.Kind;
    h.BodyType = h_.BodyType;
    h.LookVariant = h_.LookVariant;
    h.FrameSet = h_.FrameSet;
    h.EquipLooks = h_.EquipLooks;
    c.Change(h);
    RecordingPainter painter;
    DrawLayersType3(h, painter, {});
    // Bathing gives seven heads and not eight, because the weapon extra is dropped too. With item
    // 21008 held, the slot 6 piece 4232 and the extra 4348 are missing along with the head.
    EXPECT_EQ(painter.Names(), c.Expected) << c.Name;
  }
}

// Body type 4 keeps the order of body type 3 but takes the 005 sets and the fourth look word, for
// example 5050 in place of 4050. The job picture 5350 is not in the layer list; it is checked by a
// direct call with key 4347. The return value tells whether something was drawn, and a figure of
// kind 3 gets 0.
TEST_F(EquipLayersTest, BodyType4UsesItsOwnSetsAndWords) {
  h_.BodyType = 4;
  h_.SetAttribute(31, 2);  // job 2 adds the job picture of the wide key
  h_.EquipLooks[6].ItemId = 21006;
  DrawLayersType4(h_, painter_, {});
  EXPECT_EQ(painter_.Names(), (Names{"005s:5050", "005a:5040", "005e:5020", "005e:5348",
                                     "005h:5102", "005c:5010", "005e:5232", "005w:5300"}));
  RecordingPainter extra;
  EXPECT_EQ(DrawJobWeaponExtra(h_, extra, 4347, {}), 1);
  EXPECT_EQ(extra.Names(), (Names{"005e:5350"}));
  h_.Kind = 3;
  EXPECT_EQ(DrawJobWeaponExtra(h_, extra, 4347, {}), 0);
}

TEST_F(EquipLayersTest, ItemRulesOfTheLooks) {
  LoadItems({
      {.Id = 1, .Looks = {0, 0, 4256, 0}},
      {.Id = 2, .Looks = {0, 0, 0, 5232}},
      {.Id = 3, .Class = 0x80, .Looks = {0, 0, 4010, 0}},
      {.Id = 4, .Class = 0x20},
      {.Id = 5, .Class = 0x10},
      {.Id = 6, .Looks = {1000, 1000, 1000, 1000}},
  });
  THuman three(-1);
  three.Kind = 1;
  three.BodyType = 3;
  THuman four(-1);
  four.Kind = 2;
  four.BodyType = 4;
  // The pose comes from the look word of the figure's own body type or from a class flag. 4256
  // gives pose 6 and 5232 gives pose 1, while flags 0x80 and 0x10 give 2 and 6 even though those
  // items have no word for the figure asked.
  EXPECT_EQ(WeaponPoseOf(three, 1), 6);
  EXPECT_EQ(WeaponPoseOf(four, 2), 1);
  EXPECT_EQ(WeaponPoseOf(three, 2), 0);  // the word of another body type
  EXPECT_EQ(WeaponPoseOf(four, 3), 2);
  EXPECT_EQ(WeaponPoseOf(three, 5), 6);
  EXPECT_EQ(WeaponPoseOf(three, 0), 0);

  EXPECT_EQ(PickItemByLook(3, 9, 1), 1);
  EXPECT_EQ(PickItemByLook(3, 9, 6), 9);  // the look item has no look
  EXPECT_EQ(PickItemByLook(3, 9, 0), 9);
  // Class 0x80 is refused in modes 0 and 2 but allowed in 1, and class 0x20 is refused in 5 but
  // allowed in 6. An item without a record is never a reason to refuse here.
  EXPECT_FALSE(IsItemUsableInMode(3, 3, 0, 0));
  EXPECT_FALSE(IsItemUsableInMode(3, 3, 0, 2));
  EXPECT_TRUE(IsItemUsableInMode(3, 3, 0, 1));
  EXPECT_FALSE(IsItemUsableInMode(3, 4, 0, 5));
  EXPECT_TRUE(IsItemUsableInMode(3, 4, 0, 6));
  EXPECT_TRUE(IsItemUsableInMode(3, 9999, 0, 2));  // no record
  EXPECT_FALSE(IsItemUsableInMode(3, 9, 3, 0));    // the look item decides
  const std::pair<uint8_t, uint8_t> slots[] = {{10, 0}, {11, 1},  {16, 6},
                                               {17, 7}, {18, 12}, {19, 0}};
  // Positions 11 to 17 map to slots 1 to 7 in the cases given, but 18 jumps to slot 12. Positions
  // 10 and 19 lie outside and answer slot 0.
  for (const auto& [position, slot] : slots)
    EXPECT_EQ(PartSlotOfPos(position), slot) << int(position);
}

// NPC 700: body type 4, a plain NPC; NPC 701 carries its weapon picture 4801
// (byte 104 = 1) and has no weapon item.
TEST_F(EquipLayersTest, NpcWeaponLayers) {
  LoadNpcs({{700, 4, 1000, 0, 0, 0}, {701, 3, 1000, 0, 1, 4801}});
  THuman npc(-1);
  npc.Kind = 3;
  npc.CharId = 700;
  Wear(npc.EquipLooks[3], 21003);
  // The figure's own BodyType is left unset, so the 005 set and the word 5301 follow from body
  // type 4 in the NPC table.
  DrawNpcWeaponLayers(npc, painter_, {});
  EXPECT_EQ(painter_.Names(), (Names{"005w:5300"}));

  painter_.Calls.clear();
  npc.RidingPet = 1;
  npc.FrameSet = 47;  // riding: only weapons of kind 6
  DrawNpcWeaponLayers(npc, painter_, {});
  EXPECT_TRUE(painter_.Calls.empty());

  THuman armed(-1);
  armed.Kind = 3;
  armed.CharId = 701;
  // All slots are empty, so the one picture comes from the NPC record, with 4801 drawn as 4800.
  DrawLayersType3(armed, painter_, {});
  EXPECT_EQ(painter_.Names(), (Names{"004w:4800"}));
}

// Robot body 30018 (position 18, variant 1, robot key 7 whose figure is
// 2345); costume pieces of positions 11, 15 (variant 0) and 16. Key 3150 and
// frame set 0 give row C2: 14, 11, 12, 13, 18, 16, 15.
class CostumeLayersTest : public EquipTablesTest {
 protected:
  // Robot key 7 is the only one loaded. Item 19071 points to key 9, so its body resolves to
  // picture 0, which lets a test tell it from 19001.
  void SetUp() override {
    EquipTablesTest::SetUp();
    LoadItems({
        {.Id = 30018, .Pos = 18, .Variant = 1, .Looks = {7, 0, 0, 0}},
        {.Id = 30011, .Pos = 11, .Looks = {0, 0, 3011, 0}},
        {.Id = 30015, .Pos = 15, .Variant = 0, .Looks = {0, 0, 3015, 0}},
        {.Id = 30016, .Pos = 16, .Variant = 1, .Looks = {0, 0, 3150, 0}},
        {.Id = 30040, .Pos = 16, .Looks = {0, 0, 4000, 0}},
        {.Id = 30019, .Pos = 18, .Variant = 0, .Looks = {7, 0, 0, 0}},
        {.Id = 19071, .Pos = 18, .Looks = {9, 0, 0, 0}},
        {.Id = 19001, .Pos = 18, .Looks = {7, 0, 0, 0}},
    });
    LoadRobot(7, 2345);
    Wear(h_.CostumeLooks[12], 30018);
    Wear(h_.CostumeLooks[1], 30011);
    Wear(h_.CostumeLooks[5], 30015);
    Wear(h_.CostumeLooks[6], 30016);
  }
  THuman h_{-1};
  RecordingPainter painter_;
};

TEST_F(CostumeLayersTest, PiecesOverTheRobotBodyWithOffsets) {
  DrawCostumeLayers(h_, painter_, {});
  // The row is drawn from its end: 15, 16, 18, then 11. Positions 12, 13 and 14 have empty slots
  // and add no call.
  EXPECT_EQ(painter_.Names(), (Names{"003w:3015", "003w2:3150", "002:2345", "003a:3011"}));
  EXPECT_EQ(painter_.Calls[0].Dx, -3);  // variant 1 body, variant 0 piece at 15: block 1
  EXPECT_EQ(painter_.Calls[0].Dy, -3);
  EXPECT_EQ(painter_.Calls[1].Dx, 0);  // position 16 has no block for that pair
}

TEST_F(CostumeLayersTest, OffsetsOnlyForDifferentVariants) {
  // The shift needs a body and a piece of different variants, and it also depends on the last two
  // arguments: 0 and 0 give -3, while 88 or 4 in their places gives 0.
  EXPECT_EQ(LayerOffsetX(30018, 30015, 0, 0), -3);
  EXPECT_EQ(LayerOffsetX(30019, 30015, 0, 0), 0);  // same variant
  EXPECT_EQ(LayerOffsetY(30019, 30016, 0, 0), 0);  // block 7 is still empty
  EXPECT_EQ(LayerOffsetX(30018, 30015, 88, 0), 0);
  EXPECT_EQ(LayerOffsetX(30018, 30015, 0, 4), 0);
  EXPECT_EQ(LayerOffsetX(30018, 30018, 0, 0), 0);
}

TEST_F(CostumeLayersTest, NothingWithoutABodyOrForKey4000) {
  Wear(h_.CostumeLooks[6], 30040);
  DrawCostumeLayers(h_, painter_, {});
  EXPECT_TRUE(painter_.Calls.empty());
  // The usable key is put back first, so that the second empty result can only come from the
  // missing body in slot 12.
  Wear(h_.CostumeLooks[6], 30016);
  h_.CostumeLooks[12].ItemId = 0;
  DrawCostumeLayers(h_, painter_, {});
  EXPECT_TRUE(painter_.Calls.empty());
}

// Companion 12052 shows robot 19001 in place of 19071 on map 11099 outside
// battle; the slot itself keeps 19071.
TEST_F(CostumeLayersTest, CompanionRobotOnItsHomeMap) {
  THuman companion(-1);
  companion.Kind = 4;
  companion.CharId = 12052;
  companion.OwnerId = kLocalId;
  companion.PosX = 5;
  companion.PosY = 5;
  Wear(companion.CostumeLooks[12], 19071);
  world_.View.MapNumber = 11099;
  DrawCostumeLayers(companion, painter_, {});
  world_.View.MapNumber = 11098;
  DrawCostumeLayers(companion, painter_, {});
  world_.View.MapNumber = 11099;
  // The battle state is read from the local player, not from the companion. The map is set back to
  // 11099 beforehand so that this state alone decides the third draw.
  local_->BattleState = 1;
  DrawCostumeLayers(companion, painter_, {});
  EXPECT_EQ(painter_.Names(), (Names{"002:2345", "002:0", "002:0"}));
  EXPECT_EQ(companion.CostumeLooks[12].ItemId, 19071);
}

}  // namespace
}  // namespace actortest
