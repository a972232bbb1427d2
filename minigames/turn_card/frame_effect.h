#pragma once
#include <cstdint>
#include <vector>

#include "platform/rect.h"

// A running light along the edges of a frame picture: one pixel a frame
// along the top (left to right) and the bottom (right to left), then down
// the right edge and up the left one, and round again. A new effect draws
// nothing until it is started.
class TFrameEffect {
 public:
  TPoint From{0, 0};  // the frame's top-left corner
  TPoint To{0, 0};    // its bottom-right corner
  int32_t RestartPos = 0;
  int32_t HPos = 0;
  int32_t VPos = 0;
  int32_t RunLength = 0;
  int32_t Thickness = 0;
  uint8_t Running = 0;
  int32_t Picture = -1;
  int32_t Width = 0;
  int32_t Height = 0;

  void Start(int32_t APicture, TPoint AFrom, TPoint ATo, int32_t ARestartPos, int32_t StartPos,
             int32_t ARunLength, int32_t AThickness, uint8_t ARunning);

  // One piece of the light: a source rectangle of the picture and where it
  // goes on the screen.
  struct TPiece {
    TRect Src;
    TPoint At;
  };
  // One frame's pieces, moving the light on; empty while not running.
  // Pieces whose length is 0 or less are left out.
  std::vector<TPiece> Step();
  // Step, then the pieces drawn colour-keyed into the frame buffer.
  void Draw();
};
