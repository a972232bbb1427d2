// The local player's parts of the pet list: letting the current pet go,
// the special event scene and the question whether an NPC may join.
#include <string>

#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "platform/hook_calls.h"
#include "player/player.h"

// The table is built on the first call and every later call returns the same one, so a hook set
// through this reference is seen by all the methods below.
TPlayerPetLinks& PlayerPetLinks() {
  static TPlayerPetLinks links;
  return links;
}

void TPlayer::ClearCurrentPet() {
  if (InBattle()) {
    ShowCurrentPetOnly();
  } else if (TFollowNpc* pet = CurrentPet(); pet && pet->CharId != 0) {
    pet->Returning = 1;
    pet->DestX = pet->PosX;
    pet->DestY = pet->PosY;
    OneHopWalk(*pet, PosX, PosY);
  }
  CurrentPetSlot = 0;
  CurrentPetId = 0;
  links::Call(PlayerPetLinks().ClearStatusBarPet);
  if (FurnitureInUse != 0 && TrainingFigure) TrainingFigure->CharId = 0;
  links::Call(PetListLinks().RefreshPartnerMenu);
}

// Position 0 of BattleParty is not searched, so 0 can mean "not in the party": with slots 3 and 5
// at positions 1 and 2, slot 5 gives 2.
uint8_t TPlayer::BattlePetPosition(uint8_t slot) const {
  if (slot == 0) return 0;
  for (uint8_t position = 1; position < BattleParty.size(); ++position)
    if (BattleParty[position] == slot) return position;
  return 0;
}

bool TPlayer::InSpecialEventScene() const {
  return SceneNumber == 12002 && links::Ask(PlayerPetLinks().EventState, uint8_t(0)) == 2;
}

void TPlayer::AskNpcJoin() {
  int32_t npc = 0;
  if (!links::Ask(PlayerPetLinks().SelectedMapNpc, false, npc)) return;
  // The range test comes before the array access. A PetCount below kMaxPetSlot also keeps the loop
  // below inside the pet slots. A CharId already among the pets ends the request without a
  // question.
  if (npc < 1 || npc > int32_t(kMaxMapNpcs) || !MapNpcs[size_t(npc)] || PetCount >= kMaxPetSlot)
    return;
  const TMapNpc& target = *MapNpcs[size_t(npc)];
  for (int32_t slot = 1; slot <= PetCount; ++slot)
    if (Pets[size_t(slot)] && Pets[size_t(slot)]->CharId == target.CharId) return;
  // "Shall <name> join?"
  const std::string text = "\xAC\x4F\xA7\x5F\xC5\xFD" + target.Name + "\xA5\x5B\xA4\x4A?";
  links::Call(PlayerPetLinks().OpenNpcTeamMenu, npc, text);
}
