// The win and lose conditions of a mission battle: the records the server's
// condition items become, their display lines, the win and lose lists the
// condition window shows, and the messages that set, grow and shrink them.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "data/npc_table.h"
#include "gui/lists/select_text.h"
#include "platform/bytes.h"
#include "platform/debug_log.h"

namespace conditions {

// Unpacks the item from bytes 1 to 13 of a source record, so each offset is one higher than in the
// message. The numbers are little-endian: bytes 2 and 3 holding 04 00 give Sub 4.
TItem ItemOf(const TConditionSource& s) {
  TItem item;
  item.Kind = s[1];
  item.Sub = platform::LoadLE16(&s[2]);
  item.P1 = platform::LoadLE16(&s[4]);
  item.P2 = platform::LoadLE16(&s[6]);
  item.Flag = s[8];
  item.P3 = platform::LoadLE32(&s[9]);
  item.Group = s[13];
  return item;
}

}  // namespace conditions

namespace {

using conditions::TItem;

// The words of the lines that are Chinese in the game (Big5).
constexpr char kPlayerWord[] = "\xAA\xB1\xAE\x61";                           // player
constexpr char kReachedWord[] = "\xA8\xEC\xB9\x46";                          // reached
constexpr char kRedAreaWord[] = "\xAC\xF5\xA6\xE2\xA5\xD8\xBC\xD0\xB0\xCF";  // red target area
constexpr char kNeutralWord[] = "\xA4\xA4\xA5\xDF";                          // neutral

// In this battle the list may get an extra "same time" line, and a kill condition can be hidden
// while one of kind 11 is held.
constexpr int32_t kSameTimeBattle = 30023;
// In this battle a reach condition of kind 11 hides the kind 2 conditions that are not reach
// conditions.
constexpr int32_t kReachBattle = 59312001;
// The area lines of this battle carry a rank word.
constexpr int32_t kRankBattle = 11374002;
constexpr uint16_t kHiddenDeadNpc = 20297;

// Never half a Big5 character.
std::string CutConditionText(const std::string& s, size_t n) {
  return s.substr(0, size_t(TFq_SelectText::CutLength(s, int32_t(n))));
}

std::string ConditionNpcName(uint32_t id) {
  // The id is narrowed to 16 bits for the lookup. Without a table the name is empty, and the line
  // is still built around it.
  return NpcTable ? NpcTable->GetName(uint16_t(id)) : std::string();
}

std::string ConditionSideWord(uint8_t side) {
  switch (side) {
    case 1:
      return "Ally ";
    case 2:
      return "Enemy ";
    case 3:
      return "Neutral";
    default:
      return {};
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, since std::equal reads as many characters from b as a has. The
  // casts are needed because tolower is undefined for negative values, which Big5 bytes can be in
  // a signed char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
         });
}

// The item of a body at `at` as a source record (bytes 1..13).
TConditionSource SourceAt(std::string_view payload, size_t at) {
  TConditionSource s{};
  // Copies kItemBytes bytes unchecked, so the caller must have tested the length. Byte 0 and the
  // bytes after the item stay zero.
  for (size_t i = 0; i < conditions::kItemBytes; ++i)
    s[i + 1] = uint8_t(payload[at + i]);
  return s;
}

// The offset is not checked here; ForEachItem has already made sure that the item is whole.
uint16_t ItemWord(std::string_view payload, size_t at) {
  return platform::LoadLE16(reinterpret_cast<const uint8_t*>(payload.data() + at));
}
uint32_t ItemLong(std::string_view payload, size_t at) {
  return platform::LoadLE32(reinterpret_cast<const uint8_t*>(payload.data() + at));
}

// The items of a condition list: the count at offset 2, the items from
// offset 3; `size` answers an item's length from its first bytes (or 0 when
// those are missing). Each whole item goes to `take`; the first item cut
// short by the body's end ends the list.
template <typename Size, typename Take>
void ForEachItem(std::string_view payload, size_t minimum, Size&& size, Take&& take) {
  if (payload.size() < 3) return;
  const uint8_t n = uint8_t(payload[2]);
  size_t at = 3;
  for (uint8_t i = 0; i < n; ++i) {
    // `at` starts at 3 in a payload of at least 3 bytes and moves on only by lengths that fit, so
    // this unsigned subtraction cannot wrap. The minimum must be present before `size` is asked,
    // because that call may read the item's first bytes.
    if (payload.size() - at < minimum) return;
    const size_t length = size(at);
    if (length == 0 || payload.size() - at < length) return;
    take(at);
    at += length;
  }
}

// Handlers end at their first failure; what they wrote before stays.
template <typename Fn>
void GuardedConditionHandler(const char* handler, Fn&& fn) noexcept {
  // The function is noexcept, so whatever the handler throws has to be caught and logged here. One
  // bad message then costs the rest of that message, not the program.
  try {
    fn();
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string(handler) + ": " + e.what());
  } catch (...) {
    platform::DeveloperLogLine(std::string(handler) + ": failed");
  }
}

}  // namespace

// --- Records and lines -------------------------------------------------------------------

uint8_t TFightField::AddConditionRecord(const TConditionRecord& record) {
  // The return value is the new record's index, counted from 1. That leaves 0 free to mean that
  // the list is full and nothing was stored.
  if (ConditionCount >= conditions::kMaxConditions) return 0;
  ++ConditionCount;
  Conditions[ConditionCount] = record;
  return ConditionCount;
}

void TFightField::ClearConditionRecords() {
  // Only the records are reset. ConditionCount and ConditionSources belong with them and are reset
  // by ClearConditions.
  Conditions.fill(TConditionRecord{});
}

namespace {

// The fighter named beside an item rather than inside it. ComposeLine gets it by pointer, and null
// selects the wording that takes the NPC from the item's P2.
struct TFighterTarget {
  uint16_t NpcId = 0;
  uint8_t Side = 0;
};

// The line of a condition by its kind and sub (the fighter rows when
// `fighter` gives the NPC id and side), setting the fields the line names.
std::string ComposeLine(TFightField& field, const TItem& c, const TFighterTarget* fighter,
                        TConditionRecord& r) {
  const std::string p1 = std::to_string(c.P1);
  const std::string p3 = std::to_string(c.P3);
  // Besides wording the line, this stores the building's number in the record. The target markers
  // and ConditionText find the building again through it.
  const auto building = [&](const char* tail) {
    r.TargetNumber = int32_t(c.P3);
    return field.ElementNameByNumber(int32_t(c.P3)) + tail;
  };
  // The first cut keeps side word and name within 14 bytes so that the 4 bytes of "Dead" always
  // fit into 18. With "Enemy " taking 6, 8 bytes are left for the name.
  const auto dead = [](const std::string& who, const std::string& name) {
    return CutConditionText(CutConditionText(who + name, 14) + "Dead", 18);
  };
  // The same sub means different things for win and lose kinds: a building's state is 7 here and 5
  // below, the turn limit 8 here and 6 below. The two switches must therefore stay separate.
  if (conditions::IsWinKind(c.Kind)) {
    switch (c.Sub) {
      case 1:
        return "Kill Foe";
      case 2:
        if (fighter) {
          // An unsupported P1 gives an empty line and sets no target. BuildCondition still stores
          // the record, now without text.
          if (c.P1 != 1 && c.P1 != 2) return {};
          r.TargetNpc = fighter->NpcId;
          return dead(ConditionSideWord(fighter->Side), ConditionNpcName(fighter->NpcId));
        }
        if (c.P1 != 1) return {};
        r.TargetNpc = c.P2;
        return dead("Enemy ", ConditionNpcName(c.P2));
      case 3:
        return building("Destroy");
      case 4:
        return "Arrived (" + p1 + "," + std::to_string(c.P2) + ")";
      case 5:
        if (c.P1 != 1) return {};
        if (fighter) {
          r.TargetNpc = fighter->NpcId;
          return ConditionSideWord(fighter->Side) + ConditionNpcName(fighter->NpcId) +
                 " HP below " + p3 + "%";
        }
        r.TargetNpc = c.P2;
        // A full 14 bytes and the 9 of "HP below " make 23, so the cut to 22 takes only the last
        // space. The percentage is added after the cuts and stays whole.
        return CutConditionText(
                   CutConditionText("Enemy " + ConditionNpcName(c.P2), 14) + "HP below ", 22) +
               p3 + "%";
      case 7:
        return building("State below") + p1 + "%";
      case 8:
        // This flag is set on the field while the line is worded, so it is set even if
        // StoreCondition then drops the record.
        field.TurnLimitCondition = 1;
        return "Spent more " + p3 + "Turn";
      default:
        return {};
    }
  }
  // Lose conditions.
  switch (c.Sub) {
    case 1:
      return "All Players Killed";
    case 2:
      if (fighter) {
        if (c.P1 == 1) return " been killed";
        if (c.P1 < 2 || c.P1 > 4) return {};
        // Here the fighter given beside the item is the target, and P1 may be 2, 3 or 4. Without
        // one, only P1 2 names an NPC, taken from P2.
        r.TargetNpc = fighter->NpcId;
        return dead(ConditionSideWord(fighter->Side), ConditionNpcName(fighter->NpcId));
      }
      if (c.P1 == 1) return "Player dead";
      if (c.P1 != 2) return {};
      r.TargetNpc = c.P2;
      return dead("Ally ", ConditionNpcName(c.P2));
    case 3:
      return building("Destroy");
    case 5:
      return building("State below") + p1 + "%";
    case 6:
      field.TurnLimitCondition = 1;
      return "Spent more " + p3 + "Turn";
    default:
      return {};
  }
}

// Appends a built record, its source beside it, unless the condition is
// known already or ten are held.
void StoreCondition(TFightField& field, const TConditionRecord& r, const TConditionSource& source) {
  // The check must come before the record is added, as a repeated message would otherwise show its
  // conditions twice. Record and source share one index; IsConditionKnown and RevRemoveCondition
  // depend on that pairing.
  if (field.IsConditionKnown(source)) return;
  if (const uint8_t n = field.AddConditionRecord(r); n > 0) field.ConditionSources[n] = source;
}

void BuildCondition(TFightField& field, const TConditionSource& source,
                    const TFighterTarget* fighter) {
  const TItem c = conditions::ItemOf(source);
  // Kinds that are neither win nor lose are dropped before ComposeLine runs, so they cannot set
  // the turn limit flag either.
  if (!conditions::IsWinKind(c.Kind) && c.Kind != 3) return;
  TConditionRecord r;
  // ComposeLine fills in TargetNpc or TargetNumber where the line names one; the fields set below
  // are copied from the item as it came.
  const std::string line = ComposeLine(field, c, fighter, r);
  r.Kind = c.Kind;
  r.Sub = c.Sub;
  r.Value = c.P1;
  r.Group = c.Group;
  r.Text = CutConditionText(line, conditions::kLineBytes);
  StoreCondition(field, r, source);
}

// The record a reader fills itself from an item.
TConditionRecord ReaderRecord(const TItem& c) {
  // Copies just the fields common to all items. The reader adds target, area and text before it
  // stores the record.
  TConditionRecord r;
  r.Kind = c.Kind;
  r.Sub = c.Sub;
  r.Value = c.P1;
  r.Group = c.Group;
  return r;
}

}  // namespace

void TFightField::AddCondition(const TConditionSource& source) {
  BuildCondition(*this, source, nullptr);
}

void TFightField::AddFighterCondition(const TConditionSource& source, uint16_t npcId,
                                      uint8_t side) {
  // A local is enough here, since BuildCondition uses the pointer only during the call.
  const TFighterTarget fighter{npcId, side};
  BuildCondition(*this, source, &fighter);
}

// Turns a building's number into a name to show. The elements are searched for one whose Name is
// that number in decimal; its NPC's name from the table comes first, then its own NpcName. If no
// match gives a name, the number itself is returned, so 12 shows as "12".
std::string TFightField::ElementNameByNumber(int32_t number) const {
  const std::string text = std::to_string(number);
  const int32_t count = std::min<int32_t>(ElementCount, kElements - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const TFieldElement* e = Elements[size_t(i)].get();
    if (!e || e->Name != text) continue;
    if (e->NpcId != 0) return ConditionNpcName(e->NpcId);
    if (!e->NpcName.empty()) return e->NpcName;
  }
  return text;
}

// Words a condition anew from its record, for buildings only, because their names depend on the
// elements now on the field. In all other cases, an index out of range included, the caller's text
// comes back unchanged.
std::string TFightField::ConditionText(int32_t n, const std::string& current) {
  if (n < 1 || n > conditions::kMaxConditions) return current;
  const TConditionRecord& r = Conditions[size_t(n)];
  const bool win = conditions::IsWinKind(r.Kind);
  if (!win && r.Kind != 3) return current;
  const bool broken = r.Sub == 3;
  // The sub for a damaged building is 7 in a win condition and 5 in a lose condition; sub 3 is
  // shared by both.
  const bool damaged = win ? r.Sub == 7 : r.Sub == 5;
  if (broken) return ElementNameByNumber(r.TargetNumber) + " Broken";
  if (damaged)
    return ElementNameByNumber(r.TargetNumber) + "State below" + std::to_string(r.Value) + "%";
  return current;
}

// Rebuilds both lists from scratch. The Listed marks must be cleared together with the lists,
// because BuildConditionLists skips marked records and would leave the lists empty.
void TFightField::RefreshConditionTexts() {
  if (ConditionCount < 1 || ConditionCount > conditions::kMaxConditions) return;
  WinTexts.clear();
  LoseTexts.clear();
  for (TConditionRecord& r : Conditions)
    r.Listed = 0;
  for (int32_t n = 1; n <= ConditionCount; ++n) {
    TConditionRecord& r = Conditions[size_t(n)];
    r.Text = CutConditionText(ConditionText(n, r.Text), conditions::kLineBytes);
  }
  BuildConditionLists();
}

// Appends the lines of records not listed yet to the win or lose list, so a second call adds only
// what is new. A record of group 0 stands alone. Others are gathered with the later records of the
// same group and kind under an "Achieve: " line.
void TFightField::BuildConditionLists() {
  if (ConditionCount > conditions::kMaxConditions) return;
  const int32_t count = ConditionCount;
  for (int32_t n = 1; n <= count; ++n) {
    TConditionRecord& r = Conditions[size_t(n)];
    // A suppressed record is passed over without being marked, so a later call tests it again.
    if (r.Listed || IsConditionSuppressed(n)) continue;
    std::vector<std::string>& list = conditions::IsWinKind(r.Kind) ? WinTexts : LoseTexts;
    if (r.Group == 0) {
      r.Listed = 1;
      // The extra line goes in directly before the condition's own text.
      if (BattleCode == kSameTimeBattle && r.Kind == 11 && r.Sub == 4 && r.TargetX == 14 &&
          r.TargetY == 42)
        WinTexts.emplace_back("same time");
      list.push_back(r.Text);
      continue;
    }
    const auto sameGroup = [&](const TConditionRecord& o) {
      return o.Group == r.Group && o.Kind == r.Kind;
    };
    // Counts the later members of the group. For records 1 to 3 in one group it starts at 2,
    // record 2 brings it to 1 and record 3 to 0, where the closing quote is added. The list then
    // holds the heading and three lines.
    int32_t pending = 0;
    for (int32_t m = n + 1; m <= count; ++m)
      if (sameGroup(Conditions[size_t(m)])) ++pending;
    const bool header = pending > 0;
    if (header) list.emplace_back("Achieve: ");
    r.Listed = 1;
    list.push_back(r.Text);
    for (int32_t m = n + 1; m <= count; ++m) {
      TConditionRecord& o = Conditions[size_t(m)];
      if (!sameGroup(o)) continue;
      // Marked before the duplicate search, so a member whose line is left out does not come up
      // again in the outer loop.
      o.Listed = 1;
      // The search looks in the win list whatever the group's kind, from
      // its second line up to line m.
      bool found = false;
      for (size_t at = 1; at < WinTexts.size() && at <= size_t(m); ++at)
        if (SameIgnoringCase(WinTexts[at], o.Text)) {
          found = true;
          break;
        }
      if (found) {
        // A line left out still counts as dealt with; otherwise the count would not reach 0 at the
        // last member and the closing quote would be missing.
        pending = std::max(pending - 1, 0);
        continue;
      }
      std::string line = o.Text;
      if (pending > 0) {
        --pending;
        if (header && pending == 0) line += '"';
      }
      list.push_back(std::move(line));
    }
  }
  // Replaces whatever the win list holds with the single line "None"; the lose list stays as
  // built.
  if (ConditionsNone) WinTexts.assign(1, "None");
}

// Compares the 13 item bytes only. What came beside the item, such as an NPC id or an area, plays
// no part, so two conditions with equal items count as one.
bool TFightField::IsConditionKnown(const TConditionSource& source) const {
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  for (int32_t n = 1; n <= count; ++n)
    if (std::equal(source.begin() + 1, source.begin() + 14,
                   ConditionSources[size_t(n)].begin() + 1))
      return true;
  return false;
}

// Hides win conditions of kind 2 in two battles while another record of kind 11 is held. In battle
// 59312001 that record must have sub 4, and all kind 2 records except those with sub 4 are hidden.
// In battle 30023 any kind 11 record will do, and only the kill condition for NPC 20297 is hidden.
bool TFightField::IsConditionSuppressed(int32_t n) const {
  if (BattleCode != kReachBattle && BattleCode != kSameTimeBattle) return false;
  const int32_t count = std::min<int32_t>(ConditionCount, conditions::kMaxConditions);
  if (n < 1 || n > count) return false;
  bool other = false;
  for (int32_t m = 1; m <= count && !other; ++m)
    other = m != n && Conditions[size_t(m)].Kind == 11 &&
            (BattleCode == kSameTimeBattle || Conditions[size_t(m)].Sub == 4);
  const TConditionRecord& r = Conditions[size_t(n)];
  if (!other || r.Kind != 2) return false;
  if (BattleCode == kReachBattle) return r.Sub != 4;
  return r.Sub == 2 && r.TargetNpc == kHiddenDeadNpc;
}

// --- The item readers -----------------------------------------------------------------

void TFightField::ReadConditionItems(std::string_view payload) {
  // The items are of one fixed size, so the minimum and the length are the same.
  ForEachItem(
      payload, conditions::kItemBytes, [](size_t) { return conditions::kItemBytes; },
      [&](size_t at) { AddCondition(SourceAt(payload, at)); });
}

void TFightField::ReadReachConditions(std::string_view payload) {
  // The length depends on the item itself: 13 bytes plus cell and area make 17, and a player's id
  // makes 21. Only the 13 bytes promised by the minimum are read to decide it.
  const auto size = [&](size_t at) -> size_t {
    const TItem c = conditions::ItemOf(SourceAt(payload, at));
    return c.Kind == 2 && c.Sub == 4 && c.P2 == 0 ? 21 : 17;
  };
  ForEachItem(payload, conditions::kItemBytes, size, [&](size_t at) {
    const TConditionSource source = SourceAt(payload, at);
    const TItem c = conditions::ItemOf(source);
    TConditionRecord r = ReaderRecord(c);
    r.TargetX = uint8_t(payload[at + 13]);
    r.TargetY = uint8_t(payload[at + 14]);
    r.TargetAreaA = uint8_t(payload[at + 15]);
    r.TargetAreaB = uint8_t(payload[at + 16]);
    std::string line = "Player reached target";
    if (c.Kind == 2 && c.Sub == 4 && c.P2 == 0) {
      // The id is kept on the field even if no such player is found or the record turns out to be
      // known.
      ReachPlayerId = int32_t(ItemLong(payload, at + 17));
      // An id of 0 skips the search, which leaves the general line in place.
      for (int32_t slot = 1; ReachPlayerId != 0 && slot < kSlots; ++slot) {
        const TFightHum* f = Fighters[size_t(slot)].get();
        if (!f || (f->Kind != 1 && f->Kind != 2) || f->CharId != uint32_t(ReachPlayerId)) continue;
        // Each cut leaves exactly the room the next word needs: 21 bytes, then 4 more to 25, then
        // 10 more to 35.
        line = CutConditionText(
            CutConditionText(CutConditionText(kPlayerWord + f->Name, 21) + kReachedWord, 25) +
                kRedAreaWord,
            35);
        break;
      }
    }
    r.Text = CutConditionText(line, conditions::kLineBytes);
    StoreCondition(*this, r, source);
  });
}

void TFightField::ReadFighterConditions(std::string_view payload) {
  ForEachItem(
      payload, 16, [](size_t) { return size_t(16); },
      [&](size_t at) {
        // The item comes first here, with the NPC id at 13 and 14 and the side at 15.
        AddFighterCondition(SourceAt(payload, at), ItemWord(payload, at + 13),
                            uint8_t(payload[at + 15]));
      });
}

void TFightField::ReadAreaConditions(std::string_view payload) {
  ForEachItem(
      payload, 20, [](size_t) { return size_t(20); },
      [&](size_t at) {
        // In this list the NPC id and side come before the item. The item therefore fills 3 to 15,
        // and cell and area 16 to 19, 20 bytes in all.
        const uint16_t npc = ItemWord(payload, at);
        const uint8_t side = uint8_t(payload[at + 2]);
        const TConditionSource source = SourceAt(payload, at + 3);
        const TItem c = conditions::ItemOf(source);
        TConditionRecord r = ReaderRecord(c);
        r.TargetX = uint8_t(payload[at + 16]);
        r.TargetY = uint8_t(payload[at + 17]);
        r.TargetAreaA = uint8_t(payload[at + 18]);
        r.TargetAreaB = uint8_t(payload[at + 19]);
        std::string rank;
        if (BattleCode == kRankBattle)
          rank = conditions::IsWinKind(c.Kind) ? "Captain" : c.Kind == 3 ? "Lower" : "";
        const std::string w = ConditionSideWord(side);
        r.Text =
            CutConditionText(c.Kind == 3 && c.Sub == 3 && c.P1 == 8
                                 ? w + " Reach " + "Target Area"
                                 : w + ConditionNpcName(npc) + " Reach " + rank + "Target Area",
                             conditions::kLineBytes);
        StoreCondition(*this, r, source);
      });
}

void TFightField::ReadCountConditions(std::string_view payload) {
  ForEachItem(
      payload, 16, [](size_t) { return size_t(16); },
      [&](size_t at) {
        const uint16_t npc = ItemWord(payload, at);
        const uint8_t side = uint8_t(payload[at + 2]);
        const TConditionSource source = SourceAt(payload, at + 3);
        const TItem c = conditions::ItemOf(source);
        TConditionRecord r = ReaderRecord(c);
        // This list names its NPC beside the item, so the target is set here and not by
        // ComposeLine.
        r.TargetNpc = npc;
        const std::string w = side == 2 ? "Enemy " : side == 3 ? kNeutralWord : "";
        const std::string p3 = std::to_string(c.P3);
        std::string line = w;
        if (c.Kind == 2) line = w + ConditionNpcName(npc) + "Qty" + "down to" + p3 + "Next ";
        if (c.Kind == 3) line = w + ConditionNpcName(npc) + "Qty" + "Reinf. " + p3 + "Prev";
        r.Text = CutConditionText(line, conditions::kLineBytes);
        StoreCondition(*this, r, source);
      });
}

// --- The messages -----------------------------------------------------------------------

namespace {

void ClearConditions(TFightField& field) {
  field.WinTexts.clear();
  field.LoseTexts.clear();
  field.ConditionCount = 0;
  field.ClearConditionRecords();
  field.ConditionSources.fill(TConditionSource{});
  // Tells RevMoreConditions that a set has begun, so that its sub-code 1 adds to the conditions
  // instead of clearing them.
  field.ConditionsReceived = 1;
}

void ReadHiddenFlag(TFightField& field, std::string_view payload) {
  // The flag is the byte after the sub-code; without it nothing changes.
  if (payload.size() < 3) return;
  // Only the value 1 hides the conditions; any other shows them.
  field.ConditionsHidden = uint8_t(payload[2]) == 1 ? 1 : 0;
  // The item readers store records without touching the lists. This call is what turns the records
  // gathered so far into lines.
  field.BuildConditionLists();
}

}  // namespace

// Sub-code 1 starts a new set and wipes the old one; the other lists add to what is there. A
// sub-code 1 list that comes after them would erase their conditions.
void TFightField::RevConditions(std::string_view payload) {
  GuardedConditionHandler("86/3", [&] {
    if (payload.size() < 2) return;
    switch (uint8_t(payload[1])) {
      case 1:
        ClearConditions(*this);
        ReadConditionItems(payload);
        return;
      case 2:
        return ReadReachConditions(payload);
      case 3:
        return ReadFighterConditions(payload);
      case 4:
        return ReadAreaConditions(payload);
      case 5:
        return ReadCountConditions(payload);
      case 200:
        return ReadHiddenFlag(*this, payload);
      default:
        return;
    }
  });
}

void TFightField::RevMoreConditions(std::string_view payload) {
  GuardedConditionHandler("86/7", [&] {
    if (payload.size() < 2) return;
    switch (uint8_t(payload[1])) {
      case 1:
        // Clears only if no set has begun yet. Otherwise the new items join the ones held, up to
        // the limit and without repeats.
        if (!ConditionsReceived) ClearConditions(*this);
        ReadConditionItems(payload);
        return;
      case 2:
        return ReadReachConditions(payload);
      case 3:
        return ReadFighterConditions(payload);
      case 4:
        return ReadAreaConditions(payload);
      case 200:
        return ReadHiddenFlag(*this, payload);
      default:
        return;
    }
  });
}

void TFightField::RevRemoveCondition(std::string_view payload) {
  GuardedConditionHandler("86/8", [&] {
    // Offsets 1..13: the condition item; its kind is not compared.
    if (payload.size() < 1 + conditions::kItemBytes) return;
    // This body has no sub-code or count, so the item starts at offset 1 and not at 3.
    const TConditionSource wanted = SourceAt(payload, 1);
    for (int32_t n = 1; n <= conditions::kMaxConditions; ++n) {
      const TConditionSource& held = ConditionSources[size_t(n)];
      // Only held conditions of kind 11 can be removed. Bytes 2 to 13 must then match, which is
      // everything in the item after its kind.
      if (held[1] != 11 || !std::equal(held.begin() + 2, held.begin() + 14, wanted.begin() + 2))
        continue;
      // Closes the gap so that the records stay numbered without holes: with 3 of 5 removed, 4
      // moves to 3 and 5 to 4. Records and sources move together to keep their shared index.
      for (int32_t k = n; k < conditions::kMaxConditions; ++k) {
        Conditions[size_t(k)] = Conditions[size_t(k + 1)];
        ConditionSources[size_t(k)] = ConditionSources[size_t(k + 1)];
      }
      // The shift leaves the last slot as it was, so it is emptied to avoid keeping a second copy.
      Conditions[conditions::kMaxConditions] = TConditionRecord{};
      ConditionSources[conditions::kMaxConditions] = TConditionSource{};
      if (ConditionCount > 0) --ConditionCount;
      // The lists hold finished lines with no link back to their records, so they are built again
      // after a removal.
      RefreshConditionTexts();
    }
  });
}
