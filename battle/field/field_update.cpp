// Placing fighters in their slots and the battle field's per-frame step.
#include <exception>
#include <string_view>

#include "actors/human.h"
#include "actors/light.h"
#include "battle/field/field_guard.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/all_form_manager.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/player.h"
#include "text/helpers.h"

bool IsLocalPlayerId(uint32_t id) {
  return LocalPlayer && LocalPlayer->Id == id;
}

bool LocalPlayerSpectates() {
  return LocalPlayer && LocalPlayer->BattleRole == TPlayer::kSpectatorRole;
}

namespace {

// Ids the battle shows under another id.
uint32_t SubstituteId(uint32_t id) {
  switch (id) {
    case 37006:
      return 21001;
    case 37010:
      return 37008;
    case 37011:
      return 37009;
    case 37012:
      return 37013;
    case 37014:
      return 37015;
    default:
      return id;
  }
}

uint32_t U32(const TFightField::TFighterBlock& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const TFightField::TFighterBlock& b, size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}

uint8_t DownPoseOf(uint8_t downKind) {
  switch (downKind) {
    case 1:
      return 80;
    case 2:
    case 4:
      return 48;
    case 3:
      return 8;
    default:
      return 0;
  }
}

bool JoinsNotReady(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 4 || kind == 9 || kind == 24 || kind == 32;
}

}  // namespace

uint8_t SideOfColumn(int32_t column) {
  if (column == 1 || column == 2) return 2;
  if (column == 3 || column == 4) return 1;
  return 0;
}

uint8_t TFightField::NextFreeFighterSlot() const {
  for (int32_t slot = 1; slot < kSlots; ++slot) {
    // A slot not yet reached holds a fresh fighter: not on the field.
    const TFightHum* f = Fighters[slot].get();
    if (f ? !f->FShown : !SlotReached(slot)) return static_cast<uint8_t>(slot);
  }
  return 0;
}

uint8_t TFightField::AllocateFighterSlot(uint32_t id, uint8_t kind) {
  if (UsedSlotCount >= 100) {
    // A full field lets its leavers go first.
    bool freed = false;
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      TFightHum* f = Fighters[slot].get();
      if (f && f->FAnimState == 7) {
        f->LeaveBattle();
        freed = true;
      }
      TAttack* a = Attacks[slot].get();
      if (a && a->Player && a->Player->SkillId == 60041) {
        a->CancelAction();
        freed = true;
      }
    }
    if (!freed) return kNoSlot;
  }
  ++UsedSlotCount;
  const TFightHum* first = Fighter(1);
  if (IsLocalPlayerId(id) && (kind == 1 || kind == 2) && first && !first->FShown) return 1;
  const uint8_t slot = NextFreeFighterSlot();
  if (slot != 0) return slot;
  // A slot not given is not counted, or the count would drift up and make
  // the field look full early.
  --UsedSlotCount;
  return kNoSlot;
}

// An entering fighter's action starts by ending the one still running in its
// slot, and a leave that one ends with frees the slot's fighter object. It
// ends here, before the new fighter is set up, so the set-up never holds a
// freed fighter.
void TFightField::EndLastAction(uint8_t slot, bool enter) {
  if (enter && Attacks[slot]) Attacks[slot]->CancelAction();
}

void TFightField::AddFighterFromActor(const THuman& actor, int32_t x, uint8_t& entryMode,
                                      const TFighterBlock& block, bool enter, uint32_t ownerId,
                                      int32_t y) {
  const uint8_t slot = AllocateFighterSlot(actor.CharId, actor.Kind);
  if (slot == kNoSlot) return;
  EndLastAction(slot, enter);
  TFightHum* f = Fighter(slot);
  if (!f) return;
  InitFighter(*f, actor, x, entryMode, block, enter, ownerId, y);
}

uint8_t TFightField::AddFighterFromRecord(uint32_t id, int32_t x, uint8_t& entryMode,
                                          const TFighterBlock& block, bool enter, uint32_t ownerId,
                                          uint8_t kind, int32_t y) {
  THuman figure(-1);
  id = SubstituteId(id);
  if (kind != 1 && kind != 2 && NpcTable && NpcTable->RecordOf(id).Data)
    figure.SetupFromNpcRecord(id);
  figure.CharId = id;
  figure.Kind = kind;
  CopyCompanionLook(figure, ownerId);

  const uint8_t slot = AllocateFighterSlot(figure.CharId, figure.Kind);
  // A fighter whose departure was announced gives up its cell now.
  if (const TFightCell* c = CellAt(x, y); c && c->FighterSlot != 0) {
    const uint8_t standing = c->FighterSlot;
    TFightHum* there = Fighters[standing].get();
    if (there && there->FLeaveMarked == 1) {
      if (Attacks[standing]) Attacks[standing]->CancelAction();
      if (TFightHum* still = Fighters[standing].get(); still == there) there->LeaveBattle();
    }
  }
  if (slot == kNoSlot) return 0;
  EndLastAction(slot, enter);
  TFightHum* f = Fighter(slot);
  if (!f) return 0;
  InitFighter(*f, figure, x, entryMode, block, enter, ownerId, y);
  return slot;
}

void TFightField::InitFighter(TFightHum& f, const THuman& actor, int32_t x, uint8_t& entryMode,
                              const TFighterBlock& block, bool enter, uint32_t ownerId, int32_t y) {
  GuardedStep("battle update", "close windows", [] {
    if (AllFormManager) AllFormManager->CloseWindowsForBattle();
  });
  f.Assign(actor);
  f.CharId = actor.CharId;
  f.Kind = actor.Kind;
  InitLookSteps(f);

  const bool isLocal = IsLocalPlayerId(f.CharId);
  if (entryMode == 100) entryMode = 5;
  if (entryMode == 5) {
    f.FJoinPending = JoinsNotReady(f.Kind) ? 1 : 0;
    if (actor.Kind == 1 && isLocal) ShowTimedMessage("Wait next turn", 2000);
    InitJoinSteps(f);
  }
  ReselectEquipMember();

  f.SetAction(8);
  // A cell off the grid (255: not placed) is kept; the cell writes skip it.
  f.FCellX = static_cast<uint8_t>(x);
  f.FCellY = static_cast<uint8_t>(y);
  f.FSide = SideOfColumn(x);
  if (f.FSide == 1) {
    f.FacingDir = 1;
    f.FrameSet = 9;
  } else if (f.FSide == 2) {
    f.FacingDir = 5;
    f.FrameSet = 13;
  }
  if ((f.Kind == 0 || f.Kind > 2) && NpcTable && f.CharId <= 0xFFFF &&
      NpcTable->RecordOf(f.CharId).Data) {
    const uint8_t size = NpcTable->GetByte109(static_cast<uint16_t>(f.CharId));
    if (size != 0) f.FReach = size;
  }

  MarkFighterCells(f.FSlot, x, y);
  if (const TFightCell* c = CellAt(x, y)) {
    f.ScreenX = f.PosX = f.DestX = c->ScreenX;
    f.ScreenY = f.PosY = f.DestY = c->ScreenY;
  }
  f.FOwnerId = ownerId;
  f.OwnerId = ownerId;

  f.StoreAttribute(205, static_cast<int32_t>(U32(block, 0)));
  f.StoreAttribute(206, U16(block, 4));
  f.StoreAttribute(25, static_cast<int32_t>(U32(block, 6)));
  f.StoreAttribute(26, U16(block, 10));
  f.StoreAttribute(35, block[12]);
  f.StoreAttribute(24, block[13]);
  f.StoreAttribute(39, block[14]);
  f.StoreAttribute(31, block[15]);
  f.FSide = block[16];
  f.FWeaponPose = block[17];
  f.StoreAttribute(45, U16(block, 18));
  f.FLookNpcId = U16(block, 20);
  f.FRobotId = U16(block, 22);
  f.StoreAttribute(66, U16(block, 24));
  f.FFloating = block[26];
  f.FExtraHpBars = block[27];
  f.FLookId = U16(block, 30);

  const bool ownCompanion = (f.Kind == 4 || f.Kind == 24) && IsLocalPlayerId(ownerId);
  if ((f.Kind == 1 && isLocal) || ownCompanion) PlayerSide = f.FSide;
  f.FStandBase = DownPoseOf(f.FWeaponPose);

  if (FixedView)
    f.IdlePoseBySide(f.FSide);
  else
    f.ShowIdlePose();
  if ((f.Kind == 4 || f.Kind == 24) && f.CharId == 12007 && x == 3 && y == 26 &&
      BattleCode == 10144001)
    f.IdlePoseBySide(2);
  ApplyStartFacings(f.FSlot);
  if (f.Kind == 24 && IsLocalPlayerId(ownerId)) OwnPartnerPlaced = 1;
  InitOwnerSteps(f, ownerId, x, y);

  f.FHomeLook = {f.Action, f.Speed, f.FrameSet, f.FAnimState};
  f.FSavedLook = f.FHomeLook;
  // On the field from here: the slot is taken.
  f.FShown = 1;
  if (enter) {
    if (TAttack* a = Attacks[f.FSlot].get()) a->StartAction(38, f.FSlot);
  } else if (f.GetAttribute(attr::kHp) == 0) {
    f.ShowBattlePose();
  }
  InitEndSteps(f);
}

void TFightField::Update() {
  const auto trace = [this](const char* step) {
    if (UpdateTrace) UpdateTrace->emplace_back(step);
  };
  // From this frame on, placements may clear the timed box again.
  JoinNoticeShown = 0;
  GuardedStep("battle update", "frame", [&] {
    trace("ApplyLineUp");
    ApplyLineUp();
    trace("CheckDelayedRecentre");
    CheckDelayedRecentre();
    trace("AutoCommandStep");
    AutoCommandStep();
    if (TimePassed(250, PhaseTime)) {
      trace("Phases");
      if (++PhaseA >= 4) PhaseA = 0;
      PhaseTime = Now();
      if (++PhaseB > 3) PhaseB = 0;
      PhaseBTime = Now();
      if (++PhaseC > 3) PhaseC = 0;
      if (++PhaseD > 2) PhaseD = 0;
      if (++PhaseE > 1) PhaseE = 0;
    }
    trace("StepFighters");
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      TFightHum* f = Fighters[slot].get();
      if (f && f->FShown) StepFighter(*f);
    }
    if (ResultShowing) return;
    trace("StepElementStates");
    StepElementStates();
    trace("UpdateActions");
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      const TFightHum* f = Fighters[slot].get();
      // An action that ends frees its fighter's slot: the slot is read again.
      if (f && f->FShown && Attacks[slot]) {
        GuardedStep("battle update", "action", [&] { Attacks[slot]->UpdateAction(); });
        GuardedStep("battle update", "snap", [&] { SnapPendingFighter(slot); });
      }
    }
    trace("SnapIdleFighters");
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      const TFightHum* f = Fighters[slot].get();
      const TAttack* a = Attacks[slot].get();
      // Every such action snaps the same fighters the same way: once is
      // enough.
      if (f && f->FShown && f->FGroundMode && f->FActing && a && a->Player &&
          a->Player->Phase > 1) {
        SnapIdleFighters();
        break;
      }
    }
    trace("UpdateLastingEffects");
    for (int32_t slot = 1; slot < kSlots; ++slot) {
      if (TFightHum* f = Fighters[slot].get(); f && f->FShown)
        GuardedStep("battle update", "lasting effects", [&] { f->UpdateLastingEffects(); });
    }
    trace("UpdateHoveredBuilding");
    UpdateHoveredBuilding();
    trace("UpdateCommandTimers");
    UpdateCommandTimers();
    trace("StepLights");
    StepLights();
  });
}

void TFightField::StepFighter(TFightHum& f) {
  const auto trace = [this](const char* step) {
    if (FighterStepTrace) FighterStepTrace->emplace_back(step);
  };
  const uint8_t slot = f.FSlot;
  const bool removed = slot == LastRemovedSlot;
  // Outside a command phase, or under a new mark, the mark's animation
  // starts over.
  if (CommandCountdown == -1 || f.FTargetMark != 0) f.FTargetMarkFrame = 0;
  f.FTargetMark = 0;
  // An error ends this fighter's step; the just-emptied mark is still
  // cleared, so the slot's next fighter is not skipped for ever.
  const bool stepped = GuardedStep("battle update", "fighter", [&] {
    trace("Step");
    f.Step();
    trace("StepAutoWalk");
    f.StepAutoWalk();
    if (removed) return;
    trace("UpdateHeadTextFlags");
    f.UpdateHeadTextFlags();
    trace("StepAnimation");
    f.StepAnimation();
  });
  if (removed) {
    LastRemovedSlot = 0;
    return;
  }
  // A fighter that left the battle in its step is freed already.
  if (LastRemovedSlot == slot) return;
  if (!stepped) return;
  trace("StepNumbers");
  GuardedStep("battle update", "numbers", [&] { f.UpdateNumbers(); });
}
