// The equipment replies through the real dispatcher: taking items off into
// the bag or to the store, the lists, put-on answers, wear warnings,
// breakage, forge results and used-up items. A slot or partner outside its
// table ends the handler with the range error; what it did before stays.
#include "items/equip_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "actors/follow_npc.h"
#include "data/lookups.h"
#include "fixtures/frame_writer.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "net/field_codec.h"
#include "platform/arith_errors.h"
#include "tests/items/items_fixture.h"
#include "tests/support/net_session.h"

namespace itemtest {
namespace {

using fixtures::BodyWriter;
using nettest::B;

constexpr uint16_t kHelm = 31'001;     // position 1
constexpr uint16_t kBlade = 31'002;    // position 2
constexpr uint16_t kGun = 31'004;      // position 4, ten uses
constexpr uint16_t kCloak = 31'011;    // part position 11
constexpr uint16_t kBag = 31'017;      // part position 17
constexpr uint16_t kPendant = 46'006;  // position 6: the channel item
constexpr uint16_t kRepair = 31'030;   // repair tool, sub-kind 130
constexpr uint16_t kTimed = 31'031;    // position 3, time-limited
constexpr uint16_t kOldGun = 31'040;   // the used-up replacement

class EquipMessagesTest : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kHelm, "Helm").U8(f::EquipPos, 1);
    AddItem(w, kBlade, "Blade").U8(f::EquipPos, 2);
    AddItem(w, kGun, "Gun").U8(f::EquipPos, 4).U16(f::UseCount, 10);
    AddItem(w, kCloak, "Cloak").U8(f::EquipPos, 11);
    AddItem(w, kBag, "Pouch").U8(f::EquipPos, 17);
    AddItem(w, kPendant, "Pendant").U8(f::EquipPos, 6);
    AddItem(w, kRepair, "Kit").U8(f::SubKind, 130);
    AddItem(w, kTimed, "Robe").U8(f::EquipPos, 3).U16(f::TimeLimit, 5);
    AddItem(w, kOldGun, "Husk").U8(f::EquipPos, 4);
    tables::ListNoticeSink notices;
    items_ = ::LoadItems(w, notices);
    ItemTable = items_.get();
    player_->Name = "Hero";
    player_->CharId = 900;
    partner().Name = "Ally";
    partner().CharId = 13'001;
    InventoryMessageLinks().AddChatLine = [this](const std::string& text, uint8_t) {
      chat_.push_back(text);
    };
    EquipMessageLinks().ShowStatusPartner = [this](uint8_t m) { statusShown_.push_back(m); };
    EquipMessageLinks().EnableChannelEntry4 = [this] { ++channelOn_; };
    PutOnOperations().ClearPendingEquipFlags = [this] { ++flagsCleared_; };
    PutOnOperations().PutOnEquipment = [this](uint8_t s, uint8_t r, bool q) {
      putOns_.emplace_back(0, s, r, q);
    };
    PutOnOperations().PetPutOnEquipment = [this](uint8_t p, uint8_t s, bool q) {
      putOns_.emplace_back(p, s, 0, q);
    };
  }
  void TearDown() override {
    EquipMessageLinks() = {};
    PutOnOperations() = {};
    InventoryMessageLinks() = {};
    ItemsTest::TearDown();
  }

  THuman& partner() { return *player_->Pets[1]; }

  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  static void Wear(TEquip& e, uint16_t id, uint8_t wear = 0) {
    e.ItemId = id;
    e.Wear = wear;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& [text, ms] : shown_)
      texts.push_back(text);
    return texts;
  }

  nettest::NetSession net_{
      {[](net::Dispatcher& h, net::Composer& b) { RegisterEquipMessages(h, b); }}};
  std::vector<std::string> chat_;
  std::vector<uint8_t> statusShown_;
  std::vector<std::tuple<uint8_t, uint8_t, uint8_t, bool>> putOns_;
  int32_t channelOn_ = 0;
  int32_t flagsCleared_ = 0;
};

// 23/16 moves the item into the bag and its grid, with the text unless
// automatic; 94/2 sends it to the store; the refresh steps follow each.
TEST_F(EquipMessagesTest, TakeOffIntoTheBagOrToTheStore) {
  struct Case {
    const char* Name;
    std::string Body;
    bool IntoBag;
    std::vector<std::string> Texts;
  };
  const Case cases[] = {
      {"taken off", B({23, 16, 1, 7, 0}), true, {"[ Helm ] Removed"}},
      {"taken off automatically", B({23, 16, 1, 7, 1}), true, {}},
      {"to store", B({94, 2, 1, 0}), false, {"[ Helm ] Removedto store"}},
  };
  for (const Case& c : cases) {
    Wear(player_->EquipLooks[1], kHelm, 12);
    player_->EquipLooks[1].ForgeLevel = 3;
    shown_.clear();
    statusShown_.clear();
    flagsCleared_ = 0;
    Receive(c.Body);
    EXPECT_EQ(player_->EquipLooks[1].ItemId, 0) << c.Name;
    const TThing& slot = player_->Inventory[7];
    EXPECT_EQ(slot.ItemId, c.IntoBag ? kHelm : 0) << c.Name;
    if (c.IntoBag) {
      EXPECT_EQ(slot.Wear, 12) << c.Name;
      EXPECT_EQ(slot.ForgeLevel, 3) << c.Name;
      EXPECT_EQ(grid_.FreeCells(), 49u) << c.Name;
    }
    EXPECT_EQ(Shown(), c.Texts) << c.Name;
    EXPECT_EQ(statusShown_, std::vector<uint8_t>{0}) << c.Name;
    EXPECT_EQ(flagsCleared_, 1) << c.Name;
    player_->Inventory[7].Clear();
    grid_.RemoveItem(7, 1);
  }
}

// A partner's take-off fills the bag slot but leaves the status window's
// grid to the next rebuild; 23/12 always shows the text.
TEST_F(EquipMessagesTest, PartnerTakeOffLeavesTheGridAndRemoveAlwaysTells) {
  // The player rides this partner: the ride figure takes the change too.
  Wear(partner().EquipLooks[2], kBlade);
  player_->RidePetSlot = 1;
  player_->RidePetFigure = std::make_unique<TFollowNpc>(-3, 0);
  player_->RidePetFigure->CharId = partner().CharId;
  Wear(player_->RidePetFigure->EquipLooks[2], kBlade);
  Receive(B({23, 22, 1, 2, 9, 1}));
  EXPECT_EQ(player_->Inventory[9].ItemId, kBlade);
  EXPECT_EQ(partner().EquipLooks[2].ItemId, 0);
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[2].ItemId, 0);
  EXPECT_EQ(grid_.FreeCells(), 50u);
  EXPECT_TRUE(shown_.empty());

  Wear(player_->EquipLooks[1], kHelm);
  Receive(B({23, 12, 1}));
  EXPECT_EQ(player_->EquipLooks[1].ItemId, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"[ Helm ] Removed"});
}

// A part taken off the ridden partner tells what its weapon loses (the
// carried bonus item of index 2 gave a class-1 weapon Speed 8); taken off
// another partner it tells nothing.
TEST_F(EquipMessagesTest, APartTakenOffTheRiddenPartnerTellsTheWeaponsLoss) {
  constexpr uint16_t kClassOneWeapon = 25'025, kBonusItem = 25'076;
  Wear(partner().EquipLooks[6], kClassOneWeapon);
  for (const uint8_t ridden : {1, 2}) {
    SCOPED_TRACE(int(ridden));
    player_->RidePetSlot = ridden;
    player_->Inventory[9].Clear();
    Wear(partner().CostumeLooks[7], kBonusItem);
    shown_.clear();
    Receive(B({23, 209, 1, 7, 9, 0}));
    EXPECT_EQ(player_->Inventory[9].ItemId, kBonusItem);
    EXPECT_EQ(partner().CostumeLooks[7].ItemId, 0);
    EXPECT_EQ(Shown(), ridden == 1 ? std::vector<std::string>{"HeroSpeed drops 8"}
                                   : std::vector<std::string>{});
  }
}

// Indexes from the wire outside their tables end the handler; a list keeps
// the records it filed before the bad one.
TEST_F(EquipMessagesTest, OutOfRangeIndexesEndTheHandler) {
  Wear(player_->EquipLooks[1], kHelm);
  Wear(partner().EquipLooks[1], kHelm);
  for (const std::string& body :
       {B({23, 16, 7, 1, 0}), B({23, 16, 1, 51, 0}), B({23, 22, 11, 1, 1, 0}),
        B({23, 22, 0, 1, 1, 0}), B({23, 208, 13, 1, 0}), B({23, 27, 7, 5}), B({23, 28, 11, 1, 5}),
        B({23, 23, 11, 1, 0}), B({23, 17, 51, 1, 0}), B({23, 253, 51, 3}),
        B({23, 140, 1, 2, 7, 0, 0, 0, 0}), B({23, 218, 1, 13}), B({23, 16, 1}), B({23, 221, 13, 5}),
        B({23, 222, 11, 1, 5}), B({23, 222, 1, 13, 5})}) {
    EXPECT_THROW(Receive(body), net::RangeError) << int(uint8_t(body[1]));
  }
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kHelm);
  EXPECT_EQ(partner().EquipLooks[1].ItemId, kHelm);
  EXPECT_TRUE(putOns_.empty());

  // Two records and a spare byte file two records; a third naming
  // position 7 ends the list after them.
  auto record = [](uint16_t id) {
    BodyWriter w(0, 0);
    w.u16(id).u8(0).u8(0).u8(0).u16(0).f64(0).u8(0).u8(0).u16(0).u8(0).u8(0).u8(0);
    return w.take().substr(2);
  };
  player_->EquipLooks[1].Clear();
  Receive(B({23, 11}) + record(kHelm) + record(kBlade) + "x");
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kHelm);
  EXPECT_EQ(player_->EquipLooks[2].ItemId, kBlade);
  player_->EquipLooks[1].Clear();
  player_->EquipLooks[2].Clear();
  EXPECT_THROW(Receive(B({23, 11}) + record(kHelm) + record(kCloak) + record(kBlade)), ERangeError);
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kHelm);
  EXPECT_EQ(player_->EquipLooks[2].ItemId, 0);
}

TEST_F(EquipMessagesTest, PutOnAnswersCallThePlayerAndRefresh) {
  Receive(B({23, 17, 4, 9, 1}));
  EXPECT_EQ(putOns_, (std::vector<std::tuple<uint8_t, uint8_t, uint8_t, bool>>{{0, 4, 9, true}}));
  EXPECT_EQ(statusShown_, std::vector<uint8_t>{0});
  EXPECT_EQ(flagsCleared_, 1);
  EXPECT_EQ(channelOn_, 0);
  Wear(player_->EquipLooks[6], kPendant);
  Receive(B({23, 17, 4, 9, 0}));
  EXPECT_EQ(channelOn_, 1);
  Receive(B({23, 23, 10, 5, 0}));
  EXPECT_EQ(std::get<0>(putOns_.back()), 10);
}

// 23/24 and 23/207 dress a partner's look from the fields the server
// tells, with no bag slot touched and no text; the ride figure follows the
// ridden partner's positions 3 and 6 with the item alone.
TEST_F(EquipMessagesTest, PartnerItemsToldByTheServerDressOnlyTheLook) {
  auto told = [](uint8_t minor, uint8_t p, uint16_t id, int32_t k = -1) {
    BodyWriter w(23, minor);
    w.u8(p).u16(id).u8(40).u8(2).u8(3).u16(500).f64(1.5).u8(4).u8(5).u16(77);
    if (k >= 0) w.u8(uint8_t(k));
    return w.take();
  };
  THuman& ally = partner();
  ally.LookReady = 1;
  player_->RidePetSlot = 1;
  player_->RidePetFigure = std::make_unique<TFollowNpc>(-3, 0);
  Receive(told(24, 1, kHelm));
  const TEquip& helm = ally.EquipLooks[1];
  EXPECT_EQ(
      std::tuple(helm.ItemId, helm.Wear, helm.Attribute1, helm.ForgeLevel, helm.InsertedItemId,
                 helm.TimeValue, helm.PlusLevel, helm.Attribute3, helm.LookItemId),
      std::tuple(kHelm, 40, 2, 3, 500, 1.5, 4, 5, 77));
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[1].ItemId, 0);
  Receive(told(24, 1, kTimed));
  EXPECT_EQ(ally.EquipLooks[3].ItemId, kTimed);
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[3].ItemId, kTimed);
  EXPECT_EQ(player_->RidePetFigure->EquipLooks[3].Wear, 0);
  // Items of another kind of place change nothing.
  Receive(told(24, 1, kCloak));
  Receive(told(207, 1, kHelm, 1));
  EXPECT_EQ(ally.CostumeLooks[PartSlotOfPos(11)].ItemId, 0);
  Receive(told(207, 1, kCloak, 0));
  EXPECT_EQ(ally.CostumeLooks[PartSlotOfPos(11)].ItemId, kCloak);
  EXPECT_EQ(ally.CostumeLooks[PartSlotOfPos(11)].LookItemId, 77);
  Receive(told(207, 1, kBag, 9));
  EXPECT_EQ(ally.CostumeLooks[9].ItemId, kBag);
  Receive(told(207, 1, kBag, 245));  // a row part the server does not place
  EXPECT_EQ(ally.CostumeLooks[9].ItemId, kBag);
  EXPECT_EQ(ally.CostumeLooks[10].ItemId, 0);
  for (int i = 0; i <= 50; ++i)
    EXPECT_EQ(player_->Inventory[size_t(i)].ItemId, 0);
  EXPECT_TRUE(shown_.empty());

  // Partner outside 1..10, a row part's slot above 12, a short body.
  for (const std::string& body :
       {told(24, 11, kHelm), told(24, 0, kHelm), told(207, 11, kCloak, 0), told(207, 1, kBag, 13),
        told(24, 1, kHelm).substr(0, 21), told(207, 1, kBag)})
    EXPECT_THROW(Receive(body), std::out_of_range) << body.size();
  EXPECT_EQ(ally.CostumeLooks[9].ItemId, kBag);
}

// Uses left and percent left, exact in integers.
TEST_F(EquipMessagesTest, WearLeftIsExact) {
  struct Case {
    uint8_t Wear;
    uint32_t Uses;
    int32_t Left;
  };
  for (const Case& c : {Case{0, 61, 61}, Case{200, 145, 29}, Case{200, 10, 2}, Case{225, 10, 1},
                        Case{250, 10, 0}, Case{240, 0, 4}, Case{243, 0, 2}, Case{0, 0, 100}})
    EXPECT_EQ(WearLeft(c.Wear, c.Uses), c.Left) << int(c.Wear) << "/" << c.Uses;
}

TEST_F(EquipMessagesTest, WearWarningsAndBreakage) {
  const std::string owner = "Hero\xAA\xBA\xB8\xCB\xB3\xC6";
  struct Case {
    const char* Name;
    uint16_t Item;
    uint8_t From, To;
    uint8_t Battle;
    std::vector<std::string> Chat;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {"ammo",
       kGun,
       200,
       225,
       0,
       {owner + "Gun\xBC\x75\xC3\xC4\xBC\xC6\xB3\xD1\xBE\x6C"
                "1"},
       {}},
      {"durability",
       kHelm,
       240,
       243,
       0,
       {owner + "Helm\xAD\x40\xA4\x5B\xAB\xD7\xB3\xD1\xBE\x6C"
                "2"},
       {}},
      {"no change", kHelm, 241, 242, 0, {}, {}},
      {"broken", kHelm, 242, 250, 0, {}, {"Helm Broken"}},
      {"broken in battle", kHelm, 242, 250, 1, {}, {}},
  };
  for (const Case& c : cases) {
    const uint8_t s = ItemTable->GetEquipPos(c.Item);
    Wear(player_->EquipLooks[s], c.Item, c.From);
    player_->BattleState = c.Battle;
    chat_.clear();
    shown_.clear();
    Receive(B({23, 27, s, c.To}));
    EXPECT_EQ(player_->EquipLooks[s].Wear, c.To) << c.Name;
    EXPECT_EQ(chat_, c.Chat) << c.Name;
    EXPECT_EQ(Shown(), c.Shown) << c.Name;
  }
  player_->BattleState = 0;
  // The wear value of 23/140 stops at 250.
  Wear(player_->EquipLooks[1], kHelm, 3);
  Receive(BodyWriter(23, 140).u8(1).u8(2).u8(1).u32(300).take());
  EXPECT_EQ(player_->EquipLooks[1].Wear, 250);
}

// 23/221 and 23/222 set a part's wear; at 250 it tells it broke (with the
// partner's name for a partner), never in battle.
TEST_F(EquipMessagesTest, PartWearAndBreakage) {
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t Battle;
    std::vector<std::string> Shown;
  };
  const Case cases[] = {
      {"worn", B({23, 221, 11, 249}), 0, {}},
      {"broken", B({23, 221, 11, 250}), 0, {"Cloak Broken"}},
      {"broken in battle", B({23, 221, 11, 250}), 1, {}},
      {"partner worn", B({23, 222, 1, 11, 249}), 0, {}},
      {"partner broken", B({23, 222, 1, 11, 250}), 0, {"Ally Cloak Broken"}},
      {"partner broken in battle", B({23, 222, 1, 11, 250}), 1, {}},
  };
  for (const Case& c : cases) {
    THuman& owner = uint8_t(c.Body[1]) == 222 ? partner() : *player_;
    Wear(owner.CostumeLooks[11], kCloak, 10);
    player_->BattleState = c.Battle;
    shown_.clear();
    Receive(c.Body);
    EXPECT_EQ(owner.CostumeLooks[11].Wear, uint8_t(c.Body.back())) << c.Name;
    EXPECT_EQ(Shown(), c.Shown) << c.Name;
  }
  player_->BattleState = 0;
}

// 23/140 sub-kind 3 carries the server's date-time in the 8 bytes after
// the sub-kind; a shorter body leaves the local clock's.
TEST_F(EquipMessagesTest, ServerTimeNeedsItsWholeDate) {
  ServerTime = 0;
  Receive(BodyWriter(23, 140).u8(3).f64(45'123.25).take());
  EXPECT_EQ(ServerTime, 45'123.25);
  const std::string shortBody = BodyWriter(23, 140).u8(3).f64(45'500.75).take();
  EXPECT_NO_THROW(Receive(shortBody.substr(0, shortBody.size() - 1)));
  EXPECT_EQ(ServerTime, Now());
  ServerTime = 0;
}

TEST_F(EquipMessagesTest, UsedUpItems) {
  // A plain item leaves silently; a tool tells and is lost; a worn item
  // takes its replacement, worn out.
  Put(3, kHelm, 1);
  Receive(B({23, 140, 2, 1, 3, 0, 0, 0}));
  EXPECT_EQ(player_->Inventory[3].ItemId, 0);
  EXPECT_TRUE(chat_.empty());
  EXPECT_TRUE(shown_.empty());

  Put(4, kRepair, 1);
  Receive(B({23, 140, 2, 1, 4, 0, 0, 0}));
  EXPECT_EQ(player_->Inventory[4].ItemId, 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Kit: damage reset"});
  EXPECT_EQ(chat_, std::vector<std::string>{"Your [Kit] out of uses. Item lost"});

  // Only a time-limited item tells that its durability ran out.
  chat_.clear();
  Wear(player_->EquipLooks[3], kTimed);
  Receive(B({23, 140, 2, 2, 3, 0, 0, 0}));
  EXPECT_EQ(player_->EquipLooks[3].ItemId, 0);
  EXPECT_EQ(chat_, std::vector<std::string>{"Equipped [Robe] durability run out"});

  Wear(player_->EquipLooks[4], kGun);
  Receive(BodyWriter(23, 140).u8(2).u8(2).u8(4).u8(0).u16(kOldGun).take());
  EXPECT_EQ(player_->EquipLooks[4].ItemId, kOldGun);
  EXPECT_EQ(player_->EquipLooks[4].Wear, 250);

  // An entry of the saved set table: the owner's name leads the line of the
  // item that ran out, and the entry takes the replacement; a set or entry
  // outside the table changes nothing.
  chat_.clear();
  auto& set = player_->EquipSetTable[5];
  set.OwnerName = "Mira";
  set.Items[65] = kTimed;
  Receive(BodyWriter(23, 140).u8(2).u8(8).u8(65).u8(5).u16(kOldGun).take());
  EXPECT_EQ(chat_, std::vector<std::string>{"MiraEquipped [Robe] durability run out"});
  EXPECT_EQ(set.Items[65], kOldGun);
  EXPECT_THROW(Receive(BodyWriter(23, 140).u8(2).u8(8).u8(66).u8(5).u16(0).take()),
               net::RangeError);
  EXPECT_THROW(Receive(BodyWriter(23, 140).u8(2).u8(8).u8(65).u8(7).u16(0).take()),
               net::RangeError);
  EXPECT_EQ(set.Items[65], kOldGun);
}

TEST_F(EquipMessagesTest, ForgeResultsAndBreakage) {
  player_->Inventory[5].AddItems(kHelm, 1, {});
  player_->Inventory[5].ForgeLevel = 4;
  Receive(B({23, 253, 5, 0}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Demolished"});
  EXPECT_EQ(player_->Inventory[5].ForgeLevel, 0);

  shown_.clear();
  player_->EquipLooks[1].ForgeLevel = 5;
  Wear(player_->EquipLooks[1], kHelm);
  Receive(B({23, 242, 0, 1, 5}));
  EXPECT_EQ(Shown(), std::vector<std::string>{"Forge eq failed"});
  Receive(B({23, 242, 0, 1, 6}));
  EXPECT_EQ(shown_.size(), 1u);
  EXPECT_EQ(player_->EquipLooks[1].ForgeLevel, 6);

  // Broken outside battle: worn again at 250 with its inserted item, quietly.
  shown_.clear();
  player_->EquipLooks[1].InsertedItemId = 777;
  Receive(BodyWriter(23, 35).u8(0).u16(kHelm).take());
  EXPECT_EQ(player_->EquipLooks[1].ItemId, kHelm);
  EXPECT_EQ(player_->EquipLooks[1].Wear, 250);
  EXPECT_EQ(player_->EquipLooks[1].InsertedItemId, 777);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(EquipMessagesTest, PartSwapKeepsBagNumbersAndZeroSlotsDoNothing) {
  player_->CostumeLooks[7].ItemId = kBag;
  player_->CostumeLooks[7].BagNumber = 1;
  player_->CostumeLooks[8].ItemId = kCloak;
  player_->CostumeLooks[8].BagNumber = 2;
  Receive(B({23, 218, 0, 8}));
  EXPECT_EQ(player_->CostumeLooks[7].ItemId, kBag);
  Receive(B({23, 218, 7, 8}));
  EXPECT_EQ(player_->CostumeLooks[7].ItemId, kCloak);
  EXPECT_EQ(player_->CostumeLooks[8].ItemId, kBag);
  EXPECT_EQ(player_->CostumeLooks[7].BagNumber, 1);
  EXPECT_EQ(player_->CostumeLooks[8].BagNumber, 2);
}

TEST_F(EquipMessagesTest, GlowAndPotential) {
  Receive(BodyWriter(23, 235).u8(1).u32(900).u8(40).u8(2).take());
  EXPECT_EQ(player_->GlowLevel, 40);
  Receive(BodyWriter(23, 235).u8(2).u32(0).u8(9).u8(2).take());
  EXPECT_EQ(player_->Potential, 0);
  Receive(BodyWriter(23, 235).u8(2).u32(900).u8(9).u8(2).take());
  EXPECT_EQ(player_->Potential, 9);
}

}  // namespace
}  // namespace itemtest
