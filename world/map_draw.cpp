#include "world/map.h"

bool ExpansionNoticeShown = false;

void TMap::DrawGround() {}
void TMap::DrawGroundInMovie() {}
void TMap::DrawGroundInBattle() {}
void TMap::DrawTiles() {}
void TMap::DrawTilesInBattle() {}
void TMap::DrawTilesInMovie() {}
void TMap::DrawSquareTiles() {}
void TMap::DrawTileOverlay(int32_t, int32_t) {}
void TMap::PreloadTiles() {}
void TMap::FreeTilePictures() {}
void TMap::DrawCellOverlay() {}
void TMap::DrawRegionOverlay() {}
void TMap::DrawSoundAreaOverlay() {}
uint32_t TMap::GroundTint() const {
  return (uint32_t(GroundColour.R) << 16) | (uint32_t(GroundColour.G) << 8) | GroundColour.B;
}
