// A player-type actor riding one of its pets or its robot: the ride figure
// under it, the end of the ride and the frame set the figure shows.
#include "actors/ride_pet.h"

#include <memory>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "data/robot_table.h"
#include "platform/hook_calls.h"

namespace {

constexpr uint8_t kRideEndStandAction = 8;
constexpr uint32_t kRobotItemWord = 22;
constexpr size_t kRobotFigureByte = 18;

}  // namespace

uint16_t RobotRideBody(const THuman& rider) {
  if (!RobotTable) return 0;
  const uint16_t item = rider.CostumeLooks[12].ItemId;
  uint16_t robot = 0;
  if (ItemTable && item != 0) {
    const uint16_t index = ItemTable->IndexOf(item);
    if (index != 0) robot = ItemTable->Record(index).U16(kRobotItemWord);
  }
  TFRobot::TRobotRecord record{};
  RobotTable->GetRecord(robot, record);
  return uint16_t(record[kRobotFigureByte] | (record[kRobotFigureByte + 1] << 8));
}

TFollowNpc& TBasePlayer::MountRideFigure(uint8_t slot, uint32_t npcId, bool robot) {
  if (!RidePetFigure)
    RidePetFigure =
        std::make_unique<TFollowNpc>(kRideFigureTarget + (robot ? 0 : int32_t(slot)), TargetId);
  TFollowNpc& figure = *RidePetFigure;
  figure.OwnerId = CharId;
  figure.SetupFromNpcRecord(npcId);
  figure.PosX = PosX;
  figure.PosY = PosY;
  figure.Carried = 1;
  RidingPet = 1;
  figure.RidingPet = robot ? 2 : 1;
  RidePetSlot = slot;
  RideHeight = figure.RideHeight;
  return figure;
}

void TBasePlayer::ReleaseCarriedPets() {
  // The social window's marks are the local player's pets': another
  // player's ride leaves them alone.
  const bool local = LocalActor() == this;
  for (uint8_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    if (TFollowNpc* pet = Pets[slot].get()) pet->Carried = 0;
    if (local) links::Call(PetListLinks().ClearRidingMark, slot);
  }
}

void TBasePlayer::EndRide() {
  ReleaseCarriedPets();
  if (RidePetFigure) {
    for (size_t position = 1; position <= 6; ++position)
      RidePetFigure->EquipLooks[position].ItemId = 0;
    RidePetFigure.reset();
  }
  RidingPet = 0;
  RidePetSlot = 0;
  if (FurnitureInUse == 0) SetAction(kRideEndStandAction);
  RideHeight = 0;
  ShadowOn = 1;
}

uint8_t TBasePlayer::RidePetFrameSet(const THuman& rider) {
  if (!PlayerById(rider.CharId)) return 0;
  if (rider.Idle == 0) return rider.FrameSetForAction(0);
  const uint8_t set = rider.FrameSet;
  if (set >= 18 && set <= 25) return uint8_t(set - 10);
  if (set >= 46 && set <= 53) return uint8_t(set - 38);
  return 0;
}

const THuman* TBasePlayer::RiddenPetFigure() const {
  return RidePetFigure.get();
}
