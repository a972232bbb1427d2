// The hint bubble of the control under the mouse.
#include <algorithm>

#include "graphics/primitives.h"
#include "gui/base/gr_basic.h"
#include "gui/base/gui_links.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "text/chinese.h"

namespace {

constexpr TColor kBubbleFill = 0xF98B3D;
constexpr TColor kBubbleFrame = 0xFF0000;
constexpr int32_t kBubbleHeight = 23;

}  // namespace

void TFq_GrBasic::DrawHint() {
  if (!Visible || !ShowHint || Hint.empty()) return;
  const TPoint abs = AbsolutePos();
  // Eight pixels per byte plus seven: ten bytes give 87. The cap at half the range keeps left plus
  // width within 32 bits below.
  const int32_t width = int32_t(std::min<int64_t>(int64_t(Hint.size()) * 8 + 7, INT32_MAX / 2));
  int64_t left = int64_t(abs.X) - 1;
  int64_t top = int64_t(abs.Y) - 26;
  int64_t dx = 0;
  int64_t dy = 0;
  int64_t shift = 0;  // left of the item pop-up: the bubble ends at AbsX + 31

  // The windows of the detachable chat window draw their controls' hints
  // there, and only while it has the focus.
  const bool chat = Parent && Parent->HintsOnChatWindow;
  int32_t targetWidth = ScreenWidth;
  int32_t targetHeight = ScreenHeight;
  const TGuiLinks& s = GuiLinks();
  if (chat) {
    if (!links::Ask(s.ChatWindowActive, false)) return;
    const platform::Display* display =
        links::Ask(s.ChatDisplay, static_cast<platform::Display*>(nullptr));
    if (!display) return;
    targetWidth = display->Width();
    targetHeight = display->Height();
  } else {
    int32_t popLeft = 0, popTop = 0;
    // The bubble moves only for a control that lies left of the pop-up and not more than three
    // pixels above its top.
    if (links::Ask(s.VisibleItemPopup, false, popLeft, popTop) && abs.Y - 3 >= popTop &&
        abs.X < popLeft) {
      // With a width of 87 the shift is 55: the bubble starts at X - 56 and ends at X + 31.
      shift = width - 32;
      left -= shift;
    }
  }

  // Never more rows than the frame buffer holds.
  if (targetWidth <= 0) return;
  // A pixel takes two bytes, hence the halving; the width check above also keeps this division
  // from dividing by zero.
  targetHeight = int32_t(std::min<int64_t>(targetHeight, kFrameBufferBytes / 2 / targetWidth));

  // The bubble ends two pixels before the right edge: on an 800-pixel screen, left 750 and width
  // 87 give dx -39 and left 711.
  if (left + width > ScreenWidth) {
    dx = int64_t(ScreenWidth) - (left + width) - 2;
    left += dx;
  }
  if (left < 0) {
    dx = -left + 2;
    left += dx;
  }
  // No room above the control, so the bubble goes below its top edge: Y 10 gives top -16, then 34.
  if (top < 0) {
    dy = 50;
    top += dy;
  }

  const int32_t l = int32_t(std::clamp<int64_t>(left, INT32_MIN / 2, INT32_MAX / 2));
  const int32_t t = int32_t(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2));
  FillRectARGB16(targetWidth, targetHeight, FrameBuffer, targetWidth * 2, l, t, width,
                 kBubbleHeight, ColorToARGB(TipAlpha, kBubbleFill));
  TRect frame = Rect(l, t, l + width - 1, t + kBubbleHeight - 1);
  FrameRect16(targetWidth, targetHeight, FrameBuffer, frame, kBubbleFrame, 1);
  // The text repeats the bubble's moves through dx, shift and dy, to stay three pixels in and four
  // down from its corner.
  const int64_t textX = int64_t(abs.X) + 2 + dx - shift;
  const int64_t textY = int64_t(abs.Y) - 22 + dy;
  Tju_Chinese::DrawText(int32_t(std::clamp<int64_t>(textX, INT32_MIN / 2, INT32_MAX / 2)),
                        int32_t(std::clamp<int64_t>(textY, INT32_MIN / 2, INT32_MAX / 2)), 2,
                        0xFFFFFF, 0, chat ? 400 : 800, 16, Hint);
}
