/*
 * Turns the records of a scene file into the runtime tables that the event code reads.
 * ConvertScene empties the tables and then runs the section converters in a fixed order, each
 * filling its own table from slot 1 upward. File fields are 1-based, raw and unbounded, so the
 * helpers rescale cells to pixels, remap codes through small tables and cap counts at the array
 * sizes. A value that does not fit raises EventConvertError, and ConvertScene then empties the
 * tables again before passing the exception on.
 */
#include "features/events/event_objects.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Sums are made in 64 bits and narrowed here, so an overflow becomes an exception instead of a
// wrapped coordinate.
int32_t Fit32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw EventConvertError("Arithmetic overflow");
  return int32_t(v);
}

uint16_t FitLight(int64_t v) {
  if (v < 0 || v > 65535) throw EventConvertError("Range check error");
  return uint16_t(v);
}

// Cells count from 1 and are 20 pixels wide, so cell 1 starts at pixel 0 and cell 3 at pixel 40.
int64_t CellToPixel(int32_t cell) {
  return (int64_t(cell) - 1) * 20;
}

// Rounds up: 0 gives 0, 1 and 20 give 1, 21 gives 2.
int64_t CeilDiv20(int64_t v) {
  return (v + 19) / 20;  // v is never negative here
}

// Both corner cells belong to the zone, hence the + 1: cells 3 to 5 give X 40 and Width 60, and
// equal corners still give one cell of 20 pixels.
void Zone(int32_t x, int32_t y, int32_t x2, int32_t y2, TZone& z) {
  z.X = Fit32(CellToPixel(x));
  z.Y = Fit32(CellToPixel(y));
  z.Width = Fit32((std::llabs(int64_t(x2) - x) + 1) * 20);
  z.Height = Fit32((std::llabs(int64_t(y2) - y) + 1) * 20);
}

// Moves the file's 1-based event list to a 0-based one; the second loop bound keeps the copy
// inside the ten entries.
void CopyEvents(const TEveVender& head, std::array<uint8_t, 10>& events, uint8_t& count) {
  count = head.EventCount;
  for (uint8_t i = 1; i <= head.EventCount && i <= 10; ++i)
    events[i - 1] = head.Events[i];
}

}  // namespace

// Each vector keeps its entry 0, because the count methods subtract one from the size and
// FightByNumber falls back on fight 0. The fixed arrays have their own counters, which must go
// back to 0 with them.
void TEventTables::Clear() {
  Roles.assign(1, TRole{});
  Events.assign(1, TEvent{});
  EventIndexOfSlot.fill(0);
  Doors.assign(1, TDoor{});
  Mines.assign(1, TMine{});
  Goods.assign(1, TGoods{});
  Menus.assign(1, TSurface{});
  Fights.assign(1, TFight{});
  Fights[0].FightEvents[0].Conditions.resize(1);
  LeadEvents.assign(1, TEvent{});
  Conveys.fill(TConveyEntry{});
  Groups.fill(TGroupEntry{});
  LeadGroups.fill(TGroupEntry{});
  ConveyCount = GroupCount = LeadGroupCount = 0;
}

// Fights are packed, so the number is searched for and is not an index; the first match wins.
const TFight& TEventTables::FightByNumber(int32_t number) const {
  for (size_t i = 1; i < Fights.size(); ++i)
    if (Fights[i].Slot == number) return Fights[i];
  return Fights[0];
}

// Facing 1 maps to 0 and the rest run backwards: 2 gives 7, 3 gives 6, 8 gives 1. A result of 0
// therefore stands for both facing 1 and an invalid value.
uint8_t MapEventFacing(uint8_t facing) {
  static constexpr uint8_t kFacing[9] = {0, 0, 7, 6, 5, 4, 3, 2, 1};
  return facing >= 1 && facing <= 8 ? kFacing[facing] : 0;
}

// Codes 1..9 stay as they are; from 10 on the table decides, and it is not in order: 10 gives 13,
// 12 gives 16, 13 gives 15, 35 gives 18.
uint16_t MapEventSubKind(uint16_t a) {
  static constexpr uint8_t kAbove9[29] = {13, 14, 16, 15, 17, 19, 21, 22, 23, 24,
                                          25, 26, 27, 28, 31, 20, 34, 35, 36, 37,
                                          38, 39, 40, 41, 42, 18, 43, 44, 45};
  if (a >= 1 && a <= 9) return a;
  if (a >= 10 && a <= 38) return kAbove9[a - 10];
  return 0;
}

void ConvertNpc(const TGy_Npc& npc, TRole& role) {
  // The reset matters because many fields below are written only under a condition.
  role = TRole{};
  role.Slot = int16_t(npc.Slot);
  role.NpcId = npc.NpcId;
  role.EventCount = npc.EventCount;
  for (uint8_t i = 1; i <= npc.EventCount && i <= 10; ++i)
    role.Events[i - 1] = npc.Events[i];
  role.X = npc.X;
  role.Y = npc.Y;
  // File mode 2 becomes 4 and 4 becomes 5, 5 becomes 6. All tests further down use the mapped
  // mode, not the file's.
  static constexpr uint8_t kModes[6] = {0, 1, 4, 3, 5, 6};
  role.MoveMode = npc.MoveMode >= 1 && npc.MoveMode <= 5 ? kModes[npc.MoveMode] : 0;
  role.PointCount = std::min<uint8_t>(npc.PointCount, 50);
  role.StartX = npc.X;
  role.StartY = npc.Y;
  for (uint8_t i = 1; i <= role.PointCount; ++i) {
    role.PointX[i] = npc.Points[i].X;
    role.PointY[i] = npc.Points[i].Y;
  }
  if (role.MoveMode == 4 || role.MoveMode == 6) {
    for (uint8_t i = 1; i <= role.PointCount; ++i)
      role.PointValue[i] = npc.Points[i].Value;
  } else {
    role.FirstPointValue = npc.Points[1].Value;
  }
  // A wandering NPC has no path: its first two points are offsets that span a rectangle. With X
  // 400, p1.X -60 and p2.X 60, Left is 340 and Width 120.
  if (role.MoveMode == 3) {
    // Points the file lacks read as (0, 0).
    const TEvePathPoint p1 = npc.PointCount >= 1 ? npc.Points[1] : TEvePathPoint{};
    const TEvePathPoint p2 = npc.PointCount >= 2 ? npc.Points[2] : TEvePathPoint{};
    role.PointCount = 0;
    role.StartX = Fit32(int64_t(npc.X) + p1.X);
    role.StartY = Fit32(int64_t(npc.Y) + p1.Y);
    role.Wander.Left = role.StartX;
    role.Wander.Top = role.StartY;
    role.Wander.Width = Fit32(std::llabs(int64_t(p1.X) - p2.X));
    role.Wander.Height = Fit32(std::llabs(int64_t(p1.Y) - p2.Y));
  }
  role.TalkFacing = npc.TalkFacing == 1 ? 3 : npc.TalkFacing == 2 ? 2 : 1;
  role.Speed = npc.Speed >= 1 && npc.Speed <= 10 ? npc.Speed : 2;
  role.Speed2 = role.Speed;
  role.Facing = MapEventFacing(npc.Facing);
  // Finds the top-left cell of the 3 by 4 cell footprint from the pixel position. X 100 gives 80 /
  // 20 + 1 = 5; the max keeps positions near the edge at cell 1 and CeilDiv20's input from going
  // negative.
  role.CellX = Fit32(CeilDiv20(std::max<int64_t>(int64_t(npc.X) - 20, 0)) + 1);
  role.CellY = Fit32(CeilDiv20(std::max<int64_t>(int64_t(npc.Y) - 80, 0)) + 1);
  role.CellWidth = 3;
  role.CellHeight = 4;
  if (npc.Flags & 1)
    role.SecondPresence = 1;
  else
    role.FirstPresence = 1;
  role.SecondNpcFlag = (npc.Flags >> 1) & 1;
  if (role.MoveMode == 5 || role.MoveMode == 6) {
    role.ApproachWidth = npc.AreaWidth;
    role.ApproachHeight = npc.AreaHeight;
  }
  // Bit 0 adds kinds 1..15 and bit 1 adds 17..50, so both together give 49 entries and kind 16 is
  // never listed. The pre-increment leaves index 0 unused.
  if (npc.BuyFlags & 1)
    for (uint8_t k = 1; k <= 15; ++k)
      role.BuyKinds[++role.BuyKindCount] = k;
  if (npc.BuyFlags & 2)
    for (uint8_t k = 17; k <= 50; ++k)
      role.BuyKinds[++role.BuyKindCount] = k;
  role.ExtraCount = npc.ExtraCount;
  for (uint8_t i = 1; i <= npc.ExtraCount && i <= 10; ++i)
    if (npc.Extras[i] != 0) role.Extras[i] = npc.Extras[i];
  // Nodes keep their file number, since a move step names its node by that number.
  for (uint8_t n = 1; n <= 10; ++n)
    if (npc.Nodes[n][0] != 0) role.Nodes[n] = npc.Nodes[n];
  role.NodeCount = npc.NodeCount;
  role.WordE = npc.WordE;
  role.WordF = npc.WordF;
  role.ValueG = npc.ValueG;
  role.SignNumber = npc.SignNumber;
  role.PresentByte = npc.ByteA;
  role.PresentWord = npc.WordB;
}

void ConvertDoor(const TGY_Door& door, TDoor& out) {
  out = TDoor{};
  out.Slot = int16_t(door.Slot);
  Zone(door.X, door.Y, door.X2, door.Y2, out);
  CopyEvents(door, out.Events, out.EventCount);
  out.SignNumber = door.SignNumber;
  out.DoorWord = int16_t(door.DoorWord);
  out.LightKind = door.LightKind == 2 ? 2 : door.LightKind == 3 ? 1 : 0;
  // The light position is checked even when LightKind is 0, so a bad offset throws for such a door
  // too. Cell 11 with offset 30 gives 230.
  out.LightX = FitLight(CellToPixel(door.X) + door.LightOffsetX);
  out.LightY = FitLight(CellToPixel(door.Y) + door.LightOffsetY);
}

void ConvertMine(const TGY_Mine& mine, TMine& out) {
  out = TMine{};
  out.Slot = int16_t(mine.Slot);
  Zone(mine.X, mine.Y, mine.X2, mine.Y2, out);
  CopyEvents(mine, out.Events, out.EventCount);
  out.SignNumber = mine.SignNumber;
  // File kinds count from 1 and runtime kinds from 0; a file kind of 0 wraps to 255.
  out.MineKind = uint8_t(mine.MineKind - 1);
  out.MineByte = mine.MineByte;
}

void ConvertEvent(const TEveData& eve, TEvent& out, const CountedMarkTest& counted) {
  out = TEvent{};
  out.Slot = int16_t(eve.Slot);
  for (int bit = 0; bit < 4; ++bit)
    out.Flags[bit] = (eve.Flags >> bit) & 1;
  out.ConditionCount = eve.ConditionCount;
  // Sized before the loop, so the reference c stays valid while the conditions are filled.
  out.Conditions.resize(size_t(eve.ConditionCount) + 1);
  out.Conditions[0].Results.resize(1);
  uint8_t groupOrd = 0;
  for (uint8_t i = 1; i <= eve.ConditionCount && i < eve.Conditions.size(); ++i) {
    const TCdnData& cdn = eve.Conditions[i];
    TCondition& c = out.Conditions[i];
    ConvertCondition(cdn.Body, c, counted);
    // A condition with a link opens a group, and those after it without one join that group. With
    // Ord 1..4 and links on 1 and 3, GroupOrd becomes 1, 1, 3, 3; conditions before the first link
    // get 0. Ord is read here, so ConvertCondition has to run first.
    if (cdn.Body.Link != 0) {
      c.GroupHead = cdn.Body.Link;
      groupOrd = c.Ord;
      c.GroupOrd = groupOrd;
    } else {
      c.GroupHead = 0;
      c.GroupOrd = groupOrd;
    }
    c.ResultCount = cdn.ResultCount;
    c.Results.resize(size_t(cdn.ResultCount) + 1);
    for (uint8_t k = 1; k <= cdn.ResultCount && k < cdn.Results.size(); ++k)
      ConvertResult(cdn.Results[k], c.Results[k], counted);
  }
}

namespace {

// Slots 1..Highest in ascending order (slot 0 is the placeholder and never
// converted).
template <typename T, uint16_t H, typename Fn>
void ForEachRecord(const TSectionSlots<T, H>& section, Fn fn) {
  for (uint16_t slot = 1; slot <= H; ++slot)
    if (section.Slots[slot]) fn(slot, *section.Slots[slot]);
}

TGroupEntry ConvertGroup(const TGroup& g) {
  TGroupEntry e;
  e.WordB = g.WordB;
  e.ByteC = g.ByteC;
  e.ByteA = g.ByteA;
  // The cap of 30 stays inside the 32 array entries, and of each value only the low byte is kept:
  // 300 becomes 44.
  e.ItemCount = uint8_t(std::min<uint16_t>(g.ItemCount, 30));
  for (uint8_t i = 1; i <= e.ItemCount; ++i) {
    e.Values[i] = uint8_t(g.Items[i].Value & 0xFF);
    e.Weights[i] = g.Items[i].Weight;
  }
  return e;
}

// Expects tables that Clear has just emptied, since appended records take the indices from 1 on.
void ConvertInto(const TGY_Scene& scene, TEventTables& t, const CountedMarkTest& counted,
                 const std::function<void(const TDoor&)>& onDoor) {
  ForEachRecord(scene.Npcs,
                [&t](uint16_t, const TGy_Npc& npc) { ConvertNpc(npc, t.Roles.emplace_back()); });
  ForEachRecord(scene.Goods, [&t](uint16_t, const TGY_Goods& g) {
    TGoods& out = t.Goods.emplace_back();
    out.Slot = int16_t(g.Slot);
    out.GoodsId = g.GoodsId;
    out.X = g.X;
    out.Y = g.Y;
    out.GoodsWord = g.GoodsWord;
    out.GoodsValue = g.GoodsValue;
    out.SignNumber = g.SignNumber;
  });
  ForEachRecord(scene.Doors, [&t, &onDoor](uint16_t slot, const TGY_Door& d) {
    // Unused slots below this one are filled with empty doors. The resize may move earlier doors,
    // so OnDoor must not keep the reference it is given.
    if (t.Doors.size() <= slot) t.Doors.resize(size_t(slot) + 1);
    ConvertDoor(d, t.Doors[slot]);
    if (onDoor) onDoor(t.Doors[slot]);
  });
  ForEachRecord(scene.Mines, [&t](uint16_t slot, const TGY_Mine& m) {
    if (t.Mines.size() <= slot) t.Mines.resize(size_t(slot) + 1);
    ConvertMine(m, t.Mines[slot]);
  });
  ForEachRecord(scene.Interacts, [&t](uint16_t slot, const TInteract& in) {
    if (t.Menus.size() <= slot) t.Menus.resize(size_t(slot) + 1);
    TSurface& s = t.Menus[slot];
    s = TSurface{};
    s.Slot = int16_t(slot);
    s.Word = in.Word;
    s.MenuKind = in.Kind == 2 ? 1 : in.Kind == 3 ? 3 : 0;
    s.EntryCount = std::min<uint8_t>(in.EntryCount, 10);
    for (uint8_t i = 1; i <= s.EntryCount; ++i) {
      const TInteractEntry& e = in.Entries[i];
      s.Entries[i] = {int16_t(e.Value), e.ContentKind, e.EntryKind, 1};
      // FirstChoice is the entry number of the first choice: entry kinds 1, 3, 3 give FirstChoice
      // 2 and ChoiceCount 2.
      if (e.EntryKind == 3) {
        if (s.ChoiceCount == 0) s.FirstChoice = i;
        ++s.ChoiceCount;
      }
    }
  });
  ForEachRecord(scene.Conveys, [&t](uint16_t, const TConvey& c) {
    TConveyEntry& e = t.Conveys[++t.ConveyCount];
    e.TargetScene = e.TargetScene2 = c.TargetScene;
    e.TargetX = c.TargetX;
    e.TargetY = c.TargetY;
    e.Facing = MapEventFacing(c.Facing);
    e.Word = c.Word;
  });
  ForEachRecord(scene.Groups,
                [&t](uint16_t, const TGroup& g) { t.Groups[++t.GroupCount] = ConvertGroup(g); });
  ForEachRecord(scene.Eves, [&t, &counted](uint16_t slot, const TEveData& e) {
    ConvertEvent(e, t.Events.emplace_back(), counted);
    // With events in slots 5 and 9, slot 5 maps to index 1 and slot 9 to 2; unused slots map to 0,
    // the empty event.
    t.EventIndexOfSlot[slot] = uint16_t(t.Events.size() - 1);
  });
  // Only the head of a fight comes from the file; enemies and fight events keep their empty
  // defaults.
  ForEachRecord(scene.Battles, [&t](uint16_t, const TBattle& b) {
    TFight& f = t.Fights.emplace_back();
    f.Slot = int16_t(b.Slot);
    f.Flag1 = f.Flag2 = 1;
    f.MusicKind = b.MusicKind;
    f.ByteC = b.ByteC;
  });
  ForEachRecord(scene.LeadEves, [&t, &counted](uint16_t, const TEveData& e) {
    ConvertEvent(e, t.LeadEvents.emplace_back(), counted);
  });
  ForEachRecord(scene.LeadGroups, [&t](uint16_t, const TGroup& g) {
    // LeadGroups has room for entries 1..50, so further groups are dropped without an error.
    if (t.LeadGroupCount < 50) t.LeadGroups[++t.LeadGroupCount] = ConvertGroup(g);
  });
}

}  // namespace

void ConvertScene(const TGY_Scene& scene, TEventTables& tables, const CountedMarkTest& counted,
                  const std::function<void(const TDoor&)>& onDoor) {
  tables.Clear();
  // Catches everything, including what Counted or OnDoor throw. OnDoor calls already made are not
  // undone.
  try {
    ConvertInto(scene, tables, counted, onDoor);
  } catch (...) {
    tables.Clear();
    throw;
  }
}
