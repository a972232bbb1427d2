// The quest family through the dispatcher: the progress counters, the flag
// set and its bulk writes, the matchmaking prompts of the queue marks, and
// the mission window's requests.
#include "player/quest_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/table_file.h"
#include "fixtures/frame_writer.h"
#include "fixtures/table_writers.h"
#include "player/player_links.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

using fixtures::BodyWriter;
using Lines = std::vector<std::string>;

// Queue marks with their flags, a plain mark and mark 13001.
constexpr uint16_t kPvpFlag = 101;       // mark 50013 "PVP matchmaking..."
constexpr uint16_t kOtherPvpFlag = 102;  // mark 50017, the other running queue
constexpr uint16_t kNoAutoFlag = 103;    // mark 50015, a queue that is never "running"
constexpr uint16_t kSilentFlag = 104;    // mark 10753, no text
constexpr uint16_t kPlainFlag = 105;     // mark 3, no queue
// The highest flag there is: the set has 500 bytes of eight flags, and this is the top bit of the
// last one.
constexpr uint16_t kStoryFlag = 4000;    // mark 13001

// Feeds quest messages to the dispatcher with a small mark table behind it. Prompts collect in
// shown_ and resets of the maid talk are counted, while flags and counters are read straight from
// the player.
class QuestMessages : public ::testing::Test {
 protected:
  QuestMessages() {
    RegisterQuestMessages(w_.Connect.Handlers, w_.Connect.Builders);
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter marks(tables::kMarkLayout);
    // Messages carry a flag number, never a mark id. The Number column links the two, so the
    // prompt for a flag depends on which row names it.
    const struct {
      uint16_t Id, Flag;
    } rows[] = {{50013, kPvpFlag},    {50017, kOtherPvpFlag}, {50015, kNoAutoFlag},
                {10753, kSilentFlag}, {3, kPlainFlag},        {13001, kStoryFlag}};
    for (const auto& row : rows)
      marks.Add()
          .Str(mf::Name, mf::TextCapacity, "Mark")
          .U16(mf::Id, row.Id)
          .U16(mf::Number, row.Flag);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(marks.Write(), {}, notices);
    MarkTable = &marks_;
    PlayerLinks().ResetMaidTalk = [this] { ++maidResets_; };
  }
  ~QuestMessages() override {
    PlayerLinks() = {};
    MarkTable = nullptr;
    // The boxes are global, so text left in them would go into the requests of a later test.
    MissionBoxes() = {};
  }

  bool Send(BodyWriter body) { return w_.Connect.DispatchBody(body.take()); }
  bool Mark(uint16_t flag, uint8_t value) { return Send(BodyWriter(24, 5).u16(flag).u8(value)); }
  // Writes the bit directly, without a message, so setting up a case neither shows a prompt nor
  // marks a change. Flag 1 is bit 0 of byte 0, and flag 4000 is bit 7 of byte 499.
  void Set(uint16_t flag) { P().FlagSet[(flag - 1) / 8] |= uint8_t(1u << ((flag - 1) % 8)); }
  TPlayer& P() { return w_.Player; }

  PlayerNet w_;
  TFMark marks_;
  int maidResets_ = 0;
  Lines shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

TEST_F(QuestMessages, FlagsAreBitsOfTheirBytesLowestFirst) {
  EXPECT_FALSE(P().IsMarkFlagSet());
  ASSERT_TRUE(Mark(1, 1));
  ASSERT_TRUE(Mark(4000, 1));
  EXPECT_EQ(P().FlagSet[0], 0x01);
  EXPECT_EQ(P().FlagSet[499], 0x80);
  EXPECT_EQ(P().TestFlagBit(1), 1);
  // Flag 9 is the lowest bit of the second byte and checks that flag 1 did not spill over.
  EXPECT_EQ(P().TestFlagBit(9), 0);
  EXPECT_EQ(P().TestFlagBit(0), 0);
  EXPECT_EQ(P().FlagsChanged, 1);
  // The string puts the highest bit first, the reverse of the flag numbering.
  EXPECT_EQ(P().ByteToBitString(0x05), "00000101");
  EXPECT_TRUE(P().IsMarkFlagSet()) << "mark 13001 names flag 4000";

  // Value 2 clears; a flag beyond the set is refused with nothing changed.
  ASSERT_TRUE(Mark(1, 2));
  EXPECT_EQ(P().FlagSet[0], 0);
  // Cleared by hand so that the refused flags below can be seen to leave it at 0.
  P().FlagsChanged = 0;
  for (const uint16_t bad : {0, 4001, 65535})
    EXPECT_FALSE(Mark(bad, 1)) << bad;
  EXPECT_EQ(P().FlagsChanged, 0);
  EXPECT_EQ(P().FlagSet[499], 0x80);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(QuestMessages, QueueMarksPromptAsTheirFlagsTurnOnAndOff) {
  struct Case {
    const char* Name;
    std::vector<uint16_t> SetBefore;
    uint8_t Battle;
    uint16_t Flag;
    uint8_t Value;
    Lines Shown;
  };
  // A prompt needs a real change of the flag: turning on a set one or off a clear one is silent.
  // Outside battle the cancel text also waits until no other running queue is left, so with flags
  // 101 and 102 set, ending 101 says nothing. In battle it shows anyway, for one second.
  const Case cases[] = {
      {"queue starts", {}, 0, kPvpFlag, 1, {"PVP matchmaking.../0"}},
      {"queue already running", {kPvpFlag}, 0, kPvpFlag, 1, {}},
      {"no-auto question", {}, 0, kNoAutoFlag, 1, {"Do not use PVP auto matchmaking?/0"}},
      {"silent queue mark", {}, 0, kSilentFlag, 1, {}},
      {"plain mark", {}, 0, kPlainFlag, 1, {}},
      {"last queue ends", {kPvpFlag}, 0, kPvpFlag, 0, {"Cancel match/0"}},
      {"value 2 ends it too", {kPvpFlag}, 0, kPvpFlag, 2, {"Cancel match/0"}},
      {"value 2 on a clear flag", {}, 0, kPvpFlag, 2, {}},
      {"another queue runs on", {kPvpFlag, kOtherPvpFlag}, 0, kPvpFlag, 0, {}},
      {"non-running queue ends", {kNoAutoFlag}, 0, kNoAutoFlag, 0, {"Cancel match/0"}},
      {"in battle: brief", {kPvpFlag}, 1, kPvpFlag, 0, {"Cancel match/1000"}},
      {"in battle, another runs", {kPvpFlag, kOtherPvpFlag}, 1, kPvpFlag, 0, {"Cancel match/1000"}},
      {"silent mark ends", {kSilentFlag}, 0, kSilentFlag, 0, {}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty set, since a queue left over from the one before would hold
    // back the cancel text.
    P().FlagSet.fill(0);
    for (const uint16_t f : c.SetBefore)
      Set(f);
    P().BattleState = c.Battle;
    shown_.clear();
    ASSERT_TRUE(Mark(c.Flag, c.Value)) << c.Name;
    EXPECT_EQ(shown_, c.Shown) << c.Name;
    // Only value 1 leaves the flag set; 0 and 2 both leave it clear, also where nothing was shown.
    EXPECT_EQ(P().TestFlagBit(c.Flag), c.Value == 1 ? 1 : 0) << c.Name;
  }
}

TEST_F(QuestMessages, CountersStayWithinAByteAndFreeTheirEntries) {
  auto add = [&](uint16_t id, uint8_t n) { return Send(BodyWriter(24, 1).u16(id).u8(n)); };
  auto reduce = [&](uint16_t id, uint8_t n) { return Send(BodyWriter(24, 2).u16(id).u8(n)); };
  ASSERT_TRUE(add(700, 250));
  ASSERT_TRUE(add(800, 3));
  EXPECT_EQ(P().ProgressTable[1].Id, 700);
  EXPECT_EQ(P().ProgressCount, 2);
  EXPECT_EQ(P().ProgressChanged, 1);

  P().ProgressChanged = 0;
  // 250 + 10 would be 260, so the whole addition is refused; the value is not raised to 255, and
  // no change is marked.
  ASSERT_TRUE(add(700, 10));
  EXPECT_EQ(P().ProgressById(700), 250) << "a value never passes 255";
  ASSERT_TRUE(reduce(800, 4));
  EXPECT_EQ(P().ProgressById(800), 3) << "more than it holds";
  EXPECT_EQ(P().ProgressChanged, 0);
  // Free entries have id 0, so searching for 0 finds the first of them. Entries 1 and 2 are taken,
  // which gives 3.
  EXPECT_EQ(P().ProgressSlotById(0), 3) << "the first free entry";

  // The whole value frees the entry; the next new id takes it.
  ASSERT_TRUE(reduce(700, 250));
  EXPECT_EQ(P().ProgressTable[1].Id, 0);
  EXPECT_EQ(P().ProgressCount, 1);
  // Entry 1 is free again and comes before entry 3, so the new counter goes there.
  ASSERT_TRUE(add(900, 1));
  EXPECT_EQ(P().ProgressSlotById(900), 1);

  // 24/4 drops a counter whatever its value: 800 still held 3.
  ASSERT_TRUE(Send(BodyWriter(24, 4).u16(800)));
  EXPECT_EQ(P().ProgressTable[2].Id, 0);
  EXPECT_EQ(P().ProgressCount, 1);
  ASSERT_TRUE(Send(BodyWriter(24, 4).u16(800)));  // no longer held
  EXPECT_EQ(P().ProgressCount, 1);

  // Id 0 names the free entries, never a counter.
  for (const auto& body :
       {BodyWriter(24, 1).u16(0).u8(5), BodyWriter(24, 2).u16(0).u8(0), BodyWriter(24, 4).u16(0)})
    ASSERT_TRUE(Send(body));
  EXPECT_EQ(P().ProgressCount, 1);
  // Entry 2 is the first free one, so an addition to id 0 would have left its 5 here.
  EXPECT_EQ(P().ProgressTable[2].Value, 0);

  // A full table takes no new id but still counts up the held ones.
  for (uint16_t e = 1; e <= 200; ++e)
    P().ProgressTable[e] = {uint16_t(1000 + e), 1};
  P().ProgressCount = 200;
  // Entries are numbered from 1, which leaves 0 free to mean that there is no room or no such id.
  EXPECT_EQ(P().FreeProgressSlot(), 0);
  ASSERT_TRUE(add(5, 1));
  EXPECT_EQ(P().ProgressSlotById(5), 0);
  ASSERT_TRUE(add(1200, 1));
  EXPECT_EQ(P().ProgressById(1200), 2);

  // A count field missing ends the message.
  EXPECT_FALSE(Send(BodyWriter(24, 1).u16(1200)));
  EXPECT_EQ(P().ProgressById(1200), 2);
}

TEST_F(QuestMessages, AFullQuestListIsToldForTwoSeconds) {
  ASSERT_TRUE(Send(BodyWriter(24, 3)));
  EXPECT_EQ(shown_, Lines{"Quest is full /2000"});
}

TEST_F(QuestMessages, EntryListWritesWholeRecordsUntilABadEntry) {
  // Length 4 from the minor on: no record, but the change is marked.
  ASSERT_TRUE(Send(BodyWriter(24, 6).u8(1).u16(300)));
  EXPECT_EQ(P().ProgressTable[1].Id, 0);
  EXPECT_EQ(P().ProgressChanged, 1);
  EXPECT_EQ(maidResets_, 1);

  // Two records and the start of a third; entry 3 rewritten still counts.
  ASSERT_TRUE(Send(BodyWriter(24, 6).u8(3).u16(300).u8(7).u8(3).u16(301).u8(8).u8(9)));
  EXPECT_EQ(P().ProgressTable[3].Id, 301);
  EXPECT_EQ(P().ProgressTable[3].Value, 8);
  // The count goes up for each record written, so it is 2 although only entry 3 is in use.
  EXPECT_EQ(P().ProgressCount, 2);

  P().ProgressChanged = 0;
  // Entry 200 is the last one and is written; 201 is out of range and ends the message as failed.
  // The change mark and the maid reset still happen, because part of the list was taken.
  EXPECT_FALSE(Send(BodyWriter(24, 6).u8(200).u16(310).u8(1).u8(201).u16(311).u8(1)));
  EXPECT_EQ(P().ProgressTable[200].Id, 310) << "the record before stays";
  EXPECT_EQ(P().ProgressCount, 3);
  EXPECT_EQ(P().ProgressChanged, 1);
  EXPECT_EQ(maidResets_, 3);
}

TEST_F(QuestMessages, FlagBytesWriteWholePairsUntilByteZero) {
  ASSERT_TRUE(Send(BodyWriter(24, 7)));
  EXPECT_EQ(P().FlagsChanged, 1) << "no pairs, still a change";

  P().FlagsChanged = 0;
  // The first byte of a pair counts the flag bytes from 1, so 1 writes FlagSet[0] and 255 writes
  // FlagSet[254].
  ASSERT_TRUE(Send(BodyWriter(24, 7).u8(1).u8(0xA5).u8(255).u8(0x80).u8(2)));
  EXPECT_EQ(P().FlagSet[0], 0xA5);
  EXPECT_EQ(P().FlagSet[254], 0x80);
  EXPECT_EQ(P().FlagSet[1], 0) << "the odd last byte is no pair";
  // 255 * 8 = 2040: the top bit of byte 254, the one that 0x80 sets.
  EXPECT_EQ(P().TestFlagBit(2040), 1);
  EXPECT_EQ(P().FlagsChanged, 1);

  P().FlagsChanged = 0;
  // Byte number 0 stops the reading. The pair before it stays written and the pair after it is
  // never read.
  EXPECT_FALSE(Send(BodyWriter(24, 7).u8(2).u8(0x0F).u8(0).u8(0xFF).u8(3).u8(1)));
  EXPECT_EQ(P().FlagSet[1], 0x0F);
  EXPECT_EQ(P().FlagSet[2], 0) << "the pair after the bad one";
  EXPECT_EQ(P().FlagsChanged, 1);
}

TEST_F(QuestMessages, RequestsCarryTheMissionBoxesAsNumbers) {
  MissionBoxes() = {"1234", "7"};
  for (const uint8_t minor : {1, 2, 3, 6})
    w_.Connect.Send(24, minor, 0);
  w_.Connect.Send(24, 5, 0);
  // The first box goes out as two bytes, low one first, so 1234 = 0x04D2 becomes D2 04; the second
  // box takes one byte. Minor 5 carries neither.
  EXPECT_EQ(w_.Sent(), (Lines{B({24, 1, 0xD2, 0x04, 7}), B({24, 2, 0xD2, 0x04, 7}),
                              B({24, 3, 0xD2, 0x04, 7}), B({24, 6, 0xD2, 0x04, 7}), B({24, 5})}));

  w_.ClearSent();
  // In each pair one box cannot become its number: empty, with a letter, past 65,535, past 255, or
  // with a minus sign. One such box stops the whole request, even if the other is good.
  const TMissionBoxes bad[] = {{"", "1"}, {"12a", "1"}, {"65536", "1"}, {"5", "256"}, {"-1", "1"}};
  for (const TMissionBoxes& boxes : bad) {
    MissionBoxes() = boxes;
    w_.Connect.Send(24, 1, 0);
  }
  EXPECT_TRUE(w_.Sent().empty());
}

}  // namespace
