// The actor set's player state rows: emoticons by battle state (32/1), pose
// lists (32/2), the level-up word (5/10), other players' level and job
// (5/18, 5/23) and the item counters of the local player's bag (15/x).
#include "world/player_state_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/players_array.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"
#include "sound/sound_player.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "world/world_players.h"

namespace {

using fixtures::BodyWriter;
using Strings = std::vector<std::string>;

constexpr uint32_t kLocalId = 700'010, kIdA = 700'001, kIdB = 700'002, kIdAway = 700'009;

constexpr uint16_t kBoat = 48'100;    // a vehicle, record byte 45 = 4
constexpr uint16_t kCharm = 48'101;   // sub-kind 154, first bonus attribute 25
constexpr uint16_t kPlain = 48'102;   // none of the counters' items
constexpr uint16_t kSet = 34'220;     // of the 34206 set
constexpr uint16_t kKind = 34'414;    // of the 34408 kinds
constexpr uint16_t kSingle = 34'232;  // the one item of 15/31

class PlayerStateRows : public ::testing::Test {
 protected:
  PlayerStateRows() {
    RegisterPlayerStateRows(w_.Connect.Handlers);
    w_.Player.CharId = kLocalId;
    CreatePlayersArray();
    CreateWorldPlayers();
    WHumManage = &list_;
    namespace f = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kBoat).U8(f::Kind, 39).U8(f::Rank, 4);
    AddItem(items, kCharm).U8(f::SubKind, 154).U16(f::BonusAttr1, 25);
    for (uint16_t id : {kPlain, kSet, kKind, kSingle})
      AddItem(items, id);
    tables::ListNoticeSink notices;
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
  }
  ~PlayerStateRows() override {
    ItemTable = nullptr;
    list_.Clear();
    WHumManage = nullptr;
    FreeWorldPlayers();
    FreePlayersArray();
    PlayerStateLinks() = {};
  }

  TPlayers& Add(int32_t slot, uint32_t id) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    return *PlayersArray[size_t(slot)];
  }

  bool Send(const BodyWriter& body) { return w_.Connect.DispatchBody(body.str()); }

  PlayerNet w_;
  TWHumManage list_;
  std::unique_ptr<TFItem> items_;
};

TEST_F(PlayerStateRows, PoseListStopsAtTheLocalPlayer) {
  TPlayers& a = Add(3, kIdA);
  TPlayers& b = Add(5, kIdB);
  // Frame set 49 is action 46 facing 3; 31 is action 30.
  ASSERT_TRUE(
      Send(BodyWriter(32, 2).u32(kIdA).u8(49).u32(kIdAway).u8(49).u32(kLocalId).u8(31).u32(kIdB).u8(
          49)));
  EXPECT_EQ(a.FrameSet, 49);
  EXPECT_EQ(a.Action, 46);
  EXPECT_EQ(w_.Player.FrameSet, 31);
  EXPECT_EQ(w_.Player.Action, 30);
  EXPECT_EQ(b.FrameSet, 0);
  EXPECT_EQ(b.Action, 0);

  // A cut last entry: the whole ones before it count, then a range error.
  EXPECT_FALSE(Send(BodyWriter(32, 2).u32(kIdB).u8(49).u32(kIdA).u8(31).u16(1)));
  EXPECT_EQ(b.FrameSet, 49);
  EXPECT_EQ(a.FrameSet, 31);
}

TEST_F(PlayerStateRows, EmoticonsReachTheLocalPlayerAndPlayersInView) {
  TPlayers& a = Add(3, kIdA);
  ASSERT_TRUE(Send(BodyWriter(32, 1).u32(kLocalId).u8(7)));
  ASSERT_TRUE(Send(BodyWriter(32, 1).u32(kIdA).u8(12)));
  EXPECT_EQ(w_.Player.EmoticonNumber, 7);
  EXPECT_EQ(a.EmoticonNumber, 12);
}

TEST_F(PlayerStateRows, EmoticonsOutsideViewOrInStateFourChangeNothing) {
  std::vector<std::string> fights;
  PlayerStateLinks().FightEmoticon = [&](std::string_view p) { fights.emplace_back(p); };
  const std::string away = BodyWriter(32, 1).u32(kIdAway).u8(7).take();
  const std::string local = BodyWriter(32, 1).u32(kLocalId).u8(7).take();

  EXPECT_TRUE(w_.Connect.DispatchBody(away));  // nobody in view has the id
  w_.Player.BattleState = 4;
  EXPECT_TRUE(w_.Connect.DispatchBody(local));  // dropped
  EXPECT_EQ(fights, Strings{});

  // Any other battle state is the battle field's.
  w_.Player.BattleState = 2;
  EXPECT_TRUE(w_.Connect.DispatchBody(local));
  EXPECT_EQ(fights, Strings{local.substr(1)});

  // Outside battles a body without its emoticon byte is a range error.
  w_.Player.BattleState = 0;
  EXPECT_FALSE(w_.Connect.DispatchBody(BodyWriter(32, 1).u32(kLocalId).take()));
}

TEST_F(PlayerStateRows, LevelAndJobOfOtherPlayers) {
  TPlayers& a = Add(3, kIdA);
  w_.Player.StoreAttribute(35, 20);
  ASSERT_TRUE(Send(BodyWriter(5, 18).u32(kLocalId).u8(77)));
  EXPECT_EQ(w_.Player.StoredAttribute(35), 20);  // its own level is not taken
  ASSERT_TRUE(Send(BodyWriter(5, 18).u32(kIdA).u8(77)));
  EXPECT_EQ(a.StoredAttribute(35), 77);
  EXPECT_FALSE(Send(BodyWriter(5, 18).u32(kIdA)));  // no level byte

  // The job goes to the actor, the world-list entry and the friends window.
  std::vector<std::string> calls;
  PlayerStateLinks().SetFriendJob = [&](uint32_t id, uint8_t job) {
    calls.push_back("friend " + std::to_string(id) + " " + std::to_string(job));
  };
  PlayerStateLinks().SetGuildMemberJob = [&](uint32_t id, uint8_t job) {
    calls.push_back("member " + std::to_string(id) + " " + std::to_string(job));
  };
  WorldPlayers[4] = std::make_unique<TWorldPlayer>();
  WorldPlayers[4]->Id = kIdA;
  ASSERT_TRUE(Send(BodyWriter(5, 23).u32(kIdA).u8(9)));
  EXPECT_EQ(a.StoredAttribute(31), 9);
  EXPECT_EQ(WorldPlayers[4]->Look[kLookJob], 9);
  ASSERT_TRUE(Send(BodyWriter(5, 23).u32(kLocalId).u8(8)));
  EXPECT_EQ(w_.Player.StoredAttribute(31), 8);
  EXPECT_EQ(calls,
            (Strings{"friend 700001 9", "member 700001 9", "friend 700010 8", "member 700010 8"}));
}

TEST_F(PlayerStateRows, FuelIsCappedByTheRecordsByte45) {
  struct CapCase {
    uint8_t G;
    uint32_t Cap;
  };
  // ceil(g^1.3) x 1800: 4^1.3 = 6.06 -> 7; 255^1.3 = 1344.3 -> 1345.
  for (const CapCase c : {CapCase{0, 0}, {1, 1'800}, {2, 5'400}, {4, 12'600}, {255, 2'421'000}})
    EXPECT_EQ(VehicleFuelCap(c.G), c.Cap) << int(c.G);

  TThing& slot = w_.Player.Inventory[7];
  slot.ItemId = kBoat;
  slot.VehicleState = 2;
  w_.Player.VehicleState = 2;
  const auto fuel = [&](uint32_t id, uint32_t amount) {
    return Send(BodyWriter(15, 14).u8(7).u32(id).u32(amount).u16(33));
  };
  ASSERT_TRUE(fuel(kLocalId, 20'000));
  EXPECT_EQ(slot.Value1, 12'600u);
  EXPECT_EQ(slot.Content, 33);
  ASSERT_TRUE(fuel(kLocalId, 0xFFFF'FFFF));  // never below the cap as a sign
  EXPECT_EQ(slot.Value1, 12'600u);
  ASSERT_TRUE(fuel(kLocalId, 500));
  EXPECT_EQ(slot.Value1, 500u);

  // Another player's id, walking, a slot not in use: nothing.
  ASSERT_TRUE(fuel(kIdA, 900));
  w_.Player.VehicleState = 0;
  ASSERT_TRUE(fuel(kLocalId, 900));
  w_.Player.VehicleState = 2;
  slot.VehicleState = 1;
  ASSERT_TRUE(fuel(kLocalId, 900));
  EXPECT_EQ(slot.Value1, 500u);
}

TEST_F(PlayerStateRows, ItemCountersTakeTheirOwnItemsInSlotsOneToFifty) {
  struct Case {
    const char* Name;
    uint8_t Minor;
    uint16_t Item;
    uint32_t Value, Value2;  // the slot's counters afterwards, from 5 and 6
  };
  const Case cases[] = {
      {"charge", 29, kCharm, 0x0102'0304, 6}, {"charge, other item", 29, kPlain, 5, 6},
      {"set", 30, kSet, 5, 0x0304},           {"set, other item", 30, kPlain, 5, 6},
      {"kind", 35, kKind, 5, 0x0304},         {"kind, other item", 35, kPlain, 5, 6},
      {"single", 31, kSingle, 5, 0x0304},     {"single, other item", 31, kSet, 5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (uint8_t s : {uint8_t(1), uint8_t(50)}) {
      TThing& slot = w_.Player.Inventory[s];
      slot = TThing(s);
      slot.ItemId = c.Item;
      slot.Value1 = 5;
      slot.Content = 6;
      ASSERT_TRUE(Send(BodyWriter(15, c.Minor).u8(s).u32(0x0102'0304)));
      EXPECT_EQ(slot.Value1, c.Value);
      EXPECT_EQ(slot.Content, c.Value2);
    }
  }
  // Slots 0 and 51 are no bag slots: nothing, and nothing read past slot 50.
  for (uint8_t s : {uint8_t(0), uint8_t(51)}) {
    w_.Player.Inventory[0].ItemId = kSingle;
    w_.Player.Inventory[0].Content = 6;
    ASSERT_TRUE(Send(BodyWriter(15, 31).u8(s).u32(9)));
    EXPECT_EQ(w_.Player.Inventory[0].Content, 6);
  }
}

// The level-up word: the sound plays for the local player only, and before
// its word starts.
class LevelUpRow : public PlayerStateRows {
 protected:
  LevelUpRow() {
    platform::SetInstallRoot(dir_.Path());
    ExeDir = platform::InstallRoot();
    const auto samples = fixtures::SineSamples(2'205, 1, 300, 22'050, 8000);
    dir_.Write("sound/wav0153.wav",
               fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
    // The effects switch is asked as the sound starts: note who has a word
    // by then.
    SoundLinks().SettingsEffectsOn = [this] {
      sounds_.push_back(w_.Player.RisingTime == 0 ? "sound, no word yet" : "sound after word");
      return true;
    };
    SoundDevice = &device_;
    platform::ForgetDirectoryCache();
    CreateArchives();
    CreateSoundPlayer();
  }
  ~LevelUpRow() override {
    FreeSoundPlayer();
    FreeArchives();
    SoundReady = 0;
    SoundDevice = nullptr;
    SoundLinks() = {};
    platform::ForgetDirectoryCache();
  }

  fixtures::TempDir dir_;
  platform::NullAudioDevice device_;
  Strings sounds_;
};

TEST_F(LevelUpRow, SoundsForTheLocalPlayerBeforeItsWord) {
  ASSERT_EQ(SoundReady, 1);
  Add(3, kIdA);
  ASSERT_TRUE(Send(BodyWriter(5, 10).u32(kIdA)));
  ASSERT_TRUE(Send(BodyWriter(5, 10).u32(kIdAway)));
  EXPECT_EQ(sounds_, Strings{});
  ASSERT_TRUE(Send(BodyWriter(5, 10).u32(kLocalId)));
  ASSERT_FALSE(sounds_.empty());
  EXPECT_EQ(sounds_.front(), "sound, no word yet");
}

}  // namespace
