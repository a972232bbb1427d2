// The island status (23/106) and its teleport question, and the remote
// control replies (23/41, 23/87), through the dispatcher; the teleport
// request read as it leaves the composer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "player/island_status.h"
#include "player/remote_messages.h"
#include "player/usability_checks.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using Lines = std::vector<std::string>;

// Stands in for the question window and keeps each text with its duration after a slash. OnOK
// comes from the base class, so a test can press the button by calling it.
struct TQuestionBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Asked.push_back(text + "/" + std::to_string(ms));
  }
  std::vector<std::string> Asked;
};

class IslandStatus : public ::testing::Test {
 protected:
  // The handlers find the item table and the question box through globals, which point into this
  // fixture until the destructor clears them. The item name "Isle" is what opens the status texts.
  IslandStatus() {
    TFConnect::SetComposer(nullptr);
    RegisterIslandStatusMessages(w_.Connect.Handlers, w_.Connect.Builders);
    RegisterRemoteMessages(w_.Connect.Handlers);
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, 34'181, "Isle");
    tables::ListNoticeSink notices;
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    MsgBox = &question_;
    P().SceneNumber = 10'001;
  }
  ~IslandStatus() override {
    MsgBox = nullptr;
    ItemTable = nullptr;
    UsabilityLinks() = {};
  }

  bool Receive(const std::string& body) { return w_.Connect.DispatchBody(body); }
  TPlayer& P() { return w_.Player; }
  // Hands over the texts and empties the store, so each call reports only what was shown since the
  // last one.
  Lines Shown() {
    Lines out;
    out.swap(timed_);
    return out;
  }

  PlayerNet w_;
  std::unique_ptr<TFItem> items_;
  TQuestionBox question_;
  Lines timed_;
  // Declared after timed_ because its callback writes there: it is built later and destroyed
  // earlier than the list it fills.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

// Zero parts are left out of the time: 1500 minutes are 1440 + 60, shown as "1Day 1hr" with no
// minutes. With the ask flag set, the text goes into the question on map 10001, while maps 13050
// and 13056 get the plain timed text.
TEST_F(IslandStatus, TheStatusTellsItsTimeAndAsksOffTheIsland) {
  struct Case {
    uint16_t Map;
    uint16_t Minutes;
    uint8_t Ask;
    Lines Shown;
    Lines Asked;
  };
  const Case cases[] = {
      {10'001, 90, 0, {"Isle Time: 1hr 30min/2000"}, {}},
      {10'001, 1'500, 0, {"Isle Time: 1Day 1hr/2000"}, {}},
      {10'001, 61, 1, {}, {"Isle Time: 1hr 1min\rTeleport to Island?/10000"}},
      {13'050, 61, 1, {"Isle Time: 1hr 1min/2000"}, {}},  // the harbour asks nothing
      {13'056, 61, 1, {"Isle Time: 1hr 1min/2000"}, {}},  // nor an island
  };
  for (const Case& c : cases) {
    P().SceneNumber = c.Map;
    // Cleared for each case so that the later check proves this very message set it. The minutes
    // travel low byte first: 1500 is sent as 220 and 5.
    P().IslandStatusActive = 0;
    question_.Asked.clear();
    EXPECT_TRUE(Receive(B({23, 106, 1, c.Minutes & 0xFF, c.Minutes >> 8, c.Ask})));
    EXPECT_EQ(Shown(), c.Shown) << c.Minutes;
    EXPECT_EQ(question_.Asked, c.Asked) << c.Map;
    EXPECT_EQ(P().IslandStatusActive, 1);
  }
  // No time: nothing changes.
  P().IslandStatusActive = 0;
  EXPECT_TRUE(Receive(B({23, 106, 1, 0, 0, 1})));
  EXPECT_EQ(P().IslandStatusActive, 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Receive(B({23, 106, 1, 5, 0})));  // the ask flag is missing
}

// Only sub-code 2 ends the status; 3 and 4 show their text and leave it active, which is why they
// are sent first.
TEST_F(IslandStatus, TheEndAndRefusalSubCodes) {
  P().IslandStatusActive = 1;
  EXPECT_TRUE(Receive(B({23, 106, 3})));
  EXPECT_TRUE(Receive(B({23, 106, 4})));
  EXPECT_EQ(P().IslandStatusActive, 1);
  EXPECT_TRUE(Receive(B({23, 106, 2})));
  EXPECT_EQ(P().IslandStatusActive, 0);
  EXPECT_EQ(Shown(), (Lines{"Isle status unknown/5000", "Isle Can't use, max duration reached/5000",
                            "Isle Time's up. Status reset/5000"}));
}

// A refusal sends nothing, and in battle it is silent as well. Each refused case changes one
// condition of a player who could otherwise go, so the text can be tied to that condition.
TEST_F(IslandStatus, TheTeleportAnswerIsRefusedWhereItCannotGo) {
  struct Case {
    const char* Name;
    void (*Setup)(TPlayer&);
    Lines Shown;
    bool Sent;
  };
  const Case cases[] = {
      {"open map", [](TPlayer&) {}, {}, true},
      {"in battle", [](TPlayer& p) { p.BattleState = 4; }, {}, false},
      {"stall open", [](TPlayer& p) { p.PetStallOpen = 1; }, {"Can't do now!/2000"}, false},
      {"in a vehicle",
       [](TPlayer& p) { p.VehicleState = 2; },
       {"Can't do in transport/2000"},
       false},
      {"city map",
       [](TPlayer& p) { p.SceneNumber = 61'001; },
       {"Can't use on this map/2000"},
       false},
      {"house map",
       [](TPlayer& p) { p.SceneNumber = 63'501; },
       {"Can't use on this map/2000"},
       false},
      {"castle of the war",
       [](TPlayer&) {
         UsabilityLinks().IsCastleScene = [](uint16_t map) { return map == 10'001; };
       },
       {"Can't use on this map/2000"},
       false},
  };
  for (const Case& c : cases) {
    // A new player for each case keeps one case's state out of the next. LocalPlayer must be put
    // back after the loop, since it would otherwise point at a destroyed player.
    TPlayer fresh;
    fresh.SceneNumber = 10'001;
    LocalPlayer = &fresh;
    c.Setup(fresh);
    fresh.OnIslandTeleportYes();
    EXPECT_EQ(Shown(), c.Shown) << c.Name;
    EXPECT_EQ(w_.Sent(), c.Sent ? Lines{B({23, 110, 2})} : Lines{}) << c.Name;
    w_.ClearSent();
    UsabilityLinks() = {};
  }
  LocalPlayer = &P();
}

// Joins the two halves: the status message itself must hang the teleport request on the question's
// OnOK.
TEST_F(IslandStatus, TheQuestionsOkSendsTheTeleport) {
  EXPECT_TRUE(Receive(B({23, 106, 1, 30, 0, 1})));
  ASSERT_TRUE(question_.OnOK);
  question_.OnOK();
  EXPECT_EQ(w_.Sent(), Lines{B({23, 110, 2})});
}

// For 23/41 a value other than 1 clears the flag. For 23/87 the value picks the action: 1 ends the
// pending state, 2 marks the remote ready, and 3 leaves the pending flag alone.
TEST_F(IslandStatus, RemoteRepliesSetTheRemoteFlags) {
  EXPECT_TRUE(Receive(B({23, 41, 1})));
  EXPECT_EQ(P().AutoPlayRunning, 1);
  EXPECT_TRUE(Receive(B({23, 41, 2})));  // only 1 is true
  EXPECT_EQ(P().AutoPlayRunning, 0);
  P().RemotePending = 1;
  EXPECT_TRUE(Receive(B({23, 87, 3})));
  EXPECT_EQ(P().RemotePending, 1);
  EXPECT_TRUE(Receive(B({23, 87, 1})));
  EXPECT_EQ(P().RemotePending, 0);
  EXPECT_TRUE(Receive(B({23, 87, 2})));
  EXPECT_EQ(P().RemoteReady, 1);
  EXPECT_FALSE(Receive(B({23, 41})));
}

}  // namespace
