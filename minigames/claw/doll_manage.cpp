// The claw machine's dolls: kinds, looks, places, depth order and grab zones.
#include "minigames/claw/doll_manage.h"

#include <utility>

#include "actors/human_draw.h"
#include "platform/random.h"

// Fills the case with random dolls, lays them out and answers where each can be gripped. The
// constructor picks kinds but no places, so Place must run before the dolls show; Reshuffle does
// both. ScreenX is a doll's middle and ScreenY its bottom line, and the grab zones and motions
// work from these.
catch_doll::TDollManage* DollManage = nullptr;

namespace catch_doll {

namespace {

constexpr uint8_t kKindSixLooks[9] = {4, 4, 4, 6, 7, 0, 5, 2, 6};

}  // namespace

TNpcDoll::TNpcDoll(uint16_t NpcId) : THuman(NpcId) {
  CharId = NpcId;
  FrameIndex = 1;
  // Off the screen until Place gives a position.
  ScreenX = ScreenY = -100;
  PosX = DestX = 475;
  PosY = DestY = 550;
  FigureScaleX = FigureScaleY = 12;
}

int32_t DollWidth(TNpcDoll& D) {
  return figure::FrameWidth(D);
}

int32_t DollHeight(TNpcDoll& D) {
  return figure::FrameHeight(D);
}

TDollManage::TDollManage() {
  Dolls.resize(kDolls);
  for (auto& d : Dolls) {
    const int32_t kind = Random(7) + 1;
    d = std::make_unique<TNpcDoll>(kDollNpcIds[size_t(kind)]);
    Choose(*d, kind);
  }
}

void TDollManage::Choose(TNpcDoll& D, int32_t Kind) {
  const uint16_t id = kDollNpcIds[size_t(Kind)];
  D.PattDigits.fill(4);
  D.SetupFromNpcRecord(id);
  D.DollKind = Kind;
  // Written after the setup from the NPC record, so these nine values replace whatever the digits
  // held.
  if (Kind == 6)
    for (size_t i = 0; i < 9; ++i)
      D.PattDigits[i] = kKindSixLooks[i];
  D.FrameSet = Random(2) == 0 ? kFacingLeft : kFacingRight;
}

void TDollManage::Reshuffle() {
  for (auto& d : Dolls) {
    const int32_t kind = Random(7) + 1;
    // The doll objects are reused, so pointers to them stay valid; Choose doesn't set CharId,
    // hence this line.
    d->CharId = kDollNpcIds[size_t(kind)];
    Choose(*d, kind);
  }
  Place();
}

void TDollSet::Place() {
  for (auto& d : Dolls) {
    const int32_t w = DollWidth(*d);
    const int32_t h = DollHeight(*d);
    // A frame wider than the glass leaves no room to draw from: Random
    // answers 0 for a range below 1.
    d->ScreenX = Random(243 - w / 2) + 336;
    // Random(90) / 4 gives 0 to 22, so a doll 60 high gets a ScreenY of 345 to 367.
    d->ScreenY = Random(90) / 4 + 290 + h - 5;
  }
  SortByDepth();
}

void TDollSet::SortByDepth() {
  for (int32_t i = 0; i < Count(); ++i)
    for (int32_t j = 0; j < Count(); ++j) {
      TNpcDoll& a = *Dolls[size_t(i)];
      TNpcDoll& b = *Dolls[size_t(j)];
      // Full passes with this test leave ScreenY ascending: the last index is lowest on the screen
      // and drawn over the others. Only places are swapped, so each doll keeps its index and kind.
      if (a.ScreenY < b.ScreenY) {
        std::swap(a.ScreenX, b.ScreenX);
        std::swap(a.ScreenY, b.ScreenY);
      }
    }
}

int32_t TDollSet::GrabLeft(int32_t I) const {
  TNpcDoll* d = Doll(I);
  if (!d) return 0;
  const int32_t w = DollWidth(*d);
  if (d->FrameSet == kFacingLeft) {
    // The zone reaches further on the side the doll faces. With ScreenX 400 and width 80 it starts
    // at 340 here, against 360 for the plain half width.
    if (d->DollKind == 1) return d->ScreenX - w + w / 4;
    if (d->DollKind >= 2 && d->DollKind <= 4) return d->ScreenX - w + w / 3;
  }
  return d->ScreenX - w / 2;
}

int32_t TDollSet::GrabRight(int32_t I) const {
  TNpcDoll* d = Doll(I);
  if (!d) return 0;
  const int32_t w = DollWidth(*d);
  if (d->FrameSet == kFacingRight) {
    if (d->DollKind == 1) return d->ScreenX + w - w / 4;
    if (d->DollKind >= 2 && d->DollKind <= 4) return d->ScreenX + w - w / 3;
  }
  return d->ScreenX + w / 2;
}

void TDollSet::MoveLeft(int32_t I, int32_t D) {
  if (TNpcDoll* d = Doll(I)) d->ScreenX -= D;
}

void TDollSet::MoveUp(int32_t I, int32_t D) {
  if (TNpcDoll* d = Doll(I)) d->ScreenY -= D;
}

void TDollSet::SlideDown(int32_t I, int32_t RestY) {
  TNpcDoll* d = Doll(I);
  if (!d) return;
  // Stops exactly at RestY: from 298 with RestY 300 the result is 300, not 301.
  d->ScreenY = d->ScreenY + 3 < RestY ? d->ScreenY + 3 : RestY;
}

void TDollSet::DrawAll() {
  for (auto& d : Dolls)
    figure::Draw(*d, 1, 1, 255, 0);
}

}  // namespace catch_doll
