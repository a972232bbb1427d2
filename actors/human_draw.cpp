/*
 * Puts one actor on the screen by choosing a road for it: swimming, battle, vehicle, ride pet or
 * on foot. Draw wraps DrawUnguarded, whose tests run in a fixed order, and the first road that
 * handles the actor ends the drawing. A vehicle road that throws, or a ride pet that cannot be
 * used, falls through to the later steps, where the plain figure gets its furniture lift, bath
 * spray and piano effect. Screen shifts are held in ScreenPointKeeper scopes, but changes to
 * FrameSet, Idle, ShadowOn and TransformState stay in the actor afterwards. DrawTrailCopies sends
 * the actor through Draw again at two stored points.
 */
#include "actors/human_draw.h"

#include <array>
#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_common.h"
#include "actors/follow_npc.h"
#include "actors/horse.h"
#include "actors/human.h"
#include "actors/looks_effects.h"
#include "actors/ride_offsets.h"
#include "actors/traffic_tool.h"
#include "actors/two_entry_table.h"
#include "data/npc_table.h"
#include "platform/arith_errors.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"

namespace figure {

using namespace detail;

namespace {

bool OnScreen(const THuman& a) {
  // Exactly (0, 0) counts as having no place on the screen. The margin of 100 pixels below keeps a
  // figure whose anchor has just left the screen while its picture may still reach into it.
  if (a.ScreenX == 0 && a.ScreenY == 0) return false;
  if (a.ScreenX < -100 || a.ScreenY < -100) return false;
  return a.ScreenX <= int32_t(ScreenWidth) + 100 && a.ScreenY <= int32_t(ScreenHeight) + 100;
}

// Rod offsets on a boat for frame sets 45..53.
constexpr std::array<int32_t, 9> kBoat10X{0, 0, -52, -80, -68, 0, 68, 94, 75};
constexpr std::array<int32_t, 9> kBoat10Y{0, -40, -8, -2, 8, 42, 29, 2, -30};
constexpr std::array<int32_t, 9> kBoat12X{0, 0, -52, -80, -68, 0, 68, 94, 51};
constexpr std::array<int32_t, 9> kBoat12Y{0, -40, -18, 2, 33, 47, 33, 2, -28};

void BoatRod(THuman& a, uint8_t kind, uint8_t hit) {
  // This test comes before the Fishing test, so a frame set outside 45..53 throws even when no rod
  // would be drawn. It keeps the index inside the nine-entry tables.
  if (a.FrameSet < 45 || a.FrameSet > 53) throw ERangeError();
  // Frame set 47 gives index 2, so kind 12 shifts the rod by (-52, -18) and kind 10 by (-52, -8).
  const size_t i = size_t(a.FrameSet - 45);
  const int32_t dx = kind == 12 ? kBoat12X[i] : kBoat10X[i];
  const int32_t dy = kind == 12 ? kBoat12Y[i] : kBoat10Y[i];
  const ScreenPointKeeper point(a);
  a.ScreenX += dx;
  a.ScreenY += dy;
  if (a.Fishing) {
    const int32_t rod = RodPicture(a);
    Role(a, Member(rod, "009"), rod, a.FrameSet, Fixed(hit));
  }
}

uint8_t VehicleKindOf(const THuman& a) {
  if (!a.Vehicle) throw ERangeError();  // nothing to draw: on foot
  // A traffic tool keeps its kind in a field of its own, so the derived type is tested before the
  // general VehicleKind is used.
  if (const auto* tool = dynamic_cast<const Pv_TTrafficTool*>(a.Vehicle.get()))
    return tool->TrafficKind;
  return a.Vehicle->VehicleKind;
}

// The call order is the layer order: back of the vehicle, riders, front of the vehicle.
// VehicleKindOf runs first because it throws for a missing vehicle before anything has been drawn.
void VehicleRoad(THuman& a, const TDrawParams& caller) {
  const uint8_t kind = VehicleKindOf(a);
  Pv_TTrafficTool* vehicle = RiddenVehicle(a);
  // In frame set 46 the kind 12 rod goes under the vehicle and riders; in the other frame sets it
  // is drawn last, over them. The kind 10 rod is drawn last in all of them.
  if (a.TeamRole != 2 && a.FrameSet == 46 && kind == 12) BoatRod(a, 12, caller.Hit);
  if (vehicle) vehicle->DrawBehind();
  DrawVehicleRiders(a, caller);
  if (vehicle && a.TeamRole != 2 && vehicle->NeedsFrontLayer()) vehicle->DrawFront();
  if (kind == 10) BoatRod(a, 10, caller.Hit);
  if (a.FrameSet != 46 && kind == 12) BoatRod(a, 12, caller.Hit);
}

// Draws the actor on its ride pet; false when the owner or the pet is
// missing (the actor is then drawn on foot).
bool RidePetRoad(THuman& a, const TDrawParams& caller) {
  const THuman* localHuman = LocalHuman();
  const bool local = localHuman && localHuman->CharId == a.CharId;
  TBasePlayer* owner = OwnerById(a.CharId);
  if (!owner) return false;
  TFollowNpc* pet = owner->RidePetFigure.get();
  // All the false returns come before the first change to the actor or the pet, so the caller can
  // go on drawing on foot from an untouched state.
  if (!pet || !pet->Carried || (a.RidePetSlot == 0 && pet->RidingPet != 2)) return false;

  const uint8_t emote = owner->EmotePlaying;
  // For other players the emote is cleared only while the pet's fields are filled in, and it is
  // back before the pet is drawn.
  if (!local) owner->EmotePlaying = 0;
  pet->Visible = 1;
  pet->ShadowOn = 1;
  pet->FrameCount = a.FrameCount;
  pet->FrameSet = TBasePlayer::RidePetFrameSet(a);
  pet->ScreenX = a.ScreenX;
  pet->ScreenY = a.ScreenY;
  if (!local) owner->EmotePlaying = emote;
  pet->Draw();

  // An idle rider moves up ten frame sets, so 4 becomes 14 and 17 becomes 27, while 18 and above
  // stay. The new value remains in the actor after this drawing.
  if (a.Idle && a.FrameSet < 18) a.FrameSet = uint8_t(a.FrameSet + 10);
  uint16_t word = 0;
  // The pet's class is looked up for the local player alone. For others it stays 0, which leads to
  // the picture word of the NPC record, or to 0 when there is no record.
  const uint8_t petClass = local ? NpcClass(pet->CharId) : 0;
  if (petClass != 0) {
    word = petClass == 4 ? 4000 : 5000;
  } else {
    const tables::RecordView r = NpcRecord(pet->CharId);
    word = r.Data ? r.U16(14) : 0;
  }
  if (RidePet) RidePet->SetRiderPose(a.CharId, word);
  // The pet was drawn with its shadow on, so the rider's is switched off. The rider comes after
  // the pet and therefore lies over it.
  a.ShadowOn = 0;
  DrawFigure(a, WithSelector(caller, 255));
  return true;
}

// The furniture lift of seats 39060, 39190 and 39427; undone after drawing.
struct FurnitureLift {
  int32_t Dx = 0;
  int32_t Dy = 0;
};

std::optional<TFurnitureView> FurnitureOf(uint32_t number) {
  return links::Ask(FigureLinks().Furniture, std::optional<TFurnitureView>(), number);
}

FurnitureLift LiftFor(const THuman& a) {
  FurnitureLift lift;
  if ((a.Kind != 1 && a.Kind != 2) || a.FurnitureInUse == 0) return lift;
  const std::optional<TFurnitureView> obj = FurnitureOf(a.FurnitureInUse);
  if (!obj) return lift;
  // The parity of the picture number picks the side: picture 7 shifts the figure by 4, picture 8
  // by -4. Furniture other than the three seats leaves both shifts at 0.
  const int32_t side = PictureNumber(obj->Picture) % 2 != 0 ? 4 : -4;
  if (obj->ItemId == 39060 || obj->ItemId == 39190 || obj->ItemId == 39427) {
    lift.Dy = -13;
    lift.Dx = side;
  }
  return lift;
}

void BathSpray(THuman& a) {
  if (!a.Bathing) return;
  const std::optional<TFurnitureView> bath = FurnitureOf(a.BathFurniture);
  if (!bath || bath->ItemId != 39025) return;
  TFigurePictures& pics = FigurePictures();
  const std::string name = PictureNumber(bath->Picture) % 2 != 0 ? "spray_1" : "spray_2";
  int32_t spray = pics.IndexOfName(name);
  if (spray < 0) {
    // The picture is loaded on first use, and its index has to be asked for again afterwards. It
    // may still be negative, which is tested below.
    pics.LoadFromPacks(name);
    spray = pics.IndexOfName(name);
  }
  // Runs 1, 2, 3, 1 and so on, one step per drawing, and any other value restarts at 1. The step
  // is taken even when the picture is missing.
  a.SprayFrame = uint8_t(a.SprayFrame >= 1 && a.SprayFrame < 3 ? a.SprayFrame + 1 : 1);
  if (spray < 0) return;
  // The three frames are stacked vertically in one picture. With a picture height of 120, h is 40
  // and frame 2 covers rows 40 to 80.
  const int32_t h = pics.PicHeight(spray) / 3;
  const TRect frame{0, h * (a.SprayFrame - 1), pics.PicWidth(spray), h * a.SprayFrame};
  pics.DrawRectToBuffer(spray, bath->X - bath->Width / 2 + 135, bath->Y - bath->Height / 2 + 70,
                        frame);
}

void PianoEffect(const THuman& a) {
  if ((a.Kind != 1 && a.Kind != 2) || !a.PianoPlaying) return;
  const std::optional<TFurnitureView> obj = FurnitureOf(a.FurnitureInUse);
  if (!obj || obj->ItemId != 39110 || PictureNumber(obj->Picture) % 2 == 0) return;
  TFigurePictures& pics = FigurePictures();
  const int32_t effect = pics.IndexOfName("9331");
  if (effect < 0) return;
  pics.DrawToBuffer(effect, a.ScreenX - 105, a.ScreenY - 155);
  // Under hover the same picture is added a second time at the same point, on top of the normal
  // one.
  if (obj->Hover) pics.DrawAdd(effect, a.ScreenX - 105, a.ScreenY - 155, 15);
}

// The ride pet figure of the owner of a castle figure; nullptr when missing.
const THuman* OwnerRidePet(const THuman& a) {
  const TBasePlayer* owner = OwnerById(a.CharId);
  return owner ? owner->RidePetFigure.get() : nullptr;
}

// The tests run from the most special state to plain swimming, and each special case returns.
// Pictures are drawn with the fixed parameters, so the caller's blend, alpha and tint do not reach
// them.
void WaterRoad(THuman& a, uint8_t hit) {
  const TDrawParams fixed = Fixed(hit);
  if (a.TeamRole == 4) return;
  if (a.BattleState != 0 && a.BattleState != 4) {
    // ActionForState returns 8 for an idle actor, so clearing Idle makes it choose 0, or 18 on a
    // horse. Idle stays cleared after the drawing.
    a.Idle = 0;
    if (a.Kind == 3)
      Role(a, Member(1016, "001"), 1016, a.FrameSetForAction(a.ActionForState()), fixed);
    else
      Role(a, Member(9000, "009"), 9000, 0, fixed);
    return;
  }
  if (a.PoseFlag8) {
    a.SetAction(8);
    Role(a, Member(9017, "009"), 9017, a.FrameSet, fixed);
    return;
  }
  const TFigureLinks& L = FigureLinks();
  if (a.CastleFigureFlag && !links::Ask(L.IsWarEnemy, false, a.CharId)) {
    if (const THuman* pet = OwnerRidePet(a))
      Role(a, Member(9082, "009"), 9082, pet->FrameSet, fixed);
    return;
  }
  // The swimming sets start at 66 and follow the direction, so direction 3 uses frame set 69.
  const uint8_t swim = uint8_t(66 + THuman::DirectionOfFrameSet(a.FrameSet));
  switch (a.Kind) {
    case 1:
    case 2:
      // The body is drawn before the head so that the head lies on top. BodyType 3 with
      // BodyPicture 2 and LookVariant 1 draws 4002 and then 4101. Body types other than 3 and 4
      // draw nothing here.
      if (a.BodyType == 3) {
        Role(a, Member(4000 + a.BodyPicture, "004"), 4000 + a.BodyPicture, swim, fixed);
        Role(a, Member(4100 + a.LookVariant, "004h"), 4100 + a.LookVariant, swim, fixed);
      } else if (a.BodyType == 4) {
        Role(a, Member(5000 + a.BodyPicture, "005"), 5000 + a.BodyPicture, swim, fixed);
        Role(a, Member(5100 + a.LookVariant, "005h"), 5100 + a.LookVariant, swim, fixed);
      }
      if (a.TransformState == 1) a.TransformState = 2;
      return;
    case 4:
    case 14:
    case 24: {
      const uint8_t petClass = NpcClass(a.CharId);
      if (petClass != 0) {
        const tables::RecordView r = NpcRecord(a.CharId);
        const int32_t head = r.Data ? r.U16(81) : 0;
        const int32_t body = petClass * 1000;
        const std::string_view bodies = petClass == 4 ? "004" : "005";
        const std::string_view heads = petClass == 4 ? "004h" : "005h";
        Role(a, Member(body, bodies), body, swim, fixed);
        Role(a, Member(head, heads), head, swim, fixed);
      } else {
        // A transformed actor shows the record of TransformNpcId; 0 there means its own CharId is
        // used.
        const tables::RecordView r = NpcRecord(a.TransformNpcId ? a.TransformNpcId : a.CharId);
        if (!r.Data) return;
        const int32_t picture = r.U16(14);
        Role(a, MemberOrNone(picture, "001"), picture, swim, fixed);
      }
      return;
    }
    case 16:
      Role(a, Member(1043, "001"), 1043, a.FrameSetForAction(a.ActionForState()), fixed);
      return;
    default:
      return;
  }
}

// The battle road: the whole figure with its overlays while the local
// player is in battle.
void BattleRoad(THuman& a, const TDrawParams& caller) {
  if (a.OnHorse && a.Action == 18 && a.Horse) a.Horse->Draw(a);
  DrawLevelAura(a);
  DrawFigure(a, WithSelector(caller, a.FrameLoop));
  uint8_t frame = a.FrameIndex;
  // Taken after DrawFigure and written back below, so the overlays drawn in between cannot move
  // the actor's animation.
  const uint8_t copy = frame;
  if (a.WeaponOverlay && a.Action != 8 && HasFullFigure(a, 1) && a.Kind != 2 && a.Kind != 4 &&
      a.Kind != 24 && !a.Gathering) {
    const int32_t w = a.NpcWord90;
    // The stored word is one above the picture: 4001 draws 4000 from "004w", 5000 draws 4999 from
    // "004w", and 5001 draws 5000 from "005w". Lower words have no overlay.
    const std::string_view family = w > 5000 ? "005w" : w >= 4001 ? "004w" : "";
    if (!family.empty())
      RoleDrawer().DrawRole(Member(w - 1, family), w - 1, a.FrameSet, a.FrameCount, frame, a,
                            caller.Hit, copy, caller.Blend, caller.Alpha, caller.Tint, 0, 0);
  }
  if (!RobotFlag(a, 1)) DrawBattleStanceLight(a);
  a.FrameIndex = copy;
  const THuman* local = LocalHuman();
  // This depends on the local player being a castle figure, not on the actor being drawn.
  if (!(local && local->CastleFigureFlag)) DrawEquipGlow(a);
}

}  // namespace

int32_t RodPicture(const THuman& a) {
  // Two grades share one picture step of 4: for BodyType 0, grades 1 and 2 give 9001, grades 3 and
  // 4 give 9005. Integer division rounds toward zero, so grade 0 also lands in the first step.
  return 9001 + a.BodyType + 4 * ((int32_t(a.FishingRodGrade) - 1) / 2);
}

static void DrawUnguarded(THuman& a, uint8_t hit, uint8_t blend, int32_t alpha, int32_t tint) {
  const TFigureLinks& L = FigureLinks();
  const TDrawParams caller{hit, blend, alpha, tint, 255};
  const TDrawParams fixed = Fixed(hit);

  // This figure is handled before the position and screen tests, so those do not hide it. An error
  // ends its drawing here.
  if (a.Kind == 3 && a.CharId == 19314) {
    try {
      const int32_t picture = SpecialNpcFigure(a);
      Role(a, Member(picture, "009"), picture, 0, fixed);
    } catch (...) {
    }
    return;
  }
  if (links::Ask(L.ViewerShown, false)) return;
  // Reset before the remaining early returns, so an actor skipped by them does not keep the mark
  // from an earlier frame.
  a.DrawnInWater = 0;
  if (a.PosX == 0 && a.PosY == 0 && !LocalInBattle()) return;
  if (!OnScreen(a)) return;
  // Figures drawn with hit 0 pass this test. In scene drawing, Kind 3 still shows on the maps
  // found in the table.
  if (hit != 0 && links::Ask(L.BattleShown, false) &&
      (a.Kind != 3 || !IsInTwoEntryTable(LocalMapNo(), true, false)))
    return;
  if (links::Ask(L.InBattleRoyale, false) && links::Ask(L.IsFoe, false, a.CharId)) return;
  if (links::Ask(L.IsWarEnemy, false, a.CharId)) return;
  if (a.GroundAttr == 8) a.DrawnInWater = 1;
  // Water is tested before battle, so a swimmer takes this road even while the local player
  // fights. An actor in a vehicle goes on to the tests below.
  if (a.GroundAttr == 8 && a.VehicleState == 0) {
    WaterRoad(a, hit);
    return;
  }
  if (LocalInBattle()) {
    BattleRoad(a, caller);
    return;
  }
  // Reached only when the local player is not in battle: a fighting actor is replaced by picture
  // 9000. Those with TeamRole 2 show nothing unless their state is 13.
  if (a.Kind != 3 && a.BattleState != 0 && a.BattleState != 4) {
    if (a.Kind == 6) return;
    if (a.BattleState == 13 || a.TeamRole != 2) Role(a, Member(9000, "009"), 9000, 0, fixed);
    return;
  }
  // The limit on CharId makes the narrowing to 16 bits exact; a larger id would otherwise name a
  // different NPC.
  if (a.Kind == 3 && NpcTable && a.CharId <= 0xFFFF &&
      NpcTable->IsKind6Or9To10(uint16_t(a.CharId))) {
    const tables::RecordView r = NpcRecord(a.CharId);
    if (r.Data) {
      const int32_t picture = r.U16(14);
      Role(a, MemberOrNone(picture, "001"), picture, a.FrameSet, WithSelector(caller, a.FrameLoop));
    }
    return;
  }
  if (a.VehicleState == 2 && !links::Ask(L.IsSpeakerFigure, false, a)) {
    try {
      VehicleRoad(a, caller);
      return;
    } catch (...) {
      // Drawn on foot below.
    }
  }
  // RidePetRoad stands last because it draws as a side effect, so it must run only once the other
  // conditions hold.
  if (a.RidingPet == 1 && a.RobotStyle == 0 &&
      !(a.HasRobotLook() && IsInTwoEntryTable(LocalMapNo(), false, false)) &&
      RidePetRoad(a, caller))
    return;
  if (a.WorkPose || a.KeepFrameLoop) {
    DrawFigure(a, WithSelector(caller, a.FrameLoop));
    return;
  }
  {
    // The block ends the lift before the effects below, so PianoEffect places its picture from the
    // unshifted screen point.
    const FurnitureLift lift = LiftFor(a);
    const ScreenPointKeeper point(a);
    a.ScreenY += lift.Dy;
    a.ScreenX += lift.Dx;
    DrawLevelAura(a);
    DrawFigure(a, WithSelector(caller, 255));
  }
  BathSpray(a);
  PianoEffect(a);
  a.DrawRisingText();
  if (!a.CastleFigureFlag) DrawEquipGlow(a);
}

void Draw(THuman& a, uint8_t hit, uint8_t blend, int32_t alpha, int32_t tint) {
  // An error of one actor's drawing (a layer's range error) ends that
  // actor's drawing only, never the frame.
  try {
    DrawUnguarded(a, hit, blend, alpha, tint);
  } catch (...) {
  }
}

void DrawTrailCopies(THuman& a) {
  if (!LocalInBattle() || a.TrailMode != 7) return;
  // While this is set, ApplyDrawOffsets does nothing, so the copies get no shifts or copies of
  // their own. Draw swallows errors, so the reset below is reached.
  a.DrawingTrail = 1;
  {
    const ScreenPointKeeper keep(a);
    const int32_t alpha = a.BodyType != 0 ? 35 : 128;
    // Entry 0 of the trail points is not used here. A point of (0, 0) yields no copy, since
    // OnScreen rejects it.
    for (size_t point = 1; point <= 2; ++point) {
      a.ScreenX = a.TrailPoints[point].X;
      a.ScreenY = a.TrailPoints[point].Y;
      Draw(a, 1, 3, alpha, 0);
    }
  }
  a.DrawingTrail = 0;
}

}  // namespace figure
