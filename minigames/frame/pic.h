#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rect.h"

// An animated sprite cut from one vertical strip picture (frame 0 on top),
// stepped by call count: its owner calls it once a frame. Owners set the
// fields directly as well as through the operations.
class TPic {
 public:
  TPic() = default;
  virtual ~TPic() = default;

  std::string Name;
  int32_t PicIndex = 0;  // -1: the picture exists nowhere (nothing draws or steps)
  int32_t Frame = 0;
  int32_t LastFrame = 0;
  int32_t Tick = 0;
  int32_t TicksPerFrame = 4;  // a frame stays TicksPerFrame + 1 animated calls
  int32_t FrameHeight = 0;
  int32_t FrameWidth = 0;
  TRect SrcRect{};

  // Looks the picture up: loose in pic\, then in the packs.
  void SetPicture(std::string_view Picture);
  void LoadPicture(std::string_view Picture);
  void SetFrames(int32_t Width, int32_t Height, int32_t AFrameHeight, int32_t ALastFrame);
  void SetSourceSize(int32_t Width, int32_t Height) { SrcRect = TRect{0, 0, Width, Height}; }
  void SetTicksPerFrame(int32_t N) { TicksPerFrame = N; }
  void SetTick(int32_t N) { Tick = N; }
  void Rewind() {
    Tick = 0;
    Frame = 0;
  }
  bool IsLastFrame() const { return Frame >= LastFrame; }
  bool IsFirstFrame() const { return Frame == 0; }
  TRect FrameRect(int32_t N) const {
    return TRect{0, N * FrameHeight, FrameWidth, (N + 1) * FrameHeight};
  }

  // SrcRect, keyed into the frame buffer; no stepping.
  virtual void Draw(int32_t X, int32_t Y);
  void DrawFrame(int32_t X, int32_t Y, int32_t N);
  void DrawFrameEx(int32_t X, int32_t Y, uint8_t Level, int32_t N);
  // The current frame, then one step.
  virtual void DrawAnimated(int32_t X, int32_t Y, bool ToBuffer);
  void DrawAnimatedBackward(int32_t X, int32_t Y);

 protected:
  // Draws the current frame keyed (into the frame buffer or on the surface)
  // and answers whether the call stepped.
  bool DrawAndStep(int32_t X, int32_t Y, bool ToBuffer);
};

// The four claw sprites of the claw machines.
class TPicNormal : public TPic {
 public:
  TPicNormal();
};

class TPicMoving : public TPic {
 public:
  TPicMoving();
  void Draw(int32_t X, int32_t Y) override { DrawAnimated(X, Y, true); }
};

class TPicCatching : public TPic {
 public:
  TPicCatching();
  void Draw(int32_t X, int32_t Y) override { DrawAnimated(X, Y, true); }
  void DrawAnimated(int32_t X, int32_t Y, bool ToBuffer) override;
};

class TPicDroping : public TPic {
 public:
  TPicDroping();
  void DrawAnimated(int32_t X, int32_t Y, bool ToBuffer) override;
};

// A falling object: a position, an optional strip animation that loops one
// frame a call, a kind and an active flag; its owner moves and tests it.
class TTobj {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t FrameHeight = 0;
  int32_t FrameWidth = 0;
  int32_t Frame = 0;
  int32_t PicIndex = -1;
  TRect SrcRect{};
  int32_t HotX = 0;
  int32_t HotY = 0;
  int32_t Kind = 0;
  int32_t LastFrame = 0;
  uint8_t Active = 0;
  int32_t Speed = 0;

  // Only an active object draws (when it has a picture) and steps.
  void Draw();
};

// The games' picture lookups; each answers -1 when the picture exists nowhere.
// By name, else from the packs.
int32_t SportPicture(std::string_view Name);
// Loose in pic\ first, then by name and the packs.
int32_t SportPictureOrFile(std::string_view Name);
// A JPEG picture: loose in pic\ when FileFirst, then the JPEG packs.
int32_t SportJpg(std::string_view Name, bool FileFirst);
// The middle of a falling or flying object's box, where its explosion
// plays: each half pixel rounded to the even neighbour.
TPoint BoxMiddle(const TRect& Box);
// A number from a digit strip (0..9 stacked from the top, each a tenth of
// its height): digit k of the decimal text from (X + k * width, Y), into
// the frame buffer or keyed onto the screen. Below 0 draws 0.
void DrawStripNumber(int32_t Pic, int32_t X, int32_t Y, int32_t Value, bool ToBuffer);
