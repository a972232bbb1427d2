// The goods texts of a stall's 23/33 reply: the name suffix and the
// description, over an item table written by the fixtures.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "features/trade/stall_goods_text.h"
#include "fixtures/stall_writers.h"
#include "tests/support/item_fixture.h"

namespace stall_goods_text_test {
namespace {

namespace f = tables::item_field;
using stall_goods::GoodsRecord;

// Builds goods records in memory, runs them through the suffix and description functions against a
// fixed clock and a ten-item table, and compares whole strings, blanks included. The table is made
// once per test in the fixture's constructor; the records vary by case and start from one plain
// record. The last test takes the other end of the path and reads a record out of a message body.
constexpr uint16_t kSword = 1001;   // weapon, ATK stored 130
constexpr uint16_t kTwin = 1002;    // weapon, ATK 130 and DEF 110
constexpr uint16_t kPlain = 1003;   // no place, ATK stored 100, DEF stored 99
constexpr uint16_t kHat = 1004;     // head piece with a 240-hour limit
constexpr uint16_t kBook = 1005;    // kind 20
constexpr uint16_t kPotion = 1006;  // three uses
constexpr uint16_t kRuby = 1007;    // socket stone, stone bonus 5
constexpr uint16_t kCharm = 1008;   // anti-seal 30
constexpr uint16_t kRing = 1009;    // place 6
constexpr uint16_t kBox = 34194;    // holds a second item
constexpr uint16_t kGun = 1010;     // weapon, Shooting 120
// Time counted in days, so an hour is 1/24; passing it in keeps the time limit texts independent
// of the real clock.
constexpr double kNow = 46000.0;

class StallGoodsText : public ::testing::Test {
 protected:
  StallGoodsText() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Gives the weapons a shared base with one bonus of 130, which is shown as +30 because bonuses
    // are stored with 100 added. A later call on the returned record can add fields or overwrite
    // these, as the gun does with its own attribute and 120.
    const auto weapon = [&w](uint16_t id, const char* name) -> fixtures::TableRecord& {
      return AddItem(w, id, name)
          .U8(f::Kind, 1)
          .U8(f::EquipPos, 1)
          .U16(f::BonusAttr1, 210)
          .I32(f::BonusValue1, 130);
    };
    weapon(kSword, "Sword").Str(f::Description, f::DescriptionCapacity, "Sword text");
    weapon(kTwin, "Twin").U16(f::BonusAttr2, 211).I32(f::BonusValue2, 110);
    weapon(kGun, "Gun").U16(f::BonusAttr1, 217).I32(f::BonusValue1, 120);
    // BonusValue1 is not written here, so the first bonus keeps the value AddItem starts with.
    AddItem(w, kPlain, "Plain")
        .U8(f::Kind, 1)
        .U16(f::BonusAttr1, 210)
        .U16(f::BonusAttr2, 211)
        .I32(f::BonusValue2, 99);
    AddItem(w, kHat, "Hat")
        .U8(f::Kind, 3)
        .U8(f::EquipPos, 3)
        .U16(f::TimeLimit, 240)
        .Str(f::Description, f::DescriptionCapacity, "Hat text");
    AddItem(w, kBook, "Book")
        .U8(f::Kind, 20)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 120)
        .Str(f::Description, f::DescriptionCapacity, "Book text");
    AddItem(w, kPotion, "Potion")
        .U8(f::Kind, 2)
        .U16(f::UseCount, 3)
        .Str(f::Description, f::DescriptionCapacity, "Potion text");
    AddItem(w, kRuby, "Ruby").U8(f::Kind, 52).U8(f::Rank, 5);
    AddItem(w, kCharm, "Charm").U8(f::Kind, 1).U8(f::SubKind, 145).U8(416, 30);
    AddItem(w, kRing, "Ring")
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 6)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 130);
    AddItem(w, kBox, "Box").U8(f::Kind, 1).U8(f::EquipPos, 9);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
  }

  // A single unworn piece without upgrade, enhancement or stone, so that a case sets just the
  // fields it is about.
  static GoodsRecord Goods(uint16_t id) {
    GoodsRecord g;
    g.Slot = 1;
    g.ItemId = id;
    g.Stock = 1;
    g.Mode = 1;
    return g;
  }
  std::string Description(const GoodsRecord& g) const {
    // A description can be refused as well as empty. The marker text makes the refusal comparable
    // in the same table of strings.
    return stall_goods::GoodsDescription(g, *items_, kNow).value_or("<ends the list>");
  }

  std::unique_ptr<TFItem> items_;
};

TEST_F(StallGoodsText, NameSuffixCarriesUpgradeAndEnhancementMarks) {
  // The upgrade is written as "+3" and the enhancement as "+ 2" with a blank, which keeps the two
  // apart when only one is there. A wear of 250 means fully worn and drops the enhancement but not
  // the upgrade.
  struct Case {
    const char* Name;
    uint16_t Id;
    uint8_t Upgrade, Enhance, Wear;
    const char* Suffix;
  } cases[] = {
      {"upgrade and enhancement", kSword, 3, 2, 0, "+3+ 2"},
      {"upgrade only", kSword, 2, 0, 0, "+2"},
      {"worn out hides the enhancement", kSword, 3, 2, 250, "+3"},
      {"place 6 takes no upgrade", kRing, 3, 2, 0, "+ 2"},
      {"not equipment", kPlain, 3, 2, 0, ""},
  };
  for (const Case& c : cases) {
    GoodsRecord g = Goods(c.Id);
    g.UpgradeLevel = c.Upgrade;
    g.EnhanceLevel = c.Enhance;
    g.Wear = c.Wear;
    EXPECT_EQ(stall_goods::NameSuffix(g, *items_), c.Suffix) << c.Name;
  }
}

TEST_F(StallGoodsText, DescriptionsFollowTheRules) {
  const double hour = 1.0 / 24;
  // Set is a plain function pointer, so the lambdas below must not capture anything.
  struct Case {
    const char* Name;
    uint16_t Id;
    void (*Set)(GoodsRecord&);
    std::string Text;
  } cases[] = {
      {"upgrade share of one bonus", kSword,
       [](GoodsRecord& g) {
         // Upgrade level 2 is worth 4 on a single bonus. The high nibble of BonusAdjust changes
         // the first bonus: 130 - 100 + 3 gives +33, and the upgrade's +4 is written behind it,
         // not added in.
         g.UpgradeLevel = 2;
         g.BonusAdjust = 0x30;
       },
       "ATK:+33+4 State: 100/100"},
      {"upgrade share of two bonuses", kTwin,
       [](GoodsRecord& g) {
         // With two bonuses the same level gives each of them 2 instead of 4. The low nibble is 0
         // here, so DEF stays at 110 - 100 = +10.
         g.UpgradeLevel = 2;
         g.BonusAdjust = 0x30;
       },
       "ATK:+33+2, DEF:+10+2 State: 100/100"},
      {"nibble $92 is -1 and +2", kTwin, [](GoodsRecord& g) { g.BonusAdjust = 0x92; },
       "ATK:+29, DEF:+12 State: 100/100"},
      {"stored 100 shows no number, 99 with +1 shows +0", kPlain,
       [](GoodsRecord& g) { g.BonusAdjust = 0x01; }, "ATK, DEF:+0"},
      {"enhancement share of level 3", kSword, [](GoodsRecord& g) { g.EnhanceLevel = 3; },
       "ATK:+30+6 State: 100/100"},
      {"enhancement share of level 10", kSword, [](GoodsRecord& g) { g.EnhanceLevel = 10; },
       "ATK:+30+32 State: 100/100"},
      {"enhancement beyond the table", kSword, [](GoodsRecord& g) { g.EnhanceLevel = 11; },
       "<ends the list>"},
      {"beyond the table but worn out needs no share", kSword,
       [](GoodsRecord& g) {
         // Full wear takes the enhancement share away before the level is looked up, so level 11
         // does no harm here although it ends the list in the case above.
         g.EnhanceLevel = 11;
         g.Wear = 250;
       },
       "ATK:+30 State: 0/100"},
      {"inserted stone", kSword, [](GoodsRecord& g) { g.InsertedStone = kRuby; },
       "ATK:+30+10 State: 100/100 Inserted:Ruby"},
      {"the stone's, upgrade's and enhancement's shares in that order", kSword,
       [](GoodsRecord& g) {
         g.InsertedStone = kRuby;
         g.UpgradeLevel = 2;
         g.EnhanceLevel = 3;
       },
       "ATK:+30+10+4+6 State: 100/100 Inserted:Ruby"},
      {"shooting takes the upgrade share here", kGun, [](GoodsRecord& g) { g.UpgradeLevel = 2; },
       "Shooting:+20+4 State: 100/100"},
      {"uses in front, own text behind", kPotion, [](GoodsRecord& g) { g.Wear = 100; },
       "(Uses:2use) Potion text"},
      {"no wear shows every use", kPotion, [](GoodsRecord&) {}, "(Uses:3use) Potion text"},
      {"anti-seal", kCharm, [](GoodsRecord&) {}, "(Anti-seal:30%)"},
      {"kind 20 shows its own text", kBook, [](GoodsRecord&) {}, "Book text"},
      {"the held item of the box", kBox,
       [](GoodsRecord& g) {
         // Enhancement and wear of the record are shown for the held item. The state falls from
         // 100 to 0 over a wear of 250, so 50 leaves 80. The potion's own uses and text do not
         // appear.
         g.SecondItem = kPotion;
         g.EnhanceLevel = 2;
         g.Wear = 50;
       },
       "Item: Potion+ 2 State: 80/100"},
  };
  for (const Case& c : cases) {
    GoodsRecord g = Goods(c.Id);
    c.Set(g);
    EXPECT_EQ(Description(g), c.Text) << c.Name;
  }

  struct TimeCase {
    const char* Name;
    // Hours from now to the start, negative when the start has passed. The hat lasts 240 hours, so
    // -210 leaves 30 hours, or 1 day and 6 hours; less than an hour left reads "In 1 hr".
    double HoursToStart;
    std::string Text;
  } times[] = {
      {"30 hours before the end", -210, "(Time:1Day 6hr) State: 100/100 Hat text"},
      {"20 minutes before the end", -240 + 1.0 / 3, "(Time:In 1 hr) State: 100/100 Hat text"},
      {"after the end", -241, "(Time:Broken) State: 100/100 Hat text"},
      {"not started yet", 5, "(Time:10Day ) State: 100/100 Hat text"},
  };
  for (const TimeCase& t : times) {
    GoodsRecord g = Goods(kHat);
    g.StartTime = kNow + t.HoursToStart * hour;
    EXPECT_EQ(Description(g), t.Text) << t.Name;
  }
}

TEST_F(StallGoodsText, RecordsReadFieldByFieldAndShortOnesAreRefused) {
  // Nearly every field gets a value of its own, so two fields read in the wrong order would show
  // up.
  fixtures::StallGoods sent;
  sent.Slot = 7;
  sent.ItemId = kSword;
  sent.Stock = 3;
  sent.Wear = 9;
  sent.Price = 0xFFFFFFFE;
  sent.ItemByte5 = 5;
  sent.EnhanceLevel = 4;
  sent.InsertedStone = kRuby;
  sent.StartTime = 45000.5;
  sent.UpgradeLevel = 2;
  sent.BonusAdjust = 0x92;
  sent.LookItem = 1234;
  sent.Tag = -77;
  sent.SecondItem = 4321;
  sent.Mode = 2;
  const std::string body = fixtures::StallGoodsBody(1, 0, 0, 0, {sent});
  // Skips the two message number bytes and the header to reach the first record. The view points
  // into body, which therefore has to be a named string that outlives it.
  const std::string_view record = std::string_view(body).substr(2 + stall_goods::kHeaderBytes);
  const std::optional<GoodsRecord> g = stall_goods::ReadGoodsRecord(record);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Slot, 7);
  EXPECT_EQ(g->ItemId, kSword);
  EXPECT_EQ(g->Stock, 3);
  EXPECT_EQ(g->Wear, 9);
  // The price is sent as unsigned 0xFFFFFFFE and read as a signed 32-bit number, hence -2.
  EXPECT_EQ(g->Price, -2);
  EXPECT_EQ(g->ItemByte5, 5);
  EXPECT_EQ(g->EnhanceLevel, 4);
  EXPECT_EQ(g->InsertedStone, kRuby);
  EXPECT_EQ(g->StartTime, 45000.5);
  EXPECT_EQ(g->UpgradeLevel, 2);
  EXPECT_EQ(g->BonusAdjust, 0x92);
  EXPECT_EQ(g->LookItem, 1234);
  EXPECT_EQ(g->Tag, -77);
  EXPECT_EQ(g->SecondItem, 4321);
  EXPECT_EQ(g->Mode, 2);
  // Without its first byte the only record is one byte short, and it is refused as a whole instead
  // of being read in part.
  EXPECT_FALSE(stall_goods::ReadGoodsRecord(record.substr(1)));
}

}  // namespace
}  // namespace stall_goods_text_test
