// The timed effects, anti-addiction notices, stat bonus levels, equipment
// protection and security lock, through the dispatcher: the state the bars
// and rules read, the notices and the timed entries' countdown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/map_rules.h"
#include "fixtures/frame_writer.h"
#include "player/timed_effects.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;

// Each test gets its own player, dispatcher and clock through PlayerNet. Notice lines land in
// chat_ and timed messages in timed_, so a test sends one message body and then compares the
// player's fields with what both lists caught.
class TimedEffects : public ::testing::Test {
 protected:
  TimedEffects() {
    RegisterTimedEffectMessages(w_.Connect.Handlers);
    TimedEffectLinks().AddNoticeLine = [this](const std::string& text) { chat_.push_back(text); };
  }
  // The links live outside the fixture and hold a lambda that captures this. Resetting them keeps
  // later code from calling into a destroyed test.
  ~TimedEffects() override { TimedEffectLinks() = {}; }

  // Passes on the dispatcher's result: true for a message that was accepted, even if it was
  // ignored, and false for one cut short or refused. The writer is taken by value, so temporaries
  // and moved writers both work.
  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  TPlayer& P() { return w_.Player; }
  // The timed messages shown since the last call.
  Lines Shown() {
    // The swap empties timed_, so a message checked once cannot satisfy a later check.
    Lines out;
    out.swap(timed_);
    return out;
  }

  PlayerNet w_;
  Lines chat_;
  Lines timed_;
  // Text and duration are joined as "text/ms", so one comparison covers both. Declared after
  // timed_, the box is destroyed before the list its callback writes to.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    timed_.push_back(text + "/" + std::to_string(ms));
  }};
};

// 125 splits into 2 * 60 + 5. A zero hour part is left out, but the minutes are written even when
// they are 0.
TEST(MinutesTextTest, HoursOnlyWhenThereAreAny) {
  EXPECT_EQ(MinutesText(125), "2hr 5min");
  EXPECT_EQ(MinutesText(59), "59min");
  EXPECT_EQ(MinutesText(60), "1hr 0min");
  EXPECT_EQ(MinutesText(0), "0min");
}

TEST_F(TimedEffects, EffectRepliesSetTheirStateAndNotice) {
  struct Case {
    BodyWriter Body;
    std::string Shown;  // empty: nothing shown
  };
  // The order of the rows matters: the state checks after the loop read what the last rows of each
  // message left behind. The array is not const because each body is moved out when it is sent.
  Case cases[] = {
      {BodyWriter(5, 14).u8(1).u32(0), "EXP bonus duration reached max/1500"},
      {BodyWriter(5, 14).u8(1).u32(125), "EXP bonus time remain: 2hr 5min/1500"},
      // One byte after the sub-code is the value itself.
      {BodyWriter(5, 14).u8(2).u8(1), "EXP bonus disappered!/1500"},
      {BodyWriter(5, 14).u8(1), ""},
      {BodyWriter(5, 15).u8(1).u32(90), "Clover time remain:1hr 30min/1300"},
      {BodyWriter(5, 15).u8(2), "Clover expired/1300"},
      {BodyWriter(5, 15).u8(3), "Clover time at max/1300"},
      {BodyWriter(5, 16).u8(1).u8(30), "Spa effect time:30min/1500"},
      {BodyWriter(5, 16).u8(2).u32(0), "Spa pack maxed!/1500"},
      {BodyWriter(5, 16).u8(2).u8(4), "Spa effect disappear/1500"},
      {BodyWriter(74, 3).u8(1).u16(59), "Protection time:59min/1500"},
      {BodyWriter(74, 3).u8(2), ""},
      {BodyWriter(74, 3).u8(4), "Effect in use/1500"},
  };
  for (Case& c : cases) {
    EXPECT_TRUE(Send(std::move(c.Body)));
    const Lines shown = Shown();
    // An empty text must become an empty list, since Lines{""} would expect one blank message.
    EXPECT_EQ(shown, c.Shown.empty() ? Lines{} : Lines{c.Shown}) << c.Shown;
  }
  EXPECT_EQ(P().ExpPotionState, 1);  // the sub-code of the last 5/14
  EXPECT_EQ(P().SpaState, 2);
  // Sub-codes 1, 2 and 3 went out in that order, so the notice of time at max does not switch the
  // clover back on.
  EXPECT_EQ(P().CloverActive, 0);
  EXPECT_EQ(P().ProtectionActive, 1);
  // Sent apart from the table because it clears the flag that was just checked.
  EXPECT_TRUE(Send(BodyWriter(74, 3).u8(3)));
  EXPECT_EQ(P().ProtectionActive, 0);
  EXPECT_EQ(Shown(), Lines{"Protect expired/1500"});
}

TEST_F(TimedEffects, ShortEffectRepliesStopAtTheMissingValue) {
  P().CloverActive = 0;
  // Sub-code 1 needs four bytes of minutes and gets two. The flag stays 0, so it is not set before
  // the value has been read.
  EXPECT_FALSE(Send(BodyWriter(5, 15).u8(1).u16(5)));
  EXPECT_EQ(P().CloverActive, 0);
  EXPECT_FALSE(Send(BodyWriter(74, 3).u8(1)));
  // Here even the sub-code is missing.
  EXPECT_FALSE(Send(BodyWriter(5, 16)));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TimedEffects, AntiAddictionNoticesReachTheBoxAndTheChatLog) {
  struct Case {
    uint8_t Sub;
    std::string Text;  // empty: nothing
    bool Chat;
  };
  const Case cases[] = {
      {0,
       "[Anti-addiction] Your online time is 3 hours. You have entered the \"fatigue\" game time, "
       "your revenue will drop -50%. Please log off ASAP!",
       true},
      {2,
       "[Anti-addiction] You have entered the \"fatigue\" game time, your revenue will drop -50%. "
       "Log off, do physical activity, study, get a life!",
       true},
      {4, "Can't start! Someone fatigued", true},
      {5, "", false},
      {6, "Fatigue. Cant enter instance", false},
      {7, "", false},
      {8, "[Anti-addiction] Unable to trigger NPC.", true},
      {9, "[Anti-addiction] Team member entered fatigued state. Can't trigger.", true},
      {10, "", false},
  };
  for (const Case& c : cases) {
    // Unlike timed_, chat_ is not emptied by Shown(), so each round clears it.
    chat_.clear();
    EXPECT_TRUE(Send(BodyWriter(5, 27).u8(c.Sub)));
    // The cast prints the sub-code as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(Shown(), c.Text.empty() ? Lines{} : Lines{c.Text + "/7000"}) << int(c.Sub);
    EXPECT_EQ(chat_, c.Chat ? Lines{c.Text} : Lines{}) << int(c.Sub);
  }
  chat_.clear();
  // Sub-code 1 carries two more bytes, the hours put into the text, so it does not fit the table.
  // Without them the message fails.
  EXPECT_TRUE(Send(BodyWriter(5, 27).u8(1).u16(2)));
  EXPECT_EQ(chat_, Lines{"[Anti-addiction] Your online time is max2hr"});
  EXPECT_FALSE(Send(BodyWriter(5, 27).u8(1)));
}

TEST_F(TimedEffects, TeleportRefusalAndCityProp) {
  EXPECT_TRUE(Send(BodyWriter(5, 25).u8(5)));
  EXPECT_EQ(Shown(), Lines{"Can't teleport from here/4000"});
  EXPECT_TRUE(Send(BodyWriter(5, 25).u8(6).u8(3).u8(1)));
  EXPECT_EQ(P().CityPropActive, 3);
  EXPECT_EQ(Shown(), Lines{"Use prop success/2000"});
  EXPECT_TRUE(Send(BodyWriter(5, 25).u8(6).u8(0).u8(0)));
  EXPECT_EQ(P().CityPropActive, 0);
  EXPECT_TRUE(Shown().empty());
  // The second byte is missing, so the 2 before it is not stored and the earlier 0 remains.
  EXPECT_FALSE(Send(BodyWriter(5, 25).u8(6).u8(2)));
  EXPECT_EQ(P().CityPropActive, 0);
}

TEST_F(TimedEffects, StatBonusLevelsAndSecurityLock) {
  EXPECT_TRUE(Send(BodyWriter(23, 176).u8(1).u8(2).u8(3).u8(4).u8(5)));
  EXPECT_EQ(P().StatBonusLevels, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
  // The index counts from 1: 5 changes the last element, StatBonusLevels[4]. Both 0 and 6 fall
  // outside and are accepted without effect.
  EXPECT_TRUE(Send(BodyWriter(23, 175).u8(5).u8(9)));
  EXPECT_TRUE(Send(BodyWriter(23, 175).u8(6).u8(9)));  // no such buff: nothing stored
  EXPECT_TRUE(Send(BodyWriter(23, 175).u8(0).u8(9)));
  EXPECT_EQ(P().StatBonusLevels, (std::array<uint8_t, 5>{1, 2, 3, 4, 9}));
  // A short list stores nothing.
  EXPECT_FALSE(Send(BodyWriter(23, 176).u8(7).u8(7)));
  EXPECT_EQ(P().StatBonusLevels, (std::array<uint8_t, 5>{1, 2, 3, 4, 9}));

  EXPECT_TRUE(Send(BodyWriter(5, 42).u8(1).u8(1)));
  EXPECT_EQ(P().SecurityLockSet, 1);
  EXPECT_EQ(P().LockedKinds[0], 1);
  EXPECT_TRUE(Send(BodyWriter(5, 42).u8(2).u8(0)));
  EXPECT_EQ(P().SecurityLockSet, 0);
  EXPECT_EQ(P().LockedKinds[0], 0);
}

TEST_F(TimedEffects, EquipmentProtection) {
  // The top bit is the flag and the low 15 bits are the minutes: 0x8000 | 75 gives flag 1 and 75
  // minutes, shown as 1hr 15min.
  EXPECT_TRUE(Send(BodyWriter(5, 43).u8(1).u16(0x8000 | 75)));
  EXPECT_EQ(P().EquipProtectState, 1);
  EXPECT_EQ(P().EquipProtectFlag, 1);
  EXPECT_EQ(Shown(), Lines{"Equip Protection Time: 1hr 15min/1500"});
  EXPECT_TRUE(Send(BodyWriter(5, 43).u8(3)));
  EXPECT_EQ(P().EquipProtectState, 2);
  EXPECT_EQ(Shown(), Lines{"Equip Protect expired/1500"});
  // Sub-code 4 with 0 minutes keeps the state but still tells the time.
  EXPECT_TRUE(Send(BodyWriter(5, 43).u8(4).u16(0)));
  EXPECT_EQ(P().EquipProtectState, 2);
  // The flag follows the top bit of the new value even when the minutes are 0 and the state is
  // kept.
  EXPECT_EQ(P().EquipProtectFlag, 0);
  EXPECT_EQ(Shown(), Lines{"Equip Protection Time: 0min/1500"});
  EXPECT_TRUE(Send(BodyWriter(5, 43).u8(4).u16(30)));
  // Minutes above 0 bring an expired protection back from state 2 to 1.
  EXPECT_EQ(P().EquipProtectState, 1);
  EXPECT_TRUE(Send(BodyWriter(5, 43).u8(2)));
  // Shown() was not called between the last two sends, so both messages are here in order.
  EXPECT_EQ(Shown(),
            (Lines{"Equip Protection Time: 30min/1500", "Equip Protection time reached max/1500"}));
  P().ResetTimedEffects();
  EXPECT_EQ(P().EquipProtectState, 0);
}

TEST_F(TimedEffects, HypnoticClockAndMemoryBoosterUnpackKindAndMinutes) {
  // Three ten-thousands plus 75: kind 3, 75 minutes.
  EXPECT_TRUE(Send(BodyWriter(5, 39).u8(1).u16(30075).u16(0)));
  EXPECT_EQ(P().HypnoticClockState, 1);
  EXPECT_EQ(P().HypnoticClockKind, 3);
  EXPECT_EQ(Shown(), Lines{" time left:1hr 15min/1500"});
  EXPECT_TRUE(Send(BodyWriter(5, 39).u8(3)));
  EXPECT_EQ(P().HypnoticClockState, 2);
  EXPECT_TRUE(Send(BodyWriter(5, 39).u8(4).u16(20000)));
  EXPECT_EQ(P().HypnoticClockState, 2);  // no minutes: the state stays
  // 20000 is 2 * 10000 + 0, so the kind changes to 2 although the state does not.
  EXPECT_EQ(P().HypnoticClockKind, 2);
  EXPECT_EQ(Shown(), (Lines{"Hypnotic expired/1500", "Hypnotic time left:0min/1500"}));

  // The four-byte form splits at a hundred million: 200000030 is kind 2 and 30 minutes.
  EXPECT_TRUE(Send(BodyWriter(5, 40).u8(4).u32(200000030)));
  EXPECT_EQ(P().MemoryBoosterState, 1);
  EXPECT_EQ(P().MemoryBoosterKind, 2);
  EXPECT_EQ(Shown(), Lines{"Memory Booster Time: 30min/1500"});
  EXPECT_FALSE(Send(BodyWriter(5, 40).u8(1).u32(5)));  // the item is missing
  EXPECT_TRUE(Send(BodyWriter(5, 40).u8(3)));
  EXPECT_EQ(P().MemoryBoosterState, 2);
}

TEST_F(TimedEffects, MemoryBoosterAndEquipProtectionAreIgnoredOnPkMaps) {
  // Sub-code 3 would set either state to 2 on another map. Here both messages are still accepted,
  // but the states keep their initial 0 and nothing is shown.
  for (const uint16_t map : {uint16_t(10127), uint16_t(10507)}) {
    P().MapNo = map;
    EXPECT_TRUE(Send(BodyWriter(5, 40).u8(3)));
    EXPECT_TRUE(Send(BodyWriter(5, 43).u8(3)));
    EXPECT_EQ(P().MemoryBoosterState, 0) << map;
    EXPECT_EQ(P().EquipProtectState, 0) << map;
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(TimedEffects, StatBuffListAndEnds) {
  // ATK level 1 and SPD level 1 (fields 3 and 7), DEF level 2.
  P().StatBuffBits = 0x0100'2100;
  // Each hex digit of the bits is one field, counted from the lowest as 1, and the five times
  // belong to fields 3 to 7. ATK has 90 minutes, DEF 1500 = 1440 + 60, or 1Day 1hr, and SPD 1440.
  // Fields 5 and 6 are 0, so their 5 minutes are not listed.
  EXPECT_TRUE(Send(BodyWriter(23, 119).u8(1).u16(90).u16(1500).u16(5).u16(5).u16(1440)));
  EXPECT_EQ(Shown(), Lines{"ATK up+ 100: 1hr30min\rDEF up+0: 1Day 1hr\rSPD up+100: 1Day /2000"});
  P().StatBuffBits = 0;
  // Times alone list nothing; a field needs a level above 0.
  EXPECT_TRUE(Send(BodyWriter(23, 119).u8(1).u16(90).u16(90).u16(90).u16(90).u16(90)));
  EXPECT_TRUE(Shown().empty());

  // Greater or equal new bits store silently; lower ones name what ended.
  EXPECT_TRUE(Send(BodyWriter(23, 119).u8(2).u32(0x0100'1100).u8(0)));
  EXPECT_TRUE(Send(BodyWriter(23, 119).u8(2).u32(0x0100'1100).u8(0)));
  EXPECT_TRUE(Shown().empty());
  // Only the DEF digit remains, so ATK and SPD are reported, one message each, and the lower bits
  // are stored.
  EXPECT_TRUE(Send(BodyWriter(23, 119).u8(2).u32(0x0000'1000).u8(1)));
  EXPECT_EQ(Shown(), (Lines{"ATK up  Time expired/2000", "SPD up  Time expired/2000"}));
  EXPECT_EQ(P().StatBuffBits, 0x1000u);
}

// Appends one record of 11 bytes: index, item and seconds. No count goes before the records, so a
// list is read to the end of its body.
BodyWriter& Entry(BodyWriter& b, uint8_t index, uint16_t item, double seconds) {
  return b.u8(index).u16(item).f64(seconds);
}

TEST_F(TimedEffects, TimedEntriesArriveAndCountDownOnceASecond) {
  BodyWriter first(66, 1);
  Entry(first, 1, 500, 100);
  Entry(first, 2, 501, 900000);  // above ten days
  Entry(first, 3, 0, 50);        // no item: not counted down
  EXPECT_TRUE(Send(std::move(first)));
  EXPECT_EQ(P().TimedEntryCount, 3);
  // Entries are stored under the index they carry, not by order of arrival.
  EXPECT_EQ(P().TimedEntries[2].Item, 501);

  P().CountDownTimedEntries();  // starts the tick
  w_.Clock.Advance(999);
  P().CountDownTimedEntries();
  EXPECT_DOUBLE_EQ(P().TimedEntries[1].Seconds, 100);
  // Completes 1000 ms since the first call. The call at 999 ms must not restart the tick, or this
  // one would take nothing off.
  w_.Clock.Advance(1);
  P().CountDownTimedEntries();
  EXPECT_NEAR(P().TimedEntries[1].Seconds, 99, 1e-3);
  // Ten days are 10 * 86400 = 864000 seconds; the countdown cuts a longer time to that.
  EXPECT_DOUBLE_EQ(P().TimedEntries[2].Seconds, 864000);
  EXPECT_DOUBLE_EQ(P().TimedEntries[3].Seconds, 50);

  // 200 seconds pass with about 99 left, and the time stops at 0 instead of going negative.
  w_.Clock.Advance(200'000);
  P().CountDownTimedEntries();
  EXPECT_DOUBLE_EQ(P().TimedEntries[1].Seconds, 0);

  // Minor 2 adds; minor 1 starts the list again.
  BodyWriter more(66, 2);
  Entry(more, 4, 502, 10);
  EXPECT_TRUE(Send(std::move(more)));
  EXPECT_EQ(P().TimedEntryCount, 4);
  EXPECT_EQ(P().TimedEntries[1].Item, 500);
  BodyWriter again(66, 1);
  // A list without entries is valid and clears the count, the items and the tick.
  EXPECT_TRUE(Send(std::move(again)));
  EXPECT_EQ(P().TimedEntryCount, 0);
  EXPECT_EQ(P().TimedEntries[4].Item, 0);
  EXPECT_EQ(P().TimedEntryTick, 0);
}

TEST_F(TimedEffects, BadTimedEntriesEndTheReadingWithWhatCameBeforeKept) {
  BodyWriter body(66, 1);
  Entry(body, 30, 600, 5);
  // Index 30 is accepted and 31 is not. Reading stops there, so the valid index 5 behind it is
  // never stored.
  Entry(body, 31, 601, 5);
  Entry(body, 5, 602, 5);
  EXPECT_FALSE(Send(std::move(body)));
  EXPECT_EQ(P().TimedEntryCount, 1);
  EXPECT_EQ(P().TimedEntries[30].Item, 600);
  EXPECT_EQ(P().TimedEntries[5].Item, 0);
}

TEST_F(TimedEffects, RepeatedTimedEntriesNeverWrapTheCount) {
  // Every accepted entry raises the count, even when it repeats an index, so one slot is enough to
  // reach 255, the largest value a byte can hold.
  for (int i = 0; i < 255; ++i) {
    BodyWriter body(66, 2);
    Entry(body, 1, 700, 60);
    ASSERT_TRUE(Send(std::move(body)));
  }
  EXPECT_EQ(P().TimedEntryCount, 255);
  BodyWriter body(66, 2);
  Entry(body, 1, 701, 60);
  // With the count at 255 the entry is refused before anything is written, so item 700 is not
  // replaced by 701.
  EXPECT_FALSE(Send(std::move(body)));
  EXPECT_EQ(P().TimedEntryCount, 255);
  EXPECT_EQ(P().TimedEntries[1].Item, 700);
  // The countdown must still work at the full count: the first call starts the tick and the second
  // takes one second off 60.
  P().CountDownTimedEntries();
  w_.Clock.Advance(1000);
  P().CountDownTimedEntries();
  EXPECT_NEAR(P().TimedEntries[1].Seconds, 59, 1e-3);
}

}  // namespace
