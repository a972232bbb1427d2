// The partner table of the local player: the replies that fill and change
// it through the dispatcher, the values formulas read, the change notices
// and the loyalty check before a partner fights.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/frame_writer.h"
#include "player/partner_table.h"
#include "tests/player/player_net.h"
#include "tests/support/timed_msg_box.h"

namespace {

constexpr uint32_t kKongming = 12004;  // companion 2
constexpr uint32_t kFatigued = 12052;  // companion 8, fatigue on the partner
constexpr uint32_t kPlainNpc = 4001;   // no companion
const std::string kUp = "\xBC\x57\xA5\x5B";
const std::string kDown = "\xB4\xEE\xA4\xD6";

using Shown = std::vector<std::pair<std::string, int32_t>>;

// Sends partner replies through the dispatcher and records the message boxes in shown_ and the
// refreshes of the training menu in reshown_. The table belongs to the player, while fatigue,
// trainings and pills are also kept on the pets in its slots.
class PartnerTableTest : public ::testing::Test {
 protected:
  PartnerTableTest() {
    RegisterPartnerTableMessages(w_.Connect.Handlers);
    PlayerPetLinks().ReshowPetTrainingMenu = [this] { ++reshown_; };
  }
  // The link captures this fixture, so it must not stay set after the test.
  ~PartnerTableTest() override { PlayerPetLinks() = {}; }

  // Fills a pet slot in place and returns the pet for further changes. The default of 3 lives
  // keeps the loyalty check from refusing for lack of lives.
  TFollowNpc& Partner(int32_t slot, uint32_t npc, const std::string& name, int32_t lives = 3) {
    TFollowNpc& pet = *w_.Player.Pets[size_t(slot)];
    pet.CharId = npc;
    pet.Name = name;
    pet.StoreAttribute(65, lives);
    return pet;
  }

  // Dispatches [100][minor] with the bytes; false when an error escaped.
  bool Send(uint8_t major, uint8_t minor, std::initializer_list<int> bytes) {
    return w_.Connect.DispatchBody(fixtures::BodyWriter(major, minor).bytes(B(bytes)).take());
  }

  // Entries are indexed as they are numbered, but types count from 1 and are stored from 0:
  // Value(2, 6) reads PartnerTable[2][5].
  uint8_t Value(int32_t entry, int32_t type) const {
    return w_.Player.PartnerTable[size_t(entry)][size_t(type - 1)];
  }

  PlayerNet w_;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  int reshown_ = 0;
};

TEST_F(PartnerTableTest, TheWholeTableIsStoredAsSentAndAShortOneFillsWhatItCarries) {
  fixtures::BodyWriter whole(100, 1);
  // Nine entries of 12 values, entry after entry. Type 6 of entry 2 is byte 12 + 5 = 17, sent as
  // 40 + 34 = 74; the last byte is 254, which still fits.
  for (int k = 0; k < 108; ++k)
    whole.u8(uint8_t(k * 2 + 40));
  ASSERT_TRUE(w_.Connect.DispatchBody(whole.take()));
  EXPECT_EQ(Value(1, 1), 40);
  EXPECT_EQ(Value(2, 6), 40 + 2 * 17);
  EXPECT_EQ(Value(9, 12), uint8_t(40 + 2 * 107)) << "values above 100 stay as sent";

  // 15 bytes: entry 1 and the first three values of entry 2; the rest keeps
  // the values before.
  fixtures::BodyWriter cut(100, 1);
  for (int k = 0; k < 15; ++k)
    cut.u8(7);
  ASSERT_TRUE(w_.Connect.DispatchBody(cut.take()));
  EXPECT_EQ(Value(1, 12), 7);
  EXPECT_EQ(Value(2, 3), 7);
  // Byte 15 of the whole table, the first one the short reply does not reach, still holds 70.
  EXPECT_EQ(Value(2, 4), 40 + 2 * 15);
  EXPECT_TRUE(w_.Log.Lines().empty());
}

TEST_F(PartnerTableTest, ValuesComeFromTheTableExceptCompanion12052sFatigue) {
  // Type 1 of companion 2, the value the first case reads.
  w_.Player.PartnerTable[2][0] = 55;
  w_.Player.PartnerTable[8][4] = 90;  // entry 8's fatigue is not read
  const struct {
    uint32_t Npc;
    int32_t Type;
    int32_t Expected;
  } cases[] = {
      {kKongming, 1, 55}, {kKongming, 13, 0},        {kKongming, 0, 0}, {kPlainNpc, 1, 0},
      {0, 1, 0},          {kKongming + 65536, 1, 0}, {kFatigued, 5, 0},  // no partner of NPC 12052
  };
  // Types outside 1 to 12 and NPCs that are no companion read as 0. The id 12004 + 65536 has the
  // same low 16 bits as 12004, so a lookup that cut the id to 16 bits would wrongly give 55.
  for (const auto& c : cases)
    EXPECT_EQ(w_.Player.PetTableValue(c.Npc, c.Type), c.Expected) << c.Npc << " type " << c.Type;

  // Two pets share the NPC id; the lower slot, 4, decides the value.
  Partner(4, kFatigued, "Ma").Fatigue = 33;
  Partner(6, kFatigued, "Ma2").Fatigue = 12;
  EXPECT_EQ(w_.Player.PetTableValue(kFatigued, 5), 33) << "the first partner of that NPC";
}

TEST_F(PartnerTableTest, APartnerWithoutLivesOrWithHateOf80RefusesToFight) {
  Partner(1, kKongming, "Kong");
  Partner(2, kPlainNpc, "Dog");
  Partner(3, kKongming, "Dead", 0);
  const struct {
    uint8_t Hate;
    int32_t Slot;
    bool Refuses;
    const char* Text;
  } cases[] = {
      {79, 1, false, nullptr},
      {80, 1, true, "Partner hate is over 80"},
      {255, 2, false, nullptr},  // no companion: hate is not read
      {0, 3, true, "Cant fight with 0 lives!"},
      {80, 11, false, nullptr},
      {80, -1, false, nullptr},
  };
  for (const auto& c : cases) {
    // Type 6 of entry 2 is the hate of companion 2, shared by each pet with that NPC id.
    w_.Player.PartnerTable[2][5] = c.Hate;
    shown_.clear();
    EXPECT_EQ(w_.Player.CheckPetLoyalty(c.Slot, true), c.Refuses) << "slot " << c.Slot;
    if (c.Text) {
      EXPECT_EQ(shown_, (Shown{{c.Text, 2000}}));
    } else {
      EXPECT_TRUE(shown_.empty());
    }
    shown_.clear();
    // The flag only controls the message box; the answer must be the same without it.
    EXPECT_EQ(w_.Player.CheckPetLoyalty(c.Slot, false), c.Refuses);
    EXPECT_TRUE(shown_.empty()) << "quiet unless asked";
  }
}

TEST_F(PartnerTableTest, AChangedValueIsCappedAndAnnouncedByItsDelta) {
  Partner(5, kKongming, "Kong");
  w_.Player.PartnerTable[2][0] = 30;
  // The bytes are type, new value, companion and show flag. 150 is capped at 100 before the
  // difference is taken, so the box says 70 and not 120.
  ASSERT_TRUE(Send(100, 2, {1, 150, 2, 1}));
  EXPECT_EQ(Value(2, 1), 100);
  EXPECT_EQ(shown_, (Shown{{"Kong Sympathy " + kUp + " 70", 1500}}));
  EXPECT_EQ(reshown_, 0);

  shown_.clear();
  ASSERT_TRUE(Send(100, 2, {6, 40, 2, 1}));  // hate 0 -> 40
  // From 40 down to 25 the box shows the size of the change, 15, with the other direction mark.
  ASSERT_TRUE(Send(100, 2, {6, 25, 2, 1}));
  EXPECT_EQ(Value(2, 6), 25);
  EXPECT_EQ(shown_,
            (Shown{{"Kong Hate " + kUp + " 40", 1500}, {"Kong Hate " + kDown + " 15", 1500}}));
  EXPECT_EQ(reshown_, 1) << "a drop refreshes the training window";

  // No change, or no show flag: stored without a word.
  shown_.clear();
  ASSERT_TRUE(Send(100, 2, {6, 25, 2, 1}));
  ASSERT_TRUE(Send(100, 2, {7, 60, 2, 0}));
  EXPECT_EQ(Value(2, 7), 60);
  // A companion no partner stands for is announced without a name.
  ASSERT_TRUE(Send(100, 2, {12, 9, 3, 1}));
  // The text keeps its leading space where the name would stand.
  EXPECT_EQ(shown_, (Shown{{" Magic " + kUp + " 9", 1500}}));
}

TEST_F(PartnerTableTest, Companion12052sFatigueChangeCountsFromThePartner) {
  Partner(2, kFatigued, "Ma").Fatigue = 50;
  ASSERT_TRUE(Send(100, 2, {5, 20, 8, 1}));
  // The table takes the new value, but the difference is counted from the partner's own 50: down
  // 30. Counted from the table's old 0 it would have been up 20.
  EXPECT_EQ(Value(8, 5), 20);
  EXPECT_EQ(shown_, (Shown{{"Ma Fatigue " + kDown + " 30", 1500}}));
}

TEST_F(PartnerTableTest, BadIndexesAndShortRepliesEndQuietlyKeepingEarlierWrites) {
  Partner(1, kKongming, "Kong").Fatigue = 10;
  // Each value sent is one the table or pet does not already hold, so a write that slipped through
  // would show below.
  const std::vector<std::pair<uint8_t, std::vector<int>>> bad = {
      {2, {1, 50, 10, 1}},  // companion index above 9
      {2, {1, 50, 0, 1}},   // no entry 0
      {2, {13, 50, 2, 1}},  // no value type 13
      {2, {1, 50, 2}},      // no show flag
      {3, {0, 70, 11, 1}},  // pet slot above 10
      {3, {0, 70}},         // no slot
      {4, {11, 3}},         // pet slot above 10
      {4, {1}},             // no count
  };
  for (const auto& [minor, bytes] : bad) {
    // Built by hand because Send takes an initializer list and these bytes are in a vector.
    fixtures::BodyWriter body(100, minor);
    for (const int b : bytes)
      body.u8(uint8_t(b));
    // A bad index or a missing byte ends the handler without an error reaching the dispatcher, so
    // the result stays true.
    EXPECT_TRUE(w_.Connect.DispatchBody(body.take())) << "100/" << int(minor);
  }
  for (int32_t entry = 1; entry <= 9; ++entry)
    for (int32_t type = 1; type <= 12; ++type)
      EXPECT_EQ(Value(entry, type), 0);
  EXPECT_EQ(w_.Player.Pets[1]->Fatigue, 10);
  EXPECT_EQ(w_.Player.Pets[1]->ExtraTraining, 0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(w_.Log.Lines().empty()) << "nothing is logged either";
}

TEST_F(PartnerTableTest, APartnersFatigueTrainingsAndPillsLiveOnThePartner) {
  Partner(2, kKongming, "Kong");
  TFollowNpc& other = Partner(7, kKongming, "Kong2");
  other.Fatigue = 95;
  // The third byte is the pet slot here, not a companion. 120 is capped at 100, so the change from
  // 95 is 5.
  ASSERT_TRUE(Send(100, 3, {9, 120, 7, 1}));
  EXPECT_EQ(other.Fatigue, 100);
  // The pet in slot 2 has the same NPC id but keeps its own fatigue; only the name in the box
  // comes from it.
  EXPECT_EQ(w_.Player.Pets[2]->Fatigue, 0);
  EXPECT_EQ(shown_, (Shown{{"Kong Fatigue " + kUp + " 5", 1500}}))
      << "named after the first partner of the same NPC";

  ASSERT_TRUE(Send(100, 4, {7, 4}));
  EXPECT_EQ(other.ExtraTraining, 4);

  shown_.clear();
  // The bytes are sub-code, pet slot, pill and the new count, which replaces the old one.
  ASSERT_TRUE(Send(23, 181, {1, 7, 3, 12}));
  EXPECT_EQ(other.AbilityPills[3], 12);
  EXPECT_EQ(shown_, (Shown{{"Ability pill used", 1500}}));

  // Another sub-code, slot 0, or pill 6: nothing changes, nothing shows.
  shown_.clear();
  // 99 is used in none of the accepted messages, so finding it later would mean a refused one was
  // stored.
  ASSERT_TRUE(Send(23, 181, {2, 7, 3, 99}));
  ASSERT_TRUE(Send(23, 181, {1, 0, 3, 99}));
  ASSERT_TRUE(Send(23, 181, {1, 7, 6, 99}));
  EXPECT_EQ(other.AbilityPills[3], 12);
  EXPECT_EQ(w_.Player.Pets[0]->AbilityPills[3], 0);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
