// The frame tables the animation clock reads.
#include "actors/role_show.h"

#include <exception>

// --- The default frame tables ----------------------------------------------------

namespace {

// The set that serves a picture of the clock's: the body sets for the two
// small-figure body types, the 001 family (with its patch sets) for the rest.
Trole_show* SetOfPicture(int32_t picture) {
  if (picture >= 4000 && picture <= 4099) return RoleShowSet("004");
  if (picture >= 5000 && picture <= 5099) return RoleShowSet("005");
  Trole_show* first = RoleShowSet("001");
  if (Trole_show* part = SelectRoleShowPart(picture, first)) return part;
  return first;
}

}  // namespace

int32_t TRoleFrames::FrameCount(int32_t Picture, uint8_t FrameSet) {
  Trole_show* set = SetOfPicture(Picture);
  return set ? set->FrameCount(Picture, FrameSet, 0, 0) : 0;
}

bool TRoleFrames::IsLayeredPicture(int32_t Picture) {
  return IsCappedAnimationId(Picture);
}

void TRoleFrames::FrameRange(uint8_t FrameSet, uint8_t FrameCount, uint8_t Range, int32_t& High,
                             int32_t& Low) {
  High = HoldEndFrame(FrameSet, Range);
  Low = HoldStartFrame(FrameSet, FrameCount, Range);
}

namespace {

TRoleFrames* installedFrames = nullptr;

}  // namespace

TRoleFrames& RoleFrames() {
  static TRoleFrames sets;
  return installedFrames ? *installedFrames : sets;
}

void SetRoleFrames(TRoleFrames* Frames) {
  installedFrames = Frames;
}

bool LoadRoleFrameMetrics(Trole_show* set, int32_t picture, uint8_t frameSet,
                          TRoleFrameMetrics& out) {
  if (!set) return false;
  try {
    if (set->FrameCount(picture, frameSet, 1) == 0) return false;
    set->LoadActionFrames(picture, 0, frameSet);
  } catch (const std::exception&) {
    return false;
  }
  if (!set->HasCurrentFrame() || set->CurrentId() != picture) return false;
  out = {set->Height, set->OffsetY, set->Width,
         int32_t(set->FrameRecord[14] | set->FrameRecord[15] << 8)};
  return true;
}
