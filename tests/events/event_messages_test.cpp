#include <gtest/gtest.h>

#include <string>

#include "actors/fight_field_view.h"
#include "features/events/event_messages.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_group_links.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "tests/events/events_fixture.h"

namespace {

// The major-20 family on the connection's tables; requests go through its
// composer, so the waiting flag the 20/6 request sets is the real one.
class EventMessagesTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    EventLinks().MovieMode = [this] { return movieMode_; };
    EventLinks().RunResults = [this] { ++runs_; };
  }
  void Reply(uint8_t minor, std::string fields = {}) {
    net_.Connect.Handlers.DispatchMessage(20, std::string(1, char(minor)) + fields);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      events_.FrameUpdate();
  }

  uint8_t movieMode_ = 0;
  int runs_ = 0;
};

const std::string kNext("\x14\x06", 2);

TEST_F(EventMessagesTest, AReadyStepAsksForTheNextOnceOverManyFrames) {
  Reply(12);
  EXPECT_EQ(std::tuple(events_.Running, events_.Waiting), std::tuple(1, 1));
  Frames(3);
  EXPECT_TRUE(Requests().empty());
  Reply(10);
  Frames(5);
  EXPECT_EQ(Requests(), std::vector<std::string>{kNext});
  EXPECT_EQ(std::tuple(events_.Continue, events_.Waiting), std::tuple(0, 1));
}

TEST_F(EventMessagesTest, NoNextStepWhileAMovieADialogOrARequestHoldsIt) {
  struct Case {
    const char* Name;
    uint8_t Movie, Dialog, Waiting, StarSky;
    bool Sends;
  };
  const Case cases[] = {
      {"movie 1", 1, 0, 0, 0, false},  {"movie 3", 3, 0, 0, 0, false},
      {"movie 4", 4, 0, 0, 0, false},  {"movie ended", 2, 0, 0, 0, true},
      {"dialog", 0, 1, 0, 0, false},   {"waiting", 0, 0, 1, 0, false},
      {"star sky", 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    net_.ClearSent();
    movieMode_ = c.Movie;
    events_.Continue = 1;
    events_.Dialog = c.Dialog;
    events_.Waiting = c.Waiting;
    events_.StarSkyBlock = c.StarSky;
    Frames(2);
    EXPECT_EQ(Requests().size(), c.Sends ? 1u : 0u) << c.Name;
    EXPECT_EQ(events_.Continue, c.Sends ? 0 : 1) << c.Name;
  }
  // The held step goes once the dialog closes.
  net_.ClearSent();
  movieMode_ = 0;
  events_.Dialog = events_.Waiting = events_.StarSkyBlock = 0;
  events_.Continue = 1;
  Frames(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{kNext});
}

TEST_F(EventMessagesTest, AnAnswerGoesOutAsOneByteAndClosesTheDialog) {
  events_.Dialog = 1;
  events_.SendAnswer(40);
  EXPECT_EQ(Requests(), std::vector<std::string>{std::string("\x14\x09\x28", 3)});
  EXPECT_EQ(std::tuple(events_.Answer, events_.Dialog), std::tuple(40, 0));
}

TEST_F(EventMessagesTest, InstructionsAreStoredWholeAndShortOnesRaise) {
  events_.Waiting = 1;
  std::string body;
  for (int i = 0; i < 15; ++i)
    body += char(0x30 + i);
  Reply(3, body);
  EXPECT_EQ(events_.Waiting, 0);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(events_.Instruction[0], 0x30);
  EXPECT_EQ(events_.Instruction[14], 0x3E);

  events_.Waiting = 1;
  EXPECT_THROW(Reply(4, body.substr(0, 14)), net::RangeError);
  EXPECT_EQ(events_.Waiting, 1);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(events_.Instruction[0], 0x30);
}

TEST_F(EventMessagesTest, BlockContinueAndEndFlags) {
  Reply(7);
  EXPECT_EQ(std::tuple(events_.TriggerBlock, events_.Waiting, events_.Continue),
            std::tuple(1, 0, 1));
  events_.Waiting = 1;
  Reply(9);
  EXPECT_EQ(events_.Waiting, 0);
  for (uint8_t minor : {11, 13, 14, 15, 16, 17}) {
    events_.Continue = 0;
    events_.Waiting = 1;
    Reply(minor);
    EXPECT_EQ(std::tuple(events_.Continue, events_.Waiting), std::tuple(1, 0)) << int(minor);
  }

  MapNpcs[4] = std::make_unique<TMapNpc>(1504);
  int ended = 0;
  EventLinks().EventEnded = [&] { ++ended; };
  events_.Running = events_.Dialog = events_.TriggerBlock = events_.Continue = events_.Waiting = 1;
  events_.TriggerKind = 2;
  events_.TargetNpc = 4;
  events_.TargetDoor = 2;
  events_.TalkingNpc = 4;
  events_.NpcTalkText = "hi";
  events_.TakeEventNpcSlot(4);
  clock_.SetTicks(777);
  Reply(8);
  EXPECT_EQ(std::tuple(events_.Running, events_.Dialog, events_.TriggerBlock, events_.Continue,
                       events_.Waiting, events_.TriggerKind),
            std::tuple(0, 0, 0, 0, 0, 1));
  EXPECT_EQ(std::tuple(events_.TargetNpc, events_.TargetDoor, events_.TalkingNpc),
            std::tuple(0, 0, 0));
  EXPECT_TRUE(events_.NpcTalkText.empty());
  EXPECT_EQ(events_.EventNpcSlotOf(4), 0);
  EXPECT_EQ(MapNpcs[4]->LastTriggerTick, 777u);
  EXPECT_EQ(ended, 1);
}

TEST_F(EventMessagesTest, TheEndOfAnEventBringsBackAPendingServerQuestion) {
  TFq_TalkMsgFormPlus box;
  SystemMsgBox = &box;
  AllFormManager = new TAllFormManager();
  bool pending = true;
  WindowGroupLinks().ServerQuestionPending = [&] { return pending; };
  for (bool stillPending : {false, true}) {
    pending = stillPending;
    box.SetVisible(false);
    Reply(8);
    EXPECT_EQ(box.Visible, stillPending);
  }
  delete AllFormManager;
  AllFormManager = nullptr;
  SystemMsgBox = nullptr;
  ResetWindowGroupLinks();
}

TEST_F(EventMessagesTest, EventNpcSlotsAndMovingNpcs) {
  for (uint16_t i = 1; i <= 11; ++i) {
    MapNpcs[i] = std::make_unique<TMapNpc>(1500 + i);
    MapNpcs[i]->Facing = uint8_t(i % 8);
  }
  EXPECT_EQ(events_.TakeEventNpcSlot(3), 1);
  EXPECT_EQ(events_.TakeEventNpcSlot(3), 0);  // already held
  for (uint16_t i = 4; i <= 12; ++i)
    events_.TakeEventNpcSlot(i);
  EXPECT_EQ(events_.FreeEventNpcSlot(), 0);
  EXPECT_EQ(events_.TakeEventNpcSlot(1), 0);  // full
  MapNpcs[3]->Facing = 0;
  MapNpcs[3]->HoldMove = MapNpcs[3]->HoldTalk = 1;
  events_.ResetEventNpcs();
  EXPECT_EQ(std::tuple(MapNpcs[3]->Facing, MapNpcs[3]->HoldMove, MapNpcs[3]->HoldTalk),
            std::tuple(3, 0, 0));
  // Released, the NPC turns back toward its walk target.
  TMapNpc& released = *MapNpcs[3];
  released.DestX = 200;
  released.DestY = 0;
  released.FrameSet = 99;
  events_.RemoveEventNpc(3);
  EXPECT_EQ(released.FrameSet, released.DirectionBetween(0, 0, 200, 0));
  EXPECT_EQ(events_.EventNpcSlotOf(3), 0);
  EXPECT_EQ(events_.FreeEventNpcSlot(), 1);

  for (uint16_t i = 1; i <= 10; ++i)
    EXPECT_TRUE(events_.AddMovingNpc(i, 8, 100 + i, 1));
  EXPECT_FALSE(events_.AddMovingNpc(11, 8, 1, 1));
  events_.RemoveMovingNpc(4);
  EXPECT_EQ(events_.FindMovingNpc(4), 0);
  EXPECT_TRUE(events_.AddMovingNpc(11, 8, 1, 1));
  EXPECT_EQ(events_.FindMovingNpc(11), 4);
  events_.ClearMovingNpcs();
  EXPECT_EQ(events_.MovingCount, 0);
}

TEST_F(EventMessagesTest, TheWatchedPlayerIsReportedOnlyInABattle) {
  TFightFieldView field;
  TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t) {
    return std::to_string(major) + "/" + std::to_string(minor);
  });
  player_.Id = 42;
  events_.WatchedPlayerId = 42;
  events_.CheckWatchedPlayer();
  FightFieldView = &field;  // a battle field exists
  events_.WatchedPlayerId = 41;
  events_.CheckWatchedPlayer();
  events_.WatchedPlayerId = 42;
  events_.CheckWatchedPlayer();
  FightFieldView = nullptr;
  EXPECT_EQ(Requests(), std::vector<std::string>{"86/2"});
}

}  // namespace
