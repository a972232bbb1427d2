// The round's action results on a fighter: queued by the round message,
// applied step by step at the hit frames; the statuses they set and dispel;
// the attribute change with its death effect.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "actors/base_player.h"
#include "actors/light.h"
#include "battle/field/field_fighters.h"
#include "battle/field/field_grid.h"
#include "battle/field/field_parts.h"
#include "battle/fighters/fight_hum.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/rules/fight_marks.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "hud/chat_log.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/hook_calls.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

// Hit records wait in the acting fighter's FResults until a hit frame names a cell. AddEffect
// decodes and queues them; ApplyResultAt looks one up through ResultIndexFor, passes it to
// ApplyResult with the fighter standing on that cell, and removes it once StepsApplied reaches the
// step count. In ApplyResult, this is the actor and m the target, whose statuses and FLastResult
// the local helpers write. A value spread over several steps keeps its rest in the entry's
// Remaining. HP itself changes here just for HitMode 4, through ChangeAttribute; other modes only
// forecast it for the kill check.
constexpr char kResultsAddEffectError[] = "Error: FightHum.AddEffect";
// "被" between the fallen companion's name and the killer's.
constexpr char kResultsKilledByMark[] = "\xB3\x51";
// Entries sit at indexes 1 to 5, so loops over them start at 1 and index 0 stays unused.
constexpr uint8_t kResultsMaxEntries = 5;
// Serves both as an attribute index and as an entry code, so an entry with code 25 can go straight
// to ChangeAttribute.
constexpr int32_t kResultsHp = 25;
constexpr int32_t kResultsSp = 26;
constexpr uint16_t kResultsFailSkill = 60046;

// Without a skill table the class is 0, which no dispel range or case matches.
uint8_t ResultsSkillClass(uint16_t skill) {
  return SkillTable ? SkillTable->RecordOf(skill).U8(tables::skill_field::Status) : 0;
}

bool ResultsIsDispel(uint16_t skill) {
  const uint8_t kind = SkillTable ? SkillTable->GetTargetKind(skill) : 0;
  return kind == 5 || kind == 16;
}

bool ResultsNotDispellable(uint16_t skill) {
  return SkillTable && SkillTable->GetByte21(skill) == 1;
}

bool ResultsIsPlayerKind(const TFightHum& f) {
  return f.Kind == 1 || f.Kind == 2;
}

bool ResultsIsLocalFighter(const TFightHum& f) {
  return ResultsIsPlayerKind(f) && IsLocalPlayerId(f.CharId);
}

// The mark goes first because it is looked up by the skill id that the reset then wipes.
void ResultsDropPrimary(TFightHum& m, size_t slot) {
  m.RemoveSkillMark(m.FStatus[slot].SkillId, 0);
  m.FStatus[slot] = {};
}

// The flags depend on the class held in entry 7, so they are cleared before DropSecondaryStatus
// zeroes that class.
void ResultsClearEntry7(TFightHum& m) {
  if (m.FStatus2.Class[7] == 55) m.FStatusCompanionFlag = 0;
  if (m.FStatus2.Class[7] == 53) m.FSealFlag = 0;
  m.DropSecondaryStatus(7);
}

// What a dispel skill of status class c takes from the target.
void ResultsDispel(TFightHum& m, uint8_t c) {
  // Primary statuses go only on an exact class match: class 120 clears slot 1 if slot 1 holds 120
  // and leaves a 121 alone. The classes in the switch below drop their secondary entry without
  // comparing.
  if (c >= 1 && c <= 50) {
    if (m.FStatus[2].Class == c) ResultsDropPrimary(m, 2);
    return;
  }
  if (c >= 101 && c <= 170) {
    if (m.FStatus[1].Class == c) ResultsDropPrimary(m, 1);
    return;
  }
  if (c >= 171 && c <= 240) {
    if (m.FStatus[3].Class != c) return;
    if (c == 172) m.FStatusCompanionFlag = 0;
    ResultsDropPrimary(m, 3);
    return;
  }
  switch (c) {
    case 51:
      m.DropSecondaryStatus(5);
      break;
    case 52:
      m.DropSecondaryStatus(2);
      break;
    case 53:
    case 55:
      ResultsClearEntry7(m);
      break;
    case 58:
      m.DropSecondaryStatus(6);
      break;
    case 59:
      m.DropSecondaryStatus(1);
      break;
    case 64:
      m.DropSecondaryStatus(8);
      break;
    case 99:
      m.DropSecondaryStatus(9);
      break;
    case 80:
      // Class 80 sweeps three primary slots at once, sparing a status whose skill has 1 in byte
      // 21.
      for (const size_t slot : {2, 1, 3})
        if (!ResultsNotDispellable(m.FStatus[slot].SkillId)) ResultsDropPrimary(m, slot);
      break;
    default:
      break;
  }
}

// With dropReplaced the old skill's mark is removed before the slot is overwritten, since its id
// is lost afterwards. Without it no removal of the old mark is requested.
void ResultsSetPrimary(TFightHum& s, size_t slot, uint8_t cls, uint16_t skill, bool dropReplaced) {
  TFightHum::TPrimaryStatus& p = s.FStatus[slot];
  if (dropReplaced && (p.Class != 0 || p.SkillId != 0)) s.RemoveSkillMark(p.SkillId, 0);
  p = {cls, skill, 0};
  s.AddSkillMark(skill, 0);
}

void ResultsSetSecondary(TFightHum& m, size_t entry, int32_t value, uint8_t cls, uint16_t skill,
                         bool dropReplaced) {
  TFightHum::TSecondaryStatus& s = m.FStatus2;
  if (dropReplaced && (s.Class[entry] != 0 || s.SkillId[entry] != 0))
    m.RemoveSkillMark(s.SkillId[entry], 0);
  s.Value[entry] = value;
  s.Class[entry] = cls;
  s.SkillId[entry] = skill;
  m.AddSkillMark(skill, 0);
}

// This hit's share of an entry: the rest on the last step, else a random
// 80..120 % of an even share, never more than is left. Worked in 64 bits: a
// value near the 32-bit limits must not wrap.
void ResultsSplitEntry(TActionResult::TEntry& e, uint8_t stepsApplied, uint8_t steps) {
  // Expects StepsApplied to count the current hit already. Taking the whole rest here makes up for
  // rounding and the random spread, and a step count of 0 also ends here, so the division below
  // cannot meet a zero divisor.
  if (stepsApplied >= steps) {
    e.Shown = e.Remaining;
    e.Remaining = 0;
    return;
  }
  // The division is on integers: 103 over 4 steps gives a share of 25, so a part is 20 plus
  // Random(10), and the lost remainder is paid on the last step.
  const double share = double(e.Value / steps);
  const int64_t part = RoundEvenSaturated(share * 0.8 + Random(RoundEvenSaturated(share * 0.4)));
  if (part > e.Remaining) {
    e.Shown = e.Remaining;
    e.Remaining = 0;
  } else {
    e.Remaining = platform::Clamp32(int64_t(e.Remaining) - part);
    e.Shown = int32_t(part);
  }
}

void ResultsShowEntry(TFightHum& m, const TActionResult& r, size_t i) {
  const TActionResult::TEntry& e = r.Entries[i];
  TFightHum::TLastResult& d = m.FLastResult;
  d.Count = r.Count;
  d.Value[i] = e.Shown;
  d.Code[i] = e.Code;
  d.Sign[i] = e.Sign;
  // Extra is written only when set, so a value left by an earlier result stays in place.
  if (e.Extra != 0) d.Extra[i] = e.Extra;
}

// A status entry that also hurts: from now on it is HP damage, split as any
// value; its numbers show only while the camera follows the actor.
void ResultsStatusDamage(TFightHum& n, TFightHum& m, TActionResult& r, size_t i, uint8_t steps) {
  // Rewriting the code has two effects: the HP forecast in ApplyResult counts this entry, and the
  // next step of the same record takes the default branch there instead of setting the status
  // again.
  TActionResult::TEntry& e = r.Entries[i];
  e.Code = kResultsHp;
  ResultsSplitEntry(e, r.StepsApplied, steps);
  if (n.FCameraFollow != 0) ResultsShowEntry(m, r, i);
}

// n is the killer and m the fallen. Only the local player's own fall, or that of a kind 4 or 24
// fighter the local player owns, yields a line.
void ResultsKillLines(const TFightHum& n, const TFightHum& m) {
  if (!LocalPlayer || !TalkMsgForm) return;
  const uint32_t me = LocalPlayerBase()->CharId;
  std::string line;
  if (ResultsIsLocalFighter(m))
    line = "You  " + n.Name + " killed";
  else if ((m.Kind == 4 || m.Kind == 24) && m.FOwnerId == me)
    line = m.Name + kResultsKilledByMark + n.Name + " killed";
  if (!line.empty()) TalkMsgForm->AddMessage(me, line, 0, 255, 0);
}

}  // namespace

void TFightHum::DropSecondaryStatus(size_t entry) {
  // An entry beyond the arrays is ignored.
  if (entry >= FStatus2.SkillId.size()) return;
  TSecondaryStatus& s = FStatus2;
  RemoveSkillMark(s.SkillId[entry], 0);
  s.Value[entry] = 0;
  s.Class[entry] = 0;
  s.SkillId[entry] = 0;
  s.Fourth[entry] = 0;
}

void TFightHum::AddEffect(uint16_t skill, uint8_t count, std::string_view entries) {
  try {
    net::Reader r(entries, 1);
    for (uint8_t t = 0; t < count; ++t) {
      // A record is 5 header bytes followed by 6 per entry: code, 32-bit value and a packed byte.
      // Three entries make 23 bytes.
      r.need(5);
      auto result = std::make_unique<TActionResult>();
      result->Skill = skill;
      result->CellX = r.u8();
      result->CellY = r.u8();
      result->ResultKind = r.u8();
      // Overridden after reading, so the byte is still consumed and the following fields stay
      // aligned.
      if (FResultMode == 0) result->ResultKind = 1;
      result->HitMode = r.u8();
      result->Count = r.u8();
      // Must come before the loop, which uses the count from the message as an index into Entries.
      if (result->Count > kResultsMaxEntries) throw net::RangeError("result entries");
      r.need(6 * size_t(result->Count));
      for (size_t i = 1; i <= result->Count; ++i) {
        TActionResult::TEntry& e = result->Entries[i];
        e.Code = r.u8();
        e.Value = r.i32();
        const uint8_t b = r.u8();
        // The byte packs two fields in decimal: 101 gives Sign 1 and Extra 1, while 1 gives Sign 1
        // and Extra 0.
        e.Sign = b % 100;
        e.Extra = b / 100;
        e.Remaining = e.Value;
        if (e.Extra != 0 && FightMarks()) ++FightMarks()->FEffectCount;
      }
      // Queued only when fully read: if a later record fails, the earlier ones stay and the
      // partial one is discarded.
      FResults.push_back(std::move(result));
    }
  } catch (const std::exception&) {
    platform::DeveloperLogLine(kResultsAddEffectError);
  }
}

// Searches from the newest record back and returns -1 when none fits. A record aimed at another
// cell also fits if the same fighter covers both cells.
int32_t TFightHum::ResultIndexFor(uint8_t cellX, uint8_t cellY) const {
  const TFieldGrid* grid = FightFieldGrid();
  const int32_t hitSlot = grid ? grid->FighterAt(cellX, cellY) : 0;
  for (size_t i = FResults.size(); i-- > 0;) {
    const TActionResult* r = FResults[i].get();
    if (!r) continue;
    // hitSlot is at least 1 only when a grid exists, so that test also guards the grid pointer
    // behind it.
    const bool sameCell = r->CellX == cellX && r->CellY == cellY;
    // An empty cell holds no fighter: it matches only its own record.
    const bool sameFighter = hitSlot >= 1 && grid->FighterAt(r->CellX, r->CellY) == hitSlot;
    if (sameCell || sameFighter) return int32_t(i);
  }
  return -1;
}

void TFightHum::ApplyResultAt(uint8_t cellX, uint8_t cellY, uint8_t steps, uint8_t flag) {
  const int32_t i = ResultIndexFor(cellX, cellY);
  if (i < 0) return;
  const TFieldGrid* grid = FightFieldGrid();
  const int32_t hitSlot = grid ? grid->FighterAt(cellX, cellY) : 0;
  TActionResult* r = FResults[size_t(i)].get();
  TFightHum* target = hitSlot >= 1 ? FightFieldFighters()->Fighter(hitSlot) : nullptr;
  if (!target) {
    // With nobody on the cell the record is dropped at once, even if steps remain.
    FResults.erase(FResults.begin() + std::ptrdiff_t(i));
    return;
  }
  ApplyResult(*target, *r, steps, flag);
  // Found again: what the step set off may have changed the list.
  for (size_t k = FResults.size(); k-- > 0;) {
    // r is only compared until it is found in the list again; it may no longer exist, so it must
    // not be read before that.
    if (FResults[k].get() != r) continue;
    if (r->StepsApplied >= steps) FResults.erase(FResults.begin() + std::ptrdiff_t(k));
    break;
  }
}

void TFightHum::ApplyResult(TFightHum& m, TActionResult& r, uint8_t steps, uint8_t /*flag*/) {
  // Taken before anything changes, so that a target already without HP gets no second kill line.
  const bool wasAlive = m.GetAttribute(kResultsHp) > 0;
  if (r.HitMode == 0) {
    m.FHitPending = 1;
  } else if (r.HitMode == 1 || r.HitMode == 2) {
    m.FDeathSkill = r.HitMode == 1 ? 60021 : 60031;
    m.FHitPending = 1;
    m.FStruck = 1;
  }
  // Counted before the entries are split, so the last hit sees StepsApplied equal to steps and
  // pays out the rest. Stopping at 255 keeps the byte from wrapping to 0, which would restart the
  // record.
  if (r.StepsApplied < 255) ++r.StepsApplied;

  // Kind 0 is a miss: it sets the target's flags but touches no entry. The step is already
  // counted, so ApplyResultAt can still retire the record.
  if (r.ResultKind == 0) {
    if (r.Skill == kResultsFailSkill) {
      const int32_t y = m.ScreenY + m.HeightOffset();
      AddNumber("Fail", 3, 8, 0.24, m.ScreenX, y, m.ScreenX, y - 200);
    }
    if (FSlot < m.FLastResult.Missed.size()) m.FLastResult.Missed[FSlot] = 1;
    m.FStruck = 1;
    return;
  }
  if (r.ResultKind != 1) return;

  const uint8_t cls = ResultsSkillClass(r.Skill);
  // A dispel ends here; its entries are not read and no kill check follows.
  if (ResultsIsDispel(r.Skill)) {
    ResultsDispel(m, cls);
    return;
  }

  // s receives the statuses that can be redirected to the target's owner (codes 221, 223, 236,
  // 238). The other statuses and the damage stay with m.
  TFightHum* s = &m;
  if (m.FRedirect == 1) {
    // An owner no longer on the field leaves the status where it was aimed.
    const TFieldFighters* field = FightFieldFighters();
    const int32_t ownerSlot = field ? field->FighterIndexById(m.FOwnerId) : 0;
    FRedirectSlot = uint8_t(ownerSlot > 0 ? ownerSlot : 0);
    if (TFightHum* owner = ownerSlot > 0 ? field->Fighter(ownerSlot) : nullptr) s = owner;
  }
  const bool drop = r.Skill == 17018 || r.Skill == 17013;
  // Secondary statuses store the value of entry 1, whichever entry carries their code.
  const int32_t firstValue = r.Entries[1].Value;

  for (size_t i = 1; i <= r.Count && i <= kResultsMaxEntries; ++i) {
    TActionResult::TEntry& e = r.Entries[i];
    switch (e.Code) {
      case 0:
        break;
      case 221:
        ResultsSetPrimary(*s, 2, cls, r.Skill, drop);
        break;
      case 222:
        ResultsSetPrimary(m, 1, cls, r.Skill, drop);
        break;
      case 223:
        // Classes 172 and 55 cancel each other: the incoming one removes the other and is not set
        // itself. Code 230 handles the opposite order.
        if (cls == 172 && s->FStatus2.Class[7] == 55)
          ResultsClearEntry7(*s);
        else
          ResultsSetPrimary(*s, 3, cls, r.Skill, drop);
        break;
      case 224:
        ResultsSetPrimary(m, 5, cls, r.Skill, drop);
        break;
      case 236:
        ResultsSetPrimary(*s, 4, cls, r.Skill, drop);
        break;
      case 238:
        ResultsStatusDamage(*this, m, r, i, steps);
        ResultsSetPrimary(*s, 6, cls, r.Skill, drop);
        break;
      case 225:
      case 226:
      case 227:
      case 228:
      case 229:
        // Codes 225 to 229 map to secondary entries 1 to 5, so 227 fills entry 3.
        ResultsSetSecondary(m, size_t(e.Code - 224), firstValue, cls, r.Skill, drop);
        break;
      case 232:
        ResultsSetSecondary(m, 6, firstValue, cls, r.Skill, drop);
        if (cls == 58) ResultsStatusDamage(*this, m, r, i, steps);
        break;
      case 233:
        ResultsSetSecondary(m, 8, firstValue, cls, r.Skill, drop);
        break;
      case 237:
        ResultsSetSecondary(m, 9, firstValue, cls, r.Skill, drop);
        break;
      case 230:
        if (cls == 55 && m.FStatus[3].Class == 172) {
          m.FStatus[3] = {};
          m.FStatusCompanionFlag = 0;
        } else {
          ResultsSetSecondary(m, 7, 0, cls, r.Skill, drop);
          if (cls == 53) m.FSealFlag = 1;
        }
        break;
      case 234:
        m.AddSkillMark(r.Skill, 1);
        break;
      case 235:
        m.AddSkillMark(r.Skill, 2);
        break;
      default:
        ResultsSplitEntry(e, r.StepsApplied, steps);
        ResultsShowEntry(m, r, i);
        break;
    }
  }

  if (r.HitMode != 4) m.SplitHitNumbers(m.FLastResult);

  // HP has not been changed yet at this point, so the outcome is computed from the amounts shown
  // in this step: 30 HP with 40 shown and Sign 1 gives -10, a kill. 64 bits keep the sum from
  // wrapping.
  int64_t predicted = m.GetAttribute(kResultsHp);
  // Checked after the entries were applied, so a class 112 status set by this very record already
  // keeps its damage out of the forecast.
  if (m.FRedirect == 0 && m.FStatus[1].Class != 112) {
    for (size_t i = 1; i <= r.Count && i <= kResultsMaxEntries; ++i) {
      const TActionResult::TEntry& e = r.Entries[i];
      if (e.Code == kResultsHp) predicted += e.Sign == 1 ? -int64_t(e.Shown) : int64_t(e.Shown);
    }
  }
  if (predicted < 1) {
    if (m.Kind != 2 && ResultsIsLocalFighter(*this))
      links::Call(FightHumLinks().ShowOfficer, m.CharId, true);
    if (wasAlive) ResultsKillLines(*this, m);
    m.FKilled = 1;
    m.SetAnimState(8);
  }

  // Mode 4 skipped SplitHitNumbers above; it changes the attributes directly and floats its HP and
  // SP numbers itself.
  if (r.HitMode == 4) {
    for (size_t i = 1; i <= r.Count && i <= kResultsMaxEntries; ++i) {
      const TActionResult::TEntry& e = r.Entries[i];
      m.ChangeAttribute(e.Code, e.Sign, e.Shown);
      if (e.Code == kResultsHp || e.Code == kResultsSp)
        m.AddNumber(std::to_string(e.Shown), 3, e.Code == kResultsHp ? 8 : 9, 0.12, m.ScreenX,
                    m.ScreenY - 50, m.ScreenX, m.ScreenY - 200);
    }
  }
}

void TFightHum::ChangeAttribute(uint8_t index, uint8_t sign, int32_t amount) {
  const int64_t change = sign == 1 ? -int64_t(amount) : int64_t(amount);
  const int32_t old = GetAttribute(index);
  // The sum is 64-bit and then clamped, so an extreme amount stops at the 32-bit limit instead of
  // flipping sign.
  SetAttribute(index, platform::Clamp32(old + change));
  // Only the change that takes HP from above 0 to 0 or below goes on, so the death effect does not
  // repeat on a fighter already down.
  if (index != kResultsHp || old <= 0 || GetAttribute(kResultsHp) > 0) return;
  if (Kind == 1 || Kind == 2 || Kind == 4 || Kind == 24) return;
  const TFieldGrid* grid = FightFieldGrid();
  // The slot comes from the grid cell and also indexes the running action in Attacks; a cell
  // without a fighter ends the method with FReacting unchanged.
  const int32_t slot = grid ? grid->FighterAt(FCellX, FCellY) : 0;
  const TFieldFighters* field = FightFieldFighters();
  TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr;
  if (!f) return;
  const TAttack* action = field->Attacks[size_t(slot)].get();
  const uint16_t kind = action ? action->ActionKind : 0;
  // These action kinds, or a weapon pose other than 0, suppress the lights, but FReacting is still
  // cleared below.
  if (kind != 257 && kind != 259 && kind != 260 && FWeaponPose == 0) {
    f->FHitLightOn = 1;
    const THitLight light = f->HitLightFor();
    if (f->FDeathLight) {
      f->FDeathLight->Play(light.Name, uint8_t(light.FrameCount), uint8_t(light.StartFrame),
                           uint16_t(light.Interval));
      f->FDeathLight->SetFrameSound(1, "Seb0052.wav");
    }
    if (!f->NeedsPlaceholder() && f->FDeathLight2) f->FDeathLight2->Play("S10136", 13, 1, 80);
  }
  FReacting = 0;
}
