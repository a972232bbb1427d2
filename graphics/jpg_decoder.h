#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

// One JPEG picture held compressed in memory, from which any rectangle is
// decoded on demand into RGB565 with a colour offset. Decoding is done by
// libjpeg; a decode error shows a message box once and closes the decoder.
class TIJL_JpgToBmp {
 public:
  // Pictures wider or taller than this are refused when opened, so a header
  // that claims a huge picture never makes the decoder allocate for it.
  static constexpr int32_t MaxSide = 16'384;
  // Rectangles are always decoded as blue, green, red bytes (greyscale
  // pictures as grey colours).
  static constexpr int32_t OutChannels = 3;

  TIJL_JpgToBmp() = default;
  ~TIJL_JpgToBmp();
  TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
  TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

  // Loads the file (resolved under the installation folder) or takes the
  // bytes, and reads the picture's size. False, with the decoder closed and
  // Width = Height = 0, when the picture cannot be read, has 4 channels or is
  // larger than MaxSide.
  bool OpenFile(const std::string& FileName);
  bool OpenStream(const std::vector<uint8_t>& Bytes);
  int32_t FileSize() const { return int32_t(Stream.size()); }

  // Scratch bytes one row of a rectangle Width pixels wide takes.
  static int64_t RowStride(int32_t Width) {
    return (int64_t(OutChannels) * Width + 3) & ~int64_t(3);
  }
  // Size of the block DecodeRectBanded allocates for a Width x Height
  // rectangle; -1 when it cannot be held.
  static int64_t BandedBlockBytes(int32_t Width, int32_t Height);

  // Decodes Rect into Out (Width x Height RGB565 pixels, pitch width x 2).
  // Scratch, when given, holds at least RowStride(w) x h bytes; a rectangle
  // whose rows fit the shared row cache needs none. Pixels whose three
  // channels are all 3 or less get no offset. Nothing unless Opened; on an
  // error Out is left as it was and the answer is false.
  // Parts of Rect outside the picture come out black.
  bool DecodeRectTo16(uint16_t* Out, const TRect& Rect, uint32_t ColourAdd, uint8_t* Scratch);
  // Allocates Out (BandedBlockBytes bytes, cleared) and decodes Rect into it
  // in bands that reuse the block as scratch; on an error Out stays cleared.
  // Nothing unless Opened.
  void DecodeRectBanded(std::unique_ptr<uint16_t[]>& Out, const TRect& Rect, uint32_t ColourAdd);

  // The text of a libjpeg message code followed by "(" code ")".
  static std::string ErrorText(int32_t Code);

  std::string FileName;         // empty when opened from bytes
  std::vector<uint8_t> Stream;  // the complete JPEG file
  bool Opened = false;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Channels = 0;

 private:
  uint64_t Serial_ = 0;  // names this opening in the shared row cache
  bool ReadParameters();
  void Close();
  // Decodes Rect raw (blue, green, red rows of RowStride(w) bytes) into
  // Scratch, which holds Bytes bytes; on an error shows the message box and
  // closes the decoder.
  bool DecodeRaw(const TRect& Rect, uint8_t* Scratch, int64_t Bytes);
  // Whether the rows of Inside (a part of the picture) fit the row cache.
  bool FitsRowCache(const TRect& Inside) const;
  // The cached raw row Inside.Top (rows of Width x 3 bytes follow), decoding
  // into the cache when it does not hold Inside's rows; nullptr when they do
  // not fit or the decode fails (the message box shown, the decoder closed).
  const uint8_t* CachedRows(const TRect& Inside);
};

// Converts h rows of w blue, green, red pixels (rows Stride bytes apart) to
// RGB565 at Out, adding ColourAdd (bytes 0, 1, 2 to blue, green, red, each
// capped at 255) to pixels with a channel above 3. Out may start where Raw
// does: each 16-bit row is written after its raw pixels are read.
void ConvertBgrTo565(uint16_t* Out, const uint8_t* Raw, int32_t w, int32_t h, int64_t Stride,
                     uint32_t ColourAdd);
// The same pixels one by one: ConvertBgrTo565 takes many at a time where the
// processor allows, and tests hold the two together.
void ConvertBgrTo565Plain(uint16_t* Out, const uint8_t* Raw, int32_t w, int32_t h, int64_t Stride,
                          uint32_t ColourAdd);
