/*
 * Checks the text, the rebuild rule and the placement of the item pop-up, then the counting of
 * worn set pieces. The fixture writes a small item table, loads it and publishes table, form and
 * server time through globals, so a test only makes an icon, shows it and reads the form's public
 * fields. The form remembers which icon object it last described, and several tests depend on that
 * identity rather than on the item id. The last test stands apart: it calls ItemSetValues with
 * plain arguments and loads no table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "hud/popups/pop_info_form.h"
#include "items/item_icon.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"

namespace item_popup_test {

namespace itf = tables::item_field;
using Lines = std::vector<std::string>;

// Compares whole lines, trailing blanks included, so "Time:1Day " matches only with its last
// space.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

constexpr uint16_t kSword = 1001;   // weapon, ATK bonus
constexpr uint16_t kShield = 1002;  // two qualifying bonus slots
constexpr uint16_t kRing = 1003;    // timed, 24 hours
constexpr uint16_t kBow = 1004;     // a firearm with 7 uses
constexpr uint16_t kCloak = 1005;   // model only for women
constexpr uint16_t kPotion = 1006;  // stored amount (sub-kind 154)
constexpr uint16_t kTimed = 1008;   // timed, 53 hours

// Owns the table and the form behind the globals. Members are destroyed after TearDown has cleared
// the globals, so no global outlives its object.
class ItemPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // Bonus values are stored with 100 as neutral: 120 shows as "+20" and the shield's 105 as
    // "+5". The 22-byte description here and the shield's 23-byte one lie on either side of the
    // point where the text takes a second row.
    AddItem(w, kSword, "Sword")
        .U8(itf::EquipPos, 1)
        .U8(itf::Rank, 3)
        .U16(itf::Material, 2)
        .U16(itf::BonusAttr1, 210)
        .I32(itf::BonusValue1, 120)
        .Str(itf::Description, itf::DescriptionCapacity, std::string(22, 'd'));
    AddItem(w, kShield, "Shield")
        .U8(itf::EquipPos, 2)
        .U16(itf::BonusAttr1, 211)
        .I32(itf::BonusValue1, 110)
        .U16(itf::BonusAttr2, 207)
        .I32(itf::BonusValue2, 105)
        .Str(itf::Description, itf::DescriptionCapacity, std::string(23, 'd'));
    // TimeLimit is in hours while ServerTime counts days, so 24 is one day and 53 is 2 days 5
    // hours. Neither timed item has a description.
    AddItem(w, kRing, "Ring").U8(itf::EquipPos, 6).U16(itf::TimeLimit, 24);
    AddItem(w, kTimed, "Band").U8(itf::EquipPos, 6).U16(itf::TimeLimit, 53);
    AddItem(w, kBow, "Bow").U8(itf::Kind, 11).U16(itf::UseCount, 7);
    AddItem(w, kCloak, "Cloak").U8(itf::EquipRestriction, 2);
    // With 100 as neutral, 600 gives the total of 500 that the stored-amount test expects.
    AddItem(w, kPotion, "Flask")
        .U8(itf::SubKind, 154)
        .U16(itf::BonusAttr1, 25)
        .I32(itf::BonusValue1, 600);
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    form_ = std::make_unique<TFq_PopInfoForm>();
    PopInfoForm = form_.get();
    // A time well above zero leaves room for start times some days before it.
    ServerTime = 1000.0;
  }
  void TearDown() override {
    // LocalPlayer may still point at a player that lived in a test body, so it is cleared here for
    // every test.
    PopInfoForm = nullptr;
    ItemTable = nullptr;
    LocalPlayer = nullptr;
    ServerTime = 0;
  }

  // Each call makes a new object that lives as long as the fixture. The form tells icons apart by
  // object, so an address freed and used again could pass for the icon already shown. Holding them
  // by pointer also keeps earlier references valid when the vector grows.
  TWk_ItemImage& Icon(int32_t id, int32_t x = 100, int32_t y = 100) {
    icons_.push_back(std::make_unique<TWk_ItemImage>());
    TWk_ItemImage& icon = *icons_.back();
    icon.ItemId = id;
    icon.SetPosition(x, y);
    icon.SetSize(32, 32);
    return icon;
  }
  // Returns the form's own list, not a copy: the next Show changes what an earlier reference sees.
  // Copy the lines to compare two pop-ups.
  const Lines& Show(TFq_ItemImage& icon) {
    form_->ShowItemInfo(&icon);
    return form_->Lines;
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TFq_PopInfoForm> form_;
  std::vector<std::unique_ptr<TWk_ItemImage>> icons_;
};

TEST_F(ItemPopupTest, BuildsOncePerIconUntilTheInventoryAsksAgain) {
  TWk_ItemImage& sword = Icon(kSword);
  // Thirty calls stand for thirty frames of hovering over one icon; just the first may build.
  for (int i = 0; i < 30; ++i)
    form_->ShowItemInfo(&sword);
  EXPECT_EQ(form_->BuildCount, 1u);
  EXPECT_TRUE(form_->Visible);

  // Another icon with the same item is another object: rebuilt.
  form_->ShowItemInfo(&Icon(kSword));
  EXPECT_EQ(form_->BuildCount, 2u);
  form_->ShowItemInfo(&sword);
  // Only the latest icon is remembered, so going back to the first one builds a third time.
  EXPECT_EQ(form_->BuildCount, 3u);

  // The flag is good for one rebuild: the first call builds and resets it to 0, the second finds
  // the text current. Hence 4 builds, not 5.
  form_->ForceRebuild = 1;
  form_->ShowItemInfo(&sword);
  form_->ShowItemInfo(&sword);
  EXPECT_EQ(form_->BuildCount, 4u);
  EXPECT_EQ(form_->ForceRebuild, 0);

  // 99999 leaves the text; id 0 hides; an id the table lacks keeps the old
  // text visible.
  form_->ShowItemInfo(&Icon(99999));
  EXPECT_EQ(form_->Lines.front(), "[ Sword ]");
  form_->ShowItemInfo(&Icon(4321));
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->Lines.front(), "[ Sword ]");
  form_->ShowItemInfo(&Icon(0));
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(form_->Lines.empty());
  // The remembered icon is dropped along with the text; otherwise returning to that icon could
  // count as already shown.
  EXPECT_EQ(form_->ShownObject, nullptr);
  form_->ShowItemInfo(nullptr);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(ItemPopupTest, UpgradeMarksAndTheirBonusExtras) {
  // One qualifying slot: the plus extra is 2p and the forge extra the full
  // table entry; two slots: p and half.
  TWk_ItemImage& sword = Icon(kSword);
  sword.PlusLevel = 3;
  sword.ForgeLevel = 2;
  // 120 - 100 gives +20, plus level 3 gives 2 * 3 = 6, and forge level 2 adds 4. On the shield the
  // same levels give 3 and 2 for each slot.
  EXPECT_EQ(Show(sword), (Lines{"[ Sword+3+F2 ]", "ATK: +20 +6+4", "Rank: 3", "Material: Iron",
                                "Can't be traded", "State: 100/100", std::string(22, 'd')}));

  TWk_ItemImage& shield = Icon(kShield);
  shield.PlusLevel = 3;
  shield.ForgeLevel = 2;
  // Wear runs to 250, so 125 is half used and shows as 50/100.
  shield.Wear = 125;
  // The high nibble 9 is the sign bit and 1, the low nibble E the sign bit and 6. DEF becomes 10 -
  // 1 = 9 and MaxHp 5 - 6 = -1.
  shield.Attribute3 = 0x9E;  // slot 1 -1, slot 2 -6 (sign-magnitude nibbles)
  EXPECT_EQ(Show(shield),
            (Lines{"[ Shield+3+F2 ]", "DEF: +9 +3+2", "MaxHp: -1 +3+2", "Rank: 0", "Material: None",
                   "Can't be traded", "State: 50/100", std::string(23, 'd')}));

  // Used up: no forge mark, state 0.
  TWk_ItemImage& broken = Icon(kSword);
  broken.ForgeLevel = 4;
  broken.Wear = 250;
  const Lines& lines = Show(broken);
  EXPECT_EQ(lines[0], "[ Sword ]");
  // The blank after the base value stays even when no extras follow it.
  EXPECT_EQ(lines[1], "ATK: +20 ");
  EXPECT_EQ(lines[5], "State: 0/100");
}

TEST_F(ItemPopupTest, TimeUsesModelAndNameLines) {
  struct Case {
    const char* what;
    uint16_t id;
    double start;  // days relative to the server time
    std::string expected;
  };
  // With a 24-hour limit, a start 0.99 days ago leaves about a quarter of an hour, shown as "In 1
  // hr". An item that ran out two days ago shows the same text here, unlike in the stall variant.
  const Case cases[] = {
      {"start after the server time shows the limit", kRing, 2.0, "Time:1Day "},
      {"2 days 5 hours", kTimed, 0.0, "Time:2Day 5hr"},
      {"under an hour left", kRing, -0.99, "Time:In 1 hr"},
      {"run out", kRing, -3.0, "Time:In 1 hr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWk_ItemImage& icon = Icon(c.id);
    // Set before Show, because the text is built on the first call for each icon and then kept.
    icon.TimeValue = ServerTime + c.start;
    const Lines& lines = Show(icon);
    EXPECT_TRUE(Has(lines, c.expected));
  }

  // Uses round up: 125 of 250 worn with 7 uses leaves 4.
  TWk_ItemImage& bow = Icon(kBow);
  bow.Wear = 125;
  EXPECT_TRUE(Has(Show(bow), "Bullets: 4use"));

  TWk_ItemImage& sword = Icon(kSword);
  // The look item supplies both the model name and its "Only for female" line; the sword itself
  // has no such restriction.
  sword.LookItemId = kCloak;
  sword.Attribute1 = 1;
  const Lines& lines = Show(sword);
  // A copy of the last four lines, which checks their order without fixing what comes before them.
  const Lines tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (Lines{"Model: Cloak", "Only for female", "Unusual item", std::string(22, 'd')}));
}

TEST_F(ItemPopupTest, StoredAmountsReadOnlySlotsThatExist) {
  TPlayer player;
  // The player is local to this test, so the global is valid only until the body ends.
  LocalPlayer = &player;
  player.Inventory[7].ItemId = kPotion;
  player.Inventory[7].Value1 = 120;
  player.GarageItems[3].ItemId = kPotion;
  player.GarageItems[3].Value1 = 900;
  struct Case {
    const char* what;
    int32_t slot;
    uint8_t kind;
    int32_t index;
    std::string expected;
  };
  // Bag cases look up SlotNo; kinds 11 and 15 look up Tag. 500 - 120 leaves 380, and 900 used of
  // 500 stops at 0 instead of going negative. An index outside its list counts as nothing used and
  // shows the full 500.
  const Case cases[] = {
      {"bag slot", 7, 0, 0, "380/500"},
      {"bag slot beyond the bag", 300, 0, 0, "500/500"},
      {"negative slot", -4, 0, 0, "500/500"},
      {"garage entry, used beyond the total", 0, 11, 3, "0/500"},
      {"garage index beyond the list", 0, 11, 51, "500/500"},
      {"25-slot list index beyond the list", 0, 15, 26, "500/500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TWk_ItemImage& icon = Icon(kPotion);
    icon.SlotNo = c.slot;
    icon.SourceKind = c.kind;
    icon.Tag = c.index;
    // This tag sends the lookup through SourceKind; the other tag used below selects the bank.
    icon.ClassTag = "ItemImage";
    const Lines& lines = Show(icon);
    EXPECT_TRUE(Has(lines, c.expected));
  }
  // A bank cell (plain icon tag) reads the bank's cell, range-checked too.
  player.BankItems[5].Value = 50;
  TWk_ItemImage& bank = Icon(kPotion);
  bank.ClassTag = "TFq_ItemImage";
  bank.Tag = 5;
  EXPECT_TRUE(Has(Show(bank), "450/500"));
  TWk_ItemImage& far = Icon(kPotion);
  far.ClassTag = "TFq_ItemImage";
  far.Tag = 70;
  EXPECT_TRUE(Has(Show(far), "500/500"));
}

TEST_F(ItemPopupTest, FurnitureStallGoodsHaveTheirOwnVariant) {
  int goods = 0;
  TStallGoodsView view;
  view.Goods = &goods;
  view.ItemId = kRing;
  // Three days after the start of a 24-hour limit the stall text says "Broken", where the icon
  // variant says "In 1 hr".
  view.StartTime = ServerTime - 3.0;  // run out
  view.ModelId = kCloak;
  view.X = 300;
  view.Y = 200;
  view.SourceWidth = 32;
  form_->ShowStallItemInfo(view);
  form_->ShowStallItemInfo(view);
  EXPECT_EQ(form_->BuildCount, 2u) << "the stall variant builds on every call";
  // The model's restriction is listed without a "Model:" line, and the empty last entry is the
  // ring's missing description.
  EXPECT_EQ(form_->Lines, (Lines{"[ Ring ]", "Rank: 0", "Can't be traded", "Time:Broken",
                                 "State: 100/100", "Only for female", ""}));
  EXPECT_EQ(form_->Width, 164);
  EXPECT_EQ(form_->Left, 300 + 32 + 37);

  view.ItemId = kSword;
  view.StartTime = 0;
  // The high nibble belongs to slot 1, as in Attribute3: F is the sign bit and 7, so 20 - 7 gives
  // 13.
  view.BonusAdjust = 0xF0;  // slot 1: -7
  form_->ShowStallItemInfo(view);
  EXPECT_EQ(form_->Lines[1], "ATK: +13 ");
  view.ItemId = 0;
  form_->ShowStallItemInfo(view);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(ItemPopupTest, PlacedBesideTheIconAndKeptOnScreen) {
  // 6 lines and a 22-byte description: no extra row.
  Show(Icon(kSword, 100, 100));
  // Icon left 100, its width 32 and a gap of 2 give 134.
  EXPECT_EQ(form_->Left, 134);
  EXPECT_EQ(form_->Top, 100);
  EXPECT_EQ(form_->Width, 196);
  // The six lines before the description take 20 pixels each, and 20 more are added once.
  EXPECT_EQ(form_->Height, 6 * 20 + 20);

  // 40 pixels from the right edge: flipped to the left; 23 bytes add a row.
  Show(Icon(kShield, 760, 580));
  // To the right it would end at 760 + 32 + 2 + 196 = 990, past 800. The left position is the
  // width 196 plus the gap of 2 away from the icon.
  EXPECT_EQ(form_->Left, 760 - 198);
  EXPECT_EQ(form_->Height, 7 * 20 + 20 + 20);
  // Seven lines, the fixed 20 and the extra row make 180, so a top of 580 is pulled up to 420 to
  // end at the screen's bottom edge of 600.
  EXPECT_EQ(form_->Top, 600 - form_->Height);
}

}  // namespace item_popup_test

namespace item_popup_test {

TEST(ItemSetValuesTest, CountsTheWornPiecesThatBelongTogether) {
  struct Case {
    const char* what;
    uint16_t hovered;
    std::array<uint16_t, 7> worn;
    uint32_t wearer;
    bool local;
    int32_t A, P, W, K, G;
  };
  // Wearer ids. The same three pieces hovered at 10067 give 6 on kOwner7 but 4 on kOwner1, so the
  // result depends on who wears them.
  constexpr uint16_t kOwner1 = 12004, kOwner7 = 12009;
  // Rows come in pairs that change one input: the local flag, one more worn piece, or the wearer.
  // Keep the pairs together when changing a number, since the difference is what they check. Piece
  // 21204 is hovered without being worn; the other hovered pieces are in the worn list.
  const Case cases[] = {
      {"three of group 1 on their partner: pairs and the weapon bonus",
       21109,
       {0, 10049, 21109, 23075, 0, 0, 0},
       kOwner1,
       false,
       3,
       0,
       3,
       0,
       0},
      {"the same on the player: pairs only",
       21109,
       {0, 10049, 21109, 23075, 0, 0, 0},
       kOwner1,
       true,
       2,
       0,
       0,
       0,
       0},
      {"four pairs become 7 on the player",
       21109,
       {0, 10049, 21109, 23075, 24096, 21203, 0},
       kOwner1,
       true,
       7,
       1,
       0,
       0,
       0},
      {"four pairs and five weapons on the partner",
       21109,
       {0, 10049, 21109, 23075, 24096, 21203, 0},
       kOwner1,
       false,
       9,
       1,
       5,
       0,
       0},
      // The every-group branch counts groups only.
      {"an every-group piece counts the largest group",
       21204,
       {0, 10049, 21109, 20054, 0, 0, 0},
       kOwner1,
       false,
       3,
       0,
       0,
       0,
       0},
      {"and another every-group piece counts in each",
       21204,
       {0, 10049, 21109, 20054, 21205, 0, 0},
       kOwner1,
       false,
       5,
       0,
       0,
       0,
       0},
      {"skill pairs on their own partner",
       10067,
       {0, 10067, 10081, 21252, 0, 0, 0},
       kOwner7,
       false,
       6,
       0,
       0,
       3,
       0},
      {"skill pairs on another partner",
       10067,
       {0, 10067, 10081, 21252, 0, 0, 0},
       kOwner1,
       false,
       4,
       0,
       0,
       3,
       0},
      {"a gear pair on its partner",
       21156,
       {0, 21156, 24137, 0, 0, 0, 0},
       kOwner1,
       false,
       0,
       0,
       0,
       0,
       1},
      {"a gear pair on the player",
       21156,
       {0, 21156, 24137, 0, 0, 0, 0},
       kOwner1,
       true,
       0,
       0,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TItemSetValues v = ItemSetValues(c.hovered, c.worn, c.wearer, c.local);
    // Five separate checks, so one wrong value does not hide the others, and the trace names the
    // row.
    EXPECT_EQ(v.A, c.A);
    EXPECT_EQ(v.P, c.P);
    EXPECT_EQ(v.W, c.W);
    EXPECT_EQ(v.K, c.K);
    EXPECT_EQ(v.G, c.G);
  }
}

}  // namespace item_popup_test
