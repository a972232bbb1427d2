// The inn replies of major 31: the inn's partner list, partners stored,
// taken back, restored and swapped, and the follower order after 31/12.
#include "features/social/inn_manage.h"
#include "actors/pattern.h"
#include "fixtures/inn_writers.h"
#include "player/player_partners.h"
#include "tests/social/partner_fixture.h"

namespace {

using namespace socialtest;
using fixtures::InnRecord;
using nettest::B;

// Text that the log line of a failed list must contain. The test only searches for it, so the rest
// of the line may vary.
constexpr const char* kInitProc = "In <procedure TINNManage.RevInitINNFNpc>";

// A record with neighbouring stats that differ (21 to 25), so two fields read in the wrong order
// show up. The record's arrays count from 0 while the entry's count from 1: EquipIds[0] here
// arrives as EquipIds[1], and CostumeIds[11] as CostumeIds[12].
InnRecord Rex() {
  InnRecord r;
  r.Entry = 3;
  r.NpcId = kWolf;
  r.Exp = 70'000;
  r.Level = 12;
  r.Hp = 310, r.Sp = 120, r.Int = 21, r.Str = 22, r.Con = 23, r.Agi = 24, r.Wis = 25;
  r.SetupByte = 4, r.Attr64 = 61, r.State = 1, r.Attr37 = 600;
  r.Loyalty = 3, r.Attr67 = 7, r.Attr66 = 150, r.Attr69 = 90'000;
  r.Name = "Rex";
  r.Skills = {{{2, 300}, {0, 0}, {5, 41}, {0, 0}, {0, 0}, {1, 9}}};
  r.EquipIds[0] = kSword;
  r.CostumeIds[11] = kHat;
  r.Potential = 3, r.Caged = 1;
  r.LookNpcId = kLookNpc;
  r.Extra = {1, 2, 3, 4, 5};
  return r;
}

// Joins the inn's reply handlers to the partner fixture, with this fixture's inn_ as the global
// manager. The base SetUp runs first and the base TearDown last, so the inn parts are added to a
// ready session and removed before it goes.
class InnManage : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    RegisterInnMessages(net_.Connect.Handlers, net_.Connect.Builders);
    INNManage = &inn_;
    PartnerLinks().RefreshInnLists = [this] { ++refreshes_; };
    LoadFormula();
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it must be cleared before the fixture
    // dies. InnForm outlives the test as well and would carry its flags into the next one.
    INNManage = nullptr;
    InnForm = {};
    PartnerTest::TearDown();
  }

  TInnPartner& Entry(uint8_t entry) { return local_.InnPartners[entry]; }
  // The local player's partner in a slot, with stats worth copying.
  TFollowNpc& GivePartner(uint8_t slot, uint16_t npcId, const std::string& name) {
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and this helper must
    // return a reference.
    EXPECT_TRUE(local_.AddPetToSlot(slot, npcId));
    TFollowNpc& pet = Pet(slot);
    pet.Name = name;
    // In an inn entry these numbers come back as named fields: 25 as Hp, 33 as Wis, 35 as Level,
    // 36 as Exp and 65 as Loyalty. 36 is set through the unsigned setter, as experience is read
    // back unsigned.
    pet.StoreAttribute(25, 200);
    pet.StoreAttribute(33, 40);
    pet.StoreAttribute(35, 8);
    pet.SetUnsignedAttribute(36, 5'000);
    pet.StoreAttribute(65, 9);
    pet.StoreAttribute(66, 66);
    pet.StoreAttribute(67, 67);
    pet.StoreAttribute(69, 69);
    // ExtraTraining is the value an inn entry holds as TrainingStage.
    pet.TrainingValue = 44, pet.ExtraTraining = 2, pet.FlagByte = 1, pet.LookNpcId = 0;
    pet.InnateSkillLevels[1] = 7;
    pet.InnateSkillPoints[1] = 70;
    pet.EquipLooks[2].ItemId = kSword;
    pet.ExtraBytes = {9, 8, 7, 6, 5};
    return pet;
  }

  TINNManage inn_;
  int refreshes_ = 0;
};

TEST_F(InnManage, TheInnListFillsEntriesFieldByFieldAndRecordsFollowByTheirNameLength) {
  InnRecord rex = Rex();
  rex.Name = "Rexington12";  // 11 bytes: at 12 the next record starts 123 bytes on
  rex.Name += "!";
  // The fixed part of a record is 111 bytes and the name adds its own length, here 12, so the next
  // record starts at 123. A reader that moved on by the ten bytes it keeps would read the bear's
  // record two bytes early.
  ASSERT_EQ(fixtures::InnRecordBytes(rex).size(), 111u + 12);
  InnRecord bear;
  bear.Entry = 10;
  bear.NpcId = kBear;
  bear.Name = "Bo";
  bear.Caged = 2;
  // Values set before the list arrives, so the checks below can tell a field left alone from one
  // written with 0.
  Entry(10).Caged = 1;
  Entry(10).TrainingValue = 5;
  Entry(10).TrainingStage = 6;
  Entry(10).FlagByte = 7;

  EXPECT_TRUE(Receive(fixtures::InnListBody({rex, bear})));

  const TInnPartner& e = Entry(3);
  EXPECT_EQ(e.NpcId, kWolf);
  EXPECT_EQ(e.Name, "Rexington1") << "the inn keeps ten bytes of a name";
  EXPECT_EQ(std::vector<int>({e.Hp, e.Sp, e.Int, e.Str, e.Con, e.Agi, e.Wis}),
            std::vector<int>({310, 120, 21, 22, 23, 24, 25}));
  EXPECT_EQ(e.Exp, 70'000u);
  EXPECT_EQ(e.Level, 12);
  EXPECT_EQ(std::vector<int>({e.SetupByte, e.Attr64, e.State, e.Attr37}),
            std::vector<int>({4, 61, 1, 600}));
  EXPECT_EQ(std::vector<int>({e.Loyalty, e.Attr67, e.Attr66}), std::vector<int>({3, 7, 150}))
      << "loyalty, attribute 67 and attribute 66 in the inn's own order";
  EXPECT_EQ(e.Attr69, 90'000u);
  // Record skill i lands at index i + 1 and index 0 stays 0: {2, 0, 5, 0, 0, 1} fills 1 to 6.
  EXPECT_EQ(e.SkillLevels, (std::array<uint8_t, 7>{0, 2, 0, 5, 0, 0, 1}));
  EXPECT_EQ(e.SkillPoints[1], 300u);
  EXPECT_EQ(e.EquipIds[1], kSword);
  EXPECT_EQ(e.CostumeIds[12], kHat);
  EXPECT_EQ(e.Potential, 3);
  EXPECT_EQ(e.Caged, 1);
  EXPECT_EQ(e.LookNpcId, kLookNpc);
  EXPECT_EQ(e.ExtraBytes, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));

  const TInnPartner& b = Entry(10);
  EXPECT_EQ(b.NpcId, kBear);
  EXPECT_EQ(b.Name, "Bo");
  EXPECT_EQ(b.Caged, 1) << "caged byte 2 leaves the flag";
  EXPECT_EQ(std::vector<int>({b.TrainingValue, b.TrainingStage, b.FlagByte}),
            std::vector<int>({5, 6, 7}))
      << "the list never touches the training and flag bytes";
  EXPECT_TRUE(Log().empty());

  // Sent again with 0, which does clear the flag that byte 2 had left set.
  bear.Caged = 0;
  Receive(fixtures::InnListBody({bear}));
  EXPECT_EQ(Entry(10).Caged, 0);
}

// A bad record ends the list, but the records read before it stay. Unlike the other inn replies,
// the list still returns true and leaves one log line.
TEST_F(InnManage, ABadInnListKeepsTheEntriesBeforeAndLogsWithItsOwnText) {
  InnRecord above = Rex();
  above.Entry = 11;
  const struct {
    const char* Name;
    std::string Body;
  } cases[] = {
      {"entry 11", fixtures::InnListBody({Rex(), above})},
      {"cut in the extra bytes", fixtures::InnListBody({Rex(), Rex()}).substr(0, 2 + 114 + 110)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both cases expect entry 3 to be filled, so it is emptied each time; otherwise the second
    // case could pass on what the first one left.
    local_.InnPartners = {};
    net_.Log.Clear();
    EXPECT_TRUE(Receive(c.Body)) << "the list handles its own failure";
    EXPECT_EQ(Entry(3).NpcId, kWolf);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_NE(Log()[0].find(kInitProc), std::string::npos) << Log()[0];
  }
}

// Storing overwrites the whole entry, including fields that 31/4 had left behind: the old look id
// 77 becomes 0. The partner stays in its slot, since the reply only copies it.
TEST_F(InnManage, StoringCopiesTheWholePartnerAndLeavesTheSlot) {
  GivePartner(2, kWolf, "Wolfgang the Grey");
  Entry(4) = {.NpcId = kBear, .Name = "Old", .Loyalty = 1, .LookNpcId = 77};
  Receive(fixtures::InnEntryClearedBody(4));
  EXPECT_EQ(Entry(4).NpcId, 0) << "31/4 empties only the id";
  EXPECT_EQ(Entry(4).Name, "Old");
  EXPECT_EQ(Entry(4).LookNpcId, 77);

  // The entry comes first and the slot second, as in the taken and restored replies; the swap
  // reply takes the slot first.
  EXPECT_TRUE(Receive(fixtures::InnStoredBody(4, 2)));
  const TInnPartner& e = Entry(4);
  EXPECT_EQ(e.NpcId, kWolf);
  // Ten bytes are kept: "Wolfgang", the space and the "t".
  EXPECT_EQ(e.Name, "Wolfgang t");
  EXPECT_EQ(e.Hp, 200);
  EXPECT_EQ(e.Wis, 40);
  EXPECT_EQ(e.Level, 8);
  EXPECT_EQ(e.Exp, 5'000u);
  EXPECT_EQ(std::vector<int>({e.Loyalty, e.Attr66, e.Attr67}), std::vector<int>({9, 66, 67}));
  EXPECT_EQ(e.Attr69, 69u);
  EXPECT_EQ(std::vector<int>({e.TrainingValue, e.TrainingStage, e.FlagByte, e.LookNpcId}),
            std::vector<int>({44, 2, 1, 0}));
  EXPECT_EQ(e.SkillLevels[1], 7);
  EXPECT_EQ(e.SkillPoints[1], 70u);
  EXPECT_EQ(e.EquipIds[2], kSword);
  EXPECT_EQ(e.ExtraBytes, (std::array<uint8_t, 5>{9, 8, 7, 6, 5}));
  EXPECT_EQ(Pet(2).CharId, kWolf);
  EXPECT_EQ(Pet(2).Name, "Wolfgang the Grey");
  // Two replies have arrived so far, the clearing one and the storing one.
  EXPECT_EQ(refreshes_, 2);

  // An empty slot stores nothing.
  Receive(fixtures::InnStoredBody(5, 3));
  EXPECT_EQ(Entry(5).NpcId, 0);
}

TEST_F(InnManage, TakingBringsTheEntryBackIntoTheSlotWithItsLooksAndStats) {
  Receive(fixtures::InnListBody({Rex()}));
  ASSERT_TRUE(local_.AddPetToSlot(4, kBear));
  // A copy, so it still holds the bear's digits after the slot changes.
  const auto digitsBefore = Pet(4).PattDigits;

  EXPECT_TRUE(Receive(fixtures::InnTakenBody(3, 4)));
  const TFollowNpc& pet = Pet(4);
  EXPECT_EQ(pet.CharId, kWolf);
  EXPECT_EQ(pet.Name, "Rex");
  EXPECT_EQ(pet.StoredAttribute(33), 25);
  EXPECT_EQ(pet.StoredAttribute(65), 3);
  EXPECT_EQ(pet.GetUnsignedAttribute(36), 70'000u);
  EXPECT_EQ(pet.EquipLooks[1].ItemId, kSword);
  EXPECT_EQ(pet.CostumeLooks[12].ItemId, kHat);
  EXPECT_EQ(pet.LookNpcId, kLookNpc);
  // 23 is Rex's Con, so attribute 205 must be worked out again after the entry's stats are in the
  // slot; the expected value is 146.
  EXPECT_EQ(pet.StoredAttribute(205), 2 * 23 + 100) << "stats follow the new body";
  // The expected digits come from the look NPC's own record, so the test doesn't depend on what
  // that record holds.
  THuman looks;
  looks.SetupFromNpcRecord(kLookNpc);
  EXPECT_EQ(pet.PattDigits, looks.PattDigits);
  EXPECT_NE(pet.PattDigits, digitsBefore);
  EXPECT_EQ(Entry(3).NpcId, kWolf) << "the entry stays";

  // A look NPC id of 0 leaves the look digits.
  InnRecord plain = Rex();
  plain.Entry = 5;
  plain.LookNpcId = 0;
  Receive(fixtures::InnListBody({plain}));
  ASSERT_TRUE(local_.AddPetToSlot(6, kBear));
  const auto plainDigits = Pet(6).PattDigits;
  Receive(fixtures::InnTakenBody(5, 6));
  EXPECT_EQ(Pet(6).PattDigits, plainDigits);
}

TEST_F(InnManage, TheSnapshotRestoresWithoutTrainingValueOrLooks) {
  ASSERT_TRUE(local_.AddPetToSlot(1, kBear));
  Pet(1).TrainingValue = 12;
  const auto digits = Pet(1).PattDigits;
  // The snapshot is the manager's own array, apart from the player's entries, and index 0 is
  // usable in it.
  inn_.Snapshot[0] = {.NpcId = kWolf, .Name = "Snap", .TrainingValue = 90, .LookNpcId = kLookNpc};
  EXPECT_TRUE(Receive(fixtures::InnRestoredBody(0, 1)));
  EXPECT_EQ(Pet(1).CharId, kWolf);
  EXPECT_EQ(Pet(1).Name, "Snap");
  EXPECT_EQ(Pet(1).TrainingValue, 12);
  // The look id is copied but the digits are not rebuilt from it, unlike when an entry is taken.
  EXPECT_EQ(Pet(1).LookNpcId, kLookNpc);
  EXPECT_EQ(Pet(1).PattDigits, digits);
}

// A swap is not a plain exchange. Id, name, level, experience and stats cross over, while the
// partner keeps its loyalty, attributes 66, 67 and 69, training, flag and look. The entry receives
// copies of that loyalty and those attributes, so Rex's loyalty 3 is gone afterwards.
TEST_F(InnManage, ASwapKeepsThePartnersBondOnBothSides) {
  Receive(fixtures::InnListBody({Rex()}));
  // Set by hand, because the list never writes these two; they differ from the partner's 44 and 1.
  Entry(3).TrainingValue = 31, Entry(3).FlagByte = 3;
  GivePartner(2, kBear, "Teddy");

  EXPECT_TRUE(Receive(fixtures::InnSwappedBody(2, 3)));
  const TInnPartner& e = Entry(3);
  EXPECT_EQ(e.NpcId, kBear);
  EXPECT_EQ(e.Name, "Teddy");
  EXPECT_EQ(e.Loyalty, 9) << "the stored side takes the partner's loyalty";
  EXPECT_EQ(e.Attr66, 66);
  EXPECT_EQ(std::vector<int>({e.TrainingValue, e.FlagByte, e.LookNpcId}),
            std::vector<int>({31, 3, kLookNpc}))
      << "the entry keeps its training, flag and look";
  // The extra bytes go one way: the partner takes the entry's, the entry keeps them, and the
  // partner's own 9 to 5 are lost.
  EXPECT_EQ(e.ExtraBytes, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));

  const TFollowNpc& pet = Pet(2);
  EXPECT_EQ(pet.CharId, kWolf);
  EXPECT_EQ(pet.Name, "Rex");
  EXPECT_EQ(pet.StoredAttribute(65), 9) << "the partner keeps its own loyalty";
  EXPECT_EQ(
      std::vector<int>({pet.StoredAttribute(66), pet.StoredAttribute(67), pet.StoredAttribute(69)}),
      std::vector<int>({66, 67, 69}));
  EXPECT_EQ(std::vector<int>({pet.TrainingValue, pet.ExtraTraining, pet.FlagByte, pet.LookNpcId}),
            std::vector<int>({44, 2, 1, 0}));
  EXPECT_EQ(pet.StoredAttribute(33), 25);
  EXPECT_EQ(pet.ExtraBytes, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(pet.StoredAttribute(205), 2 * 23 + 100);
}

TEST_F(InnManage, ASwapOfANegativeExpStopsAfterTheFieldsBeforeIt) {
  Receive(fixtures::InnListBody({Rex()}));
  TFollowNpc& pet = GivePartner(2, kBear, "Teddy");
  // Stored as signed, since the unsigned setter used by GivePartner takes no negative value.
  pet.StoreAttribute(36, -1);
  EXPECT_FALSE(Receive(fixtures::InnSwappedBody(2, 3)));
  // Nothing is rolled back: id and level are already the bear's when experience fails, while Exp
  // is still Rex's 70'000. Changing the order in which the fields are copied changes what is left
  // here.
  EXPECT_EQ(Entry(3).NpcId, kBear);
  EXPECT_EQ(Entry(3).Level, 8);
  EXPECT_EQ(Entry(3).Exp, 70'000u);
  EXPECT_EQ(Pet(2).CharId, kBear) << "the partner side is not reached";
}

TEST_F(InnManage, EntriesAndSlotsAboveTenAreRangeErrorsThatChangeNothing) {
  Receive(fixtures::InnListBody({Rex()}));
  GivePartner(2, kBear, "Teddy");
  const TInnBlock block = local_.InnPartners;
  // Each body has one number above ten, except the last, which ends after a single argument byte.
  for (const std::string& body :
       {fixtures::InnStoredBody(11, 2), fixtures::InnStoredBody(3, 11),
        fixtures::InnEntryClearedBody(11), fixtures::InnTakenBody(11, 2),
        fixtures::InnTakenBody(3, 11), fixtures::InnRestoredBody(11, 2),
        fixtures::InnSwappedBody(2, 11), fixtures::InnSwappedBody(11, 3), B({31, 3, 3})}) {
    // The second byte is the minor, so a failure names the reply it came from.
    SCOPED_TRACE(int(body[1]));
    EXPECT_FALSE(Receive(body));
    EXPECT_EQ(Pet(2).CharId, kBear);
  }
  EXPECT_EQ(local_.InnPartners[3].NpcId, block[3].NpcId);
  // Slot or entry 0 and unknown NPCs: nothing.
  Entry(4) = {.NpcId = 9999, .Name = "Ghost"};
  for (const std::string& body : {fixtures::InnSwappedBody(0, 3), fixtures::InnSwappedBody(2, 0),
                                  fixtures::InnSwappedBody(2, 4), fixtures::InnTakenBody(4, 2)})
    EXPECT_TRUE(Receive(body));
  EXPECT_EQ(Pet(2).CharId, kBear);
  EXPECT_EQ(Entry(3).NpcId, kWolf);
}

TEST_F(InnManage, TheInnRoundTripEndsWithTheFollowerOrder) {
  ASSERT_TRUE(local_.AddPetToSlot(1, kBear));
  ASSERT_TRUE(local_.AddPetToSlot(2, kNora));
  inn_.SlotByte = 2;
  InnForm.RequestPending = 1;
  // Drops whatever the setup sent, so that only the follower order is compared.
  net_.ClearSent();

  Receive(fixtures::InnListBody({Rex()}));
  Receive(fixtures::InnSwappedBody(2, 3));
  Receive(fixtures::InnListsChangedBody());

  EXPECT_EQ(Pet(2).CharId, kWolf);
  EXPECT_EQ(Entry(3).NpcId, kNora);
  EXPECT_EQ(inn_.SlotByte, 0);
  EXPECT_EQ(InnForm.RequestPending, 0);
  // After 15/20 comes one byte for each of the ten slots. Slots 1 and 2 hold partners and the
  // remaining eight bytes are 0.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({15, 20, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0})});

  // Also without the manager the server hears the order.
  INNManage = nullptr;
  net_.ClearSent();
  Receive(fixtures::InnListsChangedBody());
  EXPECT_EQ(net_.Sent().size(), 1u);
}

TEST_F(InnManage, TheSmallRepliesClearFlagsOrShowTheirTexts) {
  inn_.SlotByte = 4;
  // All three flags start set, so a reply that clears more than its own flag is caught.
  InnForm = {.RequestPending = 1, .PartnerWindowBusy = 1, .PartnerWindowBusy2 = 1};
  Receive(fixtures::InnPartnerWindowDoneBody());
  EXPECT_EQ(inn_.SlotByte, 0);
  EXPECT_EQ(InnForm.PartnerWindowBusy, 0);
  EXPECT_EQ(InnForm.PartnerWindowBusy2, 1);
  Receive(fixtures::InnPartnerWindowDone2Body());
  EXPECT_EQ(InnForm.PartnerWindowBusy2, 0);
  EXPECT_EQ(InnForm.RequestPending, 1);

  timed_.clear();
  Receive(fixtures::InnSamePetAtKeeperBody());
  Receive(fixtures::InnSamePetInHouseBody());
  EXPECT_EQ(timed_, (std::vector<std::string>{"Identical pet at partner keeper/2000",
                                              "Same pet stored in bed in House/2000"}));
}

TEST_F(InnManage, ClearingTheBlockEmptiesEveryEntry) {
  Receive(fixtures::InnListBody({Rex()}));
  // Called without an object, so it works on the entries of the current local player and not on
  // anything in inn_.
  TINNManage::ClearInnPartners();
  EXPECT_EQ(Entry(3).NpcId, 0);
  EXPECT_EQ(Entry(3).Name, "");
}

}  // namespace
