#include "panels/top100_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/guild/guild_manage.h"
#include "features/housing/house_mail_forms.h"
#include "fixtures/frame_writer.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/queues.h"
#include "panels/top100_detail.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"

namespace {

using nettest::B;
using Bodies = std::vector<std::string>;

struct Counts {
  uint32_t level = 20, gold = 40, equip = 30, partner = 12;
  uint16_t city = 13;
  uint8_t pk = 5, guild = 10, war1 = 3, war2 = 3, war3 = 0;
};

std::string CountsReply(const Counts& c) {
  return fixtures::BodyWriter(84, 2)
      .u8(0)
      .u8(0)
      .u32(c.level)
      .u32(c.gold)
      .u32(c.equip)
      .u32(c.partner)
      .u16(c.city)
      .u8(c.pk)
      .u8(c.guild)
      .u8(c.war1)
      .u8(c.war2)
      .u8(c.war3)
      .take();
}

// Rows of the level list: job, level, name, guild id, guild name.
fixtures::BodyWriter LevelRows(uint8_t page, int first, int count) {
  fixtures::BodyWriter w(84, 2);
  w.u8(1).u8(page);
  for (int i = 0; i < count; ++i)
    w.u8(7).u8(uint8_t(100 - first - i)).pstr("Lv" + std::to_string(first + i)).u32(900).pstr("G");
  return w;
}

class Rankings : public ::testing::Test {
 protected:
  Rankings() : net_({RegisterTop100Messages}) {}
  void SetUp() override {
    Oq_Top100Form = &form_;
    Oq_Top100Form_IV = &detail_;
    OrganManage = &organ_;
    LocalPlayer = &me_;
    me_.Name = "Ann";
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    OrganManage = nullptr;
    Oq_Top100Form_IV = nullptr;
    Oq_Top100Form = nullptr;
  }
  void Receive(const std::string& body) { net_.Connect.DispatchBody(body); }
  Bodies Sent() {
    Bodies out = net_.Sent();
    net_.ClearSent();
    return out;
  }
  // The window opened, the counts given and level page 1 in.
  void Opened(const Counts& c = {}) {
    form_.Show();
    Receive(CountsReply(c));
    Receive(LevelRows(1, 1, 13).u32(5).bytes("Note").take());
    Sent();
  }

  nettest::NetSession net_;
  TOq_Top100Form form_;
  TOq_Top100Form_IV detail_;
  TWk_OrganManage organ_;
  TPlayer me_;
};

TEST_F(Rankings, FirstOpenAsksForCountsAndTheCountsOpenLevelPageOne) {
  form_.Show();
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 0, 1})}));
  EXPECT_EQ(form_.Kind, 0);
  Receive(CountsReply({}));
  EXPECT_EQ(form_.Kind, 1);
  EXPECT_EQ(form_.LevelCount, 20u);
  EXPECT_EQ(form_.CityCount, 13u);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 1, 1})}));

  Receive(LevelRows(1, 1, 13).u32(1500).bytes("Weekly list").take());
  EXPECT_EQ(form_.Levels[1].Name, "Lv1");
  EXPECT_EQ(form_.Levels[13].Level, 87);
  EXPECT_EQ(form_.OwnLevel, 1500u);
  EXPECT_EQ(form_.Note, "Weekly list");
  // Every row's guild emblem is missing: its id is queued once.
  EXPECT_EQ(organ_.MissingEnsigns, (std::vector<uint32_t>{900}));
}

TEST_F(Rankings, ReopeningAsksOnlyForWhatIsMissing) {
  Opened();
  form_.Hide();
  form_.Show();  // every tested count above 0, page 1 and its own rank held
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form_.Kind, 1);

  form_.OwnLevel = 0;
  form_.Show();
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 1, 1})}));

  // An empty list among the nine asks for the counts on every opening.
  Counts none;
  none.pk = 0;
  Opened(none);
  form_.Show();
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 0, 1})}));
}

TEST_F(Rankings, PagesAreAskedForwardOnlyAndKeptForLater) {
  Opened();
  form_.PagePrior();  // already on page 1
  EXPECT_EQ(form_.Page, 1);
  form_.PageNext();
  EXPECT_EQ(form_.Page, 2);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 1, 2})}));
  // 20 rows: page 2 is the last; the arrow does nothing more.
  form_.PageNext();
  EXPECT_EQ(form_.Page, 2);
  // Going back never asks: the earlier page is held.
  form_.PagePrior();
  EXPECT_EQ(form_.Page, 1);
  EXPECT_TRUE(Sent().empty());

  // A gold page 3 that arrives early is stored for when the player gets there.
  form_.OpenTab(kTopGold);
  Sent();
  fixtures::BodyWriter gold(84, 2);
  gold.u8(2).u8(3);
  for (int i = 27; i <= 39; ++i)
    gold.u32(uint32_t(1000 * i)).pstr("G" + std::to_string(i)).u32(5).pstr("").u8(8);
  Receive(gold.take());
  EXPECT_EQ(form_.Golds[27].Name, "G27");
  EXPECT_EQ(form_.Golds[39].Gold, 39'000u);
  EXPECT_EQ(form_.Page, 1);
}

TEST_F(Rankings, WholeListsAreAskedOnEveryOpeningAndReplacedWhole) {
  Opened();
  form_.OpenTab(kTopPK);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 4, 1})}));
  fixtures::BodyWriter pk(84, 2);
  pk.u8(4).u8(0).u8(3);
  for (int i = 1; i <= 3; ++i)
    pk.u8(uint8_t(i)).u16(uint16_t(50 - i)).pstr(i == 2 ? "Ann" : "P").u32(7).pstr("").u8(9);
  Receive(pk.take());
  EXPECT_EQ(form_.PKs.size(), 3u);
  EXPECT_EQ(form_.OwnPKRank, 2u);
  Receive(B({84, 2, 4, 0, 1, 1, 10, 0, 1, 'Q', 0, 0, 0, 0, 0, 9}));
  ASSERT_EQ(form_.PKs.size(), 1u);
  EXPECT_EQ(form_.PKs[0].Name, "Q");
  form_.OpenTab(kTopPK);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 4, 1})}));
  // With a count of 0 the tab asks nothing.
  form_.PKCount = 0;
  form_.OpenTab(kTopPK);
  EXPECT_TRUE(Sent().empty());

  // The event tab shows the third cross-server list first.
  form_.OpenTab(kTopWar1);
  EXPECT_EQ(form_.Kind, kTopWar3);
  EXPECT_EQ(form_.EventList, 3);
  EXPECT_TRUE(Sent().empty());  // list 3 is empty
  form_.SelectEventList(1);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 10, 1})}));
}

TEST_F(Rankings, BadRepliesEndTheHandlingAndKeepWhatWasStored) {
  struct Case {
    const char* what;
    std::string body;
  };
  Counts big;
  big.level = 320;
  big.equip = 100;
  fixtures::BodyWriter past(84, 2);  // page 24: positions 300 and 301
  past.u8(1).u8(24);
  for (int i = 0; i < 2; ++i)
    past.u8(7).u8(9).pstr("Far").u32(1).pstr("");
  fixtures::BodyWriter gold(84, 2);
  gold.u8(2).u8(1).u32(10).pstr("Fine").u32(1).pstr("").u8(7);
  gold.u32(0x8000'0000u).pstr("Rich").u32(1).pstr("").u8(7);
  fixtures::BodyWriter score(84, 2);
  score.u8(5).u8(1).u32(65'536).pstr("Eq").u32(1).pstr("").u8(7);
  fixtures::BodyWriter server(84, 2);
  server.u8(10).u8(0).u8(2).u16(5).u8(1).u8(3).pstr("W1").u8(7).u16(4).u8(2).u8(100).pstr("W2");
  const Case cases[] = {
      {"position 301", past.take()},
      {"gold of 2^31", gold.take()},
      {"score above 65,535", score.take()},
      {"server number 100", server.take()},
      {"page 0", LevelRows(0, 1, 0).u32(3).take()},
      {"cut short", B({84, 2, 1, 1, 7, 9, 3, 'A'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Opened(big);
    const uint32_t own = form_.OwnLevel;
    Receive(c.body);
    EXPECT_EQ(form_.Levels[1].Name, "Lv1");
    EXPECT_EQ(form_.OwnLevel, own);
    EXPECT_EQ(form_.Note, "Note");
  }
  // Up to the fault every row stays stored.
  Receive(cases[0].body);
  EXPECT_EQ(form_.Levels[300].Name, "Far");
  Receive(cases[1].body);
  EXPECT_EQ(form_.Golds[1].Name, "Fine");
  EXPECT_EQ(form_.Golds[2].Name, "");
  EXPECT_EQ(form_.OwnGold, 0u);
  Receive(cases[3].body);
  EXPECT_EQ(form_.Wars[0][0].Name, "W1");
  EXPECT_EQ(form_.Wars[0][1].Name, "");
}

TEST(TopServerLabel, CutsAtTheParenthesisOrPadsToEight) {
  EXPECT_EQ(TopServerLabel("Name(xx)"), "Name");
  EXPECT_EQ(TopServerLabel("Abcd"), "Abcd    ");
  EXPECT_EQ(TopServerLabel("Abcdefghij"), "Abcdefgh");
  EXPECT_EQ(TopServerLabel("Only(open"), "Only(ope");
  EXPECT_EQ(TopRankText(7), "Rank  7 ");
  EXPECT_EQ(TopRankText(300), "Rank300 ");
}

TEST_F(Rankings, LookUpAsksForTheRowsDetailAndASecondClickCloses) {
  Opened();
  form_.OpenTab(kTopEquip);
  Sent();
  fixtures::BodyWriter eq(84, 2);
  eq.u8(5).u8(2);
  for (int i = 13; i <= 24; ++i)
    eq.u32(uint32_t(500 + i)).pstr("E" + std::to_string(i)).u32(1).pstr("").u8(7);
  Receive(eq.take());
  form_.Page = 2;
  form_.LookUpClick(3);
  EXPECT_EQ(Sent(), (Bodies{B({84, 2, 15})}));
  EXPECT_EQ(form_.OpenRow, 15);
  EXPECT_EQ(detail_.Figure->Name, "E15");

  // The detail reply of a player: head, six slots, tail.
  fixtures::BodyWriter reply(84, 2);
  reply.u8(6).u8(0).u8(1).u8(0);
  for (int part = 1; part <= 5; ++part)
    reply.u32(444'444'444);
  for (int s = 1; s <= 6; ++s)
    reply.u16(uint16_t(s == 2 ? 1001 : 0)).u16(0).u8(0).u8(0).u8(s == 2 ? 11 : 0).u16(0);
  reply.u8(0).u8(0).u8(0);
  Receive(reply.take());
  EXPECT_TRUE(detail_.Visible);
  EXPECT_EQ(detail_.Slots[2].Item, 1001);
  EXPECT_EQ(detail_.Slots[2].Enhance, 11);
  EXPECT_EQ(detail_.Figure->Kind, 2);

  form_.LookUpClick(3);  // the same row closes it
  EXPECT_FALSE(detail_.Visible);
  EXPECT_EQ(form_.OpenRow, 0);
  EXPECT_TRUE(Sent().empty());

  // An empty row asks nothing; a detail reply on another tab is ignored.
  form_.Page = 3;
  form_.LookUpClick(1);
  EXPECT_EQ(form_.OpenRow, 0);
  form_.OpenTab(kTopGold);
  detail_.Hide();
  Sent();
  Receive(B({84, 2, 6, 0, 1, 0}));
  EXPECT_FALSE(detail_.Visible);
}

TEST_F(Rankings, APartnerDetailNamesThePartnerAndItsOwner) {
  Opened();
  form_.OpenTab(kTopPartner);
  Sent();
  fixtures::BodyWriter rows(84, 2);
  rows.u8(9).u8(1);
  for (int i = 1; i <= 12; ++i)
    rows.u32(100)
        .pstr("Pet" + std::to_string(i))
        .pstr("OwnerNameTooLong")
        .u32(70'000)
        .pstr("")
        .u8(5)
        .u8(7);
  Receive(rows.take());
  EXPECT_EQ(form_.Partners[1].Owner, "OwnerNameT");  // 10 bytes kept
  EXPECT_EQ(form_.Partners[1].GuildId, 70'000u);
  form_.LookUpClick(1);
  EXPECT_EQ(Sent(), (Bodies{B({84, 3, 1})}));
  fixtures::BodyWriter reply(84, 2);
  reply.u8(6).u8(0).u16(10'002).u32(0);
  for (int s = 1; s <= 6; ++s)
    reply.u16(0).u16(0).u8(0).u8(0).u8(0).u16(0);
  reply.u8(0).u16(0);
  Receive(reply.take());
  EXPECT_TRUE(detail_.Visible);
  EXPECT_EQ(detail_.Figure->Name, "Pet1");
  EXPECT_EQ(detail_.SecondLine, "OwnerNameT");
  EXPECT_EQ(detail_.Figure->Kind, 4);
}

// A player detail dresses the figure in its items' looks, in the item's
// group; a body type without looks ends the dressing and hides the window.
TEST_F(Rankings, APlayerDetailDressesTheFigureInItsItemsLooks) {
  namespace f = tables::item_field;
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  AddItem(w, 1001, "Coat").U16(f::Material, 1).I32(f::ValueBlock, 123'567'891);
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> items = LoadItems(w, notices);
  ItemTable = items.get();
  Opened();
  form_.OpenTab(kTopEquip);
  fixtures::BodyWriter rows(84, 2);
  rows.u8(5).u8(1);
  for (int i = 1; i <= 12; ++i)
    rows.u32(uint32_t(900 - i)).pstr("E" + std::to_string(i)).u32(1).pstr("").u8(7);
  Receive(rows.take());
  const auto detail = [](uint8_t body) {
    fixtures::BodyWriter reply(84, 2);
    reply.u8(6).u8(0).u8(body).u8(0);
    for (int part = 1; part <= 5; ++part)
      reply.u32(444'444'444);
    for (int s = 1; s <= 6; ++s)
      reply.u16(uint16_t(s == 1 ? 1001 : 0)).u16(0).u8(0).u8(0).u8(0).u16(0);
    reply.u8(0).u8(0).u8(0);
    return reply.take();
  };
  form_.LookUpClick(1);
  Receive(detail(1));
  ASSERT_TRUE(detail_.Visible);
  const TPattDigits& digits = detail_.Figure->PattDigits;
  // Part 1 in group 1 writes its top triplet only.
  EXPECT_EQ((std::vector<int>{digits[0], digits[1], digits[2], digits[3]}),
            (std::vector<int>{1, 2, 3, 4}));

  form_.LookUpClick(1);  // closed
  form_.LookUpClick(1);
  Receive(detail(5));
  EXPECT_FALSE(detail_.Visible);
  ItemTable = nullptr;
}

TEST_F(Rankings, ServerGroupChangeClearsTheStores) {
  Opened();
  form_.ServerGroup = 9;  // the stores were filled on another group
  form_.Show();
  EXPECT_EQ(form_.Levels[1].Name, "");
  EXPECT_EQ(form_.LevelCount, 0u);
  EXPECT_EQ(Sent(), (Bodies{B({84, 1, 0, 1})}));
}

// The mail icon of a guild row writes to its leader from the house
// mailbox's letter window, as a reply; a row past the list does nothing.
TEST_F(Rankings, TheGuildRowsMailIconWritesToItsLeader) {
  TFurMailBoxForm compose;
  ComposeMailbox = &compose;
  MailboxSendMode = 0;
  form_.Kind = kTopGuild;
  form_.Page = 1;
  form_.GuildCount = 2;
  form_.Guilds[2].Leader = "Ben";
  const TPoint at = form_.AbsolutePos();
  form_.LeftButtonDown({}, at.X + 375, at.Y + 131 + 32 * 2 + 5);
  EXPECT_FALSE(compose.Visible) << "row 3 is past the list";
  EXPECT_EQ(MailboxSendMode, 0);
  form_.LeftButtonDown({}, at.X + 375, at.Y + 131 + 32 + 5);
  EXPECT_TRUE(compose.Visible);
  EXPECT_EQ(compose.Recipient->Text, "Ben");
  EXPECT_EQ(MailboxSendMode, 1);
  MailboxSendMode = 0;
  ComposeMailbox = nullptr;
}

}  // namespace
