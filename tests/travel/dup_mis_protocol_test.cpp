// The instance replies: the player's own room, its members and objectives,
// the queue of open rooms, the result codes, the minute count-down, the
// request bodies and what a malformed reply leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_detail_form.h"
#include "net/field_codec.h"
#include "tests/travel/dup_mis_fixture.h"

namespace {
namespace dup_mis_protocol_cases {

using namespace dup_mis_test;
using nettest::B;

using DupMisRoomTest = DupMisTest;

TEST_F(DupMisRoomTest, RoomDataFillsTheStatusFromTheSceneOrItsMark) {
  struct Case {
    uint16_t Room;
    std::string Title, Description, Level, Time, Max;
  };
  const Case cases[] = {
      {kRoomA, "Cave A", "Cave A", "12", "1hr 30 min", "4"},
      {kRoomB, "Dojo", "Fight here", "None", "None", "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Room);
    form().Page = TDupMisForm::kQueuePage;
    Receive(RoomState(1, c.Room, 3, 777));
    const TDupRoomStatus& s = form().RoomStatus;
    EXPECT_EQ(player_.DupState, 1);
    EXPECT_EQ(player_.DupRoom, c.Room);
    EXPECT_EQ(form().Page, TDupMisForm::kInfoPage);
    EXPECT_EQ(s.Room, c.Room);
    EXPECT_EQ(s.MemberCount, 3);
    EXPECT_EQ(s.CreatorId, 777u);
    EXPECT_EQ(s.Title, c.Title);
    EXPECT_EQ(s.Description, c.Description);
    EXPECT_EQ(s.LevelText, c.Level);
    EXPECT_EQ(s.TimeText, c.Time);
    EXPECT_EQ(s.MaxPlayersText, c.Max);
  }
}

TEST_F(DupMisRoomTest, ARoomOutsideTheInstanceMapsSetsThePlayerStateOnly) {
  EnterRoom(1, kRoomA, 777);
  form().RoomStatus.Objectives[2] = {kWolf, 1, 0};
  Receive(RoomState(2, 63021, 5, 888));
  EXPECT_EQ(player_.DupState, 2);
  EXPECT_EQ(player_.DupRoom, 63021);
  EXPECT_EQ(form().RoomStatus.Room, kRoomA);
  EXPECT_EQ(form().RoomStatus.CreatorId, 777u);
  EXPECT_EQ(form().RoomStatus.Objectives[2].Npc, kWolf) << "state 2 keeps the run";
}

TEST_F(DupMisRoomTest, StartingLeavingAndRemoval) {
  EnterRoom(2, kRoomA, kMe);
  form().RoomStatus.Objectives[1] = {kWolf, 2, 1};
  form().RoomStatus.ClearPrefix = "Clears in ";
  // Back to state 1 (a new room): the run's state is cleared.
  EnterRoom(1, kRoomA, kMe);
  EXPECT_EQ(form().RoomStatus.Objectives[1].Npc, 0);
  EXPECT_EQ(form().RoomStatus.ClearPrefix, "");

  Receive({85, 5, 3});
  EXPECT_EQ(player_.DupState, 2);
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 90);
  EXPECT_EQ(ChatLines(), Lines{"(System):Started inst"});

  Receive({85, 5, 2});
  EXPECT_EQ(player_.DupState, 0);
  EXPECT_EQ(player_.DupRoom, 0);
  EXPECT_EQ(form().RoomStatus.Room, 0);
  EXPECT_EQ(form().RoomStatus.Title, "");
  EXPECT_EQ(texts_, (Texts{{"Has left instance", 1500}}));

  EnterRoom(1, kRoomB, 777);
  texts_.clear();
  Receive({85, 5, 4});
  EXPECT_EQ(player_.DupState, 0);
  EXPECT_EQ(form().RoomStatus.Room, 0);
  EXPECT_EQ(texts_, (Texts{{"Creator has removed you", 5000}, {"Has left instance", 5000}}));
}

TEST_F(DupMisRoomTest, StartingARoomTheSceneTableLacksKeepsTheMinutes) {
  form().RoomStatus.Room = 63021;
  form().RoomStatus.RemainingMinutes = 33;
  Receive({85, 5, 3});
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 33);
}

TEST_F(DupMisRoomTest, MembersJoinAndLeave) {
  EnterRoom(1, kRoomA, 701);
  Receive(MemberList(1, 1, 2, {701, 0, 702}));
  EXPECT_EQ(form().MemberIds, (Lines{"701", "702"})) << "id 0 is not kept";
  EXPECT_EQ(form().RoomStatus.MemberCount, 2);

  // A join for the own room, a repeat, one for another room and id 0.
  Receive(B({85, 7, 2, 3}) + U32(703) + U16(kRoomA));
  Receive(B({85, 7, 2, 9}) + U32(703) + U16(kRoomA));
  Receive(B({85, 7, 5, 9}) + U32(704) + U16(kRoomB));
  Receive(B({85, 7, 5, 9}) + U32(0) + U16(kRoomA));
  EXPECT_EQ(form().MemberIds, (Lines{"701", "702", "703"}));
  EXPECT_EQ(form().RoomStatus.MemberCount, 3);
  EXPECT_EQ(form().MemberPageCount, 2);

  // The creator leaves: still listed until the next member page.
  ClearSent();
  Receive(B({85, 12, 2}) + U32(701) + U16(kRoomA) + char(1));
  EXPECT_EQ(form().RoomStatus.MemberCount, 2);
  EXPECT_EQ(form().RoomStatus.CreatorId, 0u);
  EXPECT_EQ(form().MemberIds.size(), 3u);
  EXPECT_EQ(Sent(), (Lines{B({85, 11, 1})}));

  // Someone not in the list: the count stays, the page is asked again.
  ClearSent();
  Receive(B({85, 12, 0}) + U32(999) + U16(kRoomA) + char(0));
  EXPECT_EQ(form().RoomStatus.MemberCount, 2);
  EXPECT_EQ(Sent(), (Lines{B({85, 11, 1})}));
}

using DupMisObjectivesTest = DupMisTest;

TEST_F(DupMisObjectivesTest, ASingleKillIsAnnouncedOnceAndOnlyOnTheInstanceMap) {
  EnterRoom(2, kRoomA, kMe);
  player_.SceneNumber = kRoomA;
  Receive(B({85, 10, 3, 1, 1}) + U16(uint16_t(kWolf)));
  Receive(B({85, 10, 3, 2, 3}) + U16(uint16_t(kBear)));
  Receive(B({85, 10, 1, 1, 1}) + Text("Ann"));
  Receive(B({85, 10, 1, 1, 1}) + Text("Ann"));
  // A kill count is never announced.
  Receive(B({85, 10, 1, 2, 3}) + Text("Bo"));
  EXPECT_EQ(ChatLines(),
            Lines{"(System):Enemy Wolf been Ann\xB5\xA5\xA4H\xB5\xB9\xC0\xBB\xB1\xD1!"});
  EXPECT_EQ(form().RoomStatus.Objectives[2].Current, 3);

  ClearChat();
  player_.SceneNumber = kField;
  Receive(B({85, 10, 3, 3, 1}) + U16(uint16_t(kBear)));
  Receive(B({85, 10, 1, 3, 1}) + Text(""));
  EXPECT_TRUE(ChatLines().empty());
  EXPECT_EQ(form().RoomStatus.Objectives[3].Current, 1);
}

TEST_F(DupMisObjectivesTest, TheBossIsAnnouncedWhenFirstBeaten) {
  player_.SceneNumber = kRoomA;
  Receive(B({85, 10, 2, 1}) + Text("Ann"));  // no boss yet: silent
  EXPECT_TRUE(ChatLines().empty());
  form().RoomStatus.BossDefeated = 0;
  Receive(B({85, 10, 4}) + U16(kDragon));
  EXPECT_EQ(form().RoomStatus.BossNpc, kDragon);
  Receive(B({85, 10, 2, 1}) + Text(""));
  Receive(B({85, 10, 2, 1}) + Text(""));
  EXPECT_EQ(ChatLines(), Lines{"(System):Enemy Salamand defeated"});
  EXPECT_EQ(form().RoomStatus.BossDefeated, 1);
}

TEST_F(DupMisObjectivesTest, AnnouncementsAreCutToTheirPieces) {
  struct Case {
    uint16_t Npc;
    std::string Names, Line;
  };
  const std::string suffix = "\xB5\xA5\xA4H\xB5\xB9\xC0\xBB\xB1\xD1!";
  const Case cases[] = {
      {uint16_t(kWolf), "", "Enemy Wolf defeated"},
      {kDragon, "", "Enemy Salamand defeated"},
      {kDragon, "Ann,Bo", "Enemy Salamand beeAnn,Bo" + suffix},
      // The cut never splits a Big5 character.
      {kMixed, "", "Enemy A\xA4\x6A\xAA\xB0\xA4\x6A defeated"},
      {9999, "", "Enemy  defeated"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DupKillAnnouncement(c.Npc, c.Names), c.Line) << c.Npc << " " << c.Names;
}

TEST_F(DupMisObjectivesTest, ASlotBeyondTheListDropsTheWholeMessage) {
  Receive(B({85, 10, 3, 11, 2}) + U16(uint16_t(kWolf)));
  const auto before = form().RoomStatus.Objectives;
  Receive(B({85, 10, 3, 12, 2}) + U16(uint16_t(kBear)));
  Receive(B({85, 10, 1, 255, 2}) + Text("Ann"));
  EXPECT_EQ(form().RoomStatus.Objectives[11].Npc, kWolf);
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(form().RoomStatus.Objectives[i].Npc, before[i].Npc);
  EXPECT_TRUE(Logged("objective slot 12"));
}

using DupMisQueueTest = DupMisTest;

TEST_F(DupMisQueueTest, TheRoomListKeepsInstanceRoomsOnly) {
  Receive(
      RoomList(3, 2, {{kRoomA, "Ann", "come", 2}, {kField, "Bad", "x", 1}, {kRoomB, "Bo", "", 1}}));
  EXPECT_EQ(form().QueuePageCount, 3);
  EXPECT_EQ(form().QueuePage, 2);
  ASSERT_EQ(queue().Count(), 2);
  EXPECT_EQ(queue().Titles, (Lines{"Cave A", "Dojo"}));
  EXPECT_EQ(queue().Creators, (Lines{"Ann", "Bo"}));
  EXPECT_EQ(queue().Levels, (Lines{"12", "0"}));
  EXPECT_EQ(queue().Rooms, (Lines{"63003", "63012"}));
  EXPECT_EQ(queue().Notes, (Lines{"come", ""}));
  EXPECT_EQ(queue().Members, (Lines{"2/4", "1/6"}));
  EXPECT_TRUE(Logged("room 100"));
  // A new list replaces the rows.
  Receive(RoomList(1, 1, {{kRoomB, "Cy", "", 3}}));
  EXPECT_EQ(queue().Creators, Lines{"Cy"});
}

TEST_F(DupMisQueueTest, AnEmptyQueueWithoutStartsOpensTheCreationWindow) {
  TCreateDupMisForm create;
  CreateDupMisForm = &create;
  form().Show();
  form().SetPosition(40, 30);
  form().StartCount = 1;
  Receive(RoomList(1, 1, {}));
  EXPECT_TRUE(form().Visible) << "a start count keeps the window";
  form().StartCount = 0;
  Receive(RoomList(1, 1, {{kField, "Bad", "", 1}}));
  EXPECT_FALSE(form().Visible);
  EXPECT_TRUE(create.Visible);
  EXPECT_EQ(create.Left, 40);
  EXPECT_EQ(create.Top, 30);
  CreateDupMisForm = nullptr;
}

TEST_F(DupMisQueueTest, AddedRoomsJoinOnlyTheShownPage) {
  Receive(RoomList(2, 1, {{kRoomA, "Ann", "", 1}}));
  Receive(B({85, 8, 2}) + U16(kRoomB) + Text("Bo") + Text("n") + char(1));
  EXPECT_EQ(form().QueuePageCount, 2);
  EXPECT_EQ(queue().Count(), 1);
  Receive(B({85, 8, 1}) + U16(kRoomB) + Text("Bo") + Text("n") + char(1));
  Receive(B({85, 8, 1}) + U16(kRoomB) + Text("Bo") + Text("n") + char(1));
  EXPECT_EQ(form().QueuePageCount, 1);
  EXPECT_EQ(queue().Rooms, (Lines{"63003", "63012"}));
}

TEST_F(DupMisQueueTest, JoinsLeavesAndClosingUpdateTheRows) {
  Receive(RoomList(1, 1, {{kRoomA, "Ann", "", 1}, {kRoomB, "Bo", "", 1}}));
  Receive(B({85, 7, 1, 2}) + U32(800) + U16(kRoomB));
  EXPECT_EQ(queue().Members, (Lines{"1/4", "2/6"}));
  Receive(B({85, 12, 1}) + U32(801) + U16(kRoomB) + char(1));
  EXPECT_EQ(queue().Members[1], "1/6");
  EXPECT_EQ(queue().Creators, (Lines{"Ann", ""}));

  ClearSent();
  Receive(B({85, 11, 1}) + U16(63005));
  EXPECT_TRUE(Sent().empty()) << "a room not in the queue";
  Receive(B({85, 11, 2}) + U16(kRoomA));
  EXPECT_EQ(Sent(), (Lines{B({85, 2, 1})}));
}

TEST_F(DupMisQueueTest, HiddenInstancesAndTheStartCount) {
  TCreateDupMisForm create;
  CreateDupMisForm = &create;
  create.ListsBuilt = true;
  Receive(B({85, 20, 2}) + U16(kCaveB) + U16(30000));
  EXPECT_FALSE(create.ListsBuilt);
  EXPECT_TRUE(form().IsInstanceHidden(kCaveB));
  EXPECT_FALSE(form().IsInstanceHidden(kCaveA));
  EXPECT_FALSE(form().IsInstanceHidden(0));
  Receive({85, 20, 0});
  EXPECT_FALSE(form().IsInstanceHidden(kCaveB));
  Receive({85, 13, 0x2C, 0x01});
  EXPECT_EQ(form().StartCount, 300);
  CreateDupMisForm = nullptr;
}

using DupMisResultTest = DupMisTest;

TEST_F(DupMisResultTest, EachCodeShowsItsText) {
  const Texts cases = {
      {"Max number reached", 1500},
      {"Too low LV", 1500},
      {"Already completed", 1500},
      {"", 0},
      {"", 0},
      {"Instance has been cleared", 1500},
      {"", 0},
      {"", 0},
      {"", 0},
      {"Instance cleared", 3000},
      {"Instance suspend", 3000},
      {"Instance completed", 3000},
      {"Someone's LV is not enough", 3000},
      {"Someone has done this instance", 3000},
      {"", 0},
      {"Guildless can't join", 2000},
      {"Teammate is in instance", 2000},
      {"Player can't create", 2000},
  };
  for (size_t code = 1; code <= cases.size(); ++code) {
    texts_.clear();
    Receive({85, 2, int(code)});
    const Texts want = cases[code - 1].first.empty() ? Texts{} : Texts{cases[code - 1]};
    EXPECT_EQ(texts_, want) << code;
  }
  texts_.clear();
  Receive({85, 2, 255});
  Receive({85, 2, 19});
  EXPECT_EQ(texts_, (Texts{{"Failed to create", 1500}}));
}

TEST_F(DupMisResultTest, ClearingNoticesSetTheCountdownButTalkOnlyInTheInstance) {
  struct Case {
    int Code;
    int32_t Minutes;
    Texts Box;
    Lines Chat;
  };
  const Case cases[] = {
      {4,
       10,
       {{"Instance complete, get the reward\rRoom will clear in 10m", 5000}},
       {"(System):Instance complete, get rewarded", "(System):Room clears in 10 mins"}},
      {5,
       5,
       {{"System clear the room in 5 mintues\rLeave instance", 5000}},
       {"(System):Room clears in 5 mins", "(System):Leave the instance ASAP"}},
      {7, 10, {{"Instance time is out!", 5000}}, {"(System):Instance time is out!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    for (const uint16_t map : {kField, kRoomA}) {
      ClearChat();
      form().RoomStatus = {};
      player_.SceneNumber = map;
      Receive({85, 2, c.Code});
      EXPECT_EQ(form().RoomStatus.RemainingMinutes, c.Minutes);
      EXPECT_EQ(form().RoomStatus.ClearPrefix, "Clears in ");
      EXPECT_EQ(texts_, map == kRoomA ? c.Box : Texts{});
      EXPECT_EQ(ChatLines(), map == kRoomA ? c.Chat : Lines{});
    }
  }
}

TEST_F(DupMisResultTest, CreatedAsksForTheListAndShowsTheWindow) {
  form().AskOnShow = false;
  Receive({85, 2, 0});
  EXPECT_EQ(texts_, (Texts{{"Instance created", 1500}}));
  EXPECT_TRUE(form().Visible);
  EXPECT_EQ(Sent(), (Lines{B({85, 1})}));
}

TEST_F(DupMisResultTest, BlockedStartsTalkAndReturnToTheRoomPage) {
  EnterRoom(1, kRoomA, kMe);
  form().AskOnShow = false;
  form().Show();
  form().SelectPage(TDupMisForm::kQueuePage);
  Receive({85, 2, 8});
  EXPECT_EQ(form().Page, TDupMisForm::kInfoPage);
  Receive({85, 2, 9});
  EXPECT_EQ(ChatLines(),
            (Lines{"(System):Can't teleport from this map", "(System):Enter instance from menu",
                   "(System):Busy, can't start instance", "(System):Enter instance from menu"}));
  EXPECT_TRUE(texts_.empty());
}

TEST_F(DupMisResultTest, TheTimerAndTheLeaveNotices) {
  Receive(B({85, 9, 1}) + U32(42));
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 42);
  Receive({85, 9, 2});
  Receive(B({85, 14}) + Text("Ann"));
  Receive({85, 15});
  EXPECT_EQ(texts_, (Texts{{"Clear instance", 1300},
                           {"Player:Ann Cant leave when joining", 2000},
                           {"Leave team to join inst", 2000}}));
}

using DupMisCountdownTest = DupMisTest;

TEST_F(DupMisCountdownTest, AMinuteOfTheFrameClockTakesAMinuteWhileStarted) {
  FrameTime = 0xFFFF'0000u;  // the tick count wraps during the run
  form().Reset();
  form().RoomStatus.RemainingMinutes = 2;
  player_.DupState = 2;
  FrameTime += 60'000;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 2) << "exactly a minute is not more";
  FrameTime += 1;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 1);
  FrameTime += 30'000;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 1);
  FrameTime += 40'000;  // past the wrap
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 0);
  FrameTime += 70'000;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 0) << "the count stops at 0";

  // Outside a started room the minute passes without counting.
  form().RoomStatus.RemainingMinutes = 5;
  player_.DupState = 1;
  FrameTime += 70'000;
  form().TickMinute();
  player_.DupState = 2;
  FrameTime += 30'000;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 5);
}

TEST_F(DupMisCountdownTest, AWallClockJumpDoesNotStallIt) {
  form().Reset();
  form().RoomStatus.RemainingMinutes = 3;
  player_.DupState = 2;
  FrameNow -= 2.0;  // the date-time set two days back
  FrameTime += 61'000;
  form().TickMinute();
  EXPECT_EQ(form().RoomStatus.RemainingMinutes, 2);
}

using DupMisRequestTest = DupMisTest;

TEST_F(DupMisRequestTest, RequestBodiesCarryTheWindowsFields) {
  TCreateDupMisForm create;
  TDupDetailForm detail;
  CreateDupMisForm = &create;
  DupDetailForm = &detail;
  Receive(RoomList(3, 2, {{kRoomA, "Ann", "", 1}, {kRoomB, "Bo", "", 1}}));
  EnterRoom(1, kRoomA, kMe);
  form().MemberPage = 4;
  form().KickTarget = 0x01020304;
  create.RequestText = U16(kCaveA) + Text("hi");
  detail.Room = kRoomB;
  ClearSent();

  form().JoinRow(2);
  form().JoinRow(6);  // no such row
  session_->Connect.Send(85, 3, 0);
  session_->Connect.Send(85, 5, 0);
  session_->Connect.Send(85, 11, 0);
  form().SendKick();
  form().StartQueue();
  EXPECT_EQ(Sent(), (Lines{B({85, 4, 0x24, 0xF6}), B({85, 3, 0x21, 0x4E, 2, 'h', 'i'}),
                           B({85, 5, 0x24, 0xF6}), B({85, 11, 4}),
                           B({85, 13, 0x1B, 0xF6, 4, 3, 2, 1}), B({85, 7})}));

  // Queue arrows stay inside the pages.
  ClearSent();
  form().NextQueuePage();
  form().NextQueuePage();
  form().PrevQueuePage();
  form().PrevQueuePage();
  form().PrevQueuePage();
  EXPECT_EQ(Sent(), (Lines{B({85, 2, 3}), B({85, 2, 2}), B({85, 2, 1})}));
  CreateDupMisForm = nullptr;
  DupDetailForm = nullptr;
}

TEST_F(DupMisRequestTest, ACutReplyRaisesAndKeepsWhatWasWritten) {
  EnterRoom(1, kRoomA, kMe);
  // Two rows announced, the second cut inside its room number.
  EXPECT_THROW(
      Receive(B({85, 1, 2, 1, 2}) + U16(kRoomA) + Text("Ann") + Text("") + char(1) + "\x0C"),
      net::RangeError);
  EXPECT_EQ(queue().Count(), 1);
  EXPECT_EQ(form().QueuePageCount, 2);
  // A member id cut short.
  const std::string cut = MemberList(1, 1, 2, {701, 702});
  EXPECT_THROW(Receive(cut.substr(0, cut.size() - 2)), net::RangeError);
  EXPECT_EQ(form().MemberIds, Lines{"701"});
  // A room state without its creator id changes nothing.
  const std::string state = RoomState(2, kRoomB, 1, 9);
  EXPECT_THROW(Receive(state.substr(0, state.size() - 1)), net::RangeError);
  EXPECT_EQ(player_.DupState, 1);
  EXPECT_EQ(form().RoomStatus.Room, kRoomA);
  // Replies the protocol does not name are ignored.
  for (const int minor : {0, 16, 19, 21, 255})
    EXPECT_NO_THROW(Receive({85, minor, 1, 2, 3}));
}

}  // namespace dup_mis_protocol_cases
}  // namespace
