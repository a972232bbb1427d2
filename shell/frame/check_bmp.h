#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The check record of a screenshot: who took it, where and when, colour sums
// and check values of its pixels and the other players in view, so that a
// support tool can tell a genuine screenshot from an edited one.

inline constexpr size_t kScreenshotRecordBytes = 18'096;
inline constexpr int32_t kScreenshotMaxPlayers = 1'500;

struct TScreenshotEntry {
  int32_t Id = 0;
  int32_t X = 0;
  int32_t Y = 0;
};

struct TScreenshotRecord {
  int32_t PlayerId = 0;
  uint16_t MapNo = 0;
  int32_t X = 0;
  int32_t Y = 0;
  std::string IP;     // the first 20 bytes are kept
  std::string Stamp;  // the first 15 bytes are kept
  uint32_t RedSum = 0;
  uint32_t GreenSum = 0;
  uint32_t BlueSum = 0;
  uint32_t Check1 = 0;
  uint32_t Check2 = 0;
  uint32_t Check3 = 0;
  int32_t Count = 0;  // N: entries 1..N are the other players
  std::array<TScreenshotEntry, kScreenshotMaxPlayers + 1> Entries{};  // 0 unused
};

// The check values, computed while the colour sums are taken. Each pixel's
// three bytes are first forced to a parity that alternates from pixel to
// pixel: where column + row is even every byte is made even (lowest bit
// cleared), where it is odd, odd (lowest bit set). Check value k then takes
// the adjusted pixels of the rows of table k, rows top to bottom, pixels left
// to right: C := rotate-left(C, 5) xor (B | G << 8 | R << 16). Rows past the
// picture's height are skipped. The picture itself is not changed.
inline constexpr std::array<int32_t, 16> kCheckRows1 = {3,   41,  77,  118, 151, 199, 230, 262,
                                                        305, 337, 372, 401, 444, 489, 523, 587};
inline constexpr std::array<int32_t, 16> kCheckRows2 = {9,   25,  64,  97,  133, 170, 216, 249,
                                                        281, 318, 356, 390, 427, 466, 508, 559};
inline constexpr std::array<int32_t, 16> kCheckRows3 = {14,  52,  88,  125, 162, 187, 240, 273,
                                                        299, 344, 381, 415, 452, 497, 541, 598};

// Colour sums and check values of a picture of blue, green, red bytes, rows
// Stride bytes apart, top row first.
struct TScreenshotSums {
  uint32_t Red = 0, Green = 0, Blue = 0;
  uint32_t Check1 = 0, Check2 = 0, Check3 = 0;
};
TScreenshotSums SumScreenshotPixels(const uint8_t* Bgr, int32_t Width, int32_t Height,
                                    size_t Stride);

class Tkq_CheckBmp {
 public:
  // The record of the last screenshot.
  TScreenshotRecord ScreenshotRecord;

  // The 18,096-byte little-endian block of a record; entries above N are
  // zero, so no position of an earlier screenshot reaches a new file.
  static std::vector<uint8_t> EncodeRecord(const TScreenshotRecord& Record);
  // Writes the block, every byte XOR the key "screenshot.key" of the
  // settings, in one piece to a game file name (created or replaced). Throws
  // std::runtime_error when it cannot (a missing folder is not created).
  void SaveRecord(const std::string& FileName, const TScreenshotRecord& Record) const;
};

// The key the record files are scrambled with.
uint8_t ScreenshotRecordKey();

// Made at start-up (row "CheckBmp"), freed at shutdown.
extern Tkq_CheckBmp* CheckBmp;
