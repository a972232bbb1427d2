// The local player's partner records: the login list 15/8, a partner joining
// by 15/1, the stats every writer recomputes and the looks a partner wears.
#include <cstring>

#include "actors/pattern.h"
#include "battle/ui/auto_play_form.h"
#include "features/social/inn_manage.h"
#include "tests/social/partner_fixture.h"

namespace {

using namespace socialtest;
using fixtures::PartnerRecord;

// Checks how partner records from the server become the local player's partners, through the login
// list 15/8 and the single join 15/1. Rex and Bart describe two records, the fixture helpers turn
// them into bytes, and the tests compare the resulting slots, the log and the derived stats. This
// constant is the tail of the logged line when reading the list fails; the error text stands
// directly before it, without a space.
constexpr const char* kInitProc = "In <procedure TFNpcManage.RevInitFNpc>";

// Nearly every field has a value of its own, so two fields read in the wrong order show up as a
// mismatch.
PartnerRecord Rex() {
  PartnerRecord r;
  r.Slot = 2;
  r.NpcId = kWolf;
  r.Exp = 70'000;
  r.Level = 12;
  r.Hp = 310, r.Sp = 120, r.Int = 21, r.Str = 22, r.Con = 23, r.Agi = 24, r.Wis = 25;
  r.SetupByte = 4, r.Attr64 = 61, r.State = 1, r.Attr37 = 600, r.Attr67 = 7, r.Attr66 = 150;
  r.Loyalty = 3, r.Attr69 = 90'000;
  r.Name = "Rex";
  // Six pairs of level and points. Pair i is stored at index i + 1, as index 0 of the partner's
  // arrays stays unused.
  r.Skills = {{{2, 300}, {0, 0}, {5, 41}, {0, 0}, {0, 0}, {1, 9}}};
  r.Equipment[0] = {.ItemId = kSword, .A = 1, .B = 2, .C = 3, .D = 400, .E = 1.5, .F = 6, .H = 0};
  r.StallByte = 8, r.TrainingValue = 99;
  r.Costumes[0] = {.ItemId = kHat};
  r.Costumes[7] = {.ItemId = kCape, .I = 5, .J = 6};
  r.Potential = 3, r.Caged = 1, r.TrainingStage = 6, r.FlagByte = 2;
  r.Extra = {1, 2, 3, 4, 5};
  return r;
}

// The twelve-byte name gives this record another length than Rex's, and the look id differs from
// the partner's own id.
PartnerRecord Bart() {
  PartnerRecord r;
  r.Slot = 5;
  r.NpcId = kBear;
  r.Name = "Bartholomew!";
  r.Loyalty = 1;
  r.LookNpcId = kLookNpc;
  return r;
}

// Drop must not exceed the length of the text: the subtraction is unsigned and would wrap to a
// huge size.
std::string Cut(std::string text, size_t drop) {
  text.resize(text.size() - drop);
  return text;
}

class PartnerRecords : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    AutoPlayForm = &autoPlay_;
    // Set again before each test, so that a profile read can be told from none at all.
    MarkProfileUnread();
  }
  void TearDown() override {
    AutoPlayForm = nullptr;
    PartnerTest::TearDown();
  }
  // Reading the adv profile starts from reset records; the mark shows
  // whether it ran.
  void MarkProfileUnread() { local_.AutoBattleRecords[0].TargetMode = 9; }
  bool ProfileRead() const { return local_.AutoBattleRecords[0].TargetMode != 9; }
  TZi_AutoPlayForm autoPlay_;
};

TEST_F(PartnerRecords, TwoRecordsFillTheirSlotsOneAfterTheOther) {
  // A record is 481 bytes plus its name, so in the list Bart starts 484 bytes after Rex. A wrong
  // length for the first record would garble the second.
  ASSERT_EQ(fixtures::PartnerRecordBytes(Rex()).size(), 481u + 3);
  ASSERT_EQ(fixtures::PartnerRecordBytes(Bart()).size(), 481u + 12);
  EXPECT_TRUE(Receive(fixtures::PartnerListBody({Rex(), Bart()})));
  EXPECT_TRUE(Log().empty());

  const TFollowNpc& rex = Pet(2);
  EXPECT_EQ(rex.CharId, kWolf);
  EXPECT_EQ(rex.Name, "Rex");
  EXPECT_EQ(rex.GetUnsignedAttribute(36), 70'000u);
  // Pairs of attribute number and expected value. The last three, 38, 62 and 63, must be 0.
  const std::vector<std::pair<int32_t, int32_t>> stored = {
      {35, 12}, {25, 310},    {26, 120}, {27, 21},  {28, 22}, {29, 23},
      {30, 24}, {33, 25},     {64, 61},  {37, 600}, {67, 7},  {66, 150},
      {65, 3},  {69, 90'000}, {24, 3},   {38, 0},   {62, 0},  {63, 0}};
  for (const auto& [attribute, value] : stored)
    EXPECT_EQ(rex.StoredAttribute(attribute), value) << "attribute " << attribute;
  EXPECT_EQ(rex.PartnerState, 1);
  EXPECT_EQ(rex.SetupByte, 4);
  EXPECT_EQ(rex.StallByte, 8);
  EXPECT_EQ(rex.TrainingValue, 99);
  EXPECT_EQ(rex.Potential, 3);
  EXPECT_EQ(rex.Caged, 1);
  EXPECT_EQ(rex.ExtraTraining, 6);
  EXPECT_EQ(rex.FlagByte, 2);
  EXPECT_EQ(rex.ExtraBytes, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  // The pairs {2, 300}, {5, 41} and {1, 9} at 0, 2 and 5 arrive at 1, 3 and 6.
  EXPECT_EQ(rex.InnateSkillLevels, (std::array<uint8_t, 7>{0, 2, 0, 5, 0, 0, 1}));
  EXPECT_EQ(rex.InnateSkillPoints, (std::array<int32_t, 7>{0, 300, 0, 41, 0, 0, 9}));

  // The equipment record's look fields reach the slot; its 8-byte field is
  // the slot's date-time.
  const TEquip& sword = rex.EquipLooks[1];
  EXPECT_EQ(sword.ItemId, kSword);
  EXPECT_EQ(sword.Wear, 1);
  EXPECT_EQ(sword.Attribute1, 2);
  EXPECT_EQ(sword.ForgeLevel, 3);
  EXPECT_EQ(sword.InsertedItemId, 400);
  EXPECT_EQ(sword.PlusLevel, 6);
  EXPECT_EQ(sword.TimeValue, 1.5);
  // Costume record 1 goes by its item's position, 8 into costume slot 8.
  EXPECT_EQ(rex.CostumeLooks[1].ItemId, kHat);
  EXPECT_EQ(rex.CostumeLooks[8].ItemId, kCape);
  EXPECT_EQ(rex.CostumeLooks[8].Attribute5, 5);
  EXPECT_EQ(rex.CostumeLooks[8].BagNumber, 6);

  const TFollowNpc& bart = Pet(5);
  EXPECT_EQ(bart.CharId, kBear);
  EXPECT_EQ(bart.Name, "Bartholomew!");
  EXPECT_EQ(bart.LookNpcId, kLookNpc);
  THuman looks;
  looks.SetupFromNpcRecord(kLookNpc);
  // The look comes from the NPC named by LookNpcId, not from Bear's own record.
  EXPECT_EQ(bart.PattDigits, looks.PattDigits);

  EXPECT_EQ(local_.PetCount, 2);
  // The profile is read once the whole list has gone through; a bad record prevents it, as the
  // next test shows.
  EXPECT_TRUE(ProfileRead());
}

TEST_F(PartnerRecords, ABadRecordIsLoggedAndTheRecordsBeforeItStay) {
  PartnerRecord eleven = Bart();
  eleven.Slot = 11;
  const std::string rex = fixtures::PartnerRecordBytes(Rex());
  struct Case {
    const char* What;
    std::string Records;
    std::string Error;
  };
  // Rex comes first in each case and must survive. The second record fails by its slot, by its
  // last byte or well before its end.
  const Case cases[] = {
      {"slot 11", rex + fixtures::PartnerRecordBytes(eleven), "Range check error"},
      {"a record one byte short", rex + Cut(fixtures::PartnerRecordBytes(Bart()), 1),
       "record cut short"},
      {"a record cut before its name", rex + fixtures::PartnerRecordBytes(Bart()).substr(0, 20),
       "record cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Rex from the case before would otherwise satisfy the checks even if nothing was read.
    ClearPartners();
    MarkProfileUnread();
    net_.Log.Clear();
    // The body still counts as handled; the failure shows only in the log.
    EXPECT_TRUE(Receive(nettest::B({15, 8}) + c.Records));
    EXPECT_EQ(Log(), std::vector<std::string>{c.Error + kInitProc});
    EXPECT_EQ(Pet(2).CharId, kWolf);
    EXPECT_EQ(Pet(2).Name, "Rex");
    EXPECT_EQ(Pet(5).LookReady, 0);
    EXPECT_EQ(local_.PetCount, 1);
    // The bad record ends the reading of the list, so the step after it is skipped too.
    EXPECT_FALSE(ProfileRead());
  }
}

TEST_F(PartnerRecords, AMaximumSpAbove65535IsNotStored) {
  LoadFormula();
  struct Case {
    uint16_t Wis;
    int32_t MaxSp;
    size_t LogLines;
  };
  // With the loaded formula maximum SP is Wis + 1. 65'534 gives 65'535, which still fits 16 bits;
  // 65'535 gives 65'536, which is logged and leaves attribute 206 at 0.
  for (const Case& c : {Case{65'534, 65'535, 0}, Case{65'535, 0, 1}}) {
    SCOPED_TRACE(c.Wis);
    ClearPartners();
    net_.Log.Clear();
    PartnerRecord r = Rex();
    r.Wis = c.Wis;
    Receive(fixtures::PartnerListBody({r}));
    EXPECT_EQ(Pet(2).StoredAttribute(206), c.MaxSp);
    // Maximum HP, computed before, stays.
    EXPECT_EQ(Pet(2).StoredAttribute(205), 2 * 23 + 100);
    EXPECT_EQ(Log().size(), c.LogLines);
  }
}

TEST_F(PartnerRecords, NamesKeepSeventeenBytesAndNoHalfCharacter) {
  const std::string big5 = "\xA4\x40";  // one double-byte character
  std::string ten, oddTen = "a";
  for (int i = 0; i < 10; ++i) {
    ten += big5;
    oddTen += big5;
  }
  struct Case {
    std::string Name;
    std::string Kept;
  };
  // Ten double-byte characters are 20 bytes, and byte 17 would be the first half of the ninth, so
  // 16 stay. With the leading "a", eight characters end exactly at byte 17. Plain ASCII is simply
  // cut at 17.
  const Case cases[] = {{ten, ten.substr(0, 16)},
                        {oddTen, oddTen.substr(0, 17)},
                        {"abcdefghijklmnopqrst", "abcdefghijklmnopq"}};
  for (const Case& c : cases) {
    PartnerRecord r = Rex();
    r.Name = c.Name;
    Receive(fixtures::PartnerListBody({r}));
    EXPECT_EQ(Pet(2).Name, c.Kept);
  }
}

TEST_F(PartnerRecords, AJoiningPartnerStartsFromItsNpcRecord) {
  LoadFormula();
  // The result is the slot taken, 1 being the first free one.
  ASSERT_EQ(local_.AddPet(kWolf), 1);
  const TFollowNpc& wolf = Pet(1);
  EXPECT_EQ(wolf.StoredAttribute(35), 1);
  EXPECT_EQ(wolf.StoredAttribute(28), 11);
  EXPECT_EQ(wolf.StoredAttribute(29), 12);
  EXPECT_EQ(wolf.StoredAttribute(27), 13);
  EXPECT_EQ(wolf.StoredAttribute(33), 14);
  EXPECT_EQ(wolf.StoredAttribute(30), 15);
  EXPECT_EQ(wolf.StoredAttribute(64), 60);
  EXPECT_EQ(wolf.StoredAttribute(24), 3);
  EXPECT_EQ(wolf.InnateSkillLevels, (std::array<uint8_t, 7>{0, 1, 0, 1, 0, 0, 0}));
  // The formula gives maximum HP as 2 * Con + 100, here 124, and maximum SP as Wis + 1, here 15.
  // Attributes 25 and 26, the current values, start full.
  EXPECT_EQ(wolf.StoredAttribute(205), 2 * 12 + 100);
  EXPECT_EQ(wolf.StoredAttribute(206), 14 + 1);
  EXPECT_EQ(wolf.StoredAttribute(25), 2 * 12 + 100);
  EXPECT_EQ(wolf.StoredAttribute(26), 14 + 1);
}

TEST_F(PartnerRecords, APartnerAddedToTheLocalPlayerTakesTheBodyAndItsGear) {
  LoadFormula();
  std::vector<std::string> calls;
  TINNManage inn;
  INNManage = &inn;
  PartnerLinks().RefreshInnLists = [&] { calls.push_back("inn lists"); };
  fixtures::AddedPartner p;
  p.OwnerId = kLocalId;
  p.NpcId = kGeared;
  p.State = 1;
  p.Str = 31, p.Con = 32, p.Int = 33, p.Wis = 34, p.Agi = 35;
  p.Level = 9;
  p.Exp = 4'000;
  // The second pair, so it belongs at index 2 of the partner's arrays.
  p.Skills[1] = {4, 77};
  p.Attr64 = 62, p.Loyalty = 2, p.Attr67 = 5, p.Attr69 = 11;
  p.TrainingValue = 40, p.Potential = 2, p.TrainingStage = 3, p.FlagByte = 1;
  p.LookNpcId = kLookNpc;
  const std::string body = fixtures::AddedPartnerBody(p);
  ASSERT_EQ(body.size(), 71u);
  EXPECT_TRUE(Receive(body));

  const TFollowNpc& pet = Pet(1);
  EXPECT_EQ(pet.CharId, kGeared);
  EXPECT_EQ(pet.PartnerState, 1);
  // The stats of the body win over those of the NPC record, and level 9 over the level 1 a plain
  // join starts with.
  for (const auto& [attribute, value] : std::vector<std::pair<int32_t, int32_t>>{
           {28, 31}, {29, 32}, {27, 33}, {33, 34}, {30, 35}, {35, 9}, {64, 62}, {65, 2}})
    EXPECT_EQ(pet.StoredAttribute(attribute), value) << "attribute " << attribute;
  EXPECT_EQ(pet.InnateSkillLevels[2], 4);
  EXPECT_EQ(pet.InnateSkillPoints[2], 77);
  EXPECT_EQ(pet.ExtraTraining, 3);
  // Full HP and SP from the stats of the body.
  EXPECT_EQ(pet.StoredAttribute(25), 2 * 32 + 100);
  EXPECT_EQ(pet.StoredAttribute(26), 34 + 1);
  // Companion gear row 1 and the plain costume of gear wearers.
  EXPECT_EQ(pet.EquipLooks[1].ItemId, 21000);
  EXPECT_EQ(pet.EquipLooks[2].ItemId, 24000);
  EXPECT_EQ(pet.EquipLooks[3].ItemId, 23003);
  EXPECT_EQ(pet.CostumeLooks[12].ItemId, 19014);
  THuman looks;
  looks.SetupFromNpcRecord(kLookNpc);
  EXPECT_EQ(pet.PattDigits, looks.PattDigits);
  EXPECT_EQ(inn.SlotByte, 1) << "the inn manager keeps the slot the partner took";
  EXPECT_EQ(calls, (std::vector<std::string>{"inn lists"}));
  // The manager is a local of this test, so the global pointer has to be cleared before it goes.
  INNManage = nullptr;
}

TEST_F(PartnerRecords, TheLookItemOfAnAddedPartnerIsWorn) {
  fixtures::AddedPartner p;
  p.OwnerId = kLocalId;
  p.NpcId = kWolf;
  p.LookItemId = kSword;
  Receive(fixtures::AddedPartnerBody(p));
  EXPECT_EQ(Pet(1).EquipLooks[1].ItemId, kSword);
  // The body names only the item; Attribute4 is set to 1 along with it.
  EXPECT_EQ(Pet(1).EquipLooks[1].Attribute4, 1);
}

TEST_F(PartnerRecords, AnotherPlayerTakesAnAddedPartnerOnlyIntoAFreeSlotOne) {
  TPlayers& other = AddOther();
  fixtures::AddedPartner p;
  p.OwnerId = kOtherId;
  p.NpcId = kWolf;
  p.State = 2;
  Receive(fixtures::AddedPartnerBody(p));
  EXPECT_EQ(other.Pets[1]->CharId, kWolf);
  EXPECT_EQ(other.Pets[1]->PartnerState, 2);

  // Slot 1 is taken now, so Bear is dropped and Wolf keeps both id and state. Slot 0 from the
  // lookup means not found.
  p.NpcId = kBear;
  p.State = 1;
  Receive(fixtures::AddedPartnerBody(p));
  EXPECT_EQ(other.Pets[1]->CharId, kWolf);
  EXPECT_EQ(other.Pets[1]->PartnerState, 2);
  EXPECT_EQ(other.PetSlotById(kBear), 0);

  p.OwnerId = 9999;  // not in view
  // An owner who cannot be found is no error: the body counts as handled.
  EXPECT_TRUE(Receive(fixtures::AddedPartnerBody(p)));
}

TEST_F(PartnerRecords, Companion12052WearsItsMarkedCostumeOnlyWithTheMarksFlag) {
  for (const bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    ClearPartners();
    // Flags are numbered from 1, so the number is lowered by one before it is split into byte and
    // bit: flag 9 would be bit 0 of byte 1.
    if (flag) local_.FlagSet[(kMarkedBit - 1) / 8] |= uint8_t(1 << ((kMarkedBit - 1) % 8));
    fixtures::AddedPartner p;
    p.OwnerId = kLocalId;
    p.NpcId = kNora;
    Receive(fixtures::AddedPartnerBody(p));
    ASSERT_EQ(Pet(1).CharId, kNora);
    // Costume slot 12 stays empty without the flag; the partner itself joins either way.
    EXPECT_EQ(Pet(1).CostumeLooks[12].ItemId, flag ? 19071 : 0);
  }
}

}  // namespace
