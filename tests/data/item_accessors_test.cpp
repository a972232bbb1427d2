// The item accessors and predicates over one small table, as tables of cases:
// values set by raw offset, read back by name.
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "tests/support/item_fixture.h"

namespace {

namespace f = tables::item_field;
using fixtures::TableFileWriter;

// Ids of the fixture items.
enum : uint16_t {
  kSword = 101,      // firearm worn at 6, sub-kind 138, bits 16 and 512
  kPart = 102,       // machine part at 12, variant 9
  kBottle = 103,     // supply bottle of SP + 50
  kHerb = 104,       // a plain stackable item
  kOre = 105,        // a material
  kBench = 106,      // two-cell furniture
  kCart = 107,       // vehicle
  kLocked = 108,     // restriction bits 4 and 1
  kMarked = 109,     // restriction bits 4 and 128
  kHeld = 110,       // held back
  kStool = 111,      // kind 29, one cell, no placement words
  kShelf = 112,      // kind 29, one cell, placement word 1, all placement bytes
  kShelfGap = 113,   // the same with placement byte 2 zero
  kRug = 114,        // kind 28, one cell
  kFloor = 115,      // kind 30, sub-kind 152
  kBox = 116,        // kind 17 with content 777
  kStall = 117,      // sub-kind 112, rank 6
  kCrate = 118,      // sub-kind 108, rank 6
  kFurn4 = 119,      // furniture flags 4, placement byte 3 = 2
  kFurn2 = 120,      // furniture flags 2, placement byte 3 = 2
  kRobotPart = 121,  // kind 55
  kDye = 122,        // sub-kind 57
  kHat = 123,        // worn at 1, look words 3 and 4, use count 3
  kStone = 124,      // kind 24
  kPos9 = 125,       // equipment position 9
};

// One table serves every test in the suite, so the tests only query it. A case that needs another
// field value needs another item, since changing an existing one can alter the answers of the
// other tests that ask about it.
class ItemAccessors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TableFileWriter w(tables::kItemLayout, kTestKeys);
    // The header is given a use count so that a lookup falling back to it can be told from one
    // that answers a plain zero. TestWord423 of an unknown id gives 1 because it sees these 5
    // uses, while GetUseCount of the unknown id 9999 still gives 0.
    w.Header().U16(f::UseCount, 5);
    AddItem(w, kSword)
        .U8(f::Kind, 11)
        .U8(f::EquipPos, 6)
        .U8(f::SubKind, 138)
        .U16(f::RestrictFlags, 16 | 512)
        .U16(f::Word20, 1001)
        .U16(f::TimeLimit, 40);
    // The time limit is the same 40 as the sword's on purpose. GetTimeLimit returns 40 for the
    // sword at position 6 but 0 for this part at position 12, so the difference can only come from
    // what the item is and not from the stored word.
    AddItem(w, kPart).U8(f::EquipPos, 12).U8(f::PartVariant, 9).U16(f::TimeLimit, 40);
    // Bonus values are stored 100 too high, which lets them go negative. The stored 150 reads back
    // as 50 through GetBonus25Value, while GetEffect hands out the raw 150.
    AddItem(w, kBottle).U8(f::SubKind, 154).U16(f::BonusAttr1, 26).I32(f::BonusValue1, 150);
    AddItem(w, kHerb).U8(f::Kind, 3);
    AddItem(w, kOre).U16(f::Material, 5);
    AddItem(w, kBench).U8(f::Kind, 29).U8(f::Width, 2);
    AddItem(w, kCart).U8(f::Kind, 39);
    AddItem(w, kLocked).U16(f::RestrictFlags, 4 | 1);
    AddItem(w, kMarked).U16(f::RestrictFlags, 4 | 128);
    AddItem(w, kHeld).U8(f::HeldBack, 1);
    AddItem(w, kStool).U8(f::Kind, 29);
    // The shelf and the item after it differ in placement byte 2 alone. That one byte moves
    // GetFurniturePlaceKind from 0 to 255, so the two records must stay equal in everything else.
    AddItem(w, kShelf)
        .U8(f::Kind, 29)
        .U16(f::PlaceWord1, 1)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte2, 1)
        .U8(f::PlaceByte3, 1);
    AddItem(w, kShelfGap)
        .U8(f::Kind, 29)
        .U16(f::PlaceWord1, 1)
        .U8(f::PlaceByte1, 1)
        .U8(f::PlaceByte3, 1);
    AddItem(w, kRug).U8(f::Kind, 28);
    AddItem(w, kFloor).U8(f::Kind, 30).U8(f::SubKind, 152);
    AddItem(w, kBox).U8(f::Kind, 17).U16(f::Content, 777);
    AddItem(w, kStall).U8(f::SubKind, 112).U8(f::Rank, 6);
    AddItem(w, kCrate).U8(f::SubKind, 108).U8(f::Rank, 6);
    // This item and the next share placement byte 3 and differ only in the furniture flags.
    // TestFurnitureBytes answers 3 for flags 4 and 0 for flags 2, which shows that the byte alone
    // is not enough.
    AddItem(w, kFurn4).U8(f::FurnitureFlags, 4).U8(f::PlaceByte3, 2);
    AddItem(w, kFurn2).U8(f::FurnitureFlags, 2).U8(f::PlaceByte3, 2);
    AddItem(w, kRobotPart).U8(f::Kind, 55).U16(f::LookWord1, 3);
    AddItem(w, kDye).U8(f::SubKind, 57);
    // Look words 3 and 4 hold different values because GetLookWord takes a look type, not a word
    // number: type 1 reads word 3 and type 2 reads word 4. Equal values would hide a swap. The
    // bonus fields feed the slot test, where 90 becomes -10.
    AddItem(w, kHat)
        .U8(f::EquipPos, 1)
        .U16(f::LookWord3, 4233)
        .U16(f::LookWord4, 4232)
        .U16(f::UseCount, 3)
        .U16(f::BonusAttr1, 210)
        .U8(f::BonusByte1, 7)
        .I32(f::BonusValue1, 90);
    AddItem(w, kStone).U8(f::Kind, 24);
    AddItem(w, kPos9).U8(f::EquipPos, 9);
    // From here on the ids are literals, because the accessors under test compare the id itself.
    // Changing one of these numbers changes which rule applies, unlike the named ids above, where
    // the fields decide.
    AddItem(w, 34059).U8(f::EquipPos, 9);
    AddItem(w, 39177);
    // The fields match the crate's, yet IsContainerFurniture answers 6 for the crate, its rank,
    // and 1 here. The id rule therefore has to win over the sub-kind rule.
    AddItem(w, 39009).U8(f::SubKind, 108).U8(f::Rank, 6);
    // Sub-kind 109 with rank 6 is set so that the expected 0 from GetSubKind109Param proves the
    // exception for this id. With empty fields a 0 would prove nothing.
    AddItem(w, 39019).U8(f::SubKind, 109).U8(f::Rank, 6);
    AddItem(w, 39003).U8(f::FurnitureFlags, 4);
    AddItem(w, 39218).U8(f::FurnitureFlags, 4).U8(f::PlaceByte3, 2);
    // This item and the two after it all carry rank 7, but GetParam45Of34356 gives 7, 0 and 255
    // for them in turn. Only the first passes its rank through; the other two answers depend on
    // the id.
    AddItem(w, 34360).U8(f::Rank, 7);
    AddItem(w, 34237).U8(f::Rank, 7);
    AddItem(w, 34253).U8(f::Rank, 7);
    // This record and the four after it set no fields. The accessors asked about them need the
    // item to be present in the table, and the tests for unknown ids use neighbours that are left
    // out, such as 39108 beside 39107.
    AddItem(w, 30000);
    AddItem(w, 39107);
    AddItem(w, 39096);
    AddItem(w, 39008);
    AddItem(w, 34164);
    tables::ListNoticeSink notices;
    // The static pointer takes ownership from the smart pointer, so the table outlives this
    // function and has to be deleted by hand in TearDownTestSuite.
    items_ = LoadItems(w, notices).release();
    // A notice means that the load complained, and a load can stop part way and leave later items
    // unindexed. Checking here keeps such a failure from showing up only as many wrong answers
    // below.
    ASSERT_TRUE(notices.Notices.empty());
  }
  static void TearDownTestSuite() {
    delete items_;
    // Clearing the pointer keeps a dangling address from remaining if the suite is set up again,
    // for instance when the tests are repeated in one process.
    items_ = nullptr;
  }

  static TFItem* items_;
};

TFItem* ItemAccessors::items_ = nullptr;

// This fits in 16 bits and must stay absent from the fixture, since the tests rely on the lookup
// failing.
constexpr uint16_t kUnknown = 55555;

// Every answer is widened to int64_t, so that accessors returning flags, bytes, words or signed
// values can share one list.
struct Case {
  const char* Name;
  std::function<int64_t(const TFItem&)> Ask;
  int64_t Expected;
};

// A failing case is reported with its name and the loop goes on, so one run shows all wrong
// answers instead of just the first.
void RunCases(const TFItem& items, const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(c.Ask(items), c.Expected) << c.Name;
}

// The expression is pasted after "t.", so it must start with a member of TFItem, but it can go on
// to a field or a further call, as in GetEffect(kBottle, 1).Kind. The lambda captures nothing,
// which works because the ids are enumerators or constants and not local variables. The cast also
// makes byte results print as numbers instead of characters.
#define ASK(expr) [](const TFItem& t) { return int64_t(t.expr); }

// Several predicates return a parameter where a yes or no might be expected: IsSubKind112 gives
// the stall's rank 6, but 1 for the overriding id 39177. The two display values that depend on a
// parameter fit 13,000 + 1,300 × parameter: 7 gives 22,100 and 255 gives 344,500. So 255 enters
// the sum like any other number. Id 34232 gives 20,000 although it is not in the table.
TEST_F(ItemAccessors, FieldsAndParameters) {
  RunCases(*items_, {
                        {"kind", ASK(GetKind(kSword)), 11},
                        {"equip pos", ASK(GetEquipPos(kSword)), 6},
                        {"look type 1 is word 3", ASK(GetLookWord(kHat, 1)), 4233},
                        {"look type 2 is word 4", ASK(GetLookWord(kHat, 2)), 4232},
                        {"look type 3", ASK(GetLookWord(kHat, 3)), 0},
                        {"time limit of worn", ASK(GetTimeLimit(kSword)), 40},
                        {"time limit of a part", ASK(GetTimeLimit(kPart)), 0},
                        {"box content", ASK(GetBoxContent(kBox)), 777},
                        {"content of a non-box", ASK(GetBoxContent(kHerb)), 0},
                        {"part variant", ASK(GetPartVariant(kPart)), 9},
                        {"variant of a weapon", ASK(GetPartVariant(kSword)), 255},
                        {"bottle kind SP", ASK(GetBonus25Kind(kBottle)), 2},
                        {"bottle value", ASK(GetBonus25Value(kBottle)), 50},
                        {"no bottle", ASK(GetBonus25Value(kHat)), 0},
                        {"effect 1 kind", ASK(GetEffect(kBottle, 1).Kind), 26},
                        {"effect 1 stored value", ASK(GetEffect(kBottle, 1).Value), 150},
                        {"effect 3 is none", ASK(GetEffect(kBottle, 3).Kind), 0},
                        {"uses of the hat", ASK(GetUseCount(kHat)), 3},
                        {"uses of an unknown id", ASK(GetUseCount(9999)), 0},
                        {"sub-kind 112", ASK(IsSubKind112(kStall)), 6},
                        {"39177 overrides", ASK(IsSubKind112(39177)), 1},
                        {"container by sub-kind", ASK(IsContainerFurniture(kCrate)), 6},
                        {"container by id", ASK(IsContainerFurniture(39009)), 1},
                        {"39019 is 0 whatever its sub-kind", ASK(GetSubKind109Param(39019)), 0},
                        {"34356 set member", ASK(GetParam45Of34356(34360)), 7},
                        {"34237", ASK(GetParam45Of34356(34237)), 0},
                        {"34253 outside the range", ASK(GetParam45Of34356(34253)), 255},
                        {"display 34253 uses 255", ASK(GetDisplayValue(34253)), 344'500},
                        {"display 34360", ASK(GetDisplayValue(34360)), 22'100},
                        {"display 34232", ASK(GetDisplayValue(34232)), 20'000},
                    });
}

// The exact number matters here, not just whether it is zero. A failed test is 0 for some
// predicates and 255 for others, such as IsFlag16Equipment of the herb, and a match may be 1, 3 or
// 4. Code that treats any nonzero answer as yes would take 255 for a match.
TEST_F(ItemAccessors, ClassesAndSmallNumbers) {
  RunCases(*items_, {
                        {"firearm", ASK(IsFirearm(kSword)), 1},
                        {"equipment", ASK(IsEquipment(kSword)), 1},
                        {"machine part", ASK(IsMachinePart(kPart)), 1},
                        {"pos 11..17", ASK(IsEquipPos11To17(kPart)), 1},
                        {"multi-cell", ASK(IsMultiCell(kBench)), 1},
                        {"one cell", ASK(IsMultiCell(kStool)), 0},
                        {"furniture", ASK(IsFurniture(kBench)), 1},
                        {"vehicle", ASK(IsVehicle(kCart)), 1},
                        {"kind 24", ASK(IsKind24OrId30000(kStone)), 1},
                        {"id 30000", ASK(IsKind24OrId30000(30000)), 1},
                        {"flag 512 equipment", ASK(IsFlag512Equipment(kSword)), 1},
                        {"use count", ASK(TestWord423(kHat)), 1},
                        {"no use count", ASK(TestWord423(kHerb)), 0},
                        {"sub-kind 138 equipment", ASK(IsSubKind138Equipment(kSword)), 4},
                        {"pos 9 of 34059", ASK(GetPos9Variant(34059)), 1},
                        {"pos 9 other", ASK(GetPos9Variant(kPos9)), 255},
                        {"flag 16 equipment", ASK(IsFlag16Equipment(kSword)), 1},
                        {"flag 16 of a herb", ASK(IsFlag16Equipment(kHerb)), 255},
                        {"trade: herb", ASK(IsTradeBlocked(kHerb)), 0},
                        {"trade: wide furniture", ASK(IsTradeBlocked(kBench)), 255},
                        {"trade: vehicle", ASK(IsTradeBlocked(kCart)), 255},
                        {"flag16 blocked: worn", ASK(IsFlag16Blocked(kHat)), 255},
                        {"flag16 blocked: herb", ASK(IsFlag16Blocked(kHerb)), 0},
                        {"flag state plain", ASK(GetFlagState(kHerb)), 0},
                        {"flag state 4+1", ASK(GetFlagState(kLocked)), 255},
                        {"flag state 4+128", ASK(GetFlagState(kMarked)), 255},
                        {"flag state held", ASK(GetFlagState(kHeld)), 255},
                        {"furniture bytes by id", ASK(TestFurnitureBytes(39003)), 3},
                        {"furniture bytes by set", ASK(TestFurnitureBytes(39218)), 1},
                        {"furniture bytes by byte 3", ASK(TestFurnitureBytes(kFurn4)), 3},
                        {"furniture flags not 4", ASK(TestFurnitureBytes(kFurn2)), 0},
                    });
}

// These accessors combine several fields, and each case is chosen to reach a different outcome.
// GetCompoundState goes through all of its listed results: 255 for held back, 1 for restriction
// bit 4, 2 for two cells, 3 for a vehicle, 0 for a material and 4 for the rest. In IsStackable a
// single disqualifying trait, such as position 9 or a width of 2, is enough for 0.
TEST_F(ItemAccessors, CompositeRules) {
  RunCases(*items_, {
                        {"stackable herb", ASK(IsStackable(kHerb)), 1},
                        {"worn", ASK(IsStackable(kSword)), 0},
                        {"bottle", ASK(IsStackable(kBottle)), 0},
                        {"wide", ASK(IsStackable(kBench)), 0},
                        {"pos 9", ASK(IsStackable(kPos9)), 0},
                        {"machine part", ASK(IsStackable(kPart)), 0},
                        {"place: not furniture", ASK(GetFurniturePlaceKind(kHerb)), 1},
                        {"place: stool", ASK(GetFurniturePlaceKind(kStool)), 2},
                        {"place: shelf", ASK(GetFurniturePlaceKind(kShelf)), 0},
                        {"place: shelf gap", ASK(GetFurniturePlaceKind(kShelfGap)), 255},
                        {"place: rug", ASK(GetFurniturePlaceKind(kRug)), 3},
                        {"place: floor", ASK(GetFurniturePlaceKind(kFloor)), 255},
                        {"compound: held", ASK(GetCompoundState(kHeld)), 255},
                        {"compound: bit 4", ASK(GetCompoundState(kLocked)), 1},
                        {"compound: two cells", ASK(GetCompoundState(kBench)), 2},
                        {"compound: vehicle", ASK(GetCompoundState(kCart)), 3},
                        {"compound: material", ASK(GetCompoundState(kOre)), 0},
                        {"compound: other", ASK(GetCompoundState(kHerb)), 4},
                        {"robot item, no robot table", ASK(GetRobotOfItem(5, kRobotPart)), 1},
                        {"robot: not kind 55", ASK(GetRobotOfItem(5, kHerb)), 0},
                        {"robot: item 0", ASK(GetRobotOfItem(5, 0)), 0},
                        {"release 39107", ASK(GetReleaseItem(39107)), 39107},
                        {"list 39096", ASK(GetListNumber39096(39096)), 1},
                        {"known 39008", ASK(IsItem39008(39008)), 1},
                        {"battle only", ASK(IsBattleOnly(34164)), 1},
                    });
}

// There is no common answer for a missing item. Some accessors give 0, others 255, and a few do
// not need the table at all: IsItem39057 accepts its id without a record, while IsItem39051
// demands one. Parameters with special id ranges are asked with absent ids inside their own range,
// such as 34361.
TEST_F(ItemAccessors, UnknownIdsAnswerTheNeutralValue) {
  RunCases(*items_, {
                        {"kind", ASK(GetKind(kUnknown)), 0},
                        {"part variant", ASK(GetPartVariant(kUnknown)), 255},
                        {"param 34356", ASK(GetParam45Of34356(34361)), 255},
                        {"flag 16 equipment", ASK(IsFlag16Equipment(kUnknown)), 255},
                        {"trade blocked", ASK(IsTradeBlocked(kUnknown)), 255},
                        {"flag 16 blocked", ASK(IsFlag16Blocked(kUnknown)), 255},
                        {"flag state", ASK(GetFlagState(kUnknown)), 255},
                        {"compound", ASK(GetCompoundState(kUnknown)), 255},
                        {"furniture place", ASK(GetFurniturePlaceKind(kUnknown)), 255},
                        {"stackable", ASK(IsStackable(kUnknown)), 0},
                        {"container 39009 unknown elsewhere", ASK(IsContainerFurniture(39012)), 0},
                        {"release 39108 unknown", ASK(GetReleaseItem(39108)), 0},
                        {"known-id predicate", ASK(IsItem39051(39051)), 0},
                        {"table-free predicate", ASK(IsItem39057(39057)), 1},
                        {"header use count", ASK(TestWord423(kUnknown)), 1},
                        {"name", ASK(GetName(kUnknown).size()), 0},
                    });
}

TEST_F(ItemAccessors, BonusSlotsByRecordNumber) {
  std::array<uint8_t, 7> slot{};
  // GetBonusSlot takes a record number, not an item id, so the id has to be translated first.
  const uint16_t record = items_->IndexOf(kHat);
  items_->GetBonusSlot(record, 1, slot);
  // The seven bytes are the attribute as a little-endian word (210, 0), the bonus byte 7, then the
  // value as a little-endian 32-bit number. The stored 90 less 100 is -10, which is F6 FF FF FF.
  EXPECT_EQ(slot, (std::array<uint8_t, 7>{210, 0, 7, 0xF6, 0xFF, 0xFF, 0xFF}));  // -10
  items_->GetBonusSlot(record, 3, slot);
  // The buffer still holds the hat's first slot before this call, so zeros here show that an empty
  // slot overwrites the caller's old bytes.
  EXPECT_EQ(slot, (std::array<uint8_t, 7>{}));
  items_->GetBonusSlot(60000, 1, slot);
  EXPECT_EQ(slot, (std::array<uint8_t, 7>{}));
}

TEST_F(ItemAccessors, SwitchItemsTellTheColourWindowTheirMode) {
  std::vector<std::pair<int, int>> chosen;
  // The link is a global that holds a reference to the local list. It must be reset before the
  // test ends, or a later call would write to a destroyed vector.
  ItemTableLinks().SwitchItemChosen = [&](int32_t mode, uint8_t flag) {
    chosen.emplace_back(int(mode), int(flag));
  };
  EXPECT_TRUE(items_->CheckSwitchItem(kDye));
  EXPECT_TRUE(items_->CheckSwitchItem(34257));
  EXPECT_FALSE(items_->CheckSwitchItem(kHerb));
  // The two accepted items report in call order, the dye as mode 2 with flag 0 and 34257 as mode 3
  // with flag 1. The herb returns false and must not reach the callback, so there is no third
  // entry.
  EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{2, 0}, {3, 1}}));
  ItemTableLinks() = {};
}

TEST_F(ItemAccessors, JobItemsFollowTheLocalPlayersJob) {
  // The table asks for the job through this link. With job 8 only the middle one of the three ids
  // matches, so an accessor that accepted the whole id range would fail.
  ItemTableLinks().LocalJob = [] { return 8; };
  EXPECT_FALSE(items_->GetCompanionItemKind(21191));
  EXPECT_TRUE(items_->GetCompanionItemKind(21192));
  EXPECT_FALSE(items_->GetCompanionItemKind(21195));
  ItemTableLinks() = {};
}

// These functions are static and work from the number alone, so no table is loaded. Most cases sit
// on the edge of a range: block index 6 for 36105 is followed by 1 for 36106, and 36136 falls in
// the gap between blocks and gives 0.
TEST(ItemIdRules, TableFreeMaps) {
  struct IdCase {
    const char* Name;
    int64_t Got, Expected;
  };
  // The text cases compare inside the cast and expect 1, because the list holds only integers. The
  // value 5 is 00000101, and the reversed form puts the lowest bit first, 10100000.
  const IdCase cases[] = {
      {"bin text", int64_t(TFItem::ByteToBinText(5, false) == "00000101"), 1},
      {"bin text reversed", int64_t(TFItem::ByteToBinText(5, true) == "10100000"), 1},
      {"companion first", TFItem::CompanionOfItem36100(36100), 12002},
      {"companion last of block", TFItem::CompanionOfItem36100(36249), 12066},
      {"block index 6", TFItem::BlockIndex36100(36105), 6},
      {"block index 1", TFItem::BlockIndex36100(36106), 1},
      {"between blocks", TFItem::CompanionOfItem36100(36136), 0},
      {"index 25075", TFItem::GetIndex25075(25129), 15},
      {"weapon class", TFItem::GetWeaponClass(25131), 1},
      {"no weapon class", TFItem::GetWeaponClass(25030), 0},
      {"robot switch", TFItem::IsRobotSwitchKind(19039), 1},
      {"not robot switch", TFItem::IsRobotSwitchKind(19007), 0},
      {"type 39107", TFItem::ItemOfType39107(3), 39127},
      {"world map", TFItem::IsWorldMapItem(34004), 58001},
      {"insert gem", TFItem::IsInsertGem(22179), 1},
  };
  for (const IdCase& c : cases)
    EXPECT_EQ(c.Got, c.Expected) << c.Name;
}

}  // namespace
