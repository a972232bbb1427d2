// Rounds and the command phase: the round start, the order in which the
// local player's fighters are commanded, the countdowns and the phase end.
#include "battle/field/command_phase.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "actors/base_player.h"
#include "battle/field/fight_field.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/battle_ground.h"
#include "battle/presentation/battle_motion.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/fight_marks.h"
#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_input_bar.h"
#include "hud/main_buttons.h"
#include "hud/status_info_form.h"
#include "items/equip_form.h"
#include "items/equip_messages_common.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_walk_state.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

TCommandPhaseLinks phaseSlots;

uint32_t PlayerId() {
  return LocalPlayer ? LocalPlayerBase()->CharId : 0;
}

bool StartCursorKept() {
  return FightMarks() && FightMarks()->StartCursorFlag != 0;
}

void SetCursor(int32_t kind) {
  if (MouseInfo) MouseInfo->SetCursorKind(kind);
}

// The equipment and status windows show the player (0) or a pet (member
// number).
void ShowMemberWindows(uint8_t member) {
  if (EquipForm) EquipForm->ShowMember(member);
  equip_replies::ShowStatusPartner();
}

bool IsHeld(const TFightHum& f) {
  return f.IsCommandBlocked();
}

// The THuman lock bytes that keep a fighter from being commanded.
bool IsLocked(const TFightHum& f) {
  const uint8_t status = f.FStatus[4].Class;
  return (f.FLockSlot >= 1 && f.FLockSlot <= 100) || status == 173 || status == 174;
}

void BuildMoveRange(TFightHum& f) {
  f.BuildMoveRange(false, 0, 0, false);
}
void BuildMoveRangeOverSceneGates(TFightHum& f) {
  f.BuildElementRange(false, 0, 0, false);
}
// In building battles walls of a high enough level widen the reach of the
// attackers; the building table's level rule comes with the building
// battles, until then they never do.
void WidenReachOverBuildings(TFightField&, TFightHum&) {}

void ClearMoveRange(TFightHum& f) {
  f.ResetMoveRange();
}

// The commanded fighter's skill goes back to its default (none) through the
// skill choice.
void SelectDefaultSkill(TFightField& field) {
  field.SelectSkill(0, 0, 0);
}

// The presentation of the last round's actions goes (battle ground,
// action and reaction sets); it comes with the round's presentation.
void ResetPresentation(TFightField&) {}
// The fighter's action and reaction sets start the round empty.
void ResetFighterPresentation(TFightField& field, int32_t slot) {
  field.ClearActionSound(slot);
  field.ClearActionMotion(slot);
  field.ClearActionLights(slot);
  field.ClearReactionSound(slot);
  field.ClearReactionMotion(slot);
  field.ClearReactionLights(slot);
}
// The motion word and the two offsets of the floating numbers; they come
// with the round's presentation.
void ResetNumberOffsets(TFightHum&) {}

bool IsElementShown(const TFieldElement* e) {
  return e && e->Shown != 0 && e->Destroyed == 0;
}

// Gate elements widen the reach of the player's side in three scenes.
void ApplyGateRules(TFightField& field, TFightHum& subject) {
  if (!LocalPlayer || subject.FSide == 2) return;
  const int32_t scene = LocalPlayerWalkState()->SceneNumber;
  std::vector<const char*> names;
  if (scene == 10065) names = {"21150"};
  if (scene == 10066) names = {"21090", "21010"};
  if (scene == 10068) names = {"21120"};
  if (names.empty()) return;
  for (int32_t i = 1; i < TFightField::kElements; ++i) {
    const TFieldElement* e = field.Elements[size_t(i)].get();
    if (!IsElementShown(e)) continue;
    for (const char* name : names)
      if (e->Name == name) return BuildMoveRangeOverSceneGates(subject);
  }
}

std::string VoiceNumber(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2u", v);
  return text;
}

bool InAnyCityBattle(uint8_t kind) {
  return kind == 5 || kind == 12 || kind == 13 || kind == 17;
}

}  // namespace

TCommandPhaseLinks& CommandPhaseLinks() {
  return phaseSlots;
}

void TFightField::SetCommandedFighter(int32_t slot) {
  CommandedSlot = slot;
  links::Call(phaseSlots.ShowBarFighter, slot);
}

void TFightField::CancelChosenAction() {
  SetCursor(0);
  if (!StartCursorKept()) SelectDefaultSkill(*this);
  if (!LocalPlayerSpectates() && links::Ask(phaseSlots.BarFighter, 0) != CommandedSlot)
    links::Call(phaseSlots.ShowBarFighter, CommandedSlot);
}

void TFightField::ResetFightersForRound() {
  ResetPresentation(*this);
  ShakeActive = 0;
  FadeActive = 0;
  FadeLevel = 255;
  HoverCell = {0, 0};
  SpeakerMode = 0;
  SplashShown = 0;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    // A slot not yet reached holds a fresh fighter, which this leaves as it is.
    TFightHum* f = Fighters[size_t(slot)].get();
    if (!f) continue;
    f->FRoundFlags.fill(0);
    if (f->FShattered != 0 && f->GetAttribute(attr::kHp) > 0) f->FShattered = 0;
    if (f->FShattered != 0) f->ShowDeadPose();
    // A departure or a long skill still playing keeps its fighter as it is.
    if (const TAttack* a = Attacks[size_t(slot)].get(); a && a->Player && !a->IsActionDone()) {
      const uint16_t id = a->Player->SkillId;
      if (id == 60041 || id == 60040 || (SkillTable && SkillTable->IsSkill60001(id))) continue;
    }
    if (f->FShown == 0) continue;
    if (f->FAnimState == 9) f->FAnimState = 0;
    f->FSkillId = 0;
    f->FItemId = 0;
    f->FActing = 0;
    f->FReacting = 0;
    f->FHitPending = 0;
    f->FGroundMode = 0;
    ResetFighterPresentation(*this, slot);
    // Both motion players start the round on the fighter's cell.
    const skill_stage::FigurePt at = skill_stage::FigurePoint(*f);
    const int32_t cameraX = BattleGround ? BattleGround->FCameraX : 0;
    const int32_t cameraY = BattleGround ? BattleGround->FCameraY : 0;
    for (int32_t channel = 0; channel < 2; ++channel) {
      Pv_TBattleMotion& m = f->Channel(channel).Motion;
      m.SetOrigin(cameraX, cameraY);
      m.PlaceAt(platform::Clamp32(int64_t(at.X) - cameraX),
                platform::Clamp32(int64_t(at.Y) - cameraY));
      m.FBaseX = at.X;
      m.FBaseY = at.Y;
    }
    // On its cell: a walk still going ends there, and the round's command
    // comes anew (not as the walk's arrival).
    if (f->FWalking) f->StopWalk();
    if (const TFightCell* c = CellAt(f->FCellX, f->FCellY)) {
      f->ScreenX = f->PosX = f->DestX = c->ScreenX;
      f->ScreenY = f->PosY = f->DestY = c->ScreenY;
    }
    if (f->GetAttribute(attr::kHp) > 0) f->ShowBattlePose();
    if (TAttack* a = Attacks[size_t(slot)].get()) a->CancelAction();
  }
}

void TFightField::StartRound() {
  ShakeOffsetX = 0;
  ShakeOffsetY = 0;
  links::Call(phaseSlots.ShowConditionWindow);
  RoundStarted = 1;
  ShatterSoundPlayed = 0;
  ResetFightersForRound();
  links::Call(phaseSlots.ShowBarFighter, 0);
  WarningCountdown = static_cast<int8_t>(CommandSeconds);
  WarningTickTime = Now();
  TimeWarning = 0;
  ActionsPlaying = 0;
  EntrySoundPlayed = 0;
  NoCommandThisRound = 0;
  if (LocalPlayer) LocalPlayer->ClearRoundTargets();
  AutoItemsDone = 0;
  AutoSupportFlag = 0;
  SavedAutoSkill.fill(0);
  AutoSequenceAdvanced.fill(0);
  if (FightMarks()) FightMarks()->FPickingMoveTarget = 0;
  if (RoundNumber > 0 && !links::Ask(phaseSlots.BarShown, false)) ShowGameUi(1, false);
  if (FixedView != 0) {
    CameraX = 325;
    CameraY = 232;
  }

  int32_t bestY = 999999;
  int32_t bestX = 999999;
  bool unitFound = false;
  OwnUnitInCityWar = 0;
  // A slot not yet reached keeps its fresh fighter, whom the pass would
  // leave as made but for the count of rounds.
  CountRoundForSlotsNotReached();
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    TFightHum* f = ShownCandidate(slot);
    if (!f) continue;
    f->FlushItemTosses();
    f->FJoinPending = 0;
    f->FCommandIssued = 0;
    f->ResetRound();
    f->FRoundBlock.fill(0);
    if (SideMode != 0 && f->CharId > 0 && f->FSide == 2 &&
        (f->ScreenY < bestY || (f->ScreenY == bestY && f->ScreenX < bestX))) {
      bestY = f->ScreenY;
      bestX = f->ScreenX;
      TopEnemySlot = slot;
    }
    if (!unitFound && f->Kind == 7 && f->FOwnerId == PlayerId() && InAnyCityBattle(BattleKind)) {
      OwnUnitInCityWar = 1;
      unitFound = true;
    }
  }

  UpdateOwnSideDown();
  SetCommandedFighter(1);
  if (LocalPlayerSpectates()) {
    SetCursor(StartCursorKept() ? 3 : 6);
    NoCommandThisRound = 1;
    return;
  }
  if (RoundNumber == 0) {
    if (links::Ask(phaseSlots.WasRouteWalking, false)) AutoInEffect = 1;
    if (AutoInEffect == 0) UpdateAutoInEffect();
  }
  if (AutoInEffect == 0) ShowMemberWindows(0);

  if (TFightHum* f = CommandedFighter(); f && f->GetAttribute(attr::kHp) == 0) {
    f->FCommandIssued = 1;
    SelectNextOwnFighter(false);
  }
  TFightHum* commanded = CommandedFighter();
  if (!commanded) return;
  if (IsHeld(*commanded)) {
    commanded->FCommandIssued = 1;
    SelectNextOwnFighter(false);
  } else {
    CancelChosenAction();
    ClearUsabilityMemo();
  }
  commanded = CommandedFighter();
  if (!commanded) return;

  CommandCountdown = static_cast<int8_t>(CommandSeconds);
  CommandTickTime = Now();
  if (!IsBuildingBattle() && commanded->FSide != AttackerSide) {
    NoCommandThisRound = 1;
    EndCommandPhase();
  }
  if (!StartCursorKept()) {
    if (const TFightHum* f = CommandedFighter()) {
      const uint16_t skill = f->FSkillId;
      SetCursor(skill == 0 ? 0 : skill == 10001 ? 6 : skill == 15002 ? 8 : 7);
    }
  }
  try {
    const std::string cry = ChooseBattleCry();
    if (!cry.empty() && VoiceExists(cry)) PlaySoundByName(cry);
  } catch (const std::exception&) {
    // A cry that cannot play changes nothing else.
  }
  if (TFightHum* f = CommandedFighter()) ApplyGateRules(*this, *f);

  const uint8_t snapX = PendingSnapCell[2];
  const uint8_t snapY = PendingSnapCell[3];
  if (snapX != 0 || snapY != 0) {
    const TFightCell* c = CellAt(snapX, snapY);
    if (c && c->FighterSlot != 0) {
      if (TFightHum* f = Fighter(c->FighterSlot)) {
        f->ScreenX = f->PosX = f->DestX = c->ScreenX;
        f->ScreenY = f->PosY = f->DestY = c->ScreenY;
        f->FCellX = snapX;
        f->FCellY = snapY;
        BuildMoveRange(*f);
      }
    }
    PendingSnapCell.fill(0);
  }
  for (int32_t slot = 1; slot < kSlots; ++slot)
    if (TFightHum* f = ShownCandidate(slot)) ResetNumberOffsets(*f);
}

std::string TFightField::ChooseBattleCry() {
  if (BattleCryPending == 0) return {};
  BattleCryPending = 0;
  const TFightHum* first = Fighter(1);
  if (!first) return {};
  std::vector<const TFightHum*> voices;
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    const TFightHum* f = ShownCandidate(slot);
    if (!f || f->FSide != first->FSide || f->GetAttribute(attr::kHp) <= 0) continue;
    if (f->Kind == 1 || f->Kind == 2 || GetNpcByte110(f->CharId) != 0) voices.push_back(f);
  }
  const size_t pick = size_t(Random(int32_t(voices.size())));
  if (voices.empty()) return {};
  const TFightHum& f = *voices[pick];
  const std::string voice = (f.Kind == 1 || f.Kind == 2)
                                ? "10" + VoiceNumber(OddEvenKind(f.BodyType))
                                : "20" + VoiceNumber(GetNpcByte110(f.CharId));
  return voice + (Random(100) + 1 > 50 ? "_bt32" : "_bt31") + ".ogg";
}

void TFightField::UpdateCommandTimers() {
  if (CommandCountdown >= 0 && TimePassed(1000, CommandTickTime)) {
    --CommandCountdown;
    CommandTickTime = Now();
    if (CommandCountdown >= 0 && CommandCountdown <= 9)
      PlaySoundByName(ExeDir + "sound\\wav0145.wav");
    else if (CommandCountdown == -1)
      EndCommandPhase();
  }
  if (WarningCountdown >= 0 && TimePassed(1000, WarningTickTime)) {
    --WarningCountdown;
    WarningTickTime = Now();
    if (WarningCountdown == 10) TimeWarning = 1;
    if (WarningCountdown == -1) TimeWarning = 0;
  }
}

void TFightField::EndCommandPhase() {
  CommandCountdown = -1;
  SetCommandedFighter(0);
  if (!StartCursorKept()) SetCursor(0);
  links::Call(phaseSlots.HideRetreatButtons);
  if (StatusInfoForm) StatusInfoForm->Hide();
  links::Call(phaseSlots.ClearBar);
  if (FightMarks()) FightMarks()->MoveRangeActive = 0;
}

void TFightField::SelectNextOwnFighter(bool wrapOnly) {
  if (!wrapOnly && CommandedSlot == 0) return;
  const uint8_t next = NextOwnFighter(CommandedSlot);
  if (TFightHum* n = Fighter(next); n && next != 0) {
    if ((BattleKind == 5 || BattleKind == 12 || BattleKind == 17 || BattleKind == 18) &&
        n->FSide != 2)
      WidenReachOverBuildings(*this, *n);
    ApplyGateRules(*this, *n);
  }
  links::Call(phaseSlots.HideSkillWindows);
  links::Call(phaseSlots.HideRetreatButtons);
  links::Call(phaseSlots.ShowBarFighter, 0);

  const uint8_t s = NextCommandableFighter(CommandedSlot, wrapOnly);
  if (s != 0) {
    SetCommandedFighter(s);
    if (AutoInEffect == 0) {
      const TFightHum* f = Fighter(s);
      const uint8_t pet = LocalPlayer && f ? LocalPlayerBase()->PetSlotById(f->CharId) : 0;
      ShowMemberWindows(pet);
    }
  } else {
    SetCommandedFighter(0);
    EndCommandPhase();
    UpdateAutoInEffect();
  }

  if (TFightHum* f = CommandedFighter()) {
    if (IsHeld(*f)) {
      f->FCommandIssued = 1;
      SelectNextOwnFighter(false);
    } else {
      CancelChosenAction();
      ClearUsabilityMemo();
    }
  } else if (PreBattle == 0) {
    if (InputBar) InputBar->SetSlideOpen(false);
    links::Call(phaseSlots.HidePartnerSkillList);
  }
  PickedTargetSlot = 0;
  if (TFightHum* f = CommandedFighter()) ClearMoveRange(*f);
  HoverCell = {0, 0};
}

uint8_t TFightField::NextCommandableFighter(int32_t after, bool wrapOnly) const {
  if (!wrapOnly) {
    for (int32_t s = std::max(after + 1, 1); s < kSlots; ++s) {
      const TFightHum* f = ShownCandidate(s);
      if (!f || f->FShown == 0 || f->FOwnerId != PlayerId()) continue;
      const uint8_t k = f->Kind;
      if (k != 2 && k != 4 && k != 13 && k != 15 && k != 24 && k != 32) continue;
      if (f->FJoinPending != 0 || IsLocked(*f) || f->GetAttribute(attr::kHp) <= 0) continue;
      if (f->FCommandIssued != 0 || links::Ask(phaseSlots.AutoModeOfFighter, uint8_t(0), s) != 0)
        continue;
      return static_cast<uint8_t>(s);
    }
  } else if (const uint8_t r = NextOwnFighter(after); r != 0) {
    return r;
  }
  return NextOwnFighter(0);
}

uint8_t TFightField::NextOwnFighter(int32_t after) const {
  for (int32_t s = std::max(after + 1, 1); s < kSlots; ++s)
    if (IsOwnFighter(s)) return static_cast<uint8_t>(s);
  return 0;
}

bool TFightField::IsOwnFighter(int32_t slot) const {
  if (slot < 1 || slot > 100) return false;
  const TFightHum* f = ShownCandidate(slot);
  if (!f || f->FShown == 0) return false;
  const uint32_t me = PlayerId();
  const bool own = (f->Kind == 1 && f->CharId == me) ||
                   ((f->Kind == 4 || f->Kind == 24 || f->Kind == 32) && f->FOwnerId == me);
  if (!own || IsHeld(*f) || f->FJoinPending != 0 || IsLocked(*f)) return false;
  return f->GetAttribute(attr::kHp) > 0 && f->FCommandIssued == 0;
}

uint8_t TFightField::PlayerFighterSlot() const {
  for (int32_t s = 1; s < kSlots; ++s) {
    const TFightHum* f = ShownCandidate(s);
    if (f && f->FShown != 0 && f->Kind == 1) return static_cast<uint8_t>(s);
  }
  return 0;
}

void TFightField::UpdateOwnSideDown() {
  if (!LocalPlayer || !LocalPlayerInBattle() || !FightMarks()) return;
  bool player = false;
  bool pet = false;
  for (int32_t s = 1; s < kSlots && !(player && pet); ++s) {
    const TFightHum* f = ShownCandidate(s);
    if (!f || f->FShown == 0 || f->GetAttribute(attr::kHp) <= 0) continue;
    if (f->Kind == 1) player = true;
    if ((f->Kind == 4 || f->Kind == 24) && f->FOwnerId == PlayerId()) pet = true;
  }
  FightMarks()->FPartyDown = (player || pet) ? 0 : 1;
}

uint8_t TFightField::CheckPetReady(uint32_t ownerId, uint32_t petId, bool requireNotActed,
                                   int32_t knownSlot, bool showMessage) {
  if (ownerId == 0 || petId == 0) return 0;
  int32_t slot = knownSlot;
  if (slot < 1 || slot > 100) {
    slot = 0;
    for (int32_t s = 1; s < kSlots && slot == 0; ++s) {
      const TFightHum* f = ShownCandidate(s);
      if (f && f->FShown != 0 && (f->Kind == 4 || f->Kind == 24) && f->FOwnerId == ownerId &&
          f->CharId == petId)
        slot = s;
    }
  }
  const TFightHum* f = slot != 0 ? Fighter(slot) : nullptr;
  const char* refusal = nullptr;
  if (!f)
    refusal = "Not inbattle";
  else if (f->FJoinPending != 0)
    refusal = "Not ready";
  else if (IsHeld(*f))
    refusal = "Can't move";
  else if (f->GetAttribute(attr::kHp) <= 0)
    refusal = "Killed";
  else if (requireNotActed && f->FCommandIssued != 0)
    refusal = "Action complete";
  if (!refusal) return static_cast<uint8_t>(slot);
  if (showMessage) {
    const std::string name = NpcTable ? NpcTable->GetName(uint16_t(petId)) : std::string();
    ShowTimedMessage(name + refusal, 2000);
  }
  return 0;
}

bool TFightField::CheckPetInReach(uint32_t ownerId, int32_t petSlot, bool showMessage) {
  if (ownerId == 0 || petSlot == 0) return false;
  const TFightHum* commanded = CommandedFighter();
  const TFightHum* pet = Fighter(petSlot);
  if (!commanded || commanded->Kind != 1 || !pet) return false;
  // Half the pet's movement points, rounded toward zero.
  const int32_t reach = pet->MovePoints() / 2;
  if (BattleCellDistance(pet->FCellX, pet->FCellY, commanded->FCellX, commanded->FCellY) <= reach)
    return true;
  if (showMessage) {
    const std::string name = NpcTable ? NpcTable->GetName(uint16_t(pet->CharId)) : std::string();
    ShowTimedMessage(name + " " + "Too far away", 2000);
  }
  return false;
}

void TFightField::EndFighterCommand(int32_t slot) {
  if (TFightHum* f = Fighter(slot)) f->FCommandIssued = 1;
  if (FConnect) FConnect->Send(50, 5, 0);
  SelectNextOwnFighter(false);
}

void TFightField::DrawCommandCountdown() {
  if (CommandCountdown == -1) return;
  DrawNumberByName(ScreenWidth / 2 - 10, ScreenHeight / 2 - 200, CommandCountdown,
                   "Num_YellowRed10_4", 11, true, true);
}

void TFightField::RecvTimeReset(std::string_view) {
  ClockTickTime = double(GetTickCount());
  ClockRunning = 0;
  ShowTimedMessage("Time been reset", 3000);
}
