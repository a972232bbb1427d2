#include "features/events/event_objects.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

int32_t Fit32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw EventConvertError("Arithmetic overflow");
  return int32_t(v);
}

uint16_t FitLight(int64_t v) {
  if (v < 0 || v > 65535) throw EventConvertError("Range check error");
  return uint16_t(v);
}

int64_t CellToPixel(int32_t cell) {
  return (int64_t(cell) - 1) * 20;
}

int64_t CeilDiv20(int64_t v) {
  return (v + 19) / 20;  // v is never negative here
}

// W of the mark conditions: 1 or 2 from C, else 0.
int16_t OneOrTwo(uint16_t c) {
  return (c == 1 || c == 2) ? int16_t(c) : 0;
}

void Zone(int32_t x, int32_t y, int32_t x2, int32_t y2, TZone& z) {
  z.X = Fit32(CellToPixel(x));
  z.Y = Fit32(CellToPixel(y));
  z.Width = Fit32((std::llabs(int64_t(x2) - x) + 1) * 20);
  z.Height = Fit32((std::llabs(int64_t(y2) - y) + 1) * 20);
}

void CopyEvents(const TEveVender& head, std::array<uint8_t, 10>& events, uint8_t& count) {
  count = head.EventCount;
  for (uint8_t i = 1; i <= head.EventCount && i <= 10; ++i)
    events[i - 1] = head.Events[i];
}

}  // namespace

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

const TFight& TEventTables::FightByNumber(int32_t number) const {
  for (size_t i = 1; i < Fights.size(); ++i)
    if (Fights[i].Slot == number) return Fights[i];
  return Fights[0];
}

uint8_t MapEventFacing(uint8_t facing) {
  static constexpr uint8_t kFacing[9] = {0, 0, 7, 6, 5, 4, 3, 2, 1};
  return facing >= 1 && facing <= 8 ? kFacing[facing] : 0;
}

uint16_t MapEventSubKind(uint16_t a) {
  static constexpr uint8_t kAbove9[29] = {13, 14, 16, 15, 17, 19, 21, 22, 23, 24,
                                          25, 26, 27, 28, 31, 20, 34, 35, 36, 37,
                                          38, 39, 40, 41, 42, 18, 43, 44, 45};
  if (a >= 1 && a <= 9) return a;
  if (a >= 10 && a <= 38) return kAbove9[a - 10];
  return 0;
}

void ConvertNpc(const TGy_Npc& npc, TRole& role) {
  role = TRole{};
  role.Slot = int16_t(npc.Slot);
  role.NpcId = npc.NpcId;
  role.EventCount = npc.EventCount;
  for (uint8_t i = 1; i <= npc.EventCount && i <= 10; ++i)
    role.Events[i - 1] = npc.Events[i];
  role.X = npc.X;
  role.Y = npc.Y;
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
  if (npc.BuyFlags & 1)
    for (uint8_t k = 1; k <= 15; ++k)
      role.BuyKinds[++role.BuyKindCount] = k;
  if (npc.BuyFlags & 2)
    for (uint8_t k = 17; k <= 50; ++k)
      role.BuyKinds[++role.BuyKindCount] = k;
  role.ExtraCount = npc.ExtraCount;
  for (uint8_t i = 1; i <= npc.ExtraCount && i <= 10; ++i)
    if (npc.Extras[i] != 0) role.Extras[i] = npc.Extras[i];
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
  out.LightX = FitLight(CellToPixel(door.X) + door.LightOffsetX);
  out.LightY = FitLight(CellToPixel(door.Y) + door.LightOffsetY);
}

void ConvertMine(const TGY_Mine& mine, TMine& out) {
  out = TMine{};
  out.Slot = int16_t(mine.Slot);
  Zone(mine.X, mine.Y, mine.X2, mine.Y2, out);
  CopyEvents(mine, out.Events, out.EventCount);
  out.SignNumber = mine.SignNumber;
  out.MineKind = uint8_t(mine.MineKind - 1);
  out.MineByte = mine.MineByte;
}

void ConvertCondition(const TResultData& b, TCondition& c, const CountedMarkTest& counted) {
  c = TCondition{};
  c.Results.resize(1);
  c.Ord = b.Ord;
  // K, S, M, W; the operand and value default to D and E.
  auto set = [&c, &b](uint8_t k, int32_t s, int32_t m, int32_t w) {
    c.Kind = k;
    c.SubKind = int16_t(s);
    c.Mode = uint8_t(m);
    c.W = int16_t(w);
    c.Operand = b.D;
    c.Value = uint32_t(b.E);
  };
  auto none = [&c] {
    c.Operand = 0;
    c.Value = 0;
  };
  const uint16_t A = b.A, B = b.B, C = b.C;
  const int32_t F = int32_t(b.F);
  switch (b.Category) {
    case 1:
      set(0, 0, 0, 0), none();
      break;
    case 2:
      if (A == 1) {
        switch (B) {
          case 1:
            set(1, C, 1, 0);
            break;
          case 2:
            set(5, 0, 1, 0);
            break;
          case 3:
            set(7, 0, 1, 3);
            break;
          case 4:
            set(25, C, 1, 0);
            break;
          case 5:
            set(26, 0, 0, 0);
            break;
          case 6:
            set(35, C, 1, 0);
            break;
          case 7:
            set(38, C, 1, 0);
            break;
          case 8:
            set(7, 0, 3, 0), c.Value = 0;
            break;
          case 9:
            set(7, 0, 4, 0);
            break;
          case 10:
            set(7, 0, 5, 0);
            break;
          default:
            break;
        }
      } else if (A == 2) {
        switch (B) {
          case 1:
          case 2:
          case 3:
          case 4:
          case 8:
          case 9: {
            static constexpr uint8_t kOperand[10] = {0, 5, 6, 7, 8, 0, 0, 0, 9, 10};
            set(9, 0, 1, 0);
            c.Operand = kOperand[B];
            c.Value = C;
            break;
          }
          case 5:
            set(7, 5, 1, 0);
            break;
          case 6:
            set(7, 5, 2, 0);
            break;
          case 11:
            set(7, 5, 5, 0);
            break;
          case 7:
            set(7, 5, 3, C);
            break;
          case 10:
            set(7, 5, 4, C);
            break;
          case 12:
            set(29, F, 1, C);
            break;
          case 13:
            set(36, 0, 1, C), c.Value = 0;
            break;
          case 14:
            set(37, F, 1, C), none();
            break;
          default:
            break;
        }
      } else if (A == 3) {
        set(7, 7, B, 0), none();
      } else if (A == 4 || A == 5) {
        set(7, A == 4 ? 9 : 10, 0, 0);
        c.Value = B;
      }
      break;
    case 3:
      if (B == 3) set(3, A, 4, 0);
      break;
    case 4:
      if (A == 1 && (B == 1 || B == 2)) set(8, 0, B, 0), none();
      break;
    case 5:
      switch (B) {
        case 1:
          set(2, A, counted && counted(A) ? 4 : 5, OneOrTwo(C));
          break;
        case 2:
          set(2, A, 6, OneOrTwo(C)), none();
          break;
        case 3:
          set(2, A, 9, OneOrTwo(C));
          break;
        case 4:
          set(2, A, 10, OneOrTwo(C));
          break;
        case 5:
          set(2, A, F == 1 ? 11 : F == 2 ? 12 : 0, C);
          break;
        case 6:
          set(2, A, 16, OneOrTwo(C));
          break;
        default:
          break;
      }
      break;
    case 6:
      set(16, A, 0, 0), none();
      break;
    case 7:
      set(10, A, B, 0), none();
      break;
    case 8:
      set(17, MapEventSubKind(A), 0, 0);
      break;
    case 9:
      set(18, A, B, 0);
      break;
    case 14:
      set(20, A, B, 0);
      break;
    case 19:
      set(27, A, B, 0);
      break;
    case 20:
      set(28, A, B, 0);
      break;
    case 22:
      set(31, A, B, 0);
      break;
    case 10:
      set(4, A, 1, 0);
      break;
    case 11:
      set(7, 0, 3, 0);
      break;
    case 12:
      set(19, A, B, C);
      break;
    case 13:
      if (A == 1)
        set(12, 0, 1, 0);
      else if (A == 2 || A == 3)
        set(12, A + 3, 0, 0), none();
      else if (A >= 4 && A <= 6)
        set(12, A + 3, 0, 0), c.Value = 0;
      break;
    case 15:
      set(21, B, A, 0);
      break;
    case 16:
      set(22, B, A, 0), c.Value = 0;
      break;
    case 23:
      set(32, B, A, 0), c.Value = 0;
      break;
    case 24:
      set(33, B, A, 0), c.Value = 0;
      break;
    case 17:
      set(23, A, B, F), c.Value = C;
      break;
    case 18: {
      set(24, 0, 0, 0), none();
      static constexpr uint8_t kOrder[14] = {3, 2, 5, 4, 7, 6, 17, 16, 15, 14, 21, 20, 19, 18};
      uint8_t s[14];
      for (int i = 0; i < 14; ++i)
        s[i] = b.Raw[kOrder[i]];
      for (int w = 0; w < 3; ++w)
        c.Packed[w] = uint32_t(s[4 * w]) | (uint32_t(s[4 * w + 1]) << 8) |
                      (uint32_t(s[4 * w + 2]) << 16) | (uint32_t(s[4 * w + 3]) << 24);
      c.PackedTail = uint16_t(s[12] | (s[13] << 8));
      break;
    }
    case 21:
      set(30, A, 0, 0), c.Value = 0;
      break;
    case 25:
      if (A == 1)
        set(34, B, A, 0), c.Value = 0;
      else if (A == 2)
        set(34, B, A, 0);
      break;
    default:
      break;
  }
}

void ConvertResult(const TResultData& b, TResult& r, const CountedMarkTest& counted) {
  r = TResult{};
  r.Link = int16_t(b.Link);
  r.Ord = b.Ord;
  auto set = [&r](uint8_t k, int64_t m, int64_t x, int64_t y, int64_t z, int64_t w) {
    r.Kind = k;
    r.Mode = uint8_t(m);
    r.X = int16_t(x);
    r.Y = int16_t(y);
    r.Z = int32_t(z);
    r.W = int16_t(w);
  };
  const int64_t A = b.A, B = b.B, C = b.C, E = b.E, F = b.F;
  switch (b.Category) {
    case 1:
      switch (A) {
        case 1:
          switch (B) {
            case 1:
              set(0, 1, C, 1, E, F);
              break;
            case 2:
              set(0, 5, 0, E < 0 ? 2 : 1, E < 0 ? -E : E, 0);
              break;
            case 3:
              set(0, 7, 1, 5, E, C);
              break;
            case 4:
              set(0, 7, 1, 6, E, C);
              break;
            case 5:
              set(0, 7, 1, 8, E, C);
              break;
            case 6:
              set(0, 7, 1, 9, E, C);
              break;
            case 7:
              set(0, 1, C, 2, E, 0);
              break;
            case 8:
              set(10, 7, 3, 0, 0, C);
              break;
            case 9:
              set(0, 7, 1, 10, E, C);
              break;
            default:
              break;
          }
          break;
        case 2:
          set(1, 7, F, C, 0, B);
          break;
        case 3:
          set(2, 7, B, 0, 0, 0);
          break;
        case 4:
          set(6, 7, 0, 0, C, B);
          break;
        case 5:
          set(0, 12, B, 0, 0, 0);
          break;
        case 6:
          set(14, B, C, 0, 0, 0);
          break;
        case 7:
          set(9, 1, 0, 1, B, C);
          break;
        case 8:
          set(18, F >= 1 && F <= 50 ? F : 0, 0, (B == 1 || B == 2) ? B : 0, E, C);
          break;
        case 9:
          set(17, 0, B, 0, E, C);
          break;
        case 10:
          set(20, F, B, C, E, 0);
          break;
        case 11:
          set(23, 0, B, 0, E, 0);
          break;
        case 12:
        case 13:
        case 14:
          set(27, A, 0, C, 1, B);
          break;
        case 15:
          set(30, 0, 0, 0, 0, B);
          break;
        default:
          break;
      }
      break;
    case 2:
      switch (B) {
        case 1:
          set(1, 3, A, F, 0, C);
          break;
        case 2:
          set(0, 3, A, 3, E, C);
          break;
        case 3:
          set(0, 3, A, 4, E, C);
          break;
        case 5:
          set(0, 3, A, 5, E, C);
          break;
        case 4:
          set(9, 3, A, 2, C, F);
          break;
        case 8:
          set(9, 3, A, 1, C, F);
          break;
        case 6:
          set(6, 3, A, 0, F, C);
          break;
        case 7:
          set(9, 3, A, 3, C, F * 100 + E);
          break;
        case 9:
          if (C >= 1 && C <= 3) set(4, 3, A, C, E, 0);
          break;
        case 10:
          if (C >= 1 && C <= 3) set(11, A, B, C, F, 0);
          break;
        case 11:
          set(13, C, A, F, E, 0);
          break;
        default:
          break;
      }
      break;
    case 3:
      switch (A) {
        case 1:
        case 3:
          set(0, 8, B, A, E, C == 0 ? 1 : C);
          r.Q = uint8_t(F);
          break;
        case 2:
        case 4:
          set(0, 8, B, A, 0, 0);
          break;
        case 5:
          set(0, 8, B, A, std::max<int64_t>(E, 0), 0);
          break;
        case 6:
        case 7:
          set(27, A, B, F, 3, C);
          break;
        case 8:
          set(0, 8, B, A, 0, C);
          break;
        case 9:
        case 10:
          set(0, 8, B, A, std::max<int64_t>(E, 0), C);
          break;
        default:
          break;
      }
      break;
    case 4:
      if (A == 1) set(3, F, 0, C, 0, B);
      break;
    case 5:
      if ((counted && counted(b.A)) || B == 1)
        set(0, 2, A, 1, E, C);
      else if (B == 2)
        set(0, 2, A, 3, 0, C);
      else if (B == 3)
        set(0, 2, A, F == 1 ? 6 : F == 2 ? 7 : 0, E, C);
      break;
    case 7: {
      if (A == 13) {
        set(19, F >= 1 && F <= 50 ? F : 1, B, 25, E, C);
      } else if (A == 25) {
        set(29, 0, F, B, E, C);
      } else if (A == 26) {
        set(7, 7, 26, 36, 0, 0);
      } else if (A == 27 || A == 30) {
        set(7, 7, B, A == 27 ? 37 : 40, 0, 0);
      } else if (A == 33 || A == 34) {
        set(uint8_t(A), 0, B, A, 0, C);
      } else {
        int64_t y = 0;
        if (A >= 1 && A <= 7) {
          static constexpr uint8_t kLow[8] = {0, 18, 3, 19, 1, 4, 2, 5};
          y = kLow[A];
        } else if (A >= 8 && A <= 12) {
          y = A + 12;
        } else if (A >= 14 && A <= 23) {
          y = A + 12;
        } else if (A == 28 || A == 29 || A == 31 || A == 32) {
          y = A + 10;
        } else if (A >= 35 && A <= 39) {
          y = A + 8;
        } else if (A >= 41 && A <= 53) {
          y = A + 7;
        }
        if (y != 0) set(7, 7, 0, y, 0, 0);
      }
      break;
    }
    case 8:
      set(5, 0, 0, A, E, 0);
      break;
    case 9:
      if (A == 19)
        set(32, 0, 0, 24, E, B);
      else
        set(10, 7, 2, MapEventSubKind(b.A), B, C);
      break;
    case 10:
      if (A == 1)
        set(10, 1, 1, B, 0, 0);
      else if (A == 2)
        set(10, 2, 2, B, C, 0);
      else if (A == 10)
        set(10, 1, 10, B, C, 0);
      else
        set(10, 1, A, 0, 0, 0);
      break;
    case 11:
      if (B == 1) set(0, 4, A, 1, E, 0);
      break;
    case 12:
      if (A >= 1 && A <= 3) set(0, 7, 1, 7, B, A);
      break;
    case 13:
      set(0, 13, B, A, C - 1, 0);
      break;
    case 14:
      set(12, B, A, 0, E, 0);
      break;
    case 15:
      if (A == 1) set(15, B, 0, 0, E, 0);
      break;
    case 16:
      if (A >= 1 && A <= 4)
        set(16, B, A, 0, E, C);
      else if (A == 5)
        set(16, C, A, 0, E, B);
      break;
    case 17:
      set(21, 0, A, B, E, 0);
      break;
    case 18:
      set(22, 0, A, B, E, C);
      break;
    case 19:
      if (A == 6 || A == 11)
        set(25, F, A, C, E, B);
      else if (A == 7)
        set(25, C, A, B, E, F);
      else
        set(25, F <= 254 ? F : 0, A, B, E, C);
      break;
    case 20:
      set(24, A, B, F <= 254 ? F : 0, 0, C);
      break;
    case 21:
      set(26, A, B, 0, E, C);
      break;
    case 22:
      set(28, A, C, B, 0, 0);
      break;
    case 23:
      set(31, 0, 0, A, E, 0);
      break;
    default:
      break;
  }
}

void ConvertEvent(const TEveData& eve, TEvent& out, const CountedMarkTest& counted) {
  out = TEvent{};
  out.Slot = int16_t(eve.Slot);
  for (int bit = 0; bit < 4; ++bit)
    out.Flags[bit] = (eve.Flags >> bit) & 1;
  out.ConditionCount = eve.ConditionCount;
  out.Conditions.resize(size_t(eve.ConditionCount) + 1);
  out.Conditions[0].Results.resize(1);
  uint8_t groupOrd = 0;
  for (uint8_t i = 1; i <= eve.ConditionCount && i < eve.Conditions.size(); ++i) {
    const TCdnData& cdn = eve.Conditions[i];
    TCondition& c = out.Conditions[i];
    ConvertCondition(cdn.Body, c, counted);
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
  e.ItemCount = uint8_t(std::min<uint16_t>(g.ItemCount, 30));
  for (uint8_t i = 1; i <= e.ItemCount; ++i) {
    e.Values[i] = uint8_t(g.Items[i].Value & 0xFF);
    e.Weights[i] = g.Items[i].Weight;
  }
  return e;
}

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
    t.EventIndexOfSlot[slot] = uint16_t(t.Events.size() - 1);
  });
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
    if (t.LeadGroupCount < 50) t.LeadGroups[++t.LeadGroupCount] = ConvertGroup(g);
  });
}

}  // namespace

void ConvertScene(const TGY_Scene& scene, TEventTables& tables, const CountedMarkTest& counted,
                  const std::function<void(const TDoor&)>& onDoor) {
  tables.Clear();
  try {
    ConvertInto(scene, tables, counted, onDoor);
  } catch (...) {
    tables.Clear();
    throw;
  }
}
