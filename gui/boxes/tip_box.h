#pragma once
#include <cstdint>
#include <string_view>

// Text bubbles drawn at once into the frame by hover code all over the
// program. The text is always white and the frame red-blue ($FF0000); the
// colour arguments other than the fill are kept for the callers.

// A box of up to 40 characters a line whose bottom-right corner is at
// (X, Y), kept on the screen.
void DrawTipBox(int32_t X, int32_t Y, std::string_view Text, uint32_t TextColour,
                uint32_t FillColour, uint32_t FrameColour);
// A box of CharsPerLine characters a line whose top-left corner is at (X, Y).
void DrawTipBoxEx(int32_t X, int32_t Y, std::string_view Text, int32_t CharsPerLine,
                  int32_t LineStep, uint32_t TextColour, uint32_t FillColour, uint32_t FrameColour);
