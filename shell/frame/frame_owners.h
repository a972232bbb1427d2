#pragma once

// What the in-game frame runs of the subsystems in more than a line
// (shell/frame only).
namespace shell::frame {

// The role picture viewer owns the screen while it shows: the frame draws
// it and the world's figures and head texts stay idle.
bool RoleViewerVisible();
// The battle field's overlays over the world view, then the hovered
// fighter's status bar.
void DrawBattleOverlays();
// The furniture aids of house and city maps, made on first use.
void DrawFurnitureLayer();
// The drifting clouds, over the outdoor scenes (kind 0) only.
void DrawClouds();

}  // namespace shell::frame
