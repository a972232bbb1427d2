/*
 * Draws one layer of a figure and reports whether the mouse hits it. DrawLayer runs the steps in a
 * fixed order: position, scale, lifts, dyed palette, hit test, highlight, then the blits through
 * TLayerSource. The set itself carries state between these steps and between layers: its current
 * frame, Palette, Hit, Hovered and the scratch bytes for flips. Seating a rider can change a set's
 * current frame, so DrawLayer compares the selection generation before it trusts data read
 * earlier. Hover flags are shared between sets of one family through the name class.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <span>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/battle_view.h"
#include "actors/human.h"
#include "actors/players_array.h"
#include "actors/ride_offsets.h"
#include "actors/role_draw.h"
#include "actors/role_draw_geometry.h"
#include "actors/role_draw_palette.h"
#include "actors/role_show.h"
#include "actors/traffic_tool.h"
#include "actors/two_entry_table.h"
#include "data/actor_kinds.h"
#include "data/npc_table.h"
#include "graphics/figure_cache.h"
#include "graphics/mouse_info.h"
#include "graphics/primitives.h"
#include "platform/app_state.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

using role_draw::TFrameBox;
using role_draw::TLayerScale;
using role_draw::TPlacement;

// --- Colour helpers of the set --------------------------------------------------

void Trole_show::ShiftPalette(uint8_t first, uint8_t last, int32_t addRed, int32_t addGreen,
                              int32_t addBlue) {
  role_draw::ShiftPalette(Palette, first, last, addRed, addGreen, addBlue);
}

std::array<uint16_t, 256> Trole_show::PaletteTo16(const std::array<uint8_t, 1024>& palette) {
  std::array<uint16_t, 256> out;
  role_draw::PaletteTo16(palette, out);
  return out;
}

void Trole_show::ApplyColourKind(uint8_t kind) {
  role_draw::ApplyColourKind(Palette, kind);
}

void Trole_show::FixZeroLook(THuman& actor) {
  role_draw::FixZeroLook(actor.PattDigits);
}

std::array<uint8_t, 45> Trole_show::LookDigitsFor(int32_t id, const THuman& actor) {
  std::array<uint8_t, 45> out;
  role_draw::LookDigitsFor(id, actor.PattDigits, out);
  return out;
}

bool Trole_show::KeysEntry254(int32_t id) {
  return role_draw::KeysEntry254(id);
}

bool Trole_show::IsSimpleDyeSet() const {
  return role_draw::IsSimpleDyeSet(Name);
}

bool Trole_show::CanHighlight(int32_t id) {
  return role_draw::CanHighlight(id);
}

namespace {

bool NameIn(std::string_view name, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
// Takes a braced list written in the call, while the overload above takes the named arrays.
bool NameIn(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

uint16_t NpcId(uint32_t id) {
  // An id too big for 16 bits becomes 0 instead of being cut: 65537 would otherwise turn into 1
  // and ask about another NPC.
  return id > 0xFFFF ? 0 : uint16_t(id);
}

// Gives the empty view without a table or for id 0. Callers read fields from the result without
// testing for that case. Unlike NpcKind, it looks up the full 32-bit id.
tables::RecordView NpcRecord(uint32_t id) {
  if (!NpcTable || id == 0) return {};
  return NpcTable->RecordOf(id);
}

uint8_t NpcKind(uint32_t id) {
  return NpcTable ? NpcTable->GetKind(NpcId(id)) : 0;
}

bool IsKind11OrClass2000(uint32_t id) {
  return NpcTable ? NpcTable->IsKind11OrClass2000(NpcId(id)) : false;
}

// The class word (record offset 81) div 1000 is 4 or 5.
bool NpcClass4000(uint32_t id) {
  // Integer division groups by thousands: 4000 to 4999 give 4, 5000 to 5999 give 5, and 6000 no
  // longer matches.
  const uint16_t c = uint16_t(NpcRecord(id).U16(81) / 1000);
  return c == 4 || c == 5;
}

bool IsPlayerKind(const THuman& actor) {
  return actor.Kind == 1 || actor.Kind == 2;
}

// The NPC record that sizes and lifts the figure: of the worn look for
// players, of the actor's own id for every other kind.
uint32_t LookNpcOf(const THuman& actor) {
  // A player without a worn look passes on 0 here, for which NpcRecord returns the empty view.
  return IsPlayerKind(actor) ? actor.TransformNpcId : actor.CharId;
}

// Differs from LookNpcOf in ignoring the actor's kind: a player without a worn look falls back to
// its own id, and an NPC with one uses the look.
uint32_t LookOrOwnId(const THuman& actor) {
  return actor.TransformNpcId != 0 ? actor.TransformNpcId : actor.CharId;
}

TRoleDrawLinks::TBattleField BattleFieldNow() {
  auto& links = RoleDrawLinks();
  return links::Ask(links.BattleField, TRoleDrawLinks::TBattleField{});
}

void SetHovered(std::string_view name, uint8_t value) {
  if (Trole_show* set = RoleShowSet(name)) set->Hovered = value;
}

// Sets that are hovered together. SpreadHover picks a list by HoverGroup - 3, so the order of the
// lists there and the group numbers given in ClassifyName must change together.
constexpr std::string_view k003Group[] = {"003t", "003w2", "003sh", "003bk",
                                          "003h", "003w",  "003a"};
constexpr std::string_view k004Group[] = {"004", "004h", "004c", "004e", "004s", "004w", "004a"};
constexpr std::string_view k005Group[] = {"005",  "005h", "005c",    "005e",
                                          "005s", "005w", "005w_01", "005a"};

// The sets that share a hover when an NPC's record byte 35 is 3 or 4. SpreadHover spells out the
// same names again in its loops, so a change here is needed there too.
constexpr std::string_view kBody3Shares[] = {"004w", "001", "001w"};
constexpr std::string_view kBody4Shares[] = {"005w", "005w_01", "001", "001w"};

}  // namespace

// Does the string comparisons for a set's name in one go and stores the answers, so that the lift
// and hover steps of a drawing read plain numbers and pointers. The name it worked from is kept in
// Of beside the results.
const Trole_show::TNameClass& Trole_show::ClassifyName() const {
  TNameClass c;
  c.Of = Name;
  const std::string_view name = Name;
  // Names are compared whole, not by prefix, so a new variant of a set must be listed to get its
  // lift. A name in none of these lists keeps the default LiftFamily of TNameClass. The number
  // picks the branch in SetLift.
  if (NameIn(name, {"001", "001_1", "001_01", "001_a01", "001_b01", "001_b02", "001_b03", "001_b04",
                    "001_b05", "001_c01", "003", "003_d01", "003j", "003j_c01", "003j_d01"})) {
    c.LiftFamily = 1;
  } else if (NameIn(name, {"002", "002_a01", "002_b01", "002_b02", "002_b03", "002_b04", "002_b05",
                           "002_b06", "002_c01", "002_d01", "002_d02"})) {
    c.LiftFamily = 2;
  } else if (name == "009") {
    c.LiftFamily = 3;
  } else if (NameIn(name, {"001w",      "003w",       "004w",       "005w",       "005w_01",
                           "004w1",     "005w1",      "004w1_a01",  "004w1_b01",  "004w1_b02",
                           "004w1_c01", "004w1_d01",  "004w1j",     "004w1j_c01", "004w1j_d01",
                           "005w1_a01", "005w1_b01",  "005w1_b02",  "005w1_c01",  "005w1_d01",
                           "005w1j",    "005w1j_c01", "005w1j_d01", "003bk",      "003sh",
                           "003w2",     "004w2",      "005w2"})) {
    c.LiftFamily = 4;
  } else if (name == "006" || name == "006_a01") {
    c.LiftFamily = 5;
  }
  c.HoverGroup = NameIn(name, k003Group)   ? 3
                 : NameIn(name, k004Group) ? 4
                 : NameIn(name, k005Group) ? 5
                                           : 0;
  // The hover groups and the two names of "001" lie apart, so one of these
  // at most is the set's.
  if (name == "001" || name == "001w") c.TakeBackFrom = &RoleShowSet("001");
  if (name == "002") c.TakeBackFrom = &RoleShowSet("002");
  if (c.HoverGroup == 3) c.TakeBackFrom = &RoleShowSet("003t");
  if (c.HoverGroup == 4) c.TakeBackFrom = &RoleShowSet("004");
  if (c.HoverGroup == 5) c.TakeBackFrom = &RoleShowSet("005");
  c.Body3Shares = NameIn(name, kBody3Shares);
  c.Body4Shares = NameIn(name, kBody4Shares);
  // These pointers hold the address of the slot, not of the set in it. HoveredIn reads the slot at
  // the time of use, so a set put there later is seen, and an empty slot counts as not hovered.
  c.Slot001 = &RoleShowSet("001");
  nameClass_ = std::move(c);
  nameClassed_ = true;
  return nameClass_;
}

namespace {

// The scale of the layer, step by step as the modes and size classes ask.
TLayerScale LayerScale(const THuman& actor, const TRoleDrawFields& f, bool battle, uint32_t map,
                       const TRoleDrawLinks& links) {
  // Starts at one to one. The later steps overwrite the earlier ones, so their order decides which
  // rule wins.
  TLayerScale s;
  const THuman* local = LocalHuman();
  // Halves the width to 5/10. The height halves as well, because ScaleHeight applies the X
  // fraction first.
  if (local && local->NormalSpeed == 0 && f.DisplayMode != 2) s.XNum = 5;
  // The actor's scale is in tenths here, so 15 means 15/10. The Y fraction is left as it was.
  if (actor.ScaleMark == 172 && actor.CharId == 38021) s = {actor.FigureScaleX, 10, s.YNum, s.YDen};
  const bool viewMode = ViewModeActive();
  const uint8_t miniGame = links::Ask(links.MiniGameNumber, uint8_t(0));
  // Drops what was chosen above, the halved width included, and takes both fractions from the
  // actor in tenths.
  if (battle || viewMode || miniGame != 0 || links::Ask(links.QuizShown, false))
    s = {actor.FigureScaleX, 10, actor.FigureScaleY, 10};
  const uint8_t sizeClass = actor.FigureStyle;
  // Setting a width also resets the Y fraction to the actor's own, even where no rule above had
  // read it.
  auto setX = [&](int32_t num, int32_t den) {
    s.XNum = num;
    s.XDen = den;
    s.YNum = actor.FigureScaleY;
    s.YDen = 10;
  };
  // The width of each size class 1..7, as numerator and denominator (0: the
  // width stays): players, and NPCs of figure class 0.
  struct Width {
    int32_t Num, Den;
  };
  static constexpr std::array<Width, 8> kPlayerWidths{
      {{0, 0}, {15, 10}, {50, 100}, {40, 100}, {20, 10}, {20, 100}, {0, 0}, {80, 100}}};
  // The two tables differ at classes 4 and 6: players double at 4 and keep their width at 6, while
  // NPCs keep it at 4 and take 30/100 at 6.
  static constexpr std::array<Width, 8> kNpcWidths{
      {{0, 0}, {15, 10}, {50, 100}, {40, 100}, {0, 0}, {20, 100}, {30, 100}, {80, 100}}};
  const auto widthOf = [&](const std::array<Width, 8>& widths) {
    // The bound is tested before the index, so a size class above 7 leaves the scale alone, just
    // as a zero denominator does.
    if (sizeClass < widths.size() && widths[sizeClass].Den != 0)
      setX(widths[sizeClass].Num, widths[sizeClass].Den);
  };
  if (IsPlayerKind(actor)) {
    widthOf(kPlayerWidths);
  } else {
    const uint8_t figureClass = NpcRecord(actor.CharId).U8(56);
    if (figureClass == 0) {
      widthOf(kNpcWidths);
    } else if (figureClass == 1 && sizeClass != 0) {
      // For figure class 1 the size class works as a switch: whichever nonzero value it has, the
      // width doubles.
      setX(20, 10);
    }
  }
  if (IsInTwoEntryTable(map, true, true) && !viewMode &&
      !links::Ask(links.CutSceneRunning, false)) {
    if (local && local->IsRobotStyle()) {
      // A figure keeps the scale found so far when a battle field exists and either a round has
      // begun or the figure is a fighter. Otherwise it shrinks, as the same number is now read in
      // hundredths: 10 gives 10/100.
      const auto field = BattleFieldNow();
      if (!(field.Exists && (field.Round != 0 || actor.RoleDraw.Fighter)))
        s = {actor.FigureScaleX, 100, actor.FigureScaleY, 10};
    } else if (battle) {
      // The ratio does not change, 8/10 becoming 80/100, but the numerator does, and SetLift
      // compares XNum with 80.
      if (s.XDen == 10) {
        s.XDen = 100;
        s.XNum *= 10;
      }
    } else {
      // Outside battle only the width goes back to one; a Y fraction set earlier still applies to
      // heights.
      s.XNum = 100;
      s.XDen = 100;
    }
  }
  return s;
}

// The lifts of the figure families, added to y.
int32_t SetLift(const Trole_show& set, int32_t id, const THuman& actor, const TLayerScale& s,
                uint32_t map) {
  const uint8_t sizeClass = actor.FigureStyle;
  // Positive values move the layer down, since y grows downwards: size class 1 goes 32 pixels
  // lower and class 2 goes 32 higher.
  auto sizeLift = [&]() { return sizeClass == 1 ? 32 : sizeClass == 2 ? -32 : 0; };
  int32_t lift = 0;
  const uint8_t family = set.NameClass().LiftFamily;
  if (family == 1) {
    const tables::RecordView npc = NpcRecord(LookNpcOf(actor));
    const bool tall = npc.U8(93) == 1;
    if (tall) {
      // Without byte 93 at 1 this family gets no lift. With byte 56 at 0, size class 1 gives 68 +
      // 32 = 100; with byte 56 at 1 the lift is 100 whatever the size class.
      lift += 68;
      if (npc.U8(56) == 0) lift += sizeLift();
      if (npc.U8(56) == 1) lift += 32;
    }
  } else if (family == 2) {
    // Begins with the 68 included and takes it back below when drop is set. Size class 2 thus ends
    // at 36, or at -32 after the drop.
    lift += 68 + sizeLift();
    const uint32_t n = LookOrOwnId(actor);
    const tables::RecordView npc = NpcRecord(n);
    const bool tall = npc.U8(93) == 1;
    const bool kindOrClass = IsKind11OrClass2000(n) && !tall;
    const auto& links = RoleDrawLinks();
    const bool plainRobotItem = links::Ask(links.HasPlainRobotItem, false, actor);
    bool drop = false;
    // Three kinds of actor use different tests for the drop. Companions of NPC kind 2 or 4, and
    // players whose LookMode is not 2, go by the plain robot item; the others go by the NPC
    // record.
    if (actor_kind::IsCompanion(actor.Kind)) {
      const uint8_t kind = NpcKind(n);
      drop = (kind == 2 || kind == 4) ? plainRobotItem : kindOrClass;
    } else if (!IsPlayerKind(actor)) {
      drop = kindOrClass;
    } else {
      drop = actor.RoleDraw.LookMode == 2 ? kindOrClass : plainRobotItem;
    }
    if (drop) lift -= 68;
    if (actor.RoleDraw.Fighter && !IsPlayerKind(actor) && npc.U8(56) == 1 && tall) lift += 64;
  } else if (family == 3 && id == 9058) {
    lift += 68 + sizeLift();
  } else if (family == 4) {
    lift += 68 + sizeLift();
    if (sizeClass == 7) lift -= 14;
    // The numerator is 80 for size class 7, or for a scale of 8/10 that LayerScale rewrote in
    // hundredths. With size class 7 both cuts apply, leaving 68 - 14 - 13 = 41.
    if (IsInTwoEntryTable(map, false, true) && s.XNum == 80) lift -= 13;
  } else if (family == 5) {
    // Indexed directly by VehicleKind, so the bound in the test below has to match the length of
    // this table. Kinds from 19 up get no lift.
    static constexpr int8_t kVehicleLift[19] = {0,  68, 68, 68, 68, 68, 0, 68, 0, 0,
                                                68, 68, 68, 0,  0,  68, 0, 0,  68};
    if (actor.VehicleKind < 19) lift += kVehicleLift[actor.VehicleKind];
  }
  return lift;
}

// The rider's place on its mount; false when the layer is not to be drawn.
void MountPlacement(const THuman& actor, uint32_t map, int64_t& x, int64_t& y,
                    const TRoleDrawLinks& links) {
  const TRoleDrawFields& f = actor.RoleDraw;
  // The early returns here leave x and y as they came, so the layer stays where LayerPosition had
  // put it.
  if (IsInTwoEntryTable(map, false, false) || actor.RidingPet != 1 || f.MountOff || f.MountPause)
    return;
  if (f.MountOffOnListedMap && IsInTwoEntryTable(map, true, true)) return;
  if (THuman::ActionOfFrameSet(actor.FrameSet) == 66) return;
  if (f.DisplayMode == 8 && actor.VehicleState == 0) return;
  const THuman* owner = nullptr;
  // The owner is looked for in three places: the local player, then the try-on figure for a
  // preview with its special id, and last the player slots. The slot lookup may find nobody.
  const THuman* local = LocalHuman();
  if (local && actor.CharId == local->CharId)
    owner = local;
  else if (actor.PreviewFlag && actor.CharId == 9'999'999)
    owner = links::Ask(links.TryOnFigure, static_cast<THuman*>(nullptr));
  else
    owner = static_cast<const THuman*>(PlayerInSlot(PlayerSlotById(actor.CharId)));
  // The mount is the figure the owner rides.
  const THuman* ridden = owner ? owner->RiddenPetFigure() : nullptr;
  // A ridden figure implies an owner, which is why owner is used below without another null test.
  if (!ridden) return;
  const THuman& pet = *ridden;
  const int32_t key = RidePet ? RidePet->PictureOf(pet.CharId) : 0;
  const tables::RecordView petNpc = NpcRecord(pet.CharId);
  Trole_show* mount = nullptr;
  // Classes 4 and 5 use whatever frame is already current in set 004 or 005. For the other classes
  // the frame is loaded here first.
  const uint16_t petClass = uint16_t(petNpc.U16(81) / 1000);
  if (petClass == 4 || petClass == 5) {
    mount = RoleShowSet(petClass == 4 ? "004" : "005");
  } else {
    const int32_t picture = petNpc.U16(14);
    mount = SelectRoleShowPart(picture, RoleShowSet("001"));
    if (!mount) mount = RoleShowSet("001");
    if (mount) {
      const bool still = RidePet && RidePet->FixedOnFirstFrame(key);
      // Moves the mount set's current frame, which may belong to the set now being drawn. A mount
      // fixed on its first frame loads frame 0 whatever its own FrameIndex says.
      mount->LoadActionFrames(picture, still ? 0 : pet.FrameIndex, pet.FrameSet);
    }
  }
  if (mount) {
    TJmaFrame m;
    if (mount->CurrentFrame(m)) {
      // Canvas height 200 and PictureY 120 show the cases below: the plain one adds 120 - 200 + 62
      // = -18. For figure class 1 outside the big sets the distance counts twice: -96 + 30 = -66,
      // or 40 + 130 = 170 when byte 93 is 1.
      const int64_t c = m.CanvasHeight, p = m.PictureY;
      const bool big = mount->Name == "004" || mount->Name == "005";
      const uint8_t figureClass = petNpc.U8(56), tall = petNpc.U8(93);
      if (figureClass == 0 && tall <= 1) {
        y += p - c + 62;
        if (!big && tall == 1) y += 68;
      } else if (figureClass == 1 && tall <= 1) {
        if (big) {
          y += p - c + 62;
        } else if (tall == 0) {
          y -= 2 * (c - p - 32);
          y += 30;
        } else {
          y -= 2 * (c - p - 100);
          y += 130;
        }
      }
    }
  }
  // Without the seat table the rider still keeps the shift taken from the mount's picture.
  if (!RidePet) return;
  // The robot's figure is seated by its own picture.
  const int32_t seatKey = pet.RidingPet == 2 ? int32_t(pet.BodyPicture) : key;
  const Pv_TRidePet::TPoint seat = RidePet->StandOffset(owner->BodyType, owner->FrameSet, seatKey);
  x += seat.X;
  y += seat.Y;
  if (pet.FrameSet < 8) {  // the pet walks
    // The step is added on top of the seat and looked up by key, even when the seat itself came
    // from the robot's BodyPicture.
    const Pv_TRidePet::TPoint step = RidePet->MoveOffset(owner->BodyType, owner->FrameSet, key);
    x += step.X;
    y += step.Y;
  }
}

// Step 3: where the layer stands. False: not drawn this frame.
bool LayerPosition(const Trole_show& set, const THuman& actor, uint32_t map, int64_t& x, int64_t& y,
                   const TRoleDrawLinks& links) {
  const TRoleDrawFields& f = actor.RoleDraw;
  // RideOffsetY is subtracted, so a positive value raises the rider, while DrawOffsetY is added. A
  // rider takes the draw offsets just on a battle ground.
  if (f.Riding) {
    x = int64_t(actor.ScreenX) + f.RideOffsetX;
    y = int64_t(actor.ScreenY) - f.RideOffsetY;
    if (BattleFieldNow().BattleGround) {
      x += f.DrawOffsetX;
      y += f.DrawOffsetY;
    }
  } else {
    x = int64_t(actor.ScreenX) + f.DrawOffsetX;
    y = int64_t(actor.ScreenY) + f.DrawOffsetY;
  }
  if (actor.VehicleState == 2 && actor.Vehicle) {
    const THuman& vehicle = *actor.Vehicle;
    const uint8_t kind = VehicleKindOfItem(int32_t(vehicle.CharId));
    const uint8_t seat = actor.VehicleSeat;
    // A passenger's copy names the leader whose vehicle it sits in.
    const Pv_TTrafficTool* tool = RiddenVehicle(actor);
    // A ridden vehicle's owner id is preferred; the vehicle figure's own OwnerId serves when there
    // is none.
    const uint32_t owner = tool ? uint32_t(tool->OwnerCharId) : vehicle.OwnerId;
    const THuman* base = nullptr;
    // Seat 1 is placed from the actor's own screen point and other seats from the owner's, so that
    // passengers move with the figure whose vehicle they share.
    if (seat == 1) {
      base = &actor;
    } else if (const THuman* local = LocalHuman(); local && owner == local->CharId) {
      base = local;
    } else {
      base = static_cast<const THuman*>(PlayerInSlot(PlayerSlotById(owner)));
    }
    // The rider point replaces x and y outright, dropping the offsets added above. When the owner
    // is not found they stand, and when there is no point for this pose the layer is skipped.
    if (base) {
      TRiderPoint point;
      if (!RiderOffset(actor.BodyType, actor.FrameSet, seat, kind, base->ScreenX, base->ScreenY,
                       point))
        return false;
      x = point.X;
      y = point.Y;
    }
    // Lifts the rider two pixels on vehicle frames 0 and 3 for these kinds, so the figure follows
    // the vehicle's motion.
    if ((kind == 2 || kind == 4 || kind == 5) &&
        (vehicle.FrameIndex == 0 || vehicle.FrameIndex == 3))
      y -= 2;
  }
  // Comes after the vehicle step because it adds to x and y, and that step would overwrite its
  // shifts.
  MountPlacement(actor, map, x, y, links);
  if (set.Name == "009" && f.UsePoseOffset) {
    int32_t px = 0, py = 0;
    // A frame set outside 45..53 hides the layer here instead of drawing it without an offset.
    if (!role_draw::PoseOffset(actor.BodyType, actor.FrameSet, px, py)) return false;
    x += px;
    y += py;
  }
  return true;
}

// The set's hover flag is shared by the sets of one figure family.
void SpreadHover(const Trole_show& set, const THuman& actor) {
  const Trole_show::TNameClass& c = set.NameClass();
  if (!IsPlayerKind(actor)) {
    const uint8_t body = NpcRecord(actor.CharId).U8(35);
    if (body == 3 && c.Body3Shares)
      for (auto n : {"001", "004w", "001w"})
        SetHovered(n, 1);
    if (body == 4 && c.Body4Shares)
      for (auto n : {"001", "005w", "005w_01", "001w"})
        SetHovered(n, 1);
  }
  const std::span<const std::string_view> groups[] = {k003Group, k004Group, k005Group};
  // Group 0 means no group and has to be ruled out first, since it would index before the start of
  // the array.
  if (c.HoverGroup != 0)
    for (auto n : groups[c.HoverGroup - 3])
      SetHovered(n, 1);
}

uint8_t HoveredIn(Trole_show* const* slot) {
  return *slot ? (*slot)->Hovered : 0;
}

void TakeBackHover(Trole_show& set, const THuman& actor) {
  const Trole_show::TNameClass& c = set.NameClass();
  // Reads the leading set's flag as it stands now. The leader itself reads its own flag, which
  // HitTest has just cleared. A set tested after its leader sees this pass's answer, one tested
  // before it sees the last.
  if (c.TakeBackFrom) set.Hovered = HoveredIn(c.TakeBackFrom);
  // Players, NPCs of class 4 or 5 and fighters whose turn is ready keep the flag taken from the
  // leader. Other NPCs lose it and can regain it only from set 001 through the body shares.
  if (IsPlayerKind(actor)) return;
  if (NpcClass4000(actor.CharId)) return;
  if (IsFighterTurnReady(actor.FighterIndex)) return;
  set.Hovered = 0;
  const uint8_t body = NpcRecord(actor.CharId).U8(35);
  if ((body == 3 && c.Body3Shares) || (body == 4 && c.Body4Shares))
    set.Hovered = HoveredIn(c.Slot001);
}

const TMouseInfo* MouseFor(const THuman& actor) {
  return actor.RoleDraw.SecondWindow ? MouseInfo2 : MouseInfo;
}

// The mouse over the unflipped block: an opaque pixel hits and hovers the
// set (and its family); outside the block the hover is taken back.
bool HitTest(Trole_show& set, const THuman& actor, int32_t id, const TJmaFrame& frame,
             const TPlacement& placed, const TFrameBox& box, const TLayerScale& s) {
  bool hit = false;
  const TMouseInfo* mouse = MouseFor(actor);
  // Without a mouse the point lies a million pixels away, so a layer near the screen takes the
  // outside branch.
  const int32_t u = mouse ? mouse->x : -1'000'000, v = mouse ? mouse->y : -1'000'000;
  // The same strict bounds as in HitPixel, tested separately because a transparent pixel inside
  // and a point outside are handled differently.
  const bool inside = placed.Left < u && u < placed.Right && placed.Top < v && v < placed.Bottom;
  if (inside) {
    int32_t row = 0, column = 0;
    // HitPixel must come first, as it fills row and column. Index 0 is transparent and does not
    // hit. DrawLayer has already made sure that the block holds Stride times Height bytes.
    const bool opaque = role_draw::HitPixel(u, v, placed, box, s, row, column) &&
                        frame.Pixels[size_t(row) * frame.Stride + size_t(column)] != 0;
    if (opaque) {
      hit = true;
      set.Hit = 1;
      set.Hovered = 1;
      SpreadHover(set, actor);
    } else if (id == 9058) {
      set.Hit = 0;
      set.Hovered = 0;
    }
  } else {
    set.Hit = 0;
    set.Hovered = 0;
    TakeBackHover(set, actor);
  }
  return hit;
}

// The frame's pixels, flipped through the set's scratch bytes when asked.
const uint8_t* FlippedPixels(Trole_show& set, const TJmaFrame& frame, bool flipV, bool flipH) {
  const size_t blockBytes = size_t(frame.Stride) * frame.Height;
  const uint8_t* pixels = frame.Pixels.data();
  if (flipV || flipH) {
    // The scratch holds two blocks, the first for the row flip and the second for the mirror,
    // since neither can work in place. A 64 by 50 block needs 6400 bytes. It only grows, and the
    // next flipped layer of the set overwrites it.
    if (set.ScratchStream.size() < 2 * blockBytes) set.ScratchStream.resize(2 * blockBytes);
    std::span<uint8_t> first(set.ScratchStream.data(), blockBytes);
    std::span<uint8_t> second(set.ScratchStream.data() + blockBytes, blockBytes);
    std::span<const uint8_t> from = frame.Pixels.first(blockBytes);
    if (flipV) {
      role_draw::FlipRows(from, first, frame.Stride, frame.Height);
      from = first;
    }
    // Reads from, not the frame, so with both flags set the rows already reversed are mirrored.
    if (flipH) {
      role_draw::MirrorRows(from, second, frame.Stride, frame.Height);
      from = second;
    }
    pixels = from.data();
  }
  return pixels;
}

// The layer's pixels for the blits of one drawing, looked up in the colour
// table once for as long as the figure cache keeps them: at the block's own
// size, and at the size drawn for a stretched layer (unless cutting it to the
// target would move the stretch's steps: then it is stretched from the
// block-size copy). Every copy gives the pixels the indexed block
// gives through the table.
class TLayerSource {
 public:
  // Stamp: the table's TFigureCache stamp, 0 for none.
  TLayerSource(Trole_show& set, const TJmaFrame& frame, bool flipV, bool flipH,
               const uint16_t* table, uint64_t hash, uint64_t stamp)
      : set_(set),
        frame_(frame),
        flipV_(flipV),
        flipH_(flipH),
        table_(table),
        hash_(hash),
        stamp_(stamp) {}

  // Draws the block's Src part into Dst on a target of width x height.
  void Stretch(int32_t width, int32_t height, TRect& dst, TRect& src, uint8_t mode,
               uint32_t color) {
    if (!FrameBuffer) return;
    // Without a cached copy the indexed bytes go through the table while drawing. The pitch passed
    // is 2 * width because target pixels take two bytes each.
    if (const uint16_t* copy = Copy()) {
      StretchLookedUp16(width, height, FrameBuffer, copy, 2 * width, int32_t(frame_.Stride), dst,
                        src, mode, color, true);
    } else {
      StretchIndexed16(width, height, FrameBuffer, Indexed(), table_, 2 * width,
                       int32_t(frame_.Stride), dst, src, mode, color, true);
    }
  }

  // Draws the whole picture at the placement.
  void Blit(int32_t width, int32_t height, const TPlacement& at, const TFrameBox& box, uint8_t mode,
            uint32_t color) {
    if (!FrameBuffer || width <= 0 || height <= 0) return;
    TRect dst{role_draw::Edge(at.Left), role_draw::Edge(at.Top), role_draw::Edge(at.Right),
              role_draw::Edge(at.Bottom)};
    TRect src{0, 0, box.Width, box.Height};
    // Taken in 64 bits because the edges may have saturated, and their difference can then exceed
    // 32 bits.
    const int64_t dw = int64_t(dst.Right) - dst.Left, dh = int64_t(dst.Bottom) - dst.Top;
    const bool stretched = dw != box.Width || dh != box.Height;
    const bool seen =
        dw > 0 && dh > 0 && dst.Right > 0 && dst.Bottom > 0 && dst.Left < width && dst.Top < height;
    // Cutting the right or bottom keeps every step; cutting the left or top
    // keeps them only when each step is a whole number of source pixels.
    // An empty, inverted or wholly outside placement draws nothing either way.
    if (!seen) return;
    // A width of 50 drawn at 25 steps by whole pixels and may be cut at the left; drawn at 40 it
    // may not. The test for seen has already excluded a zero dw or dh, which would break the
    // remainders.
    const bool sameSteps =
        (dst.Left >= 0 || box.Width % dw == 0) && (dst.Top >= 0 || box.Height % dh == 0);
    if (stretched && sameSteps) {
      if (const uint16_t* copy = SizedCopy(int32_t(dw), int32_t(dh), box)) {
        TRect whole{0, 0, int32_t(dw), int32_t(dh)};
        StretchLookedUp16(width, height, FrameBuffer, copy, 2 * width, int32_t(dw), dst, whole,
                          mode, color, true);
        return;
      }
    }
    Stretch(width, height, dst, src, mode, color);
  }

 private:
  // Part of the cache key, so that the four orientations of one block get separate copies.
  uint8_t Flips() const { return uint8_t((flipV_ ? 1 : 0) | (flipH_ ? 2 : 0)); }

  const uint8_t* Indexed() {
    // Flipping is put off until somebody needs the indexed bytes; when the cache already has the
    // copy, it is not done at all.
    if (!indexed_) indexed_ = FlippedPixels(set_, frame_, flipV_, flipH_);
    return indexed_;
  }

  const uint16_t* Copy() {
    if (copyTried_) return copy_;
    // Set before asking, so that a null answer is also remembered and the cache is not asked again
    // during this drawing.
    copyTried_ = true;
    const TFigureKey key{frame_.Pixels.data(), frame_.Stride, frame_.Height, Flips()};
    // Counts the row padding too, which lets Stretch use the stride as the row length for both
    // kinds of source.
    const size_t count = size_t(frame_.Stride) * frame_.Height;
    copy_ = FigureCache().Get(key, table_, hash_, stamp_, count, [&](uint16_t* out) {
      const uint8_t* from = Indexed();
      for (size_t i = 0; i < count; ++i)
        out[i] = table_[from[i]];
      return true;
    });
    return copy_;
  }

  // The picture stretched to dw x dh.
  const uint16_t* SizedCopy(int32_t dw, int32_t dh, const TFrameBox& box) {
    // Blocks whose addresses leave 32 bits are drawn (or not) by the stretch itself.
    if (uint64_t(frame_.Stride) * frame_.Height > uint64_t(INT32_MAX)) return nullptr;
    TFigureKey key{frame_.Pixels.data(), frame_.Stride, frame_.Height, Flips()};
    // The output size separates stretched copies from the block-size one and from each other. The
    // picture width is added because two widths can share a stride.
    key.OutWidth = dw;
    key.OutHeight = dh;
    key.Width = frame_.Width;
    return FigureCache().Get(key, table_, hash_, stamp_, size_t(dw) * size_t(dh),
                             [&](uint16_t* out) {
                               // Nothing is drawn while minimised: no copy is made then.
                               if (IsAppMinimised()) return false;
                               TRect to{0, 0, dw, dh}, from{0, 0, box.Width, box.Height};
                               // Mode 0 writes every pixel, the transparent ones as 0.
                               StretchIndexed16(dw, dh, out, Indexed(), table_, 2 * dw,
                                                int32_t(frame_.Stride), to, from, 0, 0, true);
                               return true;
                             });
  }

  // The references and the table pointer are borrowed, so this object must not outlive the drawing
  // that made it.
  Trole_show& set_;
  const TJmaFrame& frame_;
  bool flipV_;
  bool flipH_;
  const uint16_t* table_;
  uint64_t hash_;
  uint64_t stamp_;
  const uint8_t* indexed_ = nullptr;
  const uint16_t* copy_ = nullptr;
  // Tells a copy not yet asked for from one the cache refused, as copy_ is null in both cases.
  bool copyTried_ = false;
};

uint32_t White(uint8_t alpha) {
  return MakeARGB(alpha, 255, 255, 255);
}

}  // namespace

// The result says whether the mouse hits the layer, not whether it was drawn: a layer that was
// blitted but not hit gives false too.
bool Trole_show::DrawLayer(int32_t id, THuman& actor, uint8_t scaled, uint8_t blend, uint8_t alpha,
                           uint32_t tint, uint8_t warm, int32_t dx, int32_t dy) {
  const TRoleDrawLinks& links = RoleDrawLinks();
  TRoleDrawFields& f = actor.RoleDraw;
  const bool battle = role_draw::BattleOn();
  const uint32_t map = role_draw::LocalMap();
  bool hit = false;

  // 1. A worn NPC look of the special kinds draws that NPC's picture.
  if (actor.TransformNpcId != 0 && actor_kind::IsCompanion(actor.Kind)) {
    const uint8_t kind = NpcKind(actor.CharId);
    // The replaced id counts for the rest of the drawing as well: the lift of set 009, the dye
    // digits and the highlight tests see it.
    if (kind == 11 || kind == 12) id = NpcRecord(actor.TransformNpcId).U16(14);
  }
  // 2. Nothing to draw.
  TJmaFrame frame;
  // This and the other early returns before the hit test leave Hit and Hovered at their earlier
  // values.
  if (IndexRecord[0] == 0 || !CurrentFrame(frame) || !frame.Present) return false;
  uint64_t selection = SelectionGeneration();

  // 3. Position.
  int64_t x = 0, y = 0;
  if (!LayerPosition(*this, actor, map, x, y, links)) return false;
  // Placing a rider may have loaded a mount frame from this very set; while
  // the selection stands, the frame read above is still the current one.
  if (SelectionGeneration() != selection) {
    if (!CurrentFrame(frame) || !frame.Present) return false;
    selection = SelectionGeneration();
  }
  if (frame.Width == 0 || frame.Height == 0) return false;
  // A short pixel block is never drawn (nor hit).
  if (frame.Pixels.size() < size_t(frame.Stride) * frame.Height) return false;

  // 4.
  if (id < 1000) return false;
  // 5. Scale.
  TLayerScale s = LayerScale(actor, f, battle, map, links);
  const bool plain = scaled == 0;
  // Clears the size class on the actor itself, so SetLift below adds no size lift, and the cleared
  // values remain after the call.
  if (plain) {
    s = TLayerScale{};
    actor.FigureStyle = 0;
    actor.ShadowOn = 0;
  }
  // 6. Lifts.
  y += SetLift(*this, id, actor, s, map);

  // 7.-10. Colours.
  // The current entry's palette: the frame's own unless the questions asked
  // since made another frame current.
  const uint8_t* storedPalette =
      SelectionGeneration() == selection ? frame.Palette : CurrentPaletteBytes();
  if (storedPalette == nullptr) return false;
  // Silhouettes and players of body type 0 keep the recipe's default kind and digits, so no look
  // digits reach it.
  const bool playerBody0 = IsPlayerKind(actor) && actor.BodyType == 0;
  role_draw::TDyeRecipe recipe;
  if (!f.Silhouette && !playerBody0) {
    FixZeroLook(actor);
    if (IsSimpleDyeSet()) {
      recipe.Kind = role_draw::TDyeRecipe::Simple;
      recipe.Digits = actor.PattDigits;
    } else {
      recipe.Kind = role_draw::TDyeRecipe::Triples;
      // Written in place: the array returned and assigned is a string move.
      role_draw::LookDigitsFor(id, actor.PattDigits, recipe.Digits);
      links::Call(links.CostumeDigits, id, actor, recipe.Digits);
      recipe.Warm = warm != 0;
    }
  }
  // The recipe is what the dye cache is searched by. Whatever else comes to influence the dyed
  // colours must go into it, or an entry made for other settings would be found.
  recipe.Silhouette = f.Silhouette != 0;
  recipe.Key254 = KeysEntry254(id);
  recipe.ColourKind = f.ColourKind;
  // A palette whose bytes have not moved since it was dyed is not read again.
  const uint64_t generation = BytesGeneration();
  const role_draw::TDyeCache::TEntry* found =
      DyeCache.FindBySource(storedPalette, generation, recipe);
  if (found == nullptr) {
    // Palette is handed to Get as the source of the dye, so it has to be loaded before that call.
    LoadCurrentPalette();
    found = &DyeCache.Get(Palette, recipe, storedPalette, generation);
  }
  const role_draw::TDyeCache::TEntry& dyed = *found;
  // A copy, because the highlight step writes into Palette and the cached entry must keep its
  // colours.
  Palette = dyed.Dyed;
  // The cached table unless the highlight below changes the palette.
  const uint16_t* tableData = dyed.Table.data();
  TPalette16 table;
  uint64_t tableHash = dyed.TableHash;
  uint64_t tableStamp = dyed.TableStamp;
  // The table read when the highlight below leaves the palette alone.
  bool tableCurrent = true;

  // 11. Hit test against the unflipped block.
  const TFrameBox box{frame.CanvasWidth, frame.CanvasHeight,   frame.PictureX,
                      frame.PictureY,    int32_t(frame.Width), int32_t(frame.Height)};
  const bool flipV = f.FlipV != 0;
  const TPlacement placed =
      role_draw::PlaceFrame(role_draw::Edge(x), role_draw::Edge(y), box, s, flipV);
  if (HitTest(*this, actor, id, frame, placed, box, s)) hit = true;
  // Zone kind 23 ends here without drawing. Besides a pixel hit, a mouse less than 10 pixels away
  // from the figure's point on both axes counts.
  if (f.ZoneKind == 23) {
    const TMouseInfo* main = MouseInfo;
    if (main && std::llabs(int64_t(main->x) - x) < 10 && std::llabs(int64_t(main->y) - y) < 10)
      hit = true;
    return hit;
  }
  // 12. Highlight colour.
  if ((battle || f.Silhouette) && (hit || Hovered)) {
    role_draw::SetEntry(Palette, 255, 255, 255, 10);
    tableCurrent = false;
  }

  // 13. Placement with the extra offset.
  const TPlacement at = role_draw::Shifted(placed, dx, dy);

  // 14.-15. Pixels, flipped through the scratch bytes, and looked up in the
  // table once for as long as the cache keeps them.
  if (!tableCurrent) {
    role_draw::PaletteTo16(Palette, table);
    tableData = table.data();
    tableHash = TFigureCache::TableHash(tableData);
    // The table was built here and has no stamp from the dye cache, so its freshly computed hash
    // has to identify it.
    tableStamp = 0;
  }
  TLayerSource pixels(*this, frame, flipV, f.FlipH != 0, tableData, tableHash, tableStamp);

  // 16. Draw.
  const int32_t screenW = ScreenWidth, screenH = ScreenHeight;
  const bool fighter = f.Fighter != 0;
  const bool equipShown = plain && f.EquipPreview && links::Ask(links.EquipWindowShown, false);
  // A dead fighter, or a ghost without either protection, is not blitted normally; the faint mode
  // 3 pass further down shows it instead.
  bool noMainBlit = fighter && ((f.GhostFlag && !f.ProtectA && !f.ProtectB) || f.Dead);
  bool equipHighlight = false;
  if (equipShown) {
    noMainBlit = true;
    equipHighlight = true;
    // Makes the highlight pass below treat the layer as hovered; the flag is cleared again before
    // returning.
    hit = true;
  }
  const bool hovered = hit || Hovered;
  const bool canHighlight = actor.TargetId != -2 && CanHighlight(id);
  auto draw = [&](uint8_t mode, uint32_t color) {
    pixels.Blit(screenW, screenH, at, box, mode, color);
  };
  // Strips are drawn whatever noMainBlit says. Stretch takes its rectangles by reference, so it
  // gets copies of them.
  if (f.Sliced) {
    role_draw::TStrip strips[256];
    const int32_t count = role_draw::SliceStrips(at.Left, at.Top, box, s, f.SliceCount, f.SliceKind,
                                                 f.SliceMode, f.SliceOffset, strips);
    for (int32_t i = 0; i < count && FrameBuffer; ++i) {
      TRect dst = strips[i].Dst, src = strips[i].Src;
      pixels.Stretch(screenW, screenH, dst, src, blend, White(alpha));
    }
  } else if (!f.SecondWindow && !noMainBlit && !(f.EquipPreview && f.Highlight)) {
    draw(blend, White(alpha));
  }
  // Laid over the whole placement, also when the layer was sliced or its normal blit was left out.
  if (tint != 0) draw(4, tint);
  if (!fighter) {
    if (hovered && canHighlight && !f.SecondWindow &&
        !role_draw::IsUnhighlightedNpc(actor.CharId) && (!battle || equipHighlight))
      draw(3, White(140));
  } else {
    const auto field = BattleFieldNow();
    const bool highlighted = f.Highlight || (f.HighlightOnHover && hovered && canHighlight) ||
                             (field.Exists && field.HoverFlag && !field.ChoosingTarget &&
                              !field.MoveCommandOpen && hovered && canHighlight);
    // Tested before the highlight, so a ghost or dead fighter keeps alpha 100 even while hovered.
    if (noMainBlit)
      draw(3, White(100));
    else if (highlighted)
      draw(f.EquipPreview && id != 9071 && id != 9072 ? 2 : 3,
           White(f.EquipPreview && id != 9071 && id != 9072 ? 170 : 140));
  }
  int32_t secondW = 0, secondH = 0;
  // The zero sizes matter if the question leaves them unset, since Blit draws nothing for a width
  // or height of 0.
  if (f.SecondWindow && plain && links::Ask(links.SecondWindowSize, false, secondW, secondH)) {
    // Goes through the same TLayerSource, so a copy already looked up for this drawing serves the
    // second window too.
    pixels.Blit(secondW, secondH, at, box, blend, White(alpha));
    if (!fighter && hovered && canHighlight && (!battle || equipHighlight))
      pixels.Blit(secondW, secondH, at, box, 3, White(140));
  }
  // 17.
  if (equipShown) hit = false;
  return hit;
}
