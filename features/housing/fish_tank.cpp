/*
 * Moves, feeds and draws the contents of the tank, with stepping and drawing as separate passes.
 * StepAll and Sink change positions, while the Draw methods advance the animation frames and also
 * switch off food that lies outside the host. ChaseFood overwrites the targets that the next Step
 * follows. EatTest passes the frame box of each active fish to TFoodManage, which switches eaten
 * pieces off and reports them through the host's Action and ActionArg. Pool slots are reused, so
 * Active decides whether a fish is drawn or can eat; StepAll does not look at it.
 */
#include "features/housing/fish_tank.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "graphics/pic_db.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/random.h"
#include "platform/rect.h"

TFishManage* FishManage = nullptr;
TFoodManage* FoodManage = nullptr;

namespace {
namespace fish_tank {

// The swim area is fixed and does not follow the host's size; TFish::Draw corrects for a narrower
// host.
constexpr int32_t kSwimWidth = 550, kSwimHeight = 310;
constexpr int32_t kChaseRange = 150;
constexpr int32_t kDiveAfter = 100;
constexpr double kDiveMs = 1000, kFrameMs = 500, kBubbleFrameMs = 4;

// A missing picture or database measures 0, so a fish without a picture gets an empty frame and
// the whole swim area as its range.
int32_t PictureWidth(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicWidth(index) : 0;
}

int32_t PictureHeight(int32_t index) {
  return index >= 0 && PicDB ? PicDB->PicHeight(index) : 0;
}

// One axis towards its target; reaching or passing it stops on it.
int32_t Toward(int32_t at, int32_t target, int32_t step) {
  if (at < target) return std::min(at + step, target);
  return std::max(at - step, target);
}

// Moves on by one frame at most per call and restarts the wait from now, so a long pause is not
// caught up. With every at 500 and tick at 1000, a call at 1499 changes nothing and one at 2600
// moves a single frame.
void Advance(int32_t& frame, double& tick, double now, double every) {
  if (now - tick < every) return;
  frame = (frame + 1) % 4;
  tick = now;
}

}  // namespace fish_tank
}  // namespace

// The sheet holds four frames across and two rows, one per direction. A 400 by 120 picture gives
// frames of 100 by 60 and ranges of 450 and 250, which keep the whole frame inside the swim area.
// The ranges must be set before place and target are drawn from them. Diver is left to the caller.
void TFish::SetKind(int32_t Index) {
  namespace f = fish_tank;
  Active = Index >= 0 ? 1 : 0;
  Picture = Index >= 0 ? Index : -1;
  FrameWidth = f::PictureWidth(Picture) / 4;
  FrameHeight = f::PictureHeight(Picture) / 2;
  RangeX = f::kSwimWidth - FrameWidth;
  RangeY = f::kSwimHeight - FrameHeight;
  X = Random(RangeX);
  Y = Random(RangeY);
  TargetX = Random(RangeX);
  TargetY = Random(RangeY);
  BoostX = BoostY = 0;
}

void TFish::Reset() {
  Picture = -1;
  Active = 0;
  FrameWidth = FrameHeight = RangeX = RangeY = 0;
  X = Y = TargetX = TargetY = 0;
  BoostX = BoostY = 0;
}

void TFish::Step(double Now) {
  if (Diver) {
    if (Diving) return DiveStep(Now);
    // At 3 pixels a step, the 34th step brings Swum to 102 and the next call starts the dive.
    // Clearing Swum keeps the fish from diving again as soon as this dive ends; the target stays,
    // so the leg then goes on.
    if (Swum >= fish_tank::kDiveAfter) {
      Diving = 1;
      DiveStart = Now;
      Swum = 0;
      return;
    }
  }
  // A leg ends when X arrives, even if Y is still short of its target. This is also where the
  // extra speed of a food chase ends.
  if (X == TargetX) {
    TargetX = Random(RangeX);
    TargetY = Random(RangeY);
    Swum = 0;
    // With a MinDepth of 100, a drawn target of 40 becomes 100.
    if (MinDepth != 0 && TargetY <= 100) TargetY = MinDepth;
    BoostX = BoostY = 0;
    TargetY = std::clamp(TargetY, 10, 250);
    if (TargetX < 10) TargetX = 10;
  }
  Row = X > TargetX ? 0 : 1;
  ComputeSteps();
  if (X != TargetX) {
    X = fish_tank::Toward(X, TargetX, StepX);
    Swum += StepX;
  }
  if (Y != TargetY) Y = fish_tank::Toward(Y, TargetY, StepY);
}

// The longer axis gets 5 and the shorter its share, then X is capped at 3 and Y at 2. For dx 100
// and dy 40 that is 5 and 2, so steps of 3 and 2. For dx 100 and dy 10 the share 0.5 rounds to 0,
// and Y waits until dx has shrunk. The early return avoids dividing 0 by 0.
void TFish::ComputeSteps() {
  const double dx = std::abs(X - TargetX), dy = std::abs(Y - TargetY);
  if (dx == 0 && dy == 0) return;
  double sx = 5, sy = 5;
  if (dx > dy)
    sy = 5 * dy / dx;
  else
    sx = 5 * dx / dy;
  // Ties go to even, as the game rounds.
  StepX = std::min(int32_t(std::nearbyint(sx)), 3);
  StepY = std::min(int32_t(std::nearbyint(sy)), 2);
  // An axis whose share rounded to 0 gets no boost, or a chasing fish would drift along it too
  // early.
  if (StepX > 0) StepX += BoostX;
  if (StepY > 0) StepY += BoostY;
}

void TFish::DiveStep(double Now) {
  Y += 1;
  if (Y >= RangeY || Now - DiveStart >= fish_tank::kDiveMs) Diving = 0;
}

void TFish::Draw(int32_t X0, int32_t Y0, int32_t HostWidth, double Now) {
  if (!Active || !PicDB) return;
  // A frame reaching past the host's right edge is drawn further left, without changing X: at X
  // 500 with a frame of 100 and a host of 560, the excess is 40 and it appears at 460.
  int32_t excess = X + FrameWidth - HostWidth;
  if (excess > 0)
    Row = 1;
  else
    excess = 0;
  const TRect src{Frame * FrameWidth, Row * FrameHeight, (Frame + 1) * FrameWidth,
                  (Row + 1) * FrameHeight};
  PicDB->DrawRect(Picture, X0 + X - excess, Y0 + Y, src, true, 0);
  fish_tank::Advance(Frame, AnimTick, Now, fish_tank::kFrameMs);
}

TFishManage::TFishManage() {
  KindPictures[0] = -1;
  for (int32_t k = 1; k <= kKinds; ++k) {
    const std::string name = "fish_0" + std::to_string(k);
    KindPictures[size_t(k)] = PicDB ? PicDB->IndexOrLoad(name) : -1;
  }
  for (int32_t s = 1; s <= 2; ++s) {
    Fish[size_t(s)].SetKind(KindPictures[size_t(s)]);
    Fish[size_t(s)].MinDepth = 100;
  }
  OwnedKinds.reserve(kLastBought - kFirstBought + 1);
}

void TFishManage::StepAll(double Now) {
  for (int32_t s = 1; s < kSlots; ++s)
    Fish[size_t(s)].Step(Now);
}

void TFishManage::DrawAll(int32_t X0, int32_t Y0, int32_t HostWidth, double Now) {
  for (int32_t s = 1; s < kSlots; ++s)
    Fish[size_t(s)].Draw(X0, Y0, HostWidth, Now);
}

// Aims each fish at its nearest sinking piece, measured between top-left corners. Of pieces 120
// and 90 pixels away the second wins; a lone piece 160 away is ignored. On equal distances the
// earlier piece stays chosen.
void TFishManage::ChaseFood(const TFoodManage& Food) {
  for (int32_t s = 1; s < kSlots; ++s) {
    TFish& fish = Fish[size_t(s)];
    double best = 999.0;
    int32_t chosen = 0;
    for (int32_t j = 0; j < TFoodManage::kPieces; ++j) {
      const TFood& piece = Food.Food[size_t(j)];
      if (!piece.Active) continue;
      // The tank's own two fish ignore food until it has sunk to their depth.
      if (s <= 2 && piece.Y < fish.MinDepth) continue;
      const int32_t dx = fish.X - piece.X, dy = fish.Y - piece.Y;
      const double d = std::sqrt(double(dx * dx + dy * dy));
      if (best > d) {
        best = d;
        chosen = j;
      }
    }
    if (best >= fish_tank::kChaseRange) continue;
    const TFood& target = Food.Food[size_t(chosen)];
    fish.TargetX = target.X;
    fish.TargetY = target.Y;
    fish.BoostX = fish.BoostY = 2;
    if (fish.X == target.X) fish.Row = 0;
  }
}

void TFishManage::EatTest(TFoodManage& Food, TFishTankHost& Host) {
  for (int32_t s = 1; s < kSlots; ++s) {
    const TFish& fish = Fish[size_t(s)];
    if (fish.Active) Food.EatTest(fish.X, fish.Y, s, fish.FrameHeight, fish.FrameWidth, Host);
  }
}

void TFishManage::ResetBought() {
  for (int32_t s = kFirstBought; s <= kLastBought; ++s)
    Fish[size_t(s)].Reset();
}

bool TFishManage::Owns(uint8_t Kind) const {
  return std::find(OwnedKinds.begin(), OwnedKinds.end(), Kind) != OwnedKinds.end();
}

void TFishManage::LoadFish(std::string_view Payload) {
  OwnedKinds.clear();
  ResetBought();
  net::Reader r(Payload, 3);
  for (int32_t s = kFirstBought; s <= kLastBought; ++s) {
    const uint8_t kind = r.u8();
    // The kind byte has been read by now, so a skipped slot does not shift the ones after it.
    if (kind == 0 || kind > kKinds) continue;
    TFish& fish = Fish[size_t(s)];
    fish.Diver = kind == 6 ? 1 : 0;
    fish.SetKind(KindPictures[kind]);
    if (!Owns(kind)) OwnedKinds.push_back(kind);
  }
}

void TFishManage::AddFish(int32_t Kind) {
  if (Kind < 1 || Kind > kKinds) return;
  for (int32_t s = kFirstBought; s <= kLastBought; ++s) {
    TFish& fish = Fish[size_t(s)];
    if (fish.Active) continue;
    fish.Diver = Kind == 6 ? 1 : 0;
    // Reset leaves the dive fields alone, so a reused slot must clear them or the new fish could
    // start in mid-dive.
    fish.Diving = 0;
    fish.Swum = 0;
    fish.SetKind(KindPictures[size_t(Kind)]);
    if (!Owns(uint8_t(Kind))) OwnedKinds.push_back(uint8_t(Kind));
    return;
  }
}

void TFood::Draw(int32_t Picture, int32_t W, int32_t H, int32_t X0, int32_t Y0, int32_t HostWidth,
                 int32_t HostHeight, double Now) {
  if (!Active) return;
  if (X > HostWidth || Y > HostHeight) {
    Active = 0;
    return;
  }
  if (PicDB && Picture >= 0)
    PicDB->DrawRect(Picture, X0 + X, Y0 + Y, TRect{0, Frame * H, W, (Frame + 1) * H}, true, 0);
  fish_tank::Advance(Frame, AnimTick, Now, fish_tank::kFrameMs);
}

TFoodManage::TFoodManage() {
  FoodPicture = PicDB ? PicDB->IndexOrLoad("FishFood") : -1;
  FrameWidth = fish_tank::PictureWidth(FoodPicture);
  FrameHeight = fish_tank::PictureHeight(FoodPicture) / 4;
}

void TFoodManage::DrawAll(int32_t X0, int32_t Y0, int32_t HostWidth, int32_t HostHeight,
                          double Now) {
  for (TFood& piece : Food)
    piece.Draw(FoodPicture, FrameWidth, FrameHeight, X0, Y0, HostWidth, HostHeight, Now);
}

void TFoodManage::DeactivateAll() {
  for (TFood& piece : Food)
    piece.Active = 0;
}

// At speed 1 a piece dropped at 0 is lost on its 251st step, when Y becomes 251.
void TFoodManage::Sink(TFishTankHost& Host) {
  for (TFood& piece : Food) {
    if (!piece.Active) continue;
    piece.Y += piece.Speed;
    if (piece.Y <= kBottom) continue;
    Host.Action = 6;
    Host.SendTankAction();
    piece.Active = 0;
  }
}

// One call can eat several pieces, with one request for each. A piece is switched off at once, so
// where two fish overlap the lower slot gets it.
void TFoodManage::EatTest(int32_t X, int32_t Y, int32_t Slot, int32_t H, int32_t W,
                          TFishTankHost& Host) {
  for (TFood& piece : Food) {
    if (!piece.Active || piece.X < X || piece.X > X + W || piece.Y < Y || piece.Y > Y + H) continue;
    Host.Action = 1;
    Host.ActionArg = uint8_t(Slot);
    piece.Active = 0;
    Host.SendTankAction();
  }
}

void TFoodManage::Drop(const TFishTankHost& Host) {
  for (TFood& piece : Food) {
    if (piece.Active) continue;
    piece.Active = 1;
    // The press is in screen pixels; the piece needs tank pixels.
    piece.X = Host.PressX - Host.TankScreenLeft();
    piece.Y = 0;
    piece.Speed = 1;
    return;
  }
}

int32_t TFoodManage::ActiveCount() const {
  return int32_t(std::count_if(Food.begin(), Food.end(), [](const TFood& f) { return f.Active; }));
}

// An idle bubble has one chance in fifty per step to start. Rising 2 at a time from 210, it
// reaches 10 after 100 steps and is switched off on the next.
void TTankBubble::Step() {
  if (Active) {
    if (Y > Top)
      Y -= Rise;
    else
      Active = 0;
    return;
  }
  if (Random(50) != 0) return;
  Active = 1;
  X = SourceX;
  Y = SourceY;
  Top = 10;
}

TBubbleManage::TBubbleManage() {
  if (PicDB) {
    // The file has to be loaded before its name can be looked up.
    PicDB->LoadBmpFile(ExeDir + "default\\", "Icon_Bubble_2", 0, false);
    Picture = PicDB->IndexOfName("Icon_Bubble_2");
  }
  FrameWidth = fish_tank::PictureWidth(Picture);
  FrameHeight = fish_tank::PictureHeight(Picture) / 4;
  Bubbles[1].SourceX = 100;
  Bubbles[1].SourceY = 210;
  Bubbles[2].SourceX = 450;
  Bubbles[2].SourceY = 160;
}

void TBubbleManage::StepAll() {
  Bubbles[1].Step();
  Bubbles[2].Step();
}

void TBubbleManage::DrawAll(int32_t X0, int32_t Y0, double Now) {
  for (size_t i = 1; i <= 2; ++i) {
    TTankBubble& b = Bubbles[i];
    if (!b.Active) continue;
    if (PicDB && Picture >= 0)
      PicDB->DrawRect(Picture, X0 + b.X, Y0 + b.Y,
                      TRect{0, b.Frame * FrameHeight, FrameWidth, (b.Frame + 1) * FrameHeight},
                      true, 0);
    fish_tank::Advance(b.Frame, b.AnimTick, Now, fish_tank::kBubbleFrameMs);
  }
}
