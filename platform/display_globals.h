#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rect.h"

// The display state every drawing routine shares: the installation root, the
// frame and work buffers, the screen size and the frame clock. The main window
// fills it; everything that draws reads it.

// The installation folder with a trailing separator; every game path is built
// on it (see platform/files.h).
extern std::string ExeDir;

constexpr size_t kFrameBufferBytes = 1'572'864;  // 1024 x 768 16-bit pixels
constexpr size_t kWorkBuffer0Bytes = 5'505'024;  // 1792 x 1536 pixels
constexpr size_t kWorkBuffer1Bytes = 3'145'728;
constexpr size_t kWorkBuffer2Bytes = 1'572'864;

// The 16-bit RGB565 frame buffer all drawing goes into; pitch 2 x display width.
extern uint16_t* FrameBuffer;
// Set by a present that left its frame in FrameBuffer for the next frame's
// ground to paint over; until settled, the buffer stands for a cleared one.
extern bool FrameBufferClearDue;
// Settles a due clear before drawing: the screen's part of FrameBuffer is
// cleared, or, when the drawing about to start paints every pixel of it
// (Covered), the clear is dropped.
void SettleFrameBuffer(bool Covered);
// Scratch of the same size (the sweep reveal draws through it).
extern uint16_t* StillBuffer;
// Scratch of the picture drawing (the first two); the third is only kept.
extern uint8_t* WorkBuffers[3];

// Screen size in pixels (800 x 600 in the game's mode) and its halves.
extern uint16_t ScreenWidth;
extern uint16_t ScreenHeight;
extern uint16_t ScreenHalfWidth;
extern uint16_t ScreenHalfHeight;

// Set when the display is a 15-bit RGB555 mode.
extern bool DisplayIs555;

// The frame's clock: the tick count taken before drawing (the animation
// clock of many drawing routines) and the date-time taken at its start.
extern uint32_t FrameTime;
extern double FrameNow;

// The part of the screen the zoom transition works on.
extern TRect ZoomRect;

// Memory modes chosen at start.
enum : uint8_t { FullMemory = 0, HalfMemory = 1, ShortMemory = 2 };
// The start options' memory mode: what is cached and which windows exist.
extern uint8_t MemoryMode;

// Puts the start options' memory mode back to its default (a new main window
// does).
void ResetDisplaySwitches();

// Allocates (zeroed, in the order FrameBuffer, StillBuffer, WorkBuffers) or
// frees the buffers.
void AllocateWorkBuffers();
void FreeWorkBuffers();
