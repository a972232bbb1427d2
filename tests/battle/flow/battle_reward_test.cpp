// The texts a battle's end shows from the values taken at its start: the
// player's and the pets' lines, the held text during an event, and the
// field's creation and freeing that take and compare the values.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/flow/fight_manage.h"
#include "data/calculator.h"
#include "data/companion_rules.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace battle_reward_test {

// Attribute numbers for the player and the pets alike. kCurve picks the EXP curve and is set to 1
// on everyone here, which is what makes ExpOfLevel valid for them.
constexpr int32_t kLevel = 35, kExp = 36, kCurve = 39, kLives = 65, kRank = 67, kExploit = 69;
const std::string kUp = "\xBC\x57\xA5\x5B";    // increase
const std::string kDown = "\xB4\xEE\xA4\xD6";  // decrease

// The EXP at which curve 1 reaches the level.
uint32_t ExpOfLevel(uint8_t level) {
  // Someone on curve 1 with this total has just reached the level, so going from ExpOfLevel(9) to
  // ExpOfLevel(10) is exactly one level-up.
  return TCalculator().TotalExp(level, 1);
}

// One call of the timed box. The stream operator lets a failed comparison print the text and time
// in readable form.
struct Shown {
  std::string Text;
  int32_t Ms;
  bool operator==(const Shown&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << '"' << s.Text << "\" for " << s.Ms << " ms";
  }
};

// Every test plays a battle in the same order: set the start values, call SnapshotParty, change
// the values, call ShowBattleReward. The last call compares the two states, stores a new level or
// rank on the actor and joins all lines into one text, which reaches shown_ through box_ or is
// held on the player during an event.
class BattleReward : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &me_;
    FightManage = &manage_;
    me_.Name = "Hero";
    me_.StoreAttribute(kCurve, 1);
    me_.StoreAttribute(kLives, 5);
    // 2,205 samples at 22,050 a second make a tenth of a second of mono sound. It is a real file,
    // so that the level-up effect can start and be counted.
    const auto samples = fixtures::SineSamples(2'205, 1, 300, 22'050, 8000);
    Write("sound/wav0153.wav", fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    // The device and the effects setting are in place before the sound player is created.
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
  }
  // Closing the field can run the reward hook, so it comes before the hooks, the manager and the
  // player are cleared. The hooks capture the fixture and must not outlive it; the sound player is
  // freed while its device is still set.
  void TearDown() override {
    CloseFightField();
    FightFieldLinks().RecordStartValues = nullptr;
    FightFieldLinks().ShowBattleReward = nullptr;
    FightManageLinks().EventRunning = nullptr;
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    FightManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // Rewrites the pet object already in the slot and returns a reference to it, so a second call
  // for one slot changes what an earlier reference sees. Curve and lives are set afresh; EXP and
  // exploit keep their old values.
  TFollowNpc& Pet(size_t slot, uint32_t id, const std::string& name) {
    TFollowNpc& pet = *me_.Pets[slot];
    pet.CharId = id;
    pet.Name = name;
    pet.StoreAttribute(kCurve, 1);
    pet.StoreAttribute(kLives, 3);
    return pet;
  }
  // Written unsigned because some cases use 3,000,000,000, which does not fit a signed 32-bit
  // value.
  void SetExp(THuman& h, uint32_t exp) { h.SetUnsignedAttribute(kExp, exp); }
  // Counts starts of the level-up file only, and gives 0 when there is no sound player.
  uint32_t LevelUpSounds() const {
    return SoundPlayer ? SoundPlayer->EffectStarts(ExeDir + "sound\\wav0153.wav") : 0;
  }
  void SetEventRunning(bool running) {
    FightManageLinks().EventRunning = [running] { return running; };
  }

  TPlayer me_;
  TFightManage manage_;
  platform::NullAudioDevice audio_;
  std::vector<Shown> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back({text, ms});
  }};
};

// The pet is there so that its comparison runs too. With no line to show, the box is not called at
// all, not even with an empty text.
TEST_F(BattleReward, ABattleWithoutChangeShowsAndPlaysNothing) {
  SetExp(me_, 500);
  Pet(1, 7001, "Wolf");
  manage_.SnapshotParty();
  manage_.ShowBattleReward();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(LevelUpSounds(), 0u);
  EXPECT_EQ(me_.RewardHeld, 0);
}

TEST_F(BattleReward, PlayerLinesFromTheSnapshot) {
  std::string longBig5;
  // Fifteen two-byte characters are 30 bytes, one more than the limit, so the cut falls inside the
  // last of them.
  for (int i = 0; i < 15; ++i)
    longBig5 += "\xA4\x40";
  // The limit covers name and label but not the number. Seventeen letters plus the 13 bytes of "
  // EXP gained: " make 30, so the final space is lost and "1" follows the colon. The Big5 name
  // alone is too long: byte 29 would halve a character, so 28 bytes stay and the label vanishes.
  const struct {
    const char* what;
    std::string name;
    uint32_t expBefore, expAfter;
    int32_t exploitBefore, exploitAfter;
    std::string text;
  } cases[] = {
      // 1000 to 1700 all lie in level 5 of curve 1.
      {"gain", "Hero", 1000, 1120, 0, 0, "Hero EXP gained: 120"},
      {"loss has two spaces", "Hero", 1120, 1000, 0, 0, "Hero  EXP lost 120"},
      {"EXP past 2^31 is no huge gain", "Hero", 3'000'000'000u, 3'000'000'100u, 0, 0,
       "Hero EXP gained: 100"},
      {"nor a huge loss", "Hero", 3'000'000'100u, 3'000'000'000u, 0, 0, "Hero  EXP lost 100"},
      {"name and label cut to 29 bytes", "ABCDEFGHIJKLMNOPQ", 1000, 1001, 0, 0,
       "ABCDEFGHIJKLMNOPQ EXP gained:1"},
      {"the cut never splits a Big5 character", longBig5, 1000, 1001, 0, 0,
       longBig5.substr(0, 28) + "1"},
      {"exploit up after the name", "Hero", 1000, 1000, 3, 4, "Hero Exploit Up: 1"},
      {"exploit that fell shows nothing", "Hero", 1000, 1000, 4, 3, ""},
      {"EXP and exploit on two lines", "Hero", 1000, 1001, 3, 4,
       "Hero EXP gained: 1\rHero Exploit Up: 1"},
  };
  // The same player serves all the cases, so each pass writes both start values again before the
  // snapshot.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    me_.Name = c.name;
    SetExp(me_, c.expBefore);
    me_.StoreAttribute(kExploit, c.exploitBefore);
    manage_.SnapshotParty();
    SetExp(me_, c.expAfter);
    me_.StoreAttribute(kExploit, c.exploitAfter);
    manage_.ShowBattleReward();
    if (c.text.empty()) {
      EXPECT_TRUE(shown_.empty());
    } else {
      // Two lines still make one call of the box, joined by a carriage return and shown for 6
      // seconds.
      EXPECT_EQ(shown_, (std::vector<Shown>{{c.text, 6000}}));
    }
  }
}

TEST_F(BattleReward, PlayerLevelAndRankRiseWithTheirWrites) {
  // Level 9 to 10 at exploit 0 to 240: the rank sum passes 248 (rank 3,
  // "PFC"); the level line follows the EXP line, the bubble and the sound
  // come once.
  SetExp(me_, ExpOfLevel(9));
  // The rank sum is level plus exploit: 9 + 0 = 9 is rank 1 and 10 + 240 = 250 is rank 3, so rank
  // 2 is skipped and only the final rank is named.
  me_.StoreAttribute(kExploit, 0);
  manage_.SnapshotParty();
  SetExp(me_, ExpOfLevel(10));
  me_.StoreAttribute(kExploit, 240);
  manage_.ShowBattleReward();
  const std::string gain = std::to_string(ExpOfLevel(10) - ExpOfLevel(9));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Hero EXP gained: " + gain +
                                "\rHero leveled up 10 LV\rHero Exploit Up: 240\rHero risen to PFC");
  // The new level and rank are stored on the player, not just told in the text.
  EXPECT_EQ(me_.StoredAttribute(kLevel), 10);
  EXPECT_EQ(me_.StoredAttribute(kRank), 3);
  EXPECT_EQ(me_.RisingText, "LevelUP");
  EXPECT_EQ(LevelUpSounds(), 1u);
}

TEST_F(BattleReward, RankBandsAndTheTopRank) {
  const TCalculator calc;
  // TierThreshold(n) is the sum at which rank n + 1 begins, until 11, where the ranks end. At
  // level 1 an exploit of 9 gives 10, so rank 2; in the fifth row the sum equals the last
  // threshold and the rank is still 11.
  const struct {
    int32_t before, after, level;
    int32_t rank;  // 0: no rise
  } cases[] = {
      {0, 8, 1, 0},                                                // sum 9: still rank 1
      {0, 9, 1, 2},                                                // sum 10 = T(1)
      {0, 246, 1, 2},                                              // sum 247 below T(2)
      {0, 247, 1, 3},                                              // sum 248 = T(2)
      {0, calc.TierThreshold(11) - 1, 1, 11},                      // the sum reaches T(11)
      {calc.TierThreshold(11), calc.TierThreshold(11) + 5, 1, 0},  // 11 stays 11
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    shown_.clear();
    // Starting from 0 tells "not written" apart from rank 1: without a rise the stored rank must
    // stay 0.
    me_.StoreAttribute(kRank, 0);
    SetExp(me_, ExpOfLevel(uint8_t(c.level)));
    me_.StoreAttribute(kExploit, c.before);
    manage_.SnapshotParty();
    me_.StoreAttribute(kExploit, c.after);
    manage_.ShowBattleReward();
    // The exploit grows in every row, so a text comes even when no rank is gained.
    ASSERT_EQ(shown_.size(), 1u);
    const bool risen = shown_[0].Text.find("risen to") != std::string::npos;
    EXPECT_EQ(risen, c.rank != 0);
    EXPECT_EQ(me_.StoredAttribute(kRank), c.rank);
  }
}

TEST_F(BattleReward, PetLinesCompanionsAndJoinedPets) {
  const uint32_t companion = CompanionIdOfIndex(1);
  // Trust and hate belong to companions, so the id must be a known one before row 1 of
  // PartnerTable can count for this pet.
  ASSERT_NE(CompanionIndexOfId(companion), 0);
  TFollowNpc& a = Pet(1, companion, "Mei");
  SetExp(a, 1000);
  a.StoreAttribute(kExploit, 5);
  me_.PartnerTable[1][1] = 40;  // trust
  me_.PartnerTable[1][5] = 30;  // hate
  TFollowNpc& b = Pet(3, 7003, "Wolf");
  SetExp(b, 800);
  TFollowNpc& replaced = Pet(4, 7004, "Old");
  SetExp(replaced, 100);
  manage_.SnapshotParty();

  // The expected numbers are plain differences: EXP 1000 to 1500 is 500, lives 3 to 1 is 2, the
  // player's lives 5 to 4 is 1, trust 40 to 43 is 3 and hate 30 to 20 is 10.
  SetExp(a, 1500);
  a.StoreAttribute(kLives, 1);
  me_.StoreAttribute(kLives, 4);
  me_.PartnerTable[1][1] = 43;
  me_.PartnerTable[1][5] = 20;
  SetExp(b, 700);
  // Slot 2 was empty-handed at the snapshot, without this id, so there is no start value to
  // compare and its 999 EXP goes unreported.
  TFollowNpc& joined = Pet(2, 7002, "New");  // joined during the battle
  SetExp(joined, 999);
  // This is the same object as replaced, now under id 7005. The snapshot holds 7004 for the slot,
  // so the jump from 100 to 5000 must not count as a gain.
  Pet(4, 7005, "Other");  // another pet now holds slot 4
  SetExp(replaced, 5000);
  manage_.ShowBattleReward();

  ASSERT_EQ(shown_.size(), 1u);
  // Pets follow in slot order, with the player's lives among the first pet's lines. A pet's loss
  // has one space before "EXP" where the player's has two.
  EXPECT_EQ(shown_[0].Text,
            "Mei EXP gained: 500\rMei Lives drops 2\rHero Lives drops 1\rMei Trust " + kUp +
                " 3\rMei Hate " + kDown + " 10\rWolf EXP lost 100");
}

// The player loses a life here just as in the companion test, but the pet stands in slot 2 instead
// of 1, so no line appears.
TEST_F(BattleReward, PlayerLivesShowOnlyWithAPetInTheFirstSlot) {
  Pet(2, 7002, "Wolf");
  manage_.SnapshotParty();
  me_.StoreAttribute(kLives, 4);
  manage_.ShowBattleReward();
  EXPECT_TRUE(shown_.empty());
}

TEST_F(BattleReward, PetRankIsComparedOnlyWhenItsExploitChanged) {
  // Both pets rise from level 19 to 20 (the rank floor from 2 to 3); only the
  // one whose exploit changed, though it fell, is compared.
  TFollowNpc& fell = Pet(1, 7001, "Fell");
  TFollowNpc& kept = Pet(2, 7002, "Kept");
  for (TFollowNpc* p : {&fell, &kept}) {
    SetExp(*p, ExpOfLevel(19));
    p->StoreAttribute(kExploit, 2);
  }
  manage_.SnapshotParty();
  for (TFollowNpc* p : {&fell, &kept})
    SetExp(*p, ExpOfLevel(20));
  // Level plus exploit stays at 21 (19 + 2, then 20 + 1), so the rise to rank 3 comes from the
  // level's floor alone.
  fell.StoreAttribute(kExploit, 1);
  manage_.ShowBattleReward();

  const std::string gain = std::to_string(ExpOfLevel(20) - ExpOfLevel(19));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Fell EXP gained: " + gain +
                                "\rFell leveled up 20 LV\rFell risen to PFC\rKept EXP gained: " +
                                gain + "\rKept leveled up 20 LV");
  EXPECT_EQ(fell.StoredAttribute(kRank), 3);
  // A rank that is not compared is not written either, though the level-up itself was stored.
  EXPECT_EQ(kept.StoredAttribute(kRank), 0);
  EXPECT_EQ(fell.StoredAttribute(kLevel), 20);
  EXPECT_EQ(kept.RisingText, "LevelUp");
  // Both pets levelled up, and the later slot is the one that remains.
  EXPECT_EQ(me_.PetLevelUpSlot, 2);
  EXPECT_EQ(LevelUpSounds(), 0u) << "the sound is the player's level-up only";
}

TEST_F(BattleReward, AutoBattleCountsLossesAndChangesUnderItsSwitches) {
  me_.AutoPlayRunning = 1;
  me_.AutoPlayOptions[1] = 1;
  Pet(1, 7001, "Wolf");
  // Restores the same start of 500 EXP, no exploit and 5 lives before each battle, so only the
  // counters carry over from one call to the next.
  const auto battle = [&](uint32_t expAfter, int32_t exploitAfter, int32_t livesAfter) {
    SetExp(me_, 500);
    me_.StoreAttribute(kExploit, 0);
    me_.StoreAttribute(kLives, 5);
    manage_.SnapshotParty();
    SetExp(me_, expAfter);
    me_.StoreAttribute(kExploit, exploitAfter);
    me_.StoreAttribute(kLives, livesAfter);
    manage_.ShowBattleReward();
  };
  battle(400, 0, 5);
  EXPECT_EQ(me_.PlayerLossCount, 0) << "switch 5 off";
  me_.AutoPlayOptions[5] = 1;
  me_.AutoPlayOptions[6] = 1;
  // The EXP loss raises the player's counter. The exploit gained and the life lost raise the other
  // one by 2; the life counts because a pet is in slot 1.
  battle(400, 2, 4);
  EXPECT_EQ(me_.PlayerLossCount, 1);
  EXPECT_EQ(me_.PartnerLossCount, 2) << "the exploit and the lives lines";
  // With the switches still on but auto play stopped, the same losses must leave both counters as
  // they were.
  me_.AutoPlayRunning = 0;
  battle(400, 2, 4);
  EXPECT_EQ(me_.PlayerLossCount, 1);
  EXPECT_EQ(me_.PartnerLossCount, 2);
}

TEST_F(BattleReward, DuringAnEventTheTextsAreHeldJoinedAndShownAfterIt) {
  SetEventRunning(true);
  SetExp(me_, ExpOfLevel(9));
  manage_.SnapshotParty();
  SetExp(me_, ExpOfLevel(10));
  manage_.ShowBattleReward();
  // A second battle of the same event, and a third that brought nothing.
  manage_.SnapshotParty();
  // The new snapshot already starts at level 10, so this battle adds only its 7 EXP and repeats
  // neither the level nor the rank line.
  SetExp(me_, ExpOfLevel(10) + 7);
  manage_.ShowBattleReward();
  manage_.SnapshotParty();
  // Nothing changed, so the held text must gain neither a line nor a trailing separator.
  manage_.ShowBattleReward();

  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(LevelUpSounds(), 0u);
  EXPECT_EQ(me_.RisingText, "") << "no bubble while the event runs";
  const std::string gain = std::to_string(ExpOfLevel(10) - ExpOfLevel(9));
  // Level 10 lifts the rank sum to 10 as well.
  const std::string held = "Hero EXP gained: " + gain +
                           "\rHero leveled up 10 LV\rHero risen to Private\rHero EXP gained: 7";
  EXPECT_EQ(me_.RewardHeld, 1);
  EXPECT_EQ(me_.HeldRewardText, held);

  // Shows all the held lines in one box and makes up for the delayed bubble and sound, then clears
  // the text and both flags. That is why the second call below shows nothing.
  me_.ShowHeldReward();
  EXPECT_EQ(shown_, (std::vector<Shown>{{held, 6000}}));
  EXPECT_EQ(me_.RisingText, "LevelUP");
  EXPECT_EQ(LevelUpSounds(), 1u);
  EXPECT_EQ(me_.RewardHeld, 0);
  EXPECT_EQ(me_.PlayerLevelUpHeld, 0);
  EXPECT_EQ(me_.HeldRewardText, "");
  me_.ShowHeldReward();
  EXPECT_EQ(shown_.size(), 1u) << "shown once";
}

TEST_F(BattleReward, TheFieldTakesTheValuesWhenMadeAndComparesWhenFreed) {
  // The program's wiring of the field's two hooks.
  FightFieldLinks().RecordStartValues = [this] { manage_.SnapshotParty(); };
  FightFieldLinks().ShowBattleReward = [this] { manage_.ShowBattleReward(); };
  SetExp(me_, 1000);
  {
    // Open makes the field and takes the start value of 1000. Leaving this block destroys the
    // builder and frees the field, which runs the comparison; the gain is 1250 - 1000 = 250.
    fixtures::FightFieldBuilder builder;
    builder.Open();
    SetExp(me_, 1250);
    // The EXP has changed already, but the text must wait until the field is freed.
    EXPECT_TRUE(shown_.empty());
  }
  EXPECT_EQ(shown_, (std::vector<Shown>{{"Hero EXP gained: 250", 6000}}));
}

}  // namespace battle_reward_test
