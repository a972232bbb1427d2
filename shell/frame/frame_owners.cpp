/*
 * Runs the parts of the in-game frame that need several subsystems at once. Overlays calls the
 * furniture layer and, during a battle, the battle overlays; WorldScene calls the clouds. The
 * viewer test keeps marked mini maps hidden and lets Present draw the role picture. Only the
 * furniture layer keeps state here between frames; without a player or map it works with zeros.
 */
#include "shell/frame/frame_owners.h"

#include <cstdint>
#include <memory>

#include "battle/field/fight_field.h"
#include "battle/flow/hover_fighter_info.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/cloud_manage.h"
#include "graphics/furniture_overlay.h"
#include "login/role_viewer.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "world/map.h"

namespace shell::frame {

bool RoleViewerVisible() {
  return ShowHumInfoForm && ShowHumInfoForm->Visible;
}

void DrawBattleOverlays() {
  if (TFightField* f = FightField()) {
    f->DrawFighterOverlays();
    f->DrawRoundInfo();
    f->DrawAttackHint();
    f->DrawSelectTargetHint();
    f->DrawNameLine();
  }
  DrawHoverFighterInfo();
}

// The aids are made on first use with the grid picture's presence; the
// housing layer hands them the house layout.
void DrawFurnitureLayer() {
  static TFrameBufferCanvas canvas;
  static std::unique_ptr<TGY_DrawFurniture> aids;
  if (!aids) {
    aids = std::make_unique<TGY_DrawFurniture>(ItemTable);
    aids->LoadGridPicture(ExeDir + "Pic\\Grid.bmp", &canvas);
    // DrawFurniture is a borrowed pointer to the same object; the static aids owns it until the
    // program ends.
    DrawFurniture = aids.get();
  }
  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  const bool furnished = LocalPlayer && IsHouseMap(map) && IsKind0156(LocalPlayer->FloorKind);
  DrawFurnitureFrame(furnished, IsCityMap(map), SceneMap ? SceneMap->ViewX : 0,
                     SceneMap ? SceneMap->ViewY : 0, &canvas);
}

void DrawClouds() {
  if (CloudManage && SceneMap && LocalPlayer && LocalPlayer->SceneKind == 0)
    CloudManage->Draw(SceneMap->ViewX, SceneMap->ViewY);
}

}  // namespace shell::frame
