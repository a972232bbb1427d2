// The view origin following the local player, free scrolling by arrow keys
// and direction buttons, the view shake and the castle editor's dragging.
#include <algorithm>

#include "data/map_rules.h"
#include "data/scene_table.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/ground_obj.h"
#include "world/map.h"
#include "world/world_links.h"

namespace {

// Pixels per KeyScroll call; a diagonal takes the full step on both axes.
constexpr int32_t kArrowStep = 40;
constexpr int32_t kButtonStep = 30;

// Half of a step, truncated toward zero (-7 gives -3).
int32_t Half(int32_t d) {
  return d / 2;
}

// In these scene kinds the parallax origin moves along at half the view's speed.
bool ParallaxScene() {
  const uint8_t kind = CurrentSceneKind();
  return kind == 9 || kind == 11;
}

// Codes 1 to 4 are up, right, down, left; 5 to 8 are up-right, down-right, down-left, up-left.
// Code 5 with a step of 40 gives (40, -40); 0 and codes above 8 give no movement.
void DirectionStep(uint8_t direction, int32_t s, int32_t& x, int32_t& y) {
  static constexpr int8_t kX[9] = {0, 0, 1, 0, -1, 1, 1, -1, -1};
  static constexpr int8_t kY[9] = {0, -1, 0, 1, 0, -1, 1, 1, -1};
  x = direction <= 8 ? kX[direction] * s : 0;
  y = direction <= 8 ? kY[direction] * s : 0;
}

bool Between(int32_t v, int32_t low, int32_t high) {
  return v >= low && v <= high;
}

// One axis of following the player: view origin, parallax origin, the map's
// extent on that axis, the view's extent and the screen's middle.
struct Axis {
  // The two origins are references, so Follow and Scroll change the map itself; the remaining
  // members are copies for one call.
  int32_t& view;
  int32_t& parallax;
  int32_t extent;
  int32_t span;
  int32_t middle;
};

// The bottom edge takes the last origin also when it is exactly 0; the right
// edge only when it is above 0.
bool Follow(Axis a, int32_t d, int32_t screenPos, bool parallax, bool edgeAtZero) {
  // The view moves only once the player stands at the screen's middle or beyond it in the
  // direction of travel; before that the origin stays put.
  const int32_t before = a.view;
  if (d < 0 && screenPos <= a.middle) {
    if (a.view + d < 0) {
      a.view = 0;
    } else {
      if (parallax) a.parallax = std::max(0, a.parallax + Half(d));
      a.view += d;
    }
  } else if (d > 0 && screenPos >= a.middle) {
    const int32_t last = a.extent - a.span;
    if (a.view + d + a.span > a.extent) {
      // With an extent of 1000, a span of 800 and the view at 150, a step of 60 would end at 1010,
      // so the view stops at 200. A map smaller than the view makes last negative and leaves the
      // origin alone.
      if (last > 0 || (edgeAtZero && last == 0)) a.view = last;
    } else {
      if (parallax) a.parallax = std::min(last, a.parallax + Half(d));
      a.view += d;
    }
  }
  // Compares positions rather than steps, so pushing against an edge already reached reports no
  // movement.
  return a.view != before;
}

// One axis of free scrolling; the player's screen position moves against the
// view so it keeps its map position.
void Scroll(Axis a, int32_t d, int32_t& screenPos, bool parallax) {
  if (d < 0) {
    if (a.view + d < 0) {
      a.view = 0;
      return;
    }
    if (parallax) a.parallax = std::max(0, a.parallax + Half(d));
  } else if (d > 0) {
    if (a.view + d + a.span > a.extent) {
      a.view = a.extent - a.span;
      return;
    }
    if (parallax) a.parallax = std::min(a.extent - a.span, a.parallax + Half(d));
  } else {
    return;
  }
  links::Call(world::WorldLinks().HideBuildingHotKeys);
  a.view += d;
  // A view going from 400 to 440 takes a screen position of 300 to 260; their sum, the map
  // position, stays 700.
  screenPos -= d;
}

bool EditorFocused() {
  if (!InputDevice) return false;
  return dynamic_cast<TFq_Editor*>(InputDevice->FFocusedObject) != nullptr;
}

void PlaceMarkers(const TMap& map) {
  const world::TWorldLinks& hooks = world::WorldLinks();
  if (!hooks.StatusMarkers) return;
  int32_t pointX = 0;
  int32_t pointY = 0;
  // Without a CityStage link the stage is 0 and the point stays at (0, 0).
  switch (links::Ask(hooks.CityStage, uint8_t(0))) {
    case 1:
      pointX = 1660, pointY = 580;
      break;
    case 2:
      pointX = 1965, pointY = 735;
      break;
    case 3:
      pointX = 2375, pointY = 930;
      break;
    default:
      break;
  }
  for (world::TStatusMarker* marker : hooks.StatusMarkers()) {
    if (!marker) continue;
    if (marker->Tag == 21) {
      marker->X = 551 - map.ViewX;
      marker->Y = -map.ViewY - 61;
      // Hidden only when both hold, which means ViewX above 386 and ViewY above 344.
      marker->Visible = !(marker->X < 165 && marker->Y < -405);
    } else if (marker->Tag == 22) {
      marker->X = pointX - map.ViewX;
      marker->Y = pointY - map.ViewY;
    }
  }
}

}  // namespace

// Returns which axes moved: 1 for horizontal, 2 for vertical, 3 for both, 0 for neither.
uint8_t TMap::FollowScroll() {
  if (!LocalPlayer) return 0;
  TPlayer& player = *LocalPlayer;
  // These scenes keep their origin, and the late loading of ground objects below is skipped too.
  if (player.SceneNumber >= 12056 && player.SceneNumber <= 12061) return 0;

  // The host's step must replace the player's own before dx and dy are read, or the view would
  // follow the wrong movement. If the lookup fails or throws, the player's own step stays in use.
  if (player.RidingKind == 2) {
    int32_t hostX = 0;
    int32_t hostY = 0;
    try {
      if (RideHostStep(player.RideHostId, hostX, hostY)) {
        player.StepX = hostX;
        player.StepY = hostY;
      }
    } catch (...) {
    }
  }
  const int32_t dx = player.StepX;
  const int32_t dy = player.StepY;
  const bool parallax = ParallaxScene();
  uint8_t moved = 0;
  if (Follow({ViewX, ParallaxX, Width, ViewWidth, HalfViewWidth}, dx, player.ScreenX, parallax,
             false))
    moved |= 1;
  if (Follow({ViewY, ParallaxY, Height, ViewHeight, HalfViewHeight}, dy, player.ScreenY, parallax,
             true))
    moved |= 2;

  // Ground objects whose pictures waited until the player came near.
  const int32_t lx = player.X;
  const int32_t ly = player.Y;
  const int32_t count = std::min(GroundObjCount, MaxGroundObjs);
  for (int32_t i = 1; i <= count; ++i) {
    const TGroundObj& obj = *GroundObjs[size_t(i)];
    // Only numbered entries whose picture index is still -1 are candidates, so a picture already
    // there is not loaded again.
    if (GroundObjEntries[size_t(i)].Number == 0 || obj.PictureIndex != -1) continue;
    const bool across =
        Between(obj.X, lx - 400, lx + 400) || Between(obj.X + obj.Width, lx - 400, lx + 400);
    if ((across && Between(obj.Y, ly - 300, ly + 300)) ||
        Between(obj.Y + obj.Height, ly - 300, ly + 300))
      LoadNearGroundObj(i);
  }
  return moved;
}

// A second key turns a straight direction into a diagonal: up (1) plus left gives 8. The opposite
// key changes nothing, so right (2) plus left stays 2.
uint8_t ArrowDirectionAfterKeyDown(uint8_t d, uint16_t key) {
  switch (key) {
    case 37:  // left
      return d == 1 ? 8 : d == 3 ? 7 : d == 0 ? 4 : d;
    case 38:  // up
      return d == 4 ? 8 : d == 2 ? 5 : d == 0 ? 1 : d;
    case 39:  // right
      return d == 1 ? 5 : d == 3 ? 6 : d == 0 ? 2 : d;
    case 40:  // down
      return d == 4 ? 7 : d == 2 ? 6 : d == 0 ? 3 : d;
    default:
      return d;
  }
}

// Undoes one half of a diagonal: up-left (8) without left becomes up (1). When the released arrow
// is not part of a diagonal, the result is 0.
uint8_t ArrowDirectionAfterKeyUp(uint8_t d, uint16_t key) {
  switch (key) {
    case 37:
      return d == 8 ? 1 : d == 7 ? 3 : 0;
    case 38:
      return d == 8 ? 4 : d == 5 ? 2 : 0;
    case 39:
      return d == 5 ? 1 : d == 6 ? 3 : 0;
    case 40:
      return d == 7 ? 4 : d == 6 ? 2 : 0;
    default:
      return d;
  }
}

void TMap::ArrowKeyDown(uint16_t key) {
  ArrowDirection = ArrowDirectionAfterKeyDown(ArrowDirection, key);
  ArrowHeld = 1;
}

void TMap::ArrowKeyUp(uint16_t key) {
  ArrowDirection = ArrowDirectionAfterKeyUp(ArrowDirection, key);
  ArrowHeld = 0;
}

void TMap::SetButtonScroll(uint8_t position) {
  // While ArrowHeld is 1 the buttons cannot change their direction. The upper bound keeps the
  // index inside the nine codes.
  if (ArrowHeld == 1 || position > 8) return;
  // Positions run clockwise from up; codes are those of the arrow keys.
  static constexpr uint8_t kCode[9] = {0, 1, 5, 2, 6, 3, 7, 4, 8};
  ButtonDirection = kCode[position];
}

void TMap::KeyScroll() {
  if (EditorFocused()) return;
  int32_t bx = 0;
  int32_t by = 0;
  // Arrow keys win over the buttons; the button direction counts only while no arrow direction is
  // set.
  if (ArrowDirection != 0) {
    DirectionStep(ArrowDirection, kArrowStep, bx, by);
  } else {
    DirectionStep(ButtonDirection, kButtonStep, bx, by);
  }
  // Without a local player the screen position changes land in these spares, so the view can still
  // scroll.
  int32_t spareX = 0;
  int32_t spareY = 0;
  int32_t& screenX = LocalPlayer ? LocalPlayer->ScreenX : spareX;
  int32_t& screenY = LocalPlayer ? LocalPlayer->ScreenY : spareY;
  const bool parallax = ParallaxScene();
  Scroll({ViewX, ParallaxX, Width, ViewWidth, HalfViewWidth}, bx, screenX, parallax);
  Scroll({ViewY, ParallaxY, Height, ViewHeight, HalfViewHeight}, by, screenY, parallax);

  if (LocalPlayer && LocalPlayer->ViewShake) {
    // One cycle of eight frames moves the view 20 pixels right in all.
    ViewX += LocalPlayer->ShakeCounter <= 20 ? 10 : -10;
    // From 0, the counter gives five frames of +10 (0 to 20) and three of -10 (25 to 35) before it
    // wraps.
    LocalPlayer->ShakeCounter += 5;
    if (LocalPlayer->ShakeCounter >= 40) LocalPlayer->ShakeCounter = 0;
  }
  // Comes last so that the markers use the origin after both scrolling and shaking.
  PlaceMarkers(*this);
}

void TMap::CastleEditScroll() {
  if (InputDevice && InputDevice->FFocusedObject) return;
  if (!LocalPlayer || !FindCastleScene(LocalPlayer->SceneNumber)) return;
  world::TCastleDrag* drag =
      links::Ask(world::WorldLinks().CastleDrag, static_cast<world::TCastleDrag*>(nullptr));
  // A current coordinate of 0 on either axis counts as no drag position.
  if (!drag || !drag->Active || drag->CurX == 0 || drag->CurY == 0) return;
  auto axis = [](int32_t& prev, int32_t cur, int32_t& view, int32_t extent, int32_t span,
                 int32_t& screen) {
    if (prev == cur) return;
    // The view runs against the pointer at four times its distance: a pointer going from 300 to
    // 290 moves the view by +40.
    const int32_t d = (prev - cur) * 4;
    // Stored before the edge tests, so distance dragged against an edge is used up and not applied
    // again on the next call.
    prev = cur;
    if (d < 0) {
      if (view + d < 0) {
        view = 0;
        return;
      }
    } else if (view + d + span > extent) {
      view = extent - span;
      return;
    }
    view += d;
    screen -= d;
  };
  axis(drag->PrevX, drag->CurX, ViewX, Width, ViewWidth, LocalPlayer->ScreenX);
  axis(drag->PrevY, drag->CurY, ViewY, Height, ViewHeight, LocalPlayer->ScreenY);
}
