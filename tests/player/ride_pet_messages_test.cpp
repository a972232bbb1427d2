// Riding pets and the robot as the server reports it, through the
// dispatcher: the local player's mount dressed from its pet, other players'
// mounts coloured from the world list, the end of a ride, the ridden pets'
// items and the list of riders.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/players_array.h"
#include "actors/ride_pet.h"
#include "fixtures/frame_writer.h"
#include "player/ride_pet_messages.h"
#include "tests/actors/look_tables.h"
#include "tests/player/player_net.h"

namespace {

// Builds server message bodies by hand, sends them through the dispatcher and checks the state
// they leave on the local player, on another player in the shared array and on their pets.
// Messages 15/16 and 15/17 start and end a ride, 15/25 mounts the robot, 15/26 to 15/28 change a
// ridden pet's items, and 23/116 lists riders. The fixture stands in for the world list and the
// social window with callbacks that write to its own map and vector. Those callbacks and the
// players array are global, so they are set up before a test and torn down after it.
constexpr uint32_t kLocal = 1000;
constexpr uint32_t kOther = 900;  // in view, slot 5
constexpr uint32_t kKongming = 12004;
constexpr uint32_t kDog = 4001;
constexpr uint16_t kCoat = 25001;   // position 1
constexpr uint16_t kBlade = 25003;  // position 3
constexpr uint16_t kOdd = 25007;    // position 7

using fixtures::BodyWriter;

// The three triplets a companion colour number writes: 13, 1 and 2.
std::vector<uint8_t> CompanionDigits(const TFollowNpc& figure) {
  // A triplet n starts at entry 3 * n, so triplet 13 is entries 39 to 41. Reading it first puts
  // the digits in the order of the decimal number: 123456789 comes back as 1, 2, 3, 4, 5, 6, 7, 8,
  // 9.
  const auto& d = figure.PattDigits;
  return {d[39], d[40], d[41], d[3], d[4], d[5], d[6], d[7], d[8]};
}

class RidePetMessagesTest : public ::testing::Test {
 protected:
  RidePetMessagesTest() {
    RegisterRidePetMessages(w_.Connect.Handlers);
    // The tests use 12004 as a companion, which takes a colour, and 4001 as a pet that takes none.
    tables_.LoadNpcs({{12004, 1, 0, 0, 0, 0}, {4001, 2, 0, 0, 0, 0}, {11500, 0, 0, 0, 0, 0}});
    // An item's Pos picks the EquipLooks entry it lands in. Item 30500 has look 7, the key of the
    // robot record loaded below, so wearing it leads to body picture 4321.
    tables_.LoadItems({{.Id = kCoat, .Pos = 1},
                       {.Id = kBlade, .Pos = 3},
                       {.Id = kOdd, .Pos = 7},
                       {.Id = 30500, .Looks = {7, 0, 0, 0}}});
    tables_.LoadRobot(7, 4321);
    w_.Player.CharId = kLocal;
    PlayersArray[5] = std::make_unique<TPlayers>(5);
    PlayersArray[5]->CharId = kOther;
    TRidePetLinks& ride = RidePetLinks();
    // A player without an entry gives false and leaves number untouched, so "no colour known"
    // stays distinct from a stored 0.
    ride.WorldCompanionColour = [this](uint32_t id, int32_t& number) {
      const auto it = world_.find(id);
      if (it == world_.end()) return false;
      number = it->second;
      return true;
    };
    ride.SetWorldCompanionColour = [this](uint32_t id, int32_t number) { world_[id] = number; };
    PetListLinks().ClearRidingMark = [this](uint8_t slot) { marks_.push_back(slot); };
  }
  ~RidePetMessagesTest() override {
    // The callbacks capture this fixture, so they must be dropped before it dies; otherwise a
    // later test could call into a destroyed map or vector.
    RidePetLinks() = {};
    PetListLinks() = {};
    FreePlayersArray();
  }

  TPlayers& Other() { return *PlayersArray[5]; }

  // The result is the dispatcher's own: true also for messages that change nothing, false for a
  // body refused for a bad position or a cut entry.
  bool Dispatch(BodyWriter& body) { return w_.Connect.DispatchBody(body.take()); }
  bool Mount(uint8_t slot, uint32_t id, uint32_t npc, int32_t colour) {
    return Dispatch(BodyWriter(15, 16).u8(slot).u32(id).u32(npc).i32(colour));
  }

  // Another player riding pet slot 2 (a companion) with a dressed figure.
  TFollowNpc& OtherRiding() {
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // The looks are written straight into the figure, so the item tests start with positions 1 and
    // 3 filled without relying on the item messages.
    EXPECT_TRUE(Mount(2, kOther, kKongming, 0));
    TFollowNpc& figure = *Other().RidePetFigure;
    figure.EquipLooks[1].ItemId = kCoat;
    figure.EquipLooks[3].ItemId = kBlade;
    return figure;
  }

  PlayerNet w_;
  actortest::LookTables tables_;
  std::map<uint32_t, int32_t> world_;
  std::vector<uint8_t> marks_;
};

TEST_F(RidePetMessagesTest, TheLocalPlayerRidesItsPetDressedAndColouredAndSwitchesPets) {
  TFollowNpc& kong = *w_.Player.Pets[2];
  kong.CharId = kKongming;
  kong.EquipLooks[1].ItemId = kCoat;
  kong.EquipLooks[3].ItemId = kBlade;
  // The look differs from the worn item, so the check below shows that both fields are copied to
  // the figure.
  kong.EquipLooks[3].LookItemId = kCoat;
  w_.Player.Pets[4]->CharId = kDog;
  // Differs from the colour in the message, so the digits reveal which of the two was used.
  w_.Player.CompanionColours[2] = 123'456'789;

  ASSERT_TRUE(Mount(2, kLocal, kKongming, 555'555'555));
  ASSERT_NE(w_.Player.RidePetFigure, nullptr);
  TFollowNpc& figure = *w_.Player.RidePetFigure;
  // Here the id is 1900 plus the pet slot, 2; the robot, with slot 0, shows 1900.
  EXPECT_EQ(figure.TargetId, 1902);
  EXPECT_EQ(figure.CharId, kKongming);
  EXPECT_EQ(figure.Carried, 1);
  EXPECT_EQ(w_.Player.RidingPet, 1);
  EXPECT_EQ(w_.Player.RidePetSlot, 2);
  EXPECT_EQ(w_.Player.ShadowOn, 0);
  EXPECT_EQ(kong.Carried, 1);
  EXPECT_EQ(figure.EquipLooks[1].ItemId, kCoat);
  EXPECT_EQ(figure.EquipLooks[3].ItemId, kBlade);
  EXPECT_EQ(figure.EquipLooks[3].LookItemId, kCoat);
  EXPECT_EQ(CompanionDigits(figure), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}))
      << "the local player's own companion colour, not the message's";
  EXPECT_TRUE(world_.empty());

  // A second pet: the figure is reused and re-dressed; both stay carried.
  ASSERT_TRUE(Mount(4, kLocal, kDog, 0));
  // The same object is kept, which is also why the reference taken above may still be read.
  EXPECT_EQ(w_.Player.RidePetFigure.get(), &figure);
  EXPECT_EQ(figure.CharId, kDog);
  // Pet 4 wears nothing, so the first pet's items must not linger on the reused figure.
  EXPECT_EQ(figure.EquipLooks[1].ItemId, 0);
  EXPECT_EQ(figure.EquipLooks[3].ItemId, 0);
  EXPECT_EQ(w_.Player.RidePetSlot, 4);
  EXPECT_EQ(kong.Carried, 1);
  EXPECT_EQ(w_.Player.Pets[4]->Carried, 1);

  // Ending the ride frees the figure, so its reference must not be used from here on. Both pets
  // lose their carried mark, not just the one ridden last.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 17).u32(kLocal)));
  EXPECT_EQ(w_.Player.RidePetFigure, nullptr);
  EXPECT_EQ(kong.Carried, 0);
  EXPECT_EQ(w_.Player.Pets[4]->Carried, 0);
  EXPECT_EQ(w_.Player.RidingPet, 0);
  EXPECT_EQ(w_.Player.ShadowOn, 1);
}

TEST_F(RidePetMessagesTest, AMountOutsideSlotsOneToTenOrForNobodyDoesNothing) {
  // The values just outside the range 1 to 10.
  for (const uint8_t slot : {0, 11})
    ASSERT_TRUE(Mount(slot, kLocal, kKongming, 0)) << int(slot);
  // No player has id 777; the message still counts as handled.
  ASSERT_TRUE(Mount(1, 777, kKongming, 0));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 17).u32(777)));
  EXPECT_EQ(w_.Player.RidePetFigure, nullptr);
  EXPECT_EQ(w_.Player.RidingPet, 0);
  EXPECT_EQ(w_.Player.ShadowOn, 1);
  EXPECT_TRUE(marks_.empty());
}

TEST_F(RidePetMessagesTest, AnotherPlayersCompanionMountKeepsItsColourInTheWorldList) {
  ASSERT_TRUE(Mount(3, kOther, kKongming, 111'222'333));
  const TFollowNpc& figure = *Other().RidePetFigure;
  EXPECT_EQ(Other().RidePetSlot, 3);
  EXPECT_EQ(Other().ShadowOn, 0);
  EXPECT_EQ(world_[kOther], 111'222'333);
  EXPECT_EQ(CompanionDigits(figure), (std::vector<uint8_t>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
  // Set by hand so that the 0 after the ride ends can only come from the message.
  Other().Pets[3]->Carried = 1;
  ASSERT_TRUE(Dispatch(BodyWriter(15, 17).u32(kOther)));
  EXPECT_EQ(Other().RidePetFigure, nullptr);
  EXPECT_EQ(Other().Pets[3]->Carried, 0);
  EXPECT_TRUE(marks_.empty()) << "the social window's marks are the local player's";
  ASSERT_TRUE(Mount(3, kOther, kKongming, 111'222'333));

  // Emptied first, so that a colour stored for the dog would show up; the entry from the companion
  // mount would hide it.
  world_.clear();
  ASSERT_TRUE(Mount(3, kOther, kDog, 444'444'444));
  EXPECT_TRUE(world_.empty()) << "no companion, no colour";
}

TEST_F(RidePetMessagesTest, TheRobotShowsItsRecordsFigureAndFreesThePets) {
  w_.Player.CostumeLooks[12].ItemId = 30500;
  w_.Player.Pets[3]->Carried = 1;
  ASSERT_TRUE(Dispatch(BodyWriter(15, 25).u32(kLocal)));
  const TFollowNpc& figure = *w_.Player.RidePetFigure;
  EXPECT_EQ(figure.TargetId, 1900);
  EXPECT_EQ(figure.CharId, kRideRobotNpc);
  EXPECT_EQ(figure.RidingPet, 2);
  EXPECT_EQ(figure.BodyPicture, 4321);
  EXPECT_EQ(w_.Player.RidingPet, 1);
  EXPECT_EQ(w_.Player.RidePetSlot, 0);
  EXPECT_EQ(w_.Player.ShadowOn, 0);
  EXPECT_EQ(w_.Player.Pets[3]->Carried, 0);
  // The social window is told about ten slots, although only pet 3 was carried.
  EXPECT_EQ(marks_.size(), 10u);
}

TEST_F(RidePetMessagesTest, AllItemsOfARiddenPetCountFromTheBodyLength) {
  // The fixed part is 1 + 4 + 4 = 9 bytes and an entry adds 4. The last case is 9 + 8 + 3 = 20
  // bytes: two whole entries count, and the 3 bytes left over are ignored without an error.
  const struct {
    const char* Name;
    std::vector<uint16_t> Entries;  // item, look pairs
    size_t Extra;                   // bytes of a cut entry
    uint16_t Slot1;
    uint16_t Slot3;
  } cases[] = {
      {"9 bytes: undressed only", {}, 0, 0, 0},
      {"13 bytes: one item", {kBlade, kCoat}, 0, 0, kBlade},
      {"two items and a cut one", {kCoat, 0, kBlade, 0}, 3, kCoat, kBlade},
  };
  for (const auto& c : cases) {
    TFollowNpc& figure = OtherRiding();
    // Set after OtherRiding, whose mount message carries colour 0 for the same player. Message
    // 15/26 has no colour field, so the digits 9 to 1 must come from the world list.
    world_[kOther] = 987'654'321;
    BodyWriter body(15, 26);
    body.u8(2).u32(kOther).u32(kKongming);
    for (const uint16_t v : c.Entries)
      body.u16(v);
    body.bytes(std::string(c.Extra, '\x01'));
    ASSERT_TRUE(Dispatch(body)) << c.Name;
    EXPECT_EQ(figure.EquipLooks[1].ItemId, c.Slot1) << c.Name;
    EXPECT_EQ(figure.EquipLooks[3].ItemId, c.Slot3) << c.Name;
    EXPECT_EQ(CompanionDigits(figure), (std::vector<uint8_t>{9, 8, 7, 6, 5, 4, 3, 2, 1})) << c.Name;
  }
  TFollowNpc& figure = OtherRiding();
  // The message names the dog while the companion is ridden; the items change all the same.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 26).u8(2).u32(kOther).u32(kDog).u16(kBlade).u16(0)));
  EXPECT_EQ(figure.EquipLooks[1].ItemId, 0);
  EXPECT_EQ(figure.EquipLooks[3].ItemId, kBlade);
}

TEST_F(RidePetMessagesTest, OnlyAnotherPlayersPetRiddenInTheNamedSlotChangesItems) {
  TFollowNpc& figure = OtherRiding();
  // The local player's own id, another slot, slot 11, an unknown player:
  // nothing changes.
  ASSERT_TRUE(Mount(2, kLocal, kKongming, 0));
  // Gives the local figure something to lose; a wrongly accepted message would clear position 1.
  w_.Player.RidePetFigure->EquipLooks[1].ItemId = kCoat;
  for (const auto& [slot, id] : std::vector<std::pair<uint8_t, uint32_t>>{
           {2, kLocal}, {3, kOther}, {11, kOther}, {2, 777}}) {
    // Without entries this message would undress the figure, and the next would take off position
    // 1, so either one slipping through removes the coat.
    ASSERT_TRUE(Dispatch(BodyWriter(15, 26).u8(slot).u32(id).u32(kDog)));
    ASSERT_TRUE(Dispatch(BodyWriter(15, 28).u8(slot).u32(id).u32(0).u8(1)));
  }
  EXPECT_EQ(figure.EquipLooks[1].ItemId, kCoat);
  EXPECT_EQ(w_.Player.RidePetFigure->EquipLooks[1].ItemId, kCoat);

  // One item on (item 0 puts nothing on), one off (position 0 takes nothing off).
  figure.EquipLooks[1].Clear();
  // The item decides the position and the second number is only its look: the coat goes to
  // position 1 though the blade shown belongs at 3.
  ASSERT_TRUE(Dispatch(BodyWriter(15, 27).u8(2).u32(kOther).u32(5).u16(kCoat).u16(kBlade)));
  EXPECT_EQ(figure.EquipLooks[1].ItemId, kCoat);
  EXPECT_EQ(figure.EquipLooks[1].LookItemId, kBlade);
  ASSERT_TRUE(Dispatch(BodyWriter(15, 27).u8(2).u32(kOther).u32(5).u16(0).u16(kBlade)));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 28).u8(2).u32(kOther).u32(0).u8(0)));
  ASSERT_TRUE(Dispatch(BodyWriter(15, 28).u8(2).u32(kOther).u32(0).u8(3)));
  EXPECT_EQ(figure.EquipLooks[1].ItemId, kCoat);
  EXPECT_EQ(figure.EquipLooks[3].ItemId, 0);
}

TEST_F(RidePetMessagesTest, PositionsAboveSixAreRangeErrorsAfterWhatWasDone) {
  TFollowNpc& figure = OtherRiding();
  // Position 7 is refused before anything is taken off, so the coat stays.
  EXPECT_FALSE(Dispatch(BodyWriter(15, 28).u8(2).u32(kOther).u32(0).u8(7)));
  EXPECT_EQ(figure.EquipLooks[1].ItemId, kCoat);
  EXPECT_FALSE(Dispatch(BodyWriter(15, 27).u8(2).u32(kOther).u32(0).u16(kOdd).u16(0)));
  // 15/26: undressed and the first item put on before the odd one fails.
  EXPECT_FALSE(Dispatch(
      BodyWriter(15, 26).u8(2).u32(kOther).u32(kKongming).u16(kBlade).u16(0).u16(kOdd).u16(0)));
  EXPECT_EQ(figure.EquipLooks[1].ItemId, 0);
  EXPECT_EQ(figure.EquipLooks[3].ItemId, kBlade);
  // One log line for each of the three refused bodies.
  EXPECT_EQ(w_.Log.Lines().size(), 3u);
}

TEST_F(RidePetMessagesTest, TheRiderListMountsUntilAPlayerIsMissing) {
  PlayersArray[6] = std::make_unique<TPlayers>(6);
  PlayersArray[6]->CharId = 901;
  // An entry is 1 + 4 + 2 + 4 = 11 bytes; the NPC id is 16 bits here but 32 in message 15/16.
  const auto entry = [](BodyWriter& w, uint8_t slot, uint32_t id, uint16_t npc, int32_t colour) {
    w.u8(slot).u32(id).u16(npc).i32(colour);
  };
  BodyWriter list(23, 116);
  entry(list, 0, kLocal, kDog, 0);                 // skipped: slot 0 of a pet
  entry(list, 4, kOther, kKongming, 321'321'321);  // mounted
  entry(list, 1, 777, kDog, 0);                    // missing: the list ends
  // This player exists and would mount, so its missing figure shows that the list stopped at the
  // entry before.
  entry(list, 1, 901, kDog, 0);
  ASSERT_EQ(list.str().size(), 2u + 4 * 11);
  ASSERT_TRUE(Dispatch(list));
  EXPECT_EQ(w_.Player.RidePetFigure, nullptr);
  ASSERT_NE(Other().RidePetFigure, nullptr);
  EXPECT_EQ(Other().RidePetFigure->CharId, kKongming);
  EXPECT_EQ(Other().RidePetSlot, 4);
  EXPECT_EQ(Other().ShadowOn, 1) << "the list leaves the shadow";
  EXPECT_EQ(world_[kOther], 321'321'321);
  EXPECT_EQ(PlayersArray[6]->RidePetFigure, nullptr);

  // A robot rides in any slot; a cut entry is refused after the whole ones.
  w_.Player.CostumeLooks[12].ItemId = 30500;
  BodyWriter robots(23, 116);
  entry(robots, 0, kLocal, uint16_t(kRideRobotNpc), 0);
  entry(robots, 3, 901, kDog, 0);
  // Five bytes are less than one 11-byte entry. The dispatch fails, yet both riders before them
  // are mounted, so a false result does not mean that nothing changed.
  robots.bytes(std::string(5, '\x02'));
  EXPECT_FALSE(Dispatch(robots));
  ASSERT_NE(w_.Player.RidePetFigure, nullptr);
  EXPECT_EQ(w_.Player.RidePetFigure->RidingPet, 2);
  EXPECT_EQ(w_.Player.RidePetFigure->BodyPicture, 4321);
  EXPECT_EQ(w_.Player.RidePetSlot, 0);
  ASSERT_NE(PlayersArray[6]->RidePetFigure, nullptr);
  EXPECT_EQ(PlayersArray[6]->RidePetSlot, 3);
}

}  // namespace
