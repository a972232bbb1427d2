// The partner replies of major 15 besides the records: partners leaving,
// other players' followers and partners, riding, names and notices.
#include "actors/horse.h"
#include "actors/pattern.h"
#include "battle/ui/auto_battle_settings_form.h"
#include "tests/social/partner_fixture.h"

namespace {

using namespace socialtest;
using fixtures::BodyWriter;
using fixtures::FollowerRecord;
using fixtures::PlayerPartnerEntry;

// Each test gives partners to the local player or to another player, hands a message body to
// Receive, and then reads the partner slots, the world list, the chat or the timed notices for its
// effect. A false result from Receive means that the body was refused, yet entries read before the
// bad one stay applied. Follower replies and the leaving of another player's follower work on slot
// 1, while the other replies here find the partner by its slot or its NPC id.
class PartnerReplies : public PartnerTest {
 protected:
  // The local player's partner in a slot, named.
  void GivePartner(uint8_t slot, uint16_t npcId, const std::string& name) {
    ASSERT_TRUE(local_.AddPetToSlot(slot, npcId));
    Pet(slot).Name = name;
  }
  static std::string Body(uint8_t minor, uint32_t id, uint8_t slot) {
    BodyWriter w(15, minor);
    return w.u32(id).u8(slot).take();
  }
};

TEST_F(PartnerReplies, ALeavingPartnerIsNamedInTheChatOnlyInBattle) {
  TAutoSlgPlayForm settings;
  AutoBattleSettingsForm = &settings;
  int innRefreshes = 0;
  PartnerLinks().RefreshInnLists = [&] { ++innRefreshes; };
  for (const uint8_t battle : {1, 0}) {
    SCOPED_TRACE(int(battle));
    ClearPartners();
    chat_.clear();
    GivePartner(3, kWolf, "Rex");
    // A partner id and one option make the record differ from a default TAutoBattleRecord, so the
    // comparison after the reply fails unless the record was reset.
    local_.AutoBattleRecords[3].PartnerId = kWolf;
    local_.AutoBattleRecords[3].Options[0] = 1;
    local_.BattleState = battle;
    EXPECT_TRUE(Receive(Body(2, kLocalId, 3)));
    EXPECT_EQ(local_.AutoBattleRecords[3], TAutoBattleRecord{}) << "its auto-battle record goes";
    EXPECT_EQ(Pet(3).LookReady, 0);
    EXPECT_EQ(local_.PetCount, 0);
    EXPECT_EQ(chat_, battle ? std::vector<std::string>{"1000:Rex has left:0/255/0"}
                            : std::vector<std::string>{});
  }
  EXPECT_EQ(innRefreshes, 2);
}

TEST_F(PartnerReplies, AnEmptySlotLosesNobody) {
  GivePartner(1, kWolf, "Rex");
  timed_.clear();
  // Slot 4 holds nobody: the reply counts as handled, but neither the count nor the notices
  // change. Slot 11 is out of range and returns false.
  EXPECT_TRUE(Receive(Body(2, kLocalId, 4)));
  EXPECT_EQ(local_.PetCount, 1);
  EXPECT_TRUE(timed_.empty());
  EXPECT_FALSE(Receive(Body(2, kLocalId, 11)));
  EXPECT_EQ(local_.PetCount, 1);
}

TEST_F(PartnerReplies, AnotherPlayerLosesOnlyItsFollowerInSlotOne) {
  TPlayers& other = AddOther();
  ASSERT_TRUE(other.AddPetToSlot(1, kWolf));
  Receive(Body(2, kOtherId, 1));
  EXPECT_EQ(other.Pets[1]->LookReady, 0);
}

TEST_F(PartnerReplies, FollowersOfPlayersNotInViewAreSkippedWhole) {
  TPlayers& other = AddOther();
  ASSERT_TRUE(other.AddPetToSlot(1, kWolf));
  // Because the unknown player's record comes first, the bear is read correctly only if the reader
  // steps over the whole of it, the variable-length name included.
  FollowerRecord away{.PlayerId = 9999, .NpcId = kWolf, .Name = "Far"};
  FollowerRecord bear{.PlayerId = kOtherId,
                      .NpcId = kBear,
                      .Ride = 1,
                      .State = 2,
                      .Name = "Teddy",
                      .CompanionLook = 987'654'321,
                      .LookNpcId = kLookNpc};
  ASSERT_EQ(fixtures::FollowerRecordBytes(bear).size(), 17u + 5);
  EXPECT_TRUE(Receive(fixtures::FollowersBody({away, bear})));

  const TFollowNpc& pet = *other.Pets[1];
  EXPECT_EQ(pet.CharId, kBear);
  EXPECT_EQ(other.PetSlotById(kWolf), 0);
  EXPECT_EQ(pet.Name, "Teddy");
  EXPECT_EQ(pet.PartnerState, 2);
  EXPECT_EQ(pet.Carried, 1);
  EXPECT_EQ(other.OnHorse, 1);
  EXPECT_EQ(other.CurrentPetId, kBear);
  EXPECT_EQ(pet.TargetId, 7 + 3459);
  EXPECT_EQ(pet.LookNpcId, kLookNpc);
  // LookNpcId decides the looks here: the digits equal those of a plain THuman set up from
  // kLookNpc, while CompanionLook lands in the world list as PetColour.
  THuman looks;
  looks.SetupFromNpcRecord(kLookNpc);
  EXPECT_EQ(pet.PattDigits, looks.PattDigits);
  EXPECT_EQ(WHumManage->WorldPlayerById(kOtherId)->PetColour, 987'654'321);
}

TEST_F(PartnerReplies, ACompanionFollowerTakesTheColoursOfItsLookNumber) {
  TPlayers& other = AddOther();
  Receive(fixtures::FollowersBody(
      {{.PlayerId = kOtherId, .NpcId = kNora, .CompanionLook = 123'456'789}}));
  THuman nora;
  nora.SetupFromNpcRecord(kNora);
  // SeparatePetPatt reworks the digits that SetupFromNpcRecord filled, so it has to come second.
  // With no LookNpcId given, the follower's looks come from its own NpcId.
  SeparatePetPatt(nora.PattDigits, 123'456'789, 1, 255);
  EXPECT_EQ(other.Pets[1]->PattDigits, nora.PattDigits);
}

TEST_F(PartnerReplies, AFollowerRecordCutShortIsARangeErrorAfterTheWholeOnes) {
  TPlayers& other = AddOther();
  TPlayers& third = AddOther(3000, 8);
  const std::string whole =
      fixtures::FollowerRecordBytes({.PlayerId = kOtherId, .NpcId = kBear, .Name = "Teddy"});
  const std::string cut =
      fixtures::FollowerRecordBytes({.PlayerId = 3000, .NpcId = kWolf, .Name = "Rex"});
  // "Rex" makes a record of 17 + 3 = 20 bytes. Keeping 6 ends it inside the fixed part, and
  // keeping 19 drops just the last byte.
  for (const size_t keep : {size_t(6), cut.size() - 1}) {
    SCOPED_TRACE(keep);
    net_.Log.Clear();
    EXPECT_FALSE(Receive(nettest::B({15, 4}) + whole + cut.substr(0, keep)));
    // What was read before the cut stays applied: the bear stands with its owner, the wolf does
    // not appear, and the failure leaves one log entry.
    EXPECT_EQ(other.Pets[1]->CharId, kBear);
    EXPECT_EQ(third.Pets[1]->LookReady, 0);
    EXPECT_EQ(Log().size(), 1u);
  }
}

TEST_F(PartnerReplies, APlayersPartnersTakeTheirSlotsUntilASlotAboveTen) {
  TPlayers& other = AddOther();
  const PlayerPartnerEntry grr{.Slot = 3, .NpcId = kWolf, .State = 1, .Name = "Grr"};
  const PlayerPartnerEntry ride{.Slot = 4, .NpcId = kBear, .Ride = 1};
  const PlayerPartnerEntry eleven{.Slot = 11, .NpcId = kNora};
  ASSERT_EQ(fixtures::PlayerPartnerEntryBytes(grr).size(), 8u + 3);
  // Entries are applied as they are read, so slots 3 and 4 are filled before slot 11 ends the
  // message with false.
  EXPECT_FALSE(Receive(fixtures::PlayerPartnersBody(kOtherId, {grr, ride, eleven, grr})));
  EXPECT_EQ(other.Pets[3]->CharId, kWolf);
  EXPECT_EQ(other.Pets[3]->Name, "Grr");
  EXPECT_EQ(other.Pets[3]->PartnerState, 1);
  EXPECT_EQ(other.Pets[4]->CharId, kBear);
  EXPECT_EQ(other.Pets[4]->Carried, 1);
  EXPECT_EQ(other.PetSlotById(kNora), 0);

  // The local player and players not in view are not taken.
  const PlayerPartnerEntry nora{.Slot = 5, .NpcId = kNora};
  EXPECT_TRUE(Receive(fixtures::PlayerPartnersBody(kLocalId, {nora})));
  EXPECT_TRUE(Receive(fixtures::PlayerPartnersBody(9999, {nora})));
  EXPECT_EQ(local_.PetSlotById(kNora), 0);
  // An entry cut short after a whole one.
  EXPECT_FALSE(Receive(fixtures::PlayerPartnersBody(kOtherId, {nora}) +
                       fixtures::PlayerPartnerEntryBytes(grr).substr(0, 9)));
  // The cut entry has 9 of its 11 bytes. The message fails, but the partner read before it keeps
  // slot 5.
  EXPECT_EQ(other.Pets[5]->CharId, kNora);
}

TEST_F(PartnerReplies, ThePlayerMountsItsPartnerAndGetsOff) {
  GivePartner(2, kWolf, "Rex");
  BodyWriter mount(15, 5);
  // The reply names the partner by NPC id; its slot is looked up among the player's partners,
  // which is how Horse->PetSlot becomes 2.
  Receive(mount.u32(kLocalId).u32(kWolf).take());
  EXPECT_EQ(local_.OnHorse, 1);
  EXPECT_EQ(Pet(2).Carried, 1);
  EXPECT_EQ(Pet(2).RiderId, kLocalId);
  ASSERT_NE(local_.Horse, nullptr);
  EXPECT_EQ(local_.Horse->PetSlot, 2);
  EXPECT_EQ(local_.Horse->NpcId, kWolf);

  BodyWriter off(15, 6);
  Receive(off.u32(kLocalId).take());
  EXPECT_EQ(local_.OnHorse, 0);
  EXPECT_EQ(Pet(2).Carried, 0);
  EXPECT_EQ(local_.Horse, nullptr);

  // A partner the player does not have is not mounted.
  BodyWriter stranger(15, 5);
  Receive(stranger.u32(kLocalId).u32(kBear).take());
  EXPECT_EQ(local_.OnHorse, 0);
}

TEST_F(PartnerReplies, ARenamedPartnerAndItsFighterTakeTheName) {
  GivePartner(2, kWolf, "Rex");
  THuman fighter;
  // The hook answers only for the local player's wolf, so a lookup with other ids would leave the
  // fighter's name as it was.
  EquipLookLinks().PetFighter = [&](uint32_t npcId, uint32_t ownerId) -> THuman* {
    return npcId == kWolf && ownerId == kLocalId ? &fighter : nullptr;
  };
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  const auto rename = [](uint32_t owner, uint8_t slot, uint32_t npc, const std::string& name) {
    BodyWriter w(15, 9);
    return w.u32(owner).u8(slot).u32(npc).bytes(name).take();
  };
  Receive(rename(kLocalId, 2, kWolf, "Wolfie"));
  EXPECT_EQ(Pet(2).Name, "Wolfie");
  EXPECT_EQ(fighter.Name, "");
  local_.BattleState = 1;
  Receive(rename(kLocalId, 2, kWolf, twenty));
  // The two copies are cut differently: of 20 letters the partner keeps 16 and the fighter 17.
  EXPECT_EQ(Pet(2).Name, twenty.substr(0, 16));
  EXPECT_EQ(fighter.Name, twenty.substr(0, 17));

  TPlayers& other = AddOther();
  ASSERT_TRUE(other.AddPetToSlot(1, kBear));
  // The NPC id must match the partner in the slot: slot 1 holds the bear, so a rename for the wolf
  // changes nothing.
  Receive(rename(kOtherId, 1, kWolf, "Wrong"));
  EXPECT_NE(other.Pets[1]->Name, "Wrong");
  Receive(rename(kOtherId, 1, kBear, "Teddy"));
  EXPECT_EQ(other.Pets[1]->Name, "Teddy");
}

TEST_F(PartnerReplies, AnItemMovedToStorageNamesTheFirstPartnerOfThatId) {
  GivePartner(3, kWolf, "Rex");
  Pet(7).CharId = kWolf;  // a second object with the id
  Pet(7).Name = "Other";
  BodyWriter w(15, 21);
  Receive(w.u16(kWolf).take());
  // Slots 3 and 7 both carry the wolf's id; the lower slot wins, so Rex is named.
  EXPECT_EQ(chat_, std::vector<std::string>{"0:Rex: item moved to House storage:0/255/0"});
  chat_.clear();
  BodyWriter none(15, 21);
  Receive(none.u16(0).take());
  EXPECT_TRUE(chat_.empty());
}

TEST_F(PartnerReplies, TheEffectiveTimeIsToldInDaysHoursAndMinutes) {
  struct Case {
    uint16_t Minutes;
    const char* Shown;  // nullptr: nothing
  };
  // Parts that are zero are left out: 1500 is 1440 + 60 + 0, a day and an hour with no minutes
  // shown.
  const Case cases[] = {{1500, "Effective time: 1Day 1hr/2000"},
                        {90, "Effective time: 1hr 30min/2000"},
                        {45, "Effective time: 45min/2000"},
                        {1440, "Effective time: 1Day/2000"},
                        {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Minutes);
    timed_.clear();
    // 7 is neither outcome, so both the 1 after a notice and the 0 after zero minutes are seen to
    // be written.
    local_.EffectiveTimeFlag = 7;
    BodyWriter w(15, 24);
    Receive(w.u16(c.Minutes).take());
    EXPECT_EQ(timed_, c.Shown ? std::vector<std::string>{c.Shown} : std::vector<std::string>{});
    EXPECT_EQ(local_.EffectiveTimeFlag, c.Shown ? 1 : 0);
  }
}

TEST_F(PartnerReplies, TheWorldListTakesBothCompanionLookNumbers) {
  AddOther();
  BodyWriter first(15, 32);
  // Minor 32 fills PetColour and minor 33 CompanionColour; the different numbers would show the
  // two fields swapped.
  Receive(first.u32(kOtherId).u32(111).take());
  BodyWriter second(15, 33);
  Receive(second.u32(kOtherId).u32(222).take());
  const TWorldPlayer& entry = *WHumManage->WorldPlayerById(kOtherId);
  EXPECT_EQ(entry.PetColour, 111);
  EXPECT_EQ(entry.CompanionColour, 222);
}

}  // namespace
