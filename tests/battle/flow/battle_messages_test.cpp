// The replies of major 11 through the real dispatcher: the ones handled here
// and the routes of the others to their named handlers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/flow/battle_messages.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "net/field_codec.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/actors/actor_world.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

class BattleMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Install();
    LocalPlayer = &me_;
    platform::SetInstallRoot(dir_.Path());
    savedExeDir_ = ExeDir;
    ExeDir = platform::InstallRoot();
  }
  void TearDown() override {
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    BattleMessageLinks() = {};
    LocalPlayer = nullptr;
    ExeDir = savedExeDir_;
    actortest::ActorWorld::Remove();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void StartSound() {
    SoundDevice = &audio_;
    SoundLinks().SettingsEffectsOn = [] { return true; };
    CreateSoundPlayer();
    ASSERT_EQ(SoundReady, 1);
  }
  void Wave(const std::string& relative) {
    const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
    dir_.Write(relative, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  }
  // The files the effect streams play.
  static std::vector<std::string> Playing() {
    std::vector<std::string> files;
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i) {
      const auto& s = SoundPlayer->Streams[size_t(i)];
      if (s && s->Playing()) files.push_back(s->FileName());
    }
    return files;
  }

  nettest::NetSession net_{RegisterBattleMessages};
  actortest::ActorWorld world_;
  TPlayer me_;
  fixtures::TempDir dir_;
  std::string savedExeDir_;
  platform::NullAudioDevice audio_;
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(BattleMessages, HealPillsAreToldOnlyWithTheAnnounceFlag) {
  Receive(fixtures::BodyWriter(11, 9).u8(3).u8(1).take());
  EXPECT_EQ(me_.AutoHealPills, 3);
  Receive(fixtures::BodyWriter(11, 9).u8(12).u8(2).take());
  EXPECT_EQ(me_.AutoHealPills, 12);
  EXPECT_EQ(shown_, std::vector<std::string>{"Auto heal pill 3use 2000"});
  // A body cut before the flag ends the handler; the count it stored stays.
  EXPECT_THROW(Receive(fixtures::BodyWriter(11, 9).u8(7).take()), net::RangeError);
  EXPECT_EQ(me_.AutoHealPills, 7);
  EXPECT_EQ(shown_.size(), 1u);

  Receive(fixtures::BodyWriter(11, 247).take());
  EXPECT_EQ(shown_.back(), "City battle rounds max 2000");
}

TEST_F(BattleMessages, TheBattleSoundIsTheWaveFileElseTheEffectFile) {
  StartSound();
  Wave("sound/wav0012.wav");
  Wave("sound/SEB0012.wav");
  Wave("sound/SEB0034.wav");
  Wave("sound/wav12345.wav");
  const auto play = [this](uint32_t n) {
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i)
      SoundPlayer->Streams[size_t(i)]->Stop();
    Receive(fixtures::BodyWriter(11, 23).u32(n).take());
    return Playing();
  };
  EXPECT_EQ(play(12), std::vector<std::string>{ExeDir + "Sound\\wav0012.wav"});
  EXPECT_EQ(play(34), std::vector<std::string>{ExeDir + "Sound\\SEB0034.wav"});
  EXPECT_EQ(play(12345), std::vector<std::string>{ExeDir + "Sound\\wav12345.wav"});
  EXPECT_TRUE(play(56).empty());
  EXPECT_THROW(Receive(fixtures::BodyWriter(11, 23).u16(12).take()), net::RangeError);
}

TEST_F(BattleMessages, EveryMinorOfTheMajorIsRegisteredOnceAndRoutedToItsHandler) {
  std::set<int> minors;
  for (const net::Dispatcher::Kind& k : net_.Connect.Handlers.registeredKinds())
    if (k.Major == 11) {
      EXPECT_TRUE(minors.insert(k.Minor).second) << k.Minor;
    }
  const std::set<int> expected = {0,  1,   3,   4,   5,   9,   11,  12,  13,  14,
                                  15, 16,  17,  18,  19,  20,  21,  22,  23,  24,
                                  25, 230, 246, 247, 248, 249, 250, 251, 252, 253};
  EXPECT_EQ(minors, expected);

  std::vector<std::string> calls;
  TBattleMessageLinks& l = BattleMessageLinks();
  const auto record = [&calls](const char* name) {
    return [&calls, name](std::string_view payload) {
      calls.push_back(std::string(name) + " " + std::to_string(payload.size()));
    };
  };
  l.RecvFighterRoles = record("roles");
  l.RevAddItems = record("items");
  l.RevTakeItem = record("taken");
  l.RevFighterEquipment = record("equipment");
  l.RevSideTurn = record("side");
  l.RevShatterFighter = record("shatter");
  l.RevMissionResult = record("mission");
  struct Case {
    std::string Body;
    const char* Expected;  // "" for nothing
  } cases[] = {
      {nettest::B({11, 4, 1, 2, 3}), "roles 4"},
      {nettest::B({11, 13, 1, 9}), "items 3"},
      {nettest::B({11, 13, 2}), "taken 2"},
      {nettest::B({11, 13, 3}), ""},
      {nettest::B({11, 14, 9}), "equipment 2"},
      {nettest::B({11, 14, 10}), ""},
      {nettest::B({11, 14, 0}), ""},
      // Without a battle field these do nothing.
      {nettest::B({11, 12, 1}), ""},
      {nettest::B({11, 21, 1, 4, 5}), ""},
      {nettest::B({11, 248, 1}), ""},
      // Minors the game does not use.
      {nettest::B({11, 2, 1}), ""},
      {nettest::B({11, 26, 1}), ""},
      {nettest::B({11, 254}), ""},
  };
  for (const Case& c : cases) {
    calls.clear();
    Receive(c.Body);
    EXPECT_EQ(calls,
              c.Expected[0] ? std::vector<std::string>{c.Expected} : std::vector<std::string>{})
        << testing::PrintToString(c.Body);
  }
  // The sub-kind is read with a range check.
  EXPECT_THROW(Receive(nettest::B({11, 13})), net::RangeError);
}

}  // namespace
