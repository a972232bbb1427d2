// The pet list of a player-type actor: joining and leaving with the places
// of the list, the current pet, the recall and the names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sound_writers.h"
#include "platform/audio.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/sound_player.h"
#include "sound/wave_stream.h"
#include "tests/actors/equip_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace {

using actortest::EquipTablesTest;

// Fixture whose local player stands at 500,600 with an NPC table of ids 101 to 112. A notice shown
// through box_ lands in shown_ as its text, " @" and its milliseconds, so a test can check
// wording, duration and order together.
class PetListTest : public EquipTablesTest {
 protected:
  void SetUp() override {
    EquipTablesTest::SetUp();
    std::vector<std::array<int32_t, 6>> rows;
    // Twelve ids against ten pet slots: with the list full, 111 is still a known NPC, so its
    // refusal can only come from the lack of room.
    for (int32_t id = 101; id <= 112; ++id)
      rows.push_back({id, 1, 0, 0, 0, 0});
    LoadNpcs(rows);
    local_->PosX = 500;
    local_->PosY = 600;
  }
  void TearDown() override {
    // The links are global and may hold lambdas that refer to a test's locals; left in place they
    // would dangle once that test has ended.
    PetListLinks() = {};
    EquipTablesTest::TearDown();
  }

  // Gives the ListOrder of the occupied slots, read in slot order. Slot 0 is left out because 0
  // stands for no pet, and LookReady tells an occupied slot from an emptied one.
  std::vector<int32_t> Orders(const TBasePlayer& owner) const {
    std::vector<int32_t> orders;
    for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot)
      if (owner.Pets[size_t(slot)]->LookReady)
        orders.push_back(owner.Pets[size_t(slot)]->ListOrder);
    return orders;
  }

  // Declared before box_ and therefore destroyed after it, since the callback in box_ writes here.
  std::vector<std::string> shown_;
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& t, int32_t ms) {
    shown_.push_back(t + " @" + std::to_string(ms));
  }};
};

TEST_F(PetListTest, PetsJoinTheFreeSlotsInOrderUntilTheListIsFull) {
  std::vector<uint8_t> prepared;
  PetListLinks().PreparePartnerSlot = [&](uint8_t slot) { prepared.push_back(slot); };
  for (uint32_t id = 101; id <= 110; ++id) {
    const uint8_t slot = local_->AddPet(id);
    ASSERT_EQ(slot, id - 100);
    const TFollowNpc& pet = *local_->Pets[slot];
    EXPECT_EQ(pet.ListOrder, slot);
    EXPECT_EQ(pet.OwnerId, kLocalId);
    EXPECT_EQ(pet.Visible, 0);  // shown only once it becomes current
  }
  EXPECT_EQ(local_->PetCount, 10);
  EXPECT_EQ(prepared.size(), 10u);
  EXPECT_EQ(shown_.front(), "Npc joins team @1500");

  shown_.clear();
  EXPECT_EQ(local_->AddPet(111), 0) << "ten pets are the most";
  // Makes room, so the next two refusals have other causes than a full list: 105 is a duplicate
  // and 999 is unknown.
  local_->RemovePet(4);
  EXPECT_EQ(local_->AddPet(105), 0) << "already in the list";
  EXPECT_EQ(local_->AddPet(999), 0) << "no such NPC";
  EXPECT_EQ(local_->PetCount, 9);
  // Just the leaving notice is there: the three failed joins since the clear showed nothing.
  EXPECT_EQ(shown_, std::vector<std::string>{"Npc leaves team @1500"});
  // Slot and order part here: 111 takes the freed slot 4 but stands last in the order, tenth after
  // the nine that stayed.
  EXPECT_EQ(local_->AddPet(111), 4);
  EXPECT_EQ(local_->Pets[4]->ListOrder, 10);
}

TEST_F(PetListTest, AnotherPlayerKeepsOnlySlotOneAndNoNotices) {
  TPlayers other(7);
  other.CharId = 55;
  EXPECT_EQ(other.AddPet(101), 1);
  EXPECT_EQ(other.AddPet(102), 0);
  EXPECT_EQ(other.PetCount, 1);
  other.SetCurrentPet(101);
  other.RemovePet(1);  // clears the current pet first
  EXPECT_EQ(other.CurrentPetId, 0u);
  EXPECT_EQ(other.PetCount, 0);
  // Slot 1 is free again, so the id refused above is now accepted.
  EXPECT_EQ(other.AddPet(102), 1);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PetListTest, RemovingAPetClosesUpTheOrderAndEmptiesTheSlot) {
  for (uint32_t id = 101; id <= 104; ++id)
    local_->AddPet(id);
  const int32_t target = local_->Pets[2]->TargetId;
  local_->RemovePet(0);
  local_->RemovePet(11);
  EXPECT_EQ(local_->PetCount, 4);
  local_->RemovePet(2);
  // The pets stay in their slots and just the order closes up: slots 3 and 4 go from orders 3 and
  // 4 to 2 and 3.
  EXPECT_EQ(Orders(*local_), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(local_->PetCount, 3);
  EXPECT_EQ(local_->Pets[2]->LookReady, 0);
  EXPECT_EQ(local_->Pets[2]->TargetId, target);
  EXPECT_EQ(local_->PetSlotById(102), 0);
}

TEST_F(PetListTest, RemovingTheRiddenPetEndsTheRide) {
  std::vector<std::string> calls;
  PetListLinks().ClearRidingMark = [&](uint8_t s) { calls.push_back("mark " + std::to_string(s)); };
  PetListLinks().DropWindowMember = [&](uint8_t s) {
    calls.push_back("drop " + std::to_string(s));
  };
  local_->AddPet(101);
  local_->AddPet(102);
  // The ride is put together by hand, field by field, so that the removal has something to undo in
  // each of them.
  local_->Pets[2]->Carried = 1;
  local_->RidePetSlot = 2;
  local_->RidingPet = 1;
  local_->ShadowOn = 0;
  local_->RideHeight = 40;
  local_->RidePetFigure = std::make_unique<TFollowNpc>(-1, 0);
  local_->RidePetFigure->CharId = 102;
  local_->OnHorse = 1;
  local_->RemovePet(2);
  EXPECT_EQ(local_->OnHorse, 0) << "the rider got off first";
  // Both links get the slot of the removed pet, and the riding mark goes before the window member.
  EXPECT_EQ(calls, (std::vector<std::string>{"mark 2", "drop 2"}));
  EXPECT_EQ(local_->RidePetFigure, nullptr);
  EXPECT_EQ(local_->RidingPet, 0);
  EXPECT_EQ(local_->RidePetSlot, 0);
  EXPECT_EQ(local_->RideHeight, 0);
  EXPECT_EQ(local_->ShadowOn, 1);
}

TEST_F(PetListTest, AChangedCurrentPetWalksBackAndTheNewOneComesOut) {
  local_->AddPet(101);
  local_->AddPet(102);
  // A pet that becomes current appears on the owner's place, 500,600, and heads for trail point 2.
  local_->TrailX[2] = 470;
  local_->TrailY[2] = 590;
  local_->SetCurrentPet(101);
  TFollowNpc& first = *local_->Pets[1];
  EXPECT_EQ(local_->CurrentPetSlot, 1);
  EXPECT_EQ(first.Visible, 1);
  EXPECT_EQ(first.PosX, 500);
  EXPECT_EQ(first.DestX, 470);
  EXPECT_EQ(first.DestY, 590);

  // Equal position and destination leave the pet standing still away from its owner, so the way
  // back has a real distance to cover.
  first.PosX = first.DestX = 300;
  first.PosY = first.DestY = 320;
  local_->SetCurrentPet(102);
  EXPECT_EQ(first.Returning, 1);
  EXPECT_EQ(first.PathPoints[2].X, 500);  // one hop to the owner
  EXPECT_EQ(first.PathPoints[2].Y, 600);
  EXPECT_EQ(first.PathCount, 2);
  EXPECT_EQ(local_->CurrentPetId, 102u);
  EXPECT_EQ(local_->Pets[2]->Visible, 1);

  local_->SetCurrentPet(999);  // not listed: no current pet
  EXPECT_EQ(local_->CurrentPetSlot, 0);
  // An unknown id still sends the former pet home; it does not leave the old choice in force.
  EXPECT_EQ(local_->Pets[2]->Returning, 1);
}

TEST_F(PetListTest, InBattleOrInATeamNoPetShows) {
  for (uint32_t id = 101; id <= 103; ++id)
    local_->AddPet(id);
  local_->SetCurrentPet(101);
  local_->Pets[2]->Visible = 1;
  // In battle the change is immediate: the old pet vanishes without walking back, so Returning
  // stays 0 for all three.
  local_->BattleState = 1;
  local_->SetCurrentPet(102);
  for (int32_t slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(local_->Pets[size_t(slot)]->Visible, slot == 2) << slot;  // the new one comes out
    EXPECT_EQ(local_->Pets[size_t(slot)]->Returning, 0) << slot;
  }
  local_->ShowCurrentPetOnly();
  EXPECT_EQ(local_->Pets[2]->Visible, 0);
  local_->RecallPet(102);
  EXPECT_EQ(local_->Pets[2]->Visible, 0);

  local_->BattleState = 4;  // watching counts as outside
  // With the battle state out of the way, the team role alone keeps the pet hidden; setting it to
  // 0 below brings the pet out.
  local_->TeamRole = 2;
  local_->SetCurrentPet(103);
  EXPECT_EQ(local_->Pets[3]->Visible, 0);
  local_->ShowCurrentPetOnly();
  EXPECT_EQ(local_->Pets[3]->Visible, 0);
  local_->TeamRole = 0;
  local_->ShowCurrentPetOnly();
  EXPECT_EQ(local_->Pets[3]->Visible, 1);
}

TEST_F(PetListTest, APetStayingOnThisMapIsNotShownAndRecallBringsItOut) {
  world_.Record.MapNo = 10001;
  local_->StayPetId = 101;
  local_->StayPetMap = 10001;
  local_->AddPet(101);
  local_->SetCurrentPet(101);
  TFollowNpc& pet = *local_->Pets[1];
  EXPECT_EQ(pet.Visible, 0);
  // Set by hand so that the recall can be seen to clear it.
  pet.Returning = 1;
  // A recalled pet heads for trail point 1, where a newly chosen one heads for point 2.
  local_->TrailX[1] = 480;
  local_->TrailY[1] = 610;
  local_->RecallPet(0);
  local_->RecallPet(102);
  EXPECT_EQ(pet.Visible, 0);
  local_->RecallPet(101);
  EXPECT_EQ(pet.Visible, 1);
  EXPECT_EQ(pet.Returning, 0);
  EXPECT_EQ(pet.PosX, 500);
  EXPECT_EQ(pet.DestX, 480);
  EXPECT_EQ(pet.DestY, 610);
}

TEST_F(PetListTest, AddPetToSlotTakesTheServersSlot) {
  EXPECT_FALSE(local_->AddPetToSlot(0, 101));
  EXPECT_FALSE(local_->AddPetToSlot(11, 101));
  EXPECT_TRUE(local_->AddPetToSlot(5, 101));
  // Slot 6 is free, so the refusal comes from 101 already being in the list.
  EXPECT_FALSE(local_->AddPetToSlot(6, 101));
  local_->TeamRole = 1;
  local_->Pets[6]->Visible = 1;
  EXPECT_TRUE(local_->AddPetToSlot(6, 102));
  EXPECT_EQ(local_->Pets[6]->Visible, 0);
  // The order counts joinings, not slots: slot 5 was filled first and slot 6 second.
  EXPECT_EQ(local_->Pets[6]->ListOrder, 2);
  EXPECT_EQ(local_->PetSlotByOrder(1), 5);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(PetListTest, PetNamesKeepSixteenBytesWithoutSplittingACharacter) {
  local_->AddPet(101);
  // The limit is in bytes. Seventeen letters lose one; fifteen letters and a pair would be cut
  // inside the pair, so the whole pair goes and 15 bytes remain; nine pairs, 18 bytes, become
  // eight.
  struct Case {
    std::string Text, Want;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
      {"Short", "Short"},
      {"ABCDEFGHIJKLMNO\xAC\x4F", "ABCDEFGHIJKLMNO"},  // a pair at bytes 16-17
      {"\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F",
       "\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F\xAC\x4F"},
  };
  for (const Case& c : cases) {
    local_->SetPetName(1, c.Text);
    EXPECT_EQ(local_->Pets[1]->Name, c.Want) << c.Text;
  }
  local_->SetPetName(11, "X");  // out of range: nothing
}

// The joining and leaving notices of the local player come with the pet
// sound from the installation; another player's pet plays nothing.
TEST_F(PetListTest, JoiningAndLeavingPlayThePetSound) {
  fixtures::TempDir dir;
  platform::NullAudioDevice device;
  const std::string savedExeDir = ExeDir;
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  const auto samples = fixtures::SineSamples(22'050, 1, 300, 22'050, 8000);
  dir.Write("sound/wav0152.wav",
            fixtures::MakePcmWav(22'050, 1, 16, fixtures::SampleBytes(samples)));
  SoundLinks().SettingsEffectsOn = [] { return true; };
  SoundDevice = &device;
  // Dropped after the wave is written and before the player is created, so that no older directory
  // listing is used to find the file.
  platform::ForgetDirectoryCache();
  CreateSoundPlayer();
  ASSERT_EQ(SoundReady, 1);
  // Names the streams now playing and stops them. Without the stop, the joining sound could still
  // be running and be counted again as the leaving sound.
  const auto played = [] {
    std::vector<std::string> names;
    for (auto& stream : SoundPlayer->Streams)
      if (stream && stream->Playing()) {
        names.push_back(stream->FileName());
        stream->Stop();
      }
    return names;
  };
  const std::vector<std::string> pet{"sound\\wav0152.wav"};
  local_->AddPet(101);
  EXPECT_EQ(played(), pet);
  local_->RemovePet(1);
  EXPECT_EQ(played(), pet);
  TPlayers other(3);
  other.AddPet(102);
  other.RemovePet(1);
  EXPECT_TRUE(played().empty());

  // The player goes before the device pointer is cleared, because the device is a local of this
  // test and must outlast its user.
  FreeSoundPlayer();
  SoundReady = 0;
  SoundDevice = nullptr;
  SoundLinks() = {};
  ExeDir = savedExeDir;
  platform::ForgetDirectoryCache();
}

}  // namespace
