/*
 * Holds the screen state and heap buffers that drawing shares, and puts off clearing the frame
 * buffer. A due clear is only a flag until SettleFrameBuffer runs, so that call must come before
 * anything draws on or reads FrameBuffer.
 */
#include "platform/display_globals.h"

#include <cstdlib>
#include <cstring>

#include "platform/singletons.h"

std::string ExeDir;
uint16_t* FrameBuffer = nullptr;
uint16_t* StillBuffer = nullptr;
bool FrameBufferClearDue = false;
uint8_t* WorkBuffers[3] = {nullptr, nullptr, nullptr};
[[maybe_unused]] const bool kTrackedFrameBuffer =
    platform::TrackSingleton("FrameBuffer", FrameBuffer);
[[maybe_unused]] const bool kTrackedStillBuffer =
    platform::TrackSingleton("StillBuffer", StillBuffer);
[[maybe_unused]] const bool kTrackedWorkBuffers =
    platform::TrackSingletonSlots("WorkBuffers", WorkBuffers, [] {
      for (uint8_t*& b : WorkBuffers)
        b = nullptr;
    });
uint16_t ScreenWidth = 800;
uint16_t ScreenHeight = 600;
uint16_t ScreenHalfWidth = 400;
uint16_t ScreenHalfHeight = 300;
bool DisplayIs555 = false;
uint32_t FrameTime = 0;
double FrameNow = 0;
TRect ZoomRect;
uint8_t MemoryMode = FullMemory;

void ResetDisplaySwitches() {
  MemoryMode = FullMemory;
}

void SettleFrameBuffer(bool Covered) {
  if (!FrameBufferClearDue) return;
  FrameBufferClearDue = false;
  // At 800 x 600 this zeroes 960,000 of the 1,572,864 bytes; a screen above 786,432 pixels would
  // run past the buffer.
  if (!Covered && FrameBuffer) std::memset(FrameBuffer, 0, size_t(ScreenWidth) * ScreenHeight * 2);
}

void AllocateWorkBuffers() {
  // Freeing first lets a repeated call replace the buffers without leaking them; pointers copied
  // earlier then dangle.
  FreeWorkBuffers();
  FrameBuffer = static_cast<uint16_t*>(std::calloc(kFrameBufferBytes, 1));
  StillBuffer = static_cast<uint16_t*>(std::calloc(kFrameBufferBytes, 1));
  WorkBuffers[0] = static_cast<uint8_t*>(std::calloc(kWorkBuffer0Bytes, 1));
  WorkBuffers[1] = static_cast<uint8_t*>(std::calloc(kWorkBuffer1Bytes, 1));
  WorkBuffers[2] = static_cast<uint8_t*>(std::calloc(kWorkBuffer2Bytes, 1));
}

void FreeWorkBuffers() {
  std::free(FrameBuffer);
  std::free(StillBuffer);
  for (uint8_t*& b : WorkBuffers) {
    std::free(b);
    b = nullptr;
  }
  FrameBuffer = StillBuffer = nullptr;
  // A clear still due belonged to the freed buffer; the next one comes zeroed from calloc.
  FrameBufferClearDue = false;
}
