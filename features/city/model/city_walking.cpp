/*
 * Joins the actors to the city grid's path search. A walk turns map positions into points relative
 * to the grid origin, searches in the current city kind, turns the cells back into pixels and
 * copies them to the actor. A jump skips the search and only asks whether the cell under the mouse
 * is in the area. Both stop early when there is no grid.
 */
#include "features/city/model/city_walking.h"

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "features/city/model/architecture_mng.h"
#include "features/events/event_manage.h"
#include "player/player.h"

uint8_t CurrentCityKind() {
  return EventManage ? EventManage->CityStage : uint8_t(0);
}

void FindCityWalkPath(TBasePlayer& actor) {
  // Set before the grid test, so a failed search leaves no old path to follow.
  actor.PathCount = 0;
  const TArchitectureMng* grid = PlayerCityGrid();
  if (!grid) return;
  const TViewFrame view = CurrentViewFrame();
  const auto relative = [&](int32_t x, int32_t y) {
    return TPoint{int32_t(int64_t(x) - grid->OriginX), int32_t(int64_t(y) - grid->OriginY)};
  };
  TArchitectureMng::TWalkPath path{};
  int32_t count = 0;
  grid->FindWalkPath(relative(actor.PosX, actor.PosY), relative(actor.DestX, actor.DestY), 1,
                     view.ViewX, view.ViewY, view.DisplayWidth, view.DisplayHeight, count, path,
                     CurrentCityKind());
  grid->PathToScreenPoints(count, path, TArchitectureMng::kPathPoints);
  for (int32_t i = 1; i <= count; ++i)
    actor.PathPoints[size_t(i)] = {path[size_t(i)].X, path[size_t(i)].Y};
  actor.PathCount = count;
}

bool JumpPlayerTo(TPlayer& player, int32_t mouseX, int32_t mouseY, int32_t x, int32_t y) {
  const TArchitectureMng* grid = PlayerCityGrid();
  if (!grid) return false;
  const TViewFrame view = CurrentViewFrame();
  const TPoint cell = grid->ScreenToCell(
      {int32_t(int64_t(mouseX) + view.ViewX), int32_t(int64_t(mouseY) + view.ViewY)});
  // Tests the mouse's cell; (x, y) itself is taken as given.
  if (!grid->PointInArea(cell, CurrentCityKind())) return false;
  player.PosX = x;
  player.PosY = y;
  player.ScreenX = int32_t(int64_t(x) - view.ViewX);
  player.ScreenY = int32_t(int64_t(y) - view.ViewY);
  player.Step();
  return true;
}
