// The capture warnings, the pets placed around a player set down at a
// point, and riding one's own pet as a horse.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/horse.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "platform/random.h"
#include "tests/actors/actor_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace actortest {
namespace {

constexpr uint16_t kNet = 31001;     // a capture item (sub-kind 140)
constexpr uint16_t kSword = 31002;   // sub-kind 139
constexpr uint16_t kWild = 4001;     // capturable, mount kind 3, picture 1185
constexpr uint16_t kGuarded = 4002;  // not capturable

// Gives each test a small item table and NPC table behind the global pointers, plus a way to fill
// the local player's pet list.
class PetCaptureTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    namespace itf = tables::item_field;
    fixtures::TableFileWriter items(tables::kItemLayout);
    items.Add().U16(itf::Id, kNet).U8(itf::SubKind, 140);
    items.Add().U16(itf::Id, kSword).U8(itf::SubKind, 139);
    tables::ListNoticeSink notices;
    items_.LoadFromBytes(items.Write(), {}, notices);
    ItemTable = &items_;
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    npcs.Add().U16(nf::Id, kWild).U8(nf::Byte34, 1).U8(nf::BodyType, 3).U16(nf::Figure, 1185);
    npcs.Add().U16(nf::Id, kGuarded);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
  }
  void TearDown() override {
    // The tables are members of this fixture and the random source is a local of a test body, so
    // no global pointer to them may outlive the test.
    ItemTable = nullptr;
    NpcTable = nullptr;
    platform::SetRng(nullptr);
    ActorTest::TearDown();
  }
  // Pets in slots 1..n, with ids 5001.. and the last one `last`.
  void ListPets(int32_t n, uint32_t last = 0) {
    // Slot 0 is left alone. ListPets(3, kWild) gives slots 1 to 3 the ids 5001, 5002 and 4001.
    for (int32_t slot = 1; slot <= n; ++slot) {
      TFollowNpc& pet = *local_->Pets[size_t(slot)];
      pet.LookReady = 1;
      pet.CharId = slot == n && last != 0 ? last : uint32_t(5000 + slot);
    }
  }

  TFItem items_;
  TFNpc npcs_;
};

TEST_F(PetCaptureTest, CaptureWarningsNameWhatStandsInTheWay) {
  struct Case {
    const char* Name;
    uint8_t Mode;
    uint16_t Held;
    uint16_t Target;
    int32_t Pets;
    uint32_t LastPet;
    std::string Text;  // empty: no warning
  };
  // Mode 1 looks at the target and mode 0 at the room in the team, which is why ten pets bring a
  // warning only in mode 0. Ten pets are a full team and nine still leave a slot.
  const Case cases[] = {
      {"not capturable", 1, kNet, kGuarded, 1, 0, "Can't capture"},
      {"the same pet", 1, kNet, kWild, 3, kWild, "Capture failed. Same pet in team!"},
      {"a free target", 1, kNet, kWild, 3, 0, ""},
      {"a full team, aimed", 1, kNet, kWild, 10, 0, ""},
      {"a full team", 0, kNet, 0, 10, 0, "Team is full, can't capture"},
      {"a free slot", 0, kNet, 0, 9, 0, ""},
      {"no capture item", 0, kSword, 0, 10, 0, ""},
      {"an unknown item", 0, 31999, 0, 10, 0, ""},
      {"nothing held", 1, 0, kGuarded, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::pair<std::string, int32_t>> shown;
    fixtures::RecordingTimedMsgBox box(
        [&](const std::string& t, int32_t ms) { shown.emplace_back(t, ms); });
    // ListPets only marks pets as present, so the ten of one case would still fill the team in the
    // next case with nine.
    for (auto& pet : local_->Pets)
      pet->LookReady = 0;
    ListPets(c.Pets, c.LastPet);
    THuman acting(-1);
    // The capture item is read from equipment slot 6 of the acting figure, not from the local
    // player.
    acting.EquipLooks[6].ItemId = c.Held;
    THuman target(-1);
    target.CharId = c.Target;
    local_->TryCapture(c.Mode, &acting, c.Target != 0 ? &target : nullptr);
    if (c.Text.empty())
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown, (std::vector<std::pair<std::string, int32_t>>{{c.Text, 3000}}));
  }
  // With no acting figure the call must return quietly; a message of any kind fails the test.
  fixtures::RecordingTimedMsgBox box([](const std::string&, int32_t) { FAIL(); });
  local_->TryCapture(1, nullptr, nullptr);
}

TEST_F(PetCaptureTest, PetsLandRightAndBelowThePointAndStayThere) {
  platform::ScriptedRng rng({0, 29, 7, 30, 15});
  platform::SetRng(&rng);
  // ListPets numbers the pets by slot, so id 5003 is the pet in slot 3, the one the loop below
  // skips.
  world_.Record.WorkingPetId = 5003;
  ListPets(4);
  for (auto& pet : local_->Pets) {
    pet->OwnerId = kLocalId;
    // A known start of 50 lies far from the target point, so a pet that was moved and one that was
    // left can be told apart.
    pet->PosX = pet->DestX = 50;
  }
  local_->Pets[2]->PathIndex = 5;
  local_->Speed = 0.3;
  local_->Action = 0;
  // Frame set 2 under action 0 becomes 10 under action 8: the facing 2 is kept and added to the
  // new action's base.
  local_->FrameSet = 2;
  local_->ScatterPetsAt(400, 600);
  EXPECT_EQ(local_->Action, 8);
  EXPECT_EQ(local_->FrameSet, 10);
  // Runs over every slot, not just the four listed ones, so unlisted pets are expected at the
  // point too.
  for (size_t slot = 0; slot < local_->Pets.size(); ++slot) {
    SCOPED_TRACE(slot);
    const TFollowNpc& pet = *local_->Pets[slot];
    if (slot == 3) {
      EXPECT_EQ(pet.PosX, 50) << "the working pet stays at its work";
      continue;
    }
    EXPECT_GE(pet.PosX, 400);
    EXPECT_LE(pet.PosX, 429);
    EXPECT_GE(pet.PosY, 600);
    EXPECT_LE(pet.PosY, 629);
    // Position, trail entry, destination and path point must all agree, or the next step would
    // pull the pet away from where it was set down.
    EXPECT_EQ(pet.PosX, local_->TrailX[slot]);
    EXPECT_EQ(pet.PosY, local_->TrailY[slot]);
    EXPECT_EQ(pet.DestX, pet.PosX);
    EXPECT_EQ(pet.DestY, pet.PosY);
    EXPECT_EQ(pet.PathPoints[2].X, pet.PosX);
    EXPECT_EQ(pet.PathPoints[2].Y, pet.PosY);
    EXPECT_EQ(pet.PathIndex, 0);
    EXPECT_DOUBLE_EQ(pet.Speed, 0.3);
    EXPECT_EQ(pet.FrameSet, 10);
  }
  // The next step leaves the pet on its new point.
  TFollowNpc& pet = *local_->Pets[2];
  const int32_t x = pet.PosX, y = pet.PosY;
  clock_.Advance(100);
  // The qualified call runs the base class step even if the pet class has its own, so only plain
  // movement is tested here.
  pet.THuman::Step();
  EXPECT_EQ(pet.PosX, x);
  EXPECT_EQ(pet.PosY, y);
}

TEST_F(PetCaptureTest, MountingTakesAListedPetAndGettingOffResetsTheAction) {
  // The wild pet is last in the list, in slot 3.
  ListPets(3, kWild);
  local_->FrameSet = 11;  // standing, facing 3
  EXPECT_EQ(local_->MountPet(7777), 0) << "not in the list";
  EXPECT_EQ(local_->OnHorse, 0);
  EXPECT_EQ(local_->Horse, nullptr);

  // Three different values are 3 in this test: the mount kind returned here, the pet's slot in the
  // list and the facing. A mix-up between them would not show.
  EXPECT_EQ(local_->MountPet(kWild), 3) << "the mount kind, record byte 35";
  EXPECT_EQ(local_->OnHorse, 1);
  EXPECT_EQ(local_->FrameSet, 21);
  // Holds on to the pet itself, so the check after getting off sees the same object being
  // released.
  const TFollowNpc& pet = *local_->Pets[3];
  EXPECT_EQ(pet.Carried, 1);
  EXPECT_EQ(pet.RiderId, kLocalId);
  ASSERT_NE(local_->Horse, nullptr);
  EXPECT_EQ(local_->Horse->PetSlot, 3);
  EXPECT_EQ(local_->Horse->Picture, 1185);

  local_->Dismount();
  EXPECT_EQ(local_->OnHorse, 0);
  EXPECT_EQ(pet.Carried, 0);
  EXPECT_EQ(local_->Horse, nullptr);
  EXPECT_EQ(local_->Action, 0);

  // On a horse without a carried pet: off it all the same, back to action 0.
  local_->OnHorse = 1;
  local_->FrameSet = 21;
  local_->Dismount();
  EXPECT_EQ(local_->OnHorse, 0);
  EXPECT_EQ(local_->Action, 0);
  // The facing 3 survives the ride: 11 standing, 21 mounted and 3 once back at action 0.
  EXPECT_EQ(local_->FrameSet, 3);
  // Not on a horse: nothing.
  local_->OnHorse = 0;
  // A mounted frame set without the flag must stay as it is, which shows that the flag decides and
  // not the frame set.
  local_->FrameSet = 21;
  local_->Dismount();
  EXPECT_EQ(local_->FrameSet, 21);
}

}  // namespace
}  // namespace actortest
