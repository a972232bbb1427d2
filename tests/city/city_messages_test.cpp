// Tasks, times, resources, counters, flags and the texts of the city's
// replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "net/field_codec.h"
#include "tests/city/city_fixture.h"

namespace {

using citytest::CityFixture;
using citytest::CityRecord;
using citytest::kOwnId;
using citytest::Layout;
using nettest::B;

// Drives the city's message handler with hand-built bodies, the first byte being the minor, and
// checks what each one leaves behind. Results show up in four places: the city's own state, the
// notices in Shown, the log queue and the sent requests. State carries over from one Recv to the
// next within a test, so later expectations often depend on earlier messages, and a list must be
// cleared before its size can stand for a single message. Multi-byte numbers in the bodies are
// little-endian.
class CityMessages : public ::testing::Test, public CityFixture {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& s : Shown)
      out.push_back(s.Text);
    return out;
  }
  // Builds one 12-byte queue entry: index, kind as two bytes, slot, then eight filler bytes. Kind
  // 109 gives 109, 0; a kind above 255 would use the second byte.
  static std::string Task(int index, int kind, int slot) {
    return B({index, kind & 255, kind >> 8, slot, 9, 9, 9, 9, 9, 9, 9, 9});
  }
};

TEST_F(CityMessages, TheQueueIsReplacedWholeAndBadIndexesAreSkipped) {
  // A leftover in a place the message does not name, to show that the old queue goes and is not
  // merged.
  city_.Tasks[4].Kind = 101;
  // Of the three entries only index 2 is usable: 0 and 11 lie just outside the range 1 to 10.
  Recv(B({3, 3}) + Task(0, 101, 1) + Task(2, 105, 2) + Task(11, 109, 3));
  EXPECT_EQ(city_.Tasks[4].Kind, 0);
  EXPECT_EQ(city_.Tasks[2].Kind, 105);
  EXPECT_EQ(city_.Tasks[2].Slot, 2);
  // The last of the eight filler bytes, so the whole tail of the entry was kept.
  EXPECT_EQ(city_.Tasks[2].Kept[7], 9);
  for (int i : {0, 1, 3, 10})
    EXPECT_EQ(city_.Tasks[size_t(i)].Kind, 0) << i;
  // A body that ends inside an entry stops there with what was stored.
  EXPECT_THROW(Recv(B({3, 2}) + Task(1, 101, 1) + B({2, 105})), net::RangeError);
  EXPECT_EQ(city_.Tasks[1].Kind, 101);
  // Held kind 105 before this message. It is empty now because the queue is cleared before the
  // entries are read, and the half-read entry stored nothing.
  EXPECT_EQ(city_.Tasks[2].Kind, 0);
}

TEST_F(CityMessages, AnEntryStartsAtZeroAndTimesRestartTheirStamps) {
  city_.TaskTimes[3] = {40, 1.0};
  // The index 3 stands right after the minor, without a count, so substr drops the helper's own
  // index byte.
  Recv(B({4, 3}) + Task(0, 101, 1).substr(1));
  EXPECT_EQ(city_.Tasks[3].Kind, 101);
  EXPECT_EQ(city_.TaskTimes[3].Minutes, 0);
  EXPECT_EQ(city_.TaskTimes[3].ReceivedAt, FrameNow);
  // Index 5 is not in the next message, so its minutes and stamp must both fall back to 0. The
  // entry for index 11 is out of range and skipped.
  city_.TaskTimes[5] = {8, 2.0};
  FrameNow += 1;
  Recv(B({5, 2, 3, 12, 0, 0, 0, 11, 1, 0, 0, 0}));
  EXPECT_EQ(city_.TaskTimes[3].Minutes, 12);
  EXPECT_EQ(city_.TaskTimes[3].ReceivedAt, FrameNow);
  EXPECT_EQ(city_.TaskTimes[5].Minutes, 0);
  EXPECT_EQ(city_.TaskTimes[5].ReceivedAt, 0);
}

TEST_F(CityMessages, TaskClocksCountOnTheFrameDate) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40, 2)}, {2, CityRecord(105, 30, 40, 10)}}));
  // Kind 101 builds in 1 minute (the fixed time), the search takes 5.
  Recv(B({3, 2}) + Task(1, 101, 1) + Task(2, 105, 2));
  // No 92/5 yet: the never-stamped time counts its minutes only and never
  // overflows.
  EXPECT_EQ(city_.TaskProgress(1, 1), 0);
  // Part 1 is the elapsed seconds, part 2 the total seconds and part 3 the bar length. One minute
  // gives 60 here.
  EXPECT_EQ(city_.TaskProgress(1, 2), 60);
  EXPECT_EQ(city_.TaskProgress(1, 3), 0);
  Recv(B({5, 2, 1, 0, 0, 0, 0, 2, 2, 0, 0, 0}));
  // 1/512 of a day: 168.75 s, counted up to 169.
  FrameNow += 1.0 / 512;
  // Two minutes from the message plus the 169 seconds since its stamp: 120 + 169 = 289.
  EXPECT_EQ(city_.TaskProgress(2, 1), 289);
  EXPECT_EQ(city_.TaskProgress(2, 2), 300);
  // 289 of 300 seconds on a bar of 47 is 45.27, cut to 45. The percentage is twice the bar, hence
  // 90 and not the 96 that the seconds alone would give.
  EXPECT_EQ(city_.TaskProgress(2, 3), 45);
  EXPECT_EQ(city_.TaskPercentOf(105, 2), 90);
  // Past its end a task shows the full bar of 47 and 94 %.
  EXPECT_EQ(city_.TaskProgress(1, 1), 169);
  EXPECT_EQ(city_.TaskProgress(1, 3), 47);
  EXPECT_EQ(city_.TaskPercent(1), 94);
  EXPECT_EQ(city_.TaskProgress(0, 1), 0);
  EXPECT_EQ(city_.TaskProgress(11, 1), 0);
}

TEST_F(CityMessages, ADoneTaskAnnouncesOnlyInTheOwnCity) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40, 2)}}));
  city_.Tasks[1] = {101, 1, {}};
  city_.Tasks[2] = {109, 2, {}};
  Recv(B({7, 1, 1}));
  // Neither this message nor the next adds a text, so the list below still holds one.
  Recv(B({7, 5, 0}));
  Recv(B({7, 1, 11}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Mine complete"}));
  EXPECT_EQ(city_.Tasks[1].Kind, 0);
  city_.OwnerId = int32_t(kOwnId + 1);
  Recv(B({7, 2, 2}));
  EXPECT_EQ(Texts().size(), 1u);
  // A foreign city suppresses only the announcement; the task is freed all the same.
  EXPECT_EQ(city_.Tasks[2].Kind, 0);
}

TEST_F(CityMessages, ValuesAndFlagsAreStored) {
  // Four 32-bit floats in the order gold, ore, food, people: the bytes 0, 0, 0x80, 0x3F are 1.0.
  Recv(B({10, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40}));
  EXPECT_EQ(city_.Gold, 1.0f);
  EXPECT_EQ(city_.Ore, 2.0f);
  EXPECT_EQ(city_.Food, 3.0f);
  EXPECT_EQ(city_.People, 4.0f);
  Recv(B({21, 1, 0, 2, 0, 3, 0, 50, 0, 10, 0, 6, 0, 7, 0, 8, 0}));
  EXPECT_EQ(city_.Counters, (std::array<uint16_t, 8>{1, 2, 3, 50, 10, 6, 7, 8}));
  // A short counters body leaves them.
  EXPECT_THROW(Recv(B({21, 9, 0})), net::RangeError);
  EXPECT_EQ(city_.Counters[0], 1);
  // Shown values are capped by the capacities.
  city_.Gold = 500;
  city_.People = 40;
  EXPECT_EQ(city_.ShownGold(), 100.0f);
  // Ore lies below its capacity and is shown unchanged.
  EXPECT_EQ(city_.ShownOre(), 2.0f);
  EXPECT_EQ(city_.ShownPeople(), 10.0f);
  Recv(B({11, 1}));
  Recv(B({38, 1}));
  Recv(B({40, 1}));
  Recv(B({24, 33}));
  Recv(B({32, 0}));
  EXPECT_TRUE(city_.FortLv2);
  EXPECT_TRUE(city_.Fighting);
  EXPECT_TRUE(city_.Attacking);
  EXPECT_EQ(city_.SubKind24, 33);
  EXPECT_EQ(city_.BuildLevel, 1);
  // Nine block bytes, 4 and then 1 to 8, come before the 32-bit minutes, which are 9.
  Recv(B({22, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
  EXPECT_EQ(city_.TrainingBlock[0], 4);
  EXPECT_EQ(city_.TrainingTime.Minutes, 9);
  Recv(B({23, 5, 1}));
  // The text gives the growth over the stored army, never below zero: 0 to 5 says 5, while 5 to 3
  // says 0. The new size is stored either way.
  Recv(B({23, 3, 1}));
  EXPECT_EQ(city_.Army, 3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Army increased5", "Army increased0"}));
}

TEST_F(CityMessages, TextTablesOfTheRefusalsAndBonuses) {
  struct Case {
    std::string Body;
    std::string Text;
    int32_t Ms;
  };
  const Case cases[] = {
      {B({20, 2}), "Can't do while in battle", 2000},
      {B({20, 1}), "Go to branch 1 for Guild War", 1000},
      {B({28, 3}), "Received 500 grain", 1500},
      {B({28, 5}), "Low resources", 1500},
      {B({42}), "Enter City to join fight", 1000},
      {B({39, 0, 0, 0, 0, 5, 0, 0, 0, 12, 0, 0, 0}),
       "Destroy to get resources:  Ore5         \rgold12        ", 2000},
      {B({33, 1, 2}), "Fort hasn't reached LV2", 2000},
  };
  for (const Case& c : cases) {
    // Without this the notices of earlier cases would add up and the size check would fail from
    // the second case on.
    Shown.clear();
    Recv(c.Body);
    ASSERT_EQ(Shown.size(), 1u) << c.Text;
    EXPECT_EQ(Shown[0].Text, c.Text);
    EXPECT_EQ(Shown[0].Ms, c.Ms);
  }
  Shown.clear();
  // Unlisted codes, amounts that are all zero, an unknown minor and a growth of 0 people must say
  // nothing, even though the last one carries 4 food.
  for (const std::string& silent :
       {B({20, 6}), B({28, 0}), B({39, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), B({99}),
        B({52, 0, 0, 0, 0, 4, 0, 0, 0})})
    Recv(silent);
  EXPECT_TRUE(Shown.empty());
  // Growth reports go to the log and not to Shown, so the silent 92/52 is only proved here.
  EXPECT_TRUE(log_.Queue.empty());
}

TEST_F(CityMessages, TheCityPropsTimeAndFlags) {
  Recv(B({33, 1, 1, 0x5B, 0x06, 0, 1}));  // 1627 minutes: 1 day 3 hr 7 min
  EXPECT_EQ(player_.CityTimedEffect, 1);
  EXPECT_EQ(player_.CityTimedEffect2, 1);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_NE(Shown[0].Text.find("Remains: 1Day 3hr7min"), std::string::npos);
  // The same message with no minutes left switches the effect off.
  Recv(B({33, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(player_.CityTimedEffect, 0);
  // The switches' flags: bit value 2 auto repair, 4 protection, in body
  // byte 7 counted from the major.
  Recv(B({33, 4, 0, 0, 0, 0, 2}));
  EXPECT_TRUE(selected_.AutoRepairOn);
  EXPECT_FALSE(selected_.ProtectOn);
  Recv(B({33, 5, 0, 0, 0, 0, 4}));
  EXPECT_TRUE(selected_.ProtectOn);
  // The byte is read as bits: 4 lacks the bit of value 2, so auto repair goes off although the
  // byte is not zero.
  Recv(B({33, 4, 0, 0, 0, 0, 4}));
  EXPECT_FALSE(selected_.AutoRepairOn);
}

TEST_F(CityMessages, FiresFollowTheAlarm) {
  Recv(Layout(kOwnId, {{1, CityRecord(101, 25, 40)}}));
  // Same owner (0x1B59 is 7001), slot and kind as the message below, but with the last two bytes
  // 0: the fire is out. It is sent twice, under different alarm values.
  const std::string out = B({19, 1, 0x59, 0x1B, 0, 0, 1, 101, 0, 0, 0});
  Recv(B({19, 1, 0x59, 0x1B, 0, 0, 1, 101, 0, 1, 7}));
  EXPECT_EQ(Grid().Building(1)->FireState, 7);
  ASSERT_EQ(log_.Queue.size(), 1u);
  EXPECT_EQ(std::string(log_.Queue[0].View()), "Mine fire broke out");
  player_.CityFireAlarm = 1;
  Recv(out);
  // While the alarm is set, the end of a fire leaves state 99 and writes no log line. Only with
  // the alarm at 0 does the same body reset the state and report it.
  EXPECT_EQ(Grid().Building(1)->FireState, 99);
  EXPECT_EQ(log_.Queue.size(), 1u);
  player_.CityFireAlarm = 0;
  Recv(out);
  EXPECT_EQ(Grid().Building(1)->FireState, 0);
  EXPECT_EQ(std::string(log_.Queue.back().View()), "Mine fire extinguished");
}

TEST_F(CityMessages, TaxAndGrowthGoToTheLog) {
  TGY_MainBtnForm buttons;
  // The tax handler reaches the City button through this global, so the form must be set before
  // the message arrives.
  MainBtnForm = &buttons;
  Recv(B({51, 200, 0, 0, 0}));
  Recv(B({52, 3, 0, 0, 0, 4, 0, 0, 0}));
  ASSERT_EQ(log_.Queue.size(), 2u);
  EXPECT_EQ(std::string(log_.Queue[0].View()), "Received tax200gold");
  EXPECT_EQ(log_.Queue[0].Time, FrameNow);
  EXPECT_TRUE(buttons.Buttons[8]->Animating) << "the tax notice flashes the City button";
  // The literals are split because a hex escape takes in every hex digit that follows: \x5B
  // directly before the 3 would be read as one longer escape.
  EXPECT_EQ(std::string(log_.Queue[1].View()),
            "\xBC\x57\xA5\x5B"
            "3people,\xB4\xEE\xA4\xD6"
            "4food");
  MainBtnForm = nullptr;
}

TEST_F(CityMessages, EveryBodyEndsNeutrallyOrWithARangeError) {
  // Each minor with an empty and a one-byte body: nothing but net::RangeError
  // may come out.
  for (int minor = 0; minor < 256; ++minor)
    for (const std::string& tail : {std::string(), std::string(1, char(1))}) {
      const std::string body = std::string(1, char(minor)) + tail;
      // Only a range error is caught; an exception of another type would leave the loop and fail
      // the test.
      try {
        Recv(body);
      } catch (const net::RangeError&) {
      }
    }
  EXPECT_THROW(session_.Connect.Handlers.DispatchMessage(89, ""), net::RangeError);
  // One byte is enough for major 89, so this call must return without throwing.
  session_.Connect.Handlers.DispatchMessage(89, B({2}));
}

TEST_F(CityMessages, RequestsCarryTheirFields) {
  session_.Connect.Send(92, 1, 0);
  // The fields are placed in the city first; Send adds them after the minor when it builds the
  // request.
  city_.CityRequest = B({3, 4, 5});
  session_.Connect.Send(92, 37, 0);
  // Carries no fields, although CityRequest is still filled from the send before.
  session_.Connect.Send(92, 42, 0);
  detail_.TaskInfoRequest = B({1, 101, 0});
  session_.Connect.Send(92, 7, 0);
  session_.Connect.Send(92, 204, 0);
  session_.Connect.Send(92, 17, 0);
  // Six sends leave four messages: minors 204 and 17 put nothing on the wire. The first carries
  // the own id 7001 as four bytes.
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({92, 1, 0x59, 0x1B, 0, 0}), B({92, 37, 3, 4, 5}),
                                              B({92, 42}), B({92, 7, 1, 101, 0})}));
}

}  // namespace
