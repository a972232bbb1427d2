// The round start and the round's results: the battle manager's handlers of
// 52/1 and 50/1 to 50/13.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "data/attribute_codes.h"
#include "data/form_rules.h"
#include "data/npc_table.h"
#include "data/skill_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

// "activated the automatic revival", after the fighter's name.
constexpr char kAutoReviveText[] =
    "\xB1\xD2\xB0\xCA\xA4\x46\xA6\xDB\xB0\xCA\xB4\x5F\xAC\xA1\xA5\x5C\xAF\xE0";

// Also logged when the silent results fail, since both handlers run through LoggingResults.
constexpr char kResultsError[] = "Error: FightManage.RevAttackSkill";

// The slot stored in a cell; a cell off the grid or a slot above 100 ends
// the handler. An empty cell stands for the spare fighter (slot 0).
uint8_t SlotOnCell(const TFightField& field, uint8_t x, uint8_t y) {
  const TFightCell* c = field.CellAt(x, y);
  if (!c) throw net::RangeError("battle cell");
  if (c->FighterSlot > 100) throw net::RangeError("fighter slot");
  return c->FighterSlot;
}

// Takes two bytes from the reader, x then y, so the call has to stand where the cell stands in the
// message. An empty cell is no error: the caller gets the spare fighter of slot 0 and writes to
// that one.
TFightHum& FighterOnCell(const TFightField& field, net::Reader& r) {
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  TFightHum* f = field.Fighter(SlotOnCell(field, x, y));
  if (!f) throw net::RangeError("fighter slot");
  return *f;
}

// Two digits at least, as the voice files are named.
std::string TwoDigits(uint32_t v) {
  // The width pads but does not cut: 7 gives "07" and 123 stays "123". Sixteen bytes hold the ten
  // digits of the largest 32-bit number.
  char text[16];
  std::snprintf(text, sizeof text, "%02u", v);
  return text;
}

void PlayVoiceIfPresent(const std::string& name) {
  if (VoiceExists(name)) PlaySoundByName(name);
}

bool IsPlayerFighter(const TFightHum& f) {
  return f.Kind == 1 || f.Kind == 2;
}

// The playback state of the last round goes; what the round's actions
// show is filled in again by the presentation.
void PrepareResults(TFightManage& m, TFightField& field) {
  // The command phase is over once the results are in.
  field.CommandCountdown = -1;
  field.ActingMarker2 = 255;
  // With the countdown at -1 and this at 0, HoverInfoSlot answers 0 in the fixed view for every
  // role but 4.
  field.RoundStarted = 0;
  field.ActionsPlaying = 1;
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    TFightHum* f = field.ShownCandidate(slot);
    // The revival mark goes only from a fighter that has HP again; one still without HP keeps
    // waiting through the new results.
    if (f && f->FRevivePending != 0 && f->GetAttribute(attr::kHp) > 0) f->FRevivePending = 0;
  }
  m.ShownHp.fill(0);
  m.ShownSp.fill(0);
  m.FActionsArrived = 1;
}

// Skills 25012 and 10053 take the mark from all shown fighters and give it to the actor. With
// other skills the first actor gets it and keeps it: if nobody is marked and shown fighters 3 and
// 5 act in turn, 3 is marked, then 5's action finds that mark, sets RoundMarkSeen and changes
// nothing else.
void ApplyRoundMark(TFightField& field, TFightHum& actor, uint16_t skill) {
  if (skill == 25012 || skill == 10053) {
    field.RoundMarkSeen = 1;
    for (int32_t slot = 1; slot < TFightField::kSlots; ++slot)
      if (TFightHum* f = field.ShownCandidate(slot)) f->FRoundMark = 0;
    actor.FRoundMark = 1;
    return;
  }
  for (int32_t slot = 1; slot < TFightField::kSlots; ++slot) {
    const TFightHum* f = field.ShownCandidate(slot);
    if (f && f->FRoundMark != 0) {
      field.RoundMarkSeen = 1;
      return;
    }
  }
  actor.FRoundMark = 1;
}

// Skill 15172 of an NPC whose record says so is played as 15173. Player
// fighters have no NPC record; an id outside the table changes nothing.
uint16_t ActionSkill(const TFightHum& actor, uint16_t skill) {
  if (skill != 15172 || actor.Kind == 2 || actor.Kind == 9 || !NpcTable) return skill;
  // An unknown id reads as an empty record: byte 0.
  return NpcTable->RecordOf(actor.CharId).U8(89) == 1 ? 15173 : skill;
}

// A fallen target of a reviving skill waits for its revival unless one of
// its marked skills keeps it busy.
void MarkRevival(TFightHum& target, uint16_t skill) {
  if (!SkillTable || target.GetAttribute(attr::kHp) >= 1) return;
  const uint8_t kind = SkillTable->GetTargetKind(skill);
  // Only target kinds 8 and 13 count as reviving. One busy effect among ids 1 to 3 is enough to
  // leave the target unmarked.
  if (kind != 8 && kind != 13) return;
  for (size_t i = 1; i <= 3; ++i)
    if (SkillTable->GetBusyKind(target.FShownEffects.Ids[i])) return;
  target.FRevivePending = 1;
}

// Applies one action record: actor cell, skill, a byte that is read past, the entry count, and the
// entries from byte 6 on. The fighters are updated first and the action is queued last, so the
// attack starts with the effect, the skill and the hit cell already in place. Returning early
// leaves the action unplayed while the caller goes on to the next record.
void ApplyAction(TFightManage& m, TFightField& field, std::string_view record) {
  net::Reader r(record, 1);
  const uint8_t ax = r.u8();
  const uint8_t ay = r.u8();
  uint16_t skill = r.u16();
  r.u8();
  const uint8_t entries = r.u8();
  uint8_t tx = 255;
  uint8_t ty = 255;
  // The target cell is the first two bytes of the entries. They are read in place, so AddEffect
  // still receives the entries from their start. A record of 6 or 7 bytes leaves the target at
  // 255, 255.
  if (record.size() >= 8) {
    tx = uint8_t(record[6]);
    ty = uint8_t(record[7]);
  }
  const uint8_t actorSlot = SlotOnCell(field, ax, ay);
  if (field.BattleCode >= 59250 && field.BattleCode <= 59252 && field.HasTrap(ax, ay)) return;
  // Slot 0 is the spare fighter, which can be a target here but not an actor.
  if (actorSlot < 1) return;
  TFightHum& actor = *field.Fighter(actorSlot);
  actor.FStoredHitX = tx;
  actor.FStoredHitY = ty;

  // Joint skills are looked up for player fighters only, and the three joint fields are written
  // together once a partner slot is found; otherwise they keep their former values.
  if (SkillTable && IsPlayerFighter(actor)) {
    if (const uint16_t word = SkillTable->GetWord56(skill); word != 0) {
      if (const uint32_t partner = field.FindJointPartnerSlot(actor, word); partner != 0) {
        field.JointSkillKey = word;
        field.JointPartnerSlot = partner;
        field.JointSkill = skill;
      }
    }
  }
  ApplyRoundMark(field, actor, skill);
  // The joint lookup and the round mark above work with the skill as sent. The effect, FSkillId
  // and the revival check below use the replaced number, so this line cannot move up or down
  // freely.
  skill = ActionSkill(actor, skill);
  actor.AddEffect(skill, entries, record.substr(6));
  actor.FSkillId = skill;

  const TFightCell* target = field.CellAt(tx, ty);
  uint8_t targetSlot = 0;
  if (target) {
    targetSlot = SlotOnCell(field, tx, ty);
    TFightHum& t = *field.Fighter(targetSlot);
    if (skill == 10024 && targetSlot != 0 && t.FOwnerId == actor.CharId) {
      if (const uint8_t v = GetNpcByte110(t.CharId); v != 0)
        PlayVoiceIfPresent("20" + TwoDigits(v) + "_bt61.ogg");
    }
    if (targetSlot != 0) MarkRevival(t, skill);
    // An action aimed at an empty cell plays against the spare fighter, which must stand on that
    // cell before QueueAction starts the attack with target slot 0.
    if (targetSlot == 0) m.PlaceSpareFighter(tx, ty);
  }
  m.QueueAction(actorSlot, targetSlot);
}

// A handler that catches its own errors: the line in the developer log,
// what was applied before it kept.
template <typename F>
void LoggingResults(F&& body) {
  try {
    body();
  } catch (const std::exception&) {
    platform::DeveloperLogLine(kResultsError);
  }
}

}  // namespace

void TFightManage::RecvRoundStart(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  // A body too short for the number is round 0.
  uint16_t number = 0;
  if (payload.size() >= 3) number = net::Reader(payload).u16();
  // StartRound runs before the number is written, so the number from the message is the one that
  // remains. Halving rounds up: 5 and 6 both become round 3.
  field->StartRound();
  // The server counts half-rounds outside building battles.
  field->RoundNumber = field->IsBuildingBattle() ? number : (number + 1) / 2;
  // The automatic command's refresh comes with the automatic battle.
  if (TRz_FieldWeather* w = field->Weather.get())
    if ((w->Kind == 1 || w->Kind == 2) && w->RoundsLeft != 0) --w->RoundsLeft;
}

// Walks a list of records, each led by a two-byte length that does not count itself. A record that
// throws ends the walk, and the ones before it stay applied.
void TFightManage::RevAttackSkill(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  LoggingResults([&] {
    PrepareResults(*this, *field);
    ActionCounter = 0;
    size_t pos = 1;  // the first record follows the minor
    while (pos < payload.size()) {
      // Reader positions count from 1 while pos counts from 0, hence the added 1. With pos 1 and
      // length 14 the record is bytes 3 to 16, and the next length is read at 17.
      net::Reader head(payload, pos + 1);
      head.need(2);
      const uint16_t length = head.u16();
      head.need(length);
      // Six bytes are the fixed head that ApplyAction reads; a length of exactly 6 is an action
      // without entries.
      if (length < 6) throw net::RangeError("action record");
      ++ActionCounter;
      ApplyAction(*this, *field, payload.substr(pos + 2, length));
      pos += size_t(length) + 2;
    }
    // Reached only when the whole list was applied; after a throwing record the hold marks stay as
    // they were.
    for (int32_t slot = 1; slot < TFightField::kSlots; ++slot)
      if (TFightHum* f = field->ShownCandidate(slot)) f->FHoldMark = 0;
  });
}

// Resets the playback state just as the played results do, but applies no action: the records are
// only stepped over and their lengths checked.
void TFightManage::RecvSilentResults(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  LoggingResults([&] {
    PrepareResults(*this, *field);
    net::Reader r(payload);
    while (!r.atEnd()) {
      r.need(5);
      r.skip(4);
      const uint8_t n = r.u8();
      // The first two bytes after the count are read even for no entries.
      r.need(std::max<size_t>(2, size_t(n) * 8));
      // With n = 3 this passes 24 bytes. With n = 0 two bytes had to be present but none are
      // skipped, so they are read again as the start of the next record.
      r.skip(size_t(n) * 8);
    }
  });
}

void TFightManage::RecvPendingAttribute(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(12);
  const uint8_t ax = r.u8();
  const uint8_t ay = r.u8();
  const uint8_t tx = r.u8();
  const uint8_t ty = r.u8();
  const uint16_t skill = r.u16();
  const uint8_t code = r.u8();
  const uint8_t kind = r.u8();
  const uint8_t flag = r.u8();
  r.u8();
  const uint16_t value = r.u16();
  const TFightHum* actor = field->Fighter(SlotOnCell(*field, ax, ay));
  if (!actor || actor->FSlot == 0 || actor->FShown == 0) return;
  // The message counts only if its code equals byte 52 of the skill's record and is 241 or 242;
  // otherwise it is dropped before the target is touched. A later message for the same target
  // overwrites the earlier one.
  if (!SkillTable || SkillTable->RecordOf(skill).U8(52) != code) return;
  if (code != 241 && code != 242) return;
  TFightHum* target = field->Fighter(SlotOnCell(*field, tx, ty));
  if (!target || target->FSlot == 0 || target->FShown == 0) return;
  target->FPendingAttrKind = kind;
  target->FPendingAttrFlag = flag;
  target->FPendingAttrValue = value;
  target->FPendingAttrSet = 1;
}

void TFightManage::RecvGuard(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(7);
  const uint8_t mode = r.u8();
  TFightHum& f = FighterOnCell(*field, r);
  const uint32_t value = r.u32();
  // Exactly one of the two flags is set, so a new guard replaces the mode of the one before.
  f.FGuardFlagA = mode == 1 ? 1 : 0;
  f.FGuardFlagB = mode == 1 ? 0 : 1;
  // Only the low 16 bits of the value count: 65541 is stored as 5 in both fields.
  f.FGuardWord = uint16_t(value);
  f.FGuardValue = int32_t(value & 0xFFFF);
  f.FGuardHpMark = f.GetAttribute(attr::kHp);
}

// Adds to the guard that RecvGuard set and leaves its two mode flags alone, but takes the HP mark
// anew.
void TFightManage::RecvGuardAdd(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(6);
  TFightHum& f = FighterOnCell(*field, r);
  const uint32_t value = r.u32();
  f.FGuardAddFlag = 1;
  // This sum wraps at 16 bits: 65530 plus 10 gives 4. FGuardValue goes through AddAmount instead,
  // so the two can differ afterwards.
  f.FGuardWord = uint16_t(f.FGuardWord + value);
  f.FGuardHpMark = f.GetAttribute(attr::kHp);
  f.FGuardValue = platform::AddAmount(f.FGuardValue, value & 0xFFFF);
}

void TFightManage::RecvBattleCry(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  const uint8_t n = r.u8();
  for (uint8_t i = 0; i < n; ++i) {
    const uint8_t slot = r.u8();
    if (slot > 100) throw net::RangeError("fighter slot");
    TFightHum& f = *field->Fighter(slot);
    f.FBattleCried = 1;
    PlaySoundByName(ExeDir + "Sound\\WAV0153.wav");
    // With RewardHeld set the fighter is still marked and the common sound still plays; only the
    // voice is left out.
    if (LocalPlayer && LocalPlayer->RewardHeld != 0) continue;
    if (IsPlayerFighter(f)) {
      PlayVoiceIfPresent("10" + TwoDigits(OddEvenKind(f.BodyType)) + "_bt91.ogg");
    } else if (const uint8_t v = GetNpcByte110(f.CharId); v != 0) {
      // A byte of 7 plays "2007_bt91.ogg". A byte of 0 means no voice of its own, and the number
      // from NpcByte110Class is used under the prefix 30.
      PlayVoiceIfPresent("20" + TwoDigits(v) + "_bt91.ogg");
    } else {
      PlayVoiceIfPresent("30" + TwoDigits(NpcByte110Class(f.CharId)) + "_bt91.ogg");
    }
  }
}

void TFightManage::RecvCastMode(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  TFightHum& f = FighterOnCell(*field, r);
  f.FActionCastMode = r.u8();
}

void TFightManage::RecvLinkedFighters(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  try {
    net::Reader r(payload);
    const uint8_t n = r.u8();
    field->LinkCount = n;
    // Five links are stored by role, not in message order: the occupant ids settle places 0, 2, 3
    // and 4, and a player fighter takes 1. An occupant 12017 sent first still lands in
    // LinkSlots[3].
    if (n == 5) {
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t x = r.u8();
        const uint8_t y = r.u8();
        const uint8_t slot = SlotOnCell(*field, x, y);
        const int32_t id = field->CellAt(x, y)->OccupantId;
        const TFightHum* f = field->Fighter(slot);
        int32_t role = -1;
        if (id == 12004)
          role = 0;
        else if (f && slot != 0 && IsPlayerFighter(*f))
          role = 1;
        else if (id == 12002)
          role = 2;
        else if (id == 12017)
          role = 3;
        else if (id == 12007 || id == 12015 || id == 12009)
          role = 4;
        // An occupant that fits no role is passed over; its two cell bytes are already read, so
        // the next pair stays aligned.
        if (role >= 0) field->LinkSlots[size_t(role)] = slot;
      }
    } else {
      // Checked before the loop because i indexes LinkSlots directly.
      if (n > field->LinkSlots.size()) throw net::RangeError("linked fighters");
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t x = r.u8();
        const uint8_t y = r.u8();
        field->LinkSlots[i] = SlotOnCell(*field, x, y);
      }
      // Among three links, the first player fighter found in places 1 and 2 is swapped to the
      // front: slots 7, 12, 4 with a player in 12 become 12, 7, 4.
      if (n == 3) {
        for (size_t i = 1; i <= 2; ++i) {
          const TFightHum* f = field->Fighter(field->LinkSlots[i]);
          if (f && field->LinkSlots[i] != 0 && IsPlayerFighter(*f)) {
            std::swap(field->LinkSlots[0], field->LinkSlots[i]);
            break;
          }
        }
      }
    }
    // The small in-battle panel's link display comes with the round's
    // presentation.
  } catch (const std::exception&) {
    // A list that broke off halfway is cleared as a whole, so the count and the slots agree again.
    field->LinkCount = 0;
    field->LinkSlots.fill(0);
  }
}

void TFightManage::RecvPendingValue(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(11);
  TFightHum& f = FighterOnCell(*field, r);
  const int32_t number = r.i32();
  const int32_t value = r.i32();
  const uint8_t kind = r.u8();
  // The attributes take only the low 16 bits of the second number; the first number goes into the
  // pending entry below.
  const int32_t low = int32_t(uint32_t(value) & 0xFFFF);
  if (kind == 25) f.StoreAttribute(25, low);
  if (kind == 26) f.StoreAttribute(26, low);
  if (kind == 66) f.StoreAttribute(66, low);
  for (TFightHum::TPendingValue& p : f.FPendingValues) {
    // Kind 0 marks a free entry and the first free one is filled. When all are taken nothing is
    // queued, though the attribute above has already been stored.
    if (p.Kind != 0) continue;
    p.Kind = kind;
    p.Value = number;
    p.Word1 = uint16_t(number);
    p.Word2 = uint16_t(number);
    return;
  }
}

void TFightManage::RecvTransfer(std::string_view payload) {
  TFightField* field = FightField();
  if (!field) return;
  net::Reader r(payload);
  r.need(11);
  const uint8_t x = r.u8();
  const uint8_t y = r.u8();
  TFightHum& f = *field->Fighter(SlotOnCell(*field, x, y));
  const int32_t number = r.i32();
  // Read only to bring the reader to the kind byte behind it.
  r.u32();
  f.FTransferKind = r.u8();
  f.FTransferValue = number;
  f.FTransferCellX = x;
  f.FTransferCellY = y;
}

void TFightManage::RecvGroup2Status(std::string_view payload) {
  TFightField* field = FightField();
  // The size includes the minor: 1, plus 2 for the cell, 1 for the code and 2 for the skill. A
  // shorter message is ignored without an error.
  if (!field || payload.size() < 6) return;
  net::Reader r(payload);
  TFightHum& f = FighterOnCell(*field, r);
  f.FGroup2Code = r.u8();
  f.FGroup2Skill = r.u16();
  f.FGroup2Counter = 0;
  f.AddSkillMark(f.FGroup2Skill, 0);
}

void TFightManage::RecvHoldMark(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || payload.size() < 3) return;
  net::Reader r(payload);
  FighterOnCell(*field, r).FHoldMark = 1;
}

void TFightManage::RecvAutoRevive(std::string_view payload) {
  TFightField* field = FightField();
  if (!field || payload.size() < 3) return;
  net::Reader r(payload);
  TFightHum& f = FighterOnCell(*field, r);
  // The same mark that MarkRevival sets; PrepareResults removes it once the fighter has HP again.
  f.FRevivePending = 1;
  ShowTimedMessage(f.Name + kAutoReviveText, 1000);
}

void TFightManage::QueueAction(int32_t actorSlot, int32_t targetSlot) {
  TFightField* field = FightField();
  if (!field) return;
  TFightHum* actor = field->Fighter(actorSlot);
  // An actor without HP starts no attack, even though ApplyAction has already stored its effect
  // and skill.
  if (!actor || actor->GetAttribute(attr::kHp) == 0) return;
  field->ScrollToFighter(field->StartOption != 0, actorSlot);
  // The round's actions play on the battle ground: their hits land, their
  // targets react and take the results at the hit frames.
  actor->FGroundMode = 1;
  if (TAttack* a = field->Attacks[size_t(actorSlot)].get()) a->StartAction(1, targetSlot);
}

void TFightManage::PlaceSpareFighter(int32_t x, int32_t y) {
  TFightField* field = FightField();
  if (!field) return;
  const TFightCell* c = field->CellAt(x, y);
  TFightHum* spare = field->Fighter(0);
  // The spare fighter moves only onto an empty cell and only while its CharId is 0; with an id set
  // it stays where it is.
  if (!c || c->FighterSlot != 0 || !spare || spare->CharId != 0) return;
  spare->FCellX = uint8_t(x);
  spare->FCellY = uint8_t(y);
  // Screen point, position and destination all get the cell's point, so no distance is left
  // between where it stands and where it is headed.
  spare->ScreenX = spare->PosX = spare->DestX = c->ScreenX;
  spare->ScreenY = spare->PosY = spare->DestY = c->ScreenY;
}
