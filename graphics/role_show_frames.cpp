// Frame-count caps, hold frames, part-slot counts and the frame tables the
// animation clock reads.
#include <algorithm>
#include <string_view>

#include "graphics/role_show.h"
#include "shell/main_form.h"

// The ranges leave gaps on purpose of the test: 4600 to 4720 and 5600 to 5720 are not capped.
bool IsCappedAnimationId(int32_t id) {
  return (id >= 1000 && id <= 1999) || (id >= 3400 && id <= 3999) || (id >= 4000 && id <= 4599) ||
         (id >= 4721 && id <= 4999) || (id >= 5000 && id <= 5599) || (id >= 5721 && id <= 5999) ||
         id == 9082 || (id >= 14000 && id <= 14499) || (id >= 15000 && id <= 15499);
}

// Actions 0 to 73 and 99 have a cap of 4, 2 or 1; 74 to 98 and those from 100 up give 0.
uint8_t ActionFrameCap(uint8_t action) {
  if (action <= 25 || (action >= 32 && action <= 43) || action == 64 || action == 65) return 4;
  if (action == 26 || action == 27 || action == 44 || action == 45 ||
      (action >= 54 && action <= 63) || (action >= 66 && action <= 73))
    return 2;
  if ((action >= 28 && action <= 31) || (action >= 46 && action <= 53) || action == 99) return 1;
  return 0;
}

// Keep the cases in step with HoldEndFrame, since FrameRange pairs the two results. Action 9 holds
// frames 5 to 8, action 30 holds 5 to 6.
uint8_t HoldStartFrame(uint8_t action, uint8_t frameCount, uint8_t hold) {
  if (action <= 7) return 5;
  switch (action) {
    case 9:
    case 11:
    case 13:
    case 15:
      return 5;
    case 8:
    case 10:
    case 12:
    case 14:
      // HoldEndFrame gives 0 for these actions, so with 6 frames the pair is start 6, end 0.
      return frameCount;
    default:
      break;
  }
  if (action >= 26 && action <= 29) return hold != 0 ? hold : 5;
  if ((action >= 30 && action <= 37) || (action >= 40 && action <= 43) ||
      (action >= 62 && action <= 65))
    return 5;
  return frameCount;
}

uint8_t HoldEndFrame(uint8_t action, uint8_t hold) {
  if (action <= 7) return 5;
  switch (action) {
    case 9:
    case 11:
    case 13:
    case 15:
      return 8;
    default:
      break;
  }
  // Both functions answer the same frame here, so the range is a single frame: hold itself, or 5
  // when hold is 0.
  if (action >= 26 && action <= 29) return hold != 0 ? hold : 5;
  if (action >= 30 && action <= 37) return 6;
  if (action >= 40 && action <= 43) return 8;
  if (action >= 62 && action <= 65) return 6;
  return 0;
}

int32_t PartSlotCountFor(std::string_view name, uint8_t memoryMode) {
  // Tested before the memory mode, so these names get 25 slots in either mode. The match is on the
  // whole name.
  for (std::string_view wide : {"001w", "003w", "004w", "005w", "005w_01"})
    if (name == wide) return 25;
  const bool shortMemory = memoryMode == ShortMemory;
  if (name == "006") return shortMemory ? 2 : 3;
  return shortMemory ? 10 : 40;
}

// --- The default frame tables ----------------------------------------------------

namespace {

// The set that serves a picture of the clock's: the body sets for the two
// small-figure body types, the 001 family (with its patch sets) for the rest.
Trole_show* SetOfPicture(int32_t picture) {
  // Only the first hundred ids of each range go here; 4100 already goes to the 001 family.
  if (picture >= 4000 && picture <= 4099) return RoleShowSet("004");
  if (picture >= 5000 && picture <= 5099) return RoleShowSet("005");
  Trole_show* first = RoleShowSet("001");
  if (Trole_show* part = SelectRoleShowPart(picture, first)) return part;
  // Still nullptr while the "001" set has not been made; FrameCount then answers 0.
  return first;
}

}  // namespace

int32_t TRoleFrames::FrameCount(int32_t Picture, uint8_t FrameSet) {
  Trole_show* set = SetOfPicture(Picture);
  // The zeros leave the cap on, so ids that IsCappedAnimationId accepts stay within
  // ActionFrameCap.
  return set ? set->FrameCount(Picture, FrameSet, 0, 0) : 0;
}

bool TRoleFrames::IsLayeredPicture(int32_t Picture) {
  return IsCappedAnimationId(Picture);
}

void TRoleFrames::FrameRange(uint8_t FrameSet, uint8_t FrameCount, uint8_t Range, int32_t& High,
                             int32_t& Low) {
  // Low can lie above High, as with FrameSet 8, so callers must not assume an ordered range.
  High = HoldEndFrame(FrameSet, Range);
  Low = HoldStartFrame(FrameSet, FrameCount, Range);
}

namespace {

// Not owned; nullptr selects the default tables.
TRoleFrames* installedFrames = nullptr;

}  // namespace

TRoleFrames& RoleFrames() {
  // Made on the first call and kept for the run, so the default is there whenever nothing is
  // installed.
  static TRoleFrames sets;
  return installedFrames ? *installedFrames : sets;
}

void SetRoleFrames(TRoleFrames* Frames) {
  // The installed object must outlive its use here; put nullptr back before destroying it.
  installedFrames = Frames;
}
