/*
 * Holds the Form1 pointer and copies the 16-bit frame buffer to the display's back surface.
 */
#include "shell/main_form.h"

#include <cstring>

#include "graphics/primitives.h"
#include "platform/display.h"
#include "shell/shell_globals.h"

TForm1* Form1 = nullptr;

void TForm1::PresentBuffer(bool ClearAfter) {
  if (!DXDraw1 || !FrameBuffer) return;
  platform::SurfaceLock lock;
  if (DXDraw1->LockBackSurface(lock)) {
    const int32_t srcPitch = 2 * ScreenWidth;
    if (lock.Width == ScreenWidth && lock.Height == ScreenHeight) {
      CopyRows16(ScreenWidth, ScreenHeight, lock.Bits, FrameBuffer, DXDraw1->BitCount(), lock.Pitch,
                 srcPitch);
    } else {
      // A back surface of another size goes through the clipping copy, which is given both sizes.
      CopyRowsClipped16(lock.Width, lock.Height, lock.Bits, FrameBuffer, DXDraw1->BitCount(),
                        lock.Pitch, srcPitch, 0, 0, ScreenWidth, ScreenHeight);
    }
    DXDraw1->UnlockBackSurface();
  }
  // The buffer is zeroed even when the surface could not be locked, so that frame is dropped and
  // the next starts empty.
  if (ClearAfter) std::memset(FrameBuffer, 0, size_t(ScreenWidth) * ScreenHeight * 2);
}
