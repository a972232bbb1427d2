// The road's moving items: frames by kind and their crash effects.
#include "minigames/racing_car/racing_car_item.h"

#include <algorithm>
#include <string>

#include "graphics/pic_db.h"
#include "minigames/frame/pic.h"

// An item of kind kNone skips Init and so has no pictures or size until Init gives it a kind. The
// obstacle slots and Probe start this way.
TSport_RacingCar_MoveItem::TSport_RacingCar_MoveItem(uint8_t AKind, int32_t X, int32_t Y) {
  if (AKind != kNone) Init(AKind, X, Y);
}

TSport_RacingCar_MoveItem::~TSport_RacingCar_MoveItem() = default;

void TSport_RacingCar_MoveItem::Init(uint8_t AKind, int32_t X, int32_t Y) {
  // Must come first, since the switch below reads Kind.
  Restart(AKind);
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
      // The size is the largest width and height of the four frames, so the bounds stay the same
      // while the frames change.
      w = std::max(w, PicDB->PicWidth(pic));
      h = std::max(h, PicDB->PicHeight(pic));
    }
  }
  // MoveObstacles subtracts this from the car's speed; a stone has 0 and moves with the road.
  OwnSpeed = Kind == kChaser || Kind == kEnemy ? 20 : 0;
  if (Kind == kCar)
    PlayEffect("S10130", 12, 50);
  else if (Kind == kStone)
    PlayEffect("S10338", 7, 50);
  else
    PlayEffect("S10136", 13, 150);
  SetBounds(X, Y, w, h);
  Inactive = false;
}

void TSport_RacingCar_MoveItem::Animate() {
  if (Inactive) return;
  // A stone keeps frame 1; the cars run 1, 2, 3, 4 and back to 1.
  if (Kind == kStone)
    Frame = 1;
  else
    Frame = Frame >= 4 || Frame < 1 ? 1 : uint8_t(Frame + 1);
}

void TSport_RacingCar_MoveItem::Draw() const {
  if (Inactive || !Visible || Kind < kCar || Kind > kStone || !PicDB) return;
  // The clamp keeps the index within 0..3 even if Frame is still outside 1..4.
  const int32_t pic = Pictures[size_t(std::clamp<int32_t>(Frame, 1, 4) - 1)];
  if (pic >= 0) PicDB->Draw(pic, Bounds.Left, Bounds.Top, true, 0);
}
