// Strip sprites: the call-counted animation of TPic with the claw variants,
// and the looping falling object.
#include "minigames/frame/pic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "platform/display_globals.h"

// A picture PicDB already knows is used without touching the disk. After a load the name is looked
// up again, and that lookup alone decides success: PicIndex stays -1 if the file gave nothing.
void TPic::LoadPicture(std::string_view Picture) {
  if (!PicDB) {
    PicIndex = -1;
    return;
  }
  PicIndex = PicDB->IndexOfName(Picture);
  if (PicIndex != -1) return;
  PicDB->LoadBmpFile(ExeDir + "pic\\", Picture, 0, true);
  PicIndex = PicDB->IndexOfName(Picture);
}

// The packs are tried only when LoadPicture found nothing, so a loose file wins over a packed
// picture of the same name. Name is kept even when both fail.
void TPic::SetPicture(std::string_view Picture) {
  Name = std::string(Picture);
  LoadPicture(Picture);
  if (!PicDB) return;
  PicIndex = PicDB->IndexOfName(Picture);
  if (PicIndex != -1) return;
  PicDB->LoadFromPacks(Picture, 0, 0, true);
  PicIndex = PicDB->IndexOfName(Picture);
}

void TPic::SetFrames(int32_t Width, int32_t Height, int32_t AFrameHeight, int32_t ALastFrame) {
  // The source covers Height, not AFrameHeight, so a plain Draw shows that whole area until a
  // frame call replaces SrcRect. Frame and Tick are not reset; a reused sprite needs Rewind.
  SrcRect = TRect{0, 0, Width, Height};
  FrameWidth = Width;
  FrameHeight = AFrameHeight;
  LastFrame = ALastFrame;
}

void TPic::Draw(int32_t X, int32_t Y) {
  if (PicIndex == -1 || !PicDB) return;
  PicDB->DrawRectToBuffer(PicIndex, X, Y, SrcRect, nullptr);
}

void TPic::DrawFrame(int32_t X, int32_t Y, int32_t N) {
  if (PicIndex == -1 || !PicDB) return;
  // N is not clamped, so the caller keeps it within the strip. SrcRect stays on this frame for a
  // later Draw, while Frame and Tick are untouched.
  SrcRect = FrameRect(N);
  PicDB->DrawRectToBuffer(PicIndex, X, Y, SrcRect, nullptr);
}

void TPic::DrawFrameEx(int32_t X, int32_t Y, uint8_t Level, int32_t N) {
  if (PicIndex == -1 || !PicDB) return;
  SrcRect = FrameRect(N);
  PicDB->DrawAddRectFast(PicIndex, X, Y, SrcRect, Level);
}

// PicIndex is not tested here, so callers must do it. With TicksPerFrame 4, four calls raise Tick
// from 0 to 4 and the fifth resets it and steps, giving five draws per frame.
bool TPic::DrawAndStep(int32_t X, int32_t Y, bool ToBuffer) {
  // The step below can leave Frame at LastFrame + 1. Pulling it back here makes the last frame
  // hold instead of running off the strip.
  if (Frame > LastFrame) Frame = LastFrame;
  SrcRect = FrameRect(Frame);
  if (PicDB) {
    if (ToBuffer)
      PicDB->DrawRectToBuffer(PicIndex, X, Y, SrcRect, nullptr);
    else
      PicDB->DrawRect(PicIndex, X, Y, SrcRect, true, 0);
  }
  if (Tick < TicksPerFrame) {
    ++Tick;
    return false;
  }
  Tick = 0;
  ++Frame;
  return true;
}

void TPic::DrawAnimated(int32_t X, int32_t Y, bool ToBuffer) {
  if (PicIndex == -1) return;
  DrawAndStep(X, Y, ToBuffer);
}

void TPic::DrawAnimatedBackward(int32_t X, int32_t Y) {
  if (PicIndex == -1) return;
  // Mirrors the forward clamp: a step down from frame 0 leaves -1, and the next call returns it to
  // 0, so the first frame holds.
  if (Frame < 0) Frame = 0;
  SrcRect = FrameRect(Frame);
  if (PicDB) PicDB->DrawRectToBuffer(PicIndex, X, Y, SrcRect, nullptr);
  if (Tick < TicksPerFrame) {
    ++Tick;
    return;
  }
  Tick = 0;
  --Frame;
}

namespace {

// SrcRect starts on the top frame, so a plain Draw works before any animated call.
void Preset(TPic& P, const char* Picture, int32_t Height, int32_t ALastFrame, int32_t Ticks) {
  P.SetPicture(Picture);
  P.FrameWidth = 154;
  P.FrameHeight = Height;
  P.LastFrame = ALastFrame;
  P.TicksPerFrame = Ticks;
  P.SrcRect = TRect{0, 0, 154, Height};
}

}  // namespace

TPicNormal::TPicNormal() {
  Preset(*this, "CatcherBasic", 126, 0, 4);
}

TPicMoving::TPicMoving() {
  Preset(*this, "CatcherMoving", 235, 4, 1);
}

TPicCatching::TPicCatching() {
  Preset(*this, "Catching", 242, 5, 4);
}

void TPicCatching::DrawAnimated(int32_t X, int32_t Y, bool) {
  if (PicIndex == -1) return;
  // The pace is changed only on a step, when Frame already names the frame about to show. Frame 2
  // then lasts 19 calls and the others 5.
  FrameWidth = 154;
  // The claw holds closed (frame 2) four times as long.
  if (DrawAndStep(X, Y, true)) TicksPerFrame = Frame == 2 ? 18 : 4;
}

TPicDroping::TPicDroping() {
  Preset(*this, "CatcherDroping", 128, 4, 10);
}

void TPicDroping::DrawAnimated(int32_t X, int32_t Y, bool) {
  if (PicIndex == -1) return;
  FrameWidth = 154;
  // Frame 0 runs at the preset pace of 10, or 11 calls; frame 1 lasts 16 and later frames 5.
  if (DrawAndStep(X, Y, true)) TicksPerFrame = Frame == 1 ? 15 : 4;
}

// X and Y place the hot spot, not the corner. An active object without a picture still steps, and
// LastFrame 0 keeps it on frame 0.
void TTobj::Draw() {
  if (Active == 0) return;
  SrcRect = TRect{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight};
  if (PicIndex != -1 && PicDB)
    PicDB->DrawRectToBuffer(PicIndex, X - HotX, Y - HotY, SrcRect, nullptr);
  Frame = Frame < LastFrame ? Frame + 1 : 0;
}

int32_t SportPicture(std::string_view Name) {
  return PicDB ? PicDB->IndexOrLoad(Name) : -1;
}

int32_t SportPictureOrFile(std::string_view Name) {
  if (!PicDB) return -1;
  if (PicDB->IndexOfName(Name) < 0) PicDB->LoadBmpFile(ExeDir + "pic\\", Name, 0, true);
  // Returns the index of a file just loaded, or falls back to the packs if there was none.
  return PicDB->IndexOrLoad(Name);
}

int32_t SportJpg(std::string_view Name, bool FileFirst) {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfJpg(Name);
  if (index >= 0) return index;
  if (FileFirst) {
    PicDB->LoadJpgFile(ExeDir + "pic\\", Name);
    index = PicDB->IndexOfJpg(Name);
    if (index >= 0) return index;
  }
  PicDB->LoadFromPacks(Name, PackKindJpg, 0, false);
  return PicDB->IndexOfJpg(Name);
}

// nearbyint follows the current rounding mode, to even by default: edges 10 and 15 give 12.5 and
// so 12, while 10 and 17 give 13.5 and so 14.
TPoint BoxMiddle(const TRect& Box) {
  // Summed as doubles: a server's box may lie anywhere, and the middle of
  // two 32-bit values is one.
  return {int32_t(std::nearbyint((double(Box.Left) + Box.Right) / 2.0)),
          int32_t(std::nearbyint((double(Box.Top) + Box.Bottom) / 2.0))};
}

// For a strip 200 high each digit is 20 high, so 7 is cut from rows 140 to 160. A strip under ten
// pixels high gives h = 0 and draws nothing.
void DrawStripNumber(int32_t Pic, int32_t X, int32_t Y, int32_t Value, bool ToBuffer) {
  if (Pic < 0 || !PicDB) return;
  const int32_t w = PicDB->PicWidth(Pic), h = PicDB->PicHeight(Pic) / 10;
  if (w <= 0 || h <= 0) return;
  const std::string text = std::to_string(std::max(Value, 0));
  for (size_t k = 0; k < text.size(); ++k) {
    const int32_t d = text[k] - '0';
    const TRect src{0, d * h, w, d * h + h};
    if (ToBuffer)
      PicDB->DrawRectToBuffer(Pic, X + int32_t(k) * w, Y, src, nullptr);
    else
      PicDB->DrawRect(Pic, X + int32_t(k) * w, Y, src, true, 0);
  }
}
