// The field state messages (players' battle roles, the field's buildings)
// and the partners' look changes, through the real dispatcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/base_player.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/battle_messages.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "fixtures/building_writers.h"
#include "fixtures/field_state_writers.h"
#include "fixtures/table_writers.h"
#include "net/field_codec.h"
#include "platform/random.h"
#include "player/player.h"
#include "sound/archive.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "world/scene_element.h"

namespace {

using fixtures::ElementEntry;

// The local player's id. The partner tests use 77 as the owner instead, so the partners there
// belong to someone else.
constexpr uint32_t kStateMe = 900;
// Templates are found by this number as decimal text: SetUp stores "21001" in swm_.Numbers, and a
// placed hut carries that text as its Name.
constexpr uint32_t kStateHut = 21001;
constexpr uint32_t kStateTower = 21002;

// Installs the fixture's own members as the globals the battle code works with. Those globals are
// plain pointers, so TearDown has to clear them before the members are destroyed.
class FieldStateMessages : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.CharId = kStateMe;
    // A nonzero role puts the player in a battle. With 0 the partner messages change nothing, as
    // the last partner test shows.
    me_.BattleRole = 1;
    // Two building templates: a hut on its anchor cell and the cell beside
    // it, a tower on one cell.
    swm_.Numbers = {"0", std::to_string(kStateHut), std::to_string(kStateTower)};
    // Numbers and Templates share their index: "0" takes index 0, the hut is 1 and the tower is 2.
    TSceElement& hut = *swm_.Templates[1];
    // Pairs is filled from index 1 up to PairCount, and each pair is an offset from the anchor, so
    // a hut at (10, 20) covers (10, 20) and (11, 20).
    hut.PairCount = 2;
    hut.Pairs[1] = {0, 0};
    hut.Pairs[2] = {1, 0};
    swm_.Templates[2]->PairCount = 1;
    SwmData = &swm_;
  }
  // The field is closed first, while the tables and the manager are still installed, and the base
  // class is torn down last. ItemTable is cleared here on behalf of FieldPartnerLooks, which
  // installs one but has no TearDown of its own.
  void TearDown() override {
    CloseFightField();
    SwmData = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    FightManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }
  // The first byte selects the handler and the rest is its payload. The body must not be empty,
  // because substr(1) on an empty view throws. An exception from a handler passes through to the
  // caller, which the bad-body test relies on.
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  // The index is the Slot of the message entry, counted from 1. A field must be open, since the
  // pointer is dereferenced without a check.
  TFieldElement& Element(int i) { return *FightField()->Elements[size_t(i)]; }

  nettest::NetSession net_{RegisterBattleMessages};
  fixtures::FightFieldBuilder builder_;
  TPlayer me_;
  TFightManage manage_;
  TSwmData swm_;
};

TEST_F(FieldStateMessages, PlayersInViewTakeTheirBattleRoles) {
  CreatePlayersArray();
  // The array slot, 5, differs from the id, 77, so a record that reaches this player was matched
  // by CharId.
  PlayersArray[5] = std::make_unique<TPlayers>(5);
  TPlayers& ann = *PlayersArray[5];
  ann.CharId = 77;
  // Just the third record lands on Ann: the first has her id but kind 1, and the second is kind 2
  // for id 78, which nobody here has.
  Receive(fixtures::FighterRolesBody({{1, 77, 3, 1}, {2, 78, 3, 1}, {2, 77, 4, 0xBEEF}}));
  EXPECT_EQ(std::tuple(ann.BattleState, ann.BattleWord), std::tuple(uint8_t(4), uint16_t(0xBEEF)));
  // A kind other than a player changes nothing; a cut record is not read.
  Receive(fixtures::FighterRolesBody({{1, 77, 0, 0}, {2, 77, 0, 1}}, 2 + 10 + 9));
  // A record is 10 bytes after a 2-byte head, so the cut at 2 + 10 + 9 leaves the first record
  // whole and the second one byte short. Either would have set the state to 0 had it been applied.
  EXPECT_EQ(ann.BattleState, 4);
  // This test made the players array itself, and TearDown does not free it.
  FreePlayersArray();
}

TEST_F(FieldStateMessages, BuildingsArePlacedFromTheirTemplatesAndMapped) {
  // Built once and sent twice, so the second result differs from the first just because a field is
  // open by then.
  const std::string list = fixtures::ElementsBody(
      3, {{.Slot = 1,
           .Number = kStateHut,
           .NpcId = 3001,
           .X = 10,
           .Y = 20,
           .Damage = 30,
           .Side = 2,
           .MaxDurability = 100,
           .BuildingId = 117},
          {.Slot = 2, .Number = kStateTower, .X = 30, .Y = 31, .Damage = 200, .MaxDurability = 150},
          {.Slot = 3, .Number = 99999, .X = 40, .Y = 40}});
  Receive(list);  // no field: nothing
  TFightField& field = builder_.Open();
  Receive(list);
  // The count covers the entries read, not the buildings placed: slot 3 has an unknown number and
  // is still counted.
  EXPECT_EQ(field.ElementCount, 3);
  const TFieldElement& hut = Element(1);
  // ShownDamage starts level with Damage, and 30 of 100 leaves the hut standing.
  EXPECT_EQ(std::tuple(hut.Name, hut.NpcId, hut.Damage, hut.ShownDamage, hut.Side, hut.BuildingId,
                       hut.MaxDurability, hut.Destroyed, hut.Shown),
            std::tuple(std::string("21001"), uint16_t(3001), uint16_t(30), uint16_t(30), uint8_t(2),
                       uint16_t(117), uint16_t(100), uint8_t(0), uint8_t(1)));
  // Its parts lie on the anchor cell and one cell to the right.
  ASSERT_EQ(hut.CellCount, 2);
  // Cells counts from 0 although the template's Pairs counts from 1: Cells[0] is Pairs[1] added to
  // the anchor, and Cells[1] is Pairs[2].
  EXPECT_EQ(hut.Cells[0], (std::array<int16_t, 2>{10, 20}));
  EXPECT_EQ(hut.Cells[1], (std::array<int16_t, 2>{11, 20}));
  // Each map cell holds the slot number of the building that covers it, and 0 where there is none.
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(11, 20))], 1);
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(30, 31))], 2);
  // Damage past the maximum is the maximum: the tower is destroyed.
  EXPECT_EQ(std::tuple(Element(2).Damage, Element(2).Destroyed),
            std::tuple(uint16_t(150), uint8_t(1)));
  // An unknown number places nothing.
  EXPECT_TRUE(Element(3).Name.empty());

  // The next list keeps the NPC a building already has; an empty list
  // leaves no building on the map.
  Receive(
      fixtures::ElementsBody(1, {{.Slot = 1, .Number = kStateHut, .NpcId = 4444, .X = 5, .Y = 6}}));
  // The reference taken earlier still shows slot 1, because a new list refills the same element
  // object. The anchor moves to 5 while 3001 outlasts the 4444 in the entry.
  EXPECT_EQ(std::tuple(hut.NpcId, hut.AnchorX, field.ElementCount),
            std::tuple(uint16_t(3001), int16_t(5), uint16_t(1)));
  // The cells of the earlier list must be wiped before the new ones are mapped, or the hut would
  // still block its old place at (11, 20).
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(11, 20))], 0);
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(5, 6))], 1);
  Receive(fixtures::ElementsBody(0, {}));
  EXPECT_EQ(field.ElementCount, 0);
  EXPECT_EQ(field.ElementMap[size_t(BattleCellIndex(5, 6))], 0);
}

// What the player sees: a placed building stands in the frame's drawing,
// and one whose damage reaches its maximum has fallen.
TEST_F(FieldStateMessages, APlacedBuildingIsDrawnUntilItFalls) {
  // The generator is a local that the platform layer holds by pointer, so SetRng(nullptr) has to
  // run before this test returns.
  platform::ScriptedRng rng;
  platform::SetRng(&rng);
  // The camera is set outright, so whether the hut at (5, 20) is drawn does not hang on a position
  // left by other code.
  NewBattleGround(nullptr)->FCameraX = Pv_TBattleGround::kStartX;
  BattleGround->FCameraY = Pv_TBattleGround::kStartY;
  // Strips also counts from 1. The hut covers two cells but has a single strip, and the draw list
  // gets one building part for it.
  swm_.Templates[1]->StripCount = 1;
  swm_.Templates[1]->Strips[1] = {0, 10};
  TFightField& field = builder_.Open();
  // Rebuilds the draw list on each call, so the count reflects the latest message. Entries run
  // from 1 to DrawCount inclusive.
  const auto drawnParts = [&field] {
    field.BuildDrawList();
    int parts = 0;
    for (int32_t i = 1; i <= field.DrawCount; ++i)
      if (field.DrawEntries[size_t(i)].Kind == TDrawEntry::kBuildingPart) ++parts;
    return parts;
  };
  const ElementEntry hut{.Slot = 1, .Number = kStateHut, .X = 5, .Y = 20, .MaxDurability = 9};
  Receive(fixtures::ElementsBody(1, {hut}));
  EXPECT_EQ(drawnParts(), 1);
  ElementEntry fallen = hut;
  // Damage equal to the maximum is enough: 9 of 9 counts as fallen and takes the part out of the
  // drawing.
  fallen.Damage = 9;
  Receive(fixtures::ElementsBody(1, {fallen}));
  EXPECT_EQ(drawnParts(), 0);
  // The ground and the generator were installed by this test, and TearDown removes neither.
  FreeBattleGround();
  platform::SetRng(nullptr);
}

// Once the scene's buildings stand, walls and fences take their joined
// pieces (on the sample installation's templates and pictures).
TEST_F(FieldStateMessages, AScenesWallsAndFencesAreJoined) {
  // The sample files have to be written before the next lines open the picture pack and the
  // template file.
  fixtures::WriteSampleBuildings(ExeDir);
  PicDB->OpenPack(ExeDir + "pic\\images_d01.Bmg");
  SwmPack = new TWk_WmgData("Data\\Swm.dat");
  TSwmData sample;
  sample.LoadAll();
  // Replaces the two hand-made templates of SetUp for this test.
  SwmData = &sample;
  TFightField& field = builder_.Open();
  for (TFightCell& c : field.Cells)
    c.Kind = 1;
  const std::vector<fixtures::BuildingScenePiece> scene = fixtures::SampleBuildingScene();
  // The count travels in one byte and comes from the scene, while the entries come from a second
  // helper. The two must describe the same pieces, or slots checked below would stay unplaced.
  Receive(fixtures::ElementsBody(uint8_t(scene.size()), fixtures::SampleBuildingSceneEntries()));
  for (const fixtures::BuildingScenePiece& p : scene) {
    // Joined is the picture number expected once the neighbours are taken into account, so a
    // Joined of 12 would expect "FM12".
    EXPECT_EQ(Element(p.Slot).PicName, "FM" + std::to_string(p.Joined)) << p.What;
    EXPECT_EQ(field.BuildingAt(p.X, p.Y, false), p.Slot) << p.What;
  }
  // The templates are a local of this test, so the global must let go of them before it returns.
  SwmData = nullptr;
  // The pack was allocated by this test with new, so it is deleted here and its global cleared.
  delete SwmPack;
  SwmPack = nullptr;
}

TEST_F(FieldStateMessages, TheCountIsTheEntriesTheBodyHolds) {
  TFightField& field = builder_.Open();
  const std::vector<ElementEntry> three = {{.Slot = 1, .Number = kStateTower, .X = 1, .Y = 1},
                                           {.Slot = 2, .Number = kStateTower, .X = 2, .Y = 2},
                                           {.Slot = 3, .Number = kStateTower, .X = 3, .Y = 3}};
  // Count is the number the message claims, Cut the length the body is cut to, and Expected the
  // smaller of the claim and the whole entries present. A claim of 255 with three entries gives 3.
  // A cut at 3 + 2 * 23 + 10 = 59 bytes holds the 3-byte head, two entries of 23 bytes and part of
  // a third, so 2. A cut at 2 loses the count byte itself, so 0.
  struct Case {
    uint8_t Count;
    fixtures::BodyCut Cut;
    uint16_t Expected;
  } cases[] = {{255, {}, 3}, {2, {}, 2}, {3, 3 + 2 * 23 + 10, 2}, {1, 2, 0}};
  for (const Case& c : cases) {
    // The cases share one field, so each list has to set the count afresh: the last one brings it
    // from 2 down to 0.
    Receive(fixtures::ElementsBody(c.Count, three, c.Cut));
    EXPECT_EQ(field.ElementCount, c.Expected) << int(c.Count);
  }
  // Never past the 200 building slots.
  std::vector<ElementEntry> many(210, ElementEntry{.Number = kStateTower, .X = 1, .Y = 1});
  // Slots run from 1 to 210 and still fit in a byte. The message then claims 250, carries 210 and
  // is held to 200.
  for (size_t i = 0; i < many.size(); ++i)
    many[i].Slot = uint8_t(i + 1);
  Receive(fixtures::ElementsBody(250, many));
  EXPECT_EQ(field.ElementCount, 200);
}

TEST_F(FieldStateMessages, NpcAndDamageReportsReachTheNamedBuildingsOnly) {
  TFightField& field = builder_.Open();
  Receive(fixtures::ElementsBody(
      3, {{.Slot = 1, .Number = kStateTower, .X = 8, .Y = 9, .MaxDurability = 100},
          {.Slot = 2, .Number = kStateTower, .X = 8, .Y = 9, .MaxDurability = 100},
          {.Slot = 3, .Number = kStateTower, .X = 7, .Y = 9, .MaxDurability = 100}}));
  // The report names a building by number and anchor, not by slot, so both towers at (8, 9) take
  // the NPC.
  Receive(fixtures::ElementNpcBody(kStateTower, 5005, 8, 9));
  // The cell is right for slot 3 but the number is the hut's, so the tower there keeps NPC 0.
  Receive(fixtures::ElementNpcBody(kStateHut, 6006, 7, 9));
  EXPECT_EQ(std::tuple(Element(1).NpcId, Element(2).NpcId, Element(3).NpcId),
            std::tuple(uint16_t(5005), uint16_t(5005), uint16_t(0)));
  Receive(fixtures::ElementNpcBody(kStateTower, 7007, 7, 9, 15));  // short: ignored
  EXPECT_EQ(Element(3).NpcId, 0);

  // This report does name a slot, and the number must agree with the building in it. Slot 1 was
  // undamaged, so a report of 40 makes Damage and Change both 40.
  Receive(fixtures::ElementStateBody(1, kStateTower, 40, 1));
  EXPECT_EQ(std::tuple(Element(1).Damage, Element(1).Change, Element(1).DamageRose,
                       Element(1).HitNumberMode),
            std::tuple(uint16_t(40), uint16_t(40), uint8_t(1), uint8_t(1)));
  // Above the maximum the maximum is stored.
  Receive(fixtures::ElementStateBody(2, kStateTower, 250, 0));
  EXPECT_EQ(Element(2).Damage, 100);
  // Another number, a slot outside 1..200 and a short body change nothing.
  Receive(fixtures::ElementStateBody(3, kStateHut, 60, 1));
  Receive(fixtures::ElementStateBody(0, kStateTower, 60, 1));
  Receive(fixtures::ElementStateBody(3, kStateTower, 60, 1, 8));
  // The 1 in HitNumberMode is what slot 3 held already, since none of the three reports was
  // applied to it.
  EXPECT_EQ(std::tuple(Element(3).Damage, Element(3).HitNumberMode),
            std::tuple(uint16_t(0), uint8_t(1)));
  EXPECT_EQ(field.ElementCount, 3);
}

// Adds two fighters with the same id and owner but different kinds, 4 and 32. Id and owner alone
// cannot tell them apart, so a message has to choose by its copy flag or by the cell.
class FieldPartnerLooks : public FieldStateMessages {
 protected:
  static constexpr uint16_t kStatePup = 12345;  // look type 0
  static constexpr uint32_t kStateOwner = 77;

  void SetUp() override {
    FieldStateMessages::SetUp();
    namespace itf = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    // The position in the item row decides where a piece is worn: 30001 goes to 3 and 30002 to 5.
    // Position 9 of 30003 lies outside the worn ones and makes equipping it fail.
    for (const auto& [id, pos] : {std::pair{30001, 3}, std::pair{30002, 5}, std::pair{30003, 9}})
      items.Add().U16(itf::Id, uint16_t(id)).U8(itf::EquipPos, uint8_t(pos));
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
    // The two stand on different cells, (10, 10) and (12, 10), which lets the cell messages
    // address one without the other.
    pup_ = &builder_.Place(
        {.Slot = 4, .Id = kStatePup, .Kind = 4, .Side = 1, .X = 10, .Y = 10, .Owner = kStateOwner});
    copy_ = &builder_.Place({.Slot = 5,
                             .Id = kStatePup,
                             .Kind = 32,
                             .Side = 1,
                             .X = 12,
                             .Y = 10,
                             .Owner = kStateOwner});
  }

  TFItem items_;
  // Both pointers are borrowed from the builder's Place and must not be used after the field is
  // closed.
  TFightHum* pup_ = nullptr;
  TFightHum* copy_ = nullptr;
};

TEST_F(FieldPartnerLooks, AccessoriesAreReplacedSetAndTakenOff) {
  // A leftover in a slot that the list does not name; it has to vanish because a list replaces the
  // whole set.
  pup_->CostumeLooks[7].ItemId = 999;
  Receive(fixtures::PartnerAccessoriesBody(false, 4, kStateOwner, kStatePup,
                                           {{501, 2}, {502, 12}, {503, 13}, {504, 4}}));
  EXPECT_EQ(std::tuple(pup_->CostumeLooks[2].ItemId, pup_->CostumeLooks[12].ItemId,
                       pup_->CostumeLooks[4].ItemId, pup_->CostumeLooks[7].ItemId),
            std::tuple(uint16_t(501), uint16_t(502), uint16_t(0), uint16_t(0)))
      << "slot 13 ends the list; the old accessories are gone";
  // The copy's list when the message says so.
  Receive(fixtures::PartnerAccessoriesBody(true, 1, kStateOwner, kStatePup, {{505, 1}}));
  // The 501 on the original shows that a list for the copy leaves the other fighter alone.
  EXPECT_EQ(std::tuple(copy_->CostumeLooks[1].ItemId, pup_->CostumeLooks[2].ItemId),
            std::tuple(uint16_t(505), uint16_t(501)));
  // A single accessory for slot 13 is dropped without an exception, unlike an equipment position
  // out of range.
  Receive(fixtures::PartnerAccessoryBody(kStateOwner, kStatePup, 600, 13));
  Receive(fixtures::PartnerAccessoryBody(kStateOwner, kStatePup, 601, 9));
  Receive(fixtures::PartnerAccessoryOffBody(kStateOwner, kStatePup, 2));
  // Taking an accessory off resets the picture to -1 as well as the item to 0.
  EXPECT_EQ(std::tuple(pup_->CostumeLooks[9].ItemId, pup_->CostumeLooks[2].ItemId,
                       pup_->CostumeLooks[2].PictureIndex),
            std::tuple(uint16_t(601), uint16_t(0), -1));
  // Count 0 clears them all.
  Receive(fixtures::PartnerAccessoriesBody(false, 0, kStateOwner, kStatePup, {}));
  EXPECT_EQ(pup_->CostumeLooks[9].ItemId, 0);
}

TEST_F(FieldPartnerLooks, EquipmentGoesToTheItemsPositionAndComesOff) {
  // Position 1 is not named by the list below, so this old piece must be gone afterwards.
  pup_->EquipLooks[1].ItemId = 888;
  Receive(
      fixtures::PartnerEquipmentBody(false, 2, kStateOwner, kStatePup, {{30001, 7}, {30002, 0}}));
  // Each pair is an item and its look item: 30001 arrives with look 7, and position 3 comes from
  // the item table, not from the message.
  EXPECT_EQ(std::tuple(pup_->EquipLooks[3].ItemId, pup_->EquipLooks[3].LookItemId,
                       pup_->EquipLooks[5].ItemId, pup_->EquipLooks[1].ItemId),
            std::tuple(uint16_t(30001), uint16_t(7), uint16_t(30002), uint16_t(0)));
  Receive(fixtures::PartnerUnequipBody(kStateOwner, kStatePup, 3));
  EXPECT_EQ(pup_->EquipLooks[3].ItemId, 0);
  // By cell: the fighter standing there, whatever its owner.
  Receive(fixtures::CellEquipBody(10, 10, kStatePup, 30001, 0));
  EXPECT_EQ(pup_->EquipLooks[3].ItemId, 30001);
  // A clone's slot empties by cell; any other fighter keeps it.
  copy_->EquipLooks[3].ItemId = 30001;
  // The same message goes to both cells. The kind 4 fighter at (10, 10) ignores it, and the kind
  // 32 one at (12, 10) loses the piece.
  Receive(fixtures::CloneUnequipBody(10, 10, 3));
  Receive(fixtures::CloneUnequipBody(12, 10, 3));
  EXPECT_EQ(std::tuple(pup_->EquipLooks[3].ItemId, copy_->EquipLooks[3].ItemId),
            std::tuple(uint16_t(30001), uint16_t(0)));
}

TEST_F(FieldPartnerLooks, BadBodiesEndTheMessageWithEarlierSlotsKept) {
  // A position past the six worn ones, then a list cut short.
  EXPECT_THROW(Receive(fixtures::PartnerEquipBody(kStateOwner, kStatePup, 30003, 0)),
               net::RangeError);
  // The list claims three pairs and holds two. Both are applied before the read of the third
  // throws, and nothing is rolled back.
  EXPECT_THROW(Receive(fixtures::PartnerEquipmentBody(false, 3, kStateOwner, kStatePup,
                                                      {{30001, 0}, {30002, 0}})),
               net::RangeError);
  EXPECT_EQ(std::tuple(pup_->EquipLooks[3].ItemId, pup_->EquipLooks[5].ItemId),
            std::tuple(uint16_t(30001), uint16_t(30002)));
  // The body stops before the message is complete, and the name stays empty, so no part of it is
  // stored.
  EXPECT_THROW(
      Receive(fixtures::PartnerNameBody(false, kStateOwner, kStatePup, "Pup", 1, 2, 0, 2 + 8 + 3)),
      net::RangeError);
  EXPECT_EQ(pup_->Name, "");
  EXPECT_THROW(Receive(fixtures::PartnerUnequipBody(kStateOwner, kStatePup, 7)), net::RangeError);

  // The name and its two values; not in a battle, nothing changes.
  Receive(
      fixtures::PartnerNameBody(false, kStateOwner, kStatePup, std::string(20, 'a'), 3, 250, 0));
  // Twenty letters come out as 17, the length the name is cut to.
  EXPECT_EQ(std::tuple(pup_->Name, pup_->FPartnerByte, pup_->FPartnerValue),
            std::tuple(std::string(17, 'a'), uint8_t(3), 250));
  // Outside a battle the unequip for position 5 is dropped, which is why 30002 is still worn
  // there.
  me_.BattleRole = 0;
  Receive(fixtures::PartnerEquipBody(kStateOwner, kStatePup, 30001, 0));
  Receive(fixtures::PartnerUnequipBody(kStateOwner, kStatePup, 5));
  EXPECT_EQ(pup_->EquipLooks[5].ItemId, 30002);
  // An owner with no such partner on the field: nothing.
  me_.BattleRole = 1;
  // The partner's id is right here, but the owner is 78 instead of 77, and both have to match.
  Receive(fixtures::PartnerUnequipBody(kStateOwner + 1, kStatePup, 5));
  EXPECT_EQ(pup_->EquipLooks[5].ItemId, 30002);
}

}  // namespace
