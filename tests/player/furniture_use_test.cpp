// Using house furniture and baths through the server's messages: poses by
// the picture's facing, refusals, music, partner training, the teleport pad,
// standing up with its requests, baths with the pet beside and its story,
// and the special floor's item.
#include "player/furniture_use.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/figure_links.h"
#include "actors/players_array.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "platform/arith_errors.h"
#include "platform/audio.h"
#include "player/layouts.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "tests/actors/look_tables.h"
#include "tests/player/player_net.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"

namespace {

constexpr uint32_t kLocal = 1000;
constexpr uint32_t kOther = 900;  // in view, slot 5
constexpr int32_t kOtherSlot = 5;
constexpr int32_t kX = 400;  // every placed object stands here
constexpr int32_t kY = 300;

using fixtures::BodyWriter;
using nettest::B;

class FurnitureTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    w_ = std::make_unique<PlayerNet>();
    RegisterFurnitureMessages(w_->Connect.Handlers, w_->Connect.Builders);
    w_->Player.CharId = kLocal;
    PlayersArray[kOtherSlot] = std::make_unique<TPlayers>(kOtherSlot);
    Other().CharId = kOther;
    ActorContextLinks().LocalRecord = [this] {
      TLocalRecord record;
      record.HouseOwnerId = houseOwner_;
      return record;
    };
    FigureLinks().Furniture = [this](uint32_t number) -> std::optional<TFurnitureView> {
      const auto it = placed_.find(number);
      if (it == placed_.end()) return std::nullopt;
      return it->second;
    };
    TFurnitureLinks& f = FurnitureLinks();
    f.ShowTransmitForm = [this](bool arrival) { transmits_.push_back(arrival); };
    f.OwnFurnitureState = [this](uint16_t n) { return n == bedNumber_ ? bedState_ : uint8_t(0); };
    f.SetPendingFurniture = [this](uint16_t n) { pending_ = n; };
    f.PendingFurniture = [this] { return pending_; };
    f.PlayStoryMovie = [this](const std::string& name) { movies_.push_back(name); };
    f.SetSpecFloorShown = [this](bool shown) { floorShown_ = shown; };
    f.PlaceSpecFloorItem = [this](uint16_t item, int32_t x, int32_t y, uint16_t map) {
      floorItem_ = {item, x, y, map};
    };
  }

  void TearDown() override {
    FurnitureLinks() = {};
    FigureLinks() = {};
    FreePlayersArray();
    w_.reset();
    PicDbTest::TearDown();
  }

  TPlayer& Local() { return w_->Player; }
  TPlayers& Other() { return *PlayersArray[kOtherSlot]; }

  // Places furniture `number` of `item` whose picture is named `picture`.
  void Place(uint16_t number, uint16_t item, const std::string& picture) {
    if (PicDB->IndexOfName(picture) < 0)
      PicDB->AddPicture(Bmp(4, 4, {200, 100, 50}), picture, "", 0, true);
    placed_[number] = TFurnitureView{item, PicDB->IndexOfName(picture), kX, kY, 60, 40, false};
  }

  bool Dispatch(BodyWriter body) { return w_->Connect.DispatchBody(body.take()); }
  bool Used(uint32_t id, uint16_t number, uint8_t seat) {
    return Dispatch(BodyWriter(23, 75).u32(id).u16(number).u8(seat));
  }
  bool Bath(uint32_t id, uint16_t number, uint8_t place) {
    return Dispatch(BodyWriter(23, 73).u32(id).u16(number).u8(place));
  }
  std::vector<std::string> Sent() const { return w_->Sent(); }

  std::unique_ptr<PlayerNet> w_;
  std::map<uint32_t, TFurnitureView> placed_;
  uint32_t houseOwner_ = kLocal;
  std::vector<bool> transmits_;
  uint16_t bedNumber_ = 0;
  uint8_t bedState_ = 0;
  uint16_t pending_ = 0;
  std::vector<std::string> movies_;
  bool floorShown_ = false;
  struct FloorItem {
    uint16_t Item = 0;
    int32_t X = 0, Y = 0;
    uint16_t Map = 0;
    bool operator==(const FloorItem&) const = default;
  } floorItem_;
};

// --- Poses --------------------------------------------------------------------------------

struct PoseCase {
  uint16_t Item;
  const char* Picture;
  uint8_t Seat;
  int32_t X, Y;
  uint8_t FrameSet;
};

// The picture's number alone decides the side: the same item takes the odd
// or the even pose, and two-seat pieces place seat 2 on its own. (The local
// player's emotes are refused on a piece, so the pose's frame set stays.)
TEST_F(FurnitureTest, ThePictureNumbersParityPicksThePoseSide) {
  const PoseCase cases[] = {
      {39482, "30001", 1, kX + 15, kY + 30, 49}, {39482, "30002", 1, kX - 15, kY + 30, 51},
      {39133, "30003", 2, kX + 30, kY + 16, 49}, {39133, "30004", 2, kX - 28, kY + 16, 51},
      {39480, "30005", 1, kX + 2, kY + 9, 51},   {39480, "30006", 2, kX + 29, kY + 25, 49},
      {39110, "30007", 1, kX - 45, kY + 20, 51}, {39110, "30008", 1, kX + 45, kY + 20, 49},
      {39166, "30010", 1, kX, kY - 10, 51},      {39477, "30011", 1, kX + 5, kY + 35, 11},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Item) + " " + c.Picture);
    Place(7, c.Item, c.Picture);
    ASSERT_TRUE(Used(kLocal, 7, c.Seat));
    EXPECT_EQ(Local().PosX, c.X);
    EXPECT_EQ(Local().PosY, c.Y);
    EXPECT_EQ(Local().FrameSet, c.FrameSet);
    EXPECT_EQ(Local().FurnitureInUse, 7);
  }
}

// The local player keeps its pose's frame set: its emotes are refused while
// it uses the piece, so no emote report goes out either.
TEST_F(FurnitureTest, TheLocalPlayerKeepsThePoseFrameSetAndTheViewCentresOnThePiece) {
  Place(3, 39046, "30002");
  Local().Action = 8;
  w_->World.View.HasMap = true;
  ASSERT_TRUE(Used(kLocal, 3, 1));
  EXPECT_EQ(Local().FrameSet, 51);
  EXPECT_EQ(Local().Action, 8);
  EXPECT_EQ(Local().EmotePlaying, 0);
  EXPECT_EQ(w_->World.Centred, (std::vector<std::pair<int32_t, int32_t>>{{kX, kY}}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FurnitureTest, AnyoneInATeamIsRefusedAndOnlyTheLocalPlayerIsTold) {
  Place(3, 39046, "30001");
  for (const uint8_t role : {uint8_t(1), uint8_t(2)}) {
    Local().TeamRole = role;
    w_->Timed.Text.clear();
    ASSERT_TRUE(Used(kLocal, 3, 1));
    EXPECT_EQ(Local().FurnitureInUse, 0);
    EXPECT_EQ(Local().FurnitureSeat, 0);
    EXPECT_EQ(w_->Timed.Text, "Can't use in team");
    EXPECT_EQ(w_->Timed.DurationMs, 2000);
  }
  Local().TeamRole = 0;
  Other().TeamRole = 2;
  w_->Timed.Text.clear();
  Other().PosX = 10;
  ASSERT_TRUE(Used(kOther, 3, 1));
  EXPECT_EQ(Other().FurnitureInUse, 0);
  EXPECT_EQ(Other().PosX, 10);
  EXPECT_EQ(w_->Timed.Text, "");
}

TEST_F(FurnitureTest, AnUnplacedNumberIsKeptWithoutAPose) {
  Local().PosX = 10;
  ASSERT_TRUE(Used(kLocal, 44, 2));
  EXPECT_EQ(Local().FurnitureInUse, 44);
  EXPECT_EQ(Local().FurnitureSeat, 2);
  EXPECT_EQ(Local().PosX, 10);
}

// A ridden local player gets off first (the partners' request 15/12); the
// piano seats it without getting off.
TEST_F(FurnitureTest, SeatsDismountButThePianoDoesNot) {
  w_->Connect.Builders.on(
      15, 12,
      [](uint8_t, uint32_t, net::BodyList& out) {
        out.add(std::string{15, 12});
      },
      "partners");
  Local().Pets[3]->CharId = 12004;
  Local().RidePetSlot = 3;
  Local().RidingPet = 1;
  Place(5, 39110, "30002");
  ASSERT_TRUE(Used(kLocal, 5, 1));
  EXPECT_EQ(Local().RidingPet, 1);
  EXPECT_EQ(Local().PianoPlaying, 1);
  EXPECT_TRUE(Sent().empty());

  Place(6, 39046, "30002");
  ASSERT_TRUE(Used(kLocal, 6, 1));
  EXPECT_EQ(Local().RidingPet, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({15, 12})});
  EXPECT_EQ(Local().FrameSet, 51);
}

// The music furniture starts BGM0040 at once; walking off gives the scene
// its own music back, at once too, and tells the server (23/72).
TEST_F(FurnitureTest, MusicFurniturePlaysItsTuneUntilThePlayerStandsUp) {
  fixtures::TableFileWriter scenes(tables::kSceneLayout, kTestKeys);
  namespace scf = tables::scene_field;
  scenes.Add().U16(scf::Id, 10000);
  scenes.Add().U16(scf::Id, 10001).Str(scf::Music, scf::MusicCapacity, "BGM0011");
  TFSceneData sceneTable;
  tables::ListNoticeSink notices;
  sceneTable.ReadBytes(scenes.Write(), kTestKeys, notices);
  SceneTable = &sceneTable;
  Local().SceneNumber = 10001;
  platform::NullAudioDevice audio;
  SoundDevice = &audio;
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  for (const char* name : {"Sound/BGM0040.wav", "Sound/BGM0011.wav"})
    Write(name, fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));

  Place(9, 39487, "30001");
  ASSERT_TRUE(Used(kLocal, 9, 1));
  EXPECT_EQ(LastMusicFile, ExeDir + "Sound\\BGM0040.wav");
  EXPECT_EQ(Local().FrameSet, 21);

  LeaveFurniture(Local());
  EXPECT_EQ(Local().FurnitureInUse, 0);
  EXPECT_EQ(LastMusicFile, ExeDir + "Sound\\BGM0011.wav");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 72})});

  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
  LastMusicFile.clear();
  SceneTable = nullptr;
}

TEST_F(FurnitureTest, PartnerTrainingNeedsATrainableCurrentPet) {
  actortest::LookTables tables;
  tables.LoadNpcs({{12004, 3, 0, 0, 0, 0}, {4001, 0, 0, 0, 0, 0}});
  Place(2, 39105, "30001");

  ASSERT_TRUE(Used(kLocal, 2, 1));
  EXPECT_EQ(w_->Timed.Text, "No partner to train");
  EXPECT_EQ(w_->Timed.DurationMs, 1000);
  EXPECT_EQ(Local().FurnitureInUse, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 72})});

  // A current pet whose NPC record has no body byte cannot train.
  Local().Pets[4]->CharId = 4001;
  Local().CurrentPetSlot = 4;
  Local().CurrentPetId = 4001;
  w_->ClearSent();
  ASSERT_TRUE(Used(kLocal, 2, 1));
  EXPECT_EQ(w_->Timed.Text, "Can't use, nothing to train");
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 72})});

  // The search runs over slots 1..10: a pet in slot 9 trains.
  Local().Pets[9]->CharId = 12004;
  Local().CurrentPetSlot = 9;
  Local().CurrentPetId = 12004;
  w_->ClearSent();
  ASSERT_TRUE(Used(kLocal, 2, 1));
  EXPECT_EQ(Local().FurnitureInUse, 2);
  EXPECT_EQ(Local().TrainingFigure->CharId, 12004u);
  EXPECT_EQ(Local().TrainingFigure->PosX, kX + 16);
  EXPECT_EQ(Local().TrainingFigure->PosY, kY + 8);
  EXPECT_TRUE(Sent().empty());
}

// The pad's window opens for the local player only, warned when it came
// onto the pad from elsewhere; another player only takes the pose.
TEST_F(FurnitureTest, TheTeleportWindowOpensForTheLocalPlayerOnly) {
  Place(8, 39477, "30001");
  ASSERT_TRUE(Used(kOther, 8, 1));
  EXPECT_EQ(Other().PosY, kY + 35);
  EXPECT_TRUE(transmits_.empty());

  Local().PosX = 10;
  Local().PosY = 10;
  ASSERT_TRUE(Used(kLocal, 8, 1));
  ASSERT_TRUE(Used(kLocal, 8, 1));  // already on the pad
  EXPECT_EQ(transmits_, (std::vector<bool>{true, false}));
}

// A bed whose own record is marked reports the pending number (62/66); a
// number above 130 is not sent.
TEST_F(FurnitureTest, StandingUpFromAMarkedBedReportsIt) {
  Place(12, 39509, "30001");
  bedNumber_ = 12;
  bedState_ = 1;
  Local().FurnitureInUse = 12;
  Local().PianoPlaying = 1;
  LeaveFurniture(Local());
  EXPECT_EQ(Local().PianoPlaying, 0);
  EXPECT_EQ(pending_, 12);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({23, 72}), B({62, 66, 12, 0, 1})}));

  w_->ClearSent();
  pending_ = 131;
  w_->Connect.Send(62, 66, 0);
  EXPECT_TRUE(Sent().empty());
}

// --- Messages -----------------------------------------------------------------------------

// 23/74 clears the use and the bath before emote 12, so the local player
// plays it.
TEST_F(FurnitureTest, LeavingTheFurnitureClearsItsFlagsBeforeEmote12) {
  Local().FurnitureInUse = 4;
  Local().Bathing = 1;
  Local().BathFurniture = 4;
  Local().BathArea = 4;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 74).u32(kLocal)));
  EXPECT_EQ(Local().FurnitureInUse, 0);
  EXPECT_EQ(Local().Bathing, 0);
  EXPECT_EQ(Local().BathFurniture, 0);
  EXPECT_EQ(Local().BathArea, 0);
  EXPECT_EQ(Local().Action, 12);
}

TEST_F(FurnitureTest, PianoAndGatheringStatesFollowTheirMessages) {
  Place(5, 39110, "30001");
  ASSERT_TRUE(Used(kOther, 5, 2));
  EXPECT_EQ(Other().FurnitureSeat, 1);  // the piano has one seat
  EXPECT_EQ(Other().PianoPlaying, 1);
  ASSERT_TRUE(Dispatch(BodyWriter(23, 76).u32(kOther)));
  EXPECT_EQ(Other().PianoPlaying, 0);

  ASSERT_TRUE(Dispatch(BodyWriter(23, 233).u32(kOther)));
  EXPECT_EQ(Other().Gathering, 1);
  EXPECT_EQ(Other().Action, 46);
  ASSERT_TRUE(Dispatch(BodyWriter(23, 234).u32(kOther)));
  EXPECT_EQ(Other().Gathering, 0);
  EXPECT_EQ(Other().Action, 8);

  // A player out of view changes nothing.
  EXPECT_TRUE(Dispatch(BodyWriter(23, 233).u32(4242)));
}

TEST_F(FurnitureTest, TheSpecialFloorItemTakesItsSpot) {
  Local().FloorKind = 3;
  // Kind, spot, a byte the client skips, the item and the shown byte.
  ASSERT_TRUE(Dispatch(BodyWriter(23, 160).u8(13).u8(2).u8(3).u8(0xEE).u16(39300).u8(1)));
  EXPECT_TRUE(floorShown_);
  EXPECT_EQ(floorItem_, (FloorItem{39300, 372, 635, 10083}));

  // Another floor: nothing; a spot beyond the table sets the flag only.
  floorShown_ = false;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 160).u8(13).u8(1).u8(1).u8(0).u16(39300).u8(1)));
  EXPECT_FALSE(floorShown_);
  EXPECT_TRUE(Dispatch(BodyWriter(23, 160).u8(13).u8(2).u8(4).u8(0).u16(39301).u8(1)));
  EXPECT_TRUE(floorShown_);
  EXPECT_EQ(floorItem_.Item, 39300);
}

// --- Baths --------------------------------------------------------------------------------

TEST_F(FurnitureTest, ABathPlacesTheActorByItemFacingAndPlace) {
  Place(20, 39470, "30001");  // odd facing: base (X + 30, Y + 10)
  ASSERT_TRUE(Bath(kOther, 20, 2));
  EXPECT_EQ(Other().PosX, kX + 30 - 25);
  EXPECT_EQ(Other().PosY, kY + 10 + 15);
  EXPECT_EQ(Other().BathFurniture, 20);
  EXPECT_EQ(Other().Bathing, 1);
  EXPECT_EQ(Other().Action, 66);

  // The side bath with place 0: (X, Y + 13), frame set 15 even or 9 odd.
  for (const auto& [picture, set] : {std::pair{"30002", 15}, std::pair{"30003", 9}}) {
    Place(21, kSideBath, picture);
    ASSERT_TRUE(Bath(kOther, 21, 0));
    EXPECT_EQ(Other().PosX, kX);
    EXPECT_EQ(Other().PosY, kY + 13);
    EXPECT_EQ(Other().FrameSet, set);
  }
}

// The local player's item for places 0 and 1 comes from its house layout;
// an unplaced number is only recorded.
TEST_F(FurnitureTest, TheLocalBathRecordsTheNumberAndBringsThePet) {
  Local().HomeLayout = std::make_unique<TGY_FurnitureMng>();
  Local().HomeLayout->Items[30] = 39024;
  Local().PosX = 10;
  ASSERT_TRUE(Bath(kLocal, 30, 1));
  EXPECT_EQ(Local().BathArea, 30);
  EXPECT_EQ(Local().PosX, 10);
  EXPECT_EQ(Local().Bathing, 0);

  Local().Pets[2]->CharId = 12004;
  Local().CurrentPetSlot = 2;
  Local().CurrentPetId = 12004;
  Place(30, 39005, "30002");  // the layout's item wins for place 1
  ASSERT_TRUE(Bath(kLocal, 30, 1));
  EXPECT_EQ(Local().PosX, kX - 6);  // 39024 even: (X, Y + 15) + (-6, -2)
  EXPECT_EQ(Local().PosY, kY + 13);
  EXPECT_EQ(Local().BathFurniture, 30);
  const THuman& pet = *Local().TrainingFigure;
  EXPECT_EQ(pet.CharId, 12004u);
  EXPECT_EQ(pet.Bathing, 1);
  EXPECT_EQ(pet.PosX, kX + 35);
  EXPECT_EQ(pet.PosY, kY + 30);
}

// A partner's leader following into the bath: 23/55 with the house owner
// and the number.
TEST_F(FurnitureTest, TheLocalPlayerFollowsItsLeaderIntoTheBath) {
  houseOwner_ = 777;
  Place(20, 39031, "30001");
  Local().TeamLeaderId = kOther;
  ASSERT_TRUE(Dispatch(BodyWriter(23, 73).u32(kOther).u16(20).u8(1).u32(555)));
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 55, 0x09, 0x03, 0, 0, 20, 0})});
  EXPECT_EQ(Other().Visible, 1);  // the partner is not the leader: place 1 < 3

  // With the leader as partner nobody follows; the partner's bath hides it.
  w_->ClearSent();
  ASSERT_TRUE(Dispatch(BodyWriter(23, 73).u32(kOther).u16(20).u8(1).u32(kOther)));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Other().Visible, 0);
}

class BathStoryTest : public FurnitureTest {
 protected:
  void SetUp() override {
    FurnitureTest::SetUp();
    namespace mf = tables::mark_field;
    fixtures::TableFileWriter w(tables::kMarkLayout);
    w.Add().Str(mf::Name, mf::TextCapacity, "Story").U16(mf::Id, 21085).U16(mf::Number, 40);
    tables::ListNoticeSink notices;
    marks_.LoadFromBytes(w.Write(), {}, notices);
    MarkTable = &marks_;
    Write("sty/M12004001.sty", fixtures::Bytes{1, 2, 3});
    Local().BodyType = 3;
    Local().Pets[2]->CharId = 12004;
    Local().CurrentPetSlot = 2;
    Local().CurrentPetId = 12004;
    Local().PartnerTable[2][2] = 60;  // companion 12004, values 3 and 4
    Local().PartnerTable[2][3] = 40;
    Place(31, 39024, "30002");
    Local().HomeLayout = std::make_unique<TGY_FurnitureMng>();
    Local().HomeLayout->Items[31] = 39024;  // places 0 and 1 take the layout's item
  }
  void TearDown() override {
    MarkTable = nullptr;
    FurnitureTest::TearDown();
  }
  TFMark marks_;
};

// The story plays while its mark's flag is unset (the report 24/6 sets it
// on the server), and never in a house of another player.
TEST_F(BathStoryTest, ThePetsStoryPlaysOncePerMarkAndOnlyAtHome) {
  houseOwner_ = 777;
  ASSERT_TRUE(Bath(kLocal, 31, 0));
  EXPECT_TRUE(movies_.empty());
  EXPECT_TRUE(Sent().empty());

  houseOwner_ = kLocal;
  ASSERT_TRUE(Bath(kLocal, 31, 0));
  EXPECT_EQ(movies_, std::vector<std::string>{"M12004001"});
  EXPECT_EQ(Sent(), std::vector<std::string>{B({24, 6, 0x5D, 0x52, 1})});

  Local().FlagSet[(40 - 1) / 8] |= uint8_t(1u << ((40 - 1) % 8));
  ASSERT_TRUE(Bath(kLocal, 31, 0));
  EXPECT_EQ(movies_.size(), 1u);
}

TEST_F(BathStoryTest, NoStoryWithoutItsFileOrEnoughAffinity) {
  Local().PartnerTable[2][3] = 39;  // 99 in all
  ASSERT_TRUE(Bath(kLocal, 31, 0));
  Local().PartnerTable[2][3] = 40;
  Local().BodyType = 4;  // "W12004001.sty" is not there
  ASSERT_TRUE(Bath(kLocal, 31, 0));
  EXPECT_TRUE(movies_.empty());
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
