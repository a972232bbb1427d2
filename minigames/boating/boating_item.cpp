// The river's moving items: the boats as riding figures, whirlpools and
// stones, their poses, and the knock of an enemy boat that was hit.
#include "minigames/boating/boating_item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/light.h"
#include "actors/traffic_tool.h"
#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "player/local_player.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {

// Builds, poses, animates and draws the things that move on the river, with animation and knocks
// timed by tick-count stamps. Init sets up a figure with a boat or a set of pictures, then places
// the item through SetBounds, which turns the sideways move into a lean in SetPose. Knock throws a
// hit figure off its boat, and from then on KnockStep moves it instead of SetPose until the item
// goes inactive.
double BoatingNow() {
  return double(GetTickCount());
}

}  // namespace

// With kNone nothing is set up: no figure, pictures or sound. The game's Probe member is built
// this way.
TSport_Boating_MoveItem::TSport_Boating_MoveItem(uint8_t AKind, int32_t X, int32_t Y) {
  if (AKind != kNone) Init(AKind, X, Y);
}

// Defined here because the header only forward-declares THuman, and the unique_ptr needs the full
// type to delete it.
TSport_Boating_MoveItem::~TSport_Boating_MoveItem() = default;

void TSport_Boating_MoveItem::SetupFigure() {
  // A figure left from an earlier Init is reused; Knock takes its boat away, so the boat has its
  // own check below.
  if (!Figure) Figure = std::make_unique<THuman>(-1);
  THuman& f = *Figure;
  if (Kind == kBoat) {
    if (LocalPlayer) f.Assign(*LocalPlayer);
    NpcId = 0;
  } else {
    const int32_t r = Random(100);
    // Each of the four figures gets a quarter of the rolls: 0-24, 25-49, 50-74 and 75-99.
    NpcId = r < 25 ? 14626 : r < 50 ? 17450 : r < 75 ? 20022 : 17369;
    f.SetupFromNpcRecord(NpcId);
  }
  f.VehicleState = 2;
  f.VehicleKind = 4;
  f.VehicleItemId = uint16_t(kBoatItem);
  if (!f.Vehicle) {
    auto boat = std::make_unique<Pv_TTrafficTool>(-1);
    // The reference stays good after the move below, since only the ownership changes hands and
    // the object stays where it is.
    Pv_TTrafficTool& tool = *boat;
    const bool known = tool.SetupFromItem(-1, kBoatItem);
    // The boat is drawn under its rider, who lives outside the map's lists.
    tool.DisplayOwner = &f;
    f.Vehicle = std::move(boat);
    // An installation without the boat's item leaves the figure afloat.
    if (known) tool.Mount(f);
  }
}

void TSport_Boating_MoveItem::Init(uint8_t AKind, int32_t X, int32_t Y) {
  Restart(AKind);
  Knocked = false;
  KnockSpeed = 0;
  int32_t w = 0, h = 0;
  Pictures.fill(-1);
  if (Kind == kBoat || Kind == kEnemy) {
    SetupFigure();
    w = kBoatWidth;
    h = kBoatHeight;
  } else {
    for (int32_t n = 1; n <= 4; ++n) {
      // A stone puts the same picture in all four slots, a whirlpool has one picture per frame.
      // The largest width and height become the item's size, so it does not change with the frame.
      const int32_t pic = SportPicture(Kind == kWhirlpool ? "WhirlPool_" + std::to_string(n)
                                                          : std::string("BoatingStone"));
      Pictures[size_t(n - 1)] = pic;
      if (pic >= 0 && PicDB) {
        w = std::max(w, PicDB->PicWidth(pic));
        h = std::max(h, PicDB->PicHeight(pic));
      }
    }
  }
  OwnSpeed = Kind == kEnemy ? 18 : 0;
  switch (Kind) {
    case kBoat:
      PlayEffect("S10151", 5, 150);
      break;
    case kEnemy:
      PlayEffect("S10158", 9, 100);
      break;
    case kWhirlpool:
      PlayEffect("S10168", 10, 100);
      break;
    default:
      PlayEffect("S10338", 7, 50);
      break;
  }
  // Must come before SetBounds, which takes a direction from the move only for an active item.
  Inactive = false;
  // Starts from the new centre, so that placing the item is not taken for a sideways move from its
  // old place.
  PrevCentreX = X + w / 2;
  SetBounds(X, Y, w, h);
  AnimStamp = BoatingNow();
}

void TSport_Boating_MoveItem::SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight) {
  TScrollingRoadItem::SetBounds(X, Y, AWidth, AHeight);
  uint8_t direction = 0;
  // 1 is a move to the left, 3 to the right, 2 straight on; an inactive item gets 0, which leans
  // no way.
  if (!Inactive) direction = CentreX > PrevCentreX ? 3 : CentreX < PrevCentreX ? 1 : 2;
  PrevCentreX = CentreX;
  SetPose(direction);
}

void TSport_Boating_MoveItem::SetPose(uint8_t Direction) {
  if ((Kind != kBoat && Kind != kEnemy) || !Figure) return;
  // A knocked figure slides on its own; taking the centre below would pull it back to the item's
  // rectangle.
  if (Knocked) return KnockStep();
  THuman& f = *Figure;
  f.PosX = f.ScreenX = CentreX;
  f.PosY = f.ScreenY = CentreY;
  const bool tall = NpcId == 17369;
  // The upright pose, with the left lean one below and the right lean one above: 49, 50, 51 for
  // the player, 51, 52, 53 for figure 17369, and 3, 4, 5 for the others.
  uint8_t action = Kind == kBoat ? 50 : tall ? 52 : 4;
  if (Racing && Direction == 1) action = uint8_t(action - 1);
  if (Racing && Direction == 3) action = uint8_t(action + 1);
  f.Action = action;
  f.FrameSet = action;
  // The pose loops through its frames.
  f.FrameLoop = 255;
}

void TSport_Boating_MoveItem::SpinPose() {
  if (!Figure || !MsElapsed(50, PoseStamp)) return;
  const bool cycle17 = NpcId == 14626 || NpcId == 17450 || NpcId == 20022;
  const uint8_t lo = NpcId == 17369 ? 48 : 1;
  const uint8_t hi = NpcId == 17369 ? 55 : cycle17 ? 17 : 7;
  THuman& f = *Figure;
  // An action outside the range, or at its end, starts again at lo. The player's 50 goes to 1,
  // then counts up to 7 and back to 1.
  f.Action = f.Action < hi && f.Action >= lo ? uint8_t(f.Action + 1) : lo;
  f.FrameSet = f.Action;
  PoseStamp = BoatingNow();
}

void TSport_Boating_MoveItem::Knock(const TRect& Test, int32_t Speed) {
  Knocked = true;
  KnockStamp = BoatingNow();
  KnockSpeed = Speed;
  if (Figure) Figure->Vehicle.reset();
  // The overlap of the item and the test rectangle. Each cell of a 3 by 3 grid over Test that it
  // touches votes for a push towards the opposite side; the middle row and column add nothing on
  // their axis.
  const TRect i{std::max(Bounds.Left, Test.Left), std::max(Bounds.Top, Test.Top),
                std::min(Bounds.Right, Test.Right), std::min(Bounds.Bottom, Test.Bottom)};
  const int32_t cw = (Test.Right - Test.Left) / 3, ch = (Test.Bottom - Test.Top) / 3;
  int32_t h = 0, v = 0;
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t col = 0; col < 3; ++col) {
      const TRect cell{Test.Left + col * cw, Test.Top + row * ch, Test.Left + (col + 1) * cw,
                       Test.Top + (row + 1) * ch};
      if (CornersInRect(cell, i, 0) == 0) continue;
      h += col == 0 ? 1 : col == 2 ? -1 : 0;
      v += row == 0 ? 1 : row == 2 ? -1 : 0;
    }
  const int32_t m = KnockSpeed / 4;
  KnockStepX = h * m;
  // At speed 20, m is 5; votes of h 1 and v 2 give steps of 5 and 10. When the vertical votes
  // cancel out, the figure goes up by m instead of staying level.
  KnockStepY = v * m == 0 ? -m : v * m;
}

// Called from SetPose, Animate and Draw, so the distance covered depends on how often these run.
// After 900 ms the item becomes hidden and inactive, and Init has to set it up again.
void TSport_Boating_MoveItem::KnockStep() {
  if (!Knocked) return;
  if (MsElapsed(900, KnockStamp)) {
    Knocked = false;
    KnockSpeed = 0;
    Visible = false;
    Inactive = true;
    return;
  }
  // A pause of 100 ms after the hit, not a step interval: KnockStamp is set in Knock and not
  // renewed here.
  if (!MsElapsed(100, KnockStamp)) return;
  PlaySoundByName("Sound\\SEB0077.wav");
  SpinPose();
  if (!Figure) return;
  Figure->PosX += KnockStepX;
  Figure->ScreenX += KnockStepX;
  Figure->PosY += KnockStepY;
  Figure->ScreenY += KnockStepY;
}

void TSport_Boating_MoveItem::Animate() {
  if (Inactive) return;
  if (Knocked) return KnockStep();
  if (Kind == kStone) {
    Frame = 1;
  } else if (Kind == kWhirlpool && MsElapsed(300, AnimStamp)) {
    Frame = Frame >= 4 || Frame < 1 ? 1 : uint8_t(Frame + 1);
    // Falls back to the first picture when the next one did not load.
    if (Pictures[size_t(Frame - 1)] < 0) Frame = 1;
    AnimStamp = BoatingNow();
  }
}

void TSport_Boating_MoveItem::Draw() {
  if (Inactive || !Visible) return;
  if (Kind == kWhirlpool || Kind == kStone) {
    // The clamp keeps the index valid while Frame is still 0, before Animate has first run.
    const int32_t pic = Pictures[size_t(std::clamp<int32_t>(Frame, 1, 4) - 1)];
    if (pic >= 0 && PicDB) PicDB->Draw(pic, Bounds.Left, Bounds.Top, true, 0);
    return;
  }
  if (!Figure) return;
  // The boat is gone after a knock. Otherwise it is moved to the item's centre before the figure
  // is drawn.
  if (Figure->Vehicle) {
    Figure->Vehicle->PosX = Figure->Vehicle->ScreenX = CentreX;
    Figure->Vehicle->PosY = Figure->Vehicle->ScreenY = CentreY;
  }
  if (Knocked) KnockStep();
  figure::Draw(*Figure, 0, 1, 255, 0);
}
