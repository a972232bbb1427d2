// The server's single changes of single fighters during a battle: attribute
// values, statuses, falls, readiness, relocations, move resets, cell marks,
// scene elements that rise or sink, and escapes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "battle/rules/battle_grid.h"
#include "battle/ui/battle_main_form.h"
#include "data/npc_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

// Attribute index of the HP. The handlers below read a value above zero as alive, and zero or less
// as dead.
constexpr int32_t kChangesHp = 25;
// "Dead for more than three rounds, has left the battlefield".
constexpr char kChangesLeftField[] =
    "\xA6\xBA\xA4\x60\xB6\x57\xB9\x4C\xA4\x54\xA6\x5E\xA6\x58\xA4\x77\xAD\xB8\xC2\xF7"
    "\xBE\xD4\xB3\xF5";
// Skill byte of the aura a status shows.
constexpr size_t kChangesAuraByte = 106;
// Its fall takes the replaced status's mark along first.
bool ChangesDropsReplaced(uint16_t skill) {
  // Both setters test the arriving skill, not the one it replaces. With any other skill the setter
  // leaves the replaced mark alone.
  return skill == 17013 || skill == 17018;
}

// The event battle's record of the local player's defeat is not built: no
// defeat is noted.
void ChangesNoteOwnDefeat(TFightField& /*field*/) {}

// A cell read from the body; off the grid it ends the handler.
TBattleCell ChangesReadCell(net::Reader& r) {
  // Both bytes are taken before the test, so a caller gets a cell it can index the grid with or
  // does not get control back at all.
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  if (!IsValidBattleCell(x, y)) throw net::RangeError("battle cell");
  return {x, y};
}

// The fighter whose slot the cell stores; null for none.
TFightHum* ChangesFighterOn(const TFightField& field, TBattleCell c) {
  // Slot 0 is an empty cell, so null is a normal answer every caller has to test. A number at or
  // past kSlots throws before it can index the fighter table.
  const uint8_t slot = field.FighterAt(c.X, c.Y);
  if (slot == 0) return nullptr;
  if (slot >= TFightField::kSlots) throw net::RangeError("fighter slot");
  return field.Fighter(slot);
}

// Kind 1 counts without an owner test. Kinds 4 and 24 count only with a matching owner id, so
// without a LocalPlayer they belong to nobody here.
bool ChangesOwnedByLocal(const TFightHum& f) {
  if (f.Kind == 1) return true;
  return (f.Kind == 4 || f.Kind == 24) && LocalPlayer && f.FOwnerId == LocalPlayer->Id;
}

// The code becomes the Class of the stored status, where 51, 53, 55 and 172 get special handling.
// Without the skill table it is 0 and none of those cases apply.
uint8_t ChangesEffectCode(uint16_t skill) {
  return SkillTable ? SkillTable->RecordOf(skill).U8(tables::skill_field::Status) : 0;
}

// 0 stands for no aura, also while the skill table is absent, and leaves the fighter's aura as it
// is.
uint8_t ChangesAuraCode(uint16_t skill) {
  return SkillTable ? SkillTable->RecordOf(skill).U8(kChangesAuraByte) : 0;
}

// Status groups 1..4 are the primary slots of the same number, 8 and 9 the
// primary slots 5 and 6; group 5 is the secondary entries 0..9.
size_t ChangesPrimarySlot(uint8_t group) {
  // Valid for groups 1..4, 8 and 9 only. Groups 5, 6 and 7 would come out as 2, 3 and 4 and hit
  // another group's slot, so callers branch them off first.
  return group <= 4 ? group : size_t(group - 3);
}

void ChangesSetPrimary(TFightHum& f, size_t slot, uint8_t code, uint16_t skill) {
  // The old skill id has to be read here, because the next assignment overwrites the whole slot.
  if (ChangesDropsReplaced(skill)) f.RemoveSkillMark(f.FStatus[slot].SkillId, 0);
  f.FStatus[slot] = {code, skill, 0};
  f.AddSkillMark(skill, 0);
}

// One entry is spread over parallel arrays under the same index. All four are rewritten so nothing
// of the former status survives. The entry is not checked here; RecvFighterStatus throws on one
// outside the Class array.
void ChangesSetSecondary(TFightHum& f, size_t entry, uint8_t code, uint16_t skill, uint8_t flag) {
  TFightHum::TSecondaryStatus& s = f.FStatus2;
  if (ChangesDropsReplaced(skill)) f.RemoveSkillMark(s.SkillId[entry], 0);
  s.Class[entry] = code;
  s.SkillId[entry] = skill;
  s.Value[entry] = 0;
  s.Fourth[entry] = flag;
  f.AddSkillMark(skill, 0);
}

void ChangesClearGroup(TFightHum& f, uint8_t group, size_t entry) {
  if (group == 6 || group == 7) {
    // Groups 6 and 7 have no status slot, only a mark: group 6 takes Marked[0] with mark kind 1,
    // group 7 Marked[1] with mark kind 2.
    f.RemoveSkillMark(f.FShownEffects.Marked[size_t(group - 6)], uint8_t(group - 5));
  } else if (group == 5) {
    // The code is read before the entry is dropped, because it decides which fighter flag ends
    // with it: 55 the companion flag, 53 the seal flag.
    const uint8_t code = f.FStatus2.Class[entry];
    if (code == 55) f.FStatusCompanionFlag = 0;
    if (code == 53) f.FSealFlag = 0;
    f.DropSecondaryStatus(entry);
  } else {
    const size_t slot = ChangesPrimarySlot(group);
    // Groups 3 and 8 are primary slots 3 and 5. The class must be tested before the slot is
    // emptied below, or the companion flag would outlive its status.
    if ((group == 3 || group == 8) && f.FStatus[slot].Class == 172) f.FStatusCompanionFlag = 0;
    f.RemoveSkillMark(f.FStatus[slot].SkillId, 0);
    f.FStatus[slot] = {};
  }
  f.FStatusIconsShown = 255;
}

// Sets the status; false when nothing more follows (a cancelled pair).
bool ChangesSetGroup(TFightHum& f, uint8_t group, uint16_t skill, uint8_t code, size_t entry,
                     uint8_t flag) {
  switch (group) {
    case 3:
      // Codes 172 and 55 cancel each other. When 55 sits in secondary entry 7, an arriving 172
      // removes it and is not stored itself, and the companion flag returns to 0.
      if (code == 172 && f.FStatus2.Class[7] == 55) {
        f.DropSecondaryStatus(7);
        f.FStatusCompanionFlag = 0;
        return false;
      }
      ChangesSetPrimary(f, 3, code, skill);
      if (code == 172) f.FStatusCompanionFlag = 2;
      return true;
    case 5:
      // The mirror case: an arriving 55 wipes the 172 in primary slot 3 and is not stored either.
      // Without such a pair the companion flag tells which one is active, 1 for 55 and 2 for 172.
      if (code == 55 && f.FStatus[3].Class == 172) {
        f.RemoveSkillMark(f.FStatus[3].SkillId, 0);
        f.FStatus[3] = {};
        f.FStatusCompanionFlag = 0;
        return true;
      }
      if (code == 55) f.FStatusCompanionFlag = 1;
      ChangesSetSecondary(f, entry, code, skill, flag);
      if (code == 53) f.FSealFlag = 1;
      return true;
    case 6:
    case 7:
      // Only the mark is set, with kind 1 for group 6 and 2 for group 7, matching what
      // ChangesClearGroup removes.
      f.AddSkillMark(skill, uint8_t(group - 5));
      return true;
    default:
      ChangesSetPrimary(f, ChangesPrimarySlot(group), code, skill);
      return true;
  }
}

// "sound\wav" + four digits + ".wav" of the NPC's record, when the fighter is
// an NPC of that kind with a sound.
void ChangesPlayDamageSound(const TFightHum& f) {
  if (!NpcTable) return;
  const tables::RecordView npc = NpcTable->RecordOf(f.CharId);
  const uint16_t number = npc.U16(98);
  if (npc.U8(89) != 6 || number == 0) return;
  char name[32];
  // Number 37 gives wav0037.wav. The four digits are a minimum, so 12345 keeps all five, and the
  // longest name still fits the 32 bytes.
  std::snprintf(name, sizeof name, "sound\\wav%04u.wav", unsigned(number));
  PlaySoundByName(ExeDir + name);
}

}  // namespace

void TFightManage::RecvFighterAttributes(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  // Whole records only: a trailing part of one is ignored.
  for (size_t n = r.remaining() / 7; n > 0; --n) {
    const TBattleCell c = ChangesReadCell(r);
    const uint8_t index = r.u8();
    const int32_t value = r.i32();
    TFightHum* f = ChangesFighterOn(*field, c);
    // The whole record has been read by now, so skipping an empty cell keeps the next record
    // aligned.
    if (!f) continue;
    f->SetAttribute(index, value);
    // Only a non-zero HP value goes further: it takes the damage mark off the fighter and, for one
    // of the local player's own, ends the party-down state.
    if (index != kChangesHp || value == 0) continue;
    f->FDamageMark = 0;
    if (ChangesOwnedByLocal(*f)) FPartyDown = 0;
  }
}

void TFightManage::RecvFighterStatus(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  // Cell, group and skill are the fixed five bytes. Group 5 adds an entry byte, and effect code 51
  // may add a flag byte after that.
  r.need(5);
  const TBattleCell c = ChangesReadCell(r);
  const uint8_t group = r.u8();
  const uint16_t skill = r.u16();
  if (group < 1 || group > 9) return;
  TFightHum* f = ChangesFighterOn(*field, c);
  if (!f) return;
  size_t entry = 0;
  uint8_t flag = 0;
  const uint8_t code = ChangesEffectCode(skill);
  if (group == 5) {
    entry = r.u8();
    if (entry >= f->FStatus2.Class.size()) throw net::RangeError("status entry");
    // A body that ends before the flag counts as flag 1. For other codes the flag stays 0 and no
    // further byte is read.
    if (code == 51) flag = r.remaining() > 0 ? r.u8() : 1;
  }
  // Skill 0 is the order to clear. It is tested after the entry byte, since a group 5 clear needs
  // to know which entry to drop.
  if (skill == 0) {
    ChangesClearGroup(*f, group, entry);
    return;
  }
  if (!ChangesSetGroup(*f, group, skill, code, entry, flag)) return;
  if (group == 6 || group == 7 || group == 9) return;
  const uint8_t aura = ChangesAuraCode(skill);
  // The first aura stays: while FAuraSkill is set, a later status with an aura of its own does not
  // replace it. Groups 6, 7 and 9 never get this far.
  if (f->FAuraSkill == 0 && aura != 0) {
    f->FAuraCode = aura;
    f->FAuraSkill = skill;
  }
}

void TFightManage::RecvFighterDown(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  if (!f || f->CharId == 0) return;
  // The playback state of the round's actions goes.
  for (int32_t s = 1; s < TFightField::kSlots; ++s) {
    // Fighters still marked for a revive although they have HP lose the mark; those at zero HP
    // keep it.
    TFightHum* other = field->ShownCandidate(s);
    if (other && other->FRevivePending != 0 && other->GetAttribute(kChangesHp) > 0)
      other->FRevivePending = 0;
  }
  ShownHp.fill(0);
  ShownSp.fill(0);
  if (f->Kind == 1) ChangesNoteOwnDefeat(*field);
  if (ChangesOwnedByLocal(*f) && LocalPlayer && LocalPlayer->CurrentPetId != 0 &&
      f->CharId == LocalPlayer->CurrentPetId)
    field->OwnPetDownId = int32_t(f->CharId);
  // A fallen fighter of side 2 counts as a defeated enemy only when byte 112 of its NPC record is
  // 0. Without the NPC table nothing is counted.
  if (f->FSide == 2 && NpcTable && NpcTable->RecordOf(f->CharId).U8(112) == 0)
    ++field->DefeatedEnemies;
  // State 7 is the fallen state that RecvFighterRelocate and RecvFighterEscape look for later.
  f->SetAnimState(7);
  // The chat line appears only during the castle war, and an empty link answers false. It covers
  // the local player and players on the local player's side, not pets or enemies.
  if (links::Ask(FightManageLinks().CastleWarOn, false) && TalkMsgForm) {
    const bool local = (f->Kind == 1 || f->Kind == 2) && IsLocalPlayerId(f->CharId);
    const bool ally = f->Kind == 2 && f->FSide == field->PlayerSide;
    if (local || ally) TalkMsgForm->AddMessage(0, f->Name + kChangesLeftField, 0, 255, 0);
  }
  f->FRemovedMark = 1;
  f->ClearSideMarks();
}

void TFightManage::RecvCellMarks(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(4);
  const uint16_t skill = r.u16();
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  // Tested here instead of through ChangesReadCell, so a bad cell or skill 0 drops the message
  // quietly and raises no range error.
  if (skill == 0 || x < 1 || x > 50 || y < 1 || y > 100) return;
  TFightHum* f = ChangesFighterOn(*field, {x, y});
  if (!f) return;
  // Marks come in byte pairs: five remaining bytes give two marks and a leftover. A pair off the
  // grid is skipped alone, and the rest are appended to the marks already there.
  while (r.remaining() >= 2) {
    const uint8_t mx = r.u8();
    const uint8_t my = r.u8();
    if (IsValidBattleCell(mx, my)) f->FCellMarks.push_back({mx, my, skill});
  }
}

void TFightManage::RecvFighterReady(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  if (!f) return;
  f->FReadyMark = 1;
  f->FCommandIssued = 1;
}

void TFightManage::RecvOwnFighterReady(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(6);
  const uint32_t playerId = r.u32();
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  if (!f) return;
  f->FReadyMark = 1;
  f->FCommandIssued = 1;
  const TFightHum* commanded = field->CommandedFighter();
  // The selection moves on only when the fighter that became ready is the local player's own and
  // the one being commanded. Otherwise the player's current choice is left undisturbed.
  if (LocalPlayer && playerId == LocalPlayer->Id && f->FOwnerId == LocalPlayer->Id && commanded &&
      commanded->CharId == f->CharId && (f->Kind == 4 || f->Kind == 24))
    field->SelectNextOwnFighter(false);
}

void TFightManage::RecvFighterRelocate(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  // Both cells are read before anything changes, so a bad destination leaves the grid untouched.
  const TBattleCell from = ChangesReadCell(r);
  const TBattleCell to = ChangesReadCell(r);
  // A fallen fighter on the destination has to leave before the mover is marked there.
  if (TFightHum* down = ChangesFighterOn(*field, to); down && down->FAnimState == 7) {
    // Leaving may free it: it is not touched after.
    down->LeaveBattle();
  }
  const uint8_t slot = field->FighterAt(from.X, from.Y);
  TFightHum* f = ChangesFighterOn(*field, from);
  if (!f) return;
  const TFightCell* source = field->CellAt(from.X, from.Y);
  // The old cells are cleared before the new ones are marked. In the other order, a short move
  // whose old and new areas overlap would wipe part of its own new marks.
  field->ClearFighterCells(f->FReach, uint32_t(source->OccupantId), slot, from.X, from.Y);
  field->MarkFighterCells(slot, to.X, to.Y);
  f->FCellX = uint8_t(to.X);
  f->FCellY = uint8_t(to.Y);
  const TFightCell* dest = field->CellAt(to.X, to.Y);
  // Current position and destination get the same point, so the fighter jumps to the cell with no
  // distance left to walk.
  f->ScreenX = f->PosX = f->DestX = dest->ScreenX;
  f->ScreenY = f->PosY = f->DestY = dest->ScreenY;
}

void TFightManage::RecvServerBattleWord(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint16_t value = r.u16();
  // This handler does not ask for a battle field, because the word is kept on the local player.
  if (LocalPlayer) LocalPlayer->ServerBattleWord = value;
}

void TFightManage::RecvMoveReset(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  if (!f || !field->CommandedFighter()) return;
  if (f->Kind != 1 && f->Kind != 4 && f->Kind != 24 && f->Kind != 32) return;
  // The open move pick and all the move flags are reset together, so the fighter can be given a
  // move again. The window then shows the commanded fighter, which need not be the one named by
  // the cell.
  MovePicking = false;
  f->FHasMoved = 0;
  f->FMoveForAction = 0;
  f->FHasMoved2 = 0;
  f->FMovePending = 0;
  if (BattleMainForm) {
    BattleMainForm->ShowFighter(field->CommandedSlot);
    BattleMainForm->SetButtonsEnabled(true);
  }
  field->OwnFighterMoved = 0;
}

void TFightManage::RecvDamageMark(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(3);
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  const uint8_t value = r.u8();
  if (!f) return;
  const uint8_t old = f->FDamageMark;
  f->FDamageMark = value;
  // The sound belongs to the change from 0 to 1. A repeated 1, or a change from another value to
  // 1, stays silent.
  if (value == 1 && old == 0) ChangesPlayDamageSound(*f);
}

bool TFightManage::SetElementShift(int32_t index, uint8_t state, int32_t shift) {
  // The shift is stored in the signed byte Height below, so a value outside its range is refused
  // before anything is written. Unknown or empty elements still answer true, which lets a list of
  // shifts go on.
  if (shift < -128 || shift > 127) return false;
  TFightField* field = FightField();
  if (!field || index < 1 || index >= TFightField::kElements) return true;
  const TFieldElement* e = field->Elements[size_t(index)].get();
  if (!e) return true;
  field->ElementRaised[size_t(index)] = state;
  // The state is recorded for every existing element, but cells are changed only when a movable
  // one is raised.
  if (state != 1 || field->ElementMovable[size_t(index)] == 0) return true;
  const size_t count = std::min<size_t>(e->CellCount, TFieldElement::kMaxCells);
  for (size_t i = 0; i < count; ++i) {
    const int32_t x = e->Cells[i][0];
    const int32_t y = e->Cells[i][1];
    // A cell at y 30 with shift -4 maps to y 22, and with shift 5 to y 40. If either cell is
    // missing from the grid, that pair is skipped.
    const int32_t shiftedY = y + 2 * shift;
    TFightCell* cell = field->CellAt(x, y);
    TFightCell* moved = field->CellAt(x, shiftedY);
    if (!cell || !moved) continue;
    // A cell with a saved kind gets that kind back in place and is not linked to a shifted cell.
    if (cell->SavedKind != 0) {
      cell->Kind = cell->SavedKind;
      field->PassMap[size_t(BattleCellIndex(x, y))] = 0;
      continue;
    }
    moved->Kind = 1;
    moved->ChipValue = 2;
    moved->Height = int8_t(shift);
    // The links run both ways: the shifted cell points back to the original through LinkX and
    // LinkY, and SnapMap leads from the original to the shifted one.
    moved->LinkX = x;
    moved->LinkY = y;
    field->ElementMap[size_t(BattleCellIndex(x, shiftedY))] = uint8_t(index);
    field->PassMap[size_t(BattleCellIndex(x, y))] = 0;
    field->PassMap[size_t(BattleCellIndex(x, shiftedY))] = 0;
    field->SnapMap[size_t(BattleCellIndex(x, y))] = {uint8_t(x), uint8_t(shiftedY)};
  }
  return true;
}

void TFightManage::RecvElementShift(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 7) return;
  const uint16_t index = r.u16();
  // Any state byte other than 1 is taken as 0, so such an entry records the state without moving
  // cells.
  const uint8_t state = r.u8() == 1 ? 1 : 0;
  SetElementShift(index, state, r.i32());
}

void TFightManage::RecvElementShifts(std::string_view payload) {
  net::Reader r(payload);
  if (r.remaining() < 1) return;
  // The loop ends at the count or at the last whole seven-byte entry, whichever comes first. A
  // count of 3 with 16 bytes behind it applies two entries.
  for (uint8_t n = r.u8(); n > 0 && r.remaining() >= 7; --n) {
    const uint16_t index = r.u16();
    const uint8_t state = r.u8() == 1 ? 1 : 0;
    if (!SetElementShift(index, state, r.i32())) return;
  }
}

void TFightManage::RecvFighterEscape(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  const TBattleCell c = ChangesReadCell(r);
  uint8_t slot = field->FighterAt(c.X, c.Y);
  if (slot >= TFightField::kSlots) throw net::RangeError("fighter slot");
  // When the cell stores no slot, the shown fighters are searched by their own cell. The test for
  // slot 0 in the loop condition stops it at the first match.
  for (int32_t s = 1; slot == 0 && s < TFightField::kSlots; ++s) {
    const TFightHum* f = field->ShownCandidate(s);
    if (f && f->FShown != 0 && f->FCellX == c.X && f->FCellY == c.Y) slot = uint8_t(s);
  }
  TFightHum* f = slot != 0 ? field->Fighter(slot) : nullptr;
  if (!f) return;
  f->FLeaveMarked = 1;
  if (f->CharId == 0) return;
  const auto finish = [] {
    if (LocalPlayer) LocalPlayer->CaptureNpc = LocalPlayer->CaptureAsked = 0;
  };
  const bool dead = f->GetAttribute(kChangesHp) <= 0;
  // Leaving frees the fighter: nothing of it is touched after.
  const auto leave = [&] {
    f->ClearSideMarks();
    finish();
    f->LeaveBattle();
  };
  // A fighter in state 7 or 8 without a hold goes at once with no departure action, and so does
  // everyone once RemovalCount reaches 100.
  if (((f->FAnimState == 7 || f->FAnimState == 8) && f->FEscapeHold == 0) ||
      field->RemovalCount >= 100)
    return leave();
  if (f->Kind == 2 && f->FOwnerId != 0) return leave();
  f->ClearSideMarks();
  finish();
  // A departure that cancels another one may free the fighter: nothing of
  // it is touched after an action starts.
  TAttack* action = field->Attacks[slot].get();
  if (field->EscapeStyle == 1) {
    if (action) action->StartAction(258, slot);
  } else {
    if (FLeaveTransition == 16) FLeaveTransition = 2;
    const uint8_t mode = field->LeaveMode;
    // Clearing the name after the clip makes the voice play at most once per fighter, even when
    // the file is missing.
    if (mode == 0 && !f->FVoiceName.empty()) {
      const std::string clip = f->FVoiceName + ".ogg";
      if (VoiceExists(clip)) PlaySoundByName(clip);
      f->FVoiceName.clear();
    }
    if (mode == 1) {
      if (dead) return leave();
      // Action 39 plays for modes from 2 up, for a fighter that needs no placeholder and for a
      // held one. What remains walks off the field, or leaves directly when dead.
      f->WalkOffField();
    } else if (mode >= 2 || !f->NeedsPlaceholder() || f->FEscapeHold != 0) {
      if (action) action->StartAction(39, slot);
    } else {
      if (f->Kind == 1 && LocalPlayer && LocalPlayer->EscapeLightFlag != 0 && f->FActionLight) {
        f->FActionLight->Play("S10174", 4, 1, 100);
        field->ActionLightWait = 1;
      }
      if (dead) return leave();
      f->WalkOffField();
    }
  }
}

void TFightManage::RecvEscapeLight(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload, 3);
  TFightHum* f = ChangesFighterOn(*field, ChangesReadCell(r));
  if (!f || !f->FActionLight) return;
  f->FActionLight->Play("S10155U", 2, 1, 100);
  // The light plays for each fighter named, but the sound is attached only for the first one on
  // this field; the flag below blocks the later ones.
  if (field->EscapeSoundPlayed != 0) return;
  f->FActionLight->SetFrameSound(1, "SEB0011.wav");
  field->ActionLightWait = 1;
  field->EscapeSoundPlayed = 1;
}
