// The line-up model: the row states, choosing and releasing partners, the
// automatic marks and the commit that sends the line-up.
#include <string>

#include "actors/follow_npc.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/ui/battle_main_form.h"
#include "data/map_rules.h"
#include "features/pets/battle_organ_form.h"
#include "features/pets/battle_pet_status_form.h"
#include "features/social/team_form.h"
#include "features/social/team_links.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "net/field_codec.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr int32_t kMaxMessageMs = 2000;
constexpr int32_t kForbiddenMs = 1500;

bool LineUpFighting() {
  return LocalPlayer && LocalPlayer->InBattle();
}

// Partners stand in slots 1 to kRows. Slot 0 means none and gives null, so callers can pass the
// result of LineUpSlotOfRow straight in.
TFollowNpc* LineUpPartner(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > TBattleOrganForm::kRows) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// A row is a place in the displayed order, a slot is the partner's index in Pets. Rows, ChosenIds
// and PetDeadFlags go by slot; RowStates, StatusButtons and AutoToggles go by row. Mixing the two
// marks the wrong partner as soon as the order differs from the slots. An empty or out-of-range
// row gives 0.
uint8_t LineUpSlotOfRow(int32_t row) {
  if (!LocalPlayer || row < 1 || row > TBattleOrganForm::kRows) return 0;
  return LocalPlayer->PetSlotByOrder(uint8_t(row));
}

// Id 0 doubles as "no partner here", which the callers test instead of a null pointer.
uint16_t LineUpPartnerId(uint8_t slot) {
  const TFollowNpc* p = LineUpPartner(slot);
  return p ? uint16_t(p->CharId) : 0;
}

uint16_t LineUpMainPetId() {
  return LocalPlayer ? uint16_t(LocalPlayer->CurrentPetId) : 0;
}

// The party window's ride handling for the slot, taken as ridden: it
// dismounts the player when he rides that partner.
void LineUpRideHandling(uint8_t slot) {
  if (!HvTeamForm || slot < 1 || slot > TBattleOrganForm::kRows) return;
  HvTeamForm->RideFlag[slot] = 1;
  HvTeamForm->RidePartnerSlot(slot);
}

// The commanded fighter is the local player's own (kind 1).
bool LineUpPlayerCommanded() {
  TFightField* field = FightField();
  if (!field) return false;
  const TFightHum* f = field->CommandedFighter();
  return f && f->Kind == 1;
}

}  // namespace

// Rows goes too, so the automatic marks and the Joined flags are lost with the choice. MaxPartners
// is left alone; the messages that open the window set it anew.
void TBattleOrganForm::ClearLineUp() {
  Rows = {};
  RowStates = {};
  Assists = {};
  AssistCount = 0;
  ForbidMode = 0;
  ForbiddenIds = {};
  ChosenIds = {};
  MarksApplied = false;
  OpenedByServer = false;
  EventMode = false;
  EventWaits = false;
  MaxMessageOn = true;
}

// Entries count from 1, and entries past AssistCount are not looked at.
bool TBattleOrganForm::IsMandatoryAssist(uint16_t Id) const {
  for (int32_t i = 1; i <= AssistCount && i <= kRows; ++i)
    if (Assists[size_t(i)].NpcId == Id && Assists[size_t(i)].Mandatory != 0) return true;
  return false;
}

bool TBattleOrganForm::IsForbidden(uint16_t Id) const {
  // Mode 2 forbids every id and needs no list.
  if (ForbidMode == 2) return true;
  // Unused entries hold 0 and are skipped, so id 0 is not matched by them.
  for (int32_t i = 1; i <= kRows; ++i)
    if (ForbiddenIds[size_t(i)] != 0 && ForbiddenIds[size_t(i)] == Id) return true;
  return false;
}

// Gives 1 for mandatory, 2 for forbidden and 0 for neither; mandatory wins when both hold. Ids
// above 0xFFFF are turned away first, because the cut to 16 bits would make 65537 look like id 1.
uint8_t TBattleOrganForm::LineUpMark(uint32_t Id) const {
  if (Id > 0xFFFF) return 0;
  if (IsMandatoryAssist(uint16_t(Id))) return 1;
  if (IsForbidden(uint16_t(Id))) return 2;
  return 0;
}

// The main pet does not use up room. With MaxPartners 2, the main pet and one other chosen still
// leave room, while two others do not. With MaxPartners 0 the first pass already answers false.
bool TBattleOrganForm::CanChooseMore() const {
  const uint16_t main = LineUpMainPetId();
  int32_t count = 0;
  for (int32_t i = 1; i <= kRows; ++i) {
    const uint16_t id = ChosenIds[size_t(i)];
    if (id != 0 && id != main) ++count;
    if (count >= 4 || count >= MaxPartners) return false;
  }
  return true;
}

// A chosen partner is released, any other is chosen if the limits allow. OnlyRelease makes the
// call safe to repeat, since an unchosen partner then stays as it is. The popup's Command reaches
// the choice through here.
void TBattleOrganForm::ToggleChosen(int32_t Row, bool OnlyRelease, bool MainPetAllowed) {
  const uint8_t slot = LineUpSlotOfRow(Row);
  if (slot == 0 || !LocalPlayer) return;
  // Release comes before the tests for a free position and for room, so a full line-up can still
  // be reduced.
  if (ChosenIds[slot] != 0) {
    ChosenIds[slot] = 0;
    return LineUpRideHandling(slot);
  }
  if (LocalPlayer->FreeBattlePosition() == 0 || OnlyRelease) return;
  const bool room = CanChooseMore();
  // The main pet joins the choice only when the caller allows it and the player has battle role 0.
  // It passes over the room test that stops the others.
  if (slot == LocalPlayer->CurrentPetSlot) {
    if (LocalPlayer->BattleRole != 0 || !MainPetAllowed) return;
    if (FConnect) FConnect->Send(19, 2, 0);
  } else if (!room) {
    if (MaxMessageOn) ShowTimedMessage("Max number of players", kMaxMessageMs);
    return;
  }
  // For the main pet this is the first room test that can stop it.
  if (!CanChooseMore()) {
    if (MaxMessageOn) ShowTimedMessage("Max number of players", kMaxMessageMs);
    return;
  }
  ChosenIds[slot] = LineUpPartnerId(slot);
  LineUpRideHandling(slot);
}

// AutoMode is 3 for automatic and 0 for manual. The mode is stored by slot, but the button picture
// belongs to the row. An empty or out-of-range row ends at id 0, before AutoToggles is indexed
// with it.
void TBattleOrganForm::SetRowAuto(int32_t Row, bool On) {
  const uint8_t slot = LineUpSlotOfRow(Row);
  const uint16_t id = LineUpPartnerId(slot);
  if (id == 0 || IsForbidden(id)) return;
  Rows[slot].AutoMode = On ? 3 : 0;
  if (AutoToggles[size_t(Row)])
    ChangePicture(*AutoToggles[size_t(Row)], On ? "Btn_Auto" : "Btn_Manual_s");
}

void TBattleOrganForm::AutoToggleClicked(int32_t Row) {
  const uint8_t slot = LineUpSlotOfRow(Row);
  if (slot == 0) return;
  SetRowAuto(Row, Rows[slot].AutoMode != 3);
}

// States are laid on in passes, and a later pass overwrites an earlier one: waiting or main pet,
// ridden, chosen, crafting, mandatory or forbidden, and in battle dead or joined. A ridden main
// pet that is also chosen therefore shows as chosen, and as forbidden if its loyalty check refuses
// it. Moving a pass changes which state wins.
void TBattleOrganForm::RefreshRowStates() {
  for (int32_t n = 1; n <= kRows; ++n) {
    StatusButtons[size_t(n)]->Visible = false;
    RowStates[size_t(n)] = kWaiting;
    CheckBoxes[size_t(n)]->Visible = false;
    AutoToggles[size_t(n)]->Visible = false;
  }
  if (!LocalPlayer) return;
  const TPlayer& local = *LocalPlayer;
  const uint16_t main = LineUpMainPetId();
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t slot = LineUpSlotOfRow(n);
    if (!LineUpPartner(slot)) continue;
    StatusButtons[size_t(n)]->Visible = true;
    SetRowState(n, main != 0 && LineUpPartnerId(slot) == main ? kMainPet : kWaiting);
  }
  // The id test also ensures there is a partner to take ListOrder from on the next line.
  if (local.RidePetSlot >= 1 && local.RidePetSlot <= kRows && LineUpPartnerId(local.RidePetSlot))
    SetRowState(LineUpPartner(local.RidePetSlot)->ListOrder, kRidden);
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t slot = LineUpSlotOfRow(n);
    if (slot != 0 && ChosenIds[slot] != 0) SetRowState(n, kChosen);
  }
  if (local.WorkingPetId != 0)
    for (uint8_t s = 1; s <= kRows; ++s)
      if (const TFollowNpc* p = LineUpPartner(s); p && p->CharId == local.WorkingPetId)
        SetRowState(p->ListOrder, kCrafting);
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t slot = LineUpSlotOfRow(n);
    const TFollowNpc* p = LineUpPartner(slot);
    if (!p) continue;
    const uint16_t id = uint16_t(p->CharId);
    // Mandatory is tested first, so such a partner keeps that state here even when it is also on
    // the forbidden list.
    if (IsMandatoryAssist(id))
      SetRowState(n, id == main ? kMandatoryMain : kMandatory);
    else if (IsForbidden(id) || p->GetAttribute(65) == 0 || local.CheckPetLoyalty(slot, false) ||
             local.PetDeadFlags[slot] == 1)
      SetRowState(n, kForbidden);
  }
  // CommitLineUp sets Joined outside a battle as well, so it counts as a row state only while one
  // runs.
  if (!LineUpFighting()) return;
  for (int32_t n = 1; n <= kRows; ++n) {
    const uint8_t slot = LineUpSlotOfRow(n);
    if (!LineUpPartner(slot)) continue;
    if (local.PetDeadFlags[slot] == 1)
      SetRowState(n, kForbidden);
    else if (Rows[slot].Joined != 0)
      SetRowState(n, kJoined);
  }
}

// Picks the popup's command without showing the popup. Outside battle a main, chosen or placed
// partner gets 1, the first partner while there is no main pet gets 2, and the rest get 3. In
// battle only 3 is possible, and it releases a partner that is chosen but not yet joined.
void TBattleOrganForm::ChooseClicked(int32_t Row) {
  const uint8_t slot = LineUpSlotOfRow(Row);
  const uint16_t id = LineUpPartnerId(slot);
  if (id == 0 || IsForbidden(id) || IsMandatoryAssist(id) || !LocalPlayer) return;
  if (BattlePetStatusForm) {
    if (BattlePetStatusForm->Visible) BattlePetStatusForm->Hide();
    // Command finds its partner through Row and sets it back to 0 when it completes, so Row must
    // be set before each call.
    BattlePetStatusForm->Slot = slot;
    BattlePetStatusForm->Row = uint16_t(Row);
  }
  if (LineUpFighting() && Rows[slot].Joined != 0) return;
  const TPlayer& local = *LocalPlayer;
  const bool main = slot == local.CurrentPetSlot;
  const bool placed = local.BattlePetPosition(slot) != 0;
  if (!LineUpFighting()) {
    if (main || ChosenIds[slot] != 0 || placed) {
      if (BattlePetStatusForm) BattlePetStatusForm->Command(1);
      return;
    }
    if (local.CurrentPetId == 0) {
      if (BattlePetStatusForm) BattlePetStatusForm->Command(2);
      return;
    }
  }
  if (placed || main) return;
  if (BattlePetStatusForm) BattlePetStatusForm->Command(3);
}

void TBattleOrganForm::RowStatusClicked(int32_t Row) {
  if (Row < 1 || Row > kRows || !LocalPlayer) return;
  // In battle the popup opens only while the player's own fighter is being commanded, not one of
  // his pets.
  if (LineUpFighting()) {
    TFightField* field = FightField();
    if (!field || field->CommandedSlot != field->FighterIndexById(LocalPlayer->Id)) return;
  }
  // A partner at work in the house: the furniture's pause question.
  if (HvTeamForm && HvTeamForm->SlotState[size_t(Row)] == THv_TeamForm::kCrafting)
    return links::Call(TeamLinks().AskPauseCrafting);
  const uint8_t slot = LineUpSlotOfRow(Row);
  const uint16_t id = LineUpPartnerId(slot);
  if (slot == 0 || id == 0 || LocalPlayer->PetDeadFlags[slot] != 0) return;
  if (IsForbidden(id)) return ShowTimedMessage("NPC is forbidden", kForbiddenMs);
  if (LocalPlayer->CheckPetLoyalty(slot, true)) return;
  if (LineUpFighting() && (LocalPlayer->BattlePetPosition(slot) != 0 || Rows[slot].Joined != 0))
    return;
  if (!BattlePetStatusForm) return;
  BattlePetStatusForm->Slot = slot;
  BattlePetStatusForm->Row = uint16_t(Row);
  BattlePetStatusForm->Show();
}

void TBattleOrganForm::OkClicked() {
  if (LocalPlayer && IsMapGroup10507(LocalPlayer->MapNo)) {
    // The main pet counts as one of the three: with it and two chosen partners the commit goes on
    // at once, with it and one chosen partner the question comes first.
    int32_t count = LocalPlayer->CurrentPetId != 0 ? 1 : 0;
    for (int32_t i = 1; i <= kRows; ++i)
      if (ChosenIds[size_t(i)] != 0) ++count;
    if (count < 3 && MsgBox) {
      MsgBox->ShowMessageBox(
          "This event can use upto 3 partners. Are you sure to use less than 3?", true,
          [this] { CommitLineUp(); }, [this] { LeaveClicked(); }, false);
      return;
    }
  }
  CommitLineUp();
}

// Collects the chosen partners that have not joined, sends them, saves the file, empties the
// choice and closes the window. In battle it then moves the command on to the next own fighter.
void TBattleOrganForm::CommitLineUp() {
  const bool fighting = LineUpFighting();
  if (fighting && !LineUpPlayerCommanded()) return;
  const bool playerCommanded = fighting;
  std::string ids;
  uint8_t count = 0;
  for (int32_t j = 1; j <= kRows; ++j) {
    // Here j is a row, below it is a slot. Both run over 1 to kRows, so the loop still covers each
    // of them.
    if (fighting) SyncMemberMark(j);
    const uint16_t id = ChosenIds[size_t(j)];
    if (id == 0 || Rows[size_t(j)].Joined != 0) continue;
    ids += TBasicConnect::EncodeWord(id);
    ++count;
    // Marked as joined so that a second commit does not send the same partner again.
    Rows[size_t(j)].Joined = 1;
  }
  if (FConnect) {
    if (count != 0) {
      // The 86/12 builder takes its bytes from PendingLineUp, so the text is filled before Send
      // and emptied after it. It holds a count byte, then the encoded ids.
      PendingLineUp = std::string(1, char(count)) + ids;
      FConnect->Send(86, 12, 0);
    } else if (EventMode) {
      // An event gets an answer even when nobody is chosen.
      PendingLineUp = std::string(3, '\0');
      FConnect->Send(86, 12, 0);
    }
  }
  PendingLineUp.clear();
  // Must come before ClearChosen: LineUpBytes reads ChosenIds, and an emptied choice would be
  // saved as nobody chosen.
  SaveLineUp();
  ClearChosen();
  Hide();
  TFightField* field = FightField();
  if (playerCommanded && count != 0 && field) {
    field->SelectNextOwnFighter(false);
    Hide();
  }
  if (fighting && count != 0 && field) {
    if (field->CommandedSlot != 0) return;
    // No fighter was left to command. Fighter 0 is flagged and the selection runs once more; a
    // flag already set ends it here, so this happens once.
    TFightHum* spare = field->Fighter(0);
    if (!spare || spare->FGuardFlagA != 0 || spare->FGuardFlagB != 0) return;
    spare->FGuardFlagB = 1;
    field->SelectNextOwnFighter(false);
  }
  // Message 86/18 sets EventWaits and 86/15 clears it.
  if (EventWaits && FConnect) FConnect->Send(86, 14, 0);
}

void TBattleOrganForm::LeaveClicked() {
  if (!LocalPlayer) return Hide();
  const uint8_t role = LocalPlayer->BattleRole;
  // A spectator's leave button commits the line-up instead of sending a leave.
  if (role == TPlayer::kSpectatorRole) return CommitLineUp();
  if (role == 0) SendLeave();
  Hide();
}

// Hands the automatic marks made before the battle to the battle window, once per line-up. While
// CommandedSlot is 0 nothing is marked as done, so a later call can still do it.
void TBattleOrganForm::ApplyBattleMarks() {
  TFightField* field = FightField();
  if (!field || field->CommandedSlot == 0 || MarksApplied || !LocalPlayer) return;
  MarksApplied = true;
  if (!BattleMainForm) return;
  for (uint8_t slot = 1; slot <= kRows; ++slot) {
    if (Rows[slot].AutoMode != 3 || LineUpPartnerId(slot) == 0) continue;
    BattleMainForm->SetMemberMode(slot == LocalPlayer->CurrentPetSlot ? 4 : 24, slot, 1);
  }
}

// The same hand-over for one row, in both directions: 3 sets the mode, 0 clears it, and another
// value leaves the battle window as it is.
void TBattleOrganForm::SyncMemberMark(int32_t Row) {
  if (!FightField() || !BattleMainForm || !LocalPlayer) return;
  const uint8_t slot = LineUpSlotOfRow(Row);
  if (slot == 0) return;
  if (Rows[slot].AutoMode == 3)
    BattleMainForm->SetMemberMode(slot == LocalPlayer->CurrentPetSlot ? 4 : 24, slot, 1);
  else if (Rows[slot].AutoMode == 0)
    BattleMainForm->ClearMemberOfPet(slot);
}

// The way back, from the battle window to the rows. It writes AutoMode directly, so forbidden
// partners follow too, which SetRowAuto would refuse. A partner without a fighter in the field
// becomes manual.
void TBattleOrganForm::SyncAutoFromBattle() {
  TFightField* field = FightField();
  if (!field || !LocalPlayer || !BattleMainForm) return;
  for (uint8_t slot = 1; slot <= kRows; ++slot) {
    const TFollowNpc* p = LineUpPartner(slot);
    if (!p) continue;
    const uint8_t fighter = field->PetIndexByOwner(p->CharId, LocalPlayer->Id);
    const bool on = fighter != 0 && BattleMainForm->AutoModeOfFighter(fighter) != 0;
    Rows[slot].AutoMode = on ? 3 : 0;
    if (p->ListOrder >= 1 && p->ListOrder <= kRows)
      ChangePicture(*AutoToggles[p->ListOrder], on ? "Btn_Auto" : "Btn_Manual_s");
  }
}

void TBattleOrganForm::OpenBattleLineUp() {
  // The file is applied through ToggleChosen, which would release a partner that is still chosen,
  // so the choice has to be empty first.
  ClearChosen();
  LoadLineUp();
  Show();
}
