// The partner half of the team window: roles (rest, follow, ride, line-up),
// mounting, dismissing, releasing from the cage and renaming.
#include <string>

#include "actors/box_speaker.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "data/companion_rules.h"
#include "data/npc_table.h"
#include "features/social/team_actors.h"
#include "features/social/team_form.h"
#include "features/social/team_form_fields.h"
#include "features/social/team_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

// In ActOnPartnerSlot the mandatory mark blocks resting a partner or replacing it as the follower,
// while the forbidden mark blocks making it follow.
constexpr uint8_t kLineUpMandatory = 1;
constexpr uint8_t kLineUpForbidden = 2;

// The request names no partner itself, so the caller must fill the TeamForm fields it depends on
// first. Without a connection nothing is sent, and the caller still carries on with its local
// changes.
void SendPartnerRequest(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// Slot 0 and slots past kMaxPetSlot give nullptr, so a result of PetSlotByOrder can be passed in
// unchecked. The pointer is borrowed from Pets, and the partner behind it can still have CharId 0,
// which callers test where it matters.
TFollowNpc* CommandPartner(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// Roles 0 and 4 both count as not fighting here. The dismiss and release checks test BattleRole !=
// 0 instead, so they refuse in role 4 too.
bool InOwnBattle() {
  const uint8_t role = LocalPlayer ? LocalPlayer->BattleRole : 0;
  return role != 0 && role != 4;
}

uint8_t LineUpMarkOf(uint32_t id) {
  return links::Ask(TeamLinks().LineUpMark, uint8_t(0), id);
}

bool StallOpenNow(const TBasePlayer& a) {
  return a.ItemStallOpen != 0 || a.PetStallOpen != 0 || a.SecondStallOpen != 0;
}

// The refusal of a ride, in the order the checks run; nullptr lets it go.
const char* PartnerRideRefusal(const TPlayer& local) {
  // GatherText gives either its own message or null, so a gathering player sees that text even
  // when a later check would refuse as well.
  if (const char* gathering = team::GatherText(local)) return gathering;
  if (InOwnBattle()) return "Can't use here";
  if (team::InVehicle(local)) return "Can't ride in transport";
  if (local.Bathing != 0) return "Can't ride in bath";
  if (StallOpenNow(local)) return "Can't ride, using stall";
  return nullptr;
}

// A partner's equipment that must come off before it leaves: its look
// slots 1..6 holding something other than its own companion gear, and
// anything in slots 7..11 of its second set.
int32_t PartnerWornCount(const TFollowNpc& pet) {
  // The result counts pieces, not sets: two look slots with the partner's own companion gear, one
  // with another item and a filled costume slot 8 give 0 + 1 + 1 = 2.
  int32_t count = 0;
  for (size_t i = 1; i <= 6; ++i) {
    const uint16_t item = pet.EquipLooks[i].ItemId;
    if (item != 0 && !IsCompanionEquip(pet.CharId, item)) ++count;
  }
  for (size_t i = 7; i <= 11; ++i)
    if (pet.CostumeLooks[i].ItemId != 0) ++count;
  return count;
}

}  // namespace

// Without a fight field this answers false even in battle, which is why ActOnPartnerSlot tests
// FightField() as well.
bool THv_TeamForm::OutOfTurn() const {
  TFightField* field = FightField();
  if (!InOwnBattle() || !field) return false;
  return field->CommandedSlot != field->PlayerFighterSlot() || field->OwnFighterMoved != 0;
}

// The window hides even when there is no field to hand the command on in.
void THv_TeamForm::EndOwnTurn() {
  if (TFightField* field = FightField()) field->SelectNextOwnFighter(false);
  Hide();
}

void THv_TeamForm::OpenPartnerStatus(int32_t position) {
  bool shown = false;
  // The link answers twice: its return value says whether the pop-up exists, and shown whether it
  // is visible. An unset link therefore ends the call here.
  if (!links::Ask(TeamLinks().PartnerStatusShown, false, shown)) return;
  if (position < 1 || position > kPositions) return;
  // The method works as a toggle: an open pop-up is hidden whichever row was chosen. Standing
  // before the battle checks, this lets the player close it outside the own turn.
  if (shown) return links::Call(TeamLinks().HidePartnerStatus);
  if (InOwnBattle() && FightField()) {
    TFightField* field = FightField();
    if (field->CommandedSlot != field->PlayerFighterSlot())
      return ShowTimedMessage("Can't set this now", 1000);
    if (field->OwnFighterMoved != 0) return ShowTimedMessage("Can't do after move", 1000);
  }
  // A crafting partner gets the pause question instead of the pop-up. The test relies on the row
  // state last set, not on the partner itself.
  if (SlotState[size_t(position)] == kCrafting) return links::Call(TeamLinks().AskPauseCrafting);
  if (!LocalPlayer) return;
  const uint8_t s = LocalPlayer->PetSlotByOrder(uint8_t(position));
  const TFollowNpc* pet = CommandPartner(s);
  if (!pet || pet->CharId == 0) return;
  links::Call(TeamLinks().ShowPartnerStatus, s, uint8_t(position));
}

void THv_TeamForm::HidePartnerStatus() {
  bool shown = false;
  if (links::Ask(TeamLinks().PartnerStatusShown, false, shown) && shown)
    links::Call(TeamLinks().HidePartnerStatus);
}

// SlotState picks the command. ownTurn records whether a battle command uses up the turn, and each
// refusal returns before the turn is ended.
void THv_TeamForm::ActOnPartnerSlot(int32_t position) {
  if (position < 1 || position > kPositions || !LocalPlayer) return;
  TPlayer& local = *LocalPlayer;
  bool ownTurn = false;
  if (InOwnBattle()) {
    if (OutOfTurn() || !FightField()) return;
    ownTurn = true;
  }
  const uint8_t s = local.PetSlotByOrder(uint8_t(position));
  TFollowNpc* pet = CommandPartner(s);
  if (!pet || pet->CharId == 0) return;
  if (local.PetDeadFlags[s] != 0) return ShowTimedMessage("Can't revive in City battle", 1200);
  const uint32_t id = pet->CharId;
  switch (SlotState[size_t(position)]) {
    case kRest:
      // Resting has two forms: the current follower is withdrawn with 19/2, a partner placed in
      // the line-up with 19/5. One that is neither sends no request, so ownTurn drops to false and
      // the turn is kept.
      if (s == local.CurrentPetSlot) {
        TeamForm.SelectedPartnerId = id;
        if (LineUpMarkOf(id) == kLineUpMandatory) return ShowTimedMessage("NPC is mandatory", 1200);
        SendPartnerRequest(19, 2);
      } else if (local.BattlePetPosition(s) != 0) {
        TeamForm.SelectedPartnerId = id;
        if (LineUpMarkOf(id) == kLineUpMandatory) return ShowTimedMessage("NPC is mandatory", 1200);
        SendPartnerRequest(19, 5);
      } else {
        ownTurn = false;
      }
      // In battle a partner not flagged as the mount is finished here; the dismount step below is
      // only for one that is flagged or for use outside battle.
      if (InOwnBattle() && RideFlag[s] == 0) {
        if (ownTurn) EndOwnTurn();
        return;
      }
      // Flag 1 asks RidePartnerSlot for the dismount branch. It sends 15/12 only if this slot is
      // really being ridden, so setting the flag on any other slot is harmless.
      RideFlag[s] = 1;
      RidePartnerSlot(s);
      break;
    case kFollow: {
      if (s == local.CurrentPetSlot) return;
      // A new follower takes the place of the current one, so a current follower that must fight
      // blocks the change.
      const TFollowNpc* current = local.CurrentPet();
      if (current && LineUpMarkOf(current->CharId) == kLineUpMandatory)
        return ShowTimedMessage("Can't play", 1200);
      if (LineUpMarkOf(id) == kLineUpForbidden) return ShowTimedMessage("NPC is forbidden", 1200);
      if (local.CheckPetLoyalty(s, true)) return;
      if (InOwnBattle() && local.BattlePetPosition(s) != 0) return;
      TeamForm.SelectedPartnerId = id;
      SendPartnerRequest(19, 1);
      RideFlag[s] = 1;
      RidePartnerSlot(s);
      break;
    }
    case kRide:
      if (const char* refusal = PartnerRideRefusal(local)) return ShowTimedMessage(refusal, 2000);
      // A partner that follows is first put to rest, so 19/2 goes out ahead of the mount request
      // 15/11.
      if (s == local.CurrentPetSlot) SendPartnerRequest(19, 2);
      RideFlag[s] = 0;
      RidePartnerSlot(s);
      break;
    case kLineUp:
      if (InOwnBattle() && FightField())
        return ShowTimedMessage("Can only be used in battle", 2000);
      if (s == local.CurrentPetSlot) return ShowTimedMessage("Can't put NPC to battle", 2000);
      if (local.BattlePetPosition(s) != 0) return;
      TeamForm.SelectedPartnerId = id;
      SendPartnerRequest(19, 4);
      RideFlag[s] = 1;
      RidePartnerSlot(s);
      break;
    default:
      break;
  }
  if (ownTurn) EndOwnTurn();
  if (EditingPosition != 0) CommitRename();
}

// On entry RideFlag tells the present state, so 0 requests a mount and 1 a dismount. Callers set
// the flag first to choose the direction, and the loop at the end rebuilds all ten flags.
void THv_TeamForm::RidePartnerSlot(int32_t slot) {
  if (slot < 1 || slot > kPositions || !LocalPlayer) return;
  TPlayer& local = *LocalPlayer;
  const size_t s = size_t(slot);
  // Vehicles and battles block only mounting; a dismount may still go through.
  if (RideFlag[s] == 0 && (team::InVehicle(local) || InOwnBattle())) return;
  TFollowNpc* pet = CommandPartner(uint8_t(slot));
  if (!pet || pet->CharId == 0) return;
  if (local.FurnitureInUse != 0) return ShowTimedMessage("Using item, can't ride", 1200);
  if (local.PetDeadFlags[s] != 0) return ShowTimedMessage("Can't ride", 1200);
  bool keep = true;
  if (RideFlag[s] == 0) {
    // Carried moves to the new mount alone, ahead of the server's answer. AskDismissPartner reads
    // it to refuse dismissing a ridden partner.
    for (uint8_t i = 1; i <= kMaxPetSlot; ++i)
      if (TFollowNpc* other = CommandPartner(i)) other->Carried = i == slot ? 1 : 0;
    local.RidePetSlot = uint8_t(slot);
    SendPartnerRequest(15, 11);
  } else if (local.RidingPet != 0 && local.RidePetSlot == slot) {
    SendPartnerRequest(15, 12);
    keep = false;
  }
  // Only the slot in RidePetSlot can keep its flag. With slot 3 ridden, resting slot 5 sets
  // RideFlag[5] for a moment, sends no 15/12, and ends here with slot 3 flagged alone; dismounting
  // slot 3 clears all ten.
  for (size_t i = 1; i <= size_t(kPositions); ++i)
    RideFlag[i] = keep && i == local.RidePetSlot ? 1 : 0;
}

void THv_TeamForm::AskDismissPartner(int32_t position) {
  if (position < 1 || position > kPositions || !LocalPlayer) return;
  TPlayer& local = *LocalPlayer;
  if (local.FurnitureInUse != 0) return;
  if (SlotState[size_t(position)] == kCrafting)
    return ShowTimedMessage("Crafting, can't expel!", 2000);
  const uint8_t s = local.PetSlotByOrder(uint8_t(position));
  TFollowNpc* pet = CommandPartner(s);
  if (!pet) return;
  const uint32_t id = pet->CharId;
  if (links::Ask(TeamLinks().PartnerIsCourier, false, id))
    return ShowTimedMessage("Delivering, cant dismiss", 1200);
  if (pet->Foraging != 0 || links::Ask(TeamLinks().PartnerIsForaging, false, id))
    return ShowTimedMessage("This partner can't dismiss", 1200);
  if (pet->InPetStall != 0) return ShowTimedMessage("Partner is on sale", 1200);
  if (local.PetDeadFlags[s] != 0) return ShowTimedMessage("Can't remove partner now", 1200);
  if (pet->Carried != 0) return ShowTimedMessage("Currently riding", 1500);
  if (local.BattleRole != 0) return ShowTimedMessage("Can't dismiss in battle", 1200);
  // ConfirmDismissPartner receives no argument, so the choice is stored here and must stay
  // unchanged until the box is answered.
  TeamForm.SelectedPartnerId = id;
  TeamForm.SelectedSlot = s;
  // The inner cut limits the part with the name, so a long name cannot push out the ending: 23
  // plus the 13 characters of the ending is 36, within 41.
  if (PartnerWornCount(*pet) > 0)
    return ShowTimedMessage(team::Cut(team::Cut("Remove " + pet->Name, 23) + " equips first", 41),
                            2000);
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, pet, 0, true);
  const bool mercenary = NpcTable && NpcTable->GetMercenaryFlag(uint16_t(id)) != 0;
  const std::string text =
      mercenary ? team::Cut(team::Cut("Dismiss #Rhired mercenary/#R " + pet->Name, 50) + "？", 52)
                : team::Cut(team::Cut("Dismiss " + pet->Name, 27) + "？", 29);
  // The callback holds a plain this pointer, so the window must outlive the open question.
  MsgBox->ShowMessageBox(
      text, false, [this] { ConfirmDismissPartner(); }, [] {}, false);
}

void THv_TeamForm::ConfirmDismissPartner() {
  // A battle may have begun while the question stood open, so the check from AskDismissPartner is
  // repeated.
  if (LocalPlayer && LocalPlayer->BattleRole != 0)
    return ShowTimedMessage("Can't dismiss in battle", 1200);
  SendPartnerRequest(15, 2);
  links::Call(TeamLinks().HidePotentialWindow);
}

void THv_TeamForm::AskReleasePartner(int32_t position) {
  // Cleared first, so that a refusal below leaves no earlier choice for ConfirmReleasePartner,
  // which does nothing on slot 0.
  ReleaseSlot = 0;
  if (!LocalPlayer || position < 1 || position > kPositions) return;
  if (LocalPlayer->BattleRole != 0) return ShowTimedMessage("Can't release here", 2000);
  ReleaseSlot = LocalPlayer->PetSlotByOrder(uint8_t(position));
  TFollowNpc* pet = CommandPartner(ReleaseSlot);
  if (!pet || !MsgBox) return;
  SetBoxSpeaker(*MsgBox, pet, 0, true);
  MsgBox->ShowMessageBox(
      team::Cut(team::Cut("Release from Pet Cage: " + pet->Name, 37) + "？", 39), false,
      [this] { ConfirmReleasePartner(); }, [] {}, false);
}

void THv_TeamForm::ConfirmReleasePartner() {
  if (ReleaseSlot == 0 || !LocalPlayer) return;
  if (LocalPlayer->BattleRole != 0) return ShowTimedMessage("Can't dismiss now", 2000);
  // The partner is looked up again by slot, since it may have gone while the box was open; an
  // empty slot sends nothing.
  const TFollowNpc* pet = CommandPartner(ReleaseSlot);
  if (!pet) return;
  TeamForm.SelectedPartnerId = pet->CharId;
  SendPartnerRequest(19, 8);
}

void THv_TeamForm::ExplainUnfitIcon(int32_t position) {
  if (position < 1 || position > kPositions) return;
  // The icon's picture name is the only record of the reason, so renaming a picture also needs a
  // change here. The icon must already be built.
  const std::string& shown = UnfitIcons[size_t(position)]->PictureName;
  if (shown == "Icon_FNpcDead") ShowTimedMessage("Cant fight with 0 lives!", 2000);
  if (shown == "Icon_ForbitFight") ShowTimedMessage("Partner hate is over 80", 2000);
}

void THv_TeamForm::BeginRename(int32_t position) {
  if (position < 1 || position > kPositions || !LocalPlayer) return;
  if (EditingPosition == position) return;
  // Only one name editor is open at a time: starting on another row commits the first, while
  // choosing the same row again changes nothing.
  if (EditingPosition != 0) CommitRename();
  const TFollowNpc* pet = CommandPartner(LocalPlayer->PetSlotByOrder(uint8_t(position)));
  if (!pet || pet->PartnerState != 1) return;
  TFq_Editor& editor = *NameEditors[size_t(position)];
  editor.ReadOnly = false;
  editor.SetPicture("Panel26", editor.Left, editor.Top, editor.Width, editor.Height, false, 0, 0, 0,
                    0);
  editor.SetColor(0xFFFFFF);
  // The name the partner has now, even when the editor still shows what a
  // rejected rename left in it this frame.
  editor.SetText(pet->Name);
  editor.Relayout();
  // CommitRename compares the typed text with this old name and sends nothing when they match.
  TeamForm.NameText = pet->Name;
  EditingPosition = uint8_t(position);
  // The id is cut to its low 16 bits, so a comparison with the 32-bit CharId needs the same cast.
  GuardPartnerId = uint16_t(pet->CharId);
  GuardPosition = uint8_t(position);
}

// Sends the new name only if it is non-empty, changed and passes the text check, but closes the
// editor in either case. Without a local player the slot is 0, no partner is found, and only the
// closing runs.
void THv_TeamForm::CommitRename() {
  if (EditingPosition == 0 || EditingPosition > kPositions) return;
  TFq_Editor& editor = *NameEditors[EditingPosition];
  const std::string text = editor.Text;
  const uint8_t s = LocalPlayer ? LocalPlayer->PetSlotByOrder(EditingPosition) : 0;
  const TFollowNpc* pet = CommandPartner(s);
  if (!editor.ReadOnly && !text.empty() && text != TeamForm.NameText && pet &&
      links::Ask(FigureLinks().IsTextClean, true, text)) {
    TeamForm.SelectedSlot = s;
    TeamForm.SelectedPartnerId = pet->CharId;
    // NameText switches from the old name to the new one just for the request and is emptied right
    // after it.
    TeamForm.NameText = text;
    SendPartnerRequest(15, 6);
    TeamForm.NameText.clear();
  }
  editor.ReadOnly = true;
  editor.SetPicture("", editor.Left, editor.Top, editor.Width, editor.Height, false, 0, 0, 0, 0);
  editor.Focused = false;
  EditingPosition = 0;
  GuardPartnerId = 0;
  GuardPosition = 0;
}
