// Starting an event: NPC clicks, doors, approach, NPC areas and the chase,
// with the requests going through the real composer of major 20.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/follow_npc.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/table_file.h"
#include "features/events/event_messages.h"
#include "features/events/spa_form.h"
#include "features/social/couple_list.h"
#include "features/social/wedding_friend_list.h"
#include "fixtures/table_writers.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "tests/events/events_fixture.h"
#include "world/actor_set.h"

namespace {

using nettest::B;

// The bytes of a trigger request: major 20, the trigger kind as minor, then the index of the NPC
// or door with its low byte first. Index 300 would go out as 44, 1.
std::string Wire(uint8_t minor, uint16_t index) {
  return B({20, minor, index & 0xFF, index >> 8});
}
const std::string kNextStep = B({20, 6});

// Tests place NPCs and doors with AddRole and AddDoor, put the player or the mouse on them, call
// one check of events_ and compare the bytes sent. A started event blocks further ones, so a test
// that fires repeatedly calls EndEvent in between. As the globals point at members or at a test's
// locals, TearDown clears them.
class EventTriggersTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    TFConnect::SetComposer(nullptr);
    RegisterEventMessages(net_.Connect.Handlers, net_.Connect.Builders);
    HumManage = &actors_;
    // Without a ready scene the door check fires nothing and forgets the remembered door.
    actors_.SceneReady = 1;
    MouseInfo = &mouse_;
    TimedMsgBox = &box_;
    // The requests do not carry the scene, but events_ stores it with the target, so the tests
    // expect 10001 there.
    events_.SceneId = 10001;
    player_.Id = 600'000;  // an ordinary account
    player_.X = player_.Y = 0;
  }
  void TearDown() override {
    TimedMsgBox = nullptr;
    MouseInfo = nullptr;
    HumManage = nullptr;
    // One test points this at a table of its own and leaves the clearing to TearDown.
    MarkTable = nullptr;
    EventsTest::TearDown();
  }

  // An event at a new Eve slot with the click (flag 0) and approach (flag 1)
  // flags; its slot.
  uint8_t AddEvent(bool clickFlag, bool approachFlag) {
    TEventTables& t = events_.Tables;
    t.Events.emplace_back();
    t.Events.back().Flags = {uint8_t(clickFlag), uint8_t(approachFlag), 0, 0};
    // The slot lies ten above the size of the event list, so it differs from the event's index.
    // Code that used the slot directly as an index, without going through EventIndexOfSlot, would
    // miss the event.
    const uint8_t slot = uint8_t(t.Events.size() + 10);
    t.EventIndexOfSlot[slot] = t.EventCount();
    return slot;
  }
  // A standing event NPC at (x, y) with one event; its index.
  uint16_t AddRole(int32_t x, int32_t y, bool approachFlag = false, uint32_t npcId = 100) {
    TEventTables& t = events_.Tables;
    TRole& role = t.Roles.emplace_back();
    role.NpcId = npcId;
    role.X = x;
    role.Y = y;
    // The facing to which a chaser must return when it is back home.
    role.Facing = 3;
    role.EventCount = 1;
    // The click flag stays off for NPCs, and ClickNpc still starts their events. ClickDoor, in
    // contrast, requires the flag.
    role.Events[0] = AddEvent(false, approachFlag);
    const uint16_t i = t.RoleCount();
    MapNpcs[i] = std::make_unique<TMapNpc>(kMapNpcBase + i);
    MapNpcs[i]->Id = npcId;
    MapNpcs[i]->X = x;
    MapNpcs[i]->Y = y;
    // State and Action are what the triggers look at: in the tests below an NPC with state 2 is
    // not approached, and one with action 1 takes no click.
    MapNpcs[i]->State = 1;
    MapNpcs[i]->Action = 8;
    return i;
  }
  uint16_t AddDoor(int32_t x, int32_t y, int32_t w, int32_t h, bool clickFlag = true) {
    TDoor& door = events_.Tables.Doors.emplace_back();
    door.X = x;
    door.Y = y;
    door.Width = w;
    door.Height = h;
    door.EventCount = 1;
    door.Events[0] = AddEvent(clickFlag, false);
    return events_.Tables.DoorCount();
  }
  void Hover(uint16_t index) { actors_.HoverTarget = {1, kMapNpcBase + index, index, kDepthNpc}; }
  void MovePlayer(int32_t x, int32_t y) {
    player_.X = x;
    player_.Y = y;
  }
  // The server ends the event; the requests so far are forgotten.
  void EndEvent() {
    // Besides ending the event, 20/8 stamps the NPC of an approach event with the time, which
    // starts its six-second pause.
    net_.Connect.Handlers.DispatchMessage(20, B({8}));
    net_.ClearSent();
  }

  THumManage actors_;
  TMouseInfo mouse_;
  TFq_TalkMsgFormPlus box_;
};

TEST_F(EventTriggersTest, EachTriggerGoesOutUnderItsKindAndAwaitsTheReply) {
  // The targets lie far apart, so each position used below can set off one trigger and no other.
  const uint16_t clicked = AddRole(1000, 1000);
  const uint16_t near = AddRole(2000, 2000, true);
  const uint16_t area = AddRole(9000, 9000);
  events_.Tables.Roles[area].TriggerRect = {3000, 3000, 100, 100};
  const uint16_t door = AddDoor(4000, 4000, 100, 100);
  struct Case {
    const char* Name;
    std::function<void()> Act;
    std::string Sent;
    uint8_t ClickUsed;
  };
  const Case cases[] = {
      {"NPC click",
       [&] {
         Hover(clicked);
         events_.ClickNpc();
       },
       Wire(1, clicked), 1},
      {"approach",
       [&] {
         // Ten pixels off on both axes is within the approach reach.
         MovePlayer(2010, 1990);
         events_.CheckApproach();
       },
       Wire(2, near), 0},
      {"NPC area",
       [&] {
         MovePlayer(3050, 3099);
         // The area covers 3000 to 3099 on both axes, so y = 3099 is its last row.
         events_.CheckNpcAreas();
       },
       Wire(3, area), 0},
      {"door walk-in",
       [&] {
         MovePlayer(4000, 4050);
         events_.CheckAreaTriggers();
       },
       Wire(8, door), 0},
      {"door click",
       [&] {
         // The player is moved away from the door, which shows that a door click goes by the mouse
         // and not by where the player stands. The point 4099, 4000 is the last column and first
         // row of the door.
         MovePlayer(0, 0);
         mouse_.x = 4099;
         mouse_.y = 4000;
         EXPECT_TRUE(events_.ClickDoor());
       },
       Wire(4, door), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Act();
    EXPECT_EQ(Requests(), std::vector<std::string>{c.Sent});
    // Running and Waiting rise for every kind of trigger, ClickUsed for the two clicks alone.
    EXPECT_EQ(std::tuple(events_.Running, events_.Waiting, events_.ClickUsed),
              std::tuple(1, 1, c.ClickUsed));
    EndEvent();
    actors_.HoverTarget = {};
    // Cleared by hand so that a 1 from a click cannot show up in a later case that expects 0.
    events_.ClickUsed = 0;
  }
}

TEST_F(EventTriggersTest, ClickRefusalsShowTheirTextOrStaySilent) {
  const uint16_t npc = AddRole(100, 100);
  bool miniGame = false, serviceWindow = false;
  // The links read these locals by reference, so a case can switch a blocker on simply by setting
  // the variable.
  EventLinks().MiniGameRuns = [&] { return miniGame; };
  EventLinks().ServiceWindowBlocks = [&] { return serviceWindow; };
  TFq_WeddingFriendList weddingList;
  TFq_CoupleList coupleList;
  WeddingFriendList = &weddingList;
  CoupleList = &coupleList;
  struct Case {
    const char* Name;
    std::function<void()> Set;
    const char* Text;  // nullptr: silent
  };
  const Case cases[] = {
      {"fishing", [&] { player_.Fishing = 1; }, "Fishing now"},
      {"collecting another",
       [&] {
         player_.ToolAction = 1;
         // Slot 7 is not the clicked NPC. The end of the test shows that collecting from the
         // clicked one is allowed.
         player_.ToolNpcSlot = 7;
       },
       "Collecting now"},
      {"mining", [&] { player_.Gathering = 1; }, "Mining now"},
      {"mini-game", [&] { miniGame = true; }, nullptr},
      {"star sky", [&] { events_.StarSkyBlock = 1; }, nullptr},
      {"service window", [&] { serviceWindow = true; }, nullptr},
      {"riding along", [&] { player_.RidingKind = 2; }, nullptr},
      {"in battle", [&] { player_.BattleState = 1; }, nullptr},
      {"invitation list", [&] { weddingList.Visible = true; }, nullptr},
      {"couple list", [&] { coupleList.Visible = true; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Hover(npc);
    // Cleared in each round, so that a silent refusal can be told from the text of an earlier one.
    box_.Text.clear();
    c.Set();
    events_.ClickNpc();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(events_.Running, 0);
    EXPECT_EQ(box_.Text, c.Text ? c.Text : "");
    if (c.Text) {
      EXPECT_EQ(box_.DurationMs, 2000);
    }
    // All blockers are lifted again. One left on would refuse the next click and hide whether that
    // case's own blocker works.
    player_.Fishing = player_.ToolAction = player_.Gathering = player_.RidingKind = 0;
    player_.BattleState = 0;
    miniGame = serviceWindow = false;
    events_.StarSkyBlock = 0;
    weddingList.Visible = coupleList.Visible = false;
  }
  WeddingFriendList = nullptr;
  CoupleList = nullptr;
  // Collecting the clicked NPC itself does not refuse the click.
  player_.ToolAction = 1;
  player_.ToolNpcSlot = uint8_t(npc);
  events_.ClickNpc();
  EXPECT_EQ(Requests(), std::vector<std::string>{Wire(1, npc)});
}

TEST_F(EventTriggersTest, TheSelectedNpcWinsOverTheHoveredOneAndNeedsAnEvent) {
  const uint16_t hovered = AddRole(100, 100);
  const uint16_t selected = AddRole(200, 200);
  const uint16_t silent = AddRole(300, 300);
  // An NPC without events is no valid target for a click, even when it is hovered.
  events_.Tables.Roles[silent].EventCount = 0;
  Hover(hovered);
  actors_.SelectedTarget = {1, kMapNpcBase + selected, selected, kDepthNpc};
  events_.ClickNpc();
  EXPECT_EQ(Requests(), std::vector<std::string>{Wire(1, selected)});
  // The target is remembered as index plus scene.
  EXPECT_EQ(std::tuple(events_.TargetNpc, events_.TargetNpcScene), std::tuple(selected, 10001));
  EndEvent();
  // The selection outranks the hover, so it must be emptied before the hovered NPC can be tested.
  actors_.SelectedTarget = {};
  Hover(silent);
  events_.ClickNpc();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(events_.Running, 0);
}

TEST_F(EventTriggersTest, ClickingNpc38010HoldsItAndHidesAPartnerOfItsFamily) {
  const uint16_t npc = AddRole(100, 100, false, 38010);
  player_.AddPetToSlot(1, 38010);
  player_.CurrentPetSlot = 1;
  TFollowNpc* pet = player_.CurrentPet();
  ASSERT_NE(pet, nullptr);
  // The partner has the same id as the clicked NPC and starts out visible, so that the change to
  // hidden can be seen.
  pet->CharId = 38010;
  pet->Visible = 1;
  Hover(npc);
  events_.ClickNpc();
  EXPECT_EQ(MapNpcs[npc]->HoldMove, 1);
  EXPECT_EQ(pet->Visible, 0);
}

TEST_F(EventTriggersTest, AClickWhileATalkShowsAsksForTheNextStepOnce) {
  const uint16_t npc = AddRole(100, 100);
  Hover(npc);
  events_.ClickNpc();
  ASSERT_EQ(Requests(), std::vector<std::string>{Wire(1, npc)});
  net_.ClearSent();
  // The talk step arrives; nothing is awaited now.
  net_.Connect.Handlers.DispatchMessage(20, std::string(1, '\x01') + std::string(15, '\0'));
  ASSERT_EQ(events_.Waiting, 0);
  // Two world presses: the first acknowledges the talk, the second finds it
  // acknowledged.
  EXPECT_TRUE(events_.TakeWorldPress());
  EXPECT_TRUE(events_.TakeWorldPress());
  EXPECT_EQ(events_.Continue, 1);
  // Two presses and five frames still produce one request, since both presses lead to the same
  // single Continue.
  for (int i = 0; i < 5; ++i)
    events_.FrameUpdate();
  EXPECT_EQ(Requests(), std::vector<std::string>{kNextStep});
  // While the next step is awaited a press does nothing but is still taken.
  EXPECT_TRUE(events_.TakeWorldPress());
  // Had the press raised Continue, a second request would go out as soon as the awaited step came
  // in.
  EXPECT_EQ(events_.Continue, 0);
  // After the end a press is the ground's again, unless a choice is open.
  EndEvent();
  EXPECT_FALSE(events_.TakeWorldPress());
  events_.Dialog = 1;
  EXPECT_TRUE(events_.TakeWorldPress());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventTriggersTest, ComposerRefusalsSendNothingAndLeaveTheGroundFree) {
  const uint16_t npc = AddRole(100, 100, false, 20000);
  // The guild blessing's flag number is 9 in mark 50367.
  fixtures::TableFileWriter marks(tables::kMarkLayout);
  // The composer looks up mark 50367 to learn which flag to test on the player. Number 9 leads to
  // byte 1, bit 0 of FlagSet, the bit that the cases switch.
  marks.Add().U16(tables::mark_field::Id, 50367).U16(tables::mark_field::Number, 9);
  const fixtures::Bytes bytes = marks.Write();
  tables::ListNoticeSink notices;
  TFMark markTable;
  markTable.LoadFromBytes(bytes, {}, notices);
  MarkTable = &markTable;
  uint8_t guildState = 1;
  EventLinks().GuildState = [&] { return guildState; };
  // The leader's id is 42, used by the last case, which passes without the flag.
  EventLinks().GuildLeaderId = [] { return 42u; };
  const std::string alliesOnly =
      "\xa6\x50\xb7\xf9\xad\x78\xb9\xce\xa6\xa8\xad\xfb\xb6\xc8\xaf\xe0\xb0\xd1\xbe\xd4";
  // In the cases for the owner guild this request goes out ahead of the click, even when the click
  // is then refused for want of the blessing.
  const std::string guildRequest = B({39, 59});
  struct Case {
    const char* Name;
    uint32_t PlayerId;
    uint16_t Scene;
    const char* Guild;
    uint8_t Flag9;
    std::vector<std::string> Sent;
    bool Refused;
    bool BlessingText;
  };
  const Case cases[] = {
      {"game master", 150, 10001, "", 0, {}, true, false},
      {"another guild at the base", 600'000, 11197, "Other", 0, {}, true, false},
      {"owner guild without the blessing", 600'000, 11197, "Owners", 0, {guildRequest}, true, true},
      {"owner guild blessed",
       600'000,
       11197,
       "Owners",
       1,
       {guildRequest, Wire(1, npc)},
       false,
       false},
      {"the leader himself", 42, 11197, "Owners", 0, {guildRequest, Wire(1, npc)}, false, false},
  };
  events_.BaseOwnerGuild = "Owners";
  player_.GuildId = 77;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    player_.Id = c.PlayerId;
    events_.SceneId = c.Scene;
    player_.GuildName = c.Guild;
    player_.FlagSet[1] = c.Flag9;  // bit 9 is bit 0 of byte 1
    box_.Text.clear();
    Hover(npc);
    events_.ClickNpc();
    EXPECT_EQ(Requests(), c.Sent);
    if (c.Refused) {
      // The click sets up the event before the composer can refuse it, so a refusal must take all
      // three values back. If Running or Waiting stayed up, the player would be stuck in an event
      // the server knows nothing of.
      EXPECT_EQ(std::tuple(events_.Running, events_.ClickUsed, events_.Waiting),
                std::tuple(0, 0, 0));
      // The next press is the ground's: the player walks.
      EXPECT_FALSE(events_.TakeWorldPress());
    } else {
      EXPECT_EQ(events_.Waiting, 1);
    }
    if (std::string(c.Name) == "another guild at the base") {
      EXPECT_EQ(box_.Text, alliesOnly);
    }
    if (c.BlessingText) {
      // The first four bytes are enough to tell this notice from the one for other guilds.
      EXPECT_EQ(box_.Text.substr(0, 4), "\xb8\xd3\xad\x78");
    }
    EndEvent();
    events_.ClickUsed = 0;
  }
}

TEST_F(EventTriggersTest, FlagBitsCountFromOneLeastSignificantFirst) {
  player_.FlagSet[0] = 0x01;
  // Bit n sits in byte (n - 1) / 8 at position (n - 1) % 8. Bit 4000 is thus byte 499, position 7,
  // which is 0x80. Numbers 0 and 4001 fall outside the set and read as 0.
  player_.FlagSet[499] = 0x80;
  EXPECT_EQ(player_.TestFlagBit(0), 0);
  EXPECT_EQ(player_.TestFlagBit(1), 1);
  EXPECT_EQ(player_.TestFlagBit(2), 0);
  EXPECT_EQ(player_.TestFlagBit(4000), 1);
  EXPECT_EQ(player_.TestFlagBit(4001), 0);
}

TEST_F(EventTriggersTest, ApproachAreaNpcsTakeClicksWithin169Pixels) {
  const uint16_t npc = AddRole(1000, 1000);
  // A width other than zero makes this an NPC with an approach area, and so brings in the distance
  // limit for clicks.
  events_.Tables.Roles[npc].ApproachWidth = 50;
  struct Case {
    int32_t X, Y;
    uint8_t Action;
    bool Sends;
  };
  const Case cases[] = {
      {1169, 831, 8, true}, {1170, 1000, 8, false}, {1000, 830, 8, false}, {1000, 1000, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    MovePlayer(c.X, c.Y);
    MapNpcs[npc]->Action = c.Action;
    Hover(npc);
    events_.ClickNpc();
    EXPECT_EQ(Requests().size(), c.Sends ? 1u : 0u);
    EndEvent();
  }
  // A stall keeps the player busy.
  MovePlayer(1000, 1000);
  MapNpcs[npc]->Action = 8;
  // Position and action are valid again, so the open stall is the one reason left for the refusal.
  player_.ItemStallOpen = 1;
  events_.ClickNpc();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventTriggersTest, ApproachReachDependsOnSpeedAndRepeatsAfterSixSeconds) {
  const uint16_t npc = AddRole(1000, 1000, true);
  struct Case {
    uint8_t NormalSpeed;
    int32_t Dx, Dy;
    bool Fires;
  };
  // The reach is 40 pixels per axis at normal speed and 20 otherwise, both inclusive: 40 and -40
  // together fire, 41 on a single axis does not.
  const Case cases[] = {{1, 40, -40, true},
                        {1, 41, 0, false},
                        {1, 0, 41, false},
                        {0, 20, 20, true},
                        {0, 21, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.NormalSpeed) + ": " + std::to_string(c.Dx) + "," +
                 std::to_string(c.Dy));
    player_.NormalSpeed = c.NormalSpeed;
    MovePlayer(1000 + c.Dx, 1000 + c.Dy);
    events_.CheckApproach();
    EXPECT_EQ(Requests().size(), c.Fires ? 1u : 0u);
    // The state is reset directly, not through EndEvent, because ending the event would stamp the
    // NPC and the pause would silence the next case.
    events_.Running = events_.Waiting = 0;
    MapNpcs[npc]->LastTriggerTick = 0;
    net_.ClearSent();
  }
  // The end of an approach event stamps the NPC.
  MovePlayer(1000, 1000);
  events_.CheckApproach();
  EndEvent();
  // One millisecond short of the pause nothing fires; the next millisecond makes it 6,000 and the
  // approach fires again.
  clock_.Advance(5'999);
  events_.CheckApproach();
  EXPECT_TRUE(Requests().empty());
  clock_.Advance(1);
  events_.CheckApproach();
  EXPECT_EQ(Requests(), std::vector<std::string>{Wire(2, npc)});
  EndEvent();
  // Without the approach flag, or with an approach area, or hidden: never.
  clock_.Advance(6'000);
  MapNpcs[npc]->State = 2;
  events_.CheckApproach();
  MapNpcs[npc]->State = 1;
  events_.Tables.Roles[npc].ApproachHeight = 5;
  events_.CheckApproach();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventTriggersTest, OverlappingDoorsFireByTurnsAndLeavingForgetsTheDoor) {
  const uint16_t first = AddDoor(0, 0, 100, 100);
  // The zones cover x from 0 to 99 and from 50 to 149, so they share 50 to 99.
  const uint16_t second = AddDoor(50, 0, 100, 100);
  auto walkIn = [&](int32_t x) {
    MovePlayer(x, 50);
    events_.CheckAreaTriggers();
    std::vector<std::string> sent = Requests();
    EndEvent();
    return sent;
  };
  const std::vector<std::string> none;
  EXPECT_EQ(walkIn(10), std::vector<std::string>{Wire(8, first)});
  EXPECT_EQ(walkIn(20), none);  // still in the remembered door
  // At 75 the player is in both doors. The remembered one is passed over, so the other fires and
  // is remembered in its place, which makes them alternate.
  EXPECT_EQ(walkIn(75), std::vector<std::string>{Wire(8, second)});
  EXPECT_EQ(walkIn(75), std::vector<std::string>{Wire(8, first)});
  EXPECT_EQ(walkIn(75), std::vector<std::string>{Wire(8, second)});
  // Only the second door covers 140, and it is the one remembered, so nothing fires.
  EXPECT_EQ(walkIn(140), none);
  EXPECT_EQ(walkIn(500), none);  // out of both: forgotten
  EXPECT_EQ(player_.RememberedDoor, 0);
  EXPECT_EQ(walkIn(140), std::vector<std::string>{Wire(8, second)});
  EXPECT_TRUE(events_.PlayerInTriggerArea());
  // The door lock and a spa wait for another scene keep the doors shut; a
  // wait for this scene ends there.
  TOq_SpaForm spa;
  Oq_SpaForm = &spa;
  player_.SceneNumber = 10001;
  player_.DoorLock = 1;
  // Stepping out makes the player forget the second door, so it is the lock and not the memory
  // that silences the next step.
  EXPECT_EQ(walkIn(500), none);
  EXPECT_EQ(walkIn(10), none);
  player_.DoorLock = 0;
  // The player is in scene 10001, so a wait for 10002 is still open: the door stays shut and the
  // wait is kept.
  spa.PendingMap = 10002;
  EXPECT_EQ(walkIn(10), none);
  EXPECT_EQ(spa.PendingMap, 10002);
  spa.PendingMap = 10001;
  // Here the scenes match, and the same check both clears the wait and fires the door.
  EXPECT_EQ(walkIn(10), std::vector<std::string>{Wire(8, first)});
  EXPECT_EQ(spa.PendingMap, 0);
  Oq_SpaForm = nullptr;
  // Not ready: nothing fires and the door is forgotten.
  actors_.SceneReady = 0;
  EXPECT_EQ(walkIn(75), none);
  EXPECT_EQ(player_.RememberedDoor, 0);
  EXPECT_FALSE(events_.PlayerInTriggerArea());
}

TEST_F(EventTriggersTest, ADoorWalkInClearsTheHeldMouseAndThePreviousScene) {
  AddDoor(0, 0, 100, 100);
  bool released = false;
  // Stands in for the real mouse release and records that the walk-in asked for it.
  EventLinks().ClearHeldMouse = [&] { released = true; };
  player_.PreviousScene = 10005;
  player_.PreviousSceneWord = 3;
  MovePlayer(10, 10);
  events_.CheckAreaTriggers();
  EXPECT_TRUE(released);
  EXPECT_EQ(std::tuple(player_.PreviousScene, player_.PreviousSceneWord), std::tuple(0, 0));
  // The trigger kind is the number sent as the minor, 8 for walking into a door.
  EXPECT_EQ(std::tuple(events_.TriggerKind, events_.TargetDoor, events_.TargetDoorScene),
            std::tuple(8, 1, 10001));
}

TEST_F(EventTriggersTest, OnlyDoorsWithAClickEventTakeClicksAtTheMapPoint) {
  AddDoor(0, 0, 100, 100, false);
  const uint16_t clickable = AddDoor(200, 0, 100, 100);
  mouse_.x = 50;
  mouse_.y = 50;
  // The point lies inside the first door, which has an event but no click flag.
  EXPECT_FALSE(events_.ClickDoor());
  mouse_.x = 300;  // the zone is half-open
  EXPECT_FALSE(events_.ClickDoor());
  mouse_.x = 299;
  EXPECT_TRUE(events_.ClickDoor());
  EXPECT_EQ(Requests(), std::vector<std::string>{Wire(4, clickable)});
  // Not while an event runs.
  EXPECT_FALSE(events_.ClickDoor());
}

TEST_F(EventTriggersTest, AnNpcAreaFiresOncePerStayAndNotWhileCaught) {
  const uint16_t npc = AddRole(9000, 9000);
  events_.Tables.Roles[npc].TriggerRect = {0, 0, 100, 100};
  auto step = [&](int32_t x) {
    MovePlayer(x, 10);
    events_.CheckNpcAreas();
    std::vector<std::string> sent = Requests();
    EndEvent();
    return sent;
  };
  EXPECT_EQ(step(10), std::vector<std::string>{Wire(3, npc)});
  EXPECT_TRUE(step(20).empty());
  EXPECT_TRUE(step(100).empty());  // outside: forgotten
  // The stay at 100 was outside and cleared the memory, so the last column, 99, fires anew.
  EXPECT_EQ(step(99), std::vector<std::string>{Wire(3, npc)});
  // CheckTriggers skips the areas while the player is caught.
  MovePlayer(500, 10);
  // Leaves the area first so that it is ready to fire again. The 200 ms that follow let
  // CheckTriggers get past its timer, so Caught is what keeps the area silent.
  events_.CheckNpcAreas();
  events_.Caught = 1;
  clock_.Advance(200);
  MovePlayer(10, 10);
  events_.CheckTriggers();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EventTriggersTest, TriggersAreCheckedEvery200MsOrAfter20Pixels) {
  AddDoor(0, 0, 1000, 1000);
  events_.LastCheckTick = GetTickCount();
  auto check = [&](uint32_t ms, int32_t x, int32_t y) {
    clock_.Advance(ms);
    MovePlayer(x, y);
    events_.CheckTriggers();
    const bool fired = !Requests().empty();
    EndEvent();
    // A remembered door does not fire again. Forgetting it makes the door report every pass that
    // CheckTriggers really carries out.
    player_.RememberedDoor = 0;
    return fired;
  };
  events_.LastCheckX = events_.LastCheckY = 100;
  // The distance is the sum of both axes from the last checked point: 10 + 10 = 20 is not enough,
  // 11 + 10 = 21 is.
  EXPECT_FALSE(check(199, 110, 110));  // 20 px in 199 ms
  EXPECT_TRUE(check(0, 111, 110));     // 21 px
  // The pass set off by movement did not restart the timer: 199 + 0 + 1 ms makes the full 200,
  // although the player has not moved since.
  EXPECT_TRUE(check(1, 111, 110));     // 200 ms since the last timed pass
  EXPECT_FALSE(check(199, 111, 110));
  EXPECT_TRUE(check(1, 111, 110));
  // The trigger block (20/7) and a stall keep the doors shut.
  events_.TriggerBlock = 1;
  // 200 ms have passed, so the check itself is due and the block is what stops it.
  EXPECT_FALSE(check(200, 111, 110));
  events_.TriggerBlock = 0;
  player_.PetStallOpen = 1;
  EXPECT_FALSE(check(200, 111, 110));
}

TEST_F(EventTriggersTest, AChaserFollowsCatchesAndGoesHomeExactly) {
  const uint16_t npc = AddRole(1000, 1000);
  // The far edge counts here, unlike with doors: 900 + 200 = 1100 is still inside.
  events_.Tables.Roles[npc].ChaseRect = {900, 900, 200, 200};
  events_.Chasing = 1;
  events_.ChasingNpc = npc;
  TMapNpc& chaser = *MapNpcs[npc];
  MovePlayer(1100, 1100);  // the far corner is inside
  events_.ChaseStep();
  EXPECT_EQ(std::tuple(chaser.TargetX, chaser.TargetY, events_.Caught), std::tuple(1100, 1100, 0));
  // At 20 pixels on both axes the player is caught, whereas 100 was too far. The chaser's target
  // becomes its own position, which stops it.
  chaser.X = chaser.Y = 1080;
  events_.ChaseStep();
  EXPECT_EQ(events_.Caught, 1);
  EXPECT_EQ(std::tuple(chaser.TargetX, chaser.TargetY), std::tuple(1080, 1080));
  // Caught: it walks home and stops chasing only on the home point itself.
  chaser.Facing = 0;
  events_.ChaseStep();
  EXPECT_EQ(std::tuple(chaser.TargetX, chaser.TargetY), std::tuple(1000, 1000));
  // One pixel from home the chase is still on and the facing is unchanged. The exact point ends it
  // and clears Caught.
  chaser.X = 1001;
  chaser.Y = 1000;
  events_.ChaseStep();
  EXPECT_EQ(std::tuple(events_.Chasing, chaser.Facing), std::tuple(1, 0));
  chaser.X = 1000;
  events_.ChaseStep();
  EXPECT_EQ(std::tuple(events_.Chasing, events_.Caught, chaser.Facing), std::tuple(0, 0, 3));
  // A chaser that is gone ends the chase.
  events_.Chasing = 1;
  // No NPC was added at index 55.
  events_.ChasingNpc = 55;
  events_.ChaseStep();
  EXPECT_EQ(events_.Chasing, 0);
}

}  // namespace
