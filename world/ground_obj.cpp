#include "world/ground_obj.h"

#include "world/map.h"

TGroundObj::TGroundObj() = default;
TGroundObj::~TGroundObj() = default;
void TGroundObj::LoadWem(const std::string&, bool) {}
void TGroundObj::Paint() {}
void TGroundObj::PaintAt(int32_t, int32_t) {}
void TGroundObj::PaintInMovie() {}
void TGroundObj::DrawAt(int32_t, int32_t, bool) {}
void TGroundObj::AdvanceFrame() {}
void TGroundObj::Clear() {}
bool TGroundObj::IsNearPlayer() const {
  return false;
}
bool TGroundObj::IsInSight() const {
  return false;
}
void TGroundObj::DrawDebugBox() {}
void TGroundObj::LoadPicture() {}

void TMap::AddGroundObj(int32_t, int32_t, const std::string&) {}
void TMap::ClearGroundObjs() {}
void TMap::LoadNearGroundObj(int32_t) {}
void TMap::ReloadGroundObjPictures(const TRgb&) {}
void TMap::FreeGroundObjPictures(bool) {}
void TMap::PaintObjectsBelow() {}
void TMap::PaintObjectsAbove() {}
void TMap::DrawGroundObjOverlay() {}
