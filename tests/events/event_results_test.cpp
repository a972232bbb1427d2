// The server's event steps as they arrive in 20/1..20/6, run through the
// real dispatcher and composer: talk, menus and their answers, instant
// effects, NPC walks, turns, music, movies and battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/box_speaker.h"
#include "battle/ui/fight_form1.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "data/talk_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_messages.h"
#include "features/events/movie.h"
#include "features/social/partner_menus.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_manage.h"
#include "fixtures/scene_city_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/lists/select_text.h"
#include "items/npc_shop.h"
#include "platform/bytes.h"
#include "tests/events/events_fixture.h"
#include "tests/support/item_fixture.h"
#include "world/actor_set.h"

namespace {

using nettest::B;
using Step = fixtures::EventStep;
using Scene = fixtures::NpcTalkScene;

// Overrides PlayMovie so that a movie step leaves its file name in Played instead of starting
// playback. The movie test compares the recorded path and later counts the entries to show that a
// second step added none.
class RecordingMovie : public TMovie {
 public:
  void PlayMovie(const std::string& fileName) override { Played.push_back(fileName); }
  std::vector<std::string> Played;
};

// The forms, the talk table and the actor set are members here, while the code under test reaches
// them through global pointers. SetUp therefore aims the globals at the members and TearDown
// clears them before the members die. A test feeds a step in with Run, lets time pass with Frame,
// and judges the result by the forms, by events_ and by the bytes in Requests().
class EventResultsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterBattleRequests(net_.Connect.Builders);
    tables::ListNoticeSink notices;
    // The table is built in memory, and the tests compare against its lines: talk 1, for example,
    // is "Welcome, traveller."
    talk_.LoadFromBytes(fixtures::SampleTalkTable().Write(), {}, notices);
    TalkTable = &talk_;
    StoryMsgBox = &story_;
    MsgBox = &msgBox_;
    ChoiceMsgBox = &choice_;
    ChoiceMsgBox3 = &choice3_;
    TimedMsgBox = &timed_;
    HumManage = &actors_;
    actors_.SceneReady = 1;
    player_.Id = 600'000;  // an ordinary account
    player_.X = 300;
    player_.Y = 300;
    // The event code sets and reads the view mode through these two links. Backing both with
    // movieMode_ lets a mode set by one step be seen by later frames and by the test.
    EventLinks().SetMovieMode = [this](uint8_t mode) { movieMode_ = mode; };
    EventLinks().MovieMode = [this] { return movieMode_; };
    // The elder is the first NPC added, so elder_ is 1, and the cases that write Operand = 1
    // depend on that. He stands 40 pixels east of the player, which decides the facings expected
    // after a talk.
    elder_ = AddNpc(Scene::kNpcId, 340, 300);
  }
  void TearDown() override {
    // This clears the pointer without deleting anything. A movie that a step created has to be
    // deleted by the test that caused it.
    Movie = nullptr;
    FightForm1 = nullptr;
    TalkTable = nullptr;
    StoryMsgBox = nullptr;
    MsgBox = nullptr;
    ChoiceMsgBox = nullptr;
    ChoiceMsgBox3 = nullptr;
    TimedMsgBox = nullptr;
    HumManage = nullptr;
    ForgetBoxSpeakers();
    EventsTest::TearDown();
  }

  // Builds an NPC twice under one index: as a role in the event tables and as the actor in
  // MapNpcs. Steps name an NPC by that index, so the two entries must stay in line. RoleCount()
  // taken right after the append is the index of the new role, as Roles[elder_] in the walk test
  // relies on.
  uint16_t AddNpc(uint32_t npcId, int32_t x, int32_t y) {
    TEventTables& t = events_.Tables;
    TRole& role = t.Roles.emplace_back();
    role.NpcId = npcId;
    role.X = x;
    role.Y = y;
    // The walk test expects the NPC's speed to return to 4 / 8.0 * 0.16 when the walk ends, and
    // this 4 is where that number comes from.
    role.Speed = 4;
    const uint16_t i = t.RoleCount();
    MapNpcs[i] = std::make_unique<TMapNpc>(kMapNpcBase + i);
    TMapNpc& npc = *MapNpcs[i];
    npc.Id = npcId;
    npc.Name = "Elder";
    // Current position and destination start out equal, so the NPC stands still until a step gives
    // it a new destination.
    npc.X = npc.PosX = npc.DestX = x;
    npc.Y = npc.PosY = npc.DestY = y;
    npc.State = 1;
    npc.FrameSet = 12;
    return i;
  }
  // A menu at its slot: entries of (entry kind, content kind, value).
  void AddMenu(uint16_t slot, uint8_t menuKind,
               std::initializer_list<std::tuple<uint8_t, uint8_t, int16_t>> entries) {
    std::vector<TSurface>& menus = events_.Tables.Menus;
    // Grows the list just far enough for the slot to be a valid index. Slots skipped on the way
    // hold default menus.
    if (menus.size() <= slot) menus.resize(slot + 1);
    TSurface& m = menus[slot];
    m.MenuKind = menuKind;
    for (const auto& [kind, content, value] : entries) {
      // Entries count from one: the count goes up first, so the first entry lands in Entries[1].
      // The tuple is written as kind, content, value, but the stored entry takes value, content,
      // kind.
      ++m.EntryCount;
      m.Entries[m.EntryCount] = {value, content, kind, 0};
    }
  }
  // The fixture's body begins with a byte that DispatchMessage takes as its own argument, 20.
  // substr(1) drops it, so that the dispatched body begins with the minor.
  void Run(const Step& s, uint8_t minor = 1) {
    net_.Connect.Handlers.DispatchMessage(20, fixtures::EventStepBody(minor, s).substr(1));
  }
  void Frame() { events_.FrameUpdate(); }
  TMapNpc& Npc(uint16_t i) { return *MapNpcs[i]; }
  std::string Sent() const {
    std::string all;
    for (const std::string& r : Requests())
      all += r;
    return all;
  }

  TFTalk talk_;
  TAvgMsgForm story_;
  TFq_TalkMsgFormPlus msgBox_;
  TFq_TalkMsgFormPlus timed_;
  THv_TalkMsgFormPlus choice_;
  THv_TalkMsgFormPlus_2 choice3_;
  THumManage actors_;
  uint8_t movieMode_ = 0;
  uint16_t elder_ = 0;
};

TEST_F(EventResultsTest, AnNpcTalkLineShowsInTheStoryBoxTurnsTheNpcAndItsClickGoesOn) {
  events_.Running = 1;
  Run({.ResultKind = 1, .SubKind = 3, .Operand = elder_, .Type = 1, .Talk = Scene::kTalkId});
  EXPECT_EQ(story_.Text, "The well has run dry again. Will you help us?");
  // The line is kept in the event state as well as in the box, and both must agree.
  EXPECT_EQ(events_.NpcTalkText, story_.Text);
  EXPECT_EQ(std::tuple(events_.FocusNpc, events_.TalkingNpc, events_.TurnNpc), std::tuple(1, 1, 1));
  EXPECT_EQ(std::tuple(events_.FocusX, events_.FocusY), std::tuple(340, 300));
  // Event slots count from one. The elder takes the first, and 0 means that an NPC has none, as
  // the next test shows for index 0.
  EXPECT_EQ(events_.EventNpcSlotOf(elder_), 1);
  EXPECT_EQ(std::tuple(Npc(elder_).HoldMove, Npc(elder_).HoldTalk), std::tuple(1, 1));
  // The player faces east to the elder, the elder west to the player.
  EXPECT_EQ(THuman::DirectionOfFrameSet(player_.FrameSet), 6);
  // Directions read back from a frame set are 0 for north, 2 for west, 4 for south and 6 for east.
  EXPECT_EQ(THuman::DirectionOfFrameSet(Npc(elder_).FrameSet), 2);
  EXPECT_EQ(events_.Continue, 0);
  Frame();
  EXPECT_TRUE(Requests().empty()) << "the line waits for the player";

  // The box's click acknowledges the line; the next frame asks for more.
  story_.Close();
  // Closing the box is what raises Continue; the frame above, run with Continue at 0, sent
  // nothing.
  EXPECT_EQ(events_.Continue, 1);
  // Five frames pass but the whole request list must hold one entry, so the request for the next
  // step is not repeated while its reply is outstanding.
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 6})});
}

TEST_F(EventResultsTest, TalkWithoutAnNpcFocusesNothing) {
  // Operand 0 stands for no NPC: the line is still shown, but there is no focus, no turn and no
  // event slot.
  Run({.ResultKind = 1, .SubKind = 3, .Operand = 0, .Type = 1, .Talk = 1});
  EXPECT_EQ(std::tuple(events_.FocusNpc, events_.TurnNpc, events_.FocusX), std::tuple(0, 0, 0));
  EXPECT_EQ(events_.EventNpcSlotOf(0), 0);
  EXPECT_EQ(story_.Text, "Welcome, traveller.");
  EXPECT_EQ(events_.Running, 1);
  // An index past the NPC table raises and shows nothing.
  story_.Text.clear();
  EXPECT_THROW(Run({.ResultKind = 1, .SubKind = 3, .Operand = 101, .Talk = 1}), std::exception);
  EXPECT_EQ(story_.Text, "");
}

TEST_F(EventResultsTest, TheMenuPicksItsBoxByItsEntriesAndTheAnswersGoOut) {
  const uint8_t kText = 1, kButton = 2, kChoice = 3;
  // The three menus differ in their entry mix, which decides the box. With content kind 1 the
  // value is a talk number: 4, 5 and 6 come back as the three lines of the choice list, and
  // kTalkId as the text above them.
  AddMenu(1, 0,
          {{kText, 1, Scene::kTalkId},
           {kChoice, 1, 4},
           {kChoice, 1, 5},
           {kChoice, 1, 6},
           {kButton, 0, 0},
           {kButton, 0, 0}});
  AddMenu(2, 0, {{kText, 1, 1}, {kButton, 0, 0}, {kButton, 0, 0}});
  AddMenu(3, 0, {{kText, 1, 1}});

  // Three choices and two buttons: the choice list, whatever the buttons.
  Run({.ResultKind = 6, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 2, .Talk = 1});
  EXPECT_TRUE(choice_.ChoiceMode);
  EXPECT_EQ(choice_.ChoiceList->Lines,
            (std::vector<std::string>{"Tell me about the well.", "I will help.", "Not today."}));
  EXPECT_EQ(choice_.Text, "The well has run dry again. Will you help us?");
  EXPECT_EQ(std::tuple(events_.Dialog, events_.Continue, events_.CurrentMenu), std::tuple(1, 0, 1));
  choice_.ChoiceClick(1);
  // A choice is answered with 30 plus its zero-based row, so a click on row 1 sends 31. OK sends
  // 20 and Close sends 40.
  EXPECT_EQ(Requests().back(), B({20, 9, 31}));
  EXPECT_EQ(std::tuple(events_.Answer, events_.Dialog), std::tuple(31, 0));

  // Exactly two buttons: OK and Cancel in the game's box (value 0).
  Run({.ResultKind = 6, .SubKind = 3, .Operand = elder_, .Type = 0, .Value = 0, .Talk = 2});
  EXPECT_FALSE(msgBox_.ChoiceMode);
  EXPECT_TRUE(msgBox_.OnOK && msgBox_.OnCancel && !msgBox_.OnClose);
  // Type 0 raises Continue at once, while type 1 above left it at 0. That alone does not release
  // the event: the type-0 menu in the last table of cases sends no request for a next step while
  // its box is open.
  EXPECT_EQ(std::tuple(events_.Dialog, events_.Continue), std::tuple(1, 1));
  msgBox_.OkClick();
  EXPECT_EQ(Requests().back(), B({20, 9, 20}));

  // Anything else: three buttons; Close answers 40.
  Run({.ResultKind = 6, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 9, .Talk = 3});
  EXPECT_TRUE(msgBox_.OnOK && msgBox_.OnCancel && msgBox_.OnClose);
  msgBox_.CloseClick();
  EXPECT_EQ(Requests().back(), B({20, 9, 40}));
}

TEST_F(EventResultsTest, AMenuOfAMissingNpcIsClosedAndAPaidFunctionMayTakeTheChoice) {
  AddMenu(1, 0, {{3, 1, 4}, {3, 1, 5}});
  // No NPC exists at index 7. The step then sends 40 by itself, the same answer a Close click
  // gives, and opens no dialog.
  Run({.ResultKind = 6, .SubKind = 3, .Operand = 7, .Type = 1, .Talk = 1});
  EXPECT_EQ(Requests().back(), B({20, 9, 40}));
  EXPECT_EQ(events_.Dialog, 0);
  EXPECT_FALSE(choice_.ChoiceMode);

  int taken = 0;
  // The link receives the choice counted from one, so a click on row 1 arrives as 2. It returns
  // true for 2 alone, and true means that the click has been dealt with and no answer goes out.
  EventLinks().CostMoneyTakesChoice = [&](int32_t n) { return (taken = n) == 2; };
  // This link gets the NPC's id and all choice lines as one string, and its result replaces them
  // before they are split into rows. The prefix therefore shows up on the first row.
  EventLinks().CostMoneyChoices = [](uint32_t npcId, const std::string& lines) {
    return std::to_string(npcId) + ":" + lines;
  };
  // Drops the 40 sent for the missing NPC, so that the empty list below speaks for the taken click
  // alone.
  net_.ClearSent();
  Run({.ResultKind = 6, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 2, .Talk = 1});
  EXPECT_EQ(choice_.ChoiceList->Lines.front(), "10003:Tell me about the well.");
  choice_.ChoiceClick(1);
  EXPECT_EQ(taken, 2);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(events_.Dialog, 1);
  // The taken click left the dialog open, so an answer can still be given. Row 0 goes out as 30.
  events_.AnswerChoice(0);
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 9, 30})});
}

TEST_F(EventResultsTest, StoreMenusFillTheNpcStoreInsteadOfABox) {
  fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
  AddItem(items, 1001, "Apple");
  AddItem(items, 1002, "Pear");
  tables::ListNoticeSink notices;
  const std::unique_ptr<TFItem> table = LoadItems(items, notices);
  // The item table and the store below are locals behind globals. Both globals are put back at the
  // end of the test, before the objects they point to are destroyed.
  TFItem* const savedItems = ItemTable;
  ItemTable = table.get();
  TGy_NpcStoreForm store;
  NpcStoreForm = &store;
  // Menu kind 3 sends the entries to the store. With content kind 2 their values are item ids,
  // looked up in ItemTable, and an id without an item is left out.
  AddMenu(1, 3, {{3, 2, 1001}, {3, 2, 1002}, {3, 2, 4444}});
  Run({.ResultKind = 6, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 2, .Talk = 1});
  EXPECT_EQ(store.StoreKind, 2);
  EXPECT_EQ(store.Goods, (std::vector<uint16_t>{1001, 1002}));  // 4444 is no item
  EXPECT_TRUE(store.Visible);
  EXPECT_FALSE(choice_.Visible);
  NpcStoreForm = nullptr;
  ItemTable = savedItems;
}

TEST_F(EventResultsTest, MarkCountersNeverWrap) {
  const struct {
    uint8_t start, type;
    int32_t value;
    uint8_t after;
  } cases[] = {{250, 1, 6, 250}, {250, 1, 5, 255}, {5, 2, 6, 5}, {5, 2, 5, 0}, {10, 3, 1, 10}};
  for (const auto& c : cases) {
    player_.MarkCounters[200] = c.start;
    Run({.ResultKind = 0, .SubKind = 2, .Operand = 200, .Type = c.type, .Value = c.value});
    EXPECT_EQ(player_.MarkCounters[200], c.after) << int(c.start) << " " << c.value;
    EXPECT_EQ(events_.Continue, 1);
  }
  // Counter 200, used above, is still inside the array. 201 is past it and raises.
  EXPECT_THROW(Run({.ResultKind = 0, .SubKind = 2, .Operand = 201, .Type = 1, .Value = 1}),
               std::exception);
}

TEST_F(EventResultsTest, NpcControlAndAnnouncements) {
  // Timed hiding, for good at 65,535 seconds.
  Run({.ResultKind = 0, .SubKind = 3, .Operand = elder_, .Type = 3, .Value = 5});
  // The step gives seconds and the NPC keeps milliseconds, so 5 becomes 5000, with ShowState 4
  // while the time runs.
  EXPECT_EQ(std::tuple(Npc(elder_).ShowState, Npc(elder_).ShowStateMs), std::tuple(4, 5000u));
  Run({.ResultKind = 0, .SubKind = 3, .Operand = elder_, .Type = 4, .Value = 70'000});
  EXPECT_EQ(Npc(elder_).ShowState, 1);
  // The state byte as 22/1 sets it.
  Run({.ResultKind = 0, .SubKind = 3, .Operand = elder_, .Type = 5, .Value = 0x102});
  EXPECT_EQ(Npc(elder_).State, 2);
  // The chase.
  Run({.ResultKind = 0, .SubKind = 3, .Operand = elder_, .Type = 2});
  EXPECT_EQ(std::tuple(events_.Chasing, events_.ChasingNpc, Npc(elder_).PathLength),
            std::tuple(1, elder_, 2));
  // The chase speed is derived from the player's own speed, so it has to be worked out from
  // player_.Speed rather than written as a constant.
  EXPECT_DOUBLE_EQ(Npc(elder_).Speed, player_.Speed * 0.5 * 4);

  // Types 1 and 2 build two different texts around the NPC's Name, which AddNpc set to "Elder".
  Run({.ResultKind = 0, .SubKind = 8, .Operand = elder_, .Type = 1});
  Run({.ResultKind = 0, .SubKind = 8, .Operand = elder_, .Type = 2});
  EXPECT_EQ(boxes_.Texts(),
            (std::vector<std::string>{"^__^Elder \xa5\x5b\xa4\x4a", "=__=Elder \xc2\xf7\xb6\x7d"}));
}

// The recruit step offers the hovered map NPC as a partner: the partner
// command menu asks whether it may join.
TEST_F(EventResultsTest, TheRecruitStepAsksWhetherTheHoveredNpcMayJoin) {
  TWk_FNpcTeamMenu menu;
  FNpcTeamMenuForm = &menu;
  // The step names no NPC. It takes the one under the mouse, so the hover target must be in place
  // before the step runs.
  actors_.HoverTarget = {1, 0, elder_, kDepthNpc};
  Run({.ResultKind = 0, .SubKind = 3, .Type = 1});
  EXPECT_TRUE(menu.Visible);
  EXPECT_EQ(std::tuple(FNpcTeamMenu.Target, FNpcTeamMenu.OpenFlag), std::tuple(int32_t(elder_), 1));
  FNpcTeamMenuForm = nullptr;
  // FNpcTeamMenu is global and would carry this target and flag into later tests.
  ResetTeamFormFields();
}

TEST_F(EventResultsTest, EventMusicNamesAndTheBattleRequest) {
  Run({.ResultKind = 15, .SubKind = 1, .Value = 7});
  // The number is padded to at least four digits and not cut when longer: 7 gives BGM0007, 12345
  // gives BGM12345.
  EXPECT_EQ(events_.EventMusic, "BGM0007");
  Run({.ResultKind = 15, .SubKind = 1, .Value = 12345});
  EXPECT_EQ(events_.EventMusic, "BGM12345");
  Run({.ResultKind = 15, .SubKind = 2});
  EXPECT_EQ(events_.EventMusic, "");

  TFightForm1 panel;
  // The panel's choice becomes the last byte of the battle request, hence {11, 1, 2}.
  panel.EndChoice = 2;
  FightForm1 = &panel;
  events_.Continue = 0;
  Run({.ResultKind = 3, .Talk = 4});
  EXPECT_EQ(Requests().back(), B({11, 1, 2}));
  // For result kind 3 the Talk field is the number of the fight, kept in PendingFight. Waiting is
  // raised and Continue stays 0, so no next step is requested until the battle has been dealt
  // with.
  EXPECT_EQ(std::tuple(events_.PendingFight, events_.Waiting, events_.Continue),
            std::tuple(4, 1, 0));
}

TEST_F(EventResultsTest, MoviesStopTheSceneAndSkipGameMasters) {
  RecordingMovie movie;
  Movie = &movie;
  // A points notice still pending when a movie begins is shown by the step itself: 30 appears as
  // "Points:30" in the timed box and the pending mark is cleared.
  player_.PointsNoticePending = 1;
  player_.PointsNoticeValue = 30;
  Run({.ResultKind = 5, .Type = 1, .Value = 42});
  EXPECT_EQ(movie.Played, std::vector<std::string>{MovieFilePath("42")});
  // The step's type chooses the view mode: type 1 gives mode 1 here, and type 2 gives mode 4
  // further down.
  EXPECT_EQ(std::tuple(movieMode_, events_.Continue), std::tuple(1, 1));
  EXPECT_EQ(player_.PointsNoticePending, 0);
  EXPECT_EQ(timed_.Text, "Points:30");
  EXPECT_EQ(CenterStripLight->Number, 0) << "the centre light stopped";

  // A game master's account sees no movie.
  player_.Id = 105;
  // Confirms the premise first. If 105 were an ordinary account, the checks below would say
  // nothing about game masters.
  ASSERT_TRUE(IsGameMasterKind(AccountKind(105)));
  // The movie above left both values at 1, so they are zeroed to show that the skipped movie sets
  // neither.
  movieMode_ = 0;
  events_.Continue = 0;
  Run({.ResultKind = 5, .Type = 2, .Value = 43});
  EXPECT_EQ(movie.Played.size(), 1u);
  EXPECT_EQ(std::tuple(movieMode_, events_.Continue), std::tuple(0, 0));

  // Without a player one is made; the view mode holds the event.
  player_.Id = 600'000;
  // Takes the recorder away so that the step has to create a movie object of its own.
  Movie = nullptr;
  Run({.ResultKind = 5, .Type = 2, .Value = 43});
  EXPECT_EQ(std::tuple(movieMode_, events_.Continue), std::tuple(4, 1));
  ASSERT_NE(Movie, nullptr);
  EXPECT_EQ(Movie->Name, "43.sty");  // no such file: an empty cut-scene
  EXPECT_EQ(Movie->Playing, 1);
  // The step allocated this movie, so the test frees it and clears the global. The last check also
  // needs Movie to be null beforehand.
  delete Movie;
  Movie = nullptr;

  // A type that names no view mode plays nothing and the event goes on.
  movieMode_ = 0;
  events_.Continue = 0;
  Run({.ResultKind = 5, .Type = 7, .Value = 43});
  EXPECT_EQ(std::tuple(movieMode_, events_.Continue), std::tuple(0, 1));
  EXPECT_EQ(Movie, nullptr);
}

TEST_F(EventResultsTest, ALedNpcWalksItsNodeAndTheEventWaitsForIt) {
  // Value = 2 in the walk step picks this node.
  TParamNode& node = events_.Tables.Roles[elder_].Nodes[2];
  node[1] = 1;  // active
  node[3] = 2;  // arrives at point 2
  auto put = [&](size_t point, int32_t x, int32_t y) {
    // Points are eight bytes apart, x then y, each a little-endian 32-bit number. Point 1 has x at
    // byte 12 and y at 16; point 2 has them at 20 and 24.
    platform::StoreLE32(&node[4 + point * 8], uint32_t(x));
    platform::StoreLE32(&node[8 + point * 8], uint32_t(y));
  };
  put(1, 400, 300);
  put(2, 400, 360);

  Run({.ResultKind = 4, .SubKind = 3, .Operand = elder_, .Type = 3, .Value = 2});
  TMapNpc& npc = Npc(elder_);
  // The walk heads for point 1 first, although the arrival point is 2. Continue is already 1, so
  // it is Moving that holds back the next request.
  EXPECT_EQ(std::tuple(npc.DestX, npc.DestY, events_.Moving, events_.Continue),
            std::tuple(400, 300, 1, 1));
  EXPECT_TRUE(events_.LeadsNpc(npc));
  // While led, the NPC walks at 10 / 8 * 0.16 = 0.2 instead of the 0.08 that its role's speed of 4
  // gives.
  EXPECT_DOUBLE_EQ(npc.Speed, 10.0 / 8 * 0.16);
  Frame();
  EXPECT_TRUE(Requests().empty());

  // The test moves the NPC by hand. The next frame compares the position with the current point
  // and hands out the following one.
  npc.PosX = 400;  // reached point 1: on to point 2
  Frame();
  EXPECT_EQ(std::tuple(npc.DestX, npc.DestY), std::tuple(400, 360));
  EXPECT_TRUE(Requests().empty());

  npc.PosY = 360;  // the arrival point ends the walk
  // One frame both ends the walk and asks for the next step.
  Frame();
  EXPECT_FALSE(events_.LeadsNpc(npc));
  EXPECT_DOUBLE_EQ(npc.Speed, 4 / 8.0 * 0.16);
  EXPECT_EQ(npc.ShowState, 2) << "a type-3 walk hides the NPC for good";
  EXPECT_EQ(events_.Moving, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{B({20, 6})});

  // An inactive node leads nobody; a node number past 10 raises.
  Run({.ResultKind = 4, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 3});
  EXPECT_EQ(events_.Moving, 0);
  EXPECT_THROW(Run({.ResultKind = 4, .SubKind = 3, .Operand = elder_, .Type = 1, .Value = 11}),
               std::exception);
}

TEST_F(EventResultsTest, TurnsDoorStepsAndCgScenes) {
  // Ben has the elder's x and a smaller y. Since y grows downwards, he is due north.
  const uint16_t ben = AddNpc(1002, 340, 200);
  // NPC turn: towards map NPC `value` (north).
  events_.TakeEventNpcSlot(elder_);
  // For result kind 11 the NPC that turns is in SubKind, not in Operand. With type 2, Value is the
  // NPC it turns to.
  Run({.ResultKind = 11, .SubKind = uint8_t(elder_), .Type = 2, .Value = ben});
  EXPECT_EQ(THuman::DirectionOfFrameSet(Npc(elder_).FrameSet), 0);
  EXPECT_EQ(events_.EventNpcSlotOf(elder_), 0) << "the turn frees its event slot";
  // Player turn by direction 5 (south) and towards an NPC (east).
  Run({.ResultKind = 14, .SubKind = 2, .Operand = 5});
  // The step's direction 5 reads back as 4 from the frame set.
  EXPECT_EQ(THuman::DirectionOfFrameSet(player_.FrameSet), 4);
  Run({.ResultKind = 14, .SubKind = 1, .Operand = elder_});
  EXPECT_EQ(THuman::DirectionOfFrameSet(player_.FrameSet), 6);

  events_.LastDoorWalkedIn = 3;
  events_.SceneId = 101;
  Run({.ResultKind = 2});
  // The door step names no door. It takes the last one walked into, together with the current
  // scene.
  EXPECT_EQ(std::tuple(events_.TargetDoor, events_.TargetDoorScene), std::tuple(3, 101));

  // Without the CG player its timers and scenes hold nothing.
  events_.Continue = 0;
  Run({.ResultKind = 25, .Operand = 8, .Type = 1, .Value = 500});
  EXPECT_EQ(events_.Continue, 1);
  events_.Continue = 0;
  Run({.ResultKind = 31, .Type = 1, .Value = 9});
  EXPECT_EQ(events_.Continue, 1);
  // With it, a shake holds the event until it ends.
  TAvgManage cg;
  AvgManage = &cg;
  events_.Continue = 0;
  Run({.ResultKind = 25, .Operand = 8, .Type = 1, .Value = 500});
  EXPECT_EQ(events_.Continue, 0);
  EXPECT_EQ(cg.ShakeOn, 1);
  // cg is a local, so the global must let go of it before the test returns.
  AvgManage = nullptr;
}

// No step may hold the event on something that cannot come: each either
// asks for the next step within a few frames or waits for what it names.
TEST_F(EventResultsTest, EveryStepGoesOnOrWaitsForWhatItNames) {
  AddMenu(1, 0, {{1, 1, 1}, {3, 1, 4}});
  const struct {
    const char* name;
    Step step;
    // True when exactly one request for the next step, 20/6, must go out within the frames run
    // below; false when none may.
    bool goesOn;
  } cases[] = {
      {"item notice", {.ResultKind = 0, .SubKind = 1, .Operand = 1, .Value = 2}, true},
      {"door step", {.ResultKind = 2}, true},
      {"inactive node", {.ResultKind = 4, .SubKind = 3, .Operand = 1, .Type = 1}, true},
      {"movie, missing file", {.ResultKind = 5, .Type = 1, .Value = 1}, true},
      {"NPC turn", {.ResultKind = 11, .SubKind = 1, .Type = 1}, true},
      {"player turn", {.ResultKind = 14, .SubKind = 2, .Operand = 3}, true},
      {"music", {.ResultKind = 15, .SubKind = 1, .Value = 3}, true},
      {"CG timer, no player", {.ResultKind = 25, .Operand = 8, .Value = 100}, true},
      {"CG scene, no player", {.ResultKind = 31, .Type = 1, .Value = 1}, true},
      {"a kind nobody knows waits for the server", {.ResultKind = 99}, false},
      {"talk waits for its click", {.ResultKind = 1, .SubKind = 3, .Operand = 1, .Talk = 1}, false},
      {"battle waits for the battle", {.ResultKind = 3, .Talk = 1}, false},
      {"menu of type 0 waits for the box",
       {.ResultKind = 6, .SubKind = 3, .Operand = 1, .Talk = 1},
       false},
      {"menu of type 1 waits for the answer",
       {.ResultKind = 6, .SubKind = 3, .Operand = 1, .Type = 1, .Talk = 1},
       false},
      {"story talk waits for its click", {.ResultKind = 24, .SubKind = 1, .Operand = 1}, false},
  };
  for (const auto& c : cases) {
    // A case that waits leaves these set. Without the reset it would hold up the cases after it.
    events_.Continue = events_.Waiting = events_.Dialog = 0;
    net_.ClearSent();
    Run(c.step);
    for (int i = 0; i < 3; ++i) {
      // The frame plays a cut-scene first; it holds the event meanwhile.
      if (Movie) Movie->Update();
      Frame();
    }
    const std::vector<std::string> sent = Requests();
    // Other messages, such as the battle request, may be in the list and are ignored. A 20/6 sent
    // twice counts as wrong for the cases that go on.
    const bool asked = std::count(sent.begin(), sent.end(), B({20, 6})) == 1;
    EXPECT_EQ(asked, c.goesOn) << c.name;
    // A movie made by this case would otherwise be updated in the next one and hold its event.
    // Deleting a null pointer does nothing.
    delete Movie;
    Movie = nullptr;
    movieMode_ = 0;
  }
}

TEST_F(EventResultsTest, TheTeamReplySetsAnNpcStateAndGreetsOnlyWhenItComesForth) {
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  // The NPC record is matched by the elder's id. Its voice 7 corresponds to wav0007.wav, the
  // number padded to four digits.
  npcs.Add().U16(tables::npc_field::Id, Scene::kNpcId).U16(98, 7);  // greeting voice 7
  tables::ListNoticeSink notices;
  TFNpc npcTable;
  npcTable.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &npcTable;
  StartSound({"sound\\wav0007.wav"});
  // Counts the streams that are sounding now; a slot without a stream is passed over.
  auto playing = [] {
    int n = 0;
    for (const auto& stream : SoundPlayer->Streams)
      if (stream && stream->Playing()) ++n;
    return n;
  };
  // Lets the cases send 22/1 through the dispatcher to the handler, instead of calling it directly
  // as the last two checks do.
  net_.Connect.Handlers.on(22, 1, TWk_TeamManage::SetMapNpcState, "test");
  const struct {
    uint8_t from, to;
    int voices;
  } cases[] = {{1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {0, 1, 1}};
  for (const auto& c : cases) {
    // Silences the previous case, whose voice could otherwise still be counted.
    StopEffects(0);
    Npc(elder_).State = c.from;
    net_.Connect.Handlers.DispatchMessage(22, B({1, elder_, 0, c.to}));
    EXPECT_EQ(std::tuple(Npc(elder_).State, Npc(elder_).ShowState), std::tuple(c.to, c.to));
    EXPECT_EQ(playing(), c.voices) << int(c.from) << " to " << int(c.to);
  }
  // Indexes without an NPC change nothing; past the table they raise.
  EXPECT_NO_THROW(TWk_TeamManage::SetMapNpcState(B({1, 50, 0, 3})));
  EXPECT_THROW(TWk_TeamManage::SetMapNpcState(B({1, 101, 0, 1})), std::exception);
  NpcTable = nullptr;
}

}  // namespace
