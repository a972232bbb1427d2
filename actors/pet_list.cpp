// The pets and followers of a player-type actor: joining, leaving, names,
// the current pet and the recall.
#include <algorithm>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/light.h"
#include "data/attribute_codes.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"

// Each pet slot holds an object even while it is empty: joining loads an NPC record into that
// object, and leaving replaces it with a fresh one whose LookReady is 0. PetCount and each pet's
// ListOrder change together, so the order stays without gaps as pets come and go. The current pet
// is kept as an id and a slot, which SetCurrentPet sets as a pair. Menus, windows and the shared
// light are reached through the hooks returned here.
TPetListLinks& PetListLinks() {
  static TPetListLinks links;
  return links;
}

namespace {

constexpr int32_t kPetNameBytes = 16;
constexpr int32_t kPetNoticeMs = 1500;
constexpr const char* kPetSound = "sound\\wav0152.wav";

bool OwnerFighting(const THuman& owner) {
  // States 0 and 4 both count as not fighting.
  return owner.BattleState != 0 && owner.BattleState != 4;
}

void RefreshMenuFor(const TBasePlayer& owner) {
  if (owner.Kind == 1) links::Call(PetListLinks().RefreshPartnerMenu);
}

}  // namespace

void TBasePlayer::ShowCurrentPetOnly() {
  // All pets are hidden first, so in battle or with a team role none stays visible.
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot)
    if (TFollowNpc* pet = Pets[size_t(slot)].get()) pet->Visible = 0;
  if (OwnerFighting(*this) || TeamRole != 0) return;
  if (TFollowNpc* pet = CurrentPet()) pet->Visible = 1;
}

void TBasePlayer::CloseUpOrder(uint8_t n) {
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    TFollowNpc* pet = Pets[size_t(slot)].get();
    // Removing order 1 from 1, 2, 3 turns 2 into 1 and 3 into 2; the pet that holds n itself keeps
    // its number.
    if (pet && pet->LookReady == 1 && pet->ListOrder > n) --pet->ListOrder;
  }
}

void TBasePlayer::RenewPetSlot(uint8_t slot) {
  if (slot >= Pets.size() || !Pets[slot]) return;
  // The target id is read before the assignment destroys the old object; references to that pet
  // are invalid afterwards.
  const int32_t targetId = Pets[slot]->TargetId;
  Pets[slot] = std::make_unique<TFollowNpc>(targetId, TargetId);
  Pets[slot]->LookReady = 0;
}

void TBasePlayer::SetPetName(uint8_t slot, const std::string& text) {
  if (slot < 1 || slot > kMaxPetSlot || !Pets[slot]) return;
  Pets[slot]->Name = text.substr(0, size_t(TFq_SelectText::CutLength(text, kPetNameBytes)));
}

namespace {

// Steps 1 of the current pet's change: in battle every pet is simply hidden;
// otherwise the current pet turns back and walks to (x, y), where it
// vanishes.
void LetGoCurrentPet(TBasePlayer& owner, int32_t x, int32_t y) {
  if (OwnerFighting(owner)) {
    owner.ShowCurrentPetOnly();
    return;
  }
  TFollowNpc* pet = owner.CurrentPet();
  if (!pet || pet->CharId == 0) return;
  pet->Returning = 1;
  // The old destination is dropped before the walk back starts.
  pet->DestX = pet->PosX;
  pet->DestY = pet->PosY;
  OneHopWalk(*pet, x, y);
}

// The NPC of the id takes the slot's pet object; false when the table lacks
// it (the pet stays empty and nothing is counted).
bool TakeNpc(TBasePlayer& owner, uint8_t slot, uint32_t id) {
  // The slot must already hold an object, as it is dereferenced unchecked.
  TFollowNpc& pet = *owner.Pets[slot];
  pet.SetupFromNpcRecord(id);
  if (pet.LookReady != 1) return false;
  // The count is raised first and then serves as the order: with two pets, the newcomer gets 3.
  owner.PetCount = uint8_t(std::min<int32_t>(owner.PetCount + 1, kMaxPetSlot));
  pet.ListOrder = owner.PetCount;
  pet.PlaceAtOwnerTrail();
  pet.OwnerId = owner.CharId;
  return true;
}

}  // namespace

uint8_t TBasePlayer::AddPet(uint32_t id) {
  if (PetSlotById(id) != 0) return 0;
  const uint8_t slot = FreePetSlot();
  // Actors of a Kind other than 1 can take a pet into slot 1 only.
  if (slot == 0 || (Kind != 1 && slot != 1)) return 0;
  if (!TakeNpc(*this, slot, id)) return 0;
  TFollowNpc& pet = *Pets[slot];
  const bool local = Kind == 1;
  if (local) {
    links::Call(PetListLinks().PreparePartnerSlot, slot);
    // A pet joining the local player starts with full HP and SP.
    pet.StoreAttribute(attr::kHp, pet.GetAttribute(attr::kMaxHp));
    pet.StoreAttribute(attr::kSp, pet.GetAttribute(attr::kMaxSp));
  }
  pet.Visible = 0;
  if (!local) return slot;
  if (InSpecialEventScene()) {
    if (TLight* light = links::Ask(PetListLinks().SharedLight, static_cast<TLight*>(nullptr)))
      light->StartNumbered(10001, 40, 1, 15, 15, 2, pet.ScreenX, pet.ScreenY, 40, false, 50, 0, 0,
                           0.36);
  } else {
    ShowTimedMessage(pet.Name + " joins team", kPetNoticeMs);
  }
  PlaySoundByName(kPetSound);
  return slot;
}

// Unlike AddPet, this takes the slot from the caller, gives no notice or sound and leaves HP and
// SP as the record set them.
bool TBasePlayer::AddPetToSlot(uint8_t slot, uint32_t id) {
  if (PetSlotById(id) != 0 || slot < 1 || slot > kMaxPetSlot || !Pets[slot]) return false;
  if (!TakeNpc(*this, slot, id)) return false;
  if (TeamRole != 0) Pets[slot]->Visible = 0;
  return true;
}

void TBasePlayer::RemovePet(uint8_t slot) {
  if (slot < 1 || slot > kMaxPetSlot || !Pets[slot]) return;
  const bool local = Kind == 1;
  if (!local && slot == 1) SetCurrentPet(0);
  // This reference is used up to the leaving notice, so RenewPetSlot, which destroys the pet, has
  // to come last.
  TFollowNpc& pet = *Pets[slot];
  if (pet.Carried != 0) Dismount();
  if (local && slot == CurrentPetSlot) ClearCurrentPet();
  // The character id must match as well as the slot, so a ride figure of another character is left
  // alone.
  if (slot == RidePetSlot && RidePetFigure && RidePetFigure->CharId == pet.CharId) {
    RidePetFigure.reset();
    RidingPet = 0;
    RidePetSlot = 0;
    SetAction(8);
    RideHeight = 0;
    ShadowOn = 1;
    links::Call(PetListLinks().ClearRidingMark, slot);
  }
  if (local) links::Call(PetListLinks().DropWindowMember, slot);
  // The gap is closed while the leaving pet still has its order number.
  CloseUpOrder(pet.ListOrder);
  if (!local && slot == 1 && PetCount > 0) --PetCount;
  if (local) {
    if (PetCount > 0) --PetCount;
    ShowTimedMessage(pet.Name + " leaves team", kPetNoticeMs);
    PlaySoundByName(kPetSound);
  }
  RenewPetSlot(slot);
}

void TBasePlayer::SetCurrentPet(uint32_t id) {
  // This has to run before the id and slot are cleared, because it looks up the pet that is still
  // current.
  LetGoCurrentPet(*this, PosX, PosY);
  CurrentPetId = 0;
  CurrentPetSlot = 0;
  RefreshMenuFor(*this);
  const uint8_t slot = id != 0 ? PetSlotById(id) : uint8_t(0);
  // Id 0, or an id not in the team, ends here with no current pet.
  if (slot == 0) return;
  CurrentPetId = id;
  CurrentPetSlot = slot;
  RefreshMenuFor(*this);
  TFollowNpc& pet = *Pets[slot];
  if (TeamRole == 0) {
    const TBasePlayer* local = LocalActor();
    // A pet staying on the map the local player is on becomes current but is not shown.
    const bool stays =
        local && local->StayPetId == CurrentPetId && local->StayPetMap == LocalMapNumber();
    pet.Visible = stays ? 0 : 1;
    pet.Returning = 0;
    // The pet appears at its owner and heads for trail point 2; RecallPet uses point 1.
    pet.PosX = PosX;
    pet.PosY = PosY;
    pet.DestX = TrailX[2];
    pet.DestY = TrailY[2];
  }
  TBasePlayer* local = LocalActor();
  // The training figure follows only the local player's own pet, and only while furniture is in
  // use.
  if (!local || !local->TrainingFigure || pet.OwnerId != local->CharId) return;
  if (local->FurnitureInUse != 0 || (local->TeamRole == 0 && local->BathFurniture != 0))
    local->TrainingFigure->Assign(pet);
}

// Any pet of the team can be recalled, and the current pet id and slot stay as they are.
void TBasePlayer::RecallPet(uint32_t id) {
  if (OwnerFighting(*this) || id == 0) return;
  const uint8_t slot = PetSlotById(id);
  if (slot == 0) return;
  TFollowNpc& pet = *Pets[slot];
  pet.Visible = 1;
  pet.Returning = 0;
  pet.PosX = PosX;
  pet.PosY = PosY;
  pet.DestX = TrailX[1];
  pet.DestY = TrailY[1];
}
