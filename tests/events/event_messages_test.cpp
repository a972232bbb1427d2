/*
 * Feeds raw major-20 replies to the dispatcher and checks what they do to the event runner's
 * flags, to the requests sent and to the callbacks run. Replies arrive with the minor byte first;
 * handlers then change the shared events_ and player_ state, and a frame update turns a pending
 * Continue into the 20/6 request unless something holds it. Callbacks, movie state and message
 * boxes are replaced by recorders, so a test sees side effects without real windows. Several tests
 * point global form or table pointers at locals and have to clear them before those locals die.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/battle_view.h"
#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/events/event_messages.h"
#include "features/events/scene_change_messages.h"
#include "features/events/spa_form.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "gui/manager/window_group_links.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "player/player_frame.h"
#include "tests/events/events_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {

// The major-20 family on the connection's tables; requests go through its
// composer, so the waiting flag the 20/6 request sets is the real one.
class EventMessagesTest : public EventsTest {
 protected:
  // The base fixture is set up first, since the handlers are registered on its connection.
  // Clearing the composer keeps one installed by another test from shaping these requests. The
  // movie and still-frame links read and write this fixture's own fields, so a test can set a
  // state before a reply and read back what the handler made of it.
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    TEventLinks& h = EventLinks();
    h.MovieMode = [this] { return movieMode_; };
    h.SetMovieMode = [this](uint8_t mode) { movieMode_ = mode; };
    h.StillFrame = [this] { return still_; };
    h.SetStillFrame = [this](bool held) { still_ = held; };
  }
  // Tests store lambdas in these link tables that capture their own locals by reference. Emptying
  // the tables here keeps a later test from calling into a stack frame that is gone.
  void TearDown() override {
    SceneChangeLinks() = {};
    PlayerFrameLinks() = {};
    EventsTest::TearDown();
  }
  // The message body is the minor byte followed by the fields: Reply(58, "\x04") dispatches 3A 04.
  // Fields given as a plain literal end at the first zero byte, so a field that holds zero needs a
  // string built with an explicit length.
  void Reply(uint8_t minor, std::string fields = {}) {
    net_.Connect.Handlers.DispatchMessage(20, std::string(1, char(minor)) + fields);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      events_.FrameUpdate();
  }

  // Stands behind MovieMode and SetMovieMode. In the cases below 1, 3 and 4 hold the next step
  // back, while 0 and 2 let it go; at 2 the 20/7 reply also freezes the picture.
  uint8_t movieMode_ = 0;
  bool still_ = false;
  std::vector<std::string> shown_;
  // Records each timed message as "text/milliseconds" instead of showing it. It writes to shown_,
  // which is declared earlier and therefore outlives it.
  fixtures::RecordingTimedMsgBox timedBox_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

// Major 20 (0x14) and minor 6 are the whole request; it carries no fields.
const std::string kNextRequest("\x14\x06", 2);

TEST_F(EventMessagesTest, AReadyStepAsksForTheNextOnceOverManyFrames) {
  // 20/12 marks an event as running and waiting. Waiting blocks the request, which is why the
  // three frames that follow send nothing.
  Reply(12);
  EXPECT_EQ(std::tuple(events_.Running, events_.Waiting), std::tuple(1, 1));
  Frames(3);
  EXPECT_TRUE(Requests().empty());
  // 20/10 makes the step ready. The first of the five frames sends 20/6, which clears Continue and
  // sets Waiting again, so the other four stay silent.
  Reply(10);
  Frames(5);
  EXPECT_EQ(Requests(), std::vector<std::string>{kNextRequest});
  EXPECT_EQ(std::tuple(events_.Continue, events_.Waiting), std::tuple(0, 1));
}

TEST_F(EventMessagesTest, NoNextStepWhileAMovieADialogOrARequestHoldsIt) {
  // Each row turns on one possible blocker alone, so a failure names the condition at fault. Sends
  // tells whether the step may go out.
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
    // Continue and Waiting are written again in every row because a row that sends uses up the
    // first and sets the second.
    events_.Continue = 1;
    events_.Dialog = c.Dialog;
    events_.Waiting = c.Waiting;
    events_.StarSkyBlock = c.StarSky;
    Frames(2);
    // Two frames run, yet a free step gives one request, not two. A held step keeps Continue at 1,
    // so it is delayed rather than lost.
    EXPECT_EQ(Requests().size(), c.Sends ? 1u : 0u) << c.Name;
    EXPECT_EQ(events_.Continue, c.Sends ? 0 : 1) << c.Name;
  }
  // The held step goes once the dialog closes.
  net_.ClearSent();
  movieMode_ = 0;
  events_.Dialog = events_.Waiting = events_.StarSkyBlock = 0;
  events_.Continue = 1;
  Frames(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{kNextRequest});
}

TEST_F(EventMessagesTest, AnAnswerGoesOutAsOneByteAndClosesTheDialog) {
  events_.Dialog = 1;
  events_.SendAnswer(40);
  // Major 20, minor 9 and the answer itself: 40 is 0x28. A wider integer would add bytes and fail
  // the comparison.
  EXPECT_EQ(Requests(), std::vector<std::string>{std::string("\x14\x09\x28", 3)});
  EXPECT_EQ(std::tuple(events_.Answer, events_.Dialog), std::tuple(40, 0));
}

TEST_F(EventMessagesTest, InstructionsAreStoredWholeAndShortOnesRaise) {
  events_.Waiting = 1;
  std::string body;
  // Fifteen different bytes, 0x30 to 0x3E, so that a shifted or cut copy shows up at index 0 or
  // index 14.
  for (int i = 0; i < 15; ++i)
    body += char(0x30 + i);
  Reply(3, body);
  // Result kind 0x34 is none the runner knows: it only marks the event run.
  EXPECT_EQ(events_.Waiting, 0);
  EXPECT_EQ(events_.Running, 1);
  EXPECT_EQ(events_.Instruction[0], 0x30);
  EXPECT_EQ(events_.Instruction[14], 0x3E);

  // The flags are set to the opposite of what a complete instruction leaves behind. The 14-byte
  // body has to raise before anything is stored, so Waiting stays 1, Running stays 0 and the
  // earlier instruction remains.
  events_.Waiting = 1;
  events_.Running = 0;
  EXPECT_THROW(Reply(4, body.substr(0, 14)), net::RangeError);
  EXPECT_EQ(events_.Waiting, 1);
  EXPECT_EQ(events_.Running, 0);
  EXPECT_EQ(events_.Instruction[0], 0x30);
}

TEST_F(EventMessagesTest, BlockContinueAndEndFlags) {
  // 20/7 blocks triggers and makes the step ready in one go, while 20/9 further down merely ends
  // the wait.
  Reply(7);
  EXPECT_EQ(std::tuple(events_.TriggerBlock, events_.Waiting, events_.Continue),
            std::tuple(1, 0, 1));
  events_.Waiting = 1;
  Reply(9);
  EXPECT_EQ(events_.Waiting, 0);
  // These minors share one effect: Continue goes up and Waiting goes down. Both start at the
  // opposite value in each round, so a minor that does nothing fails.
  for (uint8_t minor : {11, 13, 14, 15, 16, 17}) {
    events_.Continue = 0;
    events_.Waiting = 1;
    Reply(minor);
    EXPECT_EQ(std::tuple(events_.Continue, events_.Waiting), std::tuple(1, 0)) << int(minor);
  }

  // Slot 4 needs a real NPC because the end of the event writes the trigger time into the target's
  // object.
  MapNpcs[4] = std::make_unique<TMapNpc>(1504);
  int ended = 0;
  EventLinks().EventEnded = [&] { ++ended; };
  events_.Running = events_.Dialog = events_.TriggerBlock = events_.Continue = events_.Waiting = 1;
  // Kind 2 together with TargetNpc 4 is what gets NPC 4 stamped. The end puts the kind back to 1,
  // not 0.
  events_.TriggerKind = 2;
  events_.TargetNpc = 4;
  events_.TargetDoor = 2;
  events_.TalkingNpc = 4;
  events_.NpcTalkText = "hi";
  events_.TakeEventNpcSlot(4);
  // The clock is set before the reply because the stamp is read from it while 20/8 is handled; 777
  // then shows up in LastTriggerTick.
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
  // The form is a local that the global SystemMsgBox points at, so the pointer is cleared at the
  // end of the test before the form is destroyed. The pending link captures a local too and is
  // reset for the same reason.
  TFq_TalkMsgFormPlus box;
  SystemMsgBox = &box;
  AllFormManager = new TAllFormManager();
  bool pending = true;
  WindowGroupLinks().ServerQuestionPending = [&] { return pending; };
  for (bool stillPending : {false, true}) {
    pending = stillPending;
    // Hidden before each reply, so a visible box can come only from that 20/8 and not from an
    // earlier round.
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
    // Facings differ between neighbours, so NPC 3 starts at 3 and a restored facing can be told
    // from a default 0.
    MapNpcs[i]->Facing = uint8_t(i % 8);
  }
  // Slot numbers start at 1, and 0 means refused: here either the NPC already holds a slot or the
  // table is full.
  EXPECT_EQ(events_.TakeEventNpcSlot(3), 1);
  EXPECT_EQ(events_.TakeEventNpcSlot(3), 0);  // already held
  // With NPC 3 already in, these nine calls bring the offered NPCs to ten and leave no free slot.
  for (uint16_t i = 4; i <= 12; ++i)
    events_.TakeEventNpcSlot(i);
  EXPECT_EQ(events_.FreeEventNpcSlot(), 0);
  EXPECT_EQ(events_.TakeEventNpcSlot(1), 0);  // full
  // Facing and both hold flags are disturbed on purpose. The reset has to bring back facing 3,
  // which the NPC had when it took its slot, and to drop both holds.
  MapNpcs[3]->Facing = 0;
  MapNpcs[3]->HoldMove = MapNpcs[3]->HoldTalk = 1;
  events_.ResetEventNpcs();
  EXPECT_EQ(std::tuple(MapNpcs[3]->Facing, MapNpcs[3]->HoldMove, MapNpcs[3]->HoldTalk),
            std::tuple(3, 0, 0));
  // Released, the NPC turns back toward its walk target.
  TMapNpc& released = *MapNpcs[3];
  // The walk target lies straight along x from the origin. FrameSet starts at 99 so that the
  // comparison proves it was written again on release.
  released.DestX = 200;
  released.DestY = 0;
  released.FrameSet = 99;
  events_.RemoveEventNpc(3);
  EXPECT_EQ(released.FrameSet, released.DirectionBetween(0, 0, 200, 0));
  EXPECT_EQ(events_.EventNpcSlotOf(3), 0);
  EXPECT_EQ(events_.FreeEventNpcSlot(), 1);

  // Ten moving NPCs fit and the eleventh is refused. They are added in order to an empty list, so
  // NPC i sits at place i.
  for (uint16_t i = 1; i <= 10; ++i)
    EXPECT_TRUE(events_.AddMovingNpc(i, 8, 100 + i, 1));
  EXPECT_FALSE(events_.AddMovingNpc(11, 8, 1, 1));
  // Removal leaves a hole instead of shifting the others: place 4 becomes free and NPC 11 then
  // takes exactly that place. A lookup that finds nothing gives 0.
  events_.RemoveMovingNpc(4);
  EXPECT_EQ(events_.FindMovingNpc(4), 0);
  EXPECT_TRUE(events_.AddMovingNpc(11, 8, 1, 1));
  EXPECT_EQ(events_.FindMovingNpc(11), 4);
  events_.ClearMovingNpcs();
  EXPECT_EQ(events_.MovingCount, 0);
}

TEST_F(EventMessagesTest, TheWatchedPlayerIsReportedOnlyInABattle) {
  // Replaces the real message bytes with a readable "major/minor", so the request compares as
  // "86/2".
  TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t) {
    return std::to_string(major) + "/" + std::to_string(minor);
  });
  player_.Id = 42;
  events_.WatchedPlayerId = 42;
  // Three tries, one of which may send. Here the ids match but no battle field exists; next the
  // field exists but the watched id is 41, not 42; the last meets both conditions.
  events_.CheckWatchedPlayer();
  BattleViewLinks().FieldExists = [] { return true; };  // a battle field exists
  events_.WatchedPlayerId = 41;
  events_.CheckWatchedPlayer();
  events_.WatchedPlayerId = 42;
  events_.CheckWatchedPlayer();
  ResetBattleViewLinks();
  EXPECT_EQ(Requests(), std::vector<std::string>{"86/2"});
}

TEST_F(EventMessagesTest, AHeldStepFreezesTheCutSceneUntilTheNextReplyOfTheMajor) {
  movieMode_ = 2;  // a cut-scene plays
  Reply(7);
  EXPECT_TRUE(still_);
  EXPECT_EQ(std::tuple(events_.TriggerBlock, events_.Waiting, events_.Continue),
            std::tuple(1, 0, 1));
  // Any minor lets the picture go, handled or not, and 20/7 takes it again.
  for (const std::string& next : {std::string("\x21\x01", 2), std::string(1, '\0'),
                                  std::string(1, char(82)), std::string(1, char(7))}) {
    // Frozen again before every message, so the release is seen each time. The row with minor 0 is
    // built by count, since a literal would end at the zero byte.
    still_ = true;
    net_.Connect.Handlers.DispatchMessage(20, next);
    EXPECT_EQ(still_, next[0] == 7) << int(next[0]);
  }
  // Outside a cut-scene nothing is held and nothing let go: only the three
  // event flags change.
  for (bool held : {false, true}) {
    // Runs with the picture free and with it held. Checking both starting values shows that 20/7
    // leaves still_ alone here instead of forcing it to one value.
    movieMode_ = 0;
    still_ = held;
    // Running and Dialog start at 1 and must stay there, while the three flags that do change
    // start at the opposite of their expected values.
    events_.Running = events_.Dialog = 1;
    events_.TriggerBlock = events_.Continue = 0;
    events_.Waiting = 1;
    Reply(7);
    EXPECT_EQ(still_, held);
    EXPECT_EQ(std::tuple(events_.TriggerBlock, events_.Waiting, events_.Continue, events_.Running,
                         events_.Dialog),
              std::tuple(1, 0, 1, 1, 1));
  }
}

TEST_F(EventMessagesTest, StateRepliesReachThePlayerAndTheirWindows) {
  std::vector<std::string> calls;
  TEventLinks& h = EventLinks();
  h.AskPlayerLevelUp = [&] { calls.push_back("ask player"); };
  h.AskPartnerLevelUp = [&] { calls.push_back("ask partner"); };
  // Records the size of what the callback is given. For 3A 06 01 that is 3, so the callback
  // receives the message from the minor byte on, not just the fields.
  h.RevLevelUpDone = [&](std::string_view p) {
    calls.push_back("done " + std::to_string(p.size()));
  };
  SceneChangeLinks().EndFrozenMovie = [&] { calls.push_back("end frozen movie"); };
  TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t) {
    return std::to_string(major) + "/" + std::to_string(minor);
  });

  // Raises works as a switch: any non-null text means the message must throw RangeError, and the
  // text itself is not compared.
  struct Case {
    const char* Name;
    std::string Fields;  // from the minor on
    std::vector<std::string> Calls;
    const char* Raises = nullptr;
  };
  using V = std::vector<std::string>;
  const Case cases[] = {
      {"48 scene change", std::string("\x30"), V{"end frozen movie"}},
      {"58/3", std::string("\x3A\x03"), V{"ask player"}},
      {"58/5", std::string("\x3A\x05"), V{"ask partner"}},
      {"58/6 done", std::string("\x3A\x06\x01"), V{"done 3"}},
      {"58/6 not done", std::string("\x3A\x06\x02"), V{}},
      {"58/6 zero", std::string("\x3A\x06\x00", 3), V{}},
      {"58/0", std::string("\x3A\x00", 2), V{}},
      {"58/7", std::string("\x3A\x07"), V{}},
      {"58/6 short", std::string("\x3A\x06"), V{}, "range"},
      {"58 short", std::string("\x3A"), V{}, "range"},
      {"33 short", std::string("\x21"), V{}, "range"},
  };
  for (const Case& c : cases) {
    calls.clear();
    shown_.clear();
    // Starting from not busy and waiting, no row may change either value; the 58 subcodes that do
    // change them are tested after the table.
    player_.PointShopBusy = 0;
    events_.Waiting = 1;
    if (c.Raises)
      EXPECT_THROW(net_.Connect.Handlers.DispatchMessage(20, c.Fields), net::RangeError) << c.Name;
    else
      net_.Connect.Handlers.DispatchMessage(20, c.Fields);
    EXPECT_EQ(calls, c.Calls) << c.Name;
    EXPECT_TRUE(shown_.empty()) << c.Name;
    EXPECT_EQ(std::tuple(player_.PointShopBusy, events_.Waiting), std::tuple(0, 1)) << c.Name;
  }
  // The request list is not cleared between rows, so this also proves that no row besides the
  // scene change sent anything.
  EXPECT_EQ(Requests(), (V{"12/1"}));  // the scene is ready

  Reply(58, "\x04");
  EXPECT_EQ(shown_, V{"Currently not open/4000"});
  // Subcode 1 marks the shop busy and leaves the wait in place; subcode 2 ends both. Major 20
  // minor 65 follows the same pattern with GuildEventBusy, which is why Waiting is set again
  // before it.
  Reply(58, "\x01");
  EXPECT_EQ(std::tuple(player_.PointShopBusy, events_.Waiting), std::tuple(1, 1));
  Reply(58, "\x02");
  EXPECT_EQ(std::tuple(player_.PointShopBusy, events_.Waiting), std::tuple(0, 0));
  events_.Waiting = 1;
  Reply(65, "\x01");
  EXPECT_EQ(std::tuple(player_.GuildEventBusy, events_.Waiting), std::tuple(1, 1));
  Reply(65, "\x02");
  EXPECT_EQ(std::tuple(player_.GuildEventBusy, events_.Waiting), std::tuple(0, 0));

  // Just the value 1 turns the switch on; 2 and 0 both turn it off. It starts at the opposite of
  // the wanted value, so a reply that is ignored fails.
  for (const auto& [value, want] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{0, 0}}) {
    player_.EventSwitch = uint8_t(1 - want);
    Reply(33, std::string(1, char(value)));
    EXPECT_EQ(player_.EventSwitch, want) << value;
  }
  // Two 16-bit words, low byte first: 01 02 gives 0x0201 and 03 04 gives 0x0403.
  Reply(34, "\x01\x02\x03\x04");
  EXPECT_EQ(std::tuple(player_.EventValueA, player_.EventValueB), std::tuple(0x0201, 0x0403));
  // A single byte does not complete the first word, so the 5 is dropped and both values become 0.
  // Unlike 20/33 without its field, this raises nothing.
  Reply(34, "\x05");  // short words read as 0
  EXPECT_EQ(std::tuple(player_.EventValueA, player_.EventValueB), std::tuple(0, 0));
}

// The end of an event: everything it held is let go, in the order that
// makes the approached NPC wait and the remembered click go out last.
TEST_F(EventMessagesTest, TheEndOfAnEventResetsEveryFlagAndResumesWhatWaited) {
  for (uint16_t i = 1; i <= 6; ++i)
    MapNpcs[i] = std::make_unique<TMapNpc>(1500 + i);
  std::vector<std::string> calls;
  PlayerFrameLinks().ClickNpc = [&](TMapNpc& npc) {
    calls.push_back("click " + std::to_string(npc.TargetId));
  };
  // A walk to a spa waits for this end.
  TOq_SpaForm spa;
  Oq_SpaForm = &spa;
  // The end of the event must send this pending walk and then set the form to kNoTravel, so that
  // it goes out a single time.
  spa.TravelMode = TOq_SpaForm::kWalk;
  spa.TravelNumber = 11034;
  events_.Running = events_.Dialog = events_.TriggerBlock = events_.Continue = 1;
  events_.Waiting = 1;
  events_.TriggerKind = 2;
  events_.TargetNpc = 4;
  events_.TargetNpcScene = 12000;
  events_.TargetDoor = 8;
  events_.EventCounter = 9;
  events_.ThirdIndex = events_.ThirdScene = 3;
  events_.ThirdKind = 1;
  events_.PlayerTalkText = "x";
  events_.TakeEventNpcSlot(2);
  movieMode_ = 2;
  still_ = true;
  player_.CutSceneTrigger = 1;
  player_.WindowBusy = 1;
  player_.ActionPose = 3;
  // Slot 5 is clicked on the player's behalf once the event is over, and the memory is cleared. It
  // differs from the target in slot 4, so the two effects cannot be confused.
  player_.RememberedNpcClick = 5;
  clock_.SetTicks(10'000);
  Reply(8);

  EXPECT_EQ(std::tuple(events_.Running, events_.Dialog, events_.TriggerBlock, events_.Continue,
                       events_.Waiting, events_.TriggerKind),
            std::tuple(0, 0, 0, 0, 0, 1));
  EXPECT_EQ(
      std::tuple(events_.TargetNpc, events_.TargetNpcScene, events_.TargetDoor,
                 events_.EventCounter, events_.ThirdIndex, events_.ThirdScene, events_.ThirdKind),
      std::tuple(0, 0, 0, 0u, 0, 0, 0));
  EXPECT_TRUE(events_.PlayerTalkText.empty());
  EXPECT_EQ(events_.EventNpcSlotOf(2), 0);
  EXPECT_EQ(std::tuple(movieMode_, still_), std::tuple(0, false));
  EXPECT_EQ(std::tuple(player_.CutSceneTrigger, player_.WindowBusy, player_.ActionPose,
                       player_.RememberedNpcClick),
            std::tuple(0, 0, 0, 0));
  // The NPC is known by its TargetId, the map NPC base plus its slot, hence the added 5.
  EXPECT_EQ(calls, (std::vector<std::string>{"click " + std::to_string(kMapNpcBase + 5)}));
  const std::vector<std::string> sent = Requests();
  // Travel number 11034 is 0x2B1A, sent low byte first as 1A 2B. The empty check keeps back() from
  // being called on an empty vector.
  EXPECT_EQ(sent.empty() ? "" : sent.back(), nettest::B({88, 15, 0x1A, 0x2B}));
  EXPECT_EQ(spa.TravelMode, TOq_SpaForm::kNoTravel);
  // The approached NPC was stamped: the approach rule lets it trigger again
  // only 6 s later.
  EXPECT_EQ(MapNpcs[4]->LastTriggerTick, 10'000u);

  // Another kind of interaction stamps nothing; a remembered click waits
  // while the player is in a mode above 1.
  calls.clear();
  events_.TriggerKind = 1;
  events_.TargetNpc = 3;
  player_.RememberedNpcClick = 5;
  // With mode 2 the click must neither run nor be forgotten, so RememberedNpcClick is still 5
  // after the reply.
  player_.ModeByte = 2;
  clock_.SetTicks(20'000);
  Reply(8);
  EXPECT_EQ(MapNpcs[3]->LastTriggerTick, 0u);
  EXPECT_EQ(player_.RememberedNpcClick, 5);
  EXPECT_TRUE(calls.empty());
  // The spa's travel went with the first end.
  EXPECT_EQ(Requests().size(), sent.size());
  // The form is a local; the global pointer must not outlive it.
  Oq_SpaForm = nullptr;
}

TEST_F(EventMessagesTest, TheEndOfAnEventMarksThePartnerAndSurvivesBadSlots) {
  // Two records, reached by an index that starts at 1: record 1 is NPC 10001, the partner's kind,
  // and record 2 is NPC 10002.
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(tables::npc_field::Id, 10001);
  npcs.Add().U16(tables::npc_field::Id, 10002);
  tables::ListNoticeSink notices;
  TFNpc npcTable;
  npcTable.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &npcTable;
  THumManage actors;
  HumManage = &actors;
  MapNpcs[7] = std::make_unique<TMapNpc>(1507);
  player_.SceneNumber = 12000;
  player_.Pets[3] = std::make_unique<TFollowNpc>(3453, 0);
  TFollowNpc& partner = *player_.Pets[3];
  partner.NpcRecordIndex = 1;  // NPC 10001
  uint16_t activityMap = 0;
  // The link reads the local on every call, so each row can move the activity map. 12000 equals
  // the player's scene and means "on the map"; 0 means away.
  EventLinks().ActivityMapId = [&] { return activityMap; };

  // Away from the map the partner is marked when the targeted NPC has the same record, and a
  // usable target is cleared whatever its kind. On the map the target is left alone, and the mark
  // depends on CompanionId differing from the partner's 10001 and on mode 0. Slot 11 and target
  // 101 are out of range and must be skipped without touching an array.
  struct Case {
    const char* Name;
    uint16_t ActivityMap;
    uint8_t Slot;
    uint16_t Targeted;
    uint16_t TargetedRecord;  // 1 the partner's kind
    uint8_t Mode;
    uint16_t Companion;
    uint8_t Marked;
    uint16_t TargetedAfter;
  };
  const Case cases[] = {
      {"away, same kind", 0, 3, 7, 1, 0, 0, 1, 0},
      {"away, other kind", 0, 3, 7, 2, 0, 0, 0, 0},
      {"away, no target", 0, 3, 0, 1, 0, 0, 0, 0},
      {"away, target slot above 100", 0, 3, 101, 1, 0, 0, 0, 101},
      {"partner slot above 10", 0, 11, 7, 1, 0, 0, 0, 7},
      {"on the map, not the companion", 12000, 3, 7, 2, 0, 10002, 1, 7},
      {"on the map, the companion", 12000, 3, 7, 2, 0, 10001, 0, 7},
      {"on the map, in a mode", 12000, 3, 7, 2, 1, 10002, 0, 7},
  };
  for (const Case& c : cases) {
    activityMap = c.ActivityMap;
    player_.CurrentPetSlot = c.Slot;
    actors.LastTargetNpc = c.Targeted;
    MapNpcs[7]->NpcRecordIndex = c.TargetedRecord;
    // Cleared per row, since the partner object is shared and a mark from the row before would
    // hide a missing one.
    partner.TalkMark = 0;
    player_.ModeByte = c.Mode;
    player_.CompanionId = c.Companion;
    events_.Running = events_.Waiting = 1;
    Reply(8);
    EXPECT_EQ(partner.TalkMark, c.Marked) << c.Name;
    EXPECT_EQ(actors.LastTargetNpc, c.TargetedAfter) << c.Name;
    // A failing check never stops the reset.
    EXPECT_EQ(std::tuple(events_.Running, events_.Waiting), std::tuple(0, 0)) << c.Name;
  }
  // The slot goes back to none, and the two globals are cleared because they point at locals of
  // this test.
  player_.CurrentPetSlot = 0;
  HumManage = nullptr;
  NpcTable = nullptr;
}

}  // namespace
