// Item, NPC, building and level look-ups shared by the windows and the
// figure drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/lookups.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "tests/data/npc_skill_fixture.h"
#include "tests/support/item_fixture.h"

namespace {

namespace fi = tables::item_field;
namespace fn = tables::npc_field;
namespace fb = tables::building_field;

// Items: 100 has no look for type 3 (word 1000) but one for type 1; 101
// looks for type 3 and carries use flags 0xA0; 102 carries flag 0x80; 103
// is of sub-kind 159; 39301 and 39303 are maid items (list numbers 7, 8),
// 39096 and 39302 (1, 2), 39434 (6). Record 1 is item 100.
class Lookups : public ::testing::Test {
 protected:
  // Three tables are written to bytes in memory and loaded back, then published through the global
  // pointers that the look-up functions read. The members keep ownership, so the globals stay
  // valid for the length of one test.
  void SetUp() override {
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    // Added first so that it becomes record 1, because ItemPictureNumber takes a record number and
    // not an item id.
    AddItem(items, 100)
        .U16(fi::LookWord1, 1201)
        .U16(fi::LookWord3, 1000)
        .U16(fi::Picture, 500)
        .U16(fi::AltPicture, 501);
    AddItem(items, 101).U16(fi::LookWord3, 2331).U8(fi::UseFlags, 0xA0).U16(fi::Picture, 600);
    AddItem(items, 102).U16(fi::LookWord3, 2232).U8(fi::UseFlags, 0x80);
    AddItem(items, 103).U8(fi::SubKind, 159);
    // Word 1000 means no look, so wherever 200 comes back for type 3 it does so as the default and
    // not for a look of its own.
    AddItem(items, 200).U16(fi::LookWord3, 1000);
    for (uint16_t id : {39301, 39303, 39096, 39302, 39434})
      AddItem(items, id);
    items_ = LoadItems(items, notices_);
    ItemTable = items_.get();

    // The class words sit on both ends of 4000 to 5999 and one step outside each end.
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTableKeys);
    for (const auto& [id, word] :
         {std::pair<uint16_t, uint16_t>{40001, 4000}, {40002, 5999}, {40003, 3999}, {40004, 6000}})
      npcs.Add().Str(fn::Name, fn::NameCapacity, "Npc").U16(fn::Id, id).U16(fn::ClassWord, word);
    npcs_ = LoadTable<TFNpc>(npcs, notices_);
    NpcTable = npcs_.get();

    // Two of the resource words straddle the 16-bit limit once multiplied by ten: 6553 gives
    // 65530, which still fits, and 6554 gives 65540, which does not.
    fixtures::TableFileWriter buildings(tables::kBuildingLayout, kTableKeys);
    buildings.Add()
        .Str(fb::Name, fb::NameCapacity, "Hall")
        .U16(fb::Id, 7)
        .U16(fb::Resource1, 100)
        .U16(fb::Resource2, 6553)
        .U16(fb::Resource3, 6554);
    buildings.Add().Str(fb::Name, fb::NameCapacity, "Mine").U16(fb::Id, 8).U16(fb::Resource1, 7000);
    buildings_ = LoadTable<TFBuilding>(buildings, notices_);
    BuildingTable = buildings_.get();
    // The assert is fatal, so a test body does not run on tables that failed to load in full.
    ASSERT_TRUE(notices_.Notices.empty());
  }
  // The globals are cleared before the owning members are destroyed, so a later test cannot reach
  // a freed table. The links are reset too, because the picture test installs a LocalBodyType
  // callback.
  void TearDown() override {
    ItemTable = nullptr;
    NpcTable = nullptr;
    BuildingTable = nullptr;
    ItemTableLinks() = {};
  }

  tables::ListNoticeSink notices_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TFNpc> npcs_;
  std::unique_ptr<TFBuilding> buildings_;
};

// Type 3 compares the item's third look word with 1000: item 101 holds 2331 and is picked, item
// 100 holds 1000 and gives way to 200. Item 0 also gives way, while the unknown 9999 is returned
// as it is, so a caller can receive an id that has no record.
TEST_F(Lookups, PickItemByLookTakesTheItemOnlyWithALookForThatType) {
  struct Case {
    uint8_t Type;
    uint16_t Item;
    uint16_t Picked;
  };
  for (const Case& c : {
           Case{3, 101, 101},                       // a look for type 3
           Case{3, 100, 200},                       // word 1000: no look
           Case{1, 100, 100},                       // the same item has a look for type 1
           Case{3, 0, 200}, Case{5, 101, 200},      // other look types always give the default
           Case{0, 101, 200}, Case{3, 9999, 9999},  // an unknown item reads no look word of 1000
       })
    EXPECT_EQ(PickItemByLook(c.Type, 200, c.Item), c.Picked) << int(c.Type) << " " << c.Item;
}

// The item is picked by its look first, and the flags of the picked item are then tested against
// the mode. 0xA0 has bits 7 and 5 set, which leaves modes 6 and 7 usable in this loop.
TEST_F(Lookups, UseFlagsForbidModesOfThePickedItem) {
  // 0xA0: bit 5 refuses 0..5 (bit 7's 0 and 2 among them).
  for (int32_t mode = 0; mode <= 7; ++mode)
    EXPECT_EQ(IsItemUsableInMode(3, 200, 101, mode), mode > 5) << mode;
  // 0x80 alone: modes 0 and 2.
  EXPECT_FALSE(IsItemUsableInMode(3, 200, 102, 0));
  EXPECT_TRUE(IsItemUsableInMode(3, 200, 102, 1));
  EXPECT_FALSE(IsItemUsableInMode(3, 200, 102, 2));
  EXPECT_TRUE(IsItemUsableInMode(3, 200, 102, 3));
  // The default is judged when the item has no look: 200 carries no flags.
  EXPECT_TRUE(IsItemUsableInMode(5, 200, 101, 0));
  // Unknown items are usable.
  EXPECT_TRUE(IsItemUsableInMode(3, 0, 9999, 0));
  // Without a table there are no flags to read and the answer is usable, the same as for an
  // unknown item. TearDown sets the pointer to null anyway, so nothing needs restoring here.
  ItemTable = nullptr;
  EXPECT_TRUE(IsItemUsableInMode(3, 200, 101, 0));
}

// A look type with no word of its own, such as 5, and an unknown item both read 0. ItemClassByte
// returns the byte that SetUp stored through UseFlags, so the two names share one field.
TEST_F(Lookups, LookWordsAndRecordBytes) {
  EXPECT_EQ(ItemLookWord(100, 1), 1201);
  EXPECT_EQ(ItemLookWord(101, 3), 2331);
  EXPECT_EQ(ItemLookWord(101, 5), 0);
  EXPECT_EQ(ItemLookWord(9999, 3), 0);
  EXPECT_EQ(ItemClassByte(101), 0xA0);
  EXPECT_EQ(ItemClassByte(9999), 0);
}

TEST_F(Lookups, ItemPictureNumberTakesTheSecondPictureForLooks2And4) {
  EXPECT_EQ(ItemPictureNumber(1, 2), 500);  // no local player
  // TearDown removes this callback. Until it is set there is no body type to go by, and even look
  // 2 gives the first picture, 500.
  ItemTableLinks().LocalBodyType = [] { return 4; };
  EXPECT_EQ(ItemPictureNumber(1, 2), 501);
  EXPECT_EQ(ItemPictureNumber(1, 4), 501);
  EXPECT_EQ(ItemPictureNumber(1, 3), 500);
  EXPECT_EQ(ItemPictureNumber(1, 0), 501);  // look 0: the local body type 4
  // Record 2 is item 101, whose AltPicture was left at 0, so the look falls back to the first
  // picture.
  EXPECT_EQ(ItemPictureNumber(2, 2), 600);  // no second picture
  EXPECT_EQ(ItemPictureNumber(9001, 2), 0);
}

TEST(LookupRules, PartSlotOfPos) {
  // Positions 11 to 17 give the position less 10, so 14 gives 4. Position 18 breaks the pattern
  // with slot 12, and the rest answer 0.
  const uint8_t expected[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 12, 0};
  for (uint8_t p = 0; p < 20; ++p)
    EXPECT_EQ(PartSlotOfPos(p), expected[p]) << int(p);
  EXPECT_EQ(PartSlotOfPos(255), 0);
}

TEST(LookupRules, LevelsAndJobs) {
  // In these cases each unit of the second argument adds 120: 100 + 120 is 220, and 150 + 2 * 120
  // is 390.
  EXPECT_EQ(EffectiveLevel(100, 1), 220);
  EXPECT_EQ(EffectiveLevel(100, 0), 100);
  EXPECT_EQ(EffectiveLevel(150, 2), 390);
  EXPECT_EQ(MaxLevelOf(1), 200);
  EXPECT_EQ(MaxLevelOf(0), 195);
  // A negative argument is treated like 0 and does not lower the limit.
  EXPECT_EQ(MaxLevelOf(-3), 195);
  for (int32_t job = 5; job <= 12; ++job)
    EXPECT_EQ(IsValue7To10(job), job >= 7 && job <= 10);
  // The matching number is the job plus 6, for jobs 1 to 6. 13 with job 7 and 6 with job 0 fit the
  // sum but lie outside that job range, so both are refused.
  EXPECT_TRUE(IsElementOfType(7, 1));
  EXPECT_TRUE(IsElementOfType(12, 6));
  EXPECT_FALSE(IsElementOfType(8, 1));
  EXPECT_FALSE(IsElementOfType(13, 7));  // job 7 has no element
  EXPECT_FALSE(IsElementOfType(6, 0));
}

TEST_F(Lookups, NpcClass4000IsClassWord4000To5999) {
  EXPECT_TRUE(IsNpcClass4000(40001));
  EXPECT_TRUE(IsNpcClass4000(40002));
  EXPECT_FALSE(IsNpcClass4000(40003));
  EXPECT_FALSE(IsNpcClass4000(40004));
  // Id 0 and the unlisted 40099 have no record, hence no class word to fall in the range.
  EXPECT_FALSE(IsNpcClass4000(0));
  EXPECT_FALSE(IsNpcClass4000(40099));
  EXPECT_EQ(NpcClassWord(40002), 5999);
  NpcTable = nullptr;
  EXPECT_FALSE(IsNpcClass4000(40001));
}

TEST_F(Lookups, FixedIdSets) {
  // The two functions are inverses over three ids: kind k belongs to item 34464 + k, so kind 2 is
  // 34466. Outside that range both answer 0.
  EXPECT_EQ(CityCardKind(34465), 1);
  EXPECT_EQ(CityCardKind(34467), 3);
  EXPECT_EQ(CityCardKind(34468), 0);
  EXPECT_EQ(CityCardItem(2), 34466);
  EXPECT_EQ(CityCardItem(0), 0);
  EXPECT_EQ(CityCardItem(4), 0);

  EXPECT_TRUE(IsMallTaggedItem(35058));  // by id, even without a record
  EXPECT_TRUE(IsMallTaggedItem(103));    // by sub-kind
  EXPECT_FALSE(IsMallTaggedItem(101));
  EXPECT_FALSE(IsMallTaggedItem(0));
}

TEST_F(Lookups, MaidGrade) {
  struct Case {
    uint16_t Item;
    uint8_t Fine;
    uint8_t Plain;
  };
  // The fine grade repeats every six list numbers and the plain grade every two, both starting at
  // 1. List number 8 is therefore fine 2 and plain 2, while 6 is fine 6 and plain 2. An item
  // outside the list, such as 100, has grade 0.
  for (const Case& c : {
           Case{39303, 2, 2},  // list number 8
           Case{39301, 1, 1},  // 7
           Case{39096, 1, 1},  // 1
           Case{39302, 2, 2},  // 2
           Case{39434, 6, 2},  // 6
           Case{100, 0, 0},
       }) {
    EXPECT_EQ(MaidGrade(c.Item, true), c.Fine) << c.Item;
    EXPECT_EQ(MaidGrade(c.Item, false), c.Plain) << c.Item;
  }
}

TEST(LookupRules, FurnitureOffsetsAndPlacedFurniture) {
  struct Case {
    uint16_t Item;
    int32_t Y;
  };
  for (const Case& c : {Case{38049, 15}, Case{39219, 15}, Case{39085, 20}, Case{39057, 10},
                        Case{39078, 25}, Case{39198, 5}, Case{39079, 0}, Case{0, 0}}) {
    // The point starts at 7,7 so that a coordinate left unwritten shows up. X must come back as 0
    // even for items that have no offset.
    TLookupPoint p{7, 7};
    FurnitureDrawOffset(c.Item, p);
    EXPECT_EQ(p, (TLookupPoint{0, c.Y})) << c.Item;
  }
  TLookupPoint p{3, 4};
  // Item 39078 has an offset of 25 in FurnitureDrawOffset, so a zero here shows that ZeroOffset
  // does not look at the item.
  ZeroOffset(39078, p);
  EXPECT_EQ(p, TLookupPoint{});

  // Results count from 1 so that 0 can mean not found. Item 39001 stands at vector indexes 1 and
  // 3, and the first of them gives 2.
  const std::vector<uint16_t> placed = {0, 39001, 39540, 39001};
  EXPECT_EQ(IndexOfPlacedFurniture(39001, placed), 2);
  EXPECT_EQ(IndexOfPlacedFurniture(39540, placed), 3);
  EXPECT_EQ(IndexOfPlacedFurniture(0, placed), 0);  // empty slots never match
  EXPECT_EQ(IndexOfPlacedFurniture(39002, placed), 0);
}

// The value is the resource word times ten, plus one when the third argument is 1: 6553 * 10 + 1
// is 65531. A third argument of 2 adds nothing. Results above 65535 become 0 instead of wrapping,
// and an unknown building gives 0 without the extra one.
TEST_F(Lookups, BuildingResourceValue) {
  EXPECT_EQ(BuildingResourceValue(7, 1, 0), 1000);
  EXPECT_EQ(BuildingResourceValue(7, 1, 1), 1001);
  EXPECT_EQ(BuildingResourceValue(7, -4, 2), 1000);  // below 1 reads word 17
  EXPECT_EQ(BuildingResourceValue(7, 2, 1), 65531);
  EXPECT_EQ(BuildingResourceValue(7, 3, 0), 0);  // 65540 exceeds 65535
  EXPECT_EQ(BuildingResourceValue(7, 9, 0), 0);
  EXPECT_EQ(BuildingResourceValue(8, 1, 0), 0);  // 70000
  EXPECT_EQ(BuildingResourceValue(9, 1, 1), 0);  // no such building
}

TEST(LookupRules, GridNeighbourSlot) {
  struct Case {
    int32_t Slot, Rows, Cols, Dir, Result;
  };
  // Slots count from 1, five to a row even when fewer columns are in use. Slot 7 is row 2, column
  // 2, so direction 9 leads to row 3, column 3, which is 13. Slot 6 begins a row, so direction 4
  // gives 0 and does not run back into slot 5.
  for (const Case& c : {
           Case{1, 5, 5, 8, 6},
           Case{6, 5, 5, 4, 0},
           Case{3, 5, 3, 6, 0},  // column 4 lies outside 3 columns
           Case{3, 5, 3, 4, 2},
           Case{7, 5, 5, 1, 1},
           Case{7, 5, 5, 9, 13},
           Case{7, 5, 5, 3, 3},
           Case{21, 5, 5, 8, 0},  // below the last row
           Case{9, 5, 3, 6, 0},   // the slot itself lies outside
           Case{9, 5, 3, 5, 9},   // direction 5 is the slot, unchecked
           Case{7, 5, 5, 0, 0},
           Case{7, 5, 5, 10, 0},
           Case{0, 5, 5, 6, 0},
           Case{-4, 5, 5, 6, 0},
           Case{INT32_MAX, 5, 5, 2, 0},
       })
    EXPECT_EQ(GridNeighbourSlot(c.Slot, c.Rows, c.Cols, c.Dir), c.Result)
        << c.Slot << " " << c.Rows << "x" << c.Cols << " dir " << c.Dir;
}

// Equal slots match, and 5 pairs with 10 and 1 with 9. The range check comes before equality: 0
// and 11 do not match even themselves.
TEST(LookupRules, SlotCompatibleGroups) {
  EXPECT_TRUE(IsSlotCompatible(4, 4));
  EXPECT_TRUE(IsSlotCompatible(5, 10));
  EXPECT_TRUE(IsSlotCompatible(1, 9));
  EXPECT_FALSE(IsSlotCompatible(4, 5));
  EXPECT_FALSE(IsSlotCompatible(10, 3));
  EXPECT_FALSE(IsSlotCompatible(0, 0));
  EXPECT_FALSE(IsSlotCompatible(11, 11));
  EXPECT_FALSE(IsSlotCompatible(1, 11));
}

// Knows a single number, so a result of 17 in the test below also shows that barricade 1 passes
// 21441 to the callback.
int32_t IndexOfElement(int32_t number) {
  return number == 21441 ? 17 : 0;
}

TEST(LookupRules, Barricades) {
  EXPECT_EQ(BarricadeName(1), "\xA9\xDA\xB0\xA8");
  EXPECT_EQ(BarricadeName(2), "");
  EXPECT_EQ(BarricadeElement(1), 0);  // no element list yet
  // The callback is global state, so the test checks the answer before it is set and puts it back
  // to null at the end for the tests that follow.
  SetElementIndexOfNumber(&IndexOfElement);
  EXPECT_EQ(BarricadeElement(1), 17);
  EXPECT_EQ(BarricadeElement(0), 0);
  SetElementIndexOfNumber(nullptr);
}

}  // namespace
