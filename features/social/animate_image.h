#pragma once
#include <cstdint>
#include <functional>

#include "items/item_icon.h"

// The icons of the social window's actions and emotions page: a picture
// made of square frames stacked downwards that plays while the mouse rests
// on it. Before its own click every release over an icon hands the release
// point to the page (the slot filling), which may end the release there.
// A press lifts the icon onto the drag item: its number and click ride
// along and the icon lies empty until the page's drop gives them back.
class TAnimateImage : public TFq_ItemImage {
 public:
  static constexpr double kFrameInterval = 200;  // ms

  explicit TAnimateImage(TFq_GrBasic* Parent = nullptr);

  uint8_t AnimFrame = 1;
  uint8_t PressState = 0;  // 0 idle, 1 released over the icon, 2 pressed on it
  double LastFrameTime = 0;
  double FrameInterval = kFrameInterval;
  bool Pressed = false;
  // The drag this icon began came from a press that counted (not under a
  // modal box): only such a drag may act as the icon's click.
  bool LiveDrag = false;
  int32_t Number = -1;  // the emotion or action shown; -1 none
  // The page's release step with the screen point; false ends the release.
  std::function<bool(int32_t X, int32_t Y)> OnRelease;

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  // Frames in the picture (height div width); 0 without a picture.
  int32_t FrameCount();
  bool HasContent();

 private:
  bool UnderMouse() const;
};

// The kinds the page tells apart; they add nothing.
class TEmotionImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
};
class TActionImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
};
class TShortCutImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
};
