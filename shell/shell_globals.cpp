/*
 * Defines the screen values and the four work buffers as globals, and allocates and frees the
 * buffers as one set.
 */
#include "shell/shell_globals.h"

#include <cstdlib>

std::string ExeDir;
uint16_t* FrameBuffer = nullptr;
uint16_t* StillBuffer = nullptr;
uint8_t* WorkBuffers[2] = {nullptr, nullptr};
uint16_t ScreenWidth = 800;
uint16_t ScreenHeight = 600;
bool DisplayIs555 = false;

void AllocateWorkBuffers() {
  // A repeated call frees the earlier set first, so pointers copied from it dangle afterwards.
  FreeWorkBuffers();
  FrameBuffer = static_cast<uint16_t*>(std::calloc(kFrameBufferBytes, 1));
  StillBuffer = static_cast<uint16_t*>(std::calloc(kFrameBufferBytes, 1));
  WorkBuffers[0] = static_cast<uint8_t*>(std::calloc(kWorkBuffer0Bytes, 1));
  WorkBuffers[1] = static_cast<uint8_t*>(std::calloc(kWorkBuffer1Bytes, 1));
}

void FreeWorkBuffers() {
  std::free(FrameBuffer);
  std::free(StillBuffer);
  std::free(WorkBuffers[0]);
  std::free(WorkBuffers[1]);
  // Nulled because free accepts null, so a second call does no harm.
  FrameBuffer = StillBuffer = nullptr;
  WorkBuffers[0] = WorkBuffers[1] = nullptr;
}
