#pragma once
#include <cstdint>

#include "platform/rect.h"

// 16-bit pixel primitives. Buffers are addressed by a pointer to pixel (0, 0)
// and a pitch in bytes. Every primitive draws nothing while the application is
// minimised. Rectangles are exclusive unless an operation says otherwise.

using TColor = uint32_t;  // $00BBGGRR

// Pixel layout of the buffers that the format-aware primitives blend or fill:
// true RGB565, false RGB555. Set once at start-up.
extern bool IsRGB565;
// Transparent colour of the keyed primitives that take no key argument.
extern uint16_t KeyColor16;

// --- Colour packing -------------------------------------------------------
uint32_t MakeARGB(uint8_t A, uint8_t R, uint8_t G, uint8_t B);
uint32_t ColorToARGB(uint8_t Alpha, TColor Color);

// --- Blits and blends -----------------------------------------------------
void CopyRect16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                int32_t Y, const TRect& SrcRect);
void Blit16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src, int32_t DstPitch,
            int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect);
void BlitKeyed16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                 int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect);
// BlitKeyed16 for small pictures that know their drawn pixels: bit c of
// RowMasks[r] is set where source pixel (c, r) is drawn, and only those are
// copied. Every source column must lie below 32; RowMasks has an entry for
// every source row of SrcRect.
void BlitRowMasks16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                    int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                    const uint32_t* RowMasks);
// A picture of at most two colours kept as bits: row r of the Width x Height
// block at (X, Y) sets the pixels of the bits of MasksA[r * Words ..] to
// ColourA, then those of MasksB[r * Words ..] to ColourB (bit b of word w is
// column 32w + b). Pixels outside the target are left alone.
void BlitColourMasks16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t DstPitch,
                       int64_t X, int64_t Y, int32_t Width, int32_t Height, int32_t Words,
                       const uint32_t* MasksA, uint16_t ColourA, const uint32_t* MasksB,
                       uint16_t ColourB);
void BlitAlpha16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                 int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
                 uint16_t Alpha);
void BlitAdd16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
               int32_t DstPitch, int32_t SrcPitch, int32_t X, int32_t Y, const TRect& SrcRect,
               uint16_t Intensity);
void BlitAlphaMap16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                    const uint8_t* AlphaMap, int32_t DstPitch, int32_t SrcPitch, int32_t X,
                    int32_t Y, const TRect& SrcRect);

// --- Fills, rectangle blends, frames and lines ----------------------------
void FillRectARGB16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t Pitch, int32_t X,
                    int32_t Y, int32_t Width, int32_t Height, uint32_t Color);
void FillRect16Raw(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t Pitch,
                   uint16_t Value, int32_t X, int32_t Y, const TRect& Rect);
// The following take inclusive rectangles on a target of pitch 2 x TargetWidth
// and normalise the rectangle in place.
void FillRect16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color);
void BlendRect50(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color);
void BlendRect50Raw(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect,
                    uint16_t Color);
void FrameRect16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, TRect& Rect, TColor Color,
                 uint16_t LineWidth);
void HLine16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t X, int32_t Y,
             int32_t Length, TColor Color);
void VLine16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, int32_t X, int32_t Y,
             int32_t Length, TColor Color);

// --- Stretching, palettised pictures, wave --------------------------------
void StretchCopy16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch,
                   const TRect& DstRect, const TRect& SrcRect);
void StretchKeyed16(void* Dst, const void* Src, int32_t DstPitch, int32_t SrcPitch,
                    const TRect& DstRect, const TRect& SrcRect);
// Both rectangles are clipped in place.
void StretchIndexed16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const uint8_t* Src,
                      const uint16_t* Palette, int32_t DstPitch, int32_t SrcPitch, TRect& DstRect,
                      TRect& SrcRect, uint8_t Mode, uint32_t Color, bool Layout565);
// StretchIndexed16 over a copy of the indexed block already looked up in the
// palette (a pixel of 0 is transparent, as a palette entry of 0 is): the same
// pixels for the same arguments. SrcStride counts pixels.
void StretchLookedUp16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const uint16_t* Src,
                       int32_t DstPitch, int32_t SrcStride, TRect& DstRect, TRect& SrcRect,
                       uint8_t Mode, uint32_t Color, bool Layout565);
void BlitWave16(int32_t TargetWidth, int32_t TargetHeight, void* Dst, const void* Src,
                int32_t Width, int32_t Height, int32_t X, int32_t Y, int32_t Period,
                int32_t Amplitude, int32_t Phase, uint8_t Level, bool Additive);
// A block of exactly Size bytes from the two-slot cache; valid until the next call.
void* GetTempBuffer(int32_t Size);
// Frees both slots of the cache (program end; tests).
void FreeTempBuffers();

// --- Copying the frame buffer into display surfaces -----------------------
void CopyRows16(int32_t Width, int32_t Height, void* Dst, const void* Src, int32_t BitDepth,
                int32_t DstPitch, int32_t SrcPitch);
void CopyRowsClipped16(int32_t SurfaceWidth, int32_t SurfaceHeight, void* SurfaceBits,
                       const void* Src, int32_t BitDepth, int32_t DstPitch, int32_t SrcPitch,
                       int32_t X, int32_t Y, int32_t SrcWidth, int32_t SrcHeight);
