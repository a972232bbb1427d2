// The choice of how a figure's body is made and the body pictures.
#include <algorithm>
#include <array>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/battle_view.h"
#include "actors/equip_looks_rules.h"
#include "actors/figure_common.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/players_array.h"
#include "actors/two_entry_table.h"
#include "data/actor_kinds.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "data/robot_table.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/hook_calls.h"

namespace figure {

using namespace detail;

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) {
  return v >= lo && v <= hi;
}

void DrawRod(THuman& a, uint8_t hit) {
  const int32_t rod = RodPicture(a);
  Role(a, Member(rod, "009"), rod, a.FrameSet, Fixed(hit));
}

// The pickaxe of a gathering actor, drawn beside the figure without colour
// shifts. The digits are kept in a local buffer: PattDigits2 holds the
// colours of a running transformation and must not be overwritten.
void DrawPickaxe(THuman& a, uint8_t hit) {
  // Restores the digits in its destructor, so they come back even when a draw call below throws.
  struct DigitsKeeper {
    THuman& Actor;
    std::array<uint8_t, 45> Saved;
    ~DigitsKeeper() { Actor.PattDigits = Saved; }
  } digits{a, a.PattDigits};
  a.PattDigits.fill(4);
  const bool local = IsLocal(a) && a.TargetId == 0;
  // DrawFigure calls this for frame sets 46 to 53, split here into 46..49 and 50..53. With local
  // false, set 47 gives dx -36 and frame set 1; set 52 gives 36 and 0.
  const bool left = a.FrameSet <= 49;
  const int32_t picture = local ? 9056 : 9084;
  const int32_t dx = local ? (left ? -56 : 56) : (left ? -36 : 36);
  const uint8_t frameSet = local ? (left ? 13 : 11) : (left ? 1 : 0);
  a.AnimationFrame(a.GatherTick, 255, picture);
  const TDrawParams fixed = Fixed(hit);
  const ScreenPointKeeper point(a);
  a.ScreenX += dx;
  RoleDrawer().DrawRole(Member(picture, "009"), picture, frameSet, a.FrameCount, a.GatherTick, a,
                        fixed.Hit, fixed.Selector, fixed.Blend, fixed.Alpha, fixed.Tint, 0, 0);
}

// Whether the special picture replaces the figure for this base action.
bool SpecialFigureApplies(const THuman& a) {
  if (!a.SpecialFigure) return false;
  const uint8_t base = THuman::ActionOfFrameSet(a.FrameSet);
  // Any other base action falls through to the figure's usual drawing, so the special picture
  // comes and goes with the frame set.
  return a.SpecialFigureMode ? base == 16 : base == 0 || base == 8;
}

void DrawSpecialFigure(THuman& a, uint8_t hit) {
  const int32_t picture = HasFullFigure(a, 1) ? 9082 : 9058;
  Role(a, Member(picture, "009"), picture, a.FrameSet, Fixed(hit));
}

// Makes a pet follow its owner's pose. The owner p is read and q, the pet object held by the
// owner, is changed; a serves to identify the pet. Nothing happens in battle, for a record byte 89
// other than 0 or 2, while the owner rides, or when the owner's pet is a different one.
void PosePet(THuman& a) {
  if (LocalInBattle()) return;
  const tables::RecordView r = NpcRecord(a.CharId);
  if (!r.Data || (r.U8(89) != 0 && r.U8(89) != 2)) return;
  const uint32_t localId = LocalId();
  THuman* q = nullptr;
  const THuman* p = nullptr;
  bool localPet = false;
  TBasePlayer* local = LocalActor();
  if (local && a.OwnerId == localId) {
    if (local->RidingPet != 0 || local->CurrentPetId != a.CharId) return;
    q = local->CurrentPet();
    p = local;
    localPet = true;
    if (!q || q->FrameSet > 15 || !a.Idle) return;
  } else {
    TBasePlayer* owner = PlayerInSlot(PlayerSlotById(a.OwnerId));
    if (!owner || owner->RidingPet != 0 || !owner->Pets[1] || owner->Pets[1]->CharId != a.CharId)
      return;
    q = owner->Pets[1].get();
    p = owner;
  }
  // An idle pet left in 8..15 beside an idle owner in 0..7 drops to the matching set of 0..7: 13
  // becomes 5.
  if (p->Idle && p->FrameSet <= 7 && q->Idle && InRange(q->FrameSet, 8, 15))
    q->FrameSet = uint8_t(q->FrameSet - 8);
  if (InRange(p->FrameSet, 46, 53)) {
    if (InRange(q->FrameSet, 8, 9))
      q->FrameSet = 47;
    else if (InRange(q->FrameSet, 10, 11))
      q->FrameSet = 49;
    else if (InRange(q->FrameSet, 12, 14))
      q->FrameSet = 51;
    else if (q->FrameSet == 15)
      q->FrameSet = 53;
  }
  const uint8_t f = q->FrameSet;
  // v is the pet's side, 3 or 4, and the rows below add it so that the result falls in the owner's
  // pair of sets. Owner set 35 with pet set 5: v = 4, pose = 4 + 29 + 2 * (17 - 16) = 35; pet set
  // 1 gives 34.
  const int32_t v = (f <= 3 || InRange(f, 8, 11))              ? 3
                    : (InRange(f, 4, 7) || InRange(f, 12, 15)) ? 4
                                                               : 0;
  // A local pet just moved to 47..53 has v = 0 and keeps that set.
  if (localPet && v != 3 && v != 4) return;
  const int32_t pf = p->FrameSet;
  int32_t pose = -1;
  if (InRange(pf, 16, 17))
    pose = v + 13;
  else if (InRange(pf, 26, 27))
    pose = v + 23;
  else if (InRange(pf, 28, 29))
    pose = v + 25;
  else if (InRange(pf, 30, 31))
    pose = v + 27;
  else if (InRange(pf, 32, 43) && !p->Gathering)
    pose = v + 29 + 2 * (pf / 2 - 16);
  else if (InRange(pf, 64, 65))
    pose = v + 61;
  if (pose >= 0) q->FrameSet = uint8_t(pose);
}

void PoseWorkingPet(THuman& a) {
  if (!LocalHuman() || LocalRecord().WorkingPetId != a.CharId || a.OwnerId != LocalId() ||
      a.Action != 46)
    return;
  if (a.FrameSet <= 15) {
    // Sets 0..15 fold to four: 13 % 8 = 5, 5 / 2 = 2, so 51. The two lines after the block hold
    // the pet on its first frame even when its set was already above 15.
    static constexpr std::array<uint8_t, 4> kWork{47, 49, 51, 53};
    a.FrameSet = kWork[(a.FrameSet % 8) / 2];
  }
  a.FrameCount = 1;
  a.FrameIndex = 0;
}

// The scratch figure a carrying ride pet draws its owner with; made once.
TBasePlayer& CarriedOwnerScratch() {
  // One object serves all carriers in turn, so what it holds lasts until the next carried owner is
  // drawn.
  static TBasePlayer scratch(-1);
  return scratch;
}

void DrawCarriedOwner(THuman& a, const TDrawParams& p) {
  const TBasePlayer* owner = OwnerById(a.OwnerId);
  if (!owner) return;
  TBasePlayer& s = CarriedOwnerScratch();
  // The drawing state a fresh figure would have; Assign brings the rest.
  s.FigureStyle = 0;
  s.FigurePath = 0;
  s.NoLayers = 0;
  s.Assign(*owner);
  s.FrameIndex = owner->FrameIndex;
  // Written after Assign so that the owner's own values cannot replace them: the owner appears at
  // the mount's point in the mount's frame set. Drawing the scratch keeps the real owner
  // unchanged, as DrawBody alters FigurePath and FigureStyle.
  s.FrameSet = a.FrameSet;
  s.FrameCount = a.FrameCount;
  s.ScreenX = a.ScreenX;
  s.ScreenY = a.ScreenY;
  DrawBody(s, p);
}

// Draws an NPC or pet without a robot look: first one body, then the layers that suit it. The body
// is the carried owner, a class picture, a battle picture for a fighter whose turn is ready, or
// the record's own picture, in that order. A transformation's record replaces the actor's own
// throughout.
void NpcFigureRoad(THuman& a, const TDrawParams& p) {
  const uint32_t recordId = a.TransformNpcId ? a.TransformNpcId : a.CharId;
  const tables::RecordView r = NpcRecord(recordId);
  if (!r.Data) return;
  const bool carrying = a.RidingPet == 2 && a.NpcType == 11;
  const uint8_t npcClass = NpcClass(recordId);
  const bool ready = IsFighterTurnReady(a.FighterIndex);
  int32_t picture = r.U16(14);
  std::string_view set;
  if (carrying) {
    set = MemberOrNone(a.BodyPicture, "001");
  } else if (npcClass != 0) {
    set = npcClass == 4 ? "004" : "005";
    picture = npcClass * 1000;
  } else if (ready && (a.BodyType == 3 || a.BodyType == 4)) {
    set = a.BodyType == 3 ? "004" : "005";
    picture = a.BodyType * 1000;
  } else {
    set = MemberOrNone(picture, "001");
  }
  if (LocalInBattle() && FigureLinks().Ratio80 && a.FigureStyle == 0) a.FigureStyle = 7;
  bool hit = false;
  if (carrying) {
    if (!set.empty()) DrawCarriedOwner(a, p);
  } else if (!set.empty()) {
    hit = Role(a, set, picture, a.FrameSet, p);
  }
  if (a.NoLayers) return;
  const uint8_t bodyType = r.U8(35);
  const uint8_t rule = r.U8(89);
  if (actor_kind::IsCompanion(a.Kind)) {
    if (rule != 0 && rule != 2 && npcClass == 0) return;
    if (npcClass != 0 && bodyType == 3)
      DrawLayers(LayerKind::Type3, a, p);
    else if (npcClass != 0 && bodyType == 4)
      DrawLayers(LayerKind::Type4, a, p);
    else if (npcClass == 0 && (bodyType == 3 || bodyType == 4))
      DrawLayers(LayerKind::NpcWeapon, a, p);
    if (hit) RoleDrawer().MarkHovered(set);
    return;
  }
  if (npcClass != 0) {
    DrawLayers(bodyType == 4 ? LayerKind::Type4 : LayerKind::Type3, a, p);
    return;
  }
  if (!ready) {
    if ((rule == 0 || rule == 2) && r.U8(104) == 1 && !a.Gathering) {
      // The record holds the weapon picture plus one: 4002 draws 4001 from "004w". The lower
      // bounds keep w - 1 at 4000 or above for type 3 and at 5000 or above for type 4.
      const int32_t w = r.U16(90);
      if (bodyType == 3 && w > 4000) Role(a, Member(w - 1, "004w"), w - 1, a.FrameSet, p);
      if (bodyType == 4 && w >= 5001) Role(a, Member(w - 1, "005w"), w - 1, a.FrameSet, p);
    }
    return;
  }
  if (a.BodyType == 4) DrawLayers(LayerKind::Type4, a, p);
  if (a.BodyType == 3) DrawLayers(LayerKind::Type3, a, p);
}

// The robot record's words and values (all 0 without a record).
struct RobotParts {
  int32_t Body = 0, PartA = 0, PartB = 0, X1 = 0, X2 = 0, Y = 0;
};

RobotParts ReadRobot(uint16_t key) {
  RobotParts parts;
  if (!RobotTable) return parts;
  TFRobot::TRobotRecord rec{};
  RobotTable->GetRecord(key, rec);
  const tables::RecordView r{rec.data(), uint16_t(rec.size())};
  parts.Body = r.U16(18);
  parts.PartA = r.U16(48);
  parts.PartB = r.U16(50);
  // Kept within the documented ranges whatever the file holds.
  parts.X1 = std::clamp(r.I32(58), 0, 255);
  parts.X2 = std::clamp(r.I32(62), 0, 255);
  // Clamping and sign leave Y in -255..0 and X1, X2 in 0..255: a stored 40 becomes -40.
  // DrawRobotParts relies on the X values not being negative, as it picks the side by their sign.
  parts.Y = -std::clamp(r.I32(66), 0, 255);
  return parts;
}

}  // namespace

// Entry for a whole figure. Hand tools come first, then one replacement picture or one body.
// Players test the special picture, PoseFlag8 and the castle figure in that order; pets and NPCs
// are posed first, as the special picture depends on the frame set. A figure whose RobotFlag is
// set reaches the last two lines instead of the usual body.
void DrawFigure(THuman& a, const TDrawParams& p) {
  const TFigureLinks& L = FigureLinks();
  // In sets 49..51 a player's rod is drawn after the body, further down, so that it lies on top;
  // in the other sets the body covers it.
  if (a.Fishing && !InRange(a.FrameSet, 49, 51)) DrawRod(a, p.Hit);
  if (a.Gathering && InRange(a.FrameSet, 46, 53)) DrawPickaxe(a, p.Hit);
  const TDrawParams fixed = Fixed(p.Hit);
  if (a.Kind == 1 || a.Kind == 2) {
    if (SpecialFigureApplies(a)) {
      DrawSpecialFigure(a, p.Hit);
      return;
    }
    if (a.PoseFlag8) {
      a.SetAction(8);
      Role(a, Member(9017, "009"), 9017, a.FrameSet, fixed);
      return;
    }
    if (a.CastleFigureFlag) {
      if (links::Ask(L.IsWarEnemy, false, a.CharId)) return;
      const TBasePlayer* owner = OwnerById(a.CharId);
      if (!owner) return;
      const THuman* pet = owner->RidePetFigure.get();
      const uint8_t frameSet = pet && a.RidingPet == 1 ? pet->FrameSet : a.FrameSet;
      Role(a, Member(9082, "009"), 9082, frameSet, fixed);
      return;
    }
    if (!RobotFlag(a, 1)) {
      DrawBodyByType(a, p);
      if (a.Fishing && InRange(a.FrameSet, 49, 51)) DrawRod(a, p.Hit);
      if ((a.FrameSet == 16 || a.FrameSet == 17) && a.ToolAction) {
        const int32_t tool = 9011 + a.BodyType;
        Role(a, Member(tool, "009"), tool, a.FrameSet, fixed);
      }
      return;
    }
  } else {
    PosePet(a);
    PoseWorkingPet(a);
    if (SpecialFigureApplies(a)) {
      DrawSpecialFigure(a, p.Hit);
      return;
    }
    if (!RobotFlag(a, 1)) {
      NpcFigureRoad(a, p);
      return;
    }
  }
  // Cleared so that DrawBody is free to set style 7 in battle, which it does from 0 alone.
  a.FigureStyle = 0;
  DrawBody(a, p);
}

// Draws the costume layers of a player or companion, or the robot or record picture of an NPC.
// Layers are drawn with all digits at 4, NPCs with their own. The digits are restored at the end
// even after an exception; changes to FigurePath and FigureStyle stay.
void DrawBody(THuman& a, const TDrawParams& p) {
  const std::array<uint8_t, 45> saved = a.PattDigits;
  a.PattDigits.fill(4);
  if (LocalInBattle() && FigureLinks().Ratio80 && a.FigureStyle == 0) a.FigureStyle = 7;
  try {
    if (actor_kind::IsPlayer(a.Kind) || actor_kind::IsCompanion(a.Kind)) {
      a.FigurePath = 1;
      DrawLayers(LayerKind::Costume, a, p);
    } else {
      const uint16_t index = NpcIndex(a.CharId);
      if (index != 0) {
        a.PattDigits = saved;
        const tables::RecordView r = NpcTable->Record(index);
        uint16_t key = r.U16(120);
        int32_t picture = key ? ReadRobot(key).Body : 0;
        if (IsBattleFighter(a)) {
          const uint16_t fighterKey = BattleFighterRobotKey(a);
          const int32_t fighterPicture = fighterKey ? ReadRobot(fighterKey).Body : 0;
          // The fighter's robot replaces the record's when it has a body picture; key and picture
          // change together, because DrawNpcFigure takes its parts from the key.
          if (fighterPicture != 0) {
            key = fighterKey;
            picture = fighterPicture;
          }
        }
        if (picture == 0) picture = r.U16(14);
        DrawNpcFigure(a, index, key, p, picture);
      }
    }
  } catch (...) {
    // A failed piece draws nothing; the colours come back below.
  }
  a.PattDigits = saved;
}

void DrawNpcFigure(THuman& a, uint16_t recordIndex, uint16_t robotKey, const TDrawParams& p,
                   int32_t picture) {
  if (recordIndex == 0 || picture == 0 || !NpcTable) return;
  if (recordIndex > 5000) throw ERangeError();
  const tables::RecordView r = NpcTable->Record(recordIndex);
  if (!r.Data) return;
  // Unsigned, so a negative value becomes a large one and fails the 0xFFFF test: the body is then
  // still drawn by position, without a weapon.
  const uint32_t weapon = uint32_t(r.I32(128));
  const bool threePart = robotKey != 0 && RobotTable && RobotTable->HasWord48(robotKey);
  if (weapon == 0) {
    if (threePart)
      DrawRobotParts(a, robotKey, p);
    else
      Role(a, MemberOrNone(picture, "001"), picture, a.FrameSet, p);
    return;
  }
  // Later pieces cover earlier ones, so the order of CostumeCode from position 7 down to 1 decides
  // whether the weapon lies over or under the body.
  for (int32_t position = 7; position >= 1; --position) {
    const uint8_t code = CostumeCode(a, position);
    if (code == 18) {
      if (threePart)
        DrawRobotParts(a, robotKey, p);
      else
        Role(a, MemberOrNone(picture, "002"), picture, a.FrameSet, p);
    } else if (code == 15 && !a.Bathing && weapon != 1000 && weapon <= 0xFFFF) {
      const uint16_t item = uint16_t(weapon);
      const int32_t look = ItemLookWord(item, 3);
      const uint16_t key =
          robotKey ? robotKey : (RobotTable ? RobotTable->IndexOfKey(uint16_t(picture)) : 0);
      const int32_t dx = LayerOffsetX(key, item, a.FrameSet, a.FrameIndex);
      const int32_t dy = LayerOffsetY(key, item, a.FrameSet, a.FrameIndex);
      Role(a, Member(look, "003w"), look, a.FrameSet, p, dx, dy);
    }
  }
}

void DrawRobotParts(THuman& a, uint16_t robotKey, const TDrawParams& p) {
  if (a.FrameSet > 15) return;
  const RobotParts r = ReadRobot(robotKey);
  struct Piece {
    int32_t Picture, Dx, Dy;
  };
  const Piece m{r.Body, 0, 0};
  std::array<Piece, 3> order{};
  // Sets 0..7 and 8..15 share one order, first piece at the back. Set 11 gives 3: with X1 = 20, X2
  // = 30, Y = -40, PartB is drawn at (-30, -40), then the body, then PartA at (20, -40) in front.
  switch (a.FrameSet % 8) {
    case 0:
      order = {m, Piece{r.PartB, r.X2, r.Y}, Piece{r.PartA, -r.X1, r.Y}};
      break;
    case 1:
    case 2:
    case 5:
      order = {Piece{r.PartB, r.X2, r.Y}, m, Piece{r.PartA, -r.X1, r.Y}};
      break;
    case 3:
    case 7:
      order = {Piece{r.PartB, -r.X2, r.Y}, m, Piece{r.PartA, r.X1, r.Y}};
      break;
    case 4:
      order = {m, Piece{r.PartA, r.X1, r.Y}, Piece{r.PartB, -r.X2, r.Y}};
      break;
    default:  // 6
      order = {Piece{r.PartB, -r.X2, r.Y}, m, Piece{r.PartA, -r.X1, r.Y}};
      break;
  }
  for (const Piece& piece : order)
    Role(a, MemberOrNone(piece.Picture, "001"), piece.Picture, a.FrameSet, p, piece.Dx, piece.Dy);
}

void DrawWindowFigure(THuman& a, int32_t x, int32_t y, bool altPose) {
  // Added in 64 bits and clamped, since x near the 32-bit limit would overflow in plain int.
  a.ScreenX = platform::Clamp32(int64_t(x) + (altPose ? 115 : 110));
  a.ScreenY = platform::Clamp32(int64_t(y) + 205);
  DrawBodyByType(a, TDrawParams{0, 1, 255, 0, 255});
}

// Also used by the window and portrait calls. The body comes first, then its layers, then the
// hover mark if the body was hit; a transformation's weapon is drawn last, over all of it.
void DrawBodyByType(THuman& a, const TDrawParams& p) {
  if (a.BodyType == 3 || a.BodyType == 4) {
    const bool three = a.BodyType == 3;
    const int32_t picture = (three ? 4000 : 5000) + a.BodyPicture;
    const std::string_view set = three ? "004" : "005";
    const bool hit = Role(a, set, picture, a.FrameSet, p);
    DrawLayers(three ? LayerKind::Type3 : LayerKind::Type4, a, p);
    if (hit) RoleDrawer().MarkHovered(set);
  } else if (a.BodyType == 0) {
    const bool pet = actor_kind::IsCompanion(a.Kind);
    const uint8_t npcClass = pet ? NpcClass(a.CharId) : 0;
    if (npcClass != 0) {
      const int32_t picture = npcClass * 1000;
      const std::string_view set = MemberOrNone(picture, npcClass == 4 ? "004" : "005");
      bool hit = false;
      if (!set.empty()) hit = Role(a, set, picture, a.FrameSet, p);
      const uint8_t bodyType = NpcRecord(a.CharId).U8(35);
      if (bodyType == 3) DrawLayers(LayerKind::Type3, a, p);
      if (bodyType == 4) DrawLayers(LayerKind::Type4, a, p);
      if (hit) RoleDrawer().MarkHovered(set);
    } else if (pet) {
      const tables::RecordView r = NpcRecord(a.TransformNpcId ? a.TransformNpcId : a.CharId);
      if (r.Data) {
        const int32_t picture = r.U16(14);
        const std::string_view set = MemberOrNone(picture, "001");
        const bool hit = Role(a, set, picture, a.FrameSet, p);
        if (r.U8(35) == 3 || r.U8(35) == 4) DrawLayers(LayerKind::NpcWeapon, a, p);
        if (hit) RoleDrawer().MarkHovered(set);
      }
    } else {
      const uint8_t account = AccountKind(int32_t(a.CharId));
      const uint32_t id = account >= 105 && account <= 107 ? 12000
                          : a.TransformNpcId               ? a.TransformNpcId
                                                           : a.CharId;
      if (a.TransformNpcId) a.FigurePath = a.RobotStyle || a.HasRobotLook() ? 1 : 2;
      const tables::RecordView r = NpcRecord(id);
      if (r.Data) {
        const int32_t picture = r.U16(14);
        Role(a, MemberOrNone(picture, "001"), picture, a.FrameSet, p);
      }
      a.HeadPicture = 99;
    }
  }
  // The weapon of a transformation look.
  if (!a.TransformNpcId || a.NoLayers || a.PianoPlaying || a.WorkPose == 1 || a.WorkPose == 2)
    return;
  const TEquip& slot = a.EquipLooks[3];
  const uint16_t weapon = slot.LookItemId ? slot.LookItemId : slot.ItemId;
  const bool mounted = a.VehicleState == 2 || a.RidingPet == 1;
  // Mounted in sets 46..53, a weapon is kept if its kind is 6; without an item table it is
  // dropped.
  if (mounted && InRange(a.FrameSet, 46, 53) && !(ItemTable && ItemTable->GetKind(weapon) == 6))
    return;
  const bool workInVehicle = a.WorkPose != 0 && a.VehicleState == 2;
  const uint8_t bodyType = NpcRecord(a.TransformNpcId).U8(35);
  if (bodyType < 1 || bodyType > 4) return;
  const int32_t look = ItemLookWord(weapon, bodyType);
  static constexpr std::array<std::string_view, 5> kSets{"", "001w", "003w", "004w", "005w"};
  static constexpr std::array<int32_t, 5> kLowest{0, 0, 3001, 4001, 5001};
  // A look below the type's lowest number is not drawn: type 3 skips 4000 and draws 4001 from
  // "004w". bodyType is 1..4 here, which keeps both arrays in bounds.
  if (workInVehicle || look < kLowest[bodyType]) return;
  Role(a, Member(look, kSets[bodyType]), look, a.FrameSet, p);
}

uint8_t WeaponPoseOf(const THuman& a, uint16_t item) {
  // The leading :: reaches the function in equip_looks_rules; without it this one would call
  // itself without end.
  return ::WeaponPoseOf(a, item);
}

bool DrawCreature(THuman& a, int32_t picture, uint8_t frameSet, const TDrawParams& p) {
  return Role(a, MemberOrNone(picture, "002"), picture, frameSet, p);
}

// Leaves its settings on the figure: scale, frame set, frame cap, shadow and screen point are not
// put back, so a figure that is also drawn elsewhere has to have them set again.
void DrawPortrait(THuman& a, int32_t x, int32_t y, bool firearm) {
  a.FigureScaleX = IsInTwoEntryTable(LocalMapNo(), false, false) ? 100 : 10;
  a.BattleDrawFlag = 0;
  a.FrameSet = 11;
  a.FrameCapOn = 1;
  a.FrameCapSet = 11;
  // The sum is an int and capped before the cast: index 253 would otherwise give 257 and wrap to
  // 1.
  a.FrameRange = uint8_t(std::min(a.FrameIndex + 4, 255));
  a.ScreenX = x + 110;
  a.ScreenY = y + 205;
  a.ShadowOn = 0;
  if (firearm) {
    a.ScreenX = x + 115;
    const TEquip& slot = a.EquipLooks[3];
    a.FrameSet = ItemTable && ItemTable->IsFirearm(slot.ItemId) ? 13 : 11;
    a.FrameCapSet = a.FrameSet;
  }
  const TDrawParams still{0, 1, 255, 0, 255};
  if (a.Kind != 1 && a.Kind != 2) {
    const tables::RecordView r = NpcRecord(a.CharId);
    if (r.Data && (r.U8(11) == 11 || r.U8(11) == 12) && r.U16(122) == 0) {
      a.FrameSet = 11;
      a.ScreenX = x + 103;
      a.ScreenY = y + 205;
      if (a.TransformNpcId) {
        const tables::RecordView t = NpcRecord(a.TransformNpcId);
        const int32_t picture = t.Data ? t.U16(14) : 0;
        Role(a, MemberOrNone(picture, "001"), picture, a.FrameSet, still);
      } else {
        const int32_t picture = 2000 + a.BodyPicture;
        Role(a, MemberOrNone(picture, "002"), picture, a.FrameSet, still);
      }
      return;
    }
  }
  DrawBodyByType(a, still);
}

}  // namespace figure
