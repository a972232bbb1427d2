/*
 * Draws the mount by reusing the carried pet's figure, which takes the rider's screen point and
 * facing and keeps them afterwards. Without a pet in a valid slot nothing is drawn.
 */
#include "actors/base_player.h"
#include "actors/figure_common.h"
#include "actors/follow_npc.h"
#include "actors/horse.h"

void THorse::Draw(THuman& owner) {
  auto* player = dynamic_cast<TBasePlayer*>(&owner);
  if (!player || PetSlot < 1 || PetSlot > kMaxPetSlot) return;
  TFollowNpc* pet = player->Pets[PetSlot].get();
  if (!pet) return;
  pet->ScreenX = owner.ScreenX;
  pet->ScreenY = owner.ScreenY;
  pet->FrameSet = owner.FrameSet;
  const uint8_t action = pet->FrameSetForAction(owner.Idle != 0 ? 8 : 0);
  figure::detail::Role(*pet, figure::detail::Member(Picture, "001"), Picture, action,
                       TDrawParams{1, 1, 255, 0, 255});
}
