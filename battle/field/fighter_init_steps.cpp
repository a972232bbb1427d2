// The placement names of the battle start, a companion's copied look and
// the set-up steps of a placed fighter beyond its cell, block and pose.
#include <exception>
#include <string>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/actor_kinds.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "items/equip_form.h"
#include "platform/debug_log.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

// Names a battle figure shows are cut to this many bytes.
constexpr int32_t kNameBytes = 17;
// NPC record words read at placement.
constexpr uint16_t kNpcBattlePicture = 120;
constexpr uint16_t kNpcSubstitute = 122;

bool IsCompanionKind(uint8_t kind) {
  return actor_kind::IsCompanion(kind) || kind == actor_kind::kClone;
}

// Players, their pets and partners: the kinds that are not NPCs.
bool IsPlayerOrCompanionKind(uint8_t kind) {
  return actor_kind::IsPlayer(kind) || actor_kind::IsCompanion(kind);
}

std::string CutName(const std::string& name) {
  return name.substr(0, size_t(TFq_SelectText::CutLength(name, kNameBytes)));
}

// A window's step that fails leaves the placement going.
template <typename Fn>
void Quietly(const char* step, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("fighter set-up: ") + step + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine(std::string("fighter set-up: ") + step + ": failed");
  }
}

}  // namespace

uint16_t NpcNameLineOffset(uint32_t npcIndex) {
  if (npcIndex == 0 || npcIndex > 5000 || !NpcTable) return 0;
  try {
    const tables::RecordView record = NpcTable->Record(npcIndex);
    if (record.Empty()) return 0;
    return NpcHeadOffset(record.U16(12));
  } catch (...) {
    return 0;
  }
}

void TFightField::PlaceWorldPlayer(uint32_t playerId, int32_t x, uint8_t& joinCode,
                                   const TFighterBlock& block, bool enter, uint32_t owner,
                                   int32_t y) {
  if (!IsValidBattleCell(x, y)) return;
  if (!WHumManage || WHumManage->WorldSlotById(playerId) == 0) return;
  const uint8_t slot = AllocateFighterSlot(playerId, 2);
  if (slot == kNoSlot || !Fighter(slot)) return;
  THuman figure(-1);
  WHumManage->UpdateWorldPlayer(playerId, figure);
  figure.CharId = playerId;
  figure.Kind = 2;
  InitFighter(*Fighter(slot), figure, x, joinCode, block, enter, owner, y);
}

void TFightField::CopyCompanionLook(THuman& figure, uint32_t ownerId) const {
  if (!IsCompanionKind(figure.Kind)) return;
  const TBasePlayer* owner = IsLocalPlayerId(ownerId) ? static_cast<const TBasePlayer*>(LocalPlayer)
                                                      : PlayerInSlot(PlayerSlotById(ownerId));
  if (!owner) return;
  const uint8_t petSlot = owner->PetSlotById(figure.CharId);
  if (petSlot == 0 || !owner->Pets[petSlot]) return;
  const TFollowNpc& pet = *owner->Pets[petSlot];
  figure.Name = CutName(pet.Name);
  figure.CopyCompanionLooks(pet);
  if (pet.LookNpcId != 0 && NpcTable)
    figure.HeadOffset = NpcNameLineOffset(NpcTable->IndexOf(pet.LookNpcId));
}

void TFightField::InitLookSteps(TFightHum& f) {
  // A placement clears a stale message, but not the join notice an
  // earlier record of the same message put up.
  Quietly("timed box", [this] {
    if (TimedMsgBox && !JoinNoticeShown) TimedMsgBox->Hide();
  });
  // An NPC shown under its substitute takes that one's id and look.
  if (f.Kind == 3 && NpcTable && f.CharId <= 0xFFFF) {
    const tables::RecordView own = NpcTable->RecordOf(f.CharId);
    const uint16_t substitute = own.Data ? own.U16(kNpcSubstitute) : 0;
    if (substitute != 0 && substitute != f.CharId && NpcTable->RecordOf(substitute).Data) {
      f.SetupFromNpcRecord(substitute);
      f.CharId = substitute;
      f.Kind = 3;
    }
  }
  // After the substitute's look, which may bring none of its own: the
  // overlay lift and the name line.
  if (f.BattleHeadOffset == 0) f.BattleHeadOffset = 90;
  if (f.HeadOffset == 0) f.HeadOffset = 80;
}

void TFightField::InitJoinSteps(TFightHum& f) {
  if (f.Kind != 1 || !IsLocalPlayerId(f.CharId)) return;
  JoinNoticeShown = 1;
  Quietly("judge window", [] {
    if (FightFieldLinks().ShowJudgeWindow) FightFieldLinks().ShowJudgeWindow();
  });
}

void TFightField::ReselectEquipMember() {
  if (!EquipForm || !LocalPlayer || !EquipForm->Figure) return;
  const bool automatic = LocalPlayer->AutoPlayRunning != 0 || LocalPlayer->AutoPlayOptions[1] != 0;
  // The window falls back to the player when it has no pet of that order.
  Quietly("equipment window",
          [automatic] { EquipForm->ShowMember(automatic ? EquipForm->MemberIndex : uint8_t(0)); });
}

void TFightField::InitOwnerSteps(TFightHum& f, uint32_t ownerId, int32_t x, int32_t y) {
  if (f.Kind == 4 || f.Kind == 24) {
    const int8_t ownerSlot = FighterIndexById(ownerId);
    if (const TFightHum* owner = ownerSlot > 0 ? Fighter(ownerSlot) : nullptr)
      f.FInvolved = owner->FInvolved;
  }
  if (f.Kind == 24 && IsLocalPlayerId(ownerId)) {
    for (uint8_t position = 1; position <= 4; ++position) {
      const uint8_t petSlot = LocalPlayer->BattleParty[position];
      if (petSlot == 0 || petSlot > kMaxPetSlot) continue;
      const TFollowNpc* pet = LocalPlayer->Pets[petSlot].get();
      if (pet && pet->CharId == f.CharId) {
        f.FPetSlot = position;
        break;
      }
    }
  }
  if (f.Kind == 7 && ownerId != 0 && IsCityWarBattle() && FightFieldLinks().VillageName) {
    const std::string village = FightFieldLinks().VillageName(ownerId);
    // An owner without a village leaves the unit its own name.
    if (!village.empty()) f.Name = CutName(village);
  }
  if (!IsPlayerOrCompanionKind(f.Kind)) {
    if (f.FRobotId == 0 && NpcTable && f.CharId <= 0xFFFF) {
      const tables::RecordView record = NpcTable->RecordOf(f.CharId);
      if (record.Data) f.FRobotId = record.U16(kNpcBattlePicture);
    }
    if (IsBuildingNpc(f.CharId)) {
      const uint8_t index = ElementIndexAt(x, y);
      if (index != 0 && index < kElements && Elements[index]) {
        Elements[index]->Side = f.FSide;
        Elements[index]->NpcName = f.Name;
      }
    }
  }
  // The time warning skips the fighter until the next round start.
  f.FRoundReport = 1;
}

void TFightField::InitEndSteps(TFightHum& f) {
  f.ChooseNpcFace();
  ApplyFacingMarkers(f);
  const bool isPlayer = f.Kind == 1 && IsLocalPlayerId(f.CharId);
  if (isPlayer) {
    // The automatic battle's rotation starts over with the battle.
    LocalPlayer->AutoTargetPos = 0;
    LocalPlayer->PetAutoTargetPos.fill(0);
    LocalPlayer->RoundTarget = 0;
    LocalPlayer->PetRoundTargets.fill(0);
  }
  if (!IsPlayerOrCompanionKind(f.Kind)) f.InitNpcExtras();
  if (isPlayer && LocalPlayer->AutoPlayRunning != 0) {
    Quietly("command bar", [] { LocalPlayer->RefreshBattleButtons(); });
  }
}
