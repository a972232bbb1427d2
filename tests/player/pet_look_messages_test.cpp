// The current pet's looks as the server reports them, through the
// dispatcher: items and costume items put on and taken off, the colours of
// class-4000 pets, the battle fighter and the training figure, and the
// slots that are range errors.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/equip_looks.h"
#include "actors/players_array.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "graphics/pic_db.h"
#include "player/pet_look_messages.h"
#include "tests/actors/look_tables.h"
#include "tests/player/player_net.h"

namespace {

constexpr uint32_t kLocal = 1000;
constexpr uint32_t kOther = 900;       // in view, slot 5
constexpr uint32_t kWarrior = 5001;    // body type 1, class 4000
constexpr uint32_t kShapeless = 5002;  // body type 0, class 4000
constexpr uint16_t kCoat = 25001, kStaff = 25002, kBlade = 25003, kPike = 25009, kOdd = 25007;
// Each part is nine digits, three triplets, and part p (from 0) supplies triplets 3p to 3p + 2 of
// the 45 colour digits. The parts differ from one another, so the digits found on a pet tell which
// item and part they came from.
constexpr std::array<int32_t, 4> kBladeParts{111'111'111, 222'222'222, 333'333'333, 456'789'123};
constexpr std::array<int32_t, 4> kStaffParts{0, 987'654'321, 135'792'468, 0};
constexpr std::array<int32_t, 4> kPikeParts{0, 111'222'333, 444'555'666, 0};

using fixtures::BodyWriter;

// Takes the half-open range [from, to): 27 to 36 is the nine digits of triplets 9 to 11.
std::vector<uint8_t> Digits(const std::array<uint8_t, 45>& d, size_t from, size_t to) {
  return {d.begin() + long(from), d.begin() + long(to)};
}

// Sends message bodies through the real dispatcher and then reads the looks of the pets, the
// fighter and the training figure. The item, creature and picture tables hold just the rows the
// tests need, and the globals set up in the constructor are undone in the destructor.
class PetLookMessagesTest : public ::testing::Test {
 protected:
  PetLookMessagesTest() {
    RegisterPetLookMessages(w_.Connect.Handlers);
    tables_.LoadNpcs({{5001, 1, 4000, 0, 0, 0}, {5002, 0, 4000, 0, 0, 0}});
    tables_.LoadItems({
        {.Id = kCoat, .Pos = 1},
        {.Id = kStaff, .Pos = 2, .Parts = kStaffParts},
        {.Id = kBlade, .Pos = 3, .Looks = {3003, 0, 0, 0}, .Parts = kBladeParts},
        {.Id = kPike, .Pos = 6, .Class = 0x80, .Parts = kPikeParts},
        {.Id = kOdd, .Pos = 7},
        {.Id = 30011, .Pos = 11, .Looks = {3011, 0, 0, 0}},
        {.Id = 30016, .Pos = 16},
        {.Id = 30017, .Pos = 17},
        {.Id = 30018, .Pos = 18},
    });
    PicDB = &pics_;
    // Pictures are found by name, and these names are the look numbers of the blade and of item
    // 30011, so those two have a picture to look up.
    for (const char* name : {"3003", "3011"})
      pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(2, 2)), name, "", 0, true);
    w_.Player.CharId = kLocal;
    PlayersArray[5] = std::make_unique<TPlayers>(5);
    PlayersArray[5]->CharId = kOther;
    fighter_.CharId = kWarrior;
    fighter_.PattDigits.fill(4);
    // Returns the same fighter whatever it is asked for, and records the ids; the tests check
    // asked_ to see that the right pet and owner were passed, or that nobody asked.
    EquipLookLinks().PetFighter = [this](uint32_t pet, uint32_t owner) {
      asked_.push_back({pet, owner});
      return &fighter_;
    };
  }
  // The fighter link captures this fixture and PicDB points at its member, so both must be reset
  // before the fixture is gone.
  ~PetLookMessagesTest() override {
    EquipLookLinks() = {};
    PicDB = nullptr;
    FreePlayersArray();
  }

  // Another player's current pet, in its slot 1.
  TFollowNpc& OtherPet(uint32_t npc = kWarrior) {
    // Repeated calls return the same pet with a new id and its digits reset to 4; its look slots
    // keep what an earlier step put there.
    TFollowNpc& pet = *PlayersArray[5]->Pets[1];
    pet.CharId = npc;
    pet.PattDigits.fill(4);
    return pet;
  }
  // The local player's current pet, in slot 3.
  TFollowNpc& OwnPet() {
    TFollowNpc& pet = *w_.Player.Pets[3];
    pet.CharId = kWarrior;
    w_.Player.CurrentPetSlot = 3;
    return pet;
  }

  // The result is false when the handler reports a range error.
  bool Dispatch(BodyWriter& body) { return w_.Connect.DispatchBody(body.take()); }

  // A look slot with every attribute set and a picture.
  static void Fill(TEquip& slot, uint16_t item) {
    // Non-zero values in each field let a test tell the fields a handler clears from those it
    // leaves.
    slot.ItemId = item;
    slot.Wear = slot.Attribute1 = slot.ForgeLevel = slot.PlusLevel = slot.Attribute3 =
        slot.Attribute4 = slot.Attribute5 = 9;
    slot.InsertedItemId = 9;
    slot.TimeValue = 9;
    slot.LookItemId = 9;
    slot.PictureIndex = 77;
  }

  PlayerNet w_;
  actortest::LookTables tables_;
  TFq_CachePicDB pics_;
  THuman fighter_{-1};
  struct Asked {
    uint32_t Pet;
    uint32_t Owner;
    bool operator==(const Asked&) const = default;
  };
  std::vector<Asked> asked_;
};

// One message must change three figures, each in its own way: the pet keeps its old picture and
// gets all nine digits, the fighter gets the item's picture and six digits, and the training
// figure takes the item. The slot comes from the item's position, 3 for the blade.
TEST_F(PetLookMessagesTest, AnItemOnAClass4000PetColoursItAndReachesFighterAndTrainingFigure) {
  TFollowNpc& pet = OtherPet();
  Fill(pet.EquipLooks[3], kCoat);
  TPlayers& owner = *PlayersArray[5];
  owner.FurnitureInUse = 12;
  owner.TrainingFigure = std::make_unique<THuman>(-1);
  owner.TrainingFigure->CharId = kWarrior;
  w_.Player.BattleState = 1;

  ASSERT_TRUE(Dispatch(BodyWriter(23, 69).u32(kOther).u16(kBlade).u16(0)));
  const TEquip& slot = pet.EquipLooks[3];
  EXPECT_EQ(slot.ItemId, kBlade);
  EXPECT_EQ(slot.LookItemId, 0);
  // Each of these fields was set to 9, so one that was not cleared would make the sum differ from
  // 0.
  EXPECT_EQ(slot.Wear + slot.Attribute1 + slot.Attribute3 + slot.InsertedItemId + slot.TimeValue,
            0);
  EXPECT_EQ(slot.Attribute4, 9) << "the look bytes stay";
  EXPECT_EQ(slot.PictureIndex, 77) << "the picture stays";
  // Group 4 (triplets 9..11) all from the blade, though its group (3)
  // covers only triplets 9 and 10; nothing else changes.
  EXPECT_EQ(Digits(pet.PattDigits, 27, 36), (std::vector<uint8_t>{4, 5, 6, 7, 8, 9, 1, 2, 3}));
  EXPECT_EQ(Digits(pet.PattDigits, 0, 27), std::vector<uint8_t>(27, 4));

  EXPECT_EQ(asked_, (std::vector<Asked>{{kWarrior, kOther}}));
  EXPECT_EQ(fighter_.EquipLooks[3].ItemId, kBlade);
  EXPECT_EQ(fighter_.EquipLooks[3].PictureIndex, pics_.IndexOfName("3003"));
  // The blade's last part is 456'789'123. Triplets 9 and 10 take 456 and 789, and triplet 11 keeps
  // the 4s set by the fixture.
  EXPECT_EQ(Digits(fighter_.PattDigits, 27, 36), (std::vector<uint8_t>{4, 5, 6, 7, 8, 9, 4, 4, 4}))
      << "the fighter in the position's group only";
  EXPECT_EQ(owner.TrainingFigure->EquipLooks[3].ItemId, kBlade);
}

// The pike goes to slot 6, but the staff already in slot 2 supplies the colours. The pike's own
// parts would have given 222, 333 and 444 in these triplets.
TEST_F(PetLookMessagesTest, ATwoHandedLookIsColouredByTheOffHandItem) {
  TFollowNpc& pet = OtherPet();
  pet.EquipLooks[2].ItemId = kStaff;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 69).u32(kOther).u16(kPike).u16(0)));
  EXPECT_EQ(pet.EquipLooks[6].ItemId, kPike);
  // Group 2 writes triplets 4 and 5 of part 2 and 6 of part 3: the staff's.
  EXPECT_EQ(Digits(pet.PattDigits, 12, 21), (std::vector<uint8_t>{6, 5, 4, 3, 2, 1, 1, 3, 5}));
}

// With body type 0 the item and its look item are stored, while the digits stay at 4 and no
// fighter is asked for, although BattleState is set.
TEST_F(PetLookMessagesTest, APetWithoutBodyTypeOnlyTakesTheItemEvenInBattle) {
  TFollowNpc& pet = OtherPet(kShapeless);
  w_.Player.BattleState = 1;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 69).u32(kOther).u16(kBlade).u16(kCoat)));
  EXPECT_EQ(pet.EquipLooks[3].ItemId, kBlade);
  EXPECT_EQ(pet.EquipLooks[3].LookItemId, kCoat);
  EXPECT_EQ(pet.PattDigits, (std::array<uint8_t, 45>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                                     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                                                     4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(asked_.empty());
}

// Messages that find no player or no pet still count as handled: Dispatch returns true and nothing
// changes.
TEST_F(PetLookMessagesTest, NoPlayerOrNoPetChangesNothingAndNoFighterOutsideBattle) {
  TFollowNpc& own = OwnPet();
  // 23/69 and 23/215 are for other players only; 777 is nobody.
  for (const uint32_t id : {kLocal, 777u}) {
    ASSERT_TRUE(Dispatch(BodyWriter(23, 69).u32(id).u16(kBlade).u16(0)));
    ASSERT_TRUE(Dispatch(BodyWriter(23, 215).u32(id).u16(30011)));
  }
  EXPECT_EQ(own.EquipLooks[3].ItemId, 0);
  EXPECT_EQ(own.CostumeLooks[1].ItemId, 0);
  // Another player whose slot 1 holds no pet.
  Fill(PlayersArray[5]->Pets[1]->EquipLooks[1], kCoat);
  ASSERT_TRUE(Dispatch(BodyWriter(23, 70).u32(kOther).u8(1)));
  EXPECT_EQ(PlayersArray[5]->Pets[1]->EquipLooks[1].ItemId, kCoat);

  // Outside battle all four work without asking for a fighter.
  TFollowNpc& pet = OtherPet();
  // Each item is put on and taken off again, so the slots end empty: the blade through slot 3, and
  // the costume item, position 11, through costume slot 1.
  ASSERT_TRUE(Dispatch(BodyWriter(23, 69).u32(kOther).u16(kBlade).u16(0)));
  ASSERT_TRUE(Dispatch(BodyWriter(23, 70).u32(kOther).u8(3)));
  ASSERT_TRUE(Dispatch(BodyWriter(23, 215).u32(kOther).u16(30011)));
  ASSERT_TRUE(Dispatch(BodyWriter(23, 216).u32(kOther).u8(1)));
  EXPECT_EQ(pet.EquipLooks[3].ItemId, 0);
  EXPECT_EQ(pet.CostumeLooks[1].ItemId, 0);
  EXPECT_TRUE(asked_.empty());
}

// The slot byte is read in two ways. For the own pet it names the slot to clear. For another
// player's pet it names a slot whose item is looked up, and the slot of that item's position is
// cleared.
TEST_F(PetLookMessagesTest, TakingOffClearsTheNamedSlotOfTheOwnPetAndTheItemsPositionOfOthers) {
  TFollowNpc& own = OwnPet();
  Fill(own.EquipLooks[5], kBlade);  // a position-3 item in slot 5
  // The same item also sits in its proper slot, so clearing by position instead of by the named
  // slot would be noticed.
  Fill(own.EquipLooks[3], kBlade);
  w_.Player.BattleState = 1;
  fighter_.EquipLooks[5].ItemId = kBlade;
  fighter_.EquipLooks[5].PictureIndex = 8;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 70).u32(kLocal).u8(5)));
  EXPECT_EQ(own.EquipLooks[5].ItemId, 0);
  // The own pet's look bytes are cleared too, unlike those of other pets; the picture index stays
  // on the pet but becomes -1 on the fighter.
  EXPECT_EQ(own.EquipLooks[5].Attribute4 + own.EquipLooks[5].Attribute5, 0);
  EXPECT_EQ(own.EquipLooks[5].PictureIndex, 77);
  EXPECT_EQ(own.EquipLooks[3].ItemId, kBlade);
  EXPECT_EQ(asked_, (std::vector<Asked>{{kWarrior, kLocal}}));
  EXPECT_EQ(fighter_.EquipLooks[5].ItemId, 0);
  EXPECT_EQ(fighter_.EquipLooks[5].PictureIndex, -1);

  w_.Player.BattleState = 0;
  TFollowNpc& pet = OtherPet(kShapeless);
  // The byte 4 finds the staff, whose position is 2, so slot 2 is emptied and slot 4 keeps its
  // staff.
  Fill(pet.EquipLooks[4], kStaff);  // a position-2 item in slot 4
  Fill(pet.EquipLooks[2], kStaff);
  ASSERT_TRUE(Dispatch(BodyWriter(23, 70).u32(kOther).u8(4)));
  EXPECT_EQ(pet.EquipLooks[2].ItemId, 0);
  EXPECT_EQ(pet.EquipLooks[2].Attribute4, 9) << "others keep the look bytes";
  EXPECT_EQ(pet.EquipLooks[4].ItemId, kStaff);
}

// Positions 11 and 16 go to costume slots 1 and 6, and position 18 goes to slot 12. Position 17
// has no slot of its own and needs one more byte in the body to name it.
TEST_F(PetLookMessagesTest, ACostumeItemTakesItsPositionsSlotOrTheSlotTheBodyNames) {
  TFollowNpc& pet = OtherPet();
  const struct {
    uint16_t Item;
    std::vector<int> Tail;
    size_t Slot;
  } cases[] = {
      {30011, {}, 1}, {30016, {}, 6}, {30018, {}, 12}, {30017, {9}, 9}, {30017, {0}, 0},
  };
  for (const auto& c : cases) {
    // The slot is filled first, so the checks show that the look item is cleared while the picture
    // index is kept.
    Fill(pet.CostumeLooks[c.Slot], kCoat);
    BodyWriter body(23, 215);
    body.u32(kOther).u16(c.Item);
    for (const int b : c.Tail)
      body.u8(uint8_t(b));
    ASSERT_TRUE(Dispatch(body)) << c.Item;
    EXPECT_EQ(pet.CostumeLooks[c.Slot].ItemId, c.Item);
    EXPECT_EQ(pet.CostumeLooks[c.Slot].LookItemId, 0);
    EXPECT_EQ(pet.CostumeLooks[c.Slot].PictureIndex, 77);
  }
  // An item with no costume slot changes nothing.
  ASSERT_TRUE(Dispatch(BodyWriter(23, 215).u32(kOther).u16(kBlade)));

  // In battle the fighter wears it with the item's picture.
  w_.Player.BattleState = 2;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 215).u32(kOther).u16(30011)));
  EXPECT_EQ(fighter_.CostumeLooks[1].ItemId, 30011);
  EXPECT_EQ(fighter_.CostumeLooks[1].PictureIndex, pics_.IndexOfName("3011"));
  ASSERT_TRUE(Dispatch(BodyWriter(23, 216).u32(kOther).u8(1)));
  EXPECT_EQ(pet.CostumeLooks[1].ItemId, 0);
  EXPECT_EQ(fighter_.CostumeLooks[1].ItemId, 0);
  EXPECT_EQ(fighter_.CostumeLooks[1].PictureIndex, -1);
}

// Position 7 and equipment slot 7 are refused, and costume slots end at 12, so 13 is refused as
// well. A body without the slot byte it needs fails in the same way.
TEST_F(PetLookMessagesTest, SlotsPastTheirTablesAreRangeErrorsThatChangeNothing) {
  TFollowNpc& pet = OtherPet();
  TFollowNpc& own = OwnPet();
  Fill(pet.EquipLooks[1], kCoat);
  Fill(own.CostumeLooks[12], 30018);
  const std::vector<std::string> bad = {
      BodyWriter(23, 69).u32(kOther).u16(kOdd).u16(0).take(),  // position 7
      BodyWriter(23, 70).u32(kOther).u8(7).take(),
      BodyWriter(23, 70).u32(kLocal).u8(7).take(),
      BodyWriter(23, 215).u32(kOther).u16(30017).take(),  // no slot byte
      BodyWriter(23, 215).u32(kOther).u16(30017).u8(13).take(),
      BodyWriter(23, 216).u32(kLocal).u8(13).take(),
  };
  for (const std::string& body : bad)
    EXPECT_FALSE(w_.Connect.DispatchBody(body)) << fixtures::Hex(body);
  // Each refused body leaves exactly one line in the log.
  EXPECT_EQ(w_.Log.Lines().size(), bad.size());
  EXPECT_EQ(pet.EquipLooks[1].ItemId, kCoat);
  EXPECT_EQ(own.CostumeLooks[12].ItemId, 30018);
  for (size_t s = 0; s <= 12; ++s)
    EXPECT_EQ(pet.CostumeLooks[s].ItemId, 0) << s;

  // A pet without body type has no look column for its class-4000 fighter's
  // colours: the error comes after both slots were emptied, which stays.
  TFollowNpc& shapeless = OtherPet(kShapeless);
  // The call above gave the same pet the id without a body type, while the fighter still has the
  // class-4000 id. Both slots are filled so that the checks can show they were emptied before the
  // error.
  Fill(shapeless.EquipLooks[2], kStaff);
  fighter_.EquipLooks[2].ItemId = kStaff;
  w_.Player.BattleState = 1;
  EXPECT_FALSE(Dispatch(BodyWriter(23, 70).u32(kOther).u8(2)));
  EXPECT_EQ(shapeless.EquipLooks[2].ItemId, 0);
  EXPECT_EQ(fighter_.EquipLooks[2].ItemId, 0);
}

}  // namespace
