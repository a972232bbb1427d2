// The local player's side of the put-on answers: the item leaves the bag,
// the item worn so far comes back (or is lost from the client model with one
// log line when it finds no place), the look slot is dressed, and the range
// errors end the answer with what was done kept.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/arith_errors.h"
#include "platform/debug_log.h"
#include "tests/items/items_fixture.h"

namespace itemtest {
namespace {

constexpr uint16_t kPutSword = 30102;  // position 1
constexpr uint16_t kOldSword = 30103;  // position 1
constexpr uint16_t kRingA = 30104;     // position 17
constexpr uint16_t kRingB = 30105;     // position 17
constexpr uint16_t kHat = 30106;       // position 11: costume slot 1
constexpr uint16_t kGloves = 30107;    // position 2
constexpr uint16_t kBoots = 30108;     // position 3

class PutOnAnswerTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHerb, "Herb");
    AddItem(w, kPutSword, "Sabre").U8(itf::EquipPos, 1);
    AddItem(w, kOldSword, "Rapier").U8(itf::EquipPos, 1);
    AddItem(w, kRingA, "RingA").U8(itf::EquipPos, 17);
    AddItem(w, kRingB, "RingB").U8(itf::EquipPos, 17);
    AddItem(w, kHat, "Hat").U8(itf::EquipPos, 11);
    AddItem(w, kGloves, "Gloves").U8(itf::EquipPos, 2);
    AddItem(w, kBoots, "Boots").U8(itf::EquipPos, 3);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    platform::SetDeveloperLog(&log_);
  }
  void TearDown() override {
    platform::SetDeveloperLog(nullptr);
    ItemsTest::TearDown();
  }

  void Wear(uint16_t id, uint8_t wear) {
    TEquip& e = player_->EquipLooks[1];
    e.ItemId = id;
    e.Wear = wear;
  }

  platform::DebugLog log_;
};

TEST_F(PutOnAnswerTest, TheOldSwordLandsWhereTheNewOneCameFrom) {
  Put(4, kPutSword, 1);
  Wear(kOldSword, 120);
  player_->PutOnEquipment(4, 4, 1);
  EXPECT_EQ(player_->Inventory[4].ItemId, kOldSword);
  EXPECT_EQ(player_->Inventory[4].Wear, 120);
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kPutSword);
  EXPECT_TRUE(shown_.empty());  // quiet
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PutOnAnswerTest, ATakenReturnSlotLosesTheOldItemWithOneLogLine) {
  Put(4, kPutSword, 1);
  Put(5, kHerb, 3);
  Wear(kOldSword, 0);
  player_->PutOnEquipment(4, 5, 0);
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kPutSword);  // still put on
  EXPECT_EQ(player_->CountItems(kOldSword), 0);
  EXPECT_EQ(player_->Inventory[5].ItemId, kHerb);
  EXPECT_EQ(log_.Lines().size(), 1u);
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.back().first.rfind("[ Sabre ] equipped", 0), 0u);
}

TEST_F(PutOnAnswerTest, RowItemsChangeOnlyTheirCostumeSlot) {
  Put(6, kRingA, 1);
  player_->CostumeLooks[8].ItemId = kRingB;
  player_->CostumeLooks[9].ItemId = kRingB;
  player_->PutOnCostume17(6, 6, 9, 1);
  EXPECT_EQ(player_->CostumeLooks[9].ItemId, kRingA);
  EXPECT_EQ(player_->CostumeLooks[8].ItemId, kRingB);
  EXPECT_EQ(player_->Inventory[6].ItemId, kRingB);
  // An answer for an item of another kind of place changes nothing.
  Put(7, kHat, 1);
  player_->PutOnCostume17(7, 7, 9, 1);
  EXPECT_EQ(player_->Inventory[7].ItemId, kHat);
}

TEST_F(PutOnAnswerTest, TheRidePetFigureFollowsOnlyItsOwnPositions) {
  TFollowNpc& pet = *player_->Pets[2];
  pet.LookReady = 1;
  pet.CharId = 13001;
  pet.EquipLooks[2].ItemId = kGloves;
  player_->RidePetSlot = 2;
  player_->RidePetFigure = std::make_unique<TFollowNpc>(-1, 0);
  Put(4, kGloves, 1);
  player_->PetPutOnEquipment(2, 4, 1);
  EXPECT_EQ(pet.EquipLooks[2].ItemId, kGloves);
  EXPECT_EQ(player_->Inventory[4].ItemId, kGloves);  // the old pair came back
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[2].ItemId, 0);
  Put(5, kBoots, 1);
  player_->PetPutOnEquipment(2, 5, 1);
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[3].ItemId, kBoots);
  EXPECT_EQ(player_->Inventory[5].ItemId, 0);
}

TEST_F(PutOnAnswerTest, RangeErrorsKeepWhatWasDone) {
  EXPECT_THROW(player_->PutOnEquipment(51, 1, 0), ERangeError);
  EXPECT_THROW(player_->PetPutOnEquipment(11, 1, 0), ERangeError);
  EXPECT_THROW(player_->PutOnCostume17(1, 1, 13, 0), ERangeError);
  // The return slot is read after the item left the bag.
  Put(3, kHat, 1);
  player_->CostumeLooks[1].ItemId = kHat;
  EXPECT_THROW(player_->PutOnCostume(3, 60, 0), ERangeError);
  EXPECT_EQ(player_->Inventory[3].ItemId, 0);
}

TEST_F(PutOnAnswerTest, TheRiddenPetsWeaponGainsFromItsFirstCarriedItem) {
  player_->Name = "Ann";
  TFollowNpc& pet = *player_->Pets[2];
  pet.LookReady = 1;
  player_->RidePetSlot = 2;
  struct Row {
    uint16_t Weapon, Item;
    uint8_t Mode;
    const char* Text;
  };
  const Row rows[] = {
      {25025, 25076, 1, "AnnSpeed risen8"},                           // class 1, index 2: 8
      {25047, 25077, 2, "AnnAttack drops 3\rAnnDefense drops 3"},     // class 8, index 3: 6 / 2
      {25051, 25075, 1, "AnnAttack risen2\rAnnMagic Attack risen2"},  // class 12, index 1
      {0, 25075, 1, ""},                                              // no weapon
      {25025, 30001, 1, ""},                                          // not a bonus item
  };
  for (const Row& row : rows) {
    pet.EquipLooks[6].ItemId = row.Weapon;
    const std::string expected = row.Text;
    EXPECT_EQ(player_->RidePetBonusText(2, row.Item, row.Mode), expected) << row.Weapon;
  }
  // A second bonus item already carried shows nothing; another pet neither.
  pet.EquipLooks[6].ItemId = 25025;
  pet.CostumeLooks[7].ItemId = 25098;
  pet.CostumeLooks[8].ItemId = 25125;
  EXPECT_EQ(player_->RidePetBonusText(2, 25076, 1), "");
  EXPECT_EQ(player_->RidePetBonusText(3, 25076, 1), "");
}

}  // namespace
}  // namespace itemtest
