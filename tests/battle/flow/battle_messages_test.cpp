// The replies of major 11 through the real dispatcher: the ones handled here
// and the routes of the others to their named handlers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/flow/battle_messages.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "net/field_codec.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/actors/actor_world.h"
#include "tests/support/fight_field_builder.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

// Fixture that sends whole message bodies through the dispatcher and watches what they change: the
// player, the battle field, the sound streams or the message box. A temporary directory serves as
// the install root, so the sound files present are just those a test writes.
class BattleMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Install();
    LocalPlayer = &me_;
    // The root is set before ExeDir is read back from it. ExeDir is a global that other tests
    // share, so its old value is kept for TearDown.
    platform::SetInstallRoot(dir_.Path());
    savedExeDir_ = ExeDir;
    ExeDir = platform::InstallRoot();
  }
  void TearDown() override {
    // The player is freed while its device is still installed; audio_ is a fixture member, so the
    // global pointer to it must not stay behind.
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    LocalPlayer = nullptr;
    ExeDir = savedExeDir_;
    actortest::ActorWorld::Remove();
  }
  void Receive(const std::string& body) {
    net_.Connect.Handlers.DispatchMessage(uint8_t(body[0]), std::string_view(body).substr(1));
  }
  void StartSound() {
    // The device and the effects setting are in place before the player is created, and the ready
    // flag is checked at once, so a failed start is not mistaken for a missing sound later.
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
      // A stream slot may be empty, so the pointer is tested before Playing is asked.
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
  // Each message is recorded as its text followed by the duration in ms, as in "City battle rounds
  // max 2000". The callback writes to shown_, which is declared earlier and therefore outlives the
  // box.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + " " + std::to_string(ms));
  }};
};

TEST_F(BattleMessages, HealPillsAreToldOnlyWithTheAnnounceFlag) {
  Receive(fixtures::BodyWriter(11, 9).u8(3).u8(1).take());
  EXPECT_EQ(me_.AutoHealPills, 3);
  // The second byte is the flag: 1 announces the count, while 2 stores 12 silently, so the list
  // still holds a single message.
  Receive(fixtures::BodyWriter(11, 9).u8(12).u8(2).take());
  EXPECT_EQ(me_.AutoHealPills, 12);
  EXPECT_EQ(shown_, std::vector<std::string>{"Auto heal pill: 3 uses 2000"});
  // A body cut before the flag ends the handler; the count it stored stays.
  EXPECT_THROW(Receive(fixtures::BodyWriter(11, 9).u8(7).take()), net::RangeError);
  EXPECT_EQ(me_.AutoHealPills, 7);
  EXPECT_EQ(shown_.size(), 1u);

  Receive(fixtures::BodyWriter(11, 247).take());
  EXPECT_EQ(shown_.back(), "City battle rounds max 2000");
}

TEST_F(BattleMessages, TheBattleSoundIsTheWaveFileElseTheEffectFile) {
  StartSound();
  // Number 12 has both files, 34 only the effect file, and 12345 only a wave file with five
  // digits, one case for each branch of the name choice.
  Wave("sound/wav0012.wav");
  Wave("sound/SEB0012.wav");
  Wave("sound/SEB0034.wav");
  Wave("sound/wav12345.wav");
  // Earlier sounds are stopped first, so the list returned names only what this reply started.
  const auto play = [this](uint32_t n) {
    for (int i = kFirstEffectStream; i <= kLastEffectStream; ++i)
      SoundPlayer->Streams[size_t(i)]->Stop();
    Receive(fixtures::BodyWriter(11, 23).u32(n).take());
    return Playing();
  };
  // The number is padded to four digits, 12 becoming 0012, and the wav file wins over the SEB file
  // of the same number.
  EXPECT_EQ(play(12), std::vector<std::string>{ExeDir + "Sound\\wav0012.wav"});
  EXPECT_EQ(play(34), std::vector<std::string>{ExeDir + "Sound\\SEB0034.wav"});
  EXPECT_EQ(play(12345), std::vector<std::string>{ExeDir + "Sound\\wav12345.wav"});
  // A number with neither file starts no stream and raises no error.
  EXPECT_TRUE(play(56).empty());
  // The sound number takes four bytes, so a body with two fails the range check before anything
  // plays.
  EXPECT_THROW(Receive(fixtures::BodyWriter(11, 23).u16(12).take()), net::RangeError);
}

TEST_F(BattleMessages, EveryMinorOfTheMajorIsRegisteredOnceAndRoutedToItsHandler) {
  std::set<int> minors;
  for (const net::Dispatcher::Kind& k : net_.Connect.Handlers.registeredKinds())
    if (k.Major == 11) {
      // Inserting a minor that is already in the set returns false, which exposes a double
      // registration that comparing the sets alone would hide.
      EXPECT_TRUE(minors.insert(k.Minor).second) << k.Minor;
    }
  // Minors 2, 26 and 254 are absent here and are sent below to show that an unregistered minor is
  // ignored. A handler added to this major needs its minor in this list.
  const std::set<int> expected = {0,  1,   3,   4,   5,   9,   11,  12,  13,  14,
                                  15, 16,  17,  18,  19,  20,  21,  22,  23,  24,
                                  25, 230, 246, 247, 248, 249, 250, 251, 252, 253};
  EXPECT_EQ(minors, expected);

  // Without a battle field, and for minors the game does not use, nothing
  // happens.
  for (const std::string& body :
       {nettest::B({11, 14, 10}), nettest::B({11, 14, 0}), nettest::B({11, 12, 1}),
        nettest::B({11, 21, 1, 4, 5}), nettest::B({11, 248, 1}), nettest::B({11, 2, 1}),
        nettest::B({11, 26, 1}), nettest::B({11, 254})}) {
    EXPECT_NO_THROW(Receive(body)) << testing::PrintToString(body);
  }
  // The sub-kind is read with a range check.
  EXPECT_THROW(Receive(nettest::B({11, 13})), net::RangeError);
}

TEST_F(BattleMessages, ItemsDroppedOnTheFieldArePickedUpAndClearedAfterTheAction) {
  // Only ids 20001 and 20002 exist in the table, which makes 29999 in the drop an unknown item.
  // ItemTable has to point at it before a drop is handled.
  fixtures::TableFileWriter iw(tables::kItemLayout);
  iw.Add().U16(tables::item_field::Id, 20001);
  iw.Add().U16(tables::item_field::Id, 20002);
  tables::ListNoticeSink notices;
  TFItem items;
  items.LoadFromBytes(iw.Write(), {}, notices);
  ItemTable = &items;
  // Sub-kind 1 is a drop: a count of 3, then for each item a 16-bit id, the cell's x and y, and
  // two more bytes. The unknown item still carries its full six bytes, so the one after it is read
  // from the right place.
  const std::string drop = fixtures::BodyWriter(11, 13)
                               .u8(1)
                               .u8(3)
                               .u16(20001)
                               .u8(10)
                               .u8(20)
                               .u8(0)
                               .u8(0)
                               .u16(29999)
                               .u8(11)
                               .u8(20)
                               .u8(0)
                               .u8(0)  // unknown: skipped
                               .u16(20002)
                               .u8(12)
                               .u8(22)
                               .u8(0)
                               .u8(0)
                               .take();
  Receive(drop);  // no field: nothing
  fixtures::FightFieldBuilder b;
  TFightField& field = b.Open();
  TbattleFieldItemManager& m = *field.FieldItems;
  Receive(drop);
  EXPECT_EQ(m.Items[1].ItemId, 20001);
  // The skipped item leaves no gap: 20002 comes third in the message but takes record 2, and
  // record 3 stays empty. Records count from 1.
  EXPECT_EQ(m.Items[2].ItemId, 20002);
  EXPECT_EQ(m.Items[3].ItemId, 0);
  const TFieldPixel cell = BattleCellToScreen(10, 20);
  // The picture is placed 32 px right of the cell's origin, with y unchanged.
  EXPECT_EQ(m.Items[1].ScreenX, cell.X + 32);
  EXPECT_EQ(m.Items[1].ScreenY, cell.Y);
  EXPECT_EQ(m.Items[2].CellY, 22);

  // A building standing on an item's cell: any of its cells picks it up.
  TFieldElement& hut = *field.Elements[1];
  hut.CellCount = 2;
  hut.Cells[0] = {12, 22};
  hut.Cells[1] = {13, 23};
  hut.Shown = 1;
  field.ElementCount = 1;
  // Sub-kind 2 picks up an item; its coordinates are 16 bits wide, unlike the single bytes of a
  // drop.
  const auto take = [&](uint16_t x, uint16_t y) {
    Receive(fixtures::BodyWriter(11, 13).u8(2).u16(x).u16(y).take());
  };
  take(11, 20);  // nothing there
  // This cell holds no item itself; the building standing on it leads to its other cell, and so to
  // item 2. Item 1 lies outside the building and stays.
  take(13, 23);
  EXPECT_EQ(m.Items[2].Taken, 1);
  EXPECT_EQ(m.Items[1].Taken, 0);
  take(10, 20);
  EXPECT_EQ(m.Items[1].Taken, 1);
  EXPECT_EQ(m.Items[1].ItemId, 20001) << "drawn until the action ends";
  // Taking an item only marks it. This call empties the marked records, after which a search of
  // the cell returns -1.
  m.RemoveTakenItems();
  EXPECT_EQ(m.Items[1].ItemId, 0);
  EXPECT_EQ(m.Items[2].ItemId, 0);
  EXPECT_EQ(m.FindItem(10, 20), -1);
  // Fifteen records at most.
  for (int i = 0; i < 16; ++i)
    Receive(fixtures::BodyWriter(11, 13)
                .u8(1)
                .u8(1)
                .u16(20001)
                .u8(uint8_t(i))
                .u8(2)
                .u8(0)
                .u8(0)
                .take());
  // The 16 drops go to cells 0, 2 to 15, 2. The one with i = 14 fills record 15, the last, so the
  // one with i = 15 is discarded.
  EXPECT_EQ(m.Items[15].ItemId, 20001);
  EXPECT_EQ(m.FindItem(15, 2), -1) << "the sixteenth found no record";
  // The table is a local of this test, so the global must let go of it before it is destroyed.
  ItemTable = nullptr;
}

}  // namespace
