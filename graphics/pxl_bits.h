#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The row table of the perspective ground ("Data\pxlbits.dat") and the sky
// strip's scroll state.

// The table's 20-byte header.
struct TPxlHeader {
  int32_t SrcPitch = 0;  // pixels per source row; also the pixels a row record covers
  int32_t Unused1 = 0;
  int32_t DstPitch = 0;  // pixels per destination row
  int32_t Unused2 = 0;
  int32_t RowCount = 0;
};

extern TPxlHeader PxlHeader;
// The row records: SrcRow, DstRow, then SrcPitch div 16 words of eight 4-bit
// codes each (least significant first). Empty while no table is loaded.
extern std::vector<uint8_t> PxlData;
// Horizontal scroll of the sky strip, the tick of its last update and the
// local player's X then.
extern int32_t SkyOffset;
extern uint32_t SkyTick;
extern int32_t SkyLastX;

// Reads the table when the file exists under the installation folder (a file
// shorter than its header loads nothing).
void LoadPxlBits();
void FreePxlBits();

// Resamples every row record of Data from Src into Dst. Code n = CountA +
// 4 x CountB (each 0..2) writes the next source pixel A CountA times, then
// the one after it B CountB times; codes 3, 7 and 11..15 write nothing. The
// buffer sizes (in pixels) bound every read and write: a record whose source
// row lies outside Src is skipped, and writes stop at the end of Dst.
void BlitPxlRows(const uint16_t* Src, size_t SrcPixels, uint16_t* Dst, size_t DstPixels,
                 const std::vector<uint8_t>& Data, const TPxlHeader& Header);
