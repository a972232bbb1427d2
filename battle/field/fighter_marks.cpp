// A fighter's skill marks (the status icons of its lasting effects) and the
// HP and SP numbers of a hit: their spread over the acting skill's hits and
// their flight.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "actors/base_player.h"
#include "battle/field/field_fighters.h"
#include "battle/field/mark_icon.h"
#include "battle/field/skill_stage.h"
#include "battle/fighters/fight_hum.h"
#include "battle/rules/motion_skill.h"
#include "data/companion_rules.h"
#include "data/item_table.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "gui/boxes/tip_box.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"
#include "platform/rect.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"

namespace {

// The codes 25 and 26 serve twice: GetAttribute reads HP and SP by them, and SplitHitNumbers
// matches the Code entries of a hit result against them.
constexpr int32_t kMarksHp = 25;
constexpr int32_t kMarksSp = 26;
constexpr int32_t kMarksMaxHp = 205;
constexpr int32_t kMarksMaxSp = 206;
constexpr size_t kMarksCounted = 5;
constexpr size_t kMarksHits = 10;

uint8_t MarksLookOf(uint16_t skill) {
  // Answers 0 without a skill table, which RemoveSkillMark takes as a skill that brings no look.
  return SkillTable ? SkillTable->RecordOf(skill).U8(tables::skill_field::Tint) : 0;
}

uint16_t MarksSpClamp(int64_t v) {
  return uint16_t(std::clamp<int64_t>(v, 0, 0xFFFF));
}

// The skill of the acting fighter (the first in ground mode), turned into
// its companion variant for a hit fighter under status 111.
uint16_t MarksActingSkill(const TFightHum& hit) {
  // Slots are scanned from 1 upward and the first fighter in ground mode ends the search, even if
  // its skill is 0. Without a field or such a fighter the skill is 0.
  const TFieldFighters* field = FightFieldFighters();
  if (!field) return 0;
  uint16_t skill = 0;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = field->ShownCandidate(slot);
    if (f && f->FGroundMode != 0) {
      skill = f->FSkillId;
      break;
    }
  }
  if (hit.FStatus[1].Class == 111 && TFSkill::IsSkill21088Set(skill))
    CompanionSkillVariant(skill, hit.FSkillVariant);
  return skill;
}

// Whose health display shows the hit: the linked fighter for skills of
// kinds 1 and 2, the owner for a fighter whose numbers show on its owner,
// else the hit fighter.
TFightHum& MarksReceiver(TFightHum& hit, uint8_t targetKind) {
  TFieldFighters* field = FightFieldFighters();
  if (!field) return hit;
  int32_t slot = 0;
  if (targetKind == 1 || targetKind == 2) slot = hit.GuardingPetSlot();
  // The owner link is tested last, so it overrides a slot found through GuardingPetSlot. A slot
  // outside 1 to 100, or one without a fighter, falls back to the hit fighter, so callers get a
  // usable reference in every case.
  if (hit.FOwnerLink != 0) slot = field->FighterIndexById(hit.FOwnerId);
  TFightHum* r = slot >= 1 && slot <= 100 ? field->Fighter(slot) : nullptr;
  return r ? *r : hit;
}

// Total over the hits 1..n by their percentages, rounded half to even; the
// last hit takes what the rounding left over, or gives back what it took too
// much, emptying earlier hits when it holds too little.
// A negative total spreads as its mirror, so that the correction moves the
// same way.
std::array<int64_t, 11> MarksSpread(int64_t total, const Pv_TMotionInfo_RunTime& m, size_t n) {
  // The correction below works on amounts of 0 or more, so a negative total is split as a positive
  // one and the signs are turned back afterwards.
  if (total < 0) {
    std::array<int64_t, 11> parts = MarksSpread(-total, m, n);
    for (int64_t& p : parts)
      p = -p;
    return parts;
  }
  std::array<int64_t, 11> parts{};
  int64_t sum = 0;
  for (size_t s = 1; s <= n; ++s) {
    // A hit beyond the end of HitMarks counts as 0 percent; if it is the last hit it still
    // receives the remainder.
    const double p = s < m.HitMarks.size() ? m.HitMarks[s] : 0;
    parts[s] = int64_t(std::nearbyint(p * double(total) / 100.0));
    sum += parts[s];
  }
  // With two hits of 50 percent, a total of 101 rounds to 50 + 50 and the last hit is raised to
  // 51. A total of 103 rounds to 52 + 52 and the last hit drops to 51. With five hits of 20
  // percent, a total of 3 rounds to 1 each, and the excess of 2 empties hits 5 and 4.
  if (sum < total) {
    parts[n] += total - sum;
  } else if (sum > total) {
    int64_t excess = sum - total;
    for (size_t s = n; s >= 1 && excess > 0; --s) {
      const int64_t taken = std::min(parts[s], excess);
      parts[s] -= taken;
      excess -= taken;
    }
  }
  return parts;
}

}  // namespace

// Kinds 1 and 2 each own one fixed place, where a new skill replaces the old one. Kind 0 goes into
// the counted list; other kinds add nothing. FRedirectSlot is reset before any test, so a call
// that adds no mark clears it too.
void TFightHum::AddSkillMark(uint16_t skill, uint8_t kind) {
  FRedirectSlot = 0;
  if (skill == 0 || FSlot == 0) return;
  TShownEffects& m = FShownEffects;
  if (kind == 1 || kind == 2) {
    m.Marked[kind - 1] = skill;
    return;
  }
  if (kind != 0) return;
  // Entries run from 1 to 5 and index 0 stays unused. The search for a duplicate can stop at the
  // first empty entry because RemoveSkillMark leaves no gaps. When all five are taken, a further
  // skill is dropped.
  for (size_t i = 1; i <= kMarksCounted; ++i) {
    if (m.Ids[i] == skill) return;
    if (m.Ids[i] == 0) {
      m.Ids[i] = skill;
      ++m.Count;
      return;
    }
  }
}

// Dropping a fixed mark keeps the counted ones: only the named mark is
// meant to go.
void TFightHum::RemoveSkillMark(uint16_t skill, uint8_t kind) {
  if (FSlot == 0 || skill == 0) return;
  // The look goes with the skill that brought it, whatever the kind. For counted marks the loop
  // below may then find a successor.
  if (FLookEffectSkill == skill) {
    FLookEffect = 0;
    FLookEffectSkill = 0;
  }
  TShownEffects& m = FShownEffects;
  if (kind == 1 || kind == 2) {
    m.Marked[kind - 1] = 0;
    return;
  }
  if (kind != 0) return;
  // The list is rebuilt without the skill so that the remaining ids close up in their old order:
  // 7, 9, 4 without 9 becomes 7, 4 with a count of 2.
  std::array<uint16_t, 6> kept{};
  uint8_t count = 0;
  const size_t last = std::min<size_t>(m.Count, kMarksCounted);
  for (size_t i = 1; i <= last; ++i) {
    const uint16_t id = m.Ids[i];
    if (id == 0 || id == skill) continue;
    kept[++count] = id;
    // The first remaining mark with a look of its own takes over, but only while no other skill
    // holds the look.
    if (FLookEffectSkill == 0) {
      if (const uint8_t look = MarksLookOf(id)) {
        FLookEffect = look;
        FLookEffectSkill = id;
      }
    }
  }
  m.Ids = kept;
  m.Count = count;
}

// Acts only on fighters of the same side as the one in slot 1, and only on those without an owner.
// Counted and fixed marks are emptied together.
void TFightHum::ClearSideMarks() {
  const TFieldFighters* field = FightFieldFighters();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  if (!first || FSide != first->FSide || FSlot == 0 || FOwnerId != 0) return;
  FShownEffects = {};
}

namespace {

// Marks of these skills show the item the skill comes from.
bool MarksShowsItem(uint16_t skill) {
  for (const uint16_t id : {10073, 10074, 15139, 15141, 15167, 15169, 15172})
    if (skill == id) return true;
  return false;
}

bool MarksMouseIn(const TRect& r) {
  // The right and bottom edges are excluded, so two icons that touch never both claim the mouse.
  return MouseInfo && MouseInfo->x >= r.Left && MouseInfo->x < r.Right && MouseInfo->y >= r.Top &&
         MouseInfo->y < r.Bottom;
}

void MarksTip(std::string_view text) {
  if (MouseInfo) DrawTipBox(MouseInfo->x + 70, MouseInfo->y, text, 0xFF0000, 0xF98B3D, 0xFFFFFF);
}

// One icon at position k; answers whether it was found (and drawn).
bool MarksDrawIcon(uint16_t skill, int32_t barX, int32_t k) {
  // Icons are 15 pixels wide and touch: position 0 covers barX + 94 to 109, position 1 covers 109
  // to 124.
  return DrawMarkIcon(skill, Rect(barX + 94 + 15 * k, 121, barX + 109 + 15 * k, 136));
}

}  // namespace

bool DrawMarkIcon(uint16_t skill, const TRect& at) {
  const bool byItem = MarksShowsItem(skill);
  const uint16_t item = byItem && ItemTable ? ItemTable->ItemOfSkill(skill) : 0;
  const int32_t index = TFightHum::MarkIconPicture(skill);
  // MarkIconPicture also answers -1 when PicDB is missing, so this test must stay ahead of the
  // drawing call.
  if (index < 0) return false;
  PicDB->StretchDraw(index, at, Rect(0, 0, 26, 26), true, 0);
  if (MarksMouseIn(at)) {
    if (byItem)
      MarksTip(ItemTable ? ItemTable->GetName(item) : std::string());
    else
      MarksTip(SkillTable ? SkillTable->GetName(skill) : std::string());
  }
  return true;
}

int32_t TFightHum::MarkIconPicture(uint16_t skill) {
  if (!PicDB) return -1;
  if (MarksShowsItem(skill))
    return ItemTable ? ItemTable->GetPictureIndex(ItemTable->ItemOfSkill(skill)) : -1;
  const uint8_t icon = SkillTable ? SkillTable->RecordOf(skill).U8(tables::skill_field::Icon) : 0;
  // The icon number becomes part of the picture name: 12 gives "Icon_sk12s".
  return PicDB->IndexOfName("Icon_sk" + std::to_string(icon) + "s");
}

void TFightHum::DrawFighterMarks(int32_t barX) {
  if (!PicDB || !LocalPlayer || LocalPlayerBase()->BattleState == 4 || FSlot == 0) return;
  const TFieldFighters* field = FightFieldFighters();
  const TFightHum* first = field ? field->Fighter(1) : nullptr;
  if (!first || FSide != first->FSide) return;
  int32_t k = 0;
  if (FShattered != 0) {
    const int32_t index = PicDB->IndexOfName("Icon_DieOverTime");
    const TRect at = Rect(barX + 93, 121, barX + 108, 136);
    if (index >= 0) {
      PicDB->StretchDraw(index, at, Rect(0, 0, 32, 32), true, 0);
      // The position is used up only if the picture exists; otherwise the first skill mark moves
      // into it. The tip below appears either way.
      ++k;
    }
    if (MarksMouseIn(at)) MarksTip("Died 3 times");
  }
  std::vector<uint16_t> shown;
  const size_t counted = std::min<size_t>(FShownEffects.Count, kMarksCounted);
  for (size_t i = 1; i <= counted; ++i)
    shown.push_back(FShownEffects.Ids[i]);
  for (const uint16_t fixed : FShownEffects.Marked)
    if (fixed != 0) shown.push_back(fixed);
  for (const uint16_t skill : shown) {
    // Each mark has its own try block, so one that throws is logged and the rest are still drawn.
    // Since k grows only after a drawn icon, the next mark takes the free position.
    try {
      if (MarksDrawIcon(skill, barX, k)) ++k;
    } catch (const std::exception& e) {
      platform::DeveloperLogLine(std::string("skill mark icon: ") + e.what());
    }
  }
}

// Adds one hit result to the fighter's per-hit numbers, then derives the totals and the receiver's
// health display from them. The numbers are added to, not replaced, so several results stack until
// they are reset elsewhere.
void TFightHum::SplitHitNumbers(const TLastResult& entry) {
  FHpBeforeHit = GetAttribute(kMarksHp);
  FSpBeforeHit = MarksSpClamp(GetAttribute(kMarksSp));

  const uint16_t skill = MarksActingSkill(*this);
  const tables::RecordView record = SkillTable ? SkillTable->RecordOf(skill) : tables::RecordView{};
  const Pv_TMotionInfo_RunTime& motion =
      skill_stage::EntryOf(skill_stage::MotionOf(record.U16(tables::skill_field::Motion2)));

  // Entries with the same code are summed in 64 bits; limits are applied only when the numbers are
  // stored.
  int64_t hp = 0;
  int64_t sp = 0;
  const size_t count = std::min<size_t>(entry.Count, 5);
  for (size_t d = 1; d <= count; ++d) {
    if (entry.Code[d] == kMarksHp) hp += entry.Value[d];
    if (entry.Code[d] == kMarksSp) sp += entry.Value[d];
  }

  const uint8_t targetKind = record.U8(tables::skill_field::ActionKind);
  TFightHum& receiver = MarksReceiver(*this, targetKind);

  // A spread motion without hits has no last hit to take the rest: it shows
  // the whole amount on hit 1, as an unspread one does.
  const size_t hits = std::min<size_t>(motion.HitCount, kMarksHits);
  if ((motion.HitNumberKind == 1 || motion.HitNumberKind == 2) && hits > 0) {
    const std::array<int64_t, 11> hpParts = MarksSpread(hp, motion, hits);
    const std::array<int64_t, 11> spParts = MarksSpread(sp, motion, hits);
    for (size_t s = 1; s <= hits; ++s) {
      FHitHpNumbers[s] = platform::Clamp32(int64_t(FHitHpNumbers[s]) + hpParts[s]);
      // SP is held within 0 to 65535 at each hit, while HP keeps its sign and is limited only to
      // 32 bits.
      FHitSpNumbers[s] = MarksSpClamp(int64_t(FHitSpNumbers[s]) + spParts[s]);
    }
  } else {
    FHitHpNumbers[1] = platform::Clamp32(int64_t(FHitHpNumbers[1]) + hp);
    FHitSpNumbers[1] = MarksSpClamp(int64_t(FHitSpNumbers[1]) + sp);
  }

  int64_t hpTotal = 0;
  int64_t spTotal = 0;
  // Totals are taken over all ten stored hits, so they include what earlier results left there.
  for (size_t s = 1; s <= kMarksHits; ++s) {
    hpTotal += FHitHpNumbers[s];
    spTotal += FHitSpNumbers[s];
  }
  FHitHpTotal = platform::Clamp32(hpTotal);
  FHitSpTotal = MarksSpClamp(spTotal);

  if (record.Data) {
    const int64_t rHp = receiver.GetAttribute(kMarksHp);
    const int64_t rSp = receiver.GetAttribute(kMarksSp);
    // Kinds 1 and 2 subtract and stop at 0: 300 HP less a total of 450 shows 0. The other listed
    // kinds add, stop at the receiver's maximum and leave the shown values before the hit
    // untouched.
    if (targetKind == 1 || targetKind == 2) {
      receiver.FShownHpBefore = platform::Clamp32(rHp);
      receiver.FShownSpBefore = platform::Clamp32(rSp);
      receiver.FShownHpAfter = platform::Clamp32(std::max<int64_t>(rHp - FHitHpTotal, 0));
      receiver.FShownSpAfter = platform::Clamp32(std::max<int64_t>(rSp - FHitSpTotal, 0));
    } else if (targetKind == 6 || targetKind == 7 || targetKind == 13 || targetKind == 14) {
      receiver.FShownHpAfter = platform::Clamp32(
          std::min<int64_t>(rHp + FHitHpTotal, receiver.GetAttribute(kMarksMaxHp)));
      receiver.FShownSpAfter = platform::Clamp32(
          std::min<int64_t>(rSp + FHitSpTotal, receiver.GetAttribute(kMarksMaxSp)));
    }
  }
  // Raised only from 0, so a further result does not put a later state back to 1.
  if (FNumbersReady == 0) FNumbersReady = 1;
}

int32_t TFightHum::NumberArcY(int32_t base, int32_t counter, int32_t& height) {
  const double t = std::abs(100.0 - double(counter));
  // Turns the counter into a distance that climbs from 0 to 180 at counter 50 and returns to 0 at
  // 100. Counter 24 gives 86, a height of 64 and a result of base - 29.
  const int32_t x = RoundEvenSaturated((0.5 - std::abs(t / 100.001 - 0.5)) * 360.0);
  const double xd = double(x);
  height = std::min(RoundEvenSaturated(xd - 0.003 * xd * xd), 83);
  return platform::Clamp32(int64_t(base) - height + 35);
}

void TFightHum::StepNumberCurve(uint8_t style, int32_t& counter, int32_t& height, int32_t& y,
                                int32_t& drawnY, uint8_t& done) {
  if (style == 1) {
    // This style moves y itself by 3 a step. From counter 0 it makes 101 steps before the next
    // call reports 2.
    if (counter > 300) {
      done = 2;
      return;
    }
    counter += 3;
    y = platform::Clamp32(int64_t(y) - 3);
    return;
  }
  if (counter > 100) {
    done = 2;
    return;
  }
  // The base is computed from the height of the previous step before NumberArcY overwrites it, so
  // both heights count. With 64 left from counter 24, counter 28 gives 70 and drawnY becomes y -
  // 99. Here y itself stays unchanged.
  drawnY = NumberArcY(platform::Clamp32(int64_t(y) - height), counter, height);
  counter += 4;
}

void TFightHum::StepHpNumber(int32_t i) {
  const size_t k = CheckedIndex(i, 0, 10);
  StepNumberCurve(FHpNumberMode[k], FHpNumberProgress[k].Counter, FHpNumberProgress[k].Height,
                  FHpNumberPos[k].Y, FHpNumberY[k], FNumberDone[k]);
}

void TFightHum::StepSpNumber(int32_t i) {
  const size_t k = CheckedIndex(i, 0, 10);
  // The SP number has its own style, counter and position but shares FNumberDone with the HP
  // number of the same index, so whichever ends first sets it.
  StepNumberCurve(FSpNumberMode[k], FSpNumberProgress[k].Counter, FSpNumberProgress[k].Height,
                  FSpNumberPos[k].Y, FSpNumberY[k], FNumberDone[k]);
}
