// The inn window: its lists follow the carried partners and the inn's
// entries, a carried line refuses the partners that may not be stored, and
// the arrows send one request (take out, store or swap) unless a side
// lacks room; the server's 31/12 lets the next request go.
#include "features/pets/inn_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/events/event_manage.h"
#include "features/social/inn_manage.h"
#include "features/social/inn_rest.h"
#include "features/social/partner_links.h"
#include "features/social/partner_manage.h"
#include "fixtures/table_writers.h"
#include "player/player.h"
#include "player/player_partners.h"
#include "player/player_work_state.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;
namespace nf = tables::npc_field;

constexpr uint16_t kWolf = 3001, kMercenary = 3002, kPouch = 25193;

// Puts the inn window on top of small tables built in memory, a real player and a test connection.
// The tests fill the player's carried partners and inn places, work the window and compare the
// requests sent and the messages shown.
class InnFormTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, kWolf);
    // Of the two kinds, just this one has the mercenary column set, so a partner given this id is
    // recognised through the table.
    npcs.Add().U16(nf::Id, kMercenary).U16(nf::Mercenary, 1);
    tables::ListNoticeSink notices;
    npcTable_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcTable_;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kPouch, "Pouch");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    LocalPlayer = player_.get();
    INNManage = &manage_;
    // The window's lists are rebuilt through this link, which the fixture has to supply. A hidden
    // window is left alone, since showing it builds the lists anyway.
    PartnerLinks().RefreshInnLists = [this] {
      if (form_.Visible) form_.RefreshLists();
    };
    // InnForm and InnRequest are global values that outlast a test, so a request left pending by
    // one would hold back the next.
    InnForm = {};
    InnRequest = {};
  }
  // The links hold a callback into this fixture, and the pointers lead to its members. All are
  // cleared before the members are destroyed.
  void TearDown() override {
    PartnerLinks() = {};
    InnForm = {};
    InnRequest = {};
    INNManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }
  // Partners carried in slots 1..n (list places 1..n), able to be stored.
  void Carry(int n, uint16_t npc = kWolf) {
    for (uint8_t slot = 1; slot <= n; ++slot) {
      // A failed assertion here leaves Carry alone, not the test that called it.
      ASSERT_TRUE(P().AddPetToSlot(slot, npc));
      P().Pets[slot]->CharId = 9'000u + slot;  // the next one may take the same kind
      P().Pets[slot]->PartnerState = 1;
      P().Pets[slot]->Name = "P" + std::to_string(slot);
    }
  }
  TPlayer& P() { return *player_; }
  // A player without partners or kept entries.
  void Fresh() {
    // For tests that run many cases in one body. The old player is destroyed by the assignment, so
    // LocalPlayer is moved at once, and resetting InnForm drops a request still pending from the
    // case before.
    player_ = std::make_unique<TPlayer>();
    LocalPlayer = player_.get();
    InnForm = {};
  }
  // Inn entries 1..n kept.
  void Keep(int n) {
    // Place 0 is skipped, as with the carried slots. An NpcId other than 0 is what marks a place
    // as taken.
    for (int place = 1; place <= n; ++place) {
      P().InnPartners[size_t(place)].NpcId = kWolf;
      P().InnPartners[size_t(place)].Name = "I" + std::to_string(place);
    }
  }
  // Empties the record as it returns it, so a case sees none of the messages of the one before.
  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }

  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer& c) {
    RegisterInnMessages(h, c);
    RegisterPartnerMessages(h, c);
  }};
  TFNpc npcTable_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TPlayer> player_ = std::make_unique<TPlayer>();
  TINNManage manage_;
  TGy_InnForm form_;
  Lines shown_;
  // Messages are recorded as "text/milliseconds". shown_ stands before box_ so that the callback's
  // target exists as long as the box does.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(InnFormTest, TheListsHoldTheCarriedPartnersAndTheKeptEntries) {
  Carry(3);
  P().InnPartners[2].NpcId = kWolf;
  P().InnPartners[7].NpcId = kWolf;
  form_.Show();
  EXPECT_EQ(form_.CarriedList->Count(), 3);
  EXPECT_EQ(form_.InnList->Count(), 2);
  EXPECT_TRUE(form_.CarriedPanels[3]->Visible);
  EXPECT_FALSE(form_.CarriedPanels[4]->Visible);
  EXPECT_EQ(form_.InnPanels[1]->FIndex, 2);
  EXPECT_EQ(form_.InnPanels[2]->FIndex, 7);
  EXPECT_EQ(form_.InnPanels[2]->FSource, 2);
  // The n-th occupied place, within the list's lines.
  EXPECT_EQ(form_.InnPlaceOfLine(1), 2);
  EXPECT_EQ(form_.InnPlaceOfLine(2), 7);
  EXPECT_EQ(form_.InnPlaceOfLine(3), 0);
  EXPECT_EQ(form_.InnPlaceOfLine(0), 0);
}

TEST_F(InnFormTest, ACarriedLineRefusesThePartnersThatMayNotBeStored) {
  struct Case {
    const char* name;
    std::function<void(TFollowNpc&)> arrange;
    const char* refusal;
  };
  // A null refusal marks the case that must be accepted. The ridden partner needs both the riding
  // flag and its slot number, and the mercenary is made by changing CharId to the kind flagged in
  // the table.
  const std::vector<Case> cases = {
      {"a partner that may go", [](TFollowNpc&) {}, nullptr},
      {"the one ridden",
       [this](TFollowNpc&) {
         P().RidingPet = 1;
         P().RidePetSlot = 1;
       },
       "Can't store while riding/2000"},
      {"not to deposit", [](TFollowNpc& p) { p.PartnerState = 2; }, "Cant deposit NPC/2000"},
      {"the crafting partner", [this](TFollowNpc&) { P().CraftPartnerSlot = 1; },
       "Crafting, can't store!/2000"},
      {"a mercenary", [](TFollowNpc& p) { p.CharId = kMercenary; }, "Can't store/2000"},
      {"a bag item worn", [](TFollowNpc& p) { p.CostumeLooks[9].ItemId = kPouch; },
       "First removePouch/1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Carry(1);
    // The state is arranged before the window opens, so the lists are built from it.
    c.arrange(*P().Pets[1]);
    form_.Show();
    EXPECT_EQ(form_.CarriedListClicked(0), c.refusal == nullptr);
    EXPECT_EQ(Shown(), c.refusal ? Lines{c.refusal} : Lines{});
  }
}

TEST_F(InnFormTest, TheArrowsStoreTakeOutOrSwapWhenBothSidesHaveRoom) {
  struct Case {
    const char* name;
    int carried, kept;
    std::vector<int> carriedTicks, innTicks;
    bool store;  // the store arrow, else the take-out arrow
    Lines sent, shown;
  };
  // Each side holds ten. With nine kept, two more would make 11 and are refused, but two in for
  // one out gives 9 + 2 - 1 = 10 and fits. Ticks are lines from 0, while requests carry slots and
  // places from 1. In a swap, 31/4 gives a count and the carried slots, then a count and the kept
  // places: ticks {0, 2} and {1} become 2, 1, 3, 1, 2.
  const std::vector<Case> cases = {
      {"store one", 2, 1, {1}, {}, true, {B({31, 3, 2})}, {}},
      {"store with nothing carried ticked", 2, 1, {}, {0}, true, {}, {}},
      {"take one out", 2, 2, {}, {1}, false, {B({31, 2, 2})}, {}},
      {"take out with nothing kept ticked", 2, 1, {0}, {}, false, {}, {}},
      {"swap two for one", 3, 2, {0, 2}, {1}, true, {B({31, 4, 2, 1, 3, 1, 2})}, {}},
      {"nine kept: two more do not fit", 3, 9, {0, 1}, {}, true, {}, {"Not enough space/1500"}},
      {"nine kept: two for one fit", 3, 9, {0, 1}, {4}, true, {B({31, 4, 2, 1, 2, 1, 5})}, {}},
      {"ten carried: none more come out", 10, 2, {}, {0, 1}, false, {}, {"Not enough space/1500"}},
      {"nine carried: two out for one in fit",
       9,
       3,
       {0},
       {0, 1},
       false,
       {B({31, 4, 1, 1, 2, 1, 2})},
       {}},
      {"by the store arrow, nine carried: one in for two out fit",
       9,
       3,
       {0},
       {0, 1},
       true,
       {B({31, 4, 1, 1, 2, 1, 2})},
       {}},
      {"by the store arrow, ten carried: one in for two out do not fit",
       10,
       3,
       {0},
       {0, 1},
       true,
       {},
       {"Not enough space/1500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Carry(c.carried);
    Keep(c.kept);
    form_.Show();
    // Ticks belong to the lists that Show builds, so they are set after it.
    for (int line : c.carriedTicks)
      form_.CarriedList->CheckMarks[size_t(line)] = true;
    for (int line : c.innTicks)
      form_.InnList->CheckMarks[size_t(line)] = true;
    net_.ClearSent();
    if (c.store)
      form_.StoreClicked();
    else
      form_.TakeOutClicked();
    EXPECT_EQ(net_.Sent(), c.sent);
    EXPECT_EQ(Shown(), c.shown);
    // A request becomes pending just when one was sent; a refusal, or an arrow with nothing ticked
    // on its own side, leaves the arrows free.
    EXPECT_EQ(InnForm.RequestPending, c.sent.empty() ? 0 : 1);
  }
}

// A click on a line toggles its tick; a carried line the window refuses
// stays unticked.
TEST_F(InnFormTest, ALineClickTicksUnlessTheWindowRefuses) {
  Carry(2);
  Keep(1);
  P().Pets[2]->PartnerState = 2;  // may not be stored
  form_.Show();
  // No mouse movement comes before the click, so the hovered line is set by hand. The lines are 31
  // high, and the 10 puts the point inside the line.
  const auto click = [](TInnCheckList& list, int32_t line) {
    list.HoverRow = line;
    list.LeftButtonUp(ssLeft, list.Left + 10, list.Top + 31 * line + 10);
  };
  click(*form_.InnList, 0);
  EXPECT_TRUE(form_.InnList->CheckMarks[0]);
  click(*form_.InnList, 0);
  EXPECT_FALSE(form_.InnList->CheckMarks[0]);
  click(*form_.CarriedList, 0);
  EXPECT_TRUE(form_.CarriedList->CheckMarks[0]);
  click(*form_.CarriedList, 1);
  EXPECT_FALSE(form_.CarriedList->CheckMarks[1]);
  EXPECT_EQ(Shown(), Lines{"Cant deposit NPC/2000"});
}

TEST_F(InnFormTest, ARequestWaitsForTheInnsAnswer) {
  Carry(2);
  Keep(1);
  form_.Show();
  form_.CarriedList->CheckMarks[0] = true;
  form_.StoreClicked();
  ASSERT_EQ(net_.Sent().size(), 1u);
  form_.StoreClicked();
  // Neither arrow gets through while the first request is open, whichever side it serves.
  form_.TakeOutClicked();
  EXPECT_EQ(net_.Sent().size(), 1u) << "the arrows wait while a request is out";
  // The inn's 31/12 ends the wait and rebuilds the lists.
  net_.Connect.DispatchMessage(31, B({12}));
  EXPECT_EQ(InnForm.RequestPending, 0);
  EXPECT_FALSE(form_.CarriedList->CheckMarks[0]) << "the lists start afresh";
  form_.CarriedList->CheckMarks[1] = true;
  form_.StoreClicked();
  ASSERT_FALSE(net_.Sent().empty());
  EXPECT_EQ(net_.Sent().back(), B({31, 3, 2}));
}

// A map change hides every feature window, shown or not: only an inn window
// that was open ends the inn's talk (a stray 20/6 broke the next scene's
// handshake).
TEST_F(InnFormTest, OnlyAShownWindowEndsTheTalkWhenHidden) {
  // This object is local to the test and TearDown does not reset EventManage, so the test clears
  // the pointer itself before the object goes out of scope.
  TEventManage events;
  EventManage = &events;
  // The window has not been shown yet, so hiding it must leave Continue at 0; the same call after
  // Show moves it to 1.
  form_.Hide();
  EXPECT_EQ(events.Continue, 0);
  form_.Show();
  form_.Hide();
  EXPECT_EQ(events.Continue, 1);
  EventManage = nullptr;
}

}  // namespace
