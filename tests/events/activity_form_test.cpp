// The event calendar: its list lines, the server's records and states, the
// icon's flash, the nearest running event, entering an event, the walk to
// its NPC and the bad slots a server can send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/map_npc.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "features/events/activity_form.h"
#include "features/events/event_manage.h"
#include "fixtures/activity_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "net/field_codec.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/actor_set.h"

namespace {

using fixtures::ActivityRecord;
using States = std::vector<std::pair<uint8_t, uint8_t>>;

TActivityRec Rec(const ActivityRecord& r) {
  return TActivityRec::Parse(fixtures::ActivityRecordBytes(r));
}

// The start is a clock reading written as one number, hours times 100 plus minutes: 1930 shows as
// 19:30 and 905 as 09:05.
ActivityRecord Daily(const std::string& name, uint16_t start, uint16_t minutes, uint8_t state) {
  ActivityRecord r;
  r.Daily = 1;
  r.Name = name;
  r.StartTime = start;
  r.Duration = minutes;
  r.State = state;
  return r;
}

// The date is one number of year, month and day, of which the line shows the last two: 20240801
// gives 08/01. Daily keeps its default, so the line prints dates instead of times, and State 1
// makes it end in Ongoing.
ActivityRecord Dated(const std::string& name, int32_t date, uint16_t start, uint16_t minutes,
                     uint8_t type = 0) {
  ActivityRecord r;
  r.Name = name;
  r.StartDate = date;
  r.StartTime = start;
  r.Duration = minutes;
  r.Type = type;
  r.State = 1;
  return r;
}

TEST(ActivityLineTest, TimesDatesAndStates) {
  ActivityRecord zero;
  zero.Name = "Quiet";
  ActivityRecord held = Daily("Race", 1930, 45, 255);
  ActivityRecord odd = Daily("Race", 1930, 45, 7);
  // The end is worked out from start and duration. 1930 plus 45 minutes carries to 20:15; 2330
  // plus 60 gives 24:30. With dates, 72 hours add 3 days to 02/28 and give 02/31, as the month
  // does not carry, and 20:00 plus 5 hours reaches hour 25, which adds one day. Type 46 does not
  // follow its 60 minutes and ends on 09/02.
  const struct {
    const char* What;
    ActivityRecord Record;
    std::string Line;
  } cases[] = {
      {"daily, minutes carried", Daily("Race", 1930, 45, 1), "Race 19:30     20:15    Ongoing"},
      {"leading zeros", Daily("Race", 905, 10, 0), "Race 09:05     09:15    Soon"},
      {"hours not wrapped", Daily("Late", 2330, 60, 2), "Late 23:30     24:30    Over"},
      {"fixed end date", Dated("Fair", 20240801, 0, 60, 46), "Fair 08/01     09/02    Ongoing"},
      {"days of the duration", Dated("Camp", 20240228, 0, 72 * 60),
       "Camp 02/28     02/31    Ongoing"},
      {"remaining hours pass midnight", Dated("Camp", 20240203, 2000, 5 * 60),
       "Camp 02/03     02/04    Ongoing"},
      {"all zero", zero, std::string("Quiet") + std::string(27, ' ') + "    Soon"},
      {"on hold", held, "Race    On hold"},
      {"unknown state", odd, "Race 19:30     20:15"},
      {"name cut", Daily("ABCDEFGHIJKLMNOP", 100, 0, 0),
       "ABCDEFGHIJKLMNOP 01:00     01:00    Soon"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ActivityLine(Rec(c.Record)), c.Line) << c.What;
  // A name longer than its field keeps 16 bytes, never half a double-byte
  // character.
  EXPECT_EQ(ActivityLine(Rec(Daily("ABCDEFGHIJKLMNO\xA4\xA3", 100, 0, 0))).substr(0, 16),
            "ABCDEFGHIJKLMNO ");
  // Here the double-byte character takes bytes 15 and 16 and just fits. In the check above it
  // would take bytes 16 and 17, so both are dropped and 15 letters remain.
  EXPECT_EQ(Rec(Daily("ABCDEFGHIJKLMN\xA4\xA3", 100, 0, 0)).Name, "ABCDEFGHIJKLMN\xA4\xA3");
}

class ActivityFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalPlayer = &player_;
    form_ = new THv_ActivityForm;
    Hv_ActivityForm = form_;
    sub_ = new THv_ActivitySubInfo;
    Hv_ActivitySubInfo = sub_;
    // The links are cleared before the two hooks go in, so no hook of an earlier test stays. The
    // fixture only turns flashing_ on; a test that wants the icon quiet again sets it to false
    // itself.
    ResetActivityLinks();
    ActivityLinks().EventIconFlashing = [this] { return flashing_; };
    ActivityLinks().FlashEventIcon = [this] {
      flashing_ = true;
      ++flashes_;
    };
    session_.Clock.SetNow(46'000.0 + 20.0 / 24.0);  // 20:00
  }
  void TearDown() override {
    ResetActivityLinks();
    delete sub_;
    delete form_;
    LocalPlayer = nullptr;
    MarkTable = nullptr;
  }
  void Send(const std::string& body) {
    session_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), body.substr(1));
  }
  void Records(const std::vector<ActivityRecord>& records) {
    Send(fixtures::ActivityRecordsBody(records));
  }
  // Inside the fixture the name States means this method, so the type has to be written ::States.
  // Each pair is a slot, counted from 1, and its state.
  void States(const ::States& states) { Send(fixtures::ActivityStatesBody(states)); }
  std::vector<std::string> Lines() const { return form_->EventList->Lines; }

  nettest::NetSession session_{RegisterActivityMessages};
  TPlayer player_;
  THv_ActivityForm* form_ = nullptr;
  THv_ActivitySubInfo* sub_ = nullptr;
  bool flashing_ = false;
  int flashes_ = 0;
  std::vector<std::string> shown_;
  // A notice is kept as its text, a space and its time in milliseconds. shown_ is declared above
  // the box, so it lives for as long as the box can write to it.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(ActivityFormTest, StatesRebuildTheListAndPages) {
  std::vector<ActivityRecord> records;
  for (int i = 1; i <= 10; ++i)
    records.push_back(Daily("E" + std::to_string(i), 1000, 30, 0));
  Records(records);
  States({{3, 1}, {1, 0}, {2, 2}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
  ASSERT_EQ(Lines().size(), 7u);
  EXPECT_EQ(Lines()[0], "E3 10:00     10:30    Ongoing");
  EXPECT_EQ(Lines()[2], "E2 10:00     10:30    Over");
  EXPECT_EQ(form_->SlotOfLine(1), 3);
  EXPECT_EQ(form_->SlotOfLine(2), 1);
  EXPECT_EQ(form_->Records[3].State, 1);
  EXPECT_EQ(form_->PageCount, 2);
  EXPECT_EQ(form_->CurrentPage, 1);
  form_->NextPage();
  form_->NextPage();
  EXPECT_EQ(form_->CurrentPage, 2);
  form_->PrevPage();
  form_->PrevPage();
  EXPECT_EQ(form_->CurrentPage, 1);

  States({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}});
  EXPECT_EQ(form_->PageCount, 2);
  // No pairs: the lines stay, but none acts any more.
  States({});
  EXPECT_EQ(Lines().size(), 10u);
  EXPECT_EQ(form_->SlotOfLine(1), 0);
}

TEST_F(ActivityFormTest, TheIconFlashesOncePerEventUntilTheNoticesClear) {
  fixtures::TableFileWriter w(tables::kMarkLayout);
  // Ties mark 500 to flag 9, so a record's MarkId reaches the player's FlagSet through this table.
  // It must be in place before the states arrive, as they decide on the flash.
  w.Add().U16(tables::mark_field::Id, 500).U16(tables::mark_field::Number, 9);
  tables::ListNoticeSink notices;
  TFMark table;
  table.LoadFromBytes(w.Write(), {}, notices);
  MarkTable = &table;
  player_.FlagSet[1] = 1;  // flag 9: mark 500 was seen

  ActivityRecord seen = Daily("Seen", 1000, 30, 0);
  seen.MarkId = 500;
  Records({Daily("A", 1000, 30, 0), Daily("B", 1100, 30, 0), seen});
  States({{3, 1}});
  EXPECT_EQ(flashes_, 0) << "an event already seen never flashes";
  EXPECT_EQ(form_->Noticed[3], 1) << "but counts as noticed";
  States({{1, 1}});
  EXPECT_EQ(flashes_, 1);
  // With the icon put out, the missing flash below can only come from the notice kept for slot 1,
  // not from an icon that is still flashing.
  flashing_ = false;  // the player opened the calendar
  States({{1, 1}, {2, 0}});
  EXPECT_EQ(flashes_, 0 + 1) << "the same event again";
  States({{1, 1}, {2, 1}});
  EXPECT_EQ(flashes_, 2) << "a new running event";
  flashing_ = false;
  form_->ClearNotices();
  States({{1, 1}});
  EXPECT_EQ(flashes_, 3);
}

// Distances are taken between the raw clock numbers, not in minutes: at 2000 the start 1950 counts
// as 50 away, though the clock moved only ten minutes. The lucky-star events start at 2000 and
// would win with a distance of 0 if they were not left out.
TEST_F(ActivityFormTest, NearestRunningEventAndLuckyStar) {
  ActivityRecord lucky = Daily("Star", 2000, 30, 0);
  lucky.Type = 21;
  ActivityRecord other = Daily("Other", 2000, 30, 0);
  other.Type = 27;
  Records(
      {Daily("A", 1900, 30, 0), Daily("B", 2100, 30, 0), Daily("C", 1950, 30, 0), lucky, other});
  // Now is 20:00: A and B lie 100 away (the tie keeps the earlier line),
  // C 50 away; the lucky-star kinds are never the nearest.
  States({{4, 1}, {1, 1}, {2, 1}});
  EXPECT_EQ(form_->NearestSlot, 1);
  EXPECT_EQ(form_->LuckyStarSlot, 4);
  States({{5, 1}, {1, 1}, {3, 1}});
  EXPECT_EQ(form_->NearestSlot, 3);
  EXPECT_EQ(form_->LuckyStarSlot, 4) << "chosen once per entry into the world";
}

TEST_F(ActivityFormTest, ShowOpensTheNearestEventFirstWhileTheIconFlashes) {
  ActivityRecord rec = Daily("A", 2000, 30, 0);
  rec.Scene = 1001;
  Records({rec});
  States({{1, 1}});
  ASSERT_TRUE(flashing_);
  // flashing_ is still true at the second call as well, so the flash alone does not decide: the
  // first call goes to the detail window, the next one opens the calendar.
  form_->Show();
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(sub_->Visible);
  EXPECT_EQ(sub_->Slot, 1);
  form_->Show();
  EXPECT_TRUE(form_->Visible);
}

TEST_F(ActivityFormTest, EnteringAnEventSendsItsSlotOrTellsWhyNot) {
  Records({Daily("A", 2000, 30, 0), Daily("B", 2000, 30, 0), Daily("C", 2000, 30, 0),
           Daily("D", 2000, 30, 0)});
  States({{1, 0}, {2, 2}, {3, 255}, {4, 1}});
  const struct {
    int Line;
    const char* Shown;
  } cases[] = {{0, "Not started yet 2000"}, {1, "Event has ended 2000"}, {2, "Event closed 2000"}};
  for (const auto& c : cases) {
    shown_.clear();
    form_->SelectLine(c.Line);
    form_->EnterSelectedEvent();
    EXPECT_EQ(shown_, std::vector<std::string>{c.Shown});
  }
  EXPECT_TRUE(session_.Sent().empty());

  form_->SelectLine(3);
  // A running event can still be refused: TeamRole 2 gets a notice, role 1 gets through. The
  // request then carries the slot, 4, and not the line index, 3.
  player_.TeamRole = 2;
  shown_.clear();
  form_->EnterSelectedEvent();
  EXPECT_EQ(shown_, std::vector<std::string>{"Cant do in team 1000"});
  EXPECT_TRUE(session_.Sent().empty());
  player_.TeamRole = 1;
  form_->EnterSelectedEvent();
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{nettest::B({88, 14, 4})});
}

TEST_F(ActivityFormTest, TheDetailWindowEntersItsEvent) {
  ActivityRecord rec = Daily("A", 2000, 30, 0);
  rec.Scene = 1001;
  Records({rec});
  States({{1, 1}});
  sub_->ShowEvent(1);
  player_.TeamRole = 2;
  sub_->EnterEvent();
  EXPECT_EQ(shown_, std::vector<std::string>{"Cant do in team 1000"});
  EXPECT_TRUE(sub_->Visible);
  player_.TeamRole = 0;
  sub_->EnterEvent();
  EXPECT_EQ(session_.Sent(), std::vector<std::string>{nettest::B({88, 14, 1})});
  EXPECT_FALSE(sub_->Visible);
}

TEST_F(ActivityFormTest, TheDetailWindowOffersTheWayOnlyToAnotherScene) {
  // The three records differ only in Scene, so nothing else can explain the button: the player is
  // already in 1001, 1002 is elsewhere, and 0 gives no scene to go to.
  ActivityRecord here = Daily("Here", 2000, 30, 1), there = here, none = here;
  here.Scene = 1001;
  there.Scene = 1002;
  none.Scene = 0;
  Records({here, there, none});
  player_.MapNo = 1001;
  const std::pair<int, bool> cases[] = {{1, false}, {2, true}, {3, false}};
  for (const auto& [slot, goTo] : cases) {
    sub_->ShowEvent(slot);
    sub_->Paint();
    EXPECT_EQ(sub_->GoToButton->Visible, goTo) << slot;
    EXPECT_FALSE(sub_->TeleportButton->Visible) << slot;
  }
  // The loop ended on slot 3, so an unchanged Slot shows that the call was ignored and not clamped
  // to the last slot.
  sub_->ShowEvent(101);
  EXPECT_EQ(sub_->Slot, 3) << "a slot past the calendar is not shown";
}

TEST_F(ActivityFormTest, ThePendingWalkWaitsForTheSceneAndTheMap) {
  THumManage actors;
  HumManage = &actors;
  ActivityRecord rec = Daily("A", 2000, 30, 1);
  rec.Scene = 1001;
  rec.NpcIndex = 0;
  Records({rec});
  // The server asks for the walk to slot 1. The message only notes the slot in PendingWalk;
  // WalkToEventNpc can be called repeatedly and clears it once the scene matches and the map is
  // ready.
  Send(nettest::B({88, 20, 1}));
  EXPECT_EQ(form_->PendingWalk, 1);
  player_.MapNo = 1000;
  actors.SceneReady = 1;
  form_->WalkToEventNpc();
  EXPECT_EQ(form_->PendingWalk, 1) << "another scene";
  player_.MapNo = 1001;
  actors.SceneReady = 0;
  form_->WalkToEventNpc();
  EXPECT_EQ(form_->PendingWalk, 1) << "the map is not ready";
  actors.SceneReady = 1;
  form_->WalkToEventNpc();
  EXPECT_EQ(form_->PendingWalk, 0) << "no NPC: the walk ends without walking";
  EXPECT_EQ(actors.SelectedTarget.Active, 0);

  // An NPC of the scene's events that stands on the map: the calendar
  // closes and the NPC is clicked. An index past the scene's NPCs is not.
  TEventManage events;
  EventManage = &events;
  // Three roles make 2 the highest index accepted. An NPC stands at index 3 as well, so its
  // refusal comes from the role count and not from an empty place on the map.
  events.Tables.Roles.resize(3);
  MapNpcs[2] = std::make_unique<TMapNpc>(1502);
  MapNpcs[3] = std::make_unique<TMapNpc>(1503);
  for (const int16_t npc : {3, 2}) {
    form_->Records[1].NpcIndex = npc;
    form_->Show();
    Send(nettest::B({88, 20, 1}));
    form_->WalkToEventNpc();
    EXPECT_EQ(form_->PendingWalk, 0) << npc;
    EXPECT_EQ(form_->Visible, npc == 3) << npc;
  }
  EXPECT_EQ(actors.SelectedTarget.Kind, 3);
  EXPECT_EQ(actors.SelectedTarget.Index, 2);
  ClearMapNpcs();
  EventManage = nullptr;
  HumManage = nullptr;
}

TEST_F(ActivityFormTest, BadSlotsRaiseRangeErrorsKeepingWhatCameBefore) {
  // One record more than the calendar's 100 slots. Records are stored one by one, so element 99
  // reaches slot 100 before the next one raises the error.
  std::vector<ActivityRecord> many(101, Daily("X", 1000, 30, 0));
  many[99].Name = "Last";
  EXPECT_THROW(Records(many), net::RangeError);
  EXPECT_EQ(form_->Records[100].Name, "Last");

  States({{1, 0}});
  EXPECT_THROW(States({{2, 0}, {101, 0}, {3, 0}}), net::RangeError);
  EXPECT_EQ(Lines().size(), 1u) << "the line before the bad slot stays";
  EXPECT_EQ(form_->SlotOfLine(1), 2);
  EXPECT_EQ(form_->PageCount, 1);
  // A hundred and one lines: the hundred the list maps stay.
  ::States lines(101, {5, 0});
  lines[99] = {7, 0};
  EXPECT_THROW(States(lines), net::RangeError);
  EXPECT_EQ(Lines().size(), 100u);
  EXPECT_EQ(form_->SlotOfLine(100), 7);
  EXPECT_EQ(form_->SlotOfLine(101), 0);
  EXPECT_THROW(Send(nettest::B({88, 20, 101})), net::RangeError);
  EXPECT_EQ(form_->PendingWalk, 0);
  EXPECT_THROW(form_->Record(101), net::RangeError);
  // A cut record stores nothing of itself.
  std::string cut = fixtures::ActivityRecordsBody({Daily("Cut", 1000, 30, 0)}).substr(0, 100);
  EXPECT_THROW(Send(cut), net::RangeError);
  EXPECT_EQ(form_->Records[1].Name, "X");
}

// The blessing notices read the kind of the calendar's current event (the
// picked line's) and move its scene.
TEST_F(ActivityFormTest, TheCurrentEventIsThePickedLine) {
  ActivityRecord blessing = Daily("Bless", 2000, 30, 1);
  blessing.Type = 50;
  Records({Daily("A", 2000, 30, 1), blessing});
  States({{1, 1}, {2, 1}});
  EXPECT_EQ(CalendarEventKind(), 0) << "no line picked";
  SetCalendarScene(1003);
  EXPECT_EQ(form_->Records[2].Scene, 0);
  form_->SelectLine(1);
  EXPECT_EQ(CalendarEventKind(), 50);
  SetCalendarScene(1003);
  // Cut to 16 bits, 70,000 would become 4,464; the scene set just before has to remain instead.
  SetCalendarScene(70'000);
  EXPECT_EQ(form_->Records[2].Scene, 1003) << "a scene past 65,535 changes nothing";
}

TEST_F(ActivityFormTest, ReasonsDayNumberAndTheActivityMark) {
  // Codes 4 and 7 are checked apart below: 4 opens the calendar instead of showing a notice, and
  // an unknown code such as 7 shows nothing.
  const std::pair<int, const char*> reasons[] = {{1, "Event not start 2000"},
                                                 {2, "LV10+ required to join 2000"},
                                                 {3, "No activity now 2000"},
                                                 {5, "You can enter once at a time 2000"},
                                                 {6, "Already participated 2000"}};
  for (const auto& [reason, text] : reasons) {
    shown_.clear();
    Send(nettest::B({88, 26, reason}));
    EXPECT_EQ(shown_, std::vector<std::string>{text});
  }
  shown_.clear();
  Send(nettest::B({88, 26, 7}));
  EXPECT_TRUE(shown_.empty());
  Send(nettest::B({88, 26, 4}));
  EXPECT_TRUE(form_->Visible);

  Send(nettest::B({88, 39, 5}));
  EXPECT_EQ(form_->DayNumber, 5);
  Send(nettest::B({88, 2}));
  EXPECT_EQ(player_.ActivityOn, 1);
  Send(nettest::B({88, 3}));
  EXPECT_EQ(player_.ActivityOn, 0);
}

}  // namespace
