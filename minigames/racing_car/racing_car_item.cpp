// The road's moving items: frames by kind, bounds, the crash effect; and
// the small timing and overlap tests the road games share.
#include "minigames/racing_car/racing_car_item.h"

#include <algorithm>
#include <string>

#include "actors/light.h"
#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"
#include "platform/clock.h"

namespace {

bool RacingPointIn(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace

bool MsElapsed(uint32_t Ms, double Stamp) {
  return TicksSince(Stamp) >= Ms;
}

bool MsWithin(uint32_t Ms, double Stamp) {
  return double(GetTickCount()) > Stamp && TicksSince(Stamp) < Ms;
}

uint8_t CornersInRect(const TRect& A, const TRect& B, int32_t Margin) {
  const TRect in{A.Left + Margin, A.Top + Margin, A.Right - Margin, A.Bottom - Margin};
  const int32_t l = B.Left + Margin, t = B.Top + Margin;
  const int32_t r = B.Right - Margin, b = B.Bottom - Margin;
  uint8_t mask = 0;
  if (RacingPointIn(in, l, t)) mask |= 1;
  if (RacingPointIn(in, l, b)) mask |= 2;
  if (RacingPointIn(in, r, t)) mask |= 4;
  if (RacingPointIn(in, r, b)) mask |= 8;
  return mask;
}

TSport_RacingCar_MoveItem::TSport_RacingCar_MoveItem(uint8_t AKind, int32_t X, int32_t Y) {
  if (AKind != kNone) Init(AKind, X, Y);
}

TSport_RacingCar_MoveItem::~TSport_RacingCar_MoveItem() = default;

void TSport_RacingCar_MoveItem::Init(uint8_t AKind, int32_t X, int32_t Y) {
  Kind = AKind;
  Frame = 1;
  Exploding = false;
  Swerves = 0;
  int32_t w = 0, h = 0;
  for (int32_t n = 1; n <= 4; ++n) {
    std::string name;
    switch (Kind) {
      case kCar:
        name = "CarPlayer_" + std::to_string(n);
        break;
      case kChaser:
        name = "CarEnemy1_" + std::to_string(n);
        break;
      case kEnemy:
        name = "CarEnemy2_" + std::to_string(n);
        break;
      case kStone:
        name = "RacingStone";
        break;
      default:
        break;
    }
    const int32_t pic = name.empty() ? -1 : SportPicture(name);
    Pictures[size_t(n - 1)] = pic;
    if (pic >= 0 && PicDB) {
      w = std::max(w, PicDB->PicWidth(pic));
      h = std::max(h, PicDB->PicHeight(pic));
    }
  }
  OwnSpeed = Kind == kChaser || Kind == kEnemy ? 20 : 0;
  // One effect per item, replayed: a spawn allocates nothing more.
  if (!Effect) Effect = std::make_unique<TMLight>();
  if (Kind == kCar)
    Effect->Play("S10130", 12, 0, 50);
  else if (Kind == kStone)
    Effect->Play("S10338", 7, 0, 50);
  else
    Effect->Play("S10136", 13, 0, 150);
  SetBounds(X, Y, w, h);
  Inactive = false;
}

void TSport_RacingCar_MoveItem::SetBounds(int32_t X, int32_t Y, int32_t AWidth, int32_t AHeight) {
  if (AWidth != 0 && AHeight != 0) {
    Width = AWidth;
    Height = AHeight;
  }
  Bounds = TRect{X, Y, X + Width, Y + Height};
  CentreX = X + Width / 2;
  CentreY = Y + Height / 2;
}

void TSport_RacingCar_MoveItem::Animate() {
  if (Inactive) return;
  if (Kind == kStone)
    Frame = 1;
  else
    Frame = Frame >= 4 || Frame < 1 ? 1 : uint8_t(Frame + 1);
}

void TSport_RacingCar_MoveItem::Draw() const {
  if (Inactive || !Visible || Kind < kCar || Kind > kStone || !PicDB) return;
  const int32_t pic = Pictures[size_t(std::clamp<int32_t>(Frame, 1, 4) - 1)];
  if (pic >= 0) PicDB->Draw(pic, Bounds.Left, Bounds.Top, true, 0);
}

void TSport_RacingCar_MoveItem::DrawExplosion() {
  if (!Exploding || !Effect) return;
  Effect->Draw(CentreX, CentreY);
  if (Effect->CurrentFrame >= Effect->FrameCount) {
    Exploding = false;
    Effect->CurrentFrame = 0;
  }
}
