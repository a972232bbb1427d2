/*
 * Fills the picture, item-icon and cursor tables with queries on the main form, the local player,
 * the scene and two figure windows. The lambdas read the globals again on every call, so nothing
 * is cached here, and a null global gives false.
 */
#include "app/links.h"

#include <memory>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/cloud_manage.h"
#include "graphics/furniture_overlay.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db_links.h"
#include "graphics/small_pictures.h"
#include "hud/status_info_form.h"
#include "items/equip_form.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "shell/dev/dev_links.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"
#include "world/actor_set.h"
#include "world/map.h"

void WireGraphicsLinks() {
  TPicDBLinks& pics = PicDBLinks();
  // On false, display keeps the caller's value, so the result has to be tested before it is used.
  pics.MainDisplay = [](platform::Display*& display) {
    if (!Form1) return false;
    display = Form1->DXDraw1;
    return true;
  };
  pics.DrawingHeld = [] { return Form1 && Form1->HoldFlag; };
  pics.TransitionRunning = [] { return Form1 && Form1->TransitionRunning(); };
  pics.LocalPlayerInBattle = [] { return LocalPlayer && LocalPlayer->InBattle(); };
  pics.LocalPlayerInRobotStyle = [] {
    return LocalPlayer && (LocalPlayer->RobotStyle != 0 || LocalPlayer->WearsRobotLook != 0);
  };
  // Both coordinates are written or neither is.
  pics.LocalPlayerPosition = [](int32_t& x, int32_t& y) {
    if (!LocalPlayer) return false;
    x = LocalPlayer->X;
    y = LocalPlayer->Y;
    return true;
  };
  ItemIconLinks().ItemFootprint = ItemIconFootprint;

  TCursorLinks& cursor = CursorLinks();
  cursor.FollowMouseWalk = [] { return Form1 && Form1->HoldWalkActive != 0; };
  cursor.InGameWorld = [] { return FCtrl && FCtrl->InWorld; };
  cursor.SceneReady = [] { return HumManage && HumManage->SceneReady != 0; };
  cursor.EquipFigureHovered = [] {
    return EquipForm && EquipForm->Figure && EquipForm->Figure->MouseOver != 0;
  };
  // The Visible test means a closed status window does not count as hovered, whatever MouseOver
  // still holds.
  cursor.StatusFigureHovered = [] {
    return StatusInfoForm && StatusInfoForm->Visible && StatusInfoForm->Figure->MouseOver != 0;
  };
}
