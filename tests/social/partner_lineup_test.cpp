// The partner replies of major 19 (current follower, partners out of
// action, battle line-up) and the requests of majors 15 and 19, byte for
// byte through the composer.
#include "actors/pattern.h"
#include "net/connect.h"
#include "tests/social/partner_fixture.h"

namespace {

using namespace socialtest;
using fixtures::BodyWriter;
using nettest::B;

// Feeds server bodies of major 19 to the handlers and compares the player's fields, the sent
// requests and the log with fixed values. The fixture fills slots 1 to 3, so an id in a reply can
// be followed to the slot number it ends up as. The request tests further down do without the
// fixture: they build their own session and player, set the global form fields, send by major and
// minor and compare bytes. Those globals outlive a test, so they are put back by hand.
class PartnerLineup : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    // Each with lives left, so none refuses to act.
    for (const auto& [slot, id] : {std::pair(1, kWolf), std::pair(2, kBear), std::pair(3, kNora)}) {
      EXPECT_TRUE(local_.AddPetToSlot(uint8_t(slot), id));
      Pet(uint8_t(slot)).StoreAttribute(65, 3);
    }
  }
  static std::string IdBody(uint8_t minor, uint32_t id) {
    BodyWriter w(19, minor);
    return w.u32(id).take();
  }
  // 19/8 and 19/10 carry the id in 16 bits, while 19/1, 19/4 and 19/7 carry it in 32, so the two
  // helpers are not interchangeable.
  static std::string ShortIdBody(uint8_t minor, uint16_t id) {
    BodyWriter w(19, minor);
    return w.u16(id).take();
  }
  // Entry 0 stays unused; entries 1 to 4 hold the slot number of the partner standing there, or 0
  // when the position is free.
  std::array<uint8_t, 5> Lineup() const { return local_.BattleParty; }
};

TEST_F(PartnerLineup, ARefusingPartnerIsNotMadeCurrentAndIsWithdrawn) {
  // A partner without lives refuses to act.
  Pet(2).StoreAttribute(65, 0);
  Receive(IdBody(4, kWolf));
  EXPECT_EQ(local_.CurrentPetSlot, 1);
  EXPECT_EQ(Pet(1).Visible, 1);
  EXPECT_TRUE(net_.Sent().empty());

  // The refusal splits the two fields: the current id moves on to Bear while the slot stays at 1,
  // and a 19/2 goes back to the server.
  Receive(IdBody(4, kBear));
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({19, 2})});
  EXPECT_EQ(local_.CurrentPetId, kBear);  // kept, as the server said
  EXPECT_EQ(local_.CurrentPetSlot, 1);
  EXPECT_EQ(Pet(1).Visible, 1);
  EXPECT_EQ(Pet(2).Visible, 0);

  // An id none of the partners has: the id is kept, the slot stays.
  Receive(IdBody(4, 7777));
  EXPECT_EQ(local_.CurrentPetId, 7777u);
  EXPECT_EQ(local_.CurrentPetSlot, 1);
}

TEST_F(PartnerLineup, TheCurrentPartnerShowsEvenInATeam) {
  local_.TeamRole = 2;
  Receive(IdBody(4, kBear));
  EXPECT_EQ(local_.CurrentPetSlot, 2);
  EXPECT_EQ(Pet(2).Visible, 1);
  EXPECT_EQ(Pet(1).Visible, 0);
}

TEST_F(PartnerLineup, ACalledOutCompanionTakesItsColoursAndThePortrait) {
  std::vector<std::string> calls;
  PartnerLinks().ShowStatusBarPet = [&] { calls.push_back("portrait"); };
  PartnerLinks().ClearFollowerChoice = [&] { calls.push_back("choice"); };
  local_.CompanionColours[8] = 135'792'468;
  Receive(IdBody(1, kNora));
  EXPECT_EQ(local_.CurrentPetSlot, 3);
  EXPECT_EQ(local_.CurrentPetId, kNora);
  THuman nora;
  nora.SetupFromNpcRecord(kNora);
  // The expected digits go through this recolouring too, so the test proves that entry 8 supplies
  // Nora's colours, not that the digit arithmetic is right.
  SeparatePetPatt(nora.PattDigits, 135'792'468, 1, 255);
  EXPECT_EQ(Pet(3).PattDigits, nora.PattDigits);
  EXPECT_EQ(calls, (std::vector<std::string>{"portrait", "choice"}));
}

TEST_F(PartnerLineup, TheBattleCommandPassesOnBeforeAFollowerChange) {
  int passed = 0;
  // 19/1 asks the first question and 19/10 the second. The two answers are kept opposite, so a
  // handler asking the wrong one would change the count.
  bool partnerActs = true, playerActs = false;
  PlayerPetLinks().ActingFighterIsPet = [&] { return partnerActs; };
  PartnerLinks().ActingFighterIsPlayer = [&] { return playerActs; };
  PlayerPetLinks().SelectNextOwnFighter = [&] { ++passed; };
  Receive(IdBody(1, kWolf));
  EXPECT_EQ(passed, 0);  // not fighting
  local_.BattleState = 1;
  Receive(IdBody(1, kWolf));
  EXPECT_EQ(passed, 1);
  Receive(ShortIdBody(10, kWolf));  // 19/10 asks about the player's own fighter
  EXPECT_EQ(passed, 1);
  playerActs = true;
  partnerActs = false;
  Receive(ShortIdBody(10, kWolf));
  EXPECT_EQ(passed, 2);
  local_.BattleState = 4;  // a spectator
  Receive(ShortIdBody(10, kWolf));
  EXPECT_EQ(passed, 2);
}

TEST_F(PartnerLineup, DeadFlagsTakeSlotsOneToTenAndOnlyOneMeansSet) {
  // Entry 10 starts set, so the message with flag 2 must clear it, while slots 0 and 11 are
  // accepted and change nothing.
  local_.PetDeadFlags[10] = 1;
  for (const auto& [slot, flag] : {std::pair(0, 1), std::pair(11, 1), std::pair(10, 2)})
    EXPECT_TRUE(Receive(B({19, 6, slot, flag})));
  EXPECT_EQ(local_.PetDeadFlags, (std::array<uint8_t, 11>{}));
  Receive(B({19, 6, 4, 1}));
  EXPECT_EQ(local_.PetDeadFlags[4], 1);
  // Without its flag byte the message is reported as failed.
  EXPECT_FALSE(Receive(B({19, 6, 4})));
}

TEST_F(PartnerLineup, PartnersJoinAndLeaveTheFourBattlePositions) {
  Receive(ShortIdBody(8, kBear));
  Receive(ShortIdBody(8, kBear));  // already in the line-up
  Receive(ShortIdBody(8, 7777));   // no such partner
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 2, 0, 0, 0}));
  // 19/9 keeps what stands and fills the free positions in order.
  Receive(B({19, 9, 3, 0xB9, 0x0B, 0x1C, 0x2F, 0xB9, 0x0B}));  // 3001, 12060, 3001
  // The list is not checked for repeats: 3001 is slot 1 and lands in positions 2 and 3. 12060 is
  // nobody's partner yet, so it uses up no position.
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 2, 1, 1, 0}));
  Receive(ShortIdBody(8, kNora));
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 2, 1, 1, 3}));
  // Once 12060 is a partner, only the full line-up can be the reason for turning it away.
  ASSERT_TRUE(local_.AddPetToSlot(4, kLookNpc));
  Receive(ShortIdBody(8, kLookNpc));  // all four taken
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 2, 1, 1, 3}));
  Receive(ShortIdBody(10, kWolf));
  // One 19/10 removes one entry, the first match. Slot 1 still stands in position 3, which is what
  // the position lookup then finds.
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 2, 0, 1, 3}));
  EXPECT_EQ(local_.BattlePetPosition(1), 3);
  EXPECT_EQ(local_.BattlePetPosition(4), 0);
  // Position 2 is free and holds 0, but a lookup of slot 0 must not report it as a match.
  EXPECT_EQ(local_.BattlePetPosition(0), 0);
}

TEST_F(PartnerLineup, ALineupListCutShortKeepsTheIdsBeforeTheCut) {
  EXPECT_FALSE(Receive(B({19, 9, 3, 0xB9, 0x0B, 0xBA})));  // 3001, then half an id
  // Each id takes its position as soon as it is read, so 3001 stays although the count promised
  // three.
  EXPECT_EQ(Lineup(), (std::array<uint8_t, 5>{0, 1, 0, 0, 0}));
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(PartnerLineup, AnotherPlayersFollowerIsDismissed) {
  TPlayers& other = AddOther();
  ASSERT_TRUE(other.AddPetToSlot(1, kWolf));
  other.SetCurrentPet(kWolf);
  Receive(IdBody(7, kOtherId));
  EXPECT_EQ(other.CurrentPetId, 0u);
  EXPECT_EQ(other.Pets[1]->LookReady, 0);
  Receive(IdBody(7, kLocalId));  // never the local player
  EXPECT_EQ(Pet(1).LookReady, 1);
}

TEST_F(PartnerLineup, AFullLineupIsTold) {
  Receive(B({19, 11}));
  EXPECT_EQ(timed_, std::vector<std::string>{"Attack area is full, unable to add partner/2000"});
}

TEST_F(PartnerLineup, TheCageResultGoesToTheCageWindow) {
  std::string seen;
  PartnerLinks().CageResult = [&](std::string_view payload) { seen = std::string(payload); };
  Receive(B({19, 12, 1, 'a'}));
  // The window gets the body from the minor byte on; only the major is taken off.
  EXPECT_EQ(seen, B({12, 1, 'a'}));
}

// Requests: the fields the windows set, the body that goes out.
TEST(PartnerRequests, BodiesByteForByte) {
  struct Case {
    const char* What;
    uint8_t Major, Minor;
    std::function<void()> Set;
    std::vector<std::string> Sent;
  };
  // Ids go out low byte first: 3002 is 0x0BBA, sent as BA 0B, and 70'000 is 0x11170, sent as 70 11
  // 01 00. The requests with a 16-bit id send nothing for 70'000 rather than a shortened id. The
  // follower order is filled up with zeros to ten bytes, one for each slot. An empty Sent means
  // that no request may leave.
  const Case cases[] = {
      {"dismiss", 15, 2, [] { TeamForm.SelectedSlot = 4; }, {B({15, 2, 4})}},
      {"ride from the menu", 15, 4, [] { RidingMenu.Slot = 2; }, {B({15, 4, 0xBA, 0x0B, 0, 0})}},
      {"ride a slot above 10", 15, 4, [] { RidingMenu.Slot = 11; }, {}},
      {"rename",
       15,
       6,
       [] { TeamForm.SelectedSlot = 3, TeamForm.NameText = "Max"; },
       {B({15, 6, 3, 'M', 'a', 'x'})}},
      {"ride for a slot", 15, 11, [] {}, {B({15, 11, 1, 0xB9, 0x0B, 0, 0})}},
      {"ride for a use", 15, 12, [] {}, {B({15, 12, 1, 0xB9, 0x0B, 0, 0})}},
      {"follower order",
       15,
       20,
       [] { InnOrder.FollowerOrderText = "\x01\x02"; },
       {B({15, 20, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0})}},
      {"follower order unset", 15, 20, [] {}, {}},
      {"no builder for 15/1", 15, 1, [] {}, {}},
      {"call out",
       19,
       1,
       [] { TeamForm.SelectedPartnerId = 70'000; },
       {B({19, 1, 0x70, 0x11, 1, 0})}},
      {"withdraw", 19, 2, [] {}, {B({19, 2})}},
      {"into battle", 19, 4, [] { TeamForm.SelectedPartnerId = 3001; }, {B({19, 4, 0xB9, 0x0B})}},
      {"into battle, id above 16 bits", 19, 4, [] { TeamForm.SelectedPartnerId = 70'000; }, {}},
      {"out of battle", 19, 5, [] { TeamForm.SelectedPartnerId = 3002; }, {B({19, 5, 0xBA, 0x0B})}},
      {"dismiss by id",
       19,
       8,
       [] { TeamForm.SelectedPartnerId = 65'535; },
       {B({19, 8, 0xFF, 0xFF})}},
      {"cage without a cage window", 19, 7, [] {}, {}},
      {"no builder for 19/3", 19, 3, [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new session for each case keeps the requests of earlier cases out of Sent.
    nettest::NetSession net{RegisterPartnerMessages};
    TPlayer local(0);
    LocalPlayer = &local;
    local.Pets[1]->CharId = kWolf;
    local.Pets[1]->LookReady = 1;
    local.Pets[2]->CharId = kBear;
    local.Pets[2]->LookReady = 1;
    // The two ride requests without a menu slot take their partner from here: slot 1, hence id
    // 3001.
    local.RidePetSlot = 1;
    c.Set();
    net.Connect.Send(c.Major, c.Minor, 0);
    EXPECT_EQ(net.Sent(), c.Sent);
    // The form fields are global; a slot or name left over would leak into the next case.
    ResetTeamFormFields();
    // The player lives on this iteration's stack, so the pointer must not outlast it.
    LocalPlayer = nullptr;
  }
}

TEST(PartnerRequests, TheCageRequestCarriesTheCageWindowsTwoBytes) {
  nettest::NetSession net{RegisterPartnerMessages};
  PartnerLinks().CageRequestText = [] { return std::string("\x05\x01"); };
  net.Connect.Send(19, 7, 0);
  // Putting back empty links removes the callback, which other tests would otherwise find still
  // set.
  PartnerLinks() = TPartnerLinks{};
  EXPECT_EQ(net.Sent(), std::vector<std::string>{B({19, 7, 5, 1})});
}

}  // namespace

namespace {

// 31/12: the inn's lists changed; the follower order goes out at once, and
// the request field is empty again afterwards.
TEST(PartnerRequests, InnListsChangedSendsTheFollowerOrder) {
  nettest::NetSession net{RegisterPartnerMessages};
  TPlayer local(0);
  LocalPlayer = &local;
  // Byte n of the order is the ListOrder of slot n, so slots 1, 2 and 10 give 2, 1, seven zeros
  // and 3.
  local.Pets[1]->ListOrder = 2;
  local.Pets[2]->ListOrder = 1;
  local.Pets[10]->ListOrder = 3;
  EXPECT_TRUE(net.Connect.DispatchBody(B({31, 12})));
  EXPECT_EQ(net.Sent(), std::vector<std::string>{B({15, 20, 2, 1, 0, 0, 0, 0, 0, 0, 0, 3})});
  EXPECT_TRUE(InnOrder.FollowerOrderText.empty());
  LocalPlayer = nullptr;
}

}  // namespace
